#pragma once
// CDrawingSurface on a QPainter: the same drawing for a widget on screen, an off-screen QImage, a
// printer, an SVG generator or a PDF writer. The surface keeps the device-context state the core
// expects (current pen, brush, font, text and background colours, background mode, current
// position, window origin) and turns every call into painter operations with the pixel rules of
// that model: right and bottom edges are exclusive, outlines stay inside rectangles, a line leaves
// out its end pixel, one-pixel pens are cosmetic.

#include "platform/DrawingSurface.h"

#include <QFont>
#include <QPainter>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>

class QPaintDevice;

namespace potflow {

class CQtSurface : public CDrawingSurface {
public:
    // Draws with a painter that the caller has begun and keeps alive for the surface's lifetime.
    // The painter's state is restored when the surface goes away. `printing` marks a surface that
    // stands for a printed page even when the device is not a printer (a print preview image).
    explicit CQtSurface(QPainter& painter, bool printing = false);
    // Draws on a device with a painter of its own.
    explicit CQtSurface(QPaintDevice* device, bool printing = false);
    ~CQtSurface() override;
    CQtSurface(const CQtSurface&) = delete;
    CQtSurface& operator=(const CQtSurface&) = delete;

    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    LOGFONT SelectFont(const LOGFONT& font) override;
    CPen GetPen() const override { return m_pen; }
    CBrush GetBrush() const override { return m_brush; }
    LOGFONT GetFont() const override { return m_font; }

    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;

    void Rectangle(const CRect& rect) override;
    void Ellipse(const CRect& rect) override;
    void Polygon(const std::vector<CPoint>& points) override;
    void MoveTo(const CPoint& point) override;
    void LineTo(const CPoint& point) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;

    int DrawText(const std::string& text, CRect& rect, unsigned flags) override;
    CSize GetTextExtent(const std::string& text) override;

    void SetClipRect(const CRect& rect) override;
    void ClearClipRect() override;
    bool GetClipBox(CRect& box) const override;
    // The device rectangle a paint event repaints, or the sheet of a printed page in device dots;
    // drawing elsewhere does not show. On a vector device (a printer, a PDF page) only a rectangle
    // given here limits what is drawn.
    void SetPaintArea(const QRect& area) { m_paintArea = area; }

    CPoint SetWindowOrg(const CPoint& origin) override;
    CPoint GetWindowOrg() const override { return m_origin; }

    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return m_printing; }

    bool DrawPicture(const std::string& name, const CRect& rect) override;

    // How many device dots a one-pixel line is wide, and the scale of every line's width and dash
    // pattern: a printed page is drawn at many dots per screen pixel, and its lines are to look as
    // wide as on screen. 1 (the default) keeps lines in device pixels.
    void SetLineScale(double scale) { m_lineScale = scale > 1.0 ? scale : 1.0; }

    // The size reported as HORZRES / VERTRES when the device itself is only a stand-in (a small
    // measuring image standing for the whole screen).
    void SetReportedDeviceSize(const QSize& size) { m_reportedSize = size; }

    QPainter& Painter() { return *m_painter; }

    // Pages of a PDF or printer leave out the clip of a text that lies well inside its rectangle;
    // true makes them clip every text again, the slower way, to compare the pages both ways.
    static void SetClipEveryText(bool clip);
    // Pages of a PDF draw a text from its glyphs, shaped once per font and text; true has the
    // painter shape every text again, to compare the pages both ways.
    static void SetShapeEveryText(bool shape);
    // The lines of text this thread drew from glyphs shaped before.
    static std::uint64_t LinesFromKeptGlyphs();
    // The texts drawn cut by their rectangle (a wrapped line below it, a line past its side) even
    // in the smallest font DrawText tries for them, on every thread since the start.
    static std::uint64_t TextsCut();

    // The Qt font a logical font stands for: the face resolved to an installed,
    // metric-compatible family, the height by its sign rule (negative: character height in pixels;
    // positive: cell height, ascent plus descent; zero: the default of 12 pixels).
    static QFont ToQFont(const LOGFONT& font);
    // The installed family that stands for a face name ("Arial" gives "Liberation Sans" where
    // that is installed); an empty face gives the default sans-serif family.
    static QString ResolveFamily(const std::string& faceName);

private:
    static QString ResolveFamilyUncached(const std::string& faceName);
    // The Qt font of a font record, built once and kept for the rest of the run.
    static const QFont& CachedQFont(const LOGFONT& font);

public:

private:
    void Init();
    void ApplyTransform();
    // The Qt pen for the current pen, and the solid background-coloured pen that fills the gaps
    // of a styled pen in opaque background mode (none when there are no gaps to fill).
    QPen MakePen() const;
    std::optional<QPen> MakeGapPen() const;
    int PenWidth() const;
    bool Cosmetic() const;
    bool PixelExact() const;
    // Steps a one-pixel pen along the corners, each edge without its end pixel, dashes and all.
    void StrokePixels(const QPolygon& corners, bool closed);
    const QFont& CurrentQFont();

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    QTransform m_baseTransform;
    bool m_printing = false;
    bool m_saved = false;
    double m_lineScale = 1.0;
    QSize m_reportedSize;
    QRect m_paintArea;

    CPen m_pen = CPen::Black();
    CBrush m_brush = CBrush::White();
    LOGFONT m_font;
    bool m_fittingText = false; // while DrawText tries smaller fonts for a text that would be cut
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_position;
    CPoint m_origin;

    bool m_fontValid = false;
    const QFont* m_qfont = nullptr;
    unsigned m_fontGeneration = 0;
    // The font selected before the current one, with its Qt font while that is still cached.
    LOGFONT m_otherFont;
    const QFont* m_otherQFont = nullptr;
    unsigned m_otherGeneration = 0;
    bool m_otherValid = false;
};

} // namespace potflow

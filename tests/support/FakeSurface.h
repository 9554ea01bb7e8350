#pragma once
// The drawing surface of the tests, the benchmarks and the fuzz checks. It draws nothing: it keeps
// the selected pen, brush, font, colours and window origin (callers restore them), counts the
// drawing calls made, and measures text with fixed metrics:
//
//   - a font of height h (either sign; 0 counts as 12) has a line height of |h| pixels,
//   - every character (UTF-8 code point) is |h| / 2 pixels wide (integer division),
//   - without DT_NOPREFIX, "&&" counts as "&" and a lone "&" is not shown,
//   - DT_SINGLELINE drops line ends; otherwise "\r\n" or "\n" break lines, and with DT_WORDBREAK
//     a line wraps at blanks to the rectangle's width; a single word wider than the rectangle
//     stays on its own line.
//
// Measuring works in 64 bits and saturates at the int range, so that absurd fonts and rectangles
// read from a file are measured rather than overflowing the measurer. It keeps nothing per call, so
// a long fuzzing or benchmark run does not grow; CRecordingSurface adds the record of each call.

#include "platform/DrawingSurface.h"

#include <string>
#include <vector>

namespace potflow::test {

class CFakeSurface : public CDrawingSurface {
public:
    CFakeSurface();

    CPen SelectPen(const CPen& pen) override;
    CBrush SelectBrush(const CBrush& brush) override;
    LOGFONT SelectFont(const LOGFONT& font) override;
    CPen GetPen() const override { return m_pen; }
    CBrush GetBrush() const override { return m_brush; }
    LOGFONT GetFont() const override { return m_font; }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    void Rectangle(const CRect&) override { ++m_calls; }
    void Ellipse(const CRect&) override { ++m_calls; }
    void Polygon(const std::vector<CPoint>&) override { ++m_calls; }
    void MoveTo(const CPoint&) override { ++m_calls; }
    void LineTo(const CPoint&) override { ++m_calls; }
    void FillSolidRect(const CRect&, COLORREF) override { ++m_calls; }
    void FillRect(const CRect&, const CBrush&) override { ++m_calls; }
    int DrawText(const std::string& text, CRect& rect, unsigned flags) override;
    CSize GetTextExtent(const std::string& text) override;
    void SetClipRect(const CRect&) override {}
    void ClearClipRect() override {}
    CPoint SetWindowOrg(const CPoint& origin) override;
    CPoint GetWindowOrg() const override { return m_origin; }
    int GetDeviceCaps(int index) const override;
    bool IsPrinting() const override { return m_printing; }
    bool DrawPicture(const std::string& name, const CRect& rect) override;

    // Controls.
    void SetPrinting(bool printing) { m_printing = printing; }
    void SetDpi(int dpi) { m_dpi = dpi; }
    void SetPictureDrawable(bool drawable) { m_pictureDrawable = drawable; }
    // Tells GetClipBox that only this part of the surface (device pixels) is being painted, as a
    // window's surface tells it; without one the surface cannot tell.
    void SetPaintArea(const CRect& area)
    {
        m_paintArea = area;
        m_hasPaintArea = true;
    }
    bool GetClipBox(CRect& box) const override
    {
        if (!m_hasPaintArea) return false;
        box = m_paintArea;
        box.OffsetRect(m_origin.x, m_origin.y);
        return true;
    }
    // Drawing calls made (shapes, lines, fills, texts drawn and pictures), so that a benchmark can
    // tell the work was done.
    long long Calls() const { return m_calls; }

    // The fixed metrics.
    static int CharWidth(const LOGFONT& font);
    static int LineHeight(const LOGFONT& font);

private:
    CPen m_pen = CPen::Black();
    CBrush m_brush = CBrush::White();
    LOGFONT m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_origin;
    int m_dpi = 96;
    bool m_printing = false;
    bool m_pictureDrawable = true;
    CRect m_paintArea;
    bool m_hasPaintArea = false;
    long long m_calls = 0;
};

} // namespace potflow::test

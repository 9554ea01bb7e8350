#pragma once
// A device context: the core draws through this and nothing else. A surface has a current pen,
// brush, font, text colour, background colour and background mode; every Select returns what it
// replaced so that callers can put it back.

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"

#include <string>
#include <vector>

namespace potflow {

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_NULL = 5;

// Stock objects, as tags on the pen and brush values they stand for.
enum class StockObject { None, BlackPen, WhitePen, NullPen, WhiteBrush, LightGrayBrush, GrayBrush, BlackBrush, NullBrush };

struct CPen {
    int style = PS_SOLID;
    int width = 0; // 0 and 1 both mean one device pixel
    COLORREF color = 0;
    StockObject stock = StockObject::None;

    static CPen Create(int style, int width, COLORREF color) { return CPen{style, width, color, StockObject::None}; }
    static CPen Black() { return CPen{PS_SOLID, 0, RGB(0, 0, 0), StockObject::BlackPen}; }
    static CPen White() { return CPen{PS_SOLID, 0, RGB(255, 255, 255), StockObject::WhitePen}; }
    static CPen Null() { return CPen{PS_NULL, 0, 0, StockObject::NullPen}; }
    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    bool null = false;
    COLORREF color = RGB(255, 255, 255);
    StockObject stock = StockObject::None;

    static CBrush Solid(COLORREF color) { return CBrush{false, color, StockObject::None}; }
    static CBrush White() { return CBrush{false, RGB(255, 255, 255), StockObject::WhiteBrush}; }
    static CBrush LightGray() { return CBrush{false, RGB(192, 192, 192), StockObject::LightGrayBrush}; }
    static CBrush Gray() { return CBrush{false, RGB(128, 128, 128), StockObject::GrayBrush}; }
    static CBrush Black() { return CBrush{false, RGB(0, 0, 0), StockObject::BlackBrush}; }
    static CBrush Null() { return CBrush{true, 0, StockObject::NullBrush}; }
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

// DrawText flags.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

class CDrawingSurface {
public:
    virtual ~CDrawingSurface() = default;

    virtual CPen SelectPen(const CPen& pen) = 0;
    virtual CBrush SelectBrush(const CBrush& brush) = 0;
    virtual LOGFONT SelectFont(const LOGFONT& font) = 0;
    virtual CPen GetPen() const = 0;
    virtual CBrush GetBrush() const = 0;
    virtual LOGFONT GetFont() const = 0;

    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;

    // Outline with the current pen, fill with the current brush.
    virtual void Rectangle(const CRect& rect) = 0;
    virtual void Ellipse(const CRect& rect) = 0;
    virtual void Polygon(const std::vector<CPoint>& points) = 0;
    virtual void MoveTo(const CPoint& point) = 0;
    virtual void LineTo(const CPoint& point) = 0;
    virtual void FillSolidRect(const CRect& rect, COLORREF color) = 0;
    // Fill with the current brush, no outline.
    virtual void FillRect(const CRect& rect, const CBrush& brush) = 0;

    // Draws text in the current font and text colour. With DT_CALCRECT nothing is drawn: the
    // rectangle's right and bottom are set to what the text needs (width kept with DT_WORDBREAK).
    // Returns the height of the text drawn or measured.
    virtual int DrawText(const std::string& text, CRect& rect, unsigned flags) = 0;
    virtual CSize GetTextExtent(const std::string& text) = 0;

    // Clipping: restrict drawing to a rectangle (in logical coordinates), or lift the restriction.
    virtual void SetClipRect(const CRect& rect) = 0;
    virtual void ClearClipRect() = 0;
    // The logical rectangle outside which nothing drawn can show (the part of the device being
    // painted, within the clip); false when the surface cannot tell or keeps everything it is
    // given (a vector file), and everything is drawn.
    virtual bool GetClipBox(CRect& box) const
    {
        (void)box;
        return false;
    }

    // The logical point that appears at the top-left corner of the surface.
    virtual CPoint SetWindowOrg(const CPoint& origin) = 0;
    virtual CPoint GetWindowOrg() const = 0;

    virtual int GetDeviceCaps(int index) const = 0;
    virtual bool IsPrinting() const = 0;

    // Draws the picture stored in a file (or a built-in picture by name) scaled into the rectangle;
    // returns false when it cannot be drawn.
    virtual bool DrawPicture(const std::string& name, const CRect& rect) = 0;

    // Convenience: select a pen and brush, returning the old pair, and put both back.
    CPen SelectStockPen(StockObject stock);
    CBrush SelectStockBrush(StockObject stock);
};

// Restores the pen, brush and font a surface had when the guard was made.
class CSurfaceStateGuard {
public:
    explicit CSurfaceStateGuard(CDrawingSurface& surface)
        : m_surface(surface), m_pen(surface.GetPen()), m_brush(surface.GetBrush()), m_font(surface.GetFont())
    {
    }
    ~CSurfaceStateGuard()
    {
        m_surface.SelectFont(m_font);
        m_surface.SelectBrush(m_brush);
        m_surface.SelectPen(m_pen);
    }
    CSurfaceStateGuard(const CSurfaceStateGuard&) = delete;
    CSurfaceStateGuard& operator=(const CSurfaceStateGuard&) = delete;

private:
    CDrawingSurface& m_surface;
    CPen m_pen;
    CBrush m_brush;
    LOGFONT m_font;
};

} // namespace potflow

#pragma once
// A drawing surface that draws nothing, so that a benchmark of painting measures the editor and the
// entities rather than a rasteriser. It keeps the selected pen, brush and font, as callers restore
// them, and measures text with fixed metrics (7 pixels a character, 14 a line, words wrapped at
// blanks) so that boxes size themselves as they do on a screen.

#include "platform/DrawingSurface.h"

#include <algorithm>
#include <string>
#include <vector>

namespace potflow::bench {

class CNullSurface : public CDrawingSurface {
public:
    static constexpr int kCharWidth = 7;
    static constexpr int kLineHeight = 14;

    CPen SelectPen(const CPen& pen) override { return Exchange(m_pen, pen); }
    CBrush SelectBrush(const CBrush& brush) override { return Exchange(m_brush, brush); }
    LOGFONT SelectFont(const LOGFONT& font) override { return Exchange(m_font, font); }
    CPen GetPen() const override { return m_pen; }
    CBrush GetBrush() const override { return m_brush; }
    LOGFONT GetFont() const override { return m_font; }
    COLORREF SetTextColor(COLORREF color) override { return Exchange(m_textColor, color); }
    COLORREF SetBkColor(COLORREF color) override { return Exchange(m_bkColor, color); }
    int SetBkMode(int mode) override { return Exchange(m_bkMode, mode); }
    void Rectangle(const CRect&) override { ++m_calls; }
    void Ellipse(const CRect&) override { ++m_calls; }
    void Polygon(const std::vector<CPoint>&) override { ++m_calls; }
    void MoveTo(const CPoint&) override { ++m_calls; }
    void LineTo(const CPoint&) override { ++m_calls; }
    void FillSolidRect(const CRect&, COLORREF) override { ++m_calls; }
    void FillRect(const CRect&, const CBrush&) override { ++m_calls; }
    void DrawFocusRect(const CRect&) override { ++m_calls; }
    int DrawText(const std::string& text, CRect& rect, unsigned flags) override
    {
        ++m_calls;
        int lines = 1;
        int widest = 0;
        if ((flags & DT_WORDBREAK) != 0 && rect.Width() > 0) {
            const int perLine = std::max(1, rect.Width() / kCharWidth);
            lines = std::max(1, (static_cast<int>(text.size()) + perLine - 1) / perLine);
            widest = rect.Width();
        } else {
            widest = static_cast<int>(text.size()) * kCharWidth;
        }
        if ((flags & DT_CALCRECT) != 0) {
            rect.right = rect.left + widest;
            rect.bottom = rect.top + lines * kLineHeight;
        }
        return lines * kLineHeight;
    }
    CSize GetTextExtent(const std::string& text) override
    {
        return CSize(static_cast<int>(text.size()) * kCharWidth, kLineHeight);
    }
    void SetClipRect(const CRect&) override {}
    void ClearClipRect() override {}
    CPoint SetWindowOrg(const CPoint& origin) override { return Exchange(m_origin, origin); }
    CPoint GetWindowOrg() const override { return m_origin; }
    int GetDeviceCaps(int index) const override { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }
    bool IsPrinting() const override { return false; }
    bool DrawPicture(const std::string&, const CRect&) override { return false; }

    // Drawing calls made, so that a benchmark can tell the work was done.
    long long Calls() const { return m_calls; }

private:
    template <class T>
    static T Exchange(T& field, const T& value)
    {
        T old = field;
        field = value;
        return old;
    }

    CPen m_pen = CPen::Black();
    CBrush m_brush = CBrush::White();
    LOGFONT m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_origin;
    long long m_calls = 0;
};

} // namespace potflow::bench

#pragma once
// The screen the checks measure box texts on. It draws nothing and measures with the fixed metrics
// of the test suite's recording surface: a font of height h (either sign, 0 counts as 12) has lines
// |h| pixels high and characters |h| / 2 pixels wide; word-wrapped text breaks at blanks to the
// rectangle's width, explicit line ends break lines, a word wider than the rectangle keeps a line of
// its own. Unlike the recording surface it keeps nothing per call, so a long fuzzing run does not
// grow, and it works in 64 bits, saturating at the int range, so that absurd fonts and rectangles
// read from a file are measured rather than overflowing the measurer.

#include "platform/DrawingSurface.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace potflow::fuzz {

class CMeasuringSurface : public CDrawingSurface {
public:
    CPen SelectPen(const CPen& pen) override { return Exchange(m_pen, pen); }
    CBrush SelectBrush(const CBrush& brush) override { return Exchange(m_brush, brush); }
    LOGFONT SelectFont(const LOGFONT& font) override { return Exchange(m_font, font); }
    CPen GetPen() const override { return m_pen; }
    CBrush GetBrush() const override { return m_brush; }
    LOGFONT GetFont() const override { return m_font; }
    COLORREF SetTextColor(COLORREF color) override { return Exchange(m_textColor, color); }
    COLORREF SetBkColor(COLORREF color) override { return Exchange(m_bkColor, color); }
    int SetBkMode(int mode) override { return Exchange(m_bkMode, mode); }
    void Rectangle(const CRect&) override {}
    void Ellipse(const CRect&) override {}
    void Polygon(const std::vector<CPoint>&) override {}
    void MoveTo(const CPoint&) override {}
    void LineTo(const CPoint&) override {}
    void FillSolidRect(const CRect&, COLORREF) override {}
    void FillRect(const CRect&, const CBrush&) override {}
    void DrawFocusRect(const CRect&) override {}

    int DrawText(const std::string& text, CRect& rect, unsigned flags) override
    {
        const std::int64_t lineHeight = LineHeight();
        const std::int64_t charWidth = lineHeight / 2;
        const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
        std::int64_t lines = 0;
        std::int64_t widest = 0;
        auto endLine = [&](std::int64_t characters) {
            ++lines;
            widest = std::max(widest, characters * charWidth);
        };
        if ((flags & DT_SINGLELINE) != 0) {
            std::int64_t characters = 0;
            for (unsigned char c : text)
                if (c != '\r' && c != '\n' && (c & 0xC0) != 0x80) ++characters;
            endLine(characters);
        } else {
            std::size_t start = 0;
            for (;;) {
                std::size_t end = text.find('\n', start);
                std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
                MeasureParagraph(paragraph, (flags & DT_WORDBREAK) != 0, width, charWidth, endLine);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        const std::int64_t height = lines * lineHeight;
        if ((flags & DT_CALCRECT) != 0) {
            if ((flags & DT_WORDBREAK) == 0 || (flags & DT_SINGLELINE) != 0) rect.right = Saturate(rect.left + widest);
            rect.bottom = Saturate(rect.top + height);
        }
        return Saturate(height);
    }

    CSize GetTextExtent(const std::string& text) override
    {
        std::int64_t characters = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++characters;
        return CSize(Saturate(characters * (LineHeight() / 2)), Saturate(LineHeight()));
    }

    void SetClipRect(const CRect&) override {}
    void ClearClipRect() override {}
    CPoint SetWindowOrg(const CPoint& origin) override { return Exchange(m_origin, origin); }
    CPoint GetWindowOrg() const override { return m_origin; }
    int GetDeviceCaps(int index) const override { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }
    bool IsPrinting() const override { return false; }
    bool DrawPicture(const std::string&, const CRect&) override { return false; }

private:
    template <class T>
    static T Exchange(T& field, const T& value)
    {
        T old = field;
        field = value;
        return old;
    }

    static int Saturate(std::int64_t value)
    {
        return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    }

    std::int64_t LineHeight() const
    {
        const std::int64_t height = m_font.lfHeight;
        return height == 0 ? 12 : (height < 0 ? -height : height);
    }

    template <class EndLine>
    static void MeasureParagraph(const std::string& paragraph, bool wrap, std::int64_t width, std::int64_t charWidth,
                                 EndLine& endLine)
    {
        std::vector<std::int64_t> words;
        std::int64_t all = 0;
        std::int64_t current = -1;
        for (unsigned char c : paragraph) {
            if ((c & 0xC0) == 0x80) continue;
            ++all;
            if (c == ' ' || c == '\t') {
                current = -1;
            } else {
                if (current < 0) {
                    words.push_back(0);
                    current = 0;
                }
                ++words.back();
            }
        }
        if (!wrap || charWidth == 0) {
            endLine(all);
            return;
        }
        if (words.empty()) {
            endLine(0);
            return;
        }
        std::int64_t line = -1; // characters on the line being filled, -1 while it is empty
        for (std::int64_t word : words) {
            const std::int64_t candidate = line < 0 ? word : line + 1 + word;
            if (line >= 0 && candidate * charWidth > width) {
                endLine(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        endLine(line);
    }

    CPen m_pen = CPen::Black();
    CBrush m_brush = CBrush::White();
    LOGFONT m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_origin;
};

} // namespace potflow::fuzz

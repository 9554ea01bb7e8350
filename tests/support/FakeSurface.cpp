/*
 * Measures text by arithmetic on character counts instead of a real font. DrawText strips the
 * prefix marks, cuts the text into lines and turns characters into pixels with the selected font;
 * with DT_CALCRECT it also writes the size into the rectangle. Sums are kept in 64 bits and
 * narrowed by Saturate as the last step. The Select and Set methods return the value they replace,
 * which a caller needs to restore the state afterwards.
 */
#include "FakeSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace potflow::test {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3 counts, A9
// does not, so the result is 1.
std::int64_t CodePoints(const std::string& s)
{
    std::int64_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

int Saturate(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text as shown: "&&" shows "&", a lone "&" marks the next character and is not shown.
std::string WithoutPrefixes(const std::string& text)
{
    std::string out;
    // "Save && &Quit" comes out as "Save & Quit". A single "&" at the very end is dropped as well.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// Splits into lines at "\r\n" or "\n".
std::vector<std::string> SplitLines(const std::string& text)
{
    // Holds at least one entry on return, so empty text still measures one line high. "a\r\nb\n"
    // gives "a", "b" and "", and a "\r" without "\n" stays in its line as a character.
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(current);
            current.clear();
            ++i;
        } else if (text[i] == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    lines.push_back(current);
    return lines;
}

// Widths in characters of the lines a paragraph wraps into at `width` pixels.
void WrapParagraph(const std::string& paragraph, std::int64_t width, std::int64_t charWidth,
                   std::vector<std::int64_t>& lines)
{
    std::int64_t line = -1; // characters on the line being filled, -1 while it is empty
    std::size_t i = 0;
    while (i < paragraph.size()) {
        if (IsBlank(paragraph[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < paragraph.size() && !IsBlank(paragraph[end])) ++end;
        const std::int64_t word = CodePoints(paragraph.substr(i, end - i));
        const std::int64_t candidate = line < 0 ? word : line + 1 + word;
        // Example with width 30 and charWidth 6 for "aa bbb c": "aa" makes 2, adding "bbb" would
        // make 6 characters or 36 pixels, so 2 is pushed and the line restarts at 3. Adding "c"
        // makes 5, exactly 30 pixels, which still fits. The result is 2, 5.
        if (line >= 0 && candidate * charWidth > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = end;
    }
    // A blank paragraph leaves `line` at -1 and still yields one line, of width 0.
    lines.push_back(std::max<std::int64_t>(line, 0));
}

} // namespace

CFakeSurface::CFakeSurface()
{
    m_font.lfHeight = -12;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfFaceName = "System";
}

int CFakeSurface::LineHeight(const LOGFONT& font)
{
    // Widened before abs, because the lowest int has no positive counterpart in int.
    return font.lfHeight == 0 ? 12 : Saturate(std::abs(static_cast<std::int64_t>(font.lfHeight)));
}
// Height 13 gives 6, and height 1 gives 0, a width DrawText has to allow for.
int CFakeSurface::CharWidth(const LOGFONT& font) { return LineHeight(font) / 2; }

CPen CFakeSurface::SelectPen(const CPen& pen) { return std::exchange(m_pen, pen); }
CBrush CFakeSurface::SelectBrush(const CBrush& brush) { return std::exchange(m_brush, brush); }
LOGFONT CFakeSurface::SelectFont(const LOGFONT& font) { return std::exchange(m_font, font); }
COLORREF CFakeSurface::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CFakeSurface::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
int CFakeSurface::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
CPoint CFakeSurface::SetWindowOrg(const CPoint& origin) { return std::exchange(m_origin, origin); }

int CFakeSurface::DrawText(const std::string& text, CRect& rect, unsigned flags)
{
    // Pure measuring is not counted as drawing.
    if ((flags & DT_CALCRECT) == 0) ++m_calls;
    const std::int64_t lineHeight = LineHeight(m_font);
    const std::int64_t charWidth = CharWidth(m_font);
    const std::string shown = (flags & DT_NOPREFIX) != 0 ? text : WithoutPrefixes(text);
    std::vector<std::int64_t> lines; // each line's width in characters
    if ((flags & DT_SINGLELINE) != 0) {
        std::string one;
        for (char c : shown)
            if (c != '\r' && c != '\n') one += c;
        lines.push_back(CodePoints(one));
    } else {
        const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
        for (const auto& paragraph : SplitLines(shown)) {
            // Characters of zero width take no room, so there is nothing to wrap.
            if ((flags & DT_WORDBREAK) == 0 || charWidth == 0)
                lines.push_back(CodePoints(paragraph));
            else
                WrapParagraph(paragraph, width, charWidth, lines);
        }
    }
    std::int64_t widest = 0;
    for (std::int64_t characters : lines) widest = std::max(widest, characters * charWidth);
    const std::int64_t height = static_cast<std::int64_t>(lines.size()) * lineHeight;
    if ((flags & DT_CALCRECT) != 0) {
        // Wrapped text keeps the given right edge, since that width decided the line breaks; only
        // the bottom moves.
        if ((flags & DT_WORDBREAK) == 0 || (flags & DT_SINGLELINE) != 0) rect.right = Saturate(rect.left + widest);
        rect.bottom = Saturate(rect.top + height);
    }
    return Saturate(height);
}

CSize CFakeSurface::GetTextExtent(const std::string& text)
{
    // Takes the text as it stands: at the default font "&OK" is 18 pixels wide here, but 12 in
    // DrawText without DT_NOPREFIX.
    return CSize(Saturate(CodePoints(text) * CharWidth(m_font)), LineHeight(m_font));
}

int CFakeSurface::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return m_dpi;
    case HORZRES:
        return 1920;
    case VERTRES:
        return 1080;
    default:
        return 0;
    }
}

bool CFakeSurface::DrawPicture(const std::string&, const CRect&)
{
    // Counted even when the picture is then reported as not drawable.
    ++m_calls;
    return m_pictureDrawable;
}

} // namespace potflow::test

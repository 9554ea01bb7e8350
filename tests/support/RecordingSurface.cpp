#include "RecordingSurface.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace potflow::test {

namespace {

std::size_t CodePoints(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Splits into lines at "\r\n" or "\n".
std::vector<std::string> SplitLines(const std::string& text)
{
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

} // namespace

CRecordingSurface::CRecordingSurface()
{
    m_font.lfHeight = -12;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfFaceName = "System";
}

std::string CRecordingSurface::Rgb(COLORREF c)
{
    return "rgb(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + ")";
}

std::string CRecordingSurface::Rect(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string CRecordingSurface::Point(const CPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string CRecordingSurface::Flags(unsigned f)
{
    std::string s;
    auto add = [&](unsigned bit, const char* name) {
        if (f & bit) {
            if (!s.empty()) s += "|";
            s += name;
        }
    };
    if ((f & (DT_CENTER | DT_RIGHT)) == 0) s = "LEFT";
    add(DT_CENTER, "CENTER");
    add(DT_RIGHT, "RIGHT");
    if ((f & (DT_VCENTER | DT_BOTTOM)) == 0) s += "|TOP";
    add(DT_VCENTER, "VCENTER");
    add(DT_BOTTOM, "BOTTOM");
    add(DT_WORDBREAK, "WORDBREAK");
    add(DT_SINGLELINE, "SINGLELINE");
    add(DT_NOCLIP, "NOCLIP");
    add(DT_NOPREFIX, "NOPREFIX");
    add(DT_END_ELLIPSIS, "END_ELLIPSIS");
    return s;
}

std::string CRecordingSurface::PenText(const CPen& pen)
{
    switch (pen.stock) {
    case StockObject::BlackPen:
        return "BLACK_PEN";
    case StockObject::WhitePen:
        return "WHITE_PEN";
    case StockObject::NullPen:
        return "NULL_PEN";
    default:
        break;
    }
    const char* style = pen.style == PS_DASH      ? "dash"
                        : pen.style == PS_DOT     ? "dot"
                        : pen.style == PS_DASHDOT ? "dashdot"
                        : pen.style == PS_NULL    ? "null"
                                                  : "solid";
    return std::string(style) + " " + std::to_string(pen.width) + " " + Rgb(pen.color);
}

std::string CRecordingSurface::BrushText(const CBrush& brush)
{
    switch (brush.stock) {
    case StockObject::WhiteBrush:
        return "WHITE_BRUSH";
    case StockObject::LightGrayBrush:
        return "LTGRAY_BRUSH";
    case StockObject::GrayBrush:
        return "GRAY_BRUSH";
    case StockObject::BlackBrush:
        return "BLACK_BRUSH";
    case StockObject::NullBrush:
        return "NULL_BRUSH";
    default:
        break;
    }
    if (brush.null) return "NULL_BRUSH";
    return "solid " + Rgb(brush.color);
}

int CRecordingSurface::LineHeight(const LOGFONT& font) { return font.lfHeight == 0 ? 12 : std::abs(font.lfHeight); }
int CRecordingSurface::CharWidth(const LOGFONT& font) { return LineHeight(font) / 2; }

CPen CRecordingSurface::SelectPen(const CPen& pen)
{
    CPen old = m_pen;
    m_pen = pen;
    Record("SelectPen " + PenText(pen));
    return old;
}

CBrush CRecordingSurface::SelectBrush(const CBrush& brush)
{
    CBrush old = m_brush;
    m_brush = brush;
    Record("SelectBrush " + BrushText(brush));
    return old;
}

LOGFONT CRecordingSurface::SelectFont(const LOGFONT& font)
{
    LOGFONT old = m_font;
    m_font = font;
    std::string line = "SelectFont " + std::to_string(font.lfHeight) + " " + std::to_string(font.lfWeight);
    if (font.lfItalic) line += " italic";
    if (font.lfUnderline) line += " underline";
    if (font.lfStrikeOut) line += " strikeout";
    line += " " + font.lfFaceName;
    Record(line);
    return old;
}

COLORREF CRecordingSurface::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    Record("SetTextColor " + Rgb(color));
    return old;
}

COLORREF CRecordingSurface::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    Record("SetBkColor " + Rgb(color));
    return old;
}

int CRecordingSurface::SetBkMode(int mode)
{
    int old = m_bkMode;
    m_bkMode = mode;
    Record(std::string("SetBkMode ") + (mode == TRANSPARENT ? "TRANSPARENT" : "OPAQUE"));
    return old;
}

void CRecordingSurface::Rectangle(const CRect& rect) { Record("Rectangle " + Rect(rect)); }
void CRecordingSurface::Ellipse(const CRect& rect) { Record("Ellipse " + Rect(rect)); }

void CRecordingSurface::Polygon(const std::vector<CPoint>& points)
{
    std::string line = "Polygon";
    for (const auto& p : points) line += " " + Point(p);
    Record(line);
}

void CRecordingSurface::MoveTo(const CPoint& point) { Record("MoveTo " + Point(point)); }
void CRecordingSurface::LineTo(const CPoint& point) { Record("LineTo " + Point(point)); }
void CRecordingSurface::FillSolidRect(const CRect& rect, COLORREF color)
{
    Record("FillSolidRect " + Rect(rect) + " " + Rgb(color));
}
void CRecordingSurface::FillRect(const CRect& rect, const CBrush& brush)
{
    Record("FillRect " + Rect(rect) + " " + BrushText(brush));
}
void CRecordingSurface::DrawFocusRect(const CRect& rect) { Record("DrawFocusRect " + Rect(rect)); }

int CRecordingSurface::DrawText(const std::string& text, CRect& rect, unsigned flags)
{
    const int lh = LineHeight(m_font);
    const int cw = CharWidth(m_font);
    std::string shown = text;
    if (!(flags & DT_NOPREFIX)) {
        // "&&" shows "&", a lone "&" marks the next character and is not shown.
        std::string out;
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
        shown = out;
    }
    std::vector<std::string> lines;
    if (flags & DT_SINGLELINE) {
        std::string one;
        for (char c : shown)
            if (c != '\r' && c != '\n') one += c;
        lines.push_back(one);
    } else {
        for (const auto& para : SplitLines(shown)) {
            if (!(flags & DT_WORDBREAK) || cw == 0) {
                lines.push_back(para);
                continue;
            }
            const int width = rect.Width();
            std::string current;
            std::istringstream words(para);
            std::string word;
            bool any = false;
            while (words >> word) {
                any = true;
                std::string candidate = current.empty() ? word : current + " " + word;
                if (!current.empty() && static_cast<int>(CodePoints(candidate)) * cw > width) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = candidate;
                }
            }
            lines.push_back(any ? current : std::string());
        }
    }
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, static_cast<int>(CodePoints(l)) * cw);
    const int height = static_cast<int>(lines.size()) * lh;
    const std::string args = "\"" + text + "\" " + Rect(rect) + " " + Flags(flags);
    if (flags & DT_CALCRECT) {
        Record("CalcText " + args);
        if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    Record("DrawText " + args);
    return height;
}

CSize CRecordingSurface::GetTextExtent(const std::string& text)
{
    return CSize(static_cast<int32_t>(CodePoints(text)) * CharWidth(m_font), LineHeight(m_font));
}

void CRecordingSurface::SetClipRect(const CRect& rect) { Record("SetClipRect " + Rect(rect)); }
void CRecordingSurface::ClearClipRect() { Record("ClearClipRect"); }

CPoint CRecordingSurface::SetWindowOrg(const CPoint& origin)
{
    CPoint old = m_origin;
    m_origin = origin;
    Record("SetWindowOrg " + Point(origin));
    return old;
}

int CRecordingSurface::GetDeviceCaps(int index) const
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

bool CRecordingSurface::DrawPicture(const std::string& name, const CRect& rect)
{
    Record("DrawPicture " + name + " " + Rect(rect));
    return m_pictureDrawable;
}

std::vector<std::string> CRecordingSurface::LinesStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

int CRecordingSurface::Count(const std::string& line) const
{
    int n = 0;
    for (const auto& l : m_lines)
        if (l == line) ++n;
    return n;
}

int CRecordingSurface::IndexOf(const std::string& line, int from) const
{
    for (int i = std::max(0, from); i < static_cast<int>(m_lines.size()); ++i)
        if (m_lines[i] == line) return i;
    return -1;
}

std::string CRecordingSurface::Joined() const
{
    std::string s;
    for (const auto& l : m_lines) s += l + "\n";
    return s;
}

} // namespace potflow::test

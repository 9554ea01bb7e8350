/*
 * Turns each overridden call into a line of text before anything else happens. Calls that change
 * state, draw text or draw pictures then go on to CFakeSurface, which supplies the return value;
 * shapes, lines and fills end with the record. The static formatters build the pieces of those
 * lines, so a test can compose its expected text with them. LinesStartingWith, Count and IndexOf
 * search the record by plain string comparison, which makes spacing and field order part of the
 * format.
 */
#include "RecordingSurface.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace potflow::test {

// COLORREF holds red in its lowest byte, so 0x0000FF gives "rgb(255,0,0)".
std::string CRecordingSurface::Rgb(COLORREF c)
{
    return "rgb(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + ")";
}

// Writes the edges, not a width and height: a box at 10,20 that is 100 wide and 50 high reads
// "10,20,110,70".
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
    // Left and top are named when the opposing bits are missing, so flags of 0 read "LEFT|TOP".
    // DT_CENTER with DT_SINGLELINE reads "CENTER|TOP|SINGLELINE".
    if ((f & (DT_CENTER | DT_RIGHT)) == 0) s = "LEFT";
    add(DT_CENTER, "CENTER");
    add(DT_RIGHT, "RIGHT");
    // The separator can be added without a check, as a horizontal word is in `s` by now.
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
    // A stock pen is named by its constant, and its style, width and colour are left out. Other
    // pens read like "dash 2 rgb(255,0,0)", with an unlisted style shown as "solid".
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
    // A brush marked null reads the same as the stock null brush, so tests need not tell them
    // apart.
    if (brush.null) return "NULL_BRUSH";
    return "solid " + Rgb(brush.color);
}

CPen CRecordingSurface::SelectPen(const CPen& pen)
{
    Record("SelectPen " + PenText(pen));
    return CFakeSurface::SelectPen(pen);
}

CBrush CRecordingSurface::SelectBrush(const CBrush& brush)
{
    Record("SelectBrush " + BrushText(brush));
    return CFakeSurface::SelectBrush(brush);
}

LOGFONT CRecordingSurface::SelectFont(const LOGFONT& font)
{
    // The face name comes last because it may contain spaces. The default font reads "SelectFont
    // -12 400 System".
    std::string line = "SelectFont " + std::to_string(font.lfHeight) + " " + std::to_string(font.lfWeight);
    if (font.lfItalic) line += " italic";
    if (font.lfUnderline) line += " underline";
    if (font.lfStrikeOut) line += " strikeout";
    line += " " + font.lfFaceName;
    Record(line);
    return CFakeSurface::SelectFont(font);
}

COLORREF CRecordingSurface::SetTextColor(COLORREF color)
{
    Record("SetTextColor " + Rgb(color));
    return CFakeSurface::SetTextColor(color);
}

COLORREF CRecordingSurface::SetBkColor(COLORREF color)
{
    Record("SetBkColor " + Rgb(color));
    return CFakeSurface::SetBkColor(color);
}

int CRecordingSurface::SetBkMode(int mode)
{
    // Any mode other than TRANSPARENT is written as OPAQUE, while the base class keeps the number
    // it was given.
    Record(std::string("SetBkMode ") + (mode == TRANSPARENT ? "TRANSPARENT" : "OPAQUE"));
    return CFakeSurface::SetBkMode(mode);
}

void CRecordingSurface::Rectangle(const CRect& rect) { Record("Rectangle " + Rect(rect)); }
void CRecordingSurface::Ellipse(const CRect& rect) { Record("Ellipse " + Rect(rect)); }

void CRecordingSurface::Polygon(const std::vector<CPoint>& points)
{
    // An empty list leaves the bare word "Polygon".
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

int CRecordingSurface::DrawText(const std::string& text, CRect& rect, unsigned flags)
{
    // Must come before the base call, which changes `rect` when DT_CALCRECT is set; the line shows
    // the rectangle as it was passed in. The text is written unaltered, with its "&" marks and
    // line ends.
    Record(std::string((flags & DT_CALCRECT) != 0 ? "CalcText" : "DrawText") + " \"" + text + "\" " + Rect(rect) +
           " " + Flags(flags));
    return CFakeSurface::DrawText(text, rect, flags);
}

void CRecordingSurface::SetClipRect(const CRect& rect) { Record("SetClipRect " + Rect(rect)); }
void CRecordingSurface::ClearClipRect() { Record("ClearClipRect"); }

CPoint CRecordingSurface::SetWindowOrg(const CPoint& origin)
{
    // Later lines keep the coordinates their callers passed; they are not shifted by this origin.
    Record("SetWindowOrg " + Point(origin));
    return CFakeSurface::SetWindowOrg(origin);
}

bool CRecordingSurface::DrawPicture(const std::string& name, const CRect& rect)
{
    Record("DrawPicture " + name + " " + Rect(rect));
    return CFakeSurface::DrawPicture(name, rect);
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
    // A negative `from` starts at the first line, and one past the end gives -1. To check order,
    // pass the index of the earlier line plus 1; if that line was absent, -1 + 1 searches from the
    // start, so test for its presence separately.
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

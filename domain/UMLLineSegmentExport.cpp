// The segment on the web page: the line as a one-pixel border of a thin element, the pictures of its
// decorations, its title and its four labels, all in document coordinates.

#include "domain/HtmlText.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>

namespace potflow {

namespace {

constexpr const char* kLineTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;%s;'>&nbsp;</div>";
constexpr const char* kPictureTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;background-image:url(\"%s\");"
    "background-repeat:no-repeat;'>&nbsp;</div>";
constexpr const char* kCentreLabelTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:%s;font-size:12;"
    "background-color:transparent;text-align:center;'>%s</div>";
constexpr const char* kRightLabelTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:%s;font-size:12;"
    "background-color:transparent;text-align:right;'>%s</div>";
constexpr const char* kLeftLabelTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:%s;font-size:12;"
    "background-color:transparent;text-align:left;'>%s</div>";

// The height of one line of text on the page.
constexpr int kTextLine = 14;

std::string Picture(CPoint at, int width, int height, const std::string& name)
{
    return Format(kPictureTemplate, at.x, at.y, width, height, "images/" + name + ".gif");
}

// Labels and titles are measured in the font the editor draws them with.
int MeasureLabel(const std::string& text, const std::string& face)
{
    return MeasureScreenTextWidth(text, -12, FW_NORMAL, face);
}

} // namespace

CPoint CUMLLineSegment::GetDecorationPosition(int end, int along, int across) const
{
    // Sums in 64 bits, clamped to the int range: a segment near the integer limits overflows int.
    const CRect r = GetRect();
    const int64_t L = r.left, T = r.top, R = r.right, B = r.bottom;
    const bool atEnd = end == ATTACH_END;
    const bool moved = atEnd ? AreEndDecorationsAtStart() : IsArrowAtEnd();

    if (IsHorizontal()) {
        const int64_t y = T - across / 2;
        int64_t x = 0;
        if (atEnd && !moved) x = L <= R ? R - along : R;
        else if (atEnd) x = R <= L ? L - along : L;
        else if (!moved) x = R < L ? L - along : L;
        else x = L < R ? R - along : R;
        return CPoint(CRect::Clamp32(x), CRect::Clamp32(y));
    }
    const int64_t x = L - across / 2;
    int64_t y = 0;
    if (atEnd && !moved) y = T <= B ? B - along : B;
    else if (atEnd) y = B <= T ? T - along : T;
    else if (!moved) y = B < T ? T - along : T;
    else y = T < B ? B - along : B;
    return CPoint(CRect::Clamp32(x), CRect::Clamp32(y));
}

std::string CUMLLineSegment::Export(unsigned format) const
{
    if (format != EXPORT_HTML) return "";
    if (m_style & LS_INVISIBLE) return "";

    // Sums in 64 bits, each number clamped to the int range on the page: a segment near the integer
    // limits overflows int.
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    const CRect own = GetRect();
    const bool horizontal = IsHorizontal();
    const int64_t L = std::min(own.left, own.right), R = std::max(own.left, own.right);
    const int64_t T = std::min(own.top, own.bottom), B = std::max(own.top, own.bottom);
    // As wide and in the colour the link has on screen (a width of 0 draws one pixel there too).
    const std::string border = Format("border-%s:%ipx %s #%s", horizontal ? "top" : "left", std::max(1, m_lineWidth),
                                      (m_style & LS_DASHED) ? "dashed" : "solid", ColorToHex(m_lineColor).c_str());
    std::string html =
        Format(kLineTemplate, px(L), px(T), px(std::max<int64_t>(1, R - L)), px(std::max<int64_t>(1, B - T)), border);

    // The pictures: each stands at the end of the segment where its link meets a box, pointing into
    // the box at the end and out of the box at the start.
    const int64_t oL = own.left, oT = own.top, oR = own.right, oB = own.bottom;
    if (m_style & LS_HOLLOW_TRIANGLE) {
        const bool toStart = AreEndDecorationsAtStart();
        std::string name;
        if (horizontal) name = toStart ? (oL < oR ? "larrow" : "rarrow") : (oR >= oL ? "rarrow" : "larrow");
        else name = toStart ? (oT < oB ? "uarrow" : "darrow") : (oB >= oT ? "darrow" : "uarrow");
        html += Picture(GetDecorationPosition(ATTACH_END, 17, 9), horizontal ? 17 : 9, horizontal ? 9 : 17, name);
    }
    if (m_style & LS_CIRCLE_PLUS) html += Picture(GetDecorationPosition(ATTACH_END, 16, 16), 16, 16, "partof");
    if (m_style & LS_FILLED_ARROW) {
        const bool toEnd = IsArrowAtEnd();
        std::string name;
        if (horizontal) name = toEnd ? (oR <= oL ? "lfarrow" : "rfarrow") : (oR < oL ? "rfarrow" : "lfarrow");
        else name = toEnd ? (oB <= oT ? "ufarrow" : "dfarrow") : (oB < oT ? "dfarrow" : "ufarrow");
        html += Picture(GetDecorationPosition(ATTACH_START, 17, 9), horizontal ? 17 : 9, horizontal ? 9 : 17, name);
    }
    if (m_style & LS_FILLED_DIAMOND)
        html += Picture(GetDecorationPosition(ATTACH_END, 16, 9), horizontal ? 16 : 9, horizontal ? 9 : 16,
                        horizontal ? "lrdiamond" : "uddiamond");

    const std::string face = GetFontName();
    const std::string font = HtmlFontName(face);
    const int64_t hm = GetMarkerSize().cx / 2;

    const std::string title = GetTitle();
    if (!title.empty()) {
        if (horizontal) {
            html += Format(kCentreLabelTemplate, px(L), px(T - hm - kTextLine), px(R - L), px(hm + kTextLine), font,
                           HtmlEscapeChars(title));
        } else {
            const int64_t tw = MeasureLabel(title, face);
            html += Format(kRightLabelTemplate, px(L - 2 * hm - tw), px(T + (B - T) / 2 - 7), px(hm + tw), kTextLine,
                           font, HtmlEscapeChars(title));
        }
    }

    // The labels stand where the editor shows them, one text line high.
    const auto width = [&face](const std::string& text) { return MeasureLabel(text, face); };
    for (const SLabelPlace& label : GetLabelPlaces(own, CRect::Clamp32(hm), kTextLine, width))
        html += Format(label.alignRight ? kRightLabelTemplate : kLeftLabelTemplate, label.rect.left, label.rect.top,
                       px(int64_t{label.rect.right} - label.rect.left), kTextLine, font, HtmlEscapeChars(*label.text));
    return html;
}

} // namespace potflow

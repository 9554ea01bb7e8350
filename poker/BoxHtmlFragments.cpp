#include "poker/BoxHtmlFragments.h"

#include "domain/HtmlText.h"
#include "domain/UMLEntity.h"
#include "platform/Text.h"
#include "poker/AttributeContainer.h"
#include "poker/BoxDisplayFlags.h"
#include "poker/CardText.h"
#include "poker/OperationContainer.h"
#include "poker/PropertyContainer.h"
#include "poker/RowAccess.h"
#include "poker/RowBoxLayout.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace potflow {

namespace {

constexpr const char* kCentreTemplate =
    "<div style='position:absolute;overflow:hidden;left:%i;top:%i;width:%i;height:%i;border:1px solid black;"
    "background-color:#%s;font-size:%i;font-family:%s;text-align:center;'>%s</div>";
constexpr const char* kLeftTemplate =
    "<div style='position:absolute;overflow:hidden;left:%i;top:%i;width:%i;height:%i;border:1px solid black;"
    "background-color:#%s;font-size:%i;font-family:%s;text-align:left;'>%s</div>";
constexpr const char* kNoteTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;border:1px solid black;"
    "background-color:#%s;'><div style='position:absolute;left:%i;top:-1;width:9;height:9;"
    "background-image:url(\"images/note.gif\");background-repeat:no-repeat;'>&nbsp;&nbsp;&nbsp;&nbsp;</div>"
    "<div style='position:absolute;left:1;top:10;width:%i;height:%i;font-size:%i;font-family:%s;%s"
    "text-align:left;overflow:hidden;'>%s</div></div>";

// The height of one line of text on the page and the size of its font.
constexpr int kTextLine = 14;
constexpr int kFontSize = 12;

// A row's text in the style its flags give it: static underlined, abstract in italics.
std::string StyledRow(const std::string& text, int rowFlags)
{
    // The text must come in already escaped: escaping the result would turn the style tags into
    // visible text.
    const bool isStatic = (rowFlags & ROW_FLAG_STATIC) != 0;
    const bool isAbstract = (rowFlags & ROW_FLAG_ABSTRACT) != 0;
    // Tested before the single styles, or a row that is both static and abstract would lose one of
    // them.
    if (isStatic && isAbstract) return "<u><i>" + text + "</i></u>";
    if (isStatic) return "<u>" + text + "</u>";
    if (isAbstract) return "<i>" + text + "</i>";
    return text;
}

// Without the public-only bit every row passes, whatever its access; with flags 3 (1 + 2) a row
// must be public.
bool RowShown(int access, int displayFlags)
{
    return !(displayFlags & DISPLAY_ONLY_PUBLIC) || access == ROW_ACCESS_PUBLIC;
}

// "{ " + the properties, one a line, + " }"; "" without properties.
std::string PropertiesHtml(const CPropertyContainer& properties)
{
    if (properties.GetSize() == 0) return "";
    std::string text = "{ ";
    for (int i = 0; i < properties.GetSize(); ++i) {
        const CProperty* property = properties.GetAt(i);
        if (i > 0) text += "<br>";
        text += HtmlEscapeChars(property->m_tag);
        // A property without a value shows its tag alone: a = 1 followed by a bare b gives "{ a =
        // 1<br>b }".
        if (!property->m_value.empty()) text += " = " + HtmlEscapeChars(property->m_value);
    }
    return text + " }";
}

// A row of cards on the page as in the box: rank and suit symbol, hearts and diamonds (and clubs,
// in four colours) in their colour; any other row as its text.
template <typename Row>
std::string RowHtml(const Row& row, std::string Row::*value, const std::string& text, const std::string& bare)
{
    const auto cards = row.m_name == "Cards" ? CCardText::Parse(row.*value) : std::nullopt;
    std::string before = bare;
    if (!before.empty() && before.back() != ' ') before += ' ';
    if (!cards || text != before + row.*value) return HtmlEscapeChars(text);
    std::string html = HtmlEscapeChars(before);
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const CCardText::CCard& card = (*cards)[i];
        if (i) html += " ";
        const COLORREF color = CCardText::SuitColor(card.suit, RGB(0, 0, 0));
        if (color == RGB(0, 0, 0)) {
            html += HtmlEscapeChars(CCardText::Symbol(card));
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
        html += std::string("<span style=\"color:") + hex + "\">" + HtmlEscapeChars(CCardText::Symbol(card)) + "</span>";
    }
    return html;
}

} // namespace

// The rows are one a line, with no break before the first: a part is only as high as its rows, so a
// leading empty line would push the last row out of sight.
std::string GetRowBoxAttributesHtml(const CAttributeContainer& attributes, int displayFlags)
{
    std::string text;
    if (!(displayFlags & DISPLAY_NO_ATTRIBUTES)) {
        const bool hideMarker = (displayFlags & DISPLAY_NO_MARKERS) != 0;
        for (int i = 0; i < attributes.GetSize(); ++i) {
            const CAttribute* row = attributes.GetAt(i);
            if (!RowShown(row->m_access, displayFlags)) continue;
            if (!text.empty()) text += "<br>";
            CAttribute bare = *row;
            bare.m_type.clear();
            text += StyledRow(RowHtml(*row, &CAttribute::m_type, row->GetDisplayText(hideMarker), bare.GetDisplayText(hideMarker)),
                              row->m_flags);
        }
    }
    if (GetVisibleAttributeCount(attributes, displayFlags) != attributes.GetSize()) text += "...";
    return text;
}

std::string GetRowBoxOperationsHtml(const COperationContainer& operations, int displayFlags)
{
    std::string text;
    if (!(displayFlags & DISPLAY_NO_OPERATIONS)) {
        const bool hideMarker = (displayFlags & DISPLAY_NO_MARKERS) != 0;
        const bool hideNames = (displayFlags & DISPLAY_NO_PARAMETER_NAMES) != 0;
        for (int i = 0; i < operations.GetSize(); ++i) {
            const COperation* row = operations.GetAt(i);
            if (!RowShown(row->m_access, displayFlags)) continue;
            if (!text.empty()) text += "<br>";
            COperation bare = *row;
            bare.m_returnType.clear();
            text += StyledRow(RowHtml(*row, &COperation::m_returnType, row->GetDisplayText(hideMarker, hideNames),
                                      bare.GetDisplayText(hideMarker, hideNames)),
                              row->m_flags);
        }
    }
    if (GetVisibleOperationCount(operations, displayFlags) != operations.GetSize()) text += "...";
    return text;
}

// The heights come from the two visible counts, not from the texts, and overflow is hidden, so the
// counts must match the rows in the texts or lines get cut off.
std::string GetRowBoxHtmlFragment(const CUMLEntity& box, const CRowBoxHtml& content)
{
    // Sums in 64 bits, each number clamped to the int range: a box near the integer limits would
    // overflow them in int.
    const CRect r = box.GetRect();
    const int64_t L = r.left, T = r.top, W = int64_t(r.right) - r.left, H = int64_t(r.bottom) - r.top;
    const int64_t m = box.GetMarkerSize().cx;
    const std::string stereotype = box.GetStereotype();
    const int64_t s = stereotype.empty() ? 0 : 1;
    const int64_t p = content.properties.GetSize();

    // One line each for the stereotype if there is one, the title and every property, matching the
    // breaks written into the title below. With m = 8, a stereotype and two properties this is 8 +
    // (1 + 1 + 2) * 14 = 64.
    const int64_t h1 = m + (s + 1 + p) * kTextLine;
    // An empty section still gets one line, which also leaves room for lone dots: with m = 8 and
    // no rows, 8 + 14 = 22.
    const int64_t h2 = m + std::max(1, content.visibleAttributes) * int64_t{kTextLine};
    int64_t h3 = m + std::max(1, content.visibleOperations) * int64_t{kTextLine};
    // Spare height goes to the lower part; nothing shrinks when the lines need more than H.
    // Heights 64, 22 and 50 in a box of 150 leave 14, so h3 becomes 64.
    if (h1 + h2 + h3 < H) h3 += H - (h1 + h2 + h3);

    std::string title;
    if (s) title += "« " + HtmlEscapeChars(stereotype) + " »<br>";
    if (content.isAbstract) title += "<i>";
    title += "<b>" + HtmlEscapeChars(box.GetTitle()) + "</b>";
    if (content.isAbstract) title += "</i>";
    const std::string properties = PropertiesHtml(content.properties);
    if (!properties.empty()) title += "<br>" + properties;

    const std::string c = ColorToHex(box.GetBackgroundColor());
    const std::string f = HtmlFontName(box.GetFontName());
    // Each part overlaps the border of the part above it.
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    // The shifts add up, one unit per part: with T = 100, h1 = 64 and h2 = 22 the parts start at
    // 100, 163 and 184.
    return Format(kCentreTemplate, px(L), px(T), px(W), px(h1), c, kFontSize, f, title) +
           Format(kLeftTemplate, px(L), px(T + h1 - 1), px(W), px(h2), c, kFontSize, f, content.attributesText) +
           Format(kLeftTemplate, px(L), px(T + h1 + h2 - 2), px(W), px(h3), c, kFontSize, f, content.operationsText);
}

std::string GetNotePageHtml(const CUMLEntity& note)
{
    const CRect r = note.GetRect();
    const int64_t W = int64_t(r.right) - r.left, H = int64_t(r.bottom) - r.top;
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    // The note's text as the screen draws it: its font's size, weight, slant and colour. A font
    // height above zero is the height of a line, of which the letters take about 100/117 in the
    // faces the notes use; below zero it is the letters' own size.
    const LOGFONT& font = note.GetFontRecord();
    const int64_t height = font.lfHeight;
    const int size = height < 0   ? int(std::min<int64_t>(-height, 1000))
                     : height == 0 ? kFontSize
                                   : int(std::clamp<int64_t>(height * 100 / 117, 1, 1000));
    std::string look;
    if (font.lfWeight >= 600) look += "font-weight:bold;";
    if (font.lfItalic) look += "font-style:italic;";
    if (note.GetTextColor() != 0) look += "color:#" + ColorToHex(note.GetTextColor()) + ";";
    return Format(kNoteTemplate, r.left, r.top, px(W), px(H), ColorToHex(note.GetBackgroundColor()), px(W - 10),
                  px(W - 2), px(H - 11), size, HtmlFontName(note.GetFontName()), look, HtmlEscapeText(note.GetTitle()));
}

} // namespace potflow

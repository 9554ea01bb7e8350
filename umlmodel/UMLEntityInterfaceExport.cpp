// The interface on the web page: the circle picture over the box's colour, the title above it.

#include "domain/HtmlText.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Text.h"
#include "umlmodel/UMLEntityInterface.h"

namespace potflow {

namespace {
constexpr const char* kInterfaceTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:32;height:32;background-color:#%s;"
    "background-image:url(\"images/interface.gif\");background-repeat:no-repeat;'>&nbsp;</div>\n"
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:%s;font-size:%i;"
    "font-weight:bold;text-align:center;'>%s</div>";
}

std::string CUMLEntityInterface::Export(unsigned format) const
{
    if (format != EXPORT_HTML) return "";
    const CRect r = GetRect();
    // In 64 bits and kept within int: a box of a damaged file may lie anywhere up to the int limit.
    const int64_t L = r.left, T = r.top, R = r.right;
    const int64_t m = GetMarkerSize().cx;
    const std::string title = GetTitle();
    // A title wider than the circle spreads evenly to both sides.
    const int64_t tw = MeasureScreenTextWidth(title, -12, FW_BOLD, GetFontName());
    const int64_t d = (L - R) + tw + 2 * m;
    int64_t tl = L, tr = R;
    if (d > 0) {
        tl = L - d / 2;
        tr = R + d / 2;
    }
    auto clamp = [](int64_t v) { return static_cast<int>(CRect::Clamp32(v)); };
    return Format(kInterfaceTemplate, clamp(L), clamp(T), ColorToHex(GetBackgroundColor()), clamp(tl), clamp(T - 14),
                  clamp(tr - tl), 14, HtmlFontName(GetFontName()), 12, HtmlEscapeChars(title));
}

} // namespace potflow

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
    const int L = r.left, T = r.top, R = r.right;
    const int m = GetMarkerSize().cx;
    const std::string title = GetTitle();
    // A title wider than the circle spreads evenly to both sides.
    const int tw = MeasureScreenTextWidth(title, -12, FW_BOLD, GetFontName());
    const int d = (L - R) + tw + 2 * m;
    int tl = L, tr = R;
    if (d > 0) {
        tl = L - d / 2;
        tr = R + d / 2;
    }
    return Format(kInterfaceTemplate, L, T, ColorToHex(GetBackgroundColor()), tl, T - 14, tr - tl, 14,
                  HtmlFontName(GetFontName()), 12, HtmlEscapeChars(title));
}

} // namespace potflow

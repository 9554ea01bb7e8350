// The package on the web page: a tab above the body, the title in bold at the top of the body.

#include "domain/HtmlText.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Text.h"
#include "umlmodel/UMLEntityPackage.h"

#include <cstdint>

namespace potflow {

namespace {
constexpr const char* kPackageTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;border:1px solid black;background-color:#%s;'>"
    "&nbsp;</div><div style='position:absolute;left:%i;top:%i;width:%i;height:%i;border:1px solid black;"
    "background-color:#%s;text-align:center;font-family:%s;font-size:%i;overflow:hidden;'><b>%s</b></div>";
}

std::string CUMLEntityPackage::Export(unsigned format) const
{
    if (format != EXPORT_HTML) return "";
    // A package that was never drawn has no zoom yet; it is exported as drawn at 1.0.
    const double z = GetZoom() > 0 ? GetZoom() : 1.0;
    const CRect r = GetRect();
    // In 64 bits and kept to the coordinate range, for a package at the edge of it.
    const int64_t L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int64_t k = static_cast<int64_t>(GetMarkerSize().cx * z + 0.5);
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    const std::string c = ColorToHex(GetBackgroundColor());
    return Format(kPackageTemplate, px(L + k), px(T), px(10 * k), px(2 * k), c, px(L), px(T + 2 * k), px(R - L),
                  px(B - 2 * k - T), c,
                  HtmlFontName(GetFontName()), static_cast<int>(12 * z + 0.5), HtmlEscapeChars(GetTitle()));
}

} // namespace potflow

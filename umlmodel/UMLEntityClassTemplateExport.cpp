// The template box on the web page: the class box and a dashed box with the parameter, reaching over
// the top-right corner as in the editor.

#include "domain/HtmlText.h"
#include "platform/Text.h"
#include "umlmodel/UMLEntityClassTemplate.h"

namespace potflow {

namespace {
constexpr const char* kParameterTemplate =
    "<div style='position:absolute;overflow:hidden;left:%i;top:%i;width:%i;height:%i;border:1px dashed black;"
    "background-color:#ffffff;font-size:10;font-family:Arial;text-align:center;'>%s</div>\n";
}

std::string CUMLEntityClassTemplate::GetHTMLFragment() const
{
    const CRect r = GetRect();
    // In 64 bits, clamped to the int range: a box near the integer limits overflows int sums.
    const int64_t m = GetMarkerSize().cx;
    int64_t tw = MeasureScreenTextWidth(m_parameter, -10, FW_NORMAL, GetFontName());
    if (tw < r.Width() / 2) tw = r.Width() / 2;
    auto px = [](int64_t v) { return CRect::Clamp32(v); };
    return CUMLEntityClass::GetHTMLFragment() + Format(kParameterTemplate, px(r.right - m - tw),
                                                       px(r.top + m / 2 - m - 12), px(2 * m + tw), px(m + 12),
                                                       HtmlEscapeChars(m_parameter));
}

} // namespace potflow

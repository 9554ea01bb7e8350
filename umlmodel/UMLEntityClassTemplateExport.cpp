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
    const int m = GetMarkerSize().cx;
    int tw = MeasureScreenTextWidth(m_parameter, -10, FW_NORMAL, GetFontName());
    if (tw < (r.right - r.left) / 2) tw = (r.right - r.left) / 2;
    return CUMLEntityClass::GetHTMLFragment() + Format(kParameterTemplate, r.right - m - tw, r.top + m / 2 - m - 12,
                                                       2 * m + tw, m + 12, HtmlEscapeChars(m_parameter));
}

} // namespace potflow

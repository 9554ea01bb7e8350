// The label on the web page: its text in its own font, without frame or fill.

#include "domain/HtmlText.h"
#include "domain/UMLEntityContainer.h"
#include "platform/Text.h"
#include "poker/UMLEntityLabel.h"

namespace potflow {

namespace {
constexpr const char* kLabelTemplate =
    "<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:%s;font-size:%i;overflow:hidden;"
    "font-weight:%s;font-style:%s;text-decoration:%s;'>%s</div>";
}

std::string CUMLEntityLabel::Export(unsigned format) const
{
    if (format != EXPORT_HTML) return "";
    const CRect r = GetRect();
    return Format(kLabelTemplate, r.left, r.top, r.Width(), r.Height(), HtmlFontName(GetFontName()),
                  m_pointSize, GetBold() ? "bold" : "normal", GetItalic() ? "italic" : "normal",
                  GetUnderline() ? "underline" : "none", HtmlEscapeText(GetTitle()));
}

} // namespace potflow

// The box on the web page.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "poker/UMLEntityElement.h"

namespace potflow {

std::string CUMLEntityElement::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetHTMLFragment() : std::string();
}

std::string CUMLEntityElement::GetHTMLFragment() const
{
    return GetRowBoxHtmlFragment(*this, CRowBoxHtml{m_properties, IsAbstract(), GetVisibleAttributeCount(),
                                                    GetVisibleOperationCount(), GetAttributesText(EXPORT_HTML),
                                                    GetOperationsText(EXPORT_HTML)});
}

// The declarations of a class body (mode 1) are not made by this program.
std::string CUMLEntityElement::GetAttributesText(int mode) const
{
    return mode == static_cast<int>(EXPORT_HTML) ? GetRowBoxAttributesHtml(m_attributes, GetDisplayFlags()) : std::string();
}

std::string CUMLEntityElement::GetOperationsText(int mode) const
{
    return mode == static_cast<int>(EXPORT_HTML) ? GetRowBoxOperationsHtml(m_operations, GetDisplayFlags()) : std::string();
}

} // namespace potflow

// The class box on the web page: laid out like the street and action boxes.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "umlmodel/UMLEntityClass.h"

namespace potflow {

std::string CUMLEntityClass::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetHTMLFragment() : std::string();
}

std::string CUMLEntityClass::GetHTMLFragment() const
{
    return GetRowBoxHtmlFragment(*this, CRowBoxHtml{m_rows.GetProperties(), IsAbstract(), GetVisibleAttributeCount(),
                                                    GetVisibleOperationCount(), GetAttributesText(EXPORT_HTML),
                                                    GetOperationsText(EXPORT_HTML)});
}

// The declarations of a class body (mode 1) are not made by this program.
std::string CUMLEntityClass::GetAttributesText(int mode) const
{
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxAttributesHtml(m_rows.GetAttributes(), GetDisplayFlags());
}

std::string CUMLEntityClass::GetOperationsText(int mode) const
{
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxOperationsHtml(m_rows.GetOperations(), GetDisplayFlags());
}

} // namespace potflow

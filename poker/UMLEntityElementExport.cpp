// The box on the web page.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "poker/UMLEntityElement.h"

namespace potflow {

std::string CUMLEntityElement::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetHTMLFragment() : std::string();
}

// Both row blocks are rendered first and handed over as finished text beside the visible counts;
// EXPORT_HTML is passed on because the two text methods below return an empty string for other
// modes.
std::string CUMLEntityElement::GetHTMLFragment() const
{
    return GetRowBoxHtmlFragment(*this, CRowBoxHtml{m_rows.GetProperties(), IsAbstract(), GetVisibleAttributeCount(),
                                                    GetVisibleOperationCount(), GetAttributesText(EXPORT_HTML),
                                                    GetOperationsText(EXPORT_HTML)});
}

// The declarations of a class body (mode 1) are not made by this program.
std::string CUMLEntityElement::GetAttributesText(int mode) const
{
    // The mode arrives as a plain int, hence the cast; a caller asking for anything but HTML gets
    // an empty text, not an error.
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxAttributesHtml(m_rows.GetAttributes(), GetDisplayFlags());
}

std::string CUMLEntityElement::GetOperationsText(int mode) const
{
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxOperationsHtml(m_rows.GetOperations(), GetDisplayFlags());
}

} // namespace potflow

// A box with row sections on the web page: the street, action, player and class boxes alike.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "poker/RowBox.h"

namespace potflow {

std::string CRowBox::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetHTMLFragment() : std::string();
}

std::string CRowBox::GetHTMLFragment() const
{
    return GetRowBoxHtmlFragment(*this, CRowBoxHtml{m_rows.GetProperties(), IsAbstract(), GetVisibleAttributeCount(),
                                                    GetVisibleOperationCount(), GetAttributesText(EXPORT_HTML),
                                                    GetOperationsText(EXPORT_HTML)});
}

// The declarations of a class body (mode 1) are not made by this program.
std::string CRowBox::GetAttributesText(int mode) const
{
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxAttributesHtml(m_rows.GetAttributes(), GetDisplayFlags());
}

std::string CRowBox::GetOperationsText(int mode) const
{
    if (mode != static_cast<int>(EXPORT_HTML)) return std::string();
    return GetRowBoxOperationsHtml(m_rows.GetOperations(), GetDisplayFlags());
}

} // namespace potflow

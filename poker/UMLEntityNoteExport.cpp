// The note on the web page.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "poker/UMLEntityNote.h"

namespace potflow {

std::string CUMLEntityNote::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetNotePageHtml(*this) : std::string();
}

} // namespace potflow

// The picture box on the web page: drawn like a note, with its picture text.

#include "domain/UMLEntityContainer.h"
#include "poker/BoxHtmlFragments.h"
#include "poker/UMLEntityImage.h"

namespace potflow {

std::string CUMLEntityImage::Export(unsigned format) const
{
    return format == EXPORT_HTML ? GetNotePageHtml(*this) : std::string();
}

} // namespace potflow

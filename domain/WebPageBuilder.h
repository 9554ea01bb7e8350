#pragma once
// The web page of a drawing: the package level shown, as an ordered list of HTML lines in which every
// box, note, label and link segment is one or more absolutely positioned elements in document
// coordinates. Each entity supplies its own elements (its Export with EXPORT_HTML); the page adds the
// header and footer, the height of the drawing, and small pictures where two segments cross.
//
// The header and footer come from "html_header.txt" and "html_footer.txt" in the first of the
// program's data folders (its own folder first, see CShell::GetDataFolders) that holds one that can
// be read; otherwise the built-in ones are used. The page refers to its pictures in a
// folder "images" beside it (see WebPageWriter.h, which writes both).

#include "platform/Text.h"

namespace potflow {

class CUMLEntityContainer;

// Appends the whole page to the lines. Every entity's fragment is one element, even an empty one.
void BuildWebPage(const CUMLEntityContainer& container, CStringArray& lines);

// The names of the optional template files beside the program.
inline constexpr const char* kHtmlHeaderFile = "html_header.txt";
inline constexpr const char* kHtmlFooterFile = "html_footer.txt";

} // namespace potflow

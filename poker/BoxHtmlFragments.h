#pragma once
// The web-page elements the boxes share: the three-part card of the boxes with row sections (street,
// action and player boxes, and the class boxes that are laid out like them) and the page of notes
// and picture boxes. Every text of the drawing is escaped on its way into the page.

#include <string>

namespace potflow {

class CAttributeContainer;
class COperationContainer;
class CPropertyContainer;
class CUMLEntity;

// The upper rows as page text: the rows shown, one a line, static rows underlined and abstract ones
// in italics, "..." at the end when the section shows fewer rows than it has.
std::string GetRowBoxAttributesHtml(const CAttributeContainer& attributes, int displayFlags);
// The same for the lower rows, which may also hide their parameter names.
std::string GetRowBoxOperationsHtml(const COperationContainer& operations, int displayFlags);

// What a box with row sections shows on the page.
struct CRowBoxHtml {
    const CPropertyContainer& properties;
    bool isAbstract = false;
    int visibleAttributes = 0;
    int visibleOperations = 0;
    std::string attributesText;
    std::string operationsText;
};

// The card as three bordered elements, title part, upper part and lower part; the lower part takes
// whatever height the box has beyond the room of its lines.
std::string GetRowBoxHtmlFragment(const CUMLEntity& box, const CRowBoxHtml& content);

// A note or picture box: the framed page in its colour, the corner mark and the text.
std::string GetNotePageHtml(const CUMLEntity& note);

} // namespace potflow

#pragma once
// What the boxes with row sections (street, action and player boxes) share: which rows a box shows,
// how large its content makes it, how it is drawn and how its rows sit in its text line. The boxes
// differ only in their fonts, their colours and where their lines end.

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace potflow {

class CAttributeContainer;
class CDrawingSurface;
class COperationContainer;
class CPropertyContainer;
class CUMLEntity;

// The three owned lists of a box with row sections.
struct CRowBoxContent {
    CPropertyContainer& properties;
    CAttributeContainer& attributes;
    COperationContainer& operations;
};

struct CConstRowBoxContent {
    const CPropertyContainer& properties;
    const CAttributeContainer& attributes;
    const COperationContainer& operations;
};

// Rows a section shows: none when the section is hidden, the public rows when only public rows are
// shown, else all.
int GetVisibleAttributeCount(const CAttributeContainer& attributes, int displayFlags);
int GetVisibleOperationCount(const COperationContainer& operations, int displayFlags);

// The stereotype "abstract" or a lower row with the abstract flag.
bool IsAbstractBox(const std::string& stereotype, const COperationContainer& operations);

// Minimum size of a box from its title (measured bold on the screen), its line count at the zoom it
// was last drawn at, its links' attach offsets, snapped to the grid. The default width is the floor.
CSize ComputeRowBoxMinimumSize(const CUMLEntity& box, const CConstRowBoxContent& content);

// How a box draws its texts.
struct CRowBoxStyle {
    LOGFONT normal;                          // stereotype, property list, "..." lines
    LOGFONT title;                           // the title
    std::function<LOGFONT(int rowFlags)> rowFont; // each row, by its flags
    int lineHeight = 0;
    COLORREF textColor = 0;
};

// Draws the card: filled frame, stereotype, title, property list, separators, rows and "..." lines.
void DrawRowBox(CDrawingSurface& dc, CRect rect, const CUMLEntity& box, const CConstRowBoxContent& content,
                const CRowBoxStyle& style);

// ",package,font name,background,stereotype,property list,display flags,upper count,lower count"
// followed by "," and the storage text of each upper row, then of each lower row.
std::string GetRowBoxFields(const CUMLEntity& box, const CConstRowBoxContent& content);

// Reads those fields from the tokens that follow a line's common fields; returns the index of the
// first token after the rows. The counts in the line decide which tokens are rows; unreadable row
// tokens are dropped.
std::size_t ReadRowBoxFields(CUMLEntity& box, const CRowBoxContent& content, const CStringArray& tokens);

// A box title as a kind word: trimmed, without any carriage return, line feed or space.
std::string CleanBoxTitle(const std::string& title);

// The token at an index, "" past the end.
std::string TokenAt(const CStringArray& tokens, std::size_t index);

} // namespace potflow

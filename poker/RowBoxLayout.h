#pragma once
// What the boxes with row sections (street, action and player boxes) share: which rows a box shows,
// how large its content makes it and how it is drawn. The boxes differ only in their fonts, their
// colours and where their lines end; CBoxRowSet keeps their rows and writes and reads them.

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace potflow {

class CAttributeContainer;
class CDrawingSurface;
class CTextMeasurer;
class COperationContainer;
class CPropertyContainer;
class CUMLEntity;

// The three owned lists of a box with row sections, as the sizing and the drawing read them.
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

// The widest a box grows by itself to keep its rows on one line; longer rows wrap.
constexpr int kMaxRowBoxWidth = 240;

// Minimum size of a box from its title (measured bold on the screen), its widest row (up to
// kMaxRowBoxWidth), its line count at the zoom it was last drawn at with the rows that wrap at its
// width, its links' attach offsets, snapped to the grid. The default width is the floor.
CSize ComputeRowBoxMinimumSize(const CUMLEntity& box, const CConstRowBoxContent& content);
// True when no shown row of the content is wide enough to wrap in the box at any width: each fits
// within kMaxRowBoxWidth on the measuring screen (or there is none to measure on). Then the minimum
// size only grows as rows are added, and measuring the finished rows once gives what measuring
// after each row gives.
bool RowBoxRowsNeverWrap(const CUMLEntity& box, const CConstRowBoxContent& content);

// The width at which the title (between the cut corners) and every row ("Name: value", between the
// half markers) fit on one line with a little room to the frame, as the measurer measures them; no
// cap and no grid. A layout that wants no row to wrap sizes the box to this.
int ComputeRowBoxFitWidth(const CUMLEntity& box, const CConstRowBoxContent& content, const CTextMeasurer& measurer);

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

// Where DrawRowBox may put pixels: the frame, and below its top every line the rows could take,
// whether or not they fit the box.
CRect GetRowBoxDrawnBounds(CRect rect, const CUMLEntity& box, const CConstRowBoxContent& content, int lineHeight);

// A box title as a kind word: trimmed, without any carriage return, line feed or space.
std::string CleanBoxTitle(const std::string& title);

// The token at an index, "" past the end.
std::string TokenAt(const CStringArray& tokens, std::size_t index);

} // namespace potflow

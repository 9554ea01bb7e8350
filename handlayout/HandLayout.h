#pragma once
// CHandLayout: a hand's drawing made of the program's ordinary boxes and links, so that the user
// can go on editing it: links follow moved boxes and the drawing saves as any other.
//
// The drawing reads from top to bottom:
//
//   title label
//   player boxes in one row, in the order of action after the flop
//   one band per street: the street box in the left column, its actions to its right in the
//   order played; a street with more actions than the paper is wide continues on further lines
//   of its band
//   the result note
//
// Links run from each player box down to PREFLOP (each on a lane of its own above the street
// column), from each street box to its first action, from each action to the next (down, across
// and down again where a band wraps) and from each street box down to the next. Every link is
// attached at both ends and none crosses a box: lanes run in the gaps the layout leaves for them.
//
// Boxes are as wide as their texts need, as the boxes measure them with the measurer the caller
// gives. The paper is the editor's usual 1920 x 1056 and grows to take a hand that needs more.

#include "handlayout/HandLayoutPlan.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace potflow {

class CTextMeasurer;
class CUMLEntityContainer;

class CHandLayout {
public:
    // The hero's player box stands out from the others in this colour.
    static constexpr COLORREF HERO_BOX_COLOR = RGB(255, 224, 160);
    // The paper a drawing gets when the hand fits on it.
    static constexpr int kPaperWidth = 1920;
    static constexpr int kPaperHeight = 1056;

    // Wide: as above, on the editor's paper. Compact: for a forum post, within 800 units (800
    // pixels at 100 %, the boxes' text at its usual 11 pixels): the players in a grid of as many
    // to a row as fit, the streets stacked downwards with their actions on as many lines as they
    // need, the note wrapped, and no links from the players (they would cross the grid).
    enum class Style { Wide, Compact };
    static constexpr int kCompactPaperWidth = 800;
    static constexpr int kCompactMargin = 16;

    // Empties the container and fills it with the drawing of the plan: the boxes first, then the
    // links. The paper becomes the size the drawing needs (at least the usual one). The drawing
    // counts as modified and has no undo steps.
    static void Lay(const CHandLayoutPlan& plan, const CTextMeasurer& measurer, CUMLEntityContainer& container,
                    Style style = Style::Wide);

    // The room the layout leaves between things, in paper units.
    static constexpr int kMargin = 40;      // paper edge to the drawing
    static constexpr int kBoxGap = 32;      // between player boxes
    static constexpr int kActionGap = 48;   // between action boxes of a line
    static constexpr int kColumnGap = 64;   // between the street column and the first action
    static constexpr int kBandGap = 64;     // between street bands
    static constexpr int kLineGap = 48;     // between the lines of a wrapped band
    static constexpr int kLaneStep = 16;    // between the lanes of the player links

private:
    struct CMetrics {
        int paperWidth;
        int margin;
        int boxGap;
        int actionGap;
        int columnGap;
        int bandGap;
        int lineGap;
        int titlePointSize;
        bool playerLinks;
    };
    static CMetrics MetricsOf(Style style);
};

} // namespace potflow

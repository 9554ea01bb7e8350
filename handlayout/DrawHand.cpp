/*
 * Words the hand into a plan first and then lays that plan out, so the layout works from finished
 * texts, not the hand.
 */
#include "handlayout/DrawHand.h"

#include "handlayout/HandLayout.h"
#include "handlayout/HandLayoutTexts.h"

namespace potflow {

void DrawHand(const CHand& hand, const CHandDrawOptions& options, const CTextMeasurer& measurer,
              CUMLEntityContainer& container)
{
    CHandLayout::Lay(CHandLayoutTexts::MakePlan(hand, options), measurer, container,
                     options.compact ? CHandLayout::Style::Compact : CHandLayout::Style::Wide);
}

} // namespace potflow

#pragma once
// DrawHand: a hand as read from a history made into a drawing, the one way every caller (the
// import, the command line, the benchmarks and the tests) draws a hand: its wording
// (CHandLayoutTexts) and then its boxes and links (CHandLayout), with texts measured by the
// measurer given.

#include "handlayout/HandDrawOptions.h"

namespace potflow {

class CHand;
class CTextMeasurer;
class CUMLEntityContainer;

// Empties the container and fills it with the drawing of the hand (see CHandLayout::Lay).
void DrawHand(const CHand& hand, const CHandDrawOptions& options, const CTextMeasurer& measurer,
              CUMLEntityContainer& container);

} // namespace potflow

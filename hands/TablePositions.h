#pragma once
// CTablePositions: where each player of a hand sits in the order of play, and the name of his
// position ("SB", "BB", "UTG" ... "CO", "BTN"; heads-up "BB" and "BTN/SB"), for the drawing of a
// hand and for every form it is shared in.

#include "hands/Hand.h"

#include <string>
#include <vector>

namespace potflow {

class CTablePositions {
public:
    // The players dealt in, as seat indices, clockwise from the first seat after the button to the
    // button; without a known button the seats keep the table's order and the last one is the button.
    static std::vector<int> ActingOrder(const CHand& hand);
    // The positions for that many players in that order.
    static std::vector<std::string> Names(int players);
};

} // namespace potflow

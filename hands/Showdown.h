#pragma once
// Shares out the pots of a hand whose history states no winner: each pot goes to the best hand
// among the players eligible for it who showed their cards; ties split it, odd chips going to the
// first of them after the button. Omaha hi/lo pots are halved between the best high and the best
// qualifying low (the odd chip to the high half), and each half split again among ties.

#include "hands/Hand.h"

#include <vector>

namespace potflow {

class CShowdown {
public:
    // Needs hand.pots (see CPotAccounting). Players with no known cards cannot win a contested pot,
    // and a player who mucked (a CShow marked mucked) wins none unless everyone else gave it up.
    static std::vector<CHand::CCollection> Award(const CHand& hand);
};

} // namespace potflow

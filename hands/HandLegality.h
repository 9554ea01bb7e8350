#pragma once
// CHandLegality: whether a hand read from a history could have been played. A history that names
// an action out of turn (a player skipped, an action after the betting of the street was over, a
// check when there is a bet to call) or a card dealt twice (twice on a board, on the board and in a
// player's hand, in two players' hands) is refused, whichever reader made the hand, so that such
// a hand is never drawn as if it were a hand of poker.
//
// The rules are those every site keeps, and only those: the turn passes to the next player who can
// still act (not folded, not all-in) and the betting ends once each of them has acted and matched
// the bet. What real histories hold besides (players sitting out or coming back, dead and extra
// blinds, straddles, all-ins short of a raise, boards run more than once) is legal.

#include "hands/Hand.h"

#include <string>

namespace potflow {

class CHandLegality {
public:
    struct CFault {
        std::string text; // what makes the hand illegal, naming the action or card; "" when legal
        int line = 0;     // the line of the action in the file, 0 when not known
        bool refused = true; // false for a warning: a card shown at the showdown that is also
                             // on the board or in another hand, where the deal itself is sound
        explicit operator bool() const { return !text.empty(); }
    };

    // The first reason the hand is refused; else the first warning; else nothing.
    static CFault Check(const CHand& hand);
};

} // namespace potflow

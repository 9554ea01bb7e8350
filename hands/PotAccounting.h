#pragma once
// Replays a hand's posts and actions to work out what each player put in, the uncalled bets
// returned (also where the history has no line for them), the main and side pots with the players
// eligible for each, and the total; then checks them against the history's own figures.

#include "hands/Hand.h"

#include <string>
#include <vector>

namespace potflow {

class CPotAccounting {
public:
    struct CResult {
        std::vector<HandAmount> committed;   // per player: everything put in, less returns
        std::vector<CHand::CReturn> returns;  // uncalled bets, stated or inferred
        std::vector<CHand::CPot> pots;        // main pot first, then side pots
        HandAmount total = 0;                 // sum of committed
        std::vector<std::string> problems;    // contradictions found (empty when consistent)
    };

    // Works everything out from the posts and actions alone. Returns stated in `hand.returns` are
    // taken as given; a bet left uncalled without one is returned and marked inferred.
    static CResult Replay(const CHand& hand);

    // Replays the hand and fills in its returns, pots and computedPot. Where the history states a
    // total, pots or collections, those are kept, and every disagreement is a warning text
    // returned for the reader to report.
    static std::vector<std::string> Apply(CHand& hand);
};

} // namespace potflow

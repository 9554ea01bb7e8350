#pragma once
// CDecisionFigures: what a player faced at an action of a hand, worked out from the step before it:
// the pot, what a call costs and the pot odds it gets (the share of the pot after the call that the
// call is, which is the equity a call needs), the effective stack (the most the actor can still
// lose: his chips behind, or what the deepest other player still in can put in beyond the actor's
// bet, whichever is smaller) and its ratio to the pot, and the actor's
// equity over the rest of the board against every player still in: against the cards a player
// showed, else against the range written for that player. The equity is exact where counting every
// board is fast enough (CEquityCalculator), else given with its standard error.

#include "equity/EquityCalculator.h"
#include "share/HandSteps.h"

#include <map>
#include <string>
#include <vector>

namespace potflow {

class CDecisionFigures {
public:
    struct CDecision {
        int actor = -1;
        HandAmount pot = 0;       // in the middle before the action, this street's bets included
        HandAmount toCall = 0;    // what a call costs the actor (no more than his stack)
        double potOdds = 0;       // toCall / (pot + toCall); 0 when nothing is to call
        HandAmount effective = 0; // the effective stack before the action
        double spr = 0;           // effective / pot; 0 without a pot
        bool hasEquity = false;
        CEquityCalculator::CShare equity; // the actor's share
        bool exact = true;
        std::vector<int> opponents;       // the players still in, who the equity is against
        std::string noEquity;             // why there is no equity: whose cards are missing
    };

    // The decision of the player acting at step `step` (an action step), facing the state of the
    // step before. `ranges` holds, by seat, the range written for a player (used where he showed no
    // cards); `withEquity` false leaves the equity out.
    static CDecision At(const CHand& hand, const std::vector<CHandSteps::CStep>& steps, int step,
                        const std::map<int, std::string>& ranges, bool withEquity = true);
};

} // namespace potflow

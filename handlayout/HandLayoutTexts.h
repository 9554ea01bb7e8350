#pragma once
// CHandLayoutTexts: the wording of a hand's drawing. It turns a hand as read from a history into
// the texts of its boxes: the title, the players in the order of action after the flop with their
// positions, known cards and made hands, the boards, the pot and the effective stack at the start
// of each street (every run of a board run more than once), PREFLOP's posts with their posters,
// each action's actor, size and what the actor has behind, and the result note. Amounts are written
// as the history writes them, or in big blinds.

#include "hands/Hand.h"
#include "handlayout/HandDrawOptions.h"
#include "handlayout/HandLayoutPlan.h"

#include <string>
#include <vector>

namespace potflow {

class CHandLayoutTexts {
public:
    using COptions = CHandDrawOptions;

    static CHandLayoutPlan MakePlan(const CHand& hand, const COptions& options);

    // The players dealt in, as seat indices, in the order of action after the flop: the seat after
    // the button first, the button last. Without a known button the seats keep their order and the
    // last one is the button.
    static std::vector<int> ActionOrder(const CHand& hand);
    // The position names for that many players in that order: heads-up "BB", "BTN/SB"; then "SB",
    // "BB", ..., "CO", "BTN".
    static std::vector<std::string> PositionNames(int players);

    // An amount in the hand's own writing, or in big blinds.
    static std::string FormatAmount(const CHand& hand, HandAmount amount, const COptions& options);
    // amount / big blind, rounded to one decimal, without trailing zeros: "2.5bb", "100bb".
    static std::string FormatBigBlinds(HandAmount amount, HandAmount bigBlind);
};

} // namespace potflow

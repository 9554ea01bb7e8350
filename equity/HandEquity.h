#pragma once
// CHandEquity: the equity engine asked about the players of a hand as read from a history: its game,
// a player's known hole cards as the engine numbers them, and the equities of the players still in
// at an all-in, written as the drawing shows them ("AhKh 43 % · QdQc 57 %").

#include "equity/EquityCalculator.h"
#include "hands/Hand.h"

#include <string>
#include <vector>

namespace potflow {

class CHandEquity {
public:
    // The engine's game for the hand; false for one it does not play (five- and six-card Omaha).
    static bool GameOf(const CHand& hand, EquityGame& game);
    // The player's hole cards; false unless every one of them is known.
    static bool HoleCards(const CHand& hand, int player, CEquityCalculator::CHoleCards& cards);

    // The exact equities of the players, in the order given, over the rest of the board from
    // `board`: "AhKd 2 % · 7c7h 98 %". A share below one per cent that is not nothing is "<1 %", one
    // above 99 that is not all "99 %" at most. Empty when fewer than two players are given, one's
    // cards are not known or the game is not played by the engine.
    static std::string AllInText(const CHand& hand, const std::vector<int>& players, const std::vector<CCard>& board);
};

} // namespace potflow

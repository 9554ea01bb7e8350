#pragma once
// Hand strength for the games Potflow draws: the best five cards of a player's hole cards and the
// board, compared as the game compares them.

#include "hands/Card.h"
#include "hands/Hand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace potflow {

class CHandEvaluator {
public:
    enum class Category {
        HighCard, Pair, TwoPair, Trips, Straight, Flush, FullHouse, Quads, StraightFlush
    };
    struct CValue {
        // Larger is better; equal values tie. Short deck ranks a flush above a full house.
        std::uint32_t score = 0;
        Category category = Category::HighCard;
        std::vector<CCard> best;     // the five cards that make it
        friend bool operator==(const CValue& a, const CValue& b) { return a.score == b.score; }
    };

    // Best five of five to seven cards, hold'em ranking.
    static CValue Holdem(const std::vector<CCard>& cards);
    // Best five of five to seven cards of a 36-card deck: a flush beats a full house and
    // A-6-7-8-9 is the lowest straight.
    static CValue ShortDeck(const std::vector<CCard>& cards);
    // Omaha high: exactly two hole cards and three board cards.
    static CValue OmahaHigh(const std::vector<CCard>& hole, const std::vector<CCard>& board);
    // Omaha eight-or-better low: exactly two hole and three board cards, five different ranks of
    // eight or below (aces low). Nothing when no low qualifies. Larger score is a better low.
    static std::optional<CValue> OmahaLow(const std::vector<CCard>& hole, const std::vector<CCard>& board);

    // The high value of a player's hand in the game of `hand`, hole cards and board together.
    static CValue High(const CHand& hand, const std::vector<CCard>& hole, const std::vector<CCard>& board);

    // "a pair", "two pair", "three of a kind", "a straight", "a flush", "a full house",
    // "four of a kind", "a straight flush", "high card".
    static std::string CategoryName(Category category);
};

} // namespace potflow

#pragma once
// CMadeHandText: the hand a player made, in the words players use and the sites write:
// "two pair, Kings and Sevens", "a straight, Nine to King", "a full house, Kings full of Sevens".

#include "hands/HandEvaluator.h"

#include <string>

namespace potflow {

class CMadeHandText {
public:
    // The value's five cards in words; "" when it holds fewer than five known cards.
    static std::string Describe(const CHandEvaluator::CValue& value);
    // An eight-or-better low from its highest card down: "low 6-5-4-2-A".
    static std::string DescribeLow(const CHandEvaluator::CValue& low);
    // "King" or "Kings" for a rank 2..14.
    static std::string RankName(int rank, bool plural);
};

} // namespace potflow

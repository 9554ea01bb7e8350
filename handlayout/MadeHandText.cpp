/*
 * Puts an evaluated hand into words, working from the five cards the evaluator picked. Describe
 * counts and sorts their ranks, and the category then decides whether the wording reads the
 * counted groups or the plain ranks. DescribeLow skips names and lists the cards as numbers.
 */
#include "handlayout/MadeHandText.h"

#include <algorithm>
#include <map>
#include <vector>

namespace potflow {

std::string CMadeHandText::RankName(int rank, bool plural)
{
    static const char* const singular[] = {"Deuce", "Three", "Four", "Five", "Six",  "Seven", "Eight",
                                           "Nine",  "Ten",   "Jack", "Queen", "King", "Ace"};
    // Guards the table index: rank 2 reads entry 0 and rank 14 entry 12, anything else gives an
    // empty name.
    if (rank < 2 || rank > 14) return "";
    const std::string name = singular[rank - 2];
    if (!plural) return name;
    // Six is the one name whose plural takes "es".
    return rank == 6 ? name + "es" : name + "s";
}

std::string CMadeHandText::DescribeLow(const CHandEvaluator::CValue& low)
{
    // Aces play low: the ace is the lowest card.
    std::vector<int> ranks;
    // Unknown cards are left out, so a low may list fewer than five cards.
    for (const CCard& card : low.best)
        if (card.Known()) ranks.push_back(card.rank == 14 ? 1 : card.rank);
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    std::string text = "low";
    for (std::size_t i = 0; i < ranks.size(); ++i)
        text += (i == 0 ? " " : "-") + (ranks[i] == 1 ? std::string("A") : std::to_string(ranks[i]));
    return text;
}

std::string CMadeHandText::Describe(const CHandEvaluator::CValue& value)
{
    std::vector<int> ranks;
    for (const CCard& card : value.best)
        if (card.Known()) ranks.push_back(card.rank);
    if (ranks.size() != 5) return "";
    // The ranks by how often they come, then by rank: a full house's three before its two.
    std::map<int, int> counts;
    for (int rank : ranks) ++counts[rank];
    std::vector<std::pair<int, int>> groups(counts.begin(), counts.end());
    // With K K 7 7 A the groups come out as Kings, Sevens, Ace: the pairs lead by rank and the
    // kicker falls behind them although it ranks highest.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    std::sort(ranks.begin(), ranks.end(), std::greater<>());
    // A straight names its lowest and highest card; the ace plays low in A-5 (and A-9 short deck).
    auto straight = [&] {
        // Nine to King gives 13 - 9 = 4. In A 5 4 3 2 the difference is 12, so ranks[1], the Five,
        // is the top card.
        const bool run = ranks.front() - ranks.back() == 4;
        if (run) return RankName(ranks.back(), false) + " to " + RankName(ranks.front(), false);
        return std::string("Ace to ") + RankName(ranks[1], false);
    };
    using Category = CHandEvaluator::Category;
    switch (value.category) {
    case Category::HighCard: return "high card " + RankName(ranks.front(), false);
    case Category::Pair: return "a pair of " + RankName(groups[0].first, true);
    case Category::TwoPair: return "two pair, " + RankName(groups[0].first, true) + " and " + RankName(groups[1].first, true);
    case Category::Trips: return "three of a kind, " + RankName(groups[0].first, true);
    case Category::Straight: return "a straight, " + straight();
    case Category::Flush: return "a flush, " + RankName(ranks.front(), false) + " high";
    case Category::FullHouse:
        return "a full house, " + RankName(groups[0].first, true) + " full of " + RankName(groups[1].first, true);
    case Category::Quads: return "four of a kind, " + RankName(groups[0].first, true);
    case Category::StraightFlush:
        // Both ends are checked, since A 5 4 3 2 in one suit also has the ace in front but ends in
        // 2.
        if (ranks.front() == 14 && ranks.back() == 10) return "a royal flush";
        return "a straight flush, " + straight();
    }
    return "";
}

} // namespace potflow

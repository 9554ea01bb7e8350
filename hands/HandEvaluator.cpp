/*
 * Scores five cards as one integer, tries each allowed choice of five and keeps the highest score.
 * High picks the rules from the hand's game: hold'em and short deck pool hole cards and board,
 * while Omaha takes exactly two and three. Unknown cards are dropped before choosing, as their
 * rank of 0 would distort the scoring. With too few cards left, the high functions return a
 * default CValue and OmahaLow returns nothing. Scores compare only under the same rules, since
 * short deck reorders categories and lows use inverted ranks.
 */
#include "hands/HandEvaluator.h"

#include <algorithm>
#include <array>

namespace potflow {

namespace {

using Five = std::array<CCard, 5>;

// Category in the game's order (short deck puts a flush above a full house), then five ranks of
// four bits each, most significant first.
CHandEvaluator::CValue EvaluateFive(const Five& cards, bool shortDeck)
{
    // Indexed by rank itself, so 14 must be a valid slot; 0 and 1 stay unused.
    std::array<int, 15> count{};
    bool flush = true;
    for (const CCard& c : cards) {
        ++count[c.rank];
        if (c.suit != cards[0].suit) flush = false;
    }
    // Ranks ordered by how often they appear, then by rank.
    std::array<int, 5> order{};
    for (int i = 0; i < 5; ++i) order[i] = cards[i].rank;
    // Puts paired ranks ahead of kickers, so that comparing scores settles ties in the right
    // order: K-7-A-7-K becomes 13, 13, 7, 7, 14.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return count[a] != count[b] ? count[a] > count[b] : a > b;
    });
    int distinct = 0;
    for (int r = 2; r <= 14; ++r)
        if (count[r]) ++distinct;

    int straightHigh = 0;
    // Five different ranks spanning four must be consecutive. For the ace-low cases the sorted
    // ends are enough: with an ace and a 5 next, only 4, 3 and 2 can follow.
    if (distinct == 5) {
        if (order[0] - order[4] == 4) straightHigh = order[0];
        else if (!shortDeck && order[0] == 14 && order[1] == 5) straightHigh = 5;      // A-2-3-4-5
        else if (shortDeck && order[0] == 14 && order[1] == 9 && order[4] == 6) straightHigh = 9; // A-6-7-8-9
    }

    using C = CHandEvaluator::Category;
    C category;
    // The order of tests matters: a full house must be found before trips, and a straight flush
    // before either of its parts. order[3] is the first card past a triple, order[2] the first
    // past a pair.
    if (straightHigh && flush) category = C::StraightFlush;
    else if (count[order[0]] == 4) category = C::Quads;
    else if (count[order[0]] == 3 && count[order[3]] == 2) category = C::FullHouse;
    else if (flush) category = C::Flush;
    else if (straightHigh) category = C::Straight;
    else if (count[order[0]] == 3) category = C::Trips;
    else if (count[order[0]] == 2 && count[order[2]] == 2) category = C::TwoPair;
    else if (count[order[0]] == 2) category = C::Pair;
    else category = C::HighCard;

    // Only the number used in the score is swapped for short deck; value.category keeps the true
    // category for naming the hand.
    int rankOfCategory = static_cast<int>(category);
    if (shortDeck && category == C::Flush) rankOfCategory = static_cast<int>(C::FullHouse);
    else if (shortDeck && category == C::FullHouse) rankOfCategory = static_cast<int>(C::Flush);

    // The category sits above the 20 bits of ranks, so it outweighs any kicker. Ranks 13, 13, 7,
    // 7, 14 fill those bits as 0xDD77E.
    std::uint32_t score = static_cast<std::uint32_t>(rankOfCategory) << 20;
    if (straightHigh) {
        // The top card alone decides a straight. Writing all five ranks would let the ace lift
        // A-2-3-4-5 above 6-high, whereas here it scores 5 against 6.
        score |= static_cast<std::uint32_t>(straightHigh) << 16;
    } else {
        for (int i = 0; i < 5; ++i) score |= static_cast<std::uint32_t>(order[i]) << (16 - 4 * i);
    }
    CHandEvaluator::CValue value;
    value.score = score;
    value.category = category;
    value.best.assign(cards.begin(), cards.end());
    return value;
}

CHandEvaluator::CValue BestOf(const std::vector<CCard>& cards, bool shortDeck)
{
    CHandEvaluator::CValue best;
    const std::size_t n = cards.size();
    if (n < 5) return best;
    bool any = false;
    // Every choice of five: at most 21 for seven cards.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d)
                    for (std::size_t e = d + 1; e < n; ++e) {
                        const auto v = EvaluateFive({cards[a], cards[b], cards[c], cards[d], cards[e]}, shortDeck);
                        // The first choice is taken whatever score a default CValue holds; after
                        // that only a strictly higher one replaces it, so among equals the
                        // earliest stays in best.
                        if (!any || v.score > best.score) best = v;
                        any = true;
                    }
    return best;
}

std::vector<CCard> KnownOnly(const std::vector<CCard>& cards)
{
    std::vector<CCard> known;
    for (const CCard& c : cards)
        if (c.Known()) known.push_back(c);
    return known;
}

// Calls f with every two of the hole cards and three of the board.
template <typename F>
void OmahaChoices(const std::vector<CCard>& hole, const std::vector<CCard>& board, F f)
{
    // Four hole cards and a full board give 6 times 10, or 60 calls. With fewer than two hole
    // cards or three board cards f is never called.
    for (std::size_t a = 0; a < hole.size(); ++a)
        for (std::size_t b = a + 1; b < hole.size(); ++b)
            for (std::size_t c = 0; c < board.size(); ++c)
                for (std::size_t d = c + 1; d < board.size(); ++d)
                    for (std::size_t e = d + 1; e < board.size(); ++e)
                        f(Five{hole[a], hole[b], board[c], board[d], board[e]});
}

} // namespace

CHandEvaluator::CValue CHandEvaluator::Holdem(const std::vector<CCard>& cards)
{
    return BestOf(KnownOnly(cards), false);
}

CHandEvaluator::CValue CHandEvaluator::ShortDeck(const std::vector<CCard>& cards)
{
    return BestOf(KnownOnly(cards), true);
}

CHandEvaluator::CValue CHandEvaluator::OmahaHigh(const std::vector<CCard>& hole, const std::vector<CCard>& board)
{
    CValue best;
    bool any = false;
    OmahaChoices(KnownOnly(hole), KnownOnly(board), [&](const Five& five) {
        const CValue v = EvaluateFive(five, false);
        if (!any || v.score > best.score) best = v;
        any = true;
    });
    return best;
}

std::optional<CHandEvaluator::CValue> CHandEvaluator::OmahaLow(const std::vector<CCard>& hole,
                                                               const std::vector<CCard>& board)
{
    std::optional<CValue> best;
    OmahaChoices(KnownOnly(hole), KnownOnly(board), [&](const Five& five) {
        std::array<int, 5> ranks{};
        // An ace counts as 1 here, the lowest rank.
        for (int i = 0; i < 5; ++i) ranks[i] = five[i].rank == 14 ? 1 : five[i].rank;
        std::sort(ranks.begin(), ranks.end(), std::greater<int>());
        // Sorting has put equal ranks side by side, so checking neighbours finds any pair. The
        // return leaves only the lambda and drops this choice; the next one is still tried.
        // Straights and flushes do not spoil a low.
        for (int i = 0; i < 5; ++i)
            if (ranks[i] > 8 || (i > 0 && ranks[i] == ranks[i - 1])) return;
        // A lower highest card is better: invert each rank so that larger scores win.
        std::uint32_t score = 0;
        // An 8-high low leads with 15 - 8 = 7 and loses to a 7-high one leading with 8. The best
        // low, 5-4-3-2-A, gives 10, 11, 12, 13, 14.
        for (int i = 0; i < 5; ++i) score |= static_cast<std::uint32_t>(15 - ranks[i]) << (16 - 4 * i);
        if (!best || score > best->score) {
            CValue v;
            v.score = score;
            v.category = Category::HighCard;
            v.best.assign(five.begin(), five.end());
            best = v;
        }
    });
    return best;
}

CHandEvaluator::CValue CHandEvaluator::High(const CHand& hand, const std::vector<CCard>& hole,
                                            const std::vector<CCard>& board)
{
    // Only the high hand is chosen here; hand.hiLo is not consulted, so the low half needs its own
    // call to OmahaLow.
    switch (hand.game) {
    case CHand::Game::Omaha:
    case CHand::Game::FiveCardOmaha:
    case CHand::Game::SixCardOmaha:
        return OmahaHigh(hole, board);
    case CHand::Game::ShortDeckHoldem: {
        std::vector<CCard> all = hole;
        all.insert(all.end(), board.begin(), board.end());
        return ShortDeck(all);
    }
    case CHand::Game::Holdem:
        break;
    }
    std::vector<CCard> all = hole;
    all.insert(all.end(), board.begin(), board.end());
    return Holdem(all);
}

std::string CHandEvaluator::CategoryName(Category category)
{
    switch (category) {
    case Category::HighCard: return "high card";
    case Category::Pair: return "a pair";
    case Category::TwoPair: return "two pair";
    case Category::Trips: return "three of a kind";
    case Category::Straight: return "a straight";
    case Category::Flush: return "a flush";
    case Category::FullHouse: return "a full house";
    case Category::Quads: return "four of a kind";
    case Category::StraightFlush: return "a straight flush";
    }
    return "";
}

} // namespace potflow

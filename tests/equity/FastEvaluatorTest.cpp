// The table evaluator against the hand evaluator that reads hand histories, and against the counts of
// every hand a deck can deal.

#include "equity/FastEvaluator.h"

#include "hands/HandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace potflow {
namespace {

std::vector<CCard> Cards(const std::vector<int>& indices)
{
    std::vector<CCard> cards;
    for (int i : indices) cards.push_back(CFastEvaluator::Card(i));
    return cards;
}

std::vector<int> Deal(std::mt19937_64& random, int count, bool shortDeck)
{
    std::vector<int> deck;
    for (int c = shortDeck ? 16 : 0; c < 52; ++c) deck.push_back(c);
    std::shuffle(deck.begin(), deck.end(), random);
    deck.resize(count);
    return deck;
}

// Two evaluators agree when one strength order is the other's: equal exactly where the other is
// equal, and in the same order elsewhere.
void ExpectSameOrder(std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs, const char* game)
{
    std::sort(pairs.begin(), pairs.end());
    int faults = 0;
    for (std::size_t i = 1; i < pairs.size() && faults < 5; ++i) {
        const auto& [a, x] = pairs[i - 1];
        const auto& [b, y] = pairs[i];
        if ((a == b) != (x == y) || (a < b && x > y)) {
            ++faults;
            ADD_FAILURE() << game << ": strengths " << a << " and " << b << " against " << x << " and " << y;
        }
    }
}

TEST(FastEvaluatorTest, OrdersRandomHandsAsTheHandEvaluatorDoes)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    std::mt19937_64 random(20270104);
    constexpr int kHands = 100000;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> holdem, shortDeck, fewer, omaha, low;
    int byNumbersDiffer = 0;
    for (int i = 0; i < kHands; ++i) {
        const auto seven = Deal(random, 7, false);
        byNumbersDiffer += fast.Holdem7(seven.data()) != fast.Evaluate(EquityGame::Holdem, seven, {});
        holdem.push_back({fast.Evaluate(EquityGame::Holdem, {seven[0], seven[1]}, {seven.begin() + 2, seven.end()}),
                          CHandEvaluator::Holdem(Cards(seven)).score});
        const std::vector<int> some(seven.begin(), seven.begin() + 5 + i % 2);
        fewer.push_back({fast.Evaluate(EquityGame::Holdem, some, {}), CHandEvaluator::Holdem(Cards(some)).score});
        const auto thirtySix = Deal(random, 7, true);
        shortDeck.push_back({fast.Evaluate(EquityGame::ShortDeck, thirtySix, {}),
                             CHandEvaluator::ShortDeck(Cards(thirtySix)).score});
        const auto nine = Deal(random, 9, false);
        const std::vector<int> hole(nine.begin(), nine.begin() + 4), board(nine.begin() + 4, nine.end());
        omaha.push_back({fast.OmahaHigh(hole.data(), board.data()),
                         CHandEvaluator::OmahaHigh(Cards(hole), Cards(board)).score});
        const auto theirLow = CHandEvaluator::OmahaLow(Cards(hole), Cards(board));
        low.push_back({CFastEvaluator::OmahaLow(hole.data(), board.data()), theirLow ? theirLow->score + 1 : 0});
    }
    EXPECT_EQ(byNumbersDiffer, 0);
    ExpectSameOrder(holdem, "hold'em");
    ExpectSameOrder(fewer, "five and six cards");
    ExpectSameOrder(shortDeck, "short deck");
    ExpectSameOrder(omaha, "Omaha");
    ExpectSameOrder(low, "Omaha low");
    // A low is rare enough that its absence must be told from a bad reading.
    EXPECT_GT(std::count_if(low.begin(), low.end(), [](const auto& p) { return p.first == 0; }), kHands / 4);
}

// Every seven cards of the deck, counted by what they make, as the deck's arithmetic counts them.
TEST(FastEvaluatorTest, CountsEveryHandOfSevenCards)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    std::vector<std::uint64_t> byStrength(8000, 0);
    std::uint64_t mismatches = 0;
    CFastEvaluator::CCards none;
    for (int a = 0; a < 52; ++a) {
        CFastEvaluator::CCards ca = none;
        ca.Add(a);
        for (int b = a + 1; b < 52; ++b) {
            auto cb = ca;
            cb.Add(b);
            for (int c = b + 1; c < 52; ++c) {
                auto cc = cb;
                cc.Add(c);
                for (int d = c + 1; d < 52; ++d) {
                    auto cd = cc;
                    cd.Add(d);
                    for (int e = d + 1; e < 52; ++e) {
                        auto ce = cd;
                        ce.Add(e);
                        for (int f = e + 1; f < 52; ++f) {
                            auto cf = ce;
                            cf.Add(f);
                            // Six cards without four of a suit: the seventh by its rank sum alone, or by the sum of the six
                            // cards' hash and its own.
                            const bool noFlush = !CFastEvaluator::FlushInOneMore(cf.key);
                            for (int g = f + 1; g < 52; ++g) {
                                auto cg = cf;
                                cg.Add(g);
                                const std::uint16_t strength = fast.Holdem(cg);
                                ++byStrength[strength];
                                if (noFlush)
                                    mismatches += (fast.HoldemWithoutFlush(cg) != strength) +
                                                  (fast.HoldemWithoutFlushByHash(
                                                       CFastEvaluator::RankHash(cf.key) +
                                                       CFastEvaluator::RankHash(equity_keys::kCardKey[g])) != strength);
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(byStrength[0], 0u);
    EXPECT_EQ(mismatches, 0u);
    std::map<std::string, std::uint64_t> byCategory;
    int strengths = 0;
    for (std::size_t s = 1; s < byStrength.size(); ++s) {
        if (!byStrength[s]) continue;
        ++strengths;
        byCategory[fast.HoldemCategoryName(static_cast<std::uint16_t>(s))] += byStrength[s];
    }
    // Seven cards never make the 1,277 - 1,130 = 147 weakest high cards or a few low pairs' kickers:
    // 4,824 different strengths remain of the 7,462 of five cards.
    EXPECT_EQ(strengths, 4824);
    const std::map<std::string, std::uint64_t> expected{
        {"a straight flush", 41584},  {"four of a kind", 224848}, {"a full house", 3473184},
        {"a flush", 4047644},         {"a straight", 6180020},    {"three of a kind", 6461620},
        {"two pair", 31433400},       {"a pair", 58627800},       {"high card", 23294460}};
    EXPECT_EQ(byCategory, expected);
}

TEST(FastEvaluatorTest, RanksTheGamesOwnHands)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    auto strength = [&](EquityGame game, const char* cards) {
        return fast.Evaluate(game, *CFastEvaluator::ParseCards(cards), {});
    };
    // The wheel is the lowest straight of a full deck, A-6-7-8-9 of a short one.
    EXPECT_LT(strength(EquityGame::Holdem, "Ah2c3d4s5h"), strength(EquityGame::Holdem, "2c3d4s5h6h"));
    EXPECT_GT(strength(EquityGame::Holdem, "Ah2c3d4s5h"), strength(EquityGame::Holdem, "AhAcKdKsQh"));
    EXPECT_LT(strength(EquityGame::ShortDeck, "Ah6c7d8s9h"), strength(EquityGame::ShortDeck, "6c7d8s9hTh"));
    EXPECT_GT(strength(EquityGame::ShortDeck, "Ah6c7d8s9h"), strength(EquityGame::ShortDeck, "AhAcAdKsQh"));
    // A flush beats a full house in short deck only.
    EXPECT_GT(strength(EquityGame::ShortDeck, "Ah9hJh7hTh"), strength(EquityGame::ShortDeck, "AhAcAdKsKh"));
    EXPECT_LT(strength(EquityGame::Holdem, "Ah9hJh7hTh"), strength(EquityGame::Holdem, "AhAcAdKsKh"));
    EXPECT_EQ(fast.HoldemCategoryName(strength(EquityGame::Holdem, "AhKhQhJhTh9c9d")), "a straight flush");

    // Omaha takes two hole cards exactly: four hearts in the hand and one on the board are no flush,
    // and a board's four of a kind is only trips with a hole pair.
    auto omaha = [&](const char* hole, const char* board) {
        const auto h = *CFastEvaluator::ParseCards(hole), b = *CFastEvaluator::ParseCards(board);
        return std::pair{fast.OmahaHigh(h.data(), b.data()), CFastEvaluator::OmahaLow(h.data(), b.data())};
    };
    EXPECT_EQ(fast.HoldemCategoryName(omaha("AhKhQhJh", "Th2c3d4s9c").first), "high card");
    EXPECT_EQ(fast.HoldemCategoryName(omaha("AhKh2c3c", "QhJhTh7s8s").first), "a straight flush");
    EXPECT_EQ(fast.HoldemCategoryName(omaha("KsKd2c3c", "7h7d7c7s8s").first), "a full house");
    // A low takes three board ranks the two hole cards do not have: A-2 with 3-4-5 and A-3 with 2-4-5
    // are the same wheel, A-2 with 3-4-6 is worse, and A-2 with 2-3-4 has no low.
    EXPECT_GT(omaha("Ac2d9h9s", "3h4c5dKsQs").second, 0);
    EXPECT_EQ(omaha("Ac2d9h9s", "3h4c5dKsQs").second, omaha("Ac3d9h9s", "2h4c5dKsQs").second);
    EXPECT_LT(omaha("Ac2d9h9s", "3h4c6dKsQs").second, omaha("Ac2d9h9s", "3h4c5dKsQs").second);
    EXPECT_EQ(omaha("Ac2d9h9s", "2h3c4dKsQs").second, 0);
    EXPECT_EQ(omaha("Ac2d9h9s", "3h4cKdKsQs").second, 0);
}

} // namespace
} // namespace potflow

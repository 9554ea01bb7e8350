// Hand strength against a table of known hands: every category, the ties, the wheel, short deck's
// order and Omaha's two-and-three rule.

#include "hands/HandEvaluator.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

using C = CHandEvaluator::Category;

std::vector<CCard> Cards(const char* text)
{
    const auto cards = CCard::ParseList(text);
    EXPECT_TRUE(cards.has_value()) << text;
    return cards.value_or(std::vector<CCard>{});
}

TEST(HandEvaluatorTest, CategoriesOfKnownHands)
{
    struct CCase {
        const char* cards;
        C category;
    };
    const CCase cases[] = {
        {"Ah Kh Qh Jh Th 2c 3d", C::StraightFlush}, {"5d 4d 3d 2d Ad Kc Ks", C::StraightFlush},
        {"9c 9d 9h 9s 2c 3d 4h", C::Quads},         {"Kc Kd Ks 2h 2c 7d 8s", C::FullHouse},
        {"Kc Kd Ks Qh Qc Qd 8s", C::FullHouse},     {"Ac 9c 7c 4c 2c Kd Kh", C::Flush},
        {"Ac 2d 3h 4s 5c Kd Kh", C::Straight},      {"Tc Jd Qh Ks Ac 2d 2h", C::Straight},
        {"7c 7d 7h Ks Qc 2d 3h", C::Trips},         {"7c 7d 5h 5s Qc Qd 3h", C::TwoPair},
        {"7c 7d 5h 4s Qc Jd 2h", C::Pair},          {"Ac Kd 9h 7s 5c 3d 2h", C::HighCard},
        {"Ac Kd Qh Js 9c", C::HighCard},
    };
    for (const CCase& c : cases) {
        const auto v = CHandEvaluator::Holdem(Cards(c.cards));
        EXPECT_EQ(v.category, c.category) << c.cards << ": " << CHandEvaluator::CategoryName(v.category);
    }
}

TEST(HandEvaluatorTest, OrderWithinAndAcrossCategoriesAndTies)
{
    // Each hand beats the next one, or ties it where marked.
    struct CPair {
        const char* better;
        const char* worse;
        bool tie;
    };
    const CPair pairs[] = {
        {"2c 3c 4c 5c 6c", "Ac Ad Ah As Kd", false},        // any straight flush beats quads
        {"6c 5d 4h 3s 2c", "5c 4d 3h 2s Ac", false},        // six-high straight beats the wheel
        {"Ac Kc Qc Jc 9c", "Ad Kd Qd Jd 8d", false},        // flushes by kicker
        {"Kc Kd Ks 2h 2c", "Qc Qd Qs Ah Ac", false},        // full house by the trips
        {"Ac Ad 9h 9s 3c", "Ac Ad 9h 9s 2c", false},        // two pair by kicker
        {"Ah Kh 7d 5s 2c", "Ad Kd 7c 5h 2s", true},         // same ranks, other suits: a tie
        {"Ts Js Qs Ks As", "Th Jh Qh Kh Ah", true},         // two royal flushes tie
        {"Ac 2d 3h 4s 5c", "Ad 2c 3s 4h 5d", true},         // two wheels tie
    };
    for (const CPair& p : pairs) {
        const auto a = CHandEvaluator::Holdem(Cards(p.better));
        const auto b = CHandEvaluator::Holdem(Cards(p.worse));
        if (p.tie) EXPECT_EQ(a.score, b.score) << p.better << " / " << p.worse;
        else EXPECT_GT(a.score, b.score) << p.better << " / " << p.worse;
    }
    // The board plays for both: a tie whatever the hole cards.
    const auto one = CHandEvaluator::Holdem(Cards("2c 3d Ah Kh Qh Jh Th"));
    const auto two = CHandEvaluator::Holdem(Cards("4c 5d Ah Kh Qh Jh Th"));
    EXPECT_EQ(one.score, two.score);
}

TEST(HandEvaluatorTest, ShortDeckRanksAFlushAboveAFullHouseAndA6789Lowest)
{
    const auto flush = CHandEvaluator::ShortDeck(Cards("Ac 9c 8c 7c 6c"));
    EXPECT_EQ(flush.category, C::StraightFlush); // A-6-7-8-9 suited is the lowest straight flush
    const auto plainFlush = CHandEvaluator::ShortDeck(Cards("Ac Jc 8c 7c 6c"));
    const auto fullHouse = CHandEvaluator::ShortDeck(Cards("Kc Kd Ks Qh Qc"));
    EXPECT_EQ(plainFlush.category, C::Flush);
    EXPECT_GT(plainFlush.score, fullHouse.score);
    const auto lowest = CHandEvaluator::ShortDeck(Cards("Ac 9d 8h 7s 6c"));
    const auto next = CHandEvaluator::ShortDeck(Cards("Tc 9d 8h 7s 6c"));
    EXPECT_EQ(lowest.category, C::Straight);
    EXPECT_GT(next.score, lowest.score);
    // In hold'em the same two hands rank the other way round.
    EXPECT_LT(CHandEvaluator::Holdem(Cards("Ac Jc 8c 7c 6c")).score, CHandEvaluator::Holdem(Cards("Kc Kd Ks Qh Qc")).score);
}

TEST(HandEvaluatorTest, OmahaUsesExactlyTwoHoleAndThreeBoardCards)
{
    // Four hearts on the board and one in the hand is no flush in Omaha.
    const auto v = CHandEvaluator::OmahaHigh(Cards("Ah Kc Qd Js"), Cards("2h 5h 8h 9h Tc"));
    EXPECT_NE(v.category, C::Flush);
    EXPECT_EQ(v.category, C::Straight); // Q-J with 8-9-T
    // Four aces in the hand make only a pair of them with the board.
    EXPECT_EQ(CHandEvaluator::OmahaHigh(Cards("Ac Ad Ah As"), Cards("2c 7d 9h Js Kc")).category, C::Pair);
    // Low: two hole cards and three board cards, five ranks of eight or below.
    const auto low = CHandEvaluator::OmahaLow(Cards("Ac 2d Kh Ks"), Cards("3c 5d 8h Js Qc"));
    ASSERT_TRUE(low.has_value());
    const auto better = CHandEvaluator::OmahaLow(Cards("Ac 2d Kh Ks"), Cards("3c 4d 5h Js Qc"));
    ASSERT_TRUE(better.has_value());
    EXPECT_GT(better->score, low->score); // 5-4-3-2-A beats 8-5-3-2-A
    EXPECT_FALSE(CHandEvaluator::OmahaLow(Cards("Ac 2d Kh Ks"), Cards("3c 9d Th Js Qc")).has_value());
    EXPECT_FALSE(CHandEvaluator::OmahaLow(Cards("Ac 9d Kh Ks"), Cards("2c 3d 4h Js Qc")).has_value()); // one low hole card
}

} // namespace
} // namespace potflow

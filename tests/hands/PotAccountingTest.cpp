// The pots of a hand built by hand, as a text history gives them: the ante asked is the table's
// (CHand::ante), a post says only whether the player is all-in.

#include "hands/PotAccounting.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

CHand Table(std::vector<HandAmount> stacks)
{
    CHand hand;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        CHand::CSeat seat;
        seat.seatNumber = static_cast<int>(i) + 1;
        seat.name = std::string(1, static_cast<char>('A' + i));
        seat.stack = stacks[i];
        hand.seats.push_back(seat);
    }
    hand.streets.emplace_back();
    return hand;
}

void Act(CHand& hand, int player, CHand::ActionKind kind, HandAmount amount)
{
    CHand::CAction a;
    a.player = player;
    a.kind = kind;
    a.amount = amount;
    hand.streets.back().actions.push_back(a);
}

TEST(PotAccountingTest, AShortAnteOfATextHistoryMakesAPotOfItsOwnAndAFullOneDoesNot)
{
    // Ante 5 from everyone, C all-in on an ante of 3; A and B put 10 more in.
    CHand hand = Table({100, 100, 3});
    hand.ante = 5;
    hand.posts = {{0, CHand::PostKind::Ante, 5}, {1, CHand::PostKind::Ante, 5}, {2, CHand::PostKind::Ante, 3, true}};
    Act(hand, 0, CHand::ActionKind::Bet, 10);
    Act(hand, 1, CHand::ActionKind::Call, 10);
    CPotAccounting::CResult r = CPotAccounting::Replay(hand);
    ASSERT_EQ(r.pots.size(), 2u);
    EXPECT_EQ(r.pots[0].amount, 9);
    EXPECT_EQ(r.pots[0].eligible, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.pots[1].amount, 24);
    EXPECT_EQ(r.pots[1].eligible, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.total, 33);

    // All-in for exactly the ante, C contends for every ante.
    hand.seats[2].stack = 5;
    hand.posts[2].amount = 5;
    r = CPotAccounting::Replay(hand);
    ASSERT_EQ(r.pots.size(), 2u);
    EXPECT_EQ(r.pots[0].amount, 15);
    EXPECT_EQ(r.pots[0].eligible.size(), 3u);

    // A big blind ante nobody matches: B's raise of 10 is called by A, the ante stays in the main pot.
    CHand bb = Table({100, 100, 100});
    bb.ante = 2;
    bb.posts = {{1, CHand::PostKind::BigBlindAnte, 2}, {1, CHand::PostKind::BigBlind, 2}};
    Act(bb, 2, CHand::ActionKind::Fold, 0);
    Act(bb, 0, CHand::ActionKind::Raise, 10);
    Act(bb, 1, CHand::ActionKind::Call, 8);
    r = CPotAccounting::Replay(bb);
    ASSERT_EQ(r.pots.size(), 1u);
    EXPECT_EQ(r.pots[0].amount, 22);
    EXPECT_TRUE(r.returns.empty());
}

} // namespace
} // namespace potflow

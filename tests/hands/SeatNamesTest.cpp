// The seated player a line begins with, when names hold spaces and one name begins another.

#include "hands/SeatNames.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

TEST(SeatNamesTest, TheLongestNameThatEndsWhereTheNameShouldEndWins)
{
    CHand hand;
    for (const char* name : {"Bob", "Bob Jr", "dr. spaz", "Al"}) {
        CHand::CSeat seat;
        seat.name = name;
        hand.seats.push_back(seat);
    }
    CSeatNames names(hand);
    names.Sort();
    struct Case {
        const char* text;
        const char* after;
        int player;
        std::size_t length;
    };
    const Case cases[] = {
        {"Bob Jr calls [$2]", " ", 1, 6},
        {"Bob calls [$2]", " ", 0, 3},
        {"Bob", " ", 0, 3},
        {"dr. spaz folds", " ", 2, 8},
        {"Bobby folds", " ", -1, 0},    // a longer name that is no seat's
        {"Bob: shows", " ", -1, 0},     // a colon ends a name only where the layout says so
        {"Bob: shows", " :", 0, 3},
        {"Alice folds", " ", -1, 0},
        {"", " ", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t length = 0;
        EXPECT_EQ(names.Match(c.text, length, c.after), c.player);
        EXPECT_EQ(length, c.length);
    }
}

} // namespace
} // namespace potflow

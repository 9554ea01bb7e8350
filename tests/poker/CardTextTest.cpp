// Cards as players read them: the plain text a box keeps becomes rank and suit symbol, and only
// text that is cards does; each suit has its colour, four or two.

#include "poker/CardText.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

TEST(CardTextTest, OnlyTextThatIsCardsGetsSuitSymbols)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Ks7d2c", "K\u2660 7\u2666 2\u2663"},
        {"Ah Kd", "A\u2665 K\u2666"},
        {"10h jS", "10\u2665 J\u2660"},
        {"TcTd", "T\u2663 T\u2666"},
        // Not cards: left as typed.
        {"-", "-"},
        {"", ""},
        {"AK", "AK"},
        {"Ks7", "Ks7"},
        {"1h", "1h"},
        {"top pair", "top pair"},
        {"Ax", "Ax"},
    };
    for (const Case& c : cases) EXPECT_EQ(CCardText::WithSymbols(c.text), c.shown) << c.text;
}

TEST(CardTextTest, FourColoursByDefaultOrTwo)
{
    const COLORREF text = RGB(10, 20, 30);
    ASSERT_TRUE(CCardText::FourColours());
    EXPECT_EQ(CCardText::SuitColor('s', text), text);
    EXPECT_EQ(CCardText::SuitColor('h', text), RGB(204, 0, 0));
    EXPECT_EQ(CCardText::SuitColor('d', text), RGB(0, 85, 204));
    EXPECT_EQ(CCardText::SuitColor('c', text), RGB(0, 136, 0));
    CCardText::SetFourColours(false);
    EXPECT_EQ(CCardText::SuitColor('s', text), text);
    EXPECT_EQ(CCardText::SuitColor('c', text), text);
    EXPECT_EQ(CCardText::SuitColor('h', text), RGB(204, 0, 0));
    EXPECT_EQ(CCardText::SuitColor('d', text), RGB(204, 0, 0));
    CCardText::SetFourColours(true);
}

} // namespace
} // namespace potflow

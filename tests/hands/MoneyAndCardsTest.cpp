// Amounts are read and written exactly as the sites write them, in whole units of cents or chips.

#include "hands/Card.h"
#include "hands/Money.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

// Checks that amounts and cards survive the trip from text to value and back. Format builds a
// CMoneyFormat from a symbol, a number of decimals and a thousands flag, and leaves
// wholeWithoutDecimals at its default, on which the "$25" case depends. Parse gives an optional
// amount in the smallest unit, so with two decimals "$2,094.70" is 209470, and refused text gives
// an empty optional. The card test does the same with ParseList and ListToString.
CMoneyFormat Format(const char* symbol, int decimals, bool thousands)
{
    CMoneyFormat f;
    f.symbol = symbol;
    f.decimals = decimals;
    f.thousands = thousands;
    return f;
}

TEST(MoneyTest, AmountsRoundTripAsTheSiteWritesThem)
{
    struct CCase {
        CMoneyFormat format;
        const char* text;
        HandAmount units;
    };
    const CCase cases[] = {
        {Format("$", 2, true), "$2,094.70", 209470},
        {Format("$", 2, false), "$0.05", 5},
        {Format("$", 2, false), "$25", 2500},
        {Format("$", 2, false), "$1503.50", 150350},
        {Format("\xe2\x82\xac", 2, false), "\xe2\x82\xac" "19.84", 1984},
        {Format("\xc2\xa3", 2, false), "\xc2\xa3" "3.10", 310},
        {Format("\xe2\x82\xb9", 2, true), "\xe2\x82\xb9" "1,00,000", -1}, // grouped other than by thousands
        {Format("\xe2\x82\xb9", 2, true), "\xe2\x82\xb9" "100,000", 10000000},
        {Format("", 0, true), "1,200", 1200},
        {Format("", 0, true), "1,109,500", 1109500},
        {Format("", 0, false), "9210", 9210},
        {Format("", 0, false), "0", 0},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = c.format.Parse(c.text);
        // Negative units mark a row whose text must be refused. The continue keeps the empty
        // optional from being dereferenced below.
        if (c.units < 0) {
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.units);
        EXPECT_EQ(c.format.Format(c.units), c.text);
    }
}

TEST(MoneyTest, TextThatIsNoAmountIsRefused)
{
    const CMoneyFormat cents = Format("$", 2, false);
    // "$1.234" has a digit below the cent that would be lost. The last text has 17 digits and
    // would come to 10^18 cents.
    for (const char* text : {"", "$", "abc", "$1.234", "1,23", "1,2345", "$1.2.3", "-5", "$ 5", "1e5",
                             "99999999999999999999", "$10000000000000000"})
        EXPECT_FALSE(cents.Parse(text).has_value()) << text;
    // A symbol other than the hand's own is passed over, so that stakes and actions agree.
    EXPECT_EQ(cents.Parse("\xe2\x82\xac" "1.5"), 150);
    EXPECT_EQ(cents.Parse("$1.50"), 150);
    EXPECT_EQ(Format("", 0, false).Parse("2.00"), 2); // zeros beyond the unit lose nothing
}

TEST(MoneyTest, DecimalsWrittenAndWholeAmountsWithDecimals)
{
    EXPECT_EQ(CMoneyFormat::DecimalsOf("$0.05"), 2);
    EXPECT_EQ(CMoneyFormat::DecimalsOf("1,200"), 0);
    EXPECT_EQ(CMoneyFormat::DecimalsOf("2.5"), 1);
    // Text without an amount gives -1, since 0 already means a whole amount.
    EXPECT_EQ(CMoneyFormat::DecimalsOf("x"), -1);
    CMoneyFormat f = Format("$", 2, false);
    f.wholeWithoutDecimals = false;
    EXPECT_EQ(f.Format(2500), "$25.00");
    // The minus goes before the symbol. Parse refuses "-5", so a sign is written but not read
    // back.
    EXPECT_EQ(f.Format(-150), "-$1.50");
}

TEST(CardTest, CardsReadAndWrite)
{
    const auto cards = CCard::ParseList("Ah Kd 10c 2s");
    ASSERT_TRUE(cards.has_value());
    EXPECT_EQ(CCard::ListToString(*cards), "Ah Kd Tc 2s");
    const auto packed = CCard::ParseList("????Jc3d");
    ASSERT_TRUE(packed.has_value());
    ASSERT_EQ(packed->size(), 4u);
    EXPECT_FALSE((*packed)[0].Known());
    EXPECT_EQ((*packed)[3].ToString(), "3d");
    // One bad card refuses the whole list, as "Ah K" shows.
    for (const char* bad : {"Ax", "1h", "A", "Ah K", "Zz"}) EXPECT_FALSE(CCard::ParseList(bad).has_value()) << bad;
}

} // namespace
} // namespace potflow

// Ranges as players write them: the combinations each notation means, the errors that name the item
// at fault, and the 13 x 13 grid.

#include "equity/Range.h"

#include "equity/FastEvaluator.h"

#include <gtest/gtest.h>

#include <set>

namespace potflow {
namespace {

// Turns range text into a CRange and checks what comes out: combination counts, single weights,
// error texts, grid cells and the notation written back. Most tests walk a table of cases and
// print the case's text or label on failure, so a new notation usually needs only a new row. Seen
// packs cards into a mask with one bit per card index, which the counting and cell calls take to
// leave out combinations holding those cards. It uses 1ull because the indexes run to 51, past the
// width of an int. Its card text must parse, since the result is dereferenced unchecked.
std::uint64_t Seen(const char* cards)
{
    std::uint64_t bits = 0;
    const auto parsed = CFastEvaluator::ParseCards(cards);
    for (int c : *parsed) bits |= 1ull << c;
    return bits;
}

// The text must name two cards, as the parse result is used unchecked. They are passed in the
// order written, so asking for "KsAs" also shows that the order does not matter.
double Weight(const CRange& range, const char* two)
{
    const auto cards = *CFastEvaluator::ParseCards(two);
    return range.Weight(cards[0], cards[1]);
}

TEST(RangeTest, CountsTheCombinationsOfEachNotation)
{
    // A pair counts 6, a suited hand 4, an offsuit one 12 and both kinds together 16. So A2s+ is
    // twelve lower ranks times 4 = 48, KTo+ is KT, KJ and KQ times 12 = 36, and K9+ is four hands
    // times 16 = 64. A weight scales the count: AKo:0.5 is 6.
    const struct {
        const char* text;
        double combinations;
    } cases[] = {
        {"QQ", 6},           {"AKs", 4},          {"AKo", 12},         {"AK", 16},         {"ak", 16},
        {"AhKh", 1},         {"22+", 78},         {"TT-77", 24},       {"77-TT", 24},      {"A2s+", 48},
        {"KTo+", 36},        {"QJs-Q9s", 12},     {"Q9s-QJs", 12},     {"A5s-A2s", 16},    {"T9s+", 4},
        {"KQo+", 12},        {"AK+", 16},         {"K9+", 64},         {"AKo:0.5", 6},     {"KK@50", 3},
        {"", 0},             {"QQ:0", 0},         {"AA, AA@50", 3},
        // Items by commas or blanks; a later item sets the weight again: 78 - 3 + 48 + 36 + 12 + 6.
        {"22+, A2s+, KTo+, QJs-Q9s, AKo:0.5, KK@50", 177},
        {"22+ A2s+ KTo+", 162},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto range = CRange::Parse(c.text, &error);
        // An assertion rather than an expectation, because the next line dereferences the range.
        ASSERT_TRUE(range) << c.text << ": " << error;
        EXPECT_DOUBLE_EQ(range->CombinationCount(), c.combinations) << c.text;
    }
}

TEST(RangeTest, TakesTheHandsEachNotationNames)
{
    const auto range = CRange::Parse("T9s+, K9o+, 88-66, A5s-A3s, AhKh:0.25")->Combinations();
    std::set<std::string> labels;
    // Labels depend on card order: the expected ones put the higher rank first, and in a pair the
    // later suit of c, d, h, s. An absence check spelt the other way round would pass whatever the
    // range held.
    for (const auto& c : range)
        labels.insert(CFastEvaluator::Card(c.first).ToString() + CFastEvaluator::Card(c.second).ToString());
    // "+" on two ranks moves the lower one up to one below the higher: T9s+ is T9s alone.
    EXPECT_TRUE(labels.count("Ts9s"));
    EXPECT_FALSE(labels.count("JsTs"));
    EXPECT_TRUE(labels.count("KdQc") && labels.count("KhTs") && labels.count("Kc9d"));
    // Just outside K9o+: a lower kicker, a higher first card, and the pair the kicker stops short
    // of.
    EXPECT_FALSE(labels.count("Kc8d") || labels.count("AcKd") || labels.count("KdKc"));
    EXPECT_TRUE(labels.count("8h8c") && labels.count("6s6d"));
    EXPECT_FALSE(labels.count("9h9c") || labels.count("5h5c"));
    EXPECT_TRUE(labels.count("Ac3c") && labels.count("As5s"));
    EXPECT_FALSE(labels.count("Ac2c") || labels.count("Ac6c") || labels.count("Ac3d"));
    // The single combination overrides only itself within AKs, so the spade one stays at 1. 12.5
    // per cent is read as 0.125.
    const auto weighted = *CRange::Parse("AKs, AhKh:0.25, QQ@12.5");
    EXPECT_DOUBLE_EQ(Weight(weighted, "AhKh"), 0.25);
    EXPECT_DOUBLE_EQ(Weight(weighted, "KsAs"), 1);
    EXPECT_DOUBLE_EQ(Weight(weighted, "QsQh"), 0.125);
}

TEST(RangeTest, LeavesOutTheCardsSeen)
{
    const auto range = *CRange::Parse("AK, QQ, 72o");
    // The seen ace leaves 3 aces times 4 kings = 12; QQ and 72o are untouched. With the king of
    // hearts gone too it is 3 times 3 = 9.
    EXPECT_DOUBLE_EQ(range.CombinationCount(Seen("Ah")), 12 + 6 + 12);
    EXPECT_DOUBLE_EQ(range.CombinationCount(Seen("AhKh")), 9 + 6 + 12);
    // Two queens left make one pair. Three sevens, each with the three deuces of other suits, make
    // 9.
    EXPECT_DOUBLE_EQ(range.CombinationCount(Seen("QcQd 7s")), 16 + 1 + 9);
    // 1326 is 52 * 51 / 2, all two-card hands, so 22+ is about 5.88 per cent.
    EXPECT_NEAR(CRange::Parse("22+")->Percent(), 100.0 * 78 / 1326, 1e-12);
}

TEST(RangeTest, NamesTheItemItCannotRead)
{
    // The message quotes only the failing item, with its weight or span as typed: "22+, A1s"
    // reports "A1s" alone. The sign picks the limits of the weight, 0 to 1 after ":" and 0 to 100
    // after "@".
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"AKx", "\"AKx\": not a hand, a pair, a range of hands or one combination"},
        {"22+, A1s", "\"A1s\": not a hand, a pair, a range of hands or one combination"},
        {"QQ, 99+-77", "\"99+-77\": not a hand, a pair, a range of hands or one combination"},
        {"QQs", "\"QQs\": a pair is neither suited nor offsuit"},
        {"AKo:1.5", "\"AKo:1.5\": a weight after \":\" is from 0 to 1"},
        {"KK@150", "\"KK@150\": a weight after \"@\" is a per cent, from 0 to 100"},
        {"AK:", "\"AK:\": the weight is not a number"},
        {"AK@half", "\"AK@half\": the weight is not a number"},
        {"@50", "\"@50\": the hand is missing"},
        {"QJs-T9s", "\"QJs-T9s\": a span joins two pairs, or two hands of the same first card and kind"},
        {"QJs-Q9o", "\"QJs-Q9o\": a span joins two pairs, or two hands of the same first card and kind"},
        {"TT-AK", "\"TT-AK\": a span joins two pairs, or two hands of the same first card and kind"},
        {"TT-A", "\"TT-A\": the end of the span is not a hand"},
        {"AhAh", "\"AhAh\": the same card twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CRange::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(RangeTest, LaysTheHandsOutOnTheGrid)
{
    // Rows and columns count down from the ace at 0 to the deuce at 12. Suited hands lie right of
    // the diagonal, offsuit ones left of it: row 4, column 5 is T9s. The cell's combinations stay
    // at the full 6, 4 or 12 even where its weight is 0.
    auto range = *CRange::Parse("AKs, AKo:0.5, 22, 32o");
    const struct {
        int row, column;
        const char* label;
        int combinations;
        double weight;
    } cells[] = {
        {0, 0, "AA", 6, 0},      {0, 1, "AKs", 4, 1},      {1, 0, "AKo", 12, 0.5},
        {12, 12, "22", 6, 1},    {12, 11, "32o", 12, 1},   {11, 12, "32s", 4, 0},
        {4, 5, "T9s", 4, 0},
    };
    for (const auto& c : cells) {
        const auto cell = range.Cell(c.row, c.column);
        EXPECT_EQ(cell.label, c.label);
        EXPECT_EQ(cell.combinations, c.combinations) << c.label;
        EXPECT_DOUBLE_EQ(cell.weight, c.weight) << c.label;
    }
    EXPECT_DOUBLE_EQ(range.Cell(0, 1, Seen("As")).count, 3);
    // The ace of spades takes 3 of the 12 offsuit combinations; the other 9 at half weight count
    // 4.5.
    EXPECT_DOUBLE_EQ(range.Cell(1, 0, Seen("As")).count, 4.5);
    // Painting a cell sets each of its combinations; a partly weighted cell shows the mean.
    range.SetCell(0, 0, 0.5);
    // In order: AKs, AKo at half, 22, 32o, and the newly painted AA at half.
    EXPECT_DOUBLE_EQ(range.CombinationCount(), 4 + 6 + 6 + 12 + 3);
    range.SetWeight(CFastEvaluator::ParseCards("Ac")->front(), CFastEvaluator::ParseCards("Kd")->front(), 0);
    // Eleven combinations at 0.5 and one at 0 average 5.5 / 12.
    EXPECT_DOUBLE_EQ(range.Cell(1, 0).weight, 5.5 / 12);
}

// The grid's range written back in the notation: spans where cells run on, and the text reads back
// as the same range.
TEST(RangeTest, WritesTheNotationBack)
{
    // Pairs come first, then the other hands by their high card. A span that reaches the top
    // kicker turns into "+", so QJs-Q9s becomes Q9s+, while K9o-K7o stops short and stays a span.
    // Weights come out after ":", even when read after "@".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"22+", "22+"},
        {"TT-77, A2s+, KTo+, QJs-Q9s", "TT-77, A2s+, KTo+, Q9s+"},
        {"AKo:0.5, KK@50, AA", "AA, KK:0.5, AKo:0.5"},
        {"A5s-A3s, K9o-K7o", "A5s-A3s, K9o-K7o"},
        // A cell whose combinations differ is written combination by combination.
        {"AKs, AhKh:0.25", "AcKc, AdKd, AhKh:0.25, AsKs"},
        {"T9s+, 55", "55, T9s"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto range = *CRange::Parse(c.text);
        EXPECT_EQ(range.ToText(), c.written) << c.text;
        const auto again = CRange::Parse(range.ToText());
        ASSERT_TRUE(again) << range.ToText();
        // With b below a, each of the 1326 hands is compared once. The comparison is exact, so a
        // weight must survive being written as text without rounding.
        for (int a = 0; a < 52; ++a)
            for (int b = 0; b < a; ++b) ASSERT_EQ(again->Weight(a, b), range.Weight(a, b)) << c.text;
    }
}

} // namespace
} // namespace potflow

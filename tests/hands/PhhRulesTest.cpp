// The rules of the game and of the PHH format that decide pots and winners: dead antes, heads-up
// antes, mucks, odd chips, exact money, unknown stacks, negative blinds, stated results after rake;
// and PHH files whose fields are of the wrong type or nest too deep.

#include "HandTestSupport.h"

#include "hands/HandReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace potflow {
namespace {

using test::HandFixtures;
using test::ReadBytes;

std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// What each player collects, by name.
std::map<std::string, HandAmount> Collected(const CHand& hand)
{
    std::map<std::string, HandAmount> out;
    for (const CHand::CWinner& w : hand.Winners()) out[hand.seats[w.player].name] += w.amount;
    return out;
}

CHand OnlyHand(const CHandReadResult& r)
{
    EXPECT_EQ(r.hands.size(), 1u) << AllMessages(r);
    return r.hands.empty() ? CHand() : r.hands[0];
}

// Every reproducer reads as its table says: the pot and what each player collects.
TEST(PhhRulesTest, EveryReproducerGivesThePotAndTheTakingsOfItsTable)
{
    const auto folder = HandFixtures() / "phh-rules";
    std::ifstream table(folder / "expected.tsv");
    std::string row;
    std::getline(table, row);
    int rows = 0;
    while (std::getline(table, row)) {
        if (row.empty()) continue;
        std::vector<std::string> fields;
        std::istringstream in(row);
        for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
        ASSERT_GE(fields.size(), 4u) << row;
        SCOPED_TRACE(fields[0]);
        ++rows;
        const CHandReadResult r = CHandReader::Read(ReadBytes(folder / fields[0]), fields[0]);
        const CHand& h = OnlyHand(r);
        if (h.seats.empty()) continue;
        EXPECT_EQ(h.money.Parse(fields[2]), h.totalPot) << h.money.Format(h.totalPot);
        std::map<std::string, HandAmount> expected;
        std::istringstream parts(fields[3]);
        for (std::string part; std::getline(parts, part, ';');) {
            part.erase(0, part.find_first_not_of(' '));
            const auto space = part.rfind(' ');
            const auto amount = h.money.Parse(part.substr(space + 1));
            ASSERT_TRUE(amount) << part;
            expected[part.substr(0, space)] = *amount;
        }
        EXPECT_EQ(Collected(h), expected);
    }
    EXPECT_EQ(rows, 17);
}

CHandReadResult ReadRule(const char* file)
{
    return CHandReader::Read(ReadBytes(HandFixtures() / "phh-rules" / file), file);
}

TEST(PhhRulesTest, AntesAreDeadMoneyInTheMainPot)
{
    // Cy, all-in for 5 without an ante, contends for Bob's big blind ante: one pot of 17.
    const std::string phh = "variant = 'NT'\nantes = [0, 2, 0]\nblinds_or_straddles = [1, 2, 0]\nmin_bet = 2\n"
                            "starting_stacks = [100, 100, 5]\nplayers = ['Ann', 'Bob', 'Cy']\n"
                            "actions = ['d dh p1 2c3d', 'd dh p2 4c5d', 'd dh p3 AsAc', 'p3 cbr 5', 'p1 cc', 'p2 cc',"
                            " 'd db AhKhQd', 'd db 9h', 'd db 7c', 'p1 sm 2c3d', 'p2 sm 4c5d', 'p3 sm AsAc']\n";
    const CHand& h = OnlyHand(CHandReader::Read(phh, "bb-ante.phh"));
    EXPECT_EQ(h.totalPot, 17);
    ASSERT_EQ(h.pots.size(), 1u);
    EXPECT_EQ(h.pots[0].eligible.size(), 3u);
    EXPECT_EQ(Collected(h), (std::map<std::string, HandAmount>{{"Cy", 17}}));

    // Antes of different sizes: none is a bet to match, Ann's flush takes all of them.
    const std::string sizes = Replace(Replace(phh, "antes = [0, 2, 0]", "antes = [1, 2, 3]"), "AsAc', 'p3 cbr 5'",
                                      "AsAc', 'p3 cc'");
    const CHand& s = OnlyHand(CHandReader::Read(Replace(Replace(sizes, "p1 2c3d", "p1 JhTh"), "p1 sm 2c3d", "p1 sm JhTh"),
                                                "sizes.phh"));
    EXPECT_EQ(s.totalPot, 12);
    EXPECT_EQ(s.pots.size(), 1u);
    EXPECT_TRUE(s.returns.empty());

    // A short ante makes a pot of its own below the rest (A3, C1 and I1 in the table).
    const CHand& shortAnte = OnlyHand(ReadRule("C1-partial-ante-allin-pokerkit-overpays.phh"));
    ASSERT_EQ(shortAnte.pots.size(), 2u);
    EXPECT_EQ(shortAnte.pots[0].amount, 9);
    EXPECT_EQ(shortAnte.pots[0].eligible.size(), 3u);
    EXPECT_EQ(shortAnte.pots[1].eligible.size(), 2u);
}

TEST(PhhRulesTest, HeadsUpTheAntesAreReversedAsTheBlindsAre)
{
    const CHand& b1 = OnlyHand(ReadRule("B1-heads-up-bb-ante-not-reversed.phh"));
    ASSERT_EQ(b1.posts.size(), 3u);
    for (const CHand::CPost& post : b1.posts) EXPECT_EQ(post.player == 0, post.kind != CHand::PostKind::SmallBlind);
    // A written ante of the first entry is the button's (the second player's).
    const std::string phh = "variant = 'NT'\nantes = [5, 0]\nblinds_or_straddles = [1, 2]\nmin_bet = 2\n"
                            "starting_stacks = [50, 50]\nactions = ['d dh p1 AsAc', 'd dh p2 7c2d', 'p2 f']\n";
    const CHand& h = OnlyHand(CHandReader::Read(phh, "hu.phh"));
    ASSERT_FALSE(h.posts.empty());
    EXPECT_EQ(h.posts[0].player, 1);
    EXPECT_EQ(h.posts[0].kind, CHand::PostKind::Ante);
    EXPECT_EQ(h.totalPot, 7);
    EXPECT_EQ(Collected(h), (std::map<std::string, HandAmount>{{"p1", 7}}));
    // The button shoves its whole stack: the call is of the live money, the ante stays dead.
    const CHand& b2 = OnlyHand(ReadRule("B2-heads-up-bb-ante-refused.phh"));
    ASSERT_EQ(b2.returns.size(), 1u);
    EXPECT_EQ(b2.returns[0].amount, 4022 - 3121);
}

TEST(PhhRulesTest, AMuckGivesUpThePotAndADashShowsTheCardsDealt)
{
    const std::string muck = ReadBytes(HandFixtures() / "phh-rules" / "D1-mucked-hand-wins.phh");
    EXPECT_EQ(Collected(OnlyHand(CHandReader::Read(muck, "m.phh"))), (std::map<std::string, HandAmount>{{"Ann", 6}}));
    const std::string dash = Replace(muck, "'p3 sm']", "'p3 sm -']");
    EXPECT_EQ(Collected(OnlyHand(CHandReader::Read(dash, "d.phh"))), (std::map<std::string, HandAmount>{{"Cy", 6}}));
    // The one who does not muck wins, even with cards nobody saw.
    const std::string unseen = Replace(Replace(muck, "'d dh p1 KsQd'", "'d dh p1 ????" "'"), "'p1 sm KsQd', ", "");
    EXPECT_EQ(Collected(OnlyHand(CHandReader::Read(unseen, "u.phh"))), (std::map<std::string, HandAmount>{{"Ann", 6}}));
}

TEST(PhhRulesTest, ABigBlindAllInOnTheAntePostsNoBlind)
{
    const CHand& h = OnlyHand(ReadRule("I1-zero-blind-after-ante-allin.phh"));
    for (const CHand::CPost& post : h.posts) {
        EXPECT_GT(post.amount, 0);
        if (post.player == 1) {
            EXPECT_EQ(post.kind, CHand::PostKind::Ante);
        }
    }
    EXPECT_EQ(h.bigBlind, 2); // the stakes stay those of the table
    EXPECT_EQ(h.stakesText, "1/2");
}

TEST(PhhRulesTest, EachPotIsSplitOnItsOwnFromTheFirstWinnerAfterTheButton)
{
    // E2 with seats that put Dan first after the button (Eve, seat 3): each odd chip is his.
    const std::string phh = ReadBytes(HandFixtures() / "phh-rules" / "E2-odd-chips-per-side-pot.phh") +
                            "seats = [2, 9, 5, 4, 3]\n";
    const CHand& h = OnlyHand(CHandReader::Read(phh, "e2.phh"));
    EXPECT_EQ(Collected(h), (std::map<std::string, HandAmount>{{"Bob", 17}, {"Dan", 19}}));
    ASSERT_EQ(h.collections.size(), 4u); // two winners of each pot, never one merged pot
}

TEST(PhhRulesTest, MoneyKeepsEveryDigitAndIsWrittenAsPlayersReadIt)
{
    const CHand& h1 = OnlyHand(ReadRule("H1-large-stack-fraction-rounded-antonius-blom.phh"));
    EXPECT_EQ(h1.money.decimals, 2);
    EXPECT_EQ(h1.seats[1].stack, 67847350);
    EXPECT_EQ(h1.money.Format(h1.totalPot), "$1,356,947.00");
    EXPECT_EQ(h1.money.Format(900000), "$9,000.00");

    const CHand& f1 = OnlyHand(ReadRule("F1-one-decimal-money.phh"));
    EXPECT_EQ(f1.stakesText, "$0.50/$1.00");
    EXPECT_EQ(f1.money.Format(f1.seats[0].stack), "$247.10");
    EXPECT_EQ(f1.money.Format(f1.totalPot), "$3.00");

    // Chips: grouped from 10,000, one decimal kept where no currency says cents.
    const std::string chips = "variant = 'NT'\nblinds_or_straddles = [1000, 2000]\nmin_bet = 2000\n"
                              "starting_stacks = [2275000, 1234567.5]\nactions = ['p2 f']\n";
    const CHand& c = OnlyHand(CHandReader::Read(chips, "c.phh"));
    EXPECT_EQ(c.money.Format(c.seats[0].stack), "2,275,000");
    EXPECT_EQ(c.money.Format(c.seats[1].stack), "1,234,567.5");
    EXPECT_EQ(c.stakesText, "1000/2000");
    EXPECT_EQ(c.money.Format(99999), "9999.9");   // below 10,000: ungrouped
    EXPECT_EQ(c.money.Format(100000), "10,000");

    // A float of more digits than a double keeps cannot be read exactly: refused, never rounded.
    const CHandReadResult exact = CHandReader::Read(Replace(chips, "1234567.5", "123456789012.34567"), "x.phh");
    EXPECT_TRUE(exact.hands.empty());
    ASSERT_EQ(exact.messages.size(), 1u);
    EXPECT_NE(exact.messages[0].text.find("starting_stacks"), std::string::npos) << exact.messages[0].text;
}

TEST(PhhRulesTest, UnknownStacksAndNegativeBlindsAreRead)
{
    const CHand& g1 = OnlyHand(ReadRule("G1-unknown-stacks-inf-refused.phh"));
    EXPECT_TRUE(g1.seats[0].stackUnknown);
    EXPECT_FALSE(g1.returns.empty()); // p6's uncalled bet of 2 comes back: nobody is all-in
    // An unknown stack never makes the finishing stacks a result: the winnings are taken.
    const std::string stated = ReadBytes(HandFixtures() / "phh-rules" / "G1-unknown-stacks-inf-refused.phh") +
                               "finishing_stacks = [inf, inf, inf, inf, inf, inf]\nwinnings = [0, 0, 0, 0, 0, 2.40]\n";
    const CHandReadResult r = CHandReader::Read(stated, "g1.phh");
    const CHand& s = OnlyHand(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    EXPECT_EQ(s.rake, 10);
    EXPECT_EQ(Collected(s), (std::map<std::string, HandAmount>{{"p6", 240}}));

    const CHandReadResult g2 = ReadRule("G2-negative-blind-refused.phh");
    const CHand& h = OnlyHand(g2);
    ASSERT_EQ(h.posts.size(), 3u);
    EXPECT_EQ(h.posts[2].kind, CHand::PostKind::ExtraBlind);
    EXPECT_EQ(h.posts[2].amount, 400);
    EXPECT_EQ(h.bigBlind, 400);
    // Its winnings of 18 are more than the pot: no rake explains them, and the reader says so.
    ASSERT_EQ(g2.messages.size(), 1u);
    EXPECT_NE(g2.messages[0].text.find("winnings"), std::string::npos);
    EXPECT_EQ(h.rake, 0);
}

TEST(PhhRulesTest, AStatedResultBelowThePotIsTakenAfterRake)
{
    const CHandReadResult g3 = ReadRule("G3-raked-finishing-stacks-rejected.phh");
    const CHand& h = OnlyHand(g3);
    EXPECT_TRUE(g3.messages.empty()) << AllMessages(g3);
    EXPECT_EQ(h.money.Format(h.rake), "$1.20");
    EXPECT_EQ(h.money.Format(h.totalPot), "$24.00");

    // Takings no rake explains: a player who folded takes chips, more than the pot, or nothing at
    // all. The showdown decides, with a warning. Takings of the whole pot are the table's account.
    const std::string phh = "variant = 'NT'\nblinds_or_straddles = [1, 2, 0]\nstarting_stacks = [100, 100, 100]\n"
                            "players = ['Ann', 'Bob', 'Cy']\nwinnings = WINNINGS\n"
                            "actions = ['d dh p1 AcAd', 'd dh p2 2c7d', 'p3 f', 'p1 cc', 'p2 cc', 'd db 3h8sKd',"
                            " 'd db 9c', 'd db Jd', 'p1 sm AcAd', 'p2 sm 2c7d']\n";
    const struct {
        const char* winnings;
        HandAmount rake;
        bool warned;
    } cases[] = {{"[0, 4, 0]", 0, false}, {"[3, 0, 0]", 1, false}, {"[0, 0, 3]", 0, true},
                 {"[2, 1, 0]", 1, false}, {"[0, 0, 0]", 0, true},  {"[5, 0, 0]", 0, true},
                 {"[2, 0, 1]", 0, true},  {"[1, 3, 0]", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winnings);
        const CHandReadResult r = CHandReader::Read(Replace(phh, "WINNINGS", c.winnings), "w.phh");
        const CHand& w = OnlyHand(r);
        EXPECT_EQ(w.rake, c.rake);
        EXPECT_EQ(!r.messages.empty(), c.warned) << AllMessages(r);
        if (c.warned) {
            EXPECT_EQ(Collected(w), (std::map<std::string, HandAmount>{{"Ann", 4}}));
        }
    }
}

// A field of the wrong type refuses the hand, naming the field; the file's other hands are read.
TEST(PhhRulesTest, AFieldOfTheWrongTypeIsRefusedByName)
{
    const std::string good = "variant = 'NT'\nstarting_stacks = [100, 100]\nblinds_or_straddles = [1, 2]\n"
                             "actions = ['p2 f']\n";
    const struct {
        const char* field;
        const char* line;
    } cases[] = {
        {"winnings", "winnings = 1"},          {"finishing_stacks", "finishing_stacks = \"x\""},
        {"antes", "antes = 'x'"},              {"antes", "antes = ['x', 1]"},
        {"players", "players = 3"},            {"hand", "hand = 9e57"},
        {"hand", "hand = 1.5"},                {"seats", "seats = [1.5, 2]"},
        {"seat_count", "seat_count = 2.0"},    {"year", "year = 2e30"},
        {"time", "time = 12"},                 {"currency", "currency = 1"},
        {"min_bet", "min_bet = 'x'"},          {"table", "table = [1]"},
        // Two players in one seat.
        {"seats", "seats = [3, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = "[1]\n" + good + c.line + "\n[2]\n" + good;
        const CHandReadResult r = CHandReader::Read(text, "t.phhs");
        EXPECT_EQ(r.hands.size(), 1u);
        ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
        EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Error);
        EXPECT_EQ(r.messages[0].hand, 1);
        EXPECT_NE(r.messages[0].text.find(std::string("\"") + c.field + "\""), std::string::npos) << r.messages[0].text;
    }
    const CHandReadResult variant = CHandReader::Read("variant = 1\nactions = []\n", "v.phh");
    ASSERT_EQ(variant.messages.size(), 1u);
    EXPECT_NE(variant.messages[0].text.find("\"variant\""), std::string::npos) << variant.messages[0].text;
}

TEST(PhhRulesTest, KeysNestedThousandsDeepAreRefusedBeforeParsing)
{
    std::string dotted = "variant = 'NT'\na";
    std::string header = "actions = []\n[a";
    std::string inlineTables = "variant = 'NT'\nx = ";
    for (int i = 0; i < 50000; ++i) {
        dotted += ".a";
        header += ".a";
    }
    for (int i = 0; i < 5000; ++i) inlineTables += "{a.b.c = ";
    for (const std::string& text : {dotted + " = 1\n", header + "]\n", inlineTables + "1\n"}) {
        const CHandReadResult r = CHandReader::Read(text, "deep.phh");
        EXPECT_TRUE(r.hands.empty());
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_NE(r.messages[0].text.find("deeper than any hand"), std::string::npos) << r.messages[0].text;
        EXPECT_EQ(r.messages[0].line, 2);
    }
    // Dots in strings, comments and numbers are no keys.
    std::string many = "variant = 'NT' # a.b.c.d\nstarting_stacks = [100, 100]\nblinds_or_straddles = [0.5, 1]\n"
                       "players = ['" + std::string(200, '.') + "', \"\"\"x\n" + std::string(200, '.') + "\"\"\"]\n"
                       "actions = ['p2 f']\n\"a.b\".c = 1\n";
    const CHandReadResult ok = CHandReader::Read(many, "ok.phh");
    EXPECT_EQ(ok.hands.size(), 1u) << AllMessages(ok);
}

} // namespace
} // namespace potflow

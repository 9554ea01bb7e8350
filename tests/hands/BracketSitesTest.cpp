// 888poker and partypoker hands written for what the public files show once or not at all: side
// pots, a bet going back inside a side pot, hi/lo splits, names that start with another's name,
// European amounts, and the hands these readers refuse or warn about.

#include "HandTestSupport.h"

#include "hands/HandReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace potflow {
namespace {

using test::StreetsText;

std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

std::map<std::string, HandAmount> Winnings(const CHand& hand)
{
    std::map<std::string, HandAmount> out;
    for (const CHand::CWinner& w : hand.Winners()) out[hand.seats[w.player].name] = w.amount;
    return out;
}

// An 888poker tournament: two players all-in for different stacks make a main pot and a side pot,
// the chips written with "$".
const char* const k888Tournament = R"(#Game No : 900000001
***** 888poker Hand History for Game 900000001 *****
$50/$100 Blinds No Limit Holdem - *** 02 01 2020 10:00:00
Tournament #5555 $10 + $1 - Table #3 6 Max (Real Money)
Seat 1 is the button
Total number of players : 3
Seat 1: Ann Lee ( $1,000 )
Seat 2: Bob ( $500 )
Seat 3: Cy ( $2,000 )
Ann Lee posts ante [$10]
Bob posts ante [$10]
Cy posts ante [$10]
Bob posts small blind [$50]
Cy posts big blind [$100]
** Dealing down cards **
Dealt to Cy [ As, Ad ]
Ann Lee raises [$990]
Bob calls [$440]
Cy calls [$890]
** Dealing flop ** [ 2c, 7d, 9h ]
** Dealing turn ** [ Js ]
** Dealing river ** [ 3s ]
** Summary **
Cy shows [ As, Ad ]
Ann Lee shows [ Kc, Kd ]
Bob shows [ Qc, Qd ]
Cy collected [ $1,500 ]
Cy collected [ $1,000 ]
)";

// partypoker: the big stack shoves over two short stacks; the part of his shove nobody matched is
// written inside the side pot he wins. "Al" is the start of "Al Bundy".
const char* const kPartySidePots = R"(***** Hand History for Game 700000002 *****
$1/$2 USD NL Texas Hold'em - Friday, January 03, 20:00:00 EST 2020
Table Test (Real Money)
Seat 1 is the button
Total number of players : 3/6
Seat 1: Cid ( $100 USD )
Seat 2: Al Bundy ( $10 USD )
Seat 3: Al ( $30 USD )
Al Bundy posts small blind [$1 USD].
Al posts big blind [$2 USD].
** Dealing down cards **
Cid is all-In  [$100 USD]
Al Bundy is all-In  [$9 USD]
Al is all-In  [$28 USD]
** Dealing Flop ** [ 2c, 7d, 9h ]
** Dealing Turn ** [ Js ]
** Dealing River ** [ 3s ]
Al Bundy shows [ Ac, Ad ]a pair of Aces.
Cid shows [ Kc, Kd ]a pair of Kings.
Al shows [ Qc, Qd ]a pair of Queens.
Al Bundy wins $27 USD from the main pot with a pair of Aces.
Cid wins $110 USD from the side pot 1 with a pair of Kings.
)";

// 888poker fixed-limit Omaha hi/lo, heads-up: the high half to one player, the low to the other.
const char* const k888HiLo = R"(***** 888poker Hand History for Game 900000003 *****
$1/$2 Blinds Fix Limit OmahaHL - *** 02 01 2020 10:05:00
Table Lille 9 Max (Real Money)
Seat 2 is the button
Total number of players : 2
Seat 2: Eve ( $50 )
Seat 5: Finn ( $50 )
Eve posts small blind [$1]
Finn posts big blind [$2]
** Dealing down cards **
Eve calls [$1]
Finn checks
** Dealing flop ** [ 2c, 4d, 9h ]
Finn bets [$2]
Eve calls [$2]
** Dealing turn ** [ Ks ]
Finn checks
Eve checks
** Dealing river ** [ 8s ]
Finn checks
Eve checks
** Summary **
Finn shows [ Kc, Kd, Qs, Js ]
(Hi: Kc, Kd, Ks, 9h, 8s)
Eve shows [ Ah, 3h, Qc, Qd ]
(Lo: Ah, 2c, 3h, 4d, 8s)
Finn collected [ $3.80 ]
Eve collected [ $3.80 ]
)";

// 888poker in European amounts: a decimal comma, thousands set apart by a no-break space.
const char* const k888European = "***** 888poker Hand History for Game 900000004 *****\n"
                                 "0,50 \xe2\x82\xac/1 \xe2\x82\xac Blinds No Limit Holdem - *** 02 01 2020 11:00:00\n"
                                 "Table Nice 6 Max (Real Money)\n"
                                 "Seat 1 is the button\n"
                                 "Total number of players : 2\n"
                                 "Seat 1: Gus ( 1\xc2\xa0" "200,50 \xe2\x82\xac )\n"
                                 "Seat 2: Hal ( 80 \xe2\x82\xac )\n"
                                 "Gus posts small blind [0,50 \xe2\x82\xac]\n"
                                 "Hal posts big blind [1 \xe2\x82\xac]\n"
                                 "** Dealing down cards **\n"
                                 "Gus raises [2,50 \xe2\x82\xac]\n"
                                 "Hal folds\n"
                                 "** Summary **\n"
                                 "Gus collected [ 2 \xe2\x82\xac ]\n";

TEST(BracketSitesTest, HandsOfBothSitesGiveTheirPotsWinnersAndReturns)
{
    struct CCase {
        const char* name;
        const char* text;
        HandFormat format;
        const char* streets;
        HandAmount pot, rake;
        std::map<std::string, HandAmount> winners;
        std::vector<HandAmount> pots;  // each pot worked out from the actions
        HandAmount returned;           // the bet that goes back, 0 when none
    };
    const CCase cases[] = {
        {"888 tournament side pot", k888Tournament, HandFormat::Pacific888, "PREFLOP FLOP[2c7d9h] TURN[Js] RIVER[3s]",
         2500, 0, {{"Cy", 2500}}, {1500, 1000}, 0},
        {"party bet back inside a side pot", kPartySidePots, HandFormat::PartyPoker,
         "PREFLOP FLOP[2c7d9h] TURN[Js] RIVER[3s]", 7000, 300, {{"Al Bundy", 2700}, {"Cid", 4000}}, {3000, 4000}, 7000},
        {"888 hi/lo split", k888HiLo, HandFormat::Pacific888, "PREFLOP FLOP[2c4d9h] TURN[Ks] RIVER[8s]", 800, 40,
         {{"Finn", 380}, {"Eve", 380}}, {800}, 0},
        {"888 European amounts", k888European, HandFormat::Pacific888, "PREFLOP", 200, 0, {{"Gus", 200}}, {200}, 200},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CHandReadResult r = CHandReader::Read(c.text, "own.txt");
        EXPECT_EQ(r.format, c.format);
        ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
        EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
        const CHand& h = r.hands[0];
        EXPECT_EQ(StreetsText(h), c.streets);
        EXPECT_EQ(h.totalPot, c.pot);
        EXPECT_EQ(h.computedPot, c.pot);
        EXPECT_EQ(h.rake, c.rake);
        EXPECT_EQ(Winnings(h), c.winners);
        std::vector<HandAmount> pots;
        for (const CHand::CPot& p : h.pots) pots.push_back(p.amount);
        EXPECT_EQ(pots, c.pots);
        HandAmount returned = 0;
        for (const CHand::CReturn& back : h.returns) {
            returned += back.amount;
            EXPECT_TRUE(back.inferred);
        }
        EXPECT_EQ(returned, c.returned);
    }
}

TEST(BracketSitesTest, HeaderFactsOfEachSiteAreKept)
{
    {
        const CHand h = CHandReader::Read(k888Tournament, "t.txt").hands.at(0);
        EXPECT_TRUE(h.tournament);
        EXPECT_EQ(h.tournamentId, "5555");
        EXPECT_EQ(h.money.decimals, 0); // chips, though written with "$"
        EXPECT_EQ(h.money.Format(h.totalPot), "2,500");
        EXPECT_EQ(h.ante, 10);
        EXPECT_EQ(h.seatCount, 6);
        EXPECT_EQ(h.buttonSeat, 1);
        ASSERT_GE(h.hero, 0);
        EXPECT_EQ(h.seats[h.hero].name, "Cy");
        EXPECT_EQ(h.seats[0].name, "Ann Lee");
        ASSERT_EQ(h.pots.size(), 2u);
        EXPECT_EQ(h.pots[1].eligible, (std::vector<int>{0, 2})); // Ann Lee and Cy: Bob is all-in for less
    }
    {
        const CHand h = CHandReader::Read(k888HiLo, "hl.txt").hands.at(0);
        EXPECT_EQ(h.game, CHand::Game::Omaha);
        EXPECT_TRUE(h.hiLo);
        EXPECT_EQ(h.limit, CHand::Limit::FixedLimit);
        EXPECT_EQ(h.hero, -1);
        EXPECT_EQ(h.money.Format(h.bigBlind), "$2");
    }
    {
        const CHand h = CHandReader::Read(kPartySidePots, "p.txt").hands.at(0);
        EXPECT_EQ(h.seatCount, 6);
        EXPECT_EQ(h.game, CHand::Game::Holdem);
        EXPECT_EQ(h.limit, CHand::Limit::NoLimit);
        EXPECT_EQ(h.money.currency, "USD");
        EXPECT_EQ(h.time, "Friday, January 03, 20:00:00 EST 2020");
        EXPECT_EQ(h.table, "Test");
    }
    {
        const CHand h = CHandReader::Read(k888European, "e.txt").hands.at(0);
        EXPECT_EQ(h.seats[0].stack, 120050);
        EXPECT_EQ(h.money.symbol, "\xe2\x82\xac");
    }
}

// The hands of both sites and of PokerStars in one file, in any order: each is found by its own
// header and read by its own reader, and the frame lines between them are passed over.
TEST(BracketSitesTest, AFileOfSeveralSitesSplitsIntoTheirHands)
{
    const std::string stars = test::ReadBytes(test::HandFixtures() / "pokerstars" / "hhs-general-hand.txt");
    const std::string joined = std::string("Game #700000002 starts.\n\n") + kPartySidePots + "\n\n" + k888Tournament + "\n" +
                               stars + "\n" + k888HiLo;
    const CHandReadResult r = CHandReader::Read(joined, "mixed.txt");
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    ASSERT_EQ(r.hands.size(), 4u);
    EXPECT_EQ(r.format, HandFormat::PartyPoker);
    EXPECT_EQ(r.hands[0].site, Site::PartyPoker);
    EXPECT_EQ(r.hands[1].site, Site::Pacific888);
    EXPECT_EQ(r.hands[2].site, Site::PokerStars);
    EXPECT_EQ(r.hands[3].site, Site::Pacific888);
    EXPECT_EQ(r.hands[1].handId, "900000001");
    const CHandListResult list = CHandReader::List(joined, "mixed.txt");
    ASSERT_EQ(list.hands.size(), 4u);
    EXPECT_EQ(list.hands[3].number, 4);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(BracketSitesTest, HandsThatCannotBeReadAreRefusedWithTheLineAtFault)
{
    struct CCase {
        const char* name;
        std::string text;
        const char* words;  // in the error
        int line;
    };
    const std::string stud = Replaced(kPartySidePots, "NL Texas Hold'em", "Seven Card Stud");
    const CCase cases[] = {
        {"cut short before the summary", std::string(k888HiLo).substr(0, std::string(k888HiLo).find("** Summary")),
         "cut short", 21},
        {"a game without a board", stud, "game without a board", 2},
        {"a call of more than the bet", Replaced(k888HiLo, "Eve calls [$2]", "Eve calls [$3]"), "calls more than", 15},
        {"a player without a seat", Replaced(kPartySidePots, "Al is all-In  [$28 USD]", "Zed calls [$2 USD]"),
         "acts without a seat", 14},
        {"more than the stack", Replaced(k888Tournament, "Bob calls [$440]", "Bob calls [$490]"), "more than the stack", 18},
        {"a bracket not understood", Replaced(k888HiLo, "Finn checks\n** Dealing flop", "Finn limps [$1]\n** Dealing flop"),
         "cannot be read", 12},
        {"an amount that is none", Replaced(kPartySidePots, "( $30 USD )", "( $3x0 USD )"), "not an amount", 8},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CHandReadResult r = CHandReader::Read(c.text, "bad.txt");
        EXPECT_TRUE(r.hands.empty());
        ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
        const CHandMessage& m = r.messages[0];
        EXPECT_EQ(m.severity, CHandMessage::Severity::Error);
        EXPECT_NE(m.text.find(c.words), std::string::npos) << m.text;
        EXPECT_EQ(m.line, c.line) << m.text;
        // The listing still names the hand it could not draw.
        const CHandListResult list = CHandReader::List(c.text, "bad.txt");
        ASSERT_EQ(list.hands.size(), 1u);
        EXPECT_FALSE(list.hands[0].refused.empty());
        EXPECT_FALSE(list.hands[0].handId.empty());
    }
}

// Winnings that cannot be explained are kept as written, with a warning naming the hand.
TEST(BracketSitesTest, WinningsThatCannotBeExplainedAreKeptWithAWarning)
{
    // partypoker's winnings always hold the bet that goes back: $20 cannot hold the $70 of Cid's.
    const std::string short1 =
        Replaced(kPartySidePots, "Cid wins $110 USD from the side pot 1", "Cid wins $20 USD from the side pot 1");
    const CHandReadResult r = CHandReader::Read(short1, "w.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_EQ(r.messages[0].handId, "700000002");
    EXPECT_NE(r.messages[0].text.find("Cid"), std::string::npos) << r.messages[0].text;
    EXPECT_EQ(Winnings(r.hands[0]).at("Cid"), 2000);

    // 888poker collecting more than the pot.
    const std::string over = Replaced(k888HiLo, "Eve collected [ $3.80 ]", "Eve collected [ $9.80 ]");
    const CHandReadResult o = CHandReader::Read(over, "o.txt");
    ASSERT_EQ(o.hands.size(), 1u) << AllMessages(o);
    ASSERT_EQ(o.messages.size(), 1u) << AllMessages(o);
    EXPECT_EQ(o.messages[0].handId, "900000003");
    EXPECT_NE(o.messages[0].text.find("collect"), std::string::npos) << o.messages[0].text;
    EXPECT_EQ(Winnings(o.hands[0]).at("Eve"), 980);
}

} // namespace
} // namespace potflow

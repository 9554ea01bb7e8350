// Winamax, WPN (both of its layouts) and Ignition/Bovada hands written for the cases the public
// fixtures show once or not at all: tournaments with side pots, a bet nobody called that the site
// counts in what its owner collects (or not, when he loses), fixed limit, Omaha hi/lo shared
// between two players, names with spaces that start other names; and what must be refused or
// warned about.

#include "hands/HandReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace potflow {
namespace {

// Keyed by name, so the comparison does not depend on the order of Winners(). A player who
// collects nothing has no entry, so comparing whole maps also checks that nobody else was paid.
std::map<std::string, HandAmount> Won(const CHand& hand)
{
    std::map<std::string, HandAmount> won;
    for (const CHand::CWinner& w : hand.Winners()) won[hand.seats[w.player].name] = w.amount;
    return won;
}

// Joins the messages into one text, streamed into the assertions so that a failure shows what the
// reader complained about.
std::string Describe(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

// A template, not a readable hand yet: %COLLECT% and %TOTAL% must be filled in first. Antes and
// blinds count towards the stacks: Ann puts in 10 + 990 = 1000, Big Stack 10 + 4990 = 5000, Big 10
// + 100 + 2890 = 3000. That makes a main pot of 3 x 1000 = 3000 and a side pot of 2 x 2000 = 4000.
// Tests below rely on these sums and on the line positions, so a change here changes their
// expectations.
const char* const kWinamaxSidePots =
    "Winamax Poker - Tournament \"Freeroll\" buyIn: 0\xe2\x82\xac + 0\xe2\x82\xac level: 2 - HandId: #111-5-222 - Holdem no limit (10/50/100) - 2016/01/07 19:00:58 UTC\n"
    "Table: 'Freeroll(1)#003' 3-max (real money) Seat #1 is the button\n"
    "Seat 1: Ann (1000)\n"
    "Seat 2: Big Stack (5000)\n"
    "Seat 3: Big (3000)\n"
    "*** ANTE/BLINDS ***\n"
    "Ann posts ante 10\n"
    "Big Stack posts ante 10\n"
    "Big posts ante 10\n"
    "Big Stack posts small blind 50\n"
    "Big posts big blind 100\n"
    "*** PRE-FLOP *** \n"
    "Ann raises 890 to 990 and is all-in\n"
    "Big Stack raises 4000 to 4990 and is all-in\n"
    "Big calls 2890 and is all-in\n"
    "*** FLOP *** [2c 7d 9s]\n"
    "*** TURN *** [2c 7d 9s][Jh]\n"
    "*** RIVER *** [2c 7d 9s Jh][3c]\n"
    "*** SHOW DOWN ***\n"
    "Ann shows [Ah Kh] (High card : Ace)\n"
    "Big Stack shows [Jc Jd] (Three of a kind : Jacks)\n"
    "Big shows [9c 9d] (Three of a kind : Nines)\n"
    "%COLLECT%"
    "*** SUMMARY ***\n"
    "Total pot %TOTAL% | No rake\n"
    "Board: [2c 7d 9s Jh 3c]\n";

// Replaces every occurrence and returns the text unchanged when there is none, so a misspelt
// pattern goes unnoticed here. The pattern must not be empty, as an empty one is found at every
// position.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(OwnLayoutSitesTest, WinamaxSidePotsWithTheUncalledExcessCountedOrNotInTheCollection)
{
    // Big Stack's 2000 beyond Big's stack goes back, written nowhere. Won by him, the site counts
    // it in his collection; lost, it is in nobody's.
    struct CCase {
        const char* collect;
        const char* total;
        std::map<std::string, HandAmount> won;
    };
    // In the first case 6000 is the side pot of 4000 plus the 2000 that came back, and the total
    // of 9000 is likewise 7000 + 2000; he really wins 4000 + 3000 = 7000. In the second case the
    // stated figures already are the real ones.
    const CCase cases[] = {
        {"Big Stack collected 6000 from side pot 1\nBig Stack collected 3000 from main pot\n", "9000",
         {{"Big Stack", 7000}}},
        {"Big collected 4000 from side pot 1\nAnn collected 3000 from main pot\n", "7000", {{"Big", 4000}, {"Ann", 3000}}},
    };
    for (const CCase& c : cases) {
        const std::string text = Replace(Replace(kWinamaxSidePots, "%COLLECT%", c.collect), "%TOTAL%", c.total);
        const CHandReadResult r = CHandReader::Read(text, "w.txt");
        SCOPED_TRACE(c.collect);
        // An ASSERT, not an EXPECT: the test must stop here when no hand was read, because
        // hands[0] is used next.
        ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
        EXPECT_TRUE(r.messages.empty()) << Describe(r);
        const CHand& h = r.hands[0];
        EXPECT_EQ(r.format, Site::Winamax);
        EXPECT_TRUE(h.tournament);
        EXPECT_EQ(h.ante, 10);
        // The same in both cases, although the first text states 9000: the returned chips are not
        // part of the pot.
        EXPECT_EQ(h.totalPot, 7000);
        EXPECT_EQ(h.rake, 0);
        // The main pot comes first, then the side pot that Ann, all-in for 1000, cannot win.
        ASSERT_EQ(h.pots.size(), 2u);
        EXPECT_EQ(h.pots[0].amount, 3000);
        EXPECT_EQ(h.pots[1].amount, 4000);
        ASSERT_EQ(h.returns.size(), 1u);
        EXPECT_EQ(h.seats[h.returns[0].player].name, "Big Stack");
        // Big Stack's 5000 less the 3000 that Big could match.
        EXPECT_EQ(h.returns[0].amount, 2000);
        EXPECT_EQ(Won(h), c.won);
    }
}

// The actions make a pot of 7000, or 9000 with Big Stack's unmatched 2000 counted in. The stated
// 12000 fits neither, and no rake is given to account for the gap. The hand is still returned:
// only a warning marks the disagreement.
TEST(OwnLayoutSitesTest, StatedFiguresThatCannotBeExplainedAreKeptWithAWarning)
{
    // Ann's and Big's chips cannot make 12000.
    const std::string text = Replace(Replace(kWinamaxSidePots, "%COLLECT%", "Big Stack collected 9000 from pot\n"),
                                     "%TOTAL%", "12000");
    const CHandReadResult r = CHandReader::Read(text, "odd.txt");
    ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Warning);
    // The warning must carry the hand's own id, so that it can be found in a file of many hands.
    EXPECT_NE(r.messages[0].Describe().find("111-5-222"), std::string::npos) << Describe(r);
    // Both figures survive side by side: computedPot is what the actions add up to, totalPot what
    // the site wrote.
    EXPECT_EQ(r.hands[0].computedPot, 7000);
    EXPECT_EQ(r.hands[0].totalPot, 12000);
}

// Each player's name begins with "Bo", and "Bob Smith calls" also begins with the full name "Bob".
// A line must go to the longest name that fits, or the small blind's actions would land on the
// button.
TEST(OwnLayoutSitesTest, WinamaxFixedLimitAndNamesThatStartOtherNames)
{
    const char* text =
        "Winamax Poker - CashGame - HandId: #9-9-9 - Holdem fixed limit (0.50\xe2\x82\xac/1\xe2\x82\xac) - 2016/01/07 19:00:58 UTC\n"
        "Table: 'Oslo' 6-max (real money) Seat #1 is the button\n"
        "Seat 1: Bob (20\xe2\x82\xac)\n"
        "Seat 2: Bob Smith (20\xe2\x82\xac)\n"
        "Seat 3: Bo (20\xe2\x82\xac)\n"
        "*** ANTE/BLINDS ***\n"
        "Bob Smith posts small blind 0.50\xe2\x82\xac\n"
        "Bo posts big blind 1\xe2\x82\xac\n"
        "Dealt to Bob Smith [Ah Ad]\n"
        "*** PRE-FLOP *** \n"
        "Bob raises 1\xe2\x82\xac to 2\xe2\x82\xac\n"
        "Bob Smith calls 1.50\xe2\x82\xac\n"
        "Bo folds\n"
        "*** FLOP *** [2c 7d 9s]\n"
        "Bob Smith bets 1\xe2\x82\xac\n"
        "Bob folds\n"
        "Bob Smith collected 5.80\xe2\x82\xac from pot\n"
        "*** SUMMARY ***\n"
        "Total pot 5.80\xe2\x82\xac | Rake 0.20\xe2\x82\xac\n";
    const CHandReadResult r = CHandReader::Read(text, "fl.txt");
    ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
    EXPECT_TRUE(r.messages.empty()) << Describe(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.limit, CHand::Limit::FixedLimit);
    EXPECT_EQ(h.seats[h.hero].name, "Bob Smith");
    // In cents: Bob 2.00, Bob Smith 0.50 + 1.50 and Bo 1.00 make 5.00. The flop bet of 1.00 found
    // no caller and is left out, though the stated 5.80 is 5.00 + 1.00 less the 0.20 rake.
    EXPECT_EQ(h.totalPot, 500);
    EXPECT_EQ(h.rake, 20);
    // The 5.80 collected less his own bet of 1.00 that came back.
    EXPECT_EQ((std::map<std::string, HandAmount>{{"Bob Smith", 480}}), Won(h));
    ASSERT_EQ(h.streets.size(), 2u);
    // The first action of the street is Bob's raise: the blinds are not among the street's
    // actions.
    EXPECT_EQ(h.streets[0].actions[0].player, h.PlayerIndex("Bob"));
    EXPECT_EQ(h.streets[0].actions[1].player, h.PlayerIndex("Bob Smith"));
}

TEST(OwnLayoutSitesTest, WpnClassicRaiseThatWinsWithoutAnUncalledLineAndASecondHand)
{
    // Every amount is what the action adds; the summary's "Collects" counts the raise that came
    // back when no line says so.
    const char* hand =
        "Game started at: 2015/1/2 3:04:05\n"
        "Game ID: 123 1/2 Table Name (Omaha Hi-Lo)\n"
        "Seat 1 is the button\n"
        "Seat 1: a b (100).\n"
        "Seat 3: c (100).\n"
        "Player a b has small blind (1)\n"
        "Player c has big blind (2)\n"
        "Player a b received card: [Ah]\n"
        "Player a b received card: [2h]\n"
        "Player a b received card: [3d]\n"
        "Player a b received card: [Kc]\n"
        "Player c received a card.\n"
        "Player c received a card.\n"
        "Player c received a card.\n"
        "Player c received a card.\n"
        "Player a b raises (5)\n"
        "Player c raises (14)\n"
        "Player a b folds\n"
        "Player c mucks cards\n"
        "------ Summary ------\n"
        "Pot: 22. Rake 0\n"
        "Player a b does not show cards.Bets: 6. Collects: 0. Loses: 6.\n"
        "*Player c mucks (does not show cards). Bets: 16. Collects: 22. Wins: 6.\n"
        "Game ended at: 2015/1/2 3:04:30\n";
    // The second hand differs only in its id, and an empty line separates the two. The checks
    // below use the second one, so anything carried over from the first, such as extra hole cards,
    // would show.
    const std::string file = std::string(hand) + "\n" + Replace(hand, "Game ID: 123", "Game ID: 124");
    const CHandReadResult r = CHandReader::Read(file, "two.txt");
    ASSERT_EQ(r.hands.size(), 2u) << Describe(r);
    EXPECT_TRUE(r.messages.empty()) << Describe(r);
    const CHand& h = r.hands[1];
    EXPECT_EQ(h.handId, "124");
    EXPECT_EQ(h.game, CHand::Game::Omaha);
    EXPECT_TRUE(h.hiLo);
    // The text names no limit anywhere; for this Omaha hand pot limit is expected.
    EXPECT_EQ(h.limit, CHand::Limit::PotLimit);
    // The hero is the player whose cards are written out; c's lines only say that a card came.
    EXPECT_EQ(h.seats[h.hero].name, "a b");
    EXPECT_EQ(h.seats[h.hero].holeCards.size(), 4u);
    EXPECT_EQ(h.totalPot, 1200); // 6 each; c's 10 beyond a b's raise goes back
    EXPECT_EQ((std::map<std::string, HandAmount>{{"c", 1200}}), Won(h));
    // Listing the file must find the same number of hands as reading it.
    EXPECT_EQ(CHandReader::List(file, "two.txt").hands.size(), 2u);
}

// Three players put in $2.00 each, so the pot is $6.00. The stated total of $5.70 is what remains
// after the $0.30 rake, and the two halves of $2.85 add up to it. Both halves are written as
// coming from the main pot, so two collections from one pot must not be taken for a repeat.
TEST(OwnLayoutSitesTest, AmericasCardroomFixedLimitHiLoSharedByTwo)
{
    const char* text =
        "Hand #77 - Omaha Hi-Lo(Fixed Limit) - $1.00/$2.00 - 2020/03/04 21:59:35 UTC\n"
        "Table 9 6-max Seat #1 is the button\n"
        "Seat 1: big fish ($50.00)\n"
        "Seat 2: shark ($50.00)\n"
        "Seat 3: minnow ($50.00)\n"
        "Seat 4: nap per ($50.00) is sitting out\n"
        "shark posts the small blind $1.00\n"
        "minnow posts the big blind $2.00\n"
        "*** HOLE CARDS ***\n"
        "big fish calls $2.00\n"
        "shark calls $1.00\n"
        "minnow checks\n"
        "*** FLOP *** [2c 7d 9s]\n"
        "shark checks\n"
        "minnow checks\n"
        "big fish checks\n"
        "*** TURN *** [2c 7d 9s] [Jh]\n"
        "shark checks\n"
        "minnow checks\n"
        "big fish checks\n"
        "*** RIVER *** [2c 7d 9s Jh] [3c]\n"
        "shark checks\n"
        "minnow checks\n"
        "big fish checks\n"
        "*** SHOW DOWN ***\n"
        "big fish shows [Jc Jd Ks Qs] (three of a kind, Jacks)\n"
        "shark shows [Ah 4h Kd Kc] (a pair of Kings)\n"
        "big fish collected $2.85 from main pot\n"
        "shark collected $2.85 from main pot\n"
        "*** SUMMARY ***\n"
        "Total pot $5.70 | Rake $0.30\n";
    const CHandReadResult r = CHandReader::Read(text, "acr.txt");
    ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
    EXPECT_TRUE(r.messages.empty()) << Describe(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(r.format, Site::Wpn);
    EXPECT_TRUE(h.hiLo);
    EXPECT_EQ(h.limit, CHand::Limit::FixedLimit);
    ASSERT_EQ(h.seats.size(), 4u);
    // A player sitting out keeps his place among the seats but takes no part in the hand.
    EXPECT_FALSE(h.seats[3].dealtIn);
    EXPECT_EQ(h.totalPot, 600);
    EXPECT_EQ(h.rake, 30);
    EXPECT_EQ((std::map<std::string, HandAmount>{{"big fish", 285}, {"shark", 285}}), Won(h));
}

TEST(OwnLayoutSitesTest, IgnitionHiLoSplitAndPositionsNumberedRoundTheTable)
{
    // A tournament numbers its seats by ids of its own: the listing's order is the table's.
    const char* text =
        "Ignition Hand #42: OMAHA HiLo Tournament #7 TBL#3, Normal- Level 1 (10/20) - 2017-07-21 13:46:03\n"
        "Seat 88: Big Blind [ME] (1,500 in chips)\n"
        "Seat 9: Dealer (1,500 in chips)\n"
        "Seat 40: Small Blind (1,500 in chips)\n"
        "Dealer : Set dealer [2]\n"
        "Small Blind : Small blind 10\n"
        "Big Blind  [ME] : Big blind 20\n"
        "*** HOLE CARDS ***\n"
        "Big Blind  [ME] : Card dealt to a spot [Ah 2h Kd Kc]\n"
        "Dealer : Card dealt to a spot [Jc Jd Qs Qd]\n"
        "Small Blind : Card dealt to a spot [As 3s 4d 5d]\n"
        "Dealer : Call 20\n"
        "Small Blind : Call 10\n"
        "Big Blind  [ME] : Raises 40 to 60\n"
        "Dealer : Folds\n"
        "Small Blind : All-in 1,480\n"
        "Big Blind  [ME] : Call 1,440\n"
        "*** FLOP *** [6c 7d 9s]\n"
        "*** TURN *** [6c 7d 9s] [Jh]\n"
        "*** RIVER *** [6c 7d 9s Jh] [Ks]\n"
        "Small Blind : Showdown [As 5d 6c 7d 9s] (High Card)\n"
        "Big Blind  [ME] : Showdown [Kd Kc Ks 9s Jh] (Three of a kind)\n"
        "Small Blind : Hand Result 1,510\n"
        "Big Blind  [ME] : Hand Result 1,510\n"
        "*** SUMMARY ***\n"
        "Total Pot(3,020)\n";
    const CHandReadResult r = CHandReader::Read(text, "ig.txt");
    ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
    EXPECT_TRUE(r.messages.empty()) << Describe(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(r.format, Site::Ignition);
    EXPECT_TRUE(h.tournament);
    EXPECT_TRUE(h.hiLo);
    // The [ME] mark tells who the hero is and is not part of the name, though the action lines
    // repeat it after two spaces.
    EXPECT_EQ(h.seats[h.hero].name, "Big Blind");
    // The dealer is listed second, under the id 9. "Set dealer [2]" fits only when seats are
    // counted by their place in the listing.
    EXPECT_EQ(h.buttonSeat, 2);
    // Tournament chips are counted whole, not in hundredths: both blinds end all-in for 1500 and
    // the dealer leaves 20 behind. Small Blind gets there by 10 + 10 + 1480, Big Blind by 60 +
    // 1440.
    EXPECT_EQ(h.totalPot, 3020);
    EXPECT_EQ(h.rake, 0);
    EXPECT_EQ((std::map<std::string, HandAmount>{{"Big Blind", 1510}, {"Small Blind", 1510}}), Won(h));
    EXPECT_EQ(h.money.Format(h.totalPot), "3,020");
}

// Three players put in $2 each, then a bet of $0.10 goes uncalled. From the result alone, $6.00 -
// $5.60 would pass for a rake of $0.40 with nothing returned. The stated $6.10 settles it: the
// rake is $6.10 - $5.60 = $0.50, and the winner takes $5.60 - $0.10 = $5.50.
TEST(OwnLayoutSitesTest, IgnitionBetThatCameBackUnsaidUnderARakeAboveIt)
{
    // The rake (0.50) is more than the bet that came back (0.10): only the total before rake,
    // $6.10 for a pot of $6.00, tells that the result counts the bet.
    const char* text =
        "Bovada Hand #5 TBL#9 HOLDEM No Limit - 2022-05-26 09:16:24\n"
        "Seat 1: Big Blind [ME] ($25 in chips)\n"
        "Seat 2: Dealer ($25 in chips)\n"
        "Seat 3: Small Blind ($25 in chips)\n"
        "Dealer : Set dealer [2]\n"
        "Small Blind : Small Blind $1\n"
        "Big Blind  [ME] : Big blind $2\n"
        "*** HOLE CARDS ***\n"
        "Dealer : Calls $2\n"
        "Small Blind : Calls $1\n"
        "Big Blind  [ME] : Checks\n"
        "*** FLOP *** [2c 7d 9s]\n"
        "Small Blind : Checks\n"
        "Big Blind  [ME] : Bets $0.10\n"
        "Dealer : Folds\n"
        "Small Blind : Folds\n"
        "Big Blind  [ME] : Hand result $5.60\n"
        "*** SUMMARY ***\n"
        "Total Pot($6.10)\n";
    const CHandReadResult r = CHandReader::Read(text, "b.txt");
    ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
    EXPECT_TRUE(r.messages.empty()) << Describe(r);
    const CHand& h = r.hands[0];
    // The header gives no stakes, so they come from the blinds posted.
    EXPECT_EQ(h.stakesText, "$1/$2");
    EXPECT_EQ(h.totalPot, 600);
    EXPECT_EQ(h.rake, 50);
    EXPECT_EQ((std::map<std::string, HandAmount>{{"Big Blind", 550}}), Won(h));
    ASSERT_EQ(h.returns.size(), 1u);
    // Marks a return that no line of the text states.
    EXPECT_TRUE(h.returns[0].inferred);
}

TEST(OwnLayoutSitesTest, BrokenHandsAreRefusedByLineAndTheOthersRead)
{
    // A hand cut short, an amount that is none, a player who acts after folding: each refused
    // with its line, the good hand after them read.
    const std::string good = Replace(Replace(kWinamaxSidePots, "%COLLECT%", "Big collected 4000 from side pot 1\nAnn collected 3000 from main pot\n"),
                                     "%TOTAL%", "7000");
    // line counts from 1 at the start of the file, and says is a fragment to look for in the
    // message, not the whole of it.
    struct CCase {
        std::string text;
        int line;
        const char* says;
    };
    const CCase cases[] = {
        {good.substr(0, good.find("*** SUMMARY")), 24, "cut short"},
        {Replace(good, "Big calls 2890", "Big calls 2x90"), 15, "not an amount"},
        {Replace(good, "Big calls 2890 and is all-in", "Big folds\nBig calls 2890"), 16, "after folding"},
        {Replace(good, "Ann (1000)", "Ann (900)"), 13, "more than the stack"},
        {Replace(good, "[2c 7d 9s][Jh]", "[2c 7d 8s][Jh]"), 17, "board"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.says);
        // The broken hand goes first, so the reader has to find the start of the next one by
        // itself, even where the first ends without a summary.
        const CHandReadResult r = CHandReader::Read(c.text + good, "bad.txt");
        ASSERT_EQ(r.hands.size(), 1u) << Describe(r);
        // Exactly one message: a broken hand must not set off further errors, in itself or in the
        // good hand.
        ASSERT_EQ(r.messages.size(), 1u) << Describe(r);
        EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Error);
        EXPECT_EQ(r.messages[0].line, c.line) << Describe(r);
        EXPECT_NE(r.messages[0].text.find(c.says), std::string::npos) << Describe(r);
    }
}

} // namespace
} // namespace potflow

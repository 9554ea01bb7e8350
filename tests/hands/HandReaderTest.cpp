// Hand-written histories for what the public files do not show, and bad input of every kind.

#include "HandTestSupport.h"

#include "hands/HandReader.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

using test::HandFixtures;
using test::ReadBytes;
using test::StreetsText;

// The bytes come from the "own" folder of the fixtures, but the reader is given the bare name as
// the name of the file.
CHandReadResult ReadOwn(const char* name)
{
    return CHandReader::Read(ReadBytes(HandFixtures() / "own" / name), name);
}

// Printed when an expectation fails, so that the reader's own reason for refusing a hand stands
// beside the wrong count.
std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

TEST(HandReaderTest, Windows1252WithCrLineEndsFrom2005InfersTheUncalledBet)
{
    const CHandReadResult r = ReadOwn("ps-2005-cp1252-cr.txt");
    // An ASSERT and not an EXPECT, here and in the tests below: with no hand read, hands[0] would
    // reach past the end.
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.seatCount, 0); // no "N-max" on the table line
    EXPECT_EQ(h.buttonSeat, 2);
    ASSERT_EQ(h.seats.size(), 3u);
    // Names come out as UTF-8, where this letter is the two bytes C3 BC. The escape \xbc ends at
    // the "r" because that is no hex digit; a letter from a to f there would be taken into it.
    EXPECT_EQ(h.seats[0].name, "J\xc3\xbcrgen");   // ü from Windows-1252
    EXPECT_EQ(h.seats[2].name, "x:y [z] $/w");     // colons, brackets, "$" and slash in a name
    EXPECT_EQ(h.seats[2].stack, 3000);
    ASSERT_EQ(h.returns.size(), 1u);
    // `inferred` marks a return the reader worked out from the actions. The 300 nobody called is
    // left out of computedPot, which is why that agrees with the total of 350 below.
    EXPECT_TRUE(h.returns[0].inferred);
    EXPECT_EQ(h.returns[0].player, 1);
    EXPECT_EQ(h.returns[0].amount, 300);
    EXPECT_EQ(h.totalPot, 350);
    EXPECT_EQ(h.computedPot, 350);
    EXPECT_EQ(h.money.Format(h.totalPot), "$3.50");
    // The symbol and the currency are kept apart: amounts are still written with "$" while the
    // currency stays empty.
    EXPECT_EQ(h.money.currency, "");
    ASSERT_GE(h.hero, 0);
    EXPECT_EQ(h.seats[h.hero].name, "Ann Lee");
    // "raises $1 to $1.50": the street total is $1.50, the chips added $1.50 less nothing posted.
    const CHand::CAction& raise = h.streets[0].actions[0];
    EXPECT_EQ(raise.kind, CHand::ActionKind::Raise);
    EXPECT_EQ(raise.total, 150);
    EXPECT_EQ(raise.amount, 150);
    // The small blind's call counts the blind already in.
    EXPECT_EQ(h.streets[0].actions[1].total, 150);
    // `total` is what the player has in on this street, `amount` only the chips this action adds:
    // 150 less the small blind of 25 makes 125.
    EXPECT_EQ(h.streets[0].actions[1].amount, 125);
}

TEST(HandReaderTest, DeadBlindWithCrLfLineEnds)
{
    const CHandReadResult r = ReadOwn("ps-dead-blind-crlf.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    ASSERT_EQ(h.seats.size(), 5u);
    // A player sitting out keeps a place in `seats`, so the size of that list is not the number of
    // players in the hand; dealtIn tells who got cards.
    EXPECT_TRUE(h.seats[4].sittingOut);
    EXPECT_FALSE(h.seats[4].dealtIn);
    ASSERT_EQ(h.posts.size(), 3u);
    EXPECT_EQ(h.posts[2].kind, CHand::PostKind::SmallAndBigBlind);
    // Of the 300, 200 is the live big blind and 100 is dead. The live 200 and the call of 600 make
    // the 800 checked below; with the dead part counted the total would be 900.
    EXPECT_EQ(h.posts[2].amount, 300);
    // Only the big blind of the three counts toward the street: "checks" is allowed, and the call
    // of $6 brings the total to the $8 raised to.
    EXPECT_EQ(h.streets[0].actions[0].kind, CHand::ActionKind::Check);
    EXPECT_EQ(h.streets[0].actions[4].total, 800);
    EXPECT_EQ(h.computedPot, 4600);
    EXPECT_EQ(h.totalPot, 4600);
    // The rake is part of the pot and not on top of it: both totals above are the figure before
    // the 150 is taken.
    EXPECT_EQ(h.rake, 150);
    ASSERT_EQ(h.showdown.size(), 2u);
    EXPECT_EQ(h.showdown[0].description, "a pair of Jacks");
    EXPECT_EQ(StreetsText(h), "PREFLOP FLOP[2h3h4h] TURN[9c] RIVER[Kd]");
    // Alpha, Charlie and Delta Force put in $18, $18 and $9: all in one pot, two players left for it.
    ASSERT_EQ(h.pots.size(), 1u);
    EXPECT_EQ(h.pots[0].amount, 4600);
    // `eligible` holds indexes into `seats`, not the seat numbers of the table. Chips of a player
    // no longer in the hand stay in the amount without making that player eligible.
    EXPECT_EQ(h.pots[0].eligible, (std::vector<int>{0, 2}));
}

TEST(HandReaderTest, GGPokerStraddleRunThreeTimes)
{
    const CHandReadResult r = ReadOwn("gg-straddle-run-three-times.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    EXPECT_EQ(r.format, HandFormat::GGPoker);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.posts[2].kind, CHand::PostKind::Straddle);
    EXPECT_EQ(h.runCount, 3);
    // Runs are counted from 1, so Board(2) is the second board. The second and third boards have
    // no card in common, which shows that each is put together from its own run.
    EXPECT_EQ(CCard::ListToString(h.Board(2)), "5h 6h Jc Qc 2d");
    EXPECT_EQ(CCard::ListToString(h.Board(3)), "Ks 7c 8d Th 3s");
    EXPECT_EQ(h.totalPot, 2010);
    // Winners() adds up what each player collected, so one who wins several runs is a single
    // entry. A third of 2010 is 670: Hero's 1340 is as much as two runs, the other winner's 670 as
    // much as one.
    const auto winners = h.Winners();
    ASSERT_EQ(winners.size(), 2u);
    EXPECT_EQ(h.seats[winners[0].player].name, "Hero");
    EXPECT_EQ(winners[0].amount, 1340);
    EXPECT_EQ(winners[1].amount, 670);
    EXPECT_EQ(h.collections[2].run, 3);
    EXPECT_EQ(h.seats[h.hero].name, "Hero");
    EXPECT_TRUE(h.seats[0].dealtIn);
}

TEST(HandReaderTest, EvaluatedShowdownsSplitWithTheOddChipAndQuarterHiLo)
{
    const CHandReadResult split = ReadOwn("phh-three-way-split-odd-chip.phh");
    ASSERT_EQ(split.hands.size(), 1u) << AllMessages(split);
    const CHand& s = split.hands[0];
    EXPECT_EQ(s.totalPot, 7);
    // Seven chips among three equal hands give two each and one over. The odd chip goes to a
    // single player and is not split, so the amounts add up to the pot again.
    const auto w = s.Winners();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].amount, 3); // Ann, first after the button
    EXPECT_EQ(w[1].amount, 2);
    EXPECT_EQ(w[2].amount, 2);

    const CHandReadResult hiLo = ReadOwn("phh-omaha-hi-lo-quartered.phh");
    ASSERT_EQ(hiLo.hands.size(), 1u) << AllMessages(hiLo);
    const CHand& q = hiLo.hands[0];
    EXPECT_TRUE(q.hiLo);
    EXPECT_EQ(q.totalPot, 61);
    // A pot of 61 halves into 31 and 30, the odd chip staying whole in one half. One player takes
    // the 31, and the 30 is shared as 15 and 15.
    const auto qw = q.Winners();
    ASSERT_EQ(qw.size(), 3u);
    EXPECT_EQ(qw[0].amount, 31);
    EXPECT_EQ(qw[1].amount, 15);
    EXPECT_EQ(qw[2].amount, 15);
}

// Heads-up, so A on the button posts the small blind and acts first. A raises to $6 over B's $2
// and gets $4 back, which leaves $2 from each and the pot of $4. The tests below find their lines
// by exact text and by number, so changing a word or adding a line here means adjusting their
// cases.
const char* const kGoodHand =
    "PokerStars Hand #1:  Hold'em No Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET\n"
    "Table 'T' 6-max Seat #1 is the button\n"
    "Seat 1: A ($100 in chips)\n"
    "Seat 2: B ($100 in chips)\n"
    "A: posts small blind $1\n"
    "B: posts big blind $2\n"
    "*** HOLE CARDS ***\n"
    "A: raises $4 to $6\n"
    "B: folds\n"
    "Uncalled bet ($4) returned to A\n"
    "A collected $4 from pot\n"
    "*** SUMMARY ***\n"
    "Total pot $4 | Rake $0\n";

// Changes the first match only. If `from` is missing, the failure that names it is recorded first,
// and then replace() throws std::out_of_range, which ends the test at that point.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The bad hand stands between two good ones, so a fault that swallowed the start of the next hand,
// or stopped the reading, would show as a wrong number of hands.
TEST(HandReaderTest, BadHandsAreReportedByFileHandAndLineAndTheOthersStillRead)
{
    struct CCase {
        std::string bad;
        int line;             // line within the bad hand, 1-based
        const char* words;    // found in the message
    };
    const std::string good = kGoodHand;
    const CCase cases[] = {
        {Replace(good, "B: folds", "B: dances"), 9, "unknown action \"dances\""},
        {Replace(good, "B: folds", "B: folds\nB: calls $4"), 10, "acts after folding"},
        {Replace(good, "raises $4 to $6", "raises $4 to $1"), 8, "no more than the bet"},
        {Replace(good, "raises $4 to $6", "raises $4 to $99999999999999999999"), 8, "absurd"},
        {Replace(good, "raises $4 to $6", "raises $400 to $600"), 8, "more than the stack"},
        {Replace(good, "B: folds", "C: folds"), 9, "without a seat"},
        {good.substr(0, good.find("*** SUMMARY")), 11, "cut short"},
        {Replace(good, "*** HOLE CARDS ***", "*** HOLE CARDS ***\n*** FLOP *** [Ah Ah 2c]"), 8, "twice"},
        {Replace(good, "$1/$2 USD", "$1/$2.555 USD"), 1, "decimals"},
        {Replace(good, "Hold'em No Limit", "7 Card Stud Limit"), 1, "7 Card Stud Limit is a game without a board"},
        {Replace(good, "Hold'em No Limit", "Triple Draw 2-7 Lowball Limit"), 1, "game without a board"},
        // A NUL from the file is shown, not allowed to end the message early.
        {Replace(good, "Hold'em No Limit", std::string("Ho\0ld'em", 8)), 1, "the game \"Ho?ld'em\" is not one"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string file = good + "\n\n" + c.bad + "\n\n" + good;
        const CHandReadResult r = CHandReader::Read(file, "many.txt");
        // All three hands carry the id 1 and both good ones are kept, so a repeated id must not be
        // taken for a duplicate to drop.
        EXPECT_EQ(r.hands.size(), 2u) << AllMessages(r);
        // One fault gives one message. After the raise to $1, for example, the $4 returned no
        // longer fits either, but that must not be reported as well.
        ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
        const CHandMessage& m = r.messages[0];
        EXPECT_EQ(m.severity, CHandMessage::Severity::Error);
        EXPECT_EQ(m.hand, 2);
        EXPECT_EQ(m.line, 15 + c.line) << m.Describe();
        // "hand 2" is the place in the file and "#1" the id from the header.
        EXPECT_NE(m.Describe().find("many.txt: hand 2 (#1), line"), std::string::npos) << m.Describe();
        EXPECT_NE(m.text.find(c.words), std::string::npos) << m.Describe();
    }
}

TEST(HandReaderTest, StatedFiguresThatDisagreeAreKeptWithAWarning)
{
    const std::string file = Replace(kGoodHand, "Total pot $4", "Total pot $5");
    const CHandReadResult r = CHandReader::Read(file, "odd.txt");
    ASSERT_EQ(r.hands.size(), 1u);
    // totalPot keeps the figure the history states, and computedPot is what the actions make: $2
    // from A and $2 from B. A disagreement leaves both in place and does not refuse the hand.
    EXPECT_EQ(r.hands[0].totalPot, 500);
    EXPECT_EQ(r.hands[0].computedPot, 400);
    ASSERT_EQ(r.messages.size(), 2u) << AllMessages(r); // the total, and the collections against it
    EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_NE(r.messages[0].Describe().find("odd.txt: hand 1 (#1)"), std::string::npos);
    EXPECT_NE(r.messages[0].text.find("$5"), std::string::npos) << r.messages[0].text;
}

TEST(HandReaderTest, NotAHandHistoryAndBrokenPhh)
{
    // Empty text is reported too, not passed over as a file with no hands, and a seat line without
    // a header above it is not enough to make a hand history.
    for (const char* text : {"", "hello world\n", "\xff\xfe\x00\x01", "Seat 1: A ($1 in chips)\n"}) {
        const CHandReadResult r = CHandReader::Read(text, "x.txt");
        EXPECT_TRUE(r.hands.empty());
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_NE(r.messages[0].Describe().find("x.txt"), std::string::npos);
        EXPECT_NE(r.messages[0].text.find("not a hand history"), std::string::npos);
    }
    // The array is never closed, so the file fails as a whole before there is a hand to speak of.
    // The message still has to give a line.
    const CHandReadResult toml = CHandReader::Read("variant = 'NT'\nactions = [\n", "broken.phh");
    ASSERT_EQ(toml.messages.size(), 1u);
    EXPECT_NE(toml.messages[0].text.find("not valid PHH"), std::string::npos);
    EXPECT_GT(toml.messages[0].line, 0);
    // [1] raises to 500 with a stack of 100, [2] is a plain fold and reads, and [10] is a game
    // that cannot be drawn. A table that is refused must not stop the ones after it.
    const std::string phh = "[1]\nvariant = 'NT'\nstarting_stacks = [100, 100]\nblinds_or_straddles = [1, 2]\n"
                            "actions = ['p2 cbr 500']\n"
                            "[2]\nvariant = 'NT'\nstarting_stacks = [100, 100]\nblinds_or_straddles = [1, 2]\n"
                            "actions = ['p2 f']\n"
                            "[10]\nvariant = 'F7S'\nstarting_stacks = [100, 100]\nactions = []\n";
    const CHandReadResult many = CHandReader::Read(phh, "many.phhs");
    EXPECT_EQ(many.hands.size(), 1u);
    ASSERT_EQ(many.messages.size(), 2u) << AllMessages(many);
    // `hand` is the place among the tables read, not the number in brackets, so the fault of [10]
    // belongs to hand 3.
    EXPECT_EQ(many.messages[0].hand, 1);
    EXPECT_NE(many.messages[0].text.find("more than the stack"), std::string::npos) << many.messages[0].text;
    EXPECT_EQ(many.messages[1].hand, 3); // [10] after [2]: numeric order
    EXPECT_NE(many.messages[1].text.find("seven card stud"), std::string::npos);
}

// A cancelled hand has nothing to draw: the reading refuses it, and the listing (the same
// reading) says so with the hand's id, so that the listing and the export agree.
TEST(HandReaderTest, ACancelledHandIsRefusedByReadingAndListingAlike)
{
    const std::string text = "PokerStars Hand #7:  Hold'em No Limit ($0.01/$0.02 USD) - 2020/01/01 12:00:00 ET\n"
                             "Table 'T' 6-max Seat #1 is the button\n"
                             "Seat 1: A ($2 in chips)\nSeat 2: B ($2 in chips)\n"
                             "A: posts small blind $0.01\nB: posts big blind $0.02\n"
                             "*** HOLE CARDS ***\nHand cancelled\n*** SUMMARY ***\n";
    const CHandReadResult r = CHandReader::Read(text, "c.txt");
    EXPECT_TRUE(r.hands.empty());
    ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
    // The whole text is compared here. The line is that of the hand's header, although "Hand
    // cancelled" stands on the eighth line.
    EXPECT_EQ(r.messages[0].Describe(), "c.txt: hand 1 (#7), line 1: the hand was cancelled: nothing was played to draw");
    const CHandListResult l = CHandReader::List(text, "c.txt");
    ASSERT_EQ(l.hands.size(), 1u);
    EXPECT_EQ(l.hands[0].handId, "7");
    // `refused` holds the bare reason, without the file, hand and line that Describe() puts before
    // it.
    EXPECT_EQ(l.hands[0].refused, r.messages[0].text);
}

// None of these files holds a refused hand, so the two results can be compared index by index.
// With a refused hand the listing would have an entry more than the reading.
TEST(HandReaderTest, ListingGivesTheHandsInBriefAsReadingDoes)
{
    for (const char* file : {"pokerstars/hhs-10-multiple-hands.txt", "ggpoker/gg-mtt-turn-bet-uncalled.txt",
                             "fulltilt/hhs-ftp-heads-up-all-in-river.txt", "phh/handhq-ps-50nl-1-hands1to3.phhs",
                             "pokerstars/hhs-plo-run-it-twice-river.txt"}) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadBytes(HandFixtures() / file);
        const CHandReadResult read = CHandReader::Read(bytes, file);
        const CHandListResult list = CHandReader::List(bytes, file);
        ASSERT_EQ(list.hands.size(), read.hands.size());
        for (std::size_t k = 0; k < read.hands.size(); ++k) {
            const CHand& h = read.hands[k];
            const CHandListing& l = list.hands[k];
            // The listing numbers its hands from 1, as the messages do, while the index here
            // starts at 0.
            EXPECT_EQ(l.number, static_cast<int>(k) + 1);
            EXPECT_EQ(l.handId, h.handId);
            EXPECT_EQ(l.time, h.time);
            EXPECT_EQ(l.table, h.table);
            EXPECT_EQ(l.stakes, h.stakesText);
            EXPECT_EQ(l.totalPot, h.totalPot);
            // hero is -1 when the history names none, so it has to be tested before it is used as
            // an index; the listing then leaves the name empty.
            EXPECT_EQ(l.hero, h.hero >= 0 ? h.seats[h.hero].name : "");
            if (h.hero >= 0) {
                EXPECT_EQ(l.heroCards, h.seats[h.hero].holeCards);
            }
            // The winners must come in the same order as well, since they are compared by
            // position.
            ASSERT_EQ(l.winners.size(), h.Winners().size());
            for (std::size_t w = 0; w < l.winners.size(); ++w) {
                EXPECT_EQ(l.winners[w].name, h.seats[h.Winners()[w].player].name);
                EXPECT_EQ(l.winners[w].amount, h.Winners()[w].amount);
            }
            // A hand with warnings only is not refused: the bulk PHH file here warns about its
            // winnings, and its hands must still be listed with an empty reason.
            EXPECT_TRUE(l.refused.empty()) << l.refused;
        }
    }
    // The reading gives no hand for this file, but the listing must still show one, with the
    // reason.
    const CHandListResult badugi =
        CHandReader::List(ReadBytes(HandFixtures() / "phh/alice-carol-wikipedia.phh"), "badugi.phh");
    ASSERT_EQ(badugi.hands.size(), 1u);
    EXPECT_NE(badugi.hands[0].refused.find("badugi"), std::string::npos);
}

} // namespace
} // namespace potflow

namespace potflow {
namespace {

TEST(HandReaderTest, BigBlindAnteAndCashOutAreRecognised)
{
    // C alone posts an ante, as large as the big blind of 20. It does not count toward the street:
    // B's call makes 20, and C can check with 20 in. The pot is the ante and 20 from each of B and
    // C, which makes the 60 stated, as B's bet of 40 comes back.
    const std::string text =
        "PokerStars Hand #9: Tournament #5, $1+$0.10 USD Hold'em No Limit - Level I (10/20) - 2020/01/01 12:00:00 ET\n"
        "Table '5 1' 3-max Seat #1 is the button\n"
        "Seat 1: A (1,500 in chips)\nSeat 2: B (1500 in chips)\nSeat 3: C (1500 in chips)\n"
        "C: posts the ante 20\nB: posts small blind 10\nC: posts big blind 20\n"
        "*** HOLE CARDS ***\nA: folds\nB: calls 10\nC: checks\n"
        "*** FLOP *** [2c 3d 4h]\nB: bets 40\nC: folds\nUncalled bet (40) returned to B\n"
        "B collected 60 from pot\nB: cashed out the hand for 50 | Cash Out Fee 1\n"
        "*** SUMMARY ***\nTotal pot 60 | Rake 0\n";
    const CHandReadResult r = CHandReader::Read(text, "t.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_TRUE(h.tournament);
    EXPECT_EQ(h.tournamentId, "5");
    EXPECT_EQ(h.bigBlind, 20);
    // The ante line stands before C's big blind and its wording is that of an ordinary ante, so
    // the kind cannot be taken from the words alone.
    EXPECT_EQ(h.posts[0].kind, CHand::PostKind::BigBlindAnte);
    // Chips are whole units, so 1500 is not read as cents.
    EXPECT_EQ(h.money.Format(1500), "1,500"); // chips, grouped as the history groups them
    // The cash-out is kept apart from what was collected: B's 60 already accounts for the whole
    // pot, and counting the 50 as well would bring a warning.
    ASSERT_EQ(h.cashOuts.size(), 1u);
    EXPECT_EQ(h.cashOuts[0].amount, 50);
    EXPECT_EQ(h.cashOuts[0].fee, 1);
}

// The same hand is read twice with only the winnings changed, to show when they outrank the cards:
// they are taken if they add up to the pot, else the showdown decides.
TEST(HandReaderTest, PhhWinningsThatAccountForThePotAreTaken)
{
    // The file says Bob won: the cards alone would give the pot to Ann.
    const std::string phh = "variant = 'NT'\nstarting_stacks = [100, 100, 100]\nblinds_or_straddles = [1, 2, 0]\n"
                            "players = ['Ann', 'Bob', 'Cy']\nwinnings = [0, 5, 0]\n"
                            "actions = ['d dh p1 AcAd', 'd dh p2 2c7d', 'p3 f', 'p1 cc', 'p2 cc', 'd db 3h8sKd',"
                            " 'd db 9c', 'd db Jd', 'p1 sm AcAd', 'p2 sm 2c7d']\n";
    const CHandReadResult r = CHandReader::Read(phh, "w.phh");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    // 2 + 2 + nothing from Cy: 4, so winnings of 5 are not plausible and the showdown decides.
    EXPECT_EQ(r.hands[0].totalPot, 4);
    ASSERT_EQ(r.messages.size(), 1u);
    // On 3h 8s Kd 9c Jd Ann's aces beat Bob's 2c 7d, which pairs nothing, so player 0 wins
    // although the file names Bob.
    EXPECT_EQ(r.hands[0].Winners().at(0).player, 0);

    // The 4 matches the chips put in, so the file is believed over the cards: Bob, player 1, gets
    // the pot without a warning.
    const std::string plausible = Replace(phh, "winnings = [0, 5, 0]", "winnings = [0, 4, 0]");
    const CHandReadResult p = CHandReader::Read(plausible, "w.phh");
    ASSERT_EQ(p.hands.size(), 1u);
    EXPECT_TRUE(p.messages.empty()) << AllMessages(p);
    EXPECT_EQ(p.hands[0].Winners().at(0).player, 1);
    EXPECT_EQ(p.hands[0].Winners().at(0).amount, 4);
}

} // namespace
} // namespace potflow

namespace potflow {
namespace {

// Each header is set before the same body, so a difference in the result can come only from the
// first line.
TEST(HandReaderTest, GamesAndLimitsFromTheHeader)
{
    struct CCase {
        const char* header;
        CHand::Game game;
        CHand::Limit limit;
        bool hiLo;
        const char* id;
    };
    const CCase cases[] = {
        {"PokerStars Hand #11:  Hold'em No Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET", CHand::Game::Holdem,
         CHand::Limit::NoLimit, false, "11"},
        {"PokerStars Zoom Hand #12:  Hold'em Limit ($1/$2) - 2020/01/01 12:00:00 ET", CHand::Game::Holdem,
         CHand::Limit::FixedLimit, false, "12"},
        {"PokerStars Hand #13:  Omaha Hi/Lo Pot Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET", CHand::Game::Omaha,
         CHand::Limit::PotLimit, true, "13"},
        {"PokerStars Hand #14:  5 Card Omaha Pot Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET",
         CHand::Game::FiveCardOmaha, CHand::Limit::PotLimit, false, "14"},
        {"PokerStars Hand #15:  6+ Hold'em No Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET",
         CHand::Game::ShortDeckHoldem, CHand::Limit::NoLimit, false, "15"},
        {"Poker Hand #RC16: Omaha Pot Limit ($1/$2) - 2020/01/01 12:00:00", CHand::Game::Omaha,
         CHand::Limit::PotLimit, false, "RC16"},
    };
    // Cut at the first line end and keeping it, so that a header without one can be put straight
    // in front. The body shows no cards, which lets it serve Hold'em and Omaha with four or five
    // cards alike.
    const std::string body = std::string(kGoodHand).substr(std::string(kGoodHand).find('\n'));
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.header);
        const CHandReadResult r = CHandReader::Read(c.header + body, "g.txt");
        ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
        const CHand& h = r.hands[0];
        EXPECT_EQ(h.game, c.game);
        EXPECT_EQ(h.limit, c.limit);
        EXPECT_EQ(h.hiLo, c.hiLo);
        // The id is text and not a number: "RC16" keeps its letters.
        EXPECT_EQ(h.handId, c.id);
        EXPECT_EQ(h.smallBlind, 100);
        EXPECT_EQ(h.bigBlind, 200);
        // Only the date is compared, because one header has no time zone after the clock.
        EXPECT_EQ(h.time.substr(0, 10), "2020/01/01");
    }
    // Full Tilt names the game its own way, with the table in the header.
    const std::string fullTilt = "Full Tilt Poker Game #17: Table Bath (6 max) - $1/$2 - PL Omaha Hi/Lo - 12:00:00 ET - 2020/01/01\n"
                                 "Seat 1: A ($100)\nSeat 2: B ($100)\n"
                                 "A posts the small blind of $1\nB posts the big blind of $2\n"
                                 "The button is in seat #1\n*** HOLE CARDS ***\n"
                                 "A raises to $6\nB folds\nUncalled bet of $4 returned to A\n"
                                 "A wins the pot ($4)\n*** SUMMARY ***\nTotal pot $4 | Rake $0\n";
    const CHandReadResult ft = CHandReader::Read(fullTilt, "ft.txt");
    ASSERT_EQ(ft.hands.size(), 1u) << AllMessages(ft);
    // No message means that the other wording of the returned bet and of the win was understood
    // too: the $4 returned and the $4 won make the stated pot agree.
    EXPECT_TRUE(ft.messages.empty()) << AllMessages(ft);
    EXPECT_EQ(ft.format, HandFormat::FullTilt);
    EXPECT_EQ(ft.hands[0].game, CHand::Game::Omaha);
    EXPECT_EQ(ft.hands[0].limit, CHand::Limit::PotLimit);
    EXPECT_TRUE(ft.hands[0].hiLo);
    // The name ends before "(6 max)", which goes into seatCount instead.
    EXPECT_EQ(ft.hands[0].table, "Bath");
    EXPECT_EQ(ft.hands[0].seatCount, 6);
    // The button comes from a line of its own, after the blinds have been posted.
    EXPECT_EQ(ft.hands[0].buttonSeat, 1);
    // "raises to $6" gives only the total of the street, with no "raises by" part to read.
    EXPECT_EQ(ft.hands[0].streets[0].actions[0].total, 600);
}

} // namespace
} // namespace potflow

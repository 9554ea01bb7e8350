// iPoker's XML sessions: what the fixtures show once or not at all (side pots, a tournament in
// fixed-limit Omaha hi/lo, a name with spaces, a whole session on one line, a malformed game among
// good ones, entities and unknown actions), and the amounts the XML sites write.

#include "HandTestSupport.h"

#include "hands/HandReader.h"
#include "hands/HandReadError.h"
#include "hands/XmlHandBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace potflow {
namespace {

// Streamed after many assertions, so that a wrong count of hands shows the reader's own reason for
// it. The refusal test also searches this text for the reason it expects.
std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

// Changes the first occurrence only, so `from` has to be distinctive enough to hit the intended
// element. ASSERT_NE needs a void function and leaves just this one: after a failure the caller
// goes on with its text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// `more` lands inside the session's general block, which is where a test adds a tournament code or
// the owner's nickname; without it the session names no owner. The game, limit and blinds are all
// in `gametype`, and the currency is EUR in every session built here.
std::string Session(const std::string& gametype, const std::string& games, const std::string& more = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"1\">\n <general>\n  <gametype>" + gametype +
           "</gametype>\n  <tablename>Testing, 1</tablename>\n  <tablecurrency>EUR</tablecurrency>\n" + more +
           "  <startdate>2020-01-01 10:00:00</startdate>\n </general>\n" + games + "</session>\n";
}

// The amounts are strings so that a test chooses the currency sign and the separators itself.
// `bet` comes before `win` in the arguments though the element writes them the other way round;
// swapping them would still compile. `bet` is what the player puts in over the whole game, not on
// one street.
std::string Player(int seat, const std::string& name, const std::string& chips, const std::string& bet,
                   const std::string& win, bool dealer = false)
{
    return "   <player seat=\"" + std::to_string(seat) + "\" name=\"" + name + "\" chips=\"" + chips + "\" dealer=\"" +
           (dealer ? "1" : "0") + "\" win=\"" + win + "\" bet=\"" + bet + "\" />\n";
}

// `no` runs on through the whole game and does not start again with each round. What `sum` means
// depends on `type`: a call (3) or an all-in (7) gives what is added, a raise (23) the street
// total it reaches.
std::string Act(int no, const std::string& player, int type, const std::string& sum)
{
    return "   <action no=\"" + std::to_string(no) + "\" player=\"" + player + "\" type=\"" + std::to_string(type) +
           "\" sum=\"" + sum + "\" cards=\"\" />\n";
}

// Cards are written suit first, with the ten as 10: "HA" reads as Ah and "H10" is the ten of
// hearts. Board cards pass an empty player, and an X stands for a card not seen.
std::string Cards(const std::string& type, const std::string& player, const std::string& cards)
{
    return "   <cards type=\"" + type + "\" player=\"" + player + "\">" + cards + "</cards>\n";
}

// Round 0 holds the blinds and round 1 the pocket cards and pre-flop betting; both end up in the
// one pre-flop street. Rounds 2, 3 and 4 bring the flop, turn and river.
std::string Round(int no, const std::string& body) { return "  <round no=\"" + std::to_string(no) + "\">\n" + body + "  </round>\n"; }

// `code` becomes the hand's id, so games joined in one session need different codes to be told
// apart in the results.
std::string Game(const std::string& code, const std::string& players, const std::string& rounds)
{
    return " <game gamecode=\"" + code + "\">\n  <general>\n   <startdate>2020-01-01 10:05:00</startdate>\n   <players>\n" + players +
           "   </players>\n  </general>\n" + rounds + " </game>\n";
}

// Ann all-in pre-flop for €10, Bob and Cy go on to a side pot: Ann wins the main pot, Cy the side pot.
std::string SidePotGame(const std::string& code)
{
    // Ann puts in €10, Bob and Cy €50 each: €0.25 + €9.75 + €20 + €20 for Bob, €0.50 + €29.50 +
    // €20 for Cy. The main pot is 3 x €10 = €30 and the side pot 2 x €40 = €80, which match the
    // stated wins and leave no rake. A changed sum must be carried into the stated bets and wins
    // too.
    return Game(code,
                Player(1, "Ann", "€10", "€10", "€30", true) + Player(2, "Bob", "€50", "€50", "€0") +
                    Player(3, "Cy", "€50", "€50", "€80"),
                Round(0, Act(1, "Bob", 1, "€0.25") + Act(2, "Cy", 2, "€0.50")) +
                    Round(1, Cards("Pocket", "Ann", "HA SA") + Cards("Pocket", "Bob", "CK DK") + Cards("Pocket", "Cy", "H10 S10") +
                                 Act(3, "Ann", 7, "€10") + Act(4, "Bob", 3, "€9.75") + Act(5, "Cy", 23, "€30") +
                                 Act(6, "Bob", 3, "€20")) +
                    Round(2, Cards("Flop", "", "D2 C7 HJ") + Act(7, "Bob", 4, "€0") + Act(8, "Cy", 5, "€20") +
                                 Act(9, "Bob", 7, "€20")) +
                    Round(3, Cards("Turn", "", "S3")) + Round(4, Cards("River", "", "C9")));
}

TEST(IPokerReaderTest, AnAllInForLessMakesASidePotThatTheOthersPlayFor)
{
    const CHandReadResult r = CHandReader::Read(Session("Holdem NL €0.25/€0.50", SidePotGame("11")), "s.xml");
    ASSERT_EQ(r.format, HandFormat::IPoker);
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.handId, "11");
    EXPECT_EQ(h.buttonSeat, 1);
    EXPECT_EQ(h.smallBlind, 25);
    EXPECT_EQ(h.bigBlind, 50);
    ASSERT_EQ(h.pots.size(), 2u);
    EXPECT_EQ(h.pots[0].amount, 3000);
    EXPECT_EQ(h.pots[0].eligible.size(), 3u);
    EXPECT_EQ(h.pots[1].amount, 8000);
    // These are positions in the list of seats, counted from 0, not seat numbers: 1 and 2 are Bob
    // and Cy, who sit in seats 2 and 3. `buttonSeat` above is a seat number.
    EXPECT_EQ(h.pots[1].eligible, (std::vector<int>{1, 2}));
    EXPECT_EQ(h.totalPot, 11000);
    EXPECT_EQ(h.rake, 0);
    ASSERT_EQ(h.Winners().size(), 2u);
    EXPECT_EQ(h.Winners()[0].amount, 3000);
    EXPECT_EQ(h.Winners()[1].amount, 8000);
    // Cy's raise is written as the street total it raises to; Ann's all-in as what it adds.
    const auto& pre = h.streets[0].actions;
    // The blinds of round 0 are not among the actions, so the first one is Ann's all-in. It counts
    // as a raise because €10 is more than the big blind of €0.50.
    EXPECT_EQ(pre[0].kind, CHand::ActionKind::Raise);
    EXPECT_TRUE(pre[0].allIn);
    // Cy already has his €0.50 blind in, so raising to €30 adds €29.50: `amount` is what the
    // action adds, `total` what he then has in on the street.
    EXPECT_EQ(pre[2].amount, 2950);
    EXPECT_EQ(pre[2].total, 3000);
    EXPECT_EQ(h.streets[1].actions[2].kind, CHand::ActionKind::Call); // an all-in that only calls
    EXPECT_EQ(h.showdown.size(), 3u);
    // The session has no nickname element, so no seat is the owner's, although all three hands are
    // shown.
    EXPECT_EQ(h.hero, -1);
}

TEST(IPokerReaderTest, ATournamentOfFixedLimitOmahaHiLoSplitBetweenANameWithSpacesAndTheOwner)
{
    // Each player puts in 20 pre-flop, 20 on the flop and 40 on the turn, which makes the stated
    // bet of 80 and a pot of 160. Ann's small blind of 10 and her call of 10 make up her 20.
    const std::string game = Game(
        "22", Player(4, "Big Slick 77", "1,500", "80", "80") + Player(7, "Ann", "2000", "80", "80", true),
        Round(0, Act(1, "Ann", 1, "10") + Act(2, "Big Slick 77", 2, "20")) +
            Round(1, Cards("Pocket", "Ann", "HA S2 D3 C9") + Cards("Pocket", "Big Slick 77", "X X X X") +
                         Act(3, "Ann", 3, "10") + Act(4, "Big Slick 77", 4, "0")) +
            Round(2, Cards("Flop", "", "D4 C5 HK") + Act(5, "Big Slick 77", 4, "0") + Act(6, "Ann", 5, "20") +
                         Act(7, "Big Slick 77", 3, "20")) +
            Round(3, Cards("Turn", "", "S8") + Act(8, "Big Slick 77", 5, "40") + Act(9, "Ann", 3, "40")) +
            Round(4, Cards("River", "", "DQ") + Act(10, "Big Slick 77", 4, "0") + Act(11, "Ann", 4, "0")));
    const std::string more = "  <tournamentcode>123456</tournamentcode>\n  <nickname>Ann</nickname>\n";
    const CHandReadResult r = CHandReader::Read(Session("Omaha Hi-Lo FL 20/40", game, more), "t.xml");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_TRUE(h.tournament);
    EXPECT_EQ(h.tournamentId, "123456");
    EXPECT_EQ(h.game, CHand::Game::Omaha);
    EXPECT_TRUE(h.hiLo);
    EXPECT_EQ(h.limit, CHand::Limit::FixedLimit);
    // Tournament chips are whole units without a sign, even though the session's table currency
    // says EUR; "1,500" is therefore 1500 and not 150000.
    EXPECT_EQ(h.money.decimals, 0);
    EXPECT_EQ(h.money.symbol, "");
    EXPECT_EQ(h.seats[0].name, "Big Slick 77");
    EXPECT_EQ(h.seats[0].stack, 1500);
    // A position in the seats again: Ann is the second player listed, in seat 7, and is found by
    // the nickname.
    ASSERT_EQ(h.hero, 1);
    EXPECT_EQ(CCard::ListToString(h.seats[1].holeCards), "Ah 2s 3d 9c");
    EXPECT_TRUE(h.seats[0].holeCards.empty()); // "X X X X": unseen
    EXPECT_EQ(test::StreetsText(h), "PREFLOP FLOP[4d5cKh] TURN[8s] RIVER[Qd]");
    EXPECT_EQ(h.totalPot, 160);
    ASSERT_EQ(h.Winners().size(), 2u);
    // The other hand stays unseen, so the even split can come only from the stated wins of 80
    // each.
    EXPECT_EQ(h.Winners()[0].amount, 80);
    EXPECT_EQ(h.Winners()[1].amount, 80);
}

TEST(IPokerReaderTest, ASessionWrittenOnOneLineIsCutIntoItsGames)
{
    std::string text = Session("Holdem NL €0.25/€0.50", SidePotGame("31") + SidePotGame("32"));
    // With the line ends gone, a game no longer starts on a line of its own, so the games can be
    // told apart only by their tags.
    std::erase(text, '\n');
    const CHandReadResult r = CHandReader::Read(text, "one-line.xml");
    EXPECT_EQ(r.format, HandFormat::IPoker);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    ASSERT_EQ(r.hands.size(), 2u);
    EXPECT_EQ(r.hands[0].handId, "31");
    EXPECT_EQ(r.hands[1].handId, "32");
    EXPECT_EQ(r.hands[1].totalPot, 11000);
    EXPECT_EQ(CHandReader::List(text, "one-line.xml").hands.size(), 2u);
}

TEST(IPokerReaderTest, AMalformedGameIsRefusedAndTheOthersOfItsSessionRead)
{
    std::string broken = SidePotGame("42");
    // Without its closing quote the value runs on to the next quote in the element. The damage
    // stays within game 42, whose opening tag with the id comes before it.
    Replace(broken, "sum=\"€9.75\"", "sum=\"€9.75");
    const std::string text = Session("Holdem NL €0.25/€0.50", SidePotGame("41") + broken + SidePotGame("43"));
    const CHandReadResult r = CHandReader::Read(text, "s.xml");
    ASSERT_EQ(r.hands.size(), 2u) << AllMessages(r);
    EXPECT_EQ(r.hands[0].handId, "41");
    EXPECT_EQ(r.hands[1].handId, "43");
    ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
    EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Error);
    // Counted from 1 over all games of the session, the refused one included, while `hands` holds
    // only those read: game 43 is at index 1 there.
    EXPECT_EQ(r.messages[0].hand, 2);
    EXPECT_NE(r.messages[0].text.find("malformed"), std::string::npos) << AllMessages(r);
    // The listing names the refused hand by its id, read from what could be read.
    const CHandListResult list = CHandReader::List(text, "s.xml");
    ASSERT_EQ(list.hands.size(), 3u);
    EXPECT_FALSE(list.hands[1].refused.empty());
    EXPECT_EQ(list.hands[1].handId, "42");
}

TEST(IPokerReaderTest, WhatCannotBeReadIsRefusedWithItsReason)
{
    struct CCase {
        const char* what;
        std::string from, to;
        const char* reason;
    };
    // Each case changes one place of a game that otherwise reads well, so the reason found belongs
    // to that change. For the call, Bob has €0.25 in against a bet of €10 and owes €9.75; €19.75
    // would take him to €20.
    const CCase cases[] = {
        {"an unknown action that puts in money", "type=\"3\" sum=\"€9.75\"", "type=\"99\" sum=\"€9.75\"", "type 99"},
        {"an entity the session declares", "name=\"Bob\" chips", "name=\"&big;\" chips", "malformed"},
        {"a call of more than the bet", "sum=\"€9.75\"", "sum=\"€19.75\"", "calls more than the bet"},
        {"a game of no board", "Holdem NL", "7 Card Stud", "without a board"},
        {"the game cut short", "</game>", "", "cut short"},
        {"a card that is none", "CK DK", "CK DZ", "not a card"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case carries the declared entity but only one refers to it, so the others also
        // show that a declaration alone does not keep the reader from getting to the game.
        std::string text = "<!DOCTYPE session [<!ENTITY big \"" + std::string(200, 'x') + "\">]>\n" +
                           Session("Holdem NL €0.25/€0.50", SidePotGame("51"));
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const CHandReadResult r = CHandReader::Read(text, "s.xml");
        EXPECT_TRUE(r.hands.empty());
        EXPECT_TRUE(r.HasErrors());
        EXPECT_NE(AllMessages(r).find(c.reason), std::string::npos) << AllMessages(r);
    }
}

TEST(IPokerReaderTest, AStatedBetTheActionsDoNotMakeIsWarnedAboutNamingTheHand)
{
    std::string text = Session("Holdem NL €0.25/€0.50", SidePotGame("61"));
    // Only Ann's stated bet changes; her one action still puts in €10. The difference costs a
    // warning and not the hand, which is read all the same.
    Replace(text, "bet=\"€10\"", "bet=\"€12\"");
    const CHandReadResult r = CHandReader::Read(text, "s.xml");
    ASSERT_EQ(r.hands.size(), 1u);
    ASSERT_EQ(r.messages.size(), 1u) << AllMessages(r);
    EXPECT_EQ(r.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_NE(r.messages[0].Describe().find("61"), std::string::npos) << AllMessages(r);
    EXPECT_NE(r.messages[0].text.find("Ann bets €12 in all where the actions put in €10"), std::string::npos)
        << AllMessages(r);
}

// Clients write a raise nobody called into the raiser's bet and win, or leave it out of both:
// either way he takes the pot, and the raise goes back.
TEST(IPokerReaderTest, AnUncalledRaiseInOrOutOfTheStatedBetAndWin)
{
    for (const auto& [bet, win] : {std::pair<const char*, const char*>{"€1.50", "€2"}, {"€0.50", "€1"}}) {
        SCOPED_TRACE(bet);
        // Ann raises to €1.50 and Bob folds with €0.50 in, so €1 goes back to her and the pot is 2
        // x €0.50 = €1. The stated win of €2 is that pot plus the returned €1; the other pair
        // leaves the €1 out of both figures. Her gain is €0.50 either way.
        const std::string game = Game("71", Player(1, "Ann", "€20", bet, win, true) + Player(2, "Bob", "€20", "€0.50", "€0"),
                                      Round(0, Act(1, "Ann", 1, "€0.25") + Act(2, "Bob", 2, "€0.50")) +
                                          Round(1, Act(3, "Ann", 23, "€1.50") + Act(4, "Bob", 0, "€0")));
        const CHandReadResult r = CHandReader::Read(Session("Holdem NL €0.25/€0.50", game), "s.xml");
        ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
        EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
        const CHand& h = r.hands[0];
        EXPECT_EQ(h.totalPot, 100);
        ASSERT_EQ(h.returns.size(), 1u);
        EXPECT_EQ(h.returns[0].amount, 100);
        ASSERT_EQ(h.Winners().size(), 1u);
        EXPECT_EQ(h.Winners()[0].amount, 100);
        EXPECT_EQ(h.rake, 0);
    }
}

TEST(IPokerReaderTest, AmountsAsTheXmlSitesWriteThem)
{
    CHand hand;
    // Must be set before amounts are read, as they are counted in the smallest unit: with two
    // decimals "2.5" becomes 250.
    hand.money.decimals = 2;
    // Either separator can mark the decimals. With both present the last one does, as in
    // "1.230,55"; a lone comma before three digits groups thousands ("$4,800"), before two it
    // marks decimals ("0,10").
    const std::pair<const char*, HandAmount> good[] = {
        {"€1,230.55", 123055}, {"$4,800", 480000}, {"£0.35", 35}, {"0,10", 10}, {"1.230,55", 123055}, {"€0", 0}, {"2.5", 250},
    };
    for (const auto& [text, units] : good) EXPECT_EQ(CXmlHandBuilder::Amount(hand, text, 1), units) << text;
    // A negative amount, uneven groups, no digits at all, and more decimals than the hand's money
    // has are refused by an exception rather than rounded or read as zero.
    for (const char* bad : {"-€5", "€1,23,4", "abc", "", "0.001", "1,2345"})
        EXPECT_THROW(CXmlHandBuilder::Amount(hand, bad, 1), CHandReadError) << bad;
}

} // namespace
} // namespace potflow

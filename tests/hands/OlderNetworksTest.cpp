// The readers of OnGame and Entraction text and of Boss Media and Merge XML, on small hands written
// for these tests: the variants the public fixtures show once or not at all (side pots, hi/lo
// splits, fixed limit, names with spaces, the hero's cards), files of several hands, and damaged
// or contradictory hands, which are refused or warned about by name and never read wrong.

#include "FixtureSites.h"
#include "HandTestSupport.h"

#include "hands/HandReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace potflow {
namespace {

// Keyed by name, so the order in which winners are listed does not matter to a comparison. A
// winner's player is an index into the seats. The amount is assigned and not added, so a second
// entry under the same name would replace the first.
std::map<std::string, HandAmount> Won(const CHand& hand)
{
    std::map<std::string, HandAmount> won;
    for (const CHand::CWinner& w : hand.Winners()) won[hand.seats[w.player].name] = w.amount;
    return won;
}

// Names the players who can win the pot, in the order the pot holds them, so the expected strings
// depend on that order too.
std::string Eligible(const CHand& hand, const CHand::CPot& pot)
{
    std::string out;
    for (int p : pot.eligible) out += (out.empty() ? "" : ", ") + hand.seats[p].name;
    return out;
}

// Takes in messages of every severity, warnings included, so the printed text explains a failed
// check for an empty list as well as a missing hand.
std::string Errors(const CHandReadResult& read)
{
    std::string out;
    for (const CHandMessage& m : read.messages) out += m.Describe() + "\n";
    return out;
}

// Three players all-in at three depths before the flop; the pots are named with their winners.
const char* const kOnGameSidePot = R"H(***** History for hand R5-1-1 *****
Start hand: Mon Jan 06 01:00:00 CET 2014
Table: Test [1] (NO_LIMIT TEXAS_HOLDEM $1/$2, Real money)
Button: seat 1
Players in round: 3
Seat 1: Big Stack ($100.00)
Seat 2: shorty ($10.00)
Seat 3: middle man ($40.00)
shorty posts small blind ($1)
middle man posts big blind ($2)
---
Dealing pocket cards
Dealt to Big Stack [Ah, Kh]
Big Stack raises $6.00 to $6.00
shorty raises $9.00 to $10.00 [all in]
middle man raises $38.00 to $40.00 [all in]
Big Stack calls $34.00
--- Dealing flop [2c, 7d, 9s]
--- Dealing turn [Jc]
--- Dealing river [3h]
---
Summary:
Main pot: $30.00 won by shorty ($29.00)
Side pot 1: $60.00 won by Big Stack ($59.00)
Rake taken: $2.00
Seat 1: Big Stack ($119.00), net: +$19.00, [Ah, Kh]
Seat 2: shorty ($29.00), net: +$19.00, [Qs, Qd]
Seat 3: middle man ($0.00), net: -$40.00, [5s, 4d]
***** End of hand R5-1-1 *****
)H";

// Shorty is in for 10.00, the middle man for 2.00 + 38.00 = 40.00 and Big Stack for 6.00 + 34.00 =
// 40.00. The main pot is therefore 3 x 10.00 = 30.00 and the side pot 2 x 30.00 = 60.00. In a
// raise line the first figure is what is added and the second what the player then has in.
TEST(OlderNetworksTest, OnGameSidePotsHeroAndNamesWithSpaces)
{
    const CHandReadResult read = CHandReader::Read(kOnGameSidePot, "ongame.txt");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    EXPECT_TRUE(read.messages.empty()) << Errors(read);
    EXPECT_EQ(read.format, HandFormat::OnGame);
    const CHand& h = read.hands[0];
    ASSERT_EQ(h.seats.size(), 3u);
    EXPECT_EQ(h.seats[2].name, "middle man");
    ASSERT_GE(h.hero, 0);
    EXPECT_EQ(h.seats[h.hero].name, "Big Stack");
    EXPECT_EQ(CCard::ListToString(h.seats[h.hero].holeCards), "Ah Kh");
    // These cards were never dealt in the open; they come from the player's line in the summary.
    EXPECT_EQ(CCard::ListToString(h.seats[1].holeCards), "Qs Qd");
    EXPECT_EQ(h.buttonSeat, 1);
    EXPECT_EQ(h.totalPot, 9000);
    EXPECT_EQ(h.rake, 200);
    ASSERT_EQ(h.pots.size(), 2u);
    EXPECT_EQ(h.pots[0].amount, 3000);
    // Shorty may win this pot but not the next, as he matched no more than 10.00 of each
    // opponent's 40.00.
    EXPECT_EQ(Eligible(h, h.pots[0]), "Big Stack, shorty, middle man");
    EXPECT_EQ(h.pots[1].amount, 6000);
    EXPECT_EQ(Eligible(h, h.pots[1]), "Big Stack, middle man");
    // The amounts are what the players received, after the rake: 29.00 + 59.00 + 2.00 = 90.00.
    EXPECT_EQ(Won(h), (std::map<std::string, HandAmount>{{"shorty", 2900}, {"Big Stack", 5900}}));
    ASSERT_EQ(h.collections.size(), 2u);
    // The pot of a collection is an index, 0 for the main pot and 1 for the first side pot.
    EXPECT_EQ(h.collections[1].pot, 1);
    // The big stack's raise is matched by the middle stack's all-in: nothing goes back.
    EXPECT_TRUE(h.returns.empty());
}

TEST(OlderNetworksTest, OnGameGamesAndLimitsFromTheTableLine)
{
    struct CCase {
        const char* game;
        CHand::Game expected;
        CHand::Limit limit;
        bool hiLo;
    };
    // The names contain one another: "LIMIT TEXAS_HOLDEM" is the tail of "NO_LIMIT TEXAS_HOLDEM",
    // and "OMAHA" the head of "OMAHA_HI_LO". A reader that took the first partial match would get
    // a limit or the hi/lo flag wrong, and these rows would show it.
    const CCase cases[] = {
        {"NO_LIMIT TEXAS_HOLDEM", CHand::Game::Holdem, CHand::Limit::NoLimit, false},
        {"LIMIT TEXAS_HOLDEM", CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
        {"POT_LIMIT OMAHA", CHand::Game::Omaha, CHand::Limit::PotLimit, false},
        {"POT_LIMIT OMAHA_HI_LO", CHand::Game::Omaha, CHand::Limit::PotLimit, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.game);
        // One hand serves all the rows, with just the limit and the game changed. Player a has 1 +
        // 3 = 4 in and b folds his blind of 2, so 6 was put in and 2 goes back, which agrees with
        // the stated pot of 4.00.
        std::string text = "***** History for hand R5-2-2 *****\nStart hand: Mon Jan 06 01:00:00 CET 2014\n"
                           "Table: T [2] (" + std::string(c.game) + " $1/$2, Real money)\nButton: seat 1\n"
                           "Seat 1: a ($50)\nSeat 2: b ($50)\na posts small blind ($1)\nb posts big blind ($2)\n---\n"
                           "Dealing pocket cards\na raises $3.00 to $4.00\nb folds\n---\nSummary:\n"
                           "Main pot: $4.00 won by a ($4.00)\nRake taken: $0\n***** End of hand R5-2-2 *****\n";
        const CHandReadResult read = CHandReader::Read(text, "t.txt");
        ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
        EXPECT_TRUE(read.messages.empty()) << Errors(read);
        const CHand& h = read.hands[0];
        EXPECT_EQ(h.game, c.expected);
        EXPECT_EQ(h.limit, c.limit);
        EXPECT_EQ(h.hiLo, c.hiLo);
        // The raise to $4 is called for $2 by nobody: $2 goes back, the pot is the blinds.
        EXPECT_EQ(h.totalPot, 400);
        ASSERT_EQ(h.returns.size(), 1u);
        EXPECT_EQ(h.returns[0].amount, 200);
        // The text has no line that returns the 2.00, so the reader has to work it out from the
        // betting.
        EXPECT_TRUE(h.returns[0].inferred);
    }
}

TEST(OlderNetworksTest, OnGameTournamentInChipsWithAntes)
{
    // Antes make 30 and a's dead small blind 50. Player b b puts in 100 + 2,890 = 2,990 beside his
    // ante, which is his whole 3,000, and c puts in 250 + 1,740 = 1,990 beside his, which is his
    // 2,000. With 1,000 returned the pot is 30 + 50 + 2 x 1,990 = 4,060. The commas separate
    // thousands and must not end a number.
    const char* text = R"H(***** History for hand R5-3-3 *****
Start hand: Mon Jan 06 01:00:00 CET 2014
Table: Sunday Major [3] (NO_LIMIT TEXAS_HOLDEM 50/100, Tournament)
Button: seat 3
Seat 1: a (1500)
Seat 2: b b (3000)
Seat 3: c (2000)
a posts ante (10)
b b posts ante (10)
c posts ante (10)
a posts small blind (50)
b b posts big blind (100)
---
Dealing pocket cards
c raises 250 to 250
a folds
b b raises 2,890 to 2,990 [all in]
c calls 1,740 [all in]
--- Dealing flop [2c, 7d, 9s]
--- Dealing turn [Jc]
--- Dealing river [3h]
---
Summary:
Main pot: 4,060 won by c (4,060)
Rake taken: 0
***** End of hand R5-3-3 *****
)H";
    const CHandReadResult read = CHandReader::Read(text, "ongame.txt");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    EXPECT_TRUE(read.messages.empty()) << Errors(read);
    const CHand& h = read.hands[0];
    EXPECT_TRUE(h.tournament);
    // Chips have no cents: 4,060 is held as 4060, where a cash amount of 40.60 would be held by
    // the same figure.
    EXPECT_EQ(h.money.decimals, 0);
    EXPECT_EQ(h.ante, 10);
    // Three antes and two blinds, in the order of the text, so the first post is an ante.
    ASSERT_EQ(h.posts.size(), 5u);
    EXPECT_EQ(h.posts[0].kind, CHand::PostKind::Ante);
    // The big blind's raise beyond the 1,990 chips the button has left goes back: 1,000.
    ASSERT_EQ(h.returns.size(), 1u);
    EXPECT_EQ(h.seats[h.returns[0].player].name, "b b");
    EXPECT_EQ(h.returns[0].amount, 1000);
    EXPECT_EQ(h.totalPot, 4060);
    EXPECT_EQ(h.rake, 0);
    EXPECT_EQ(Won(h), (std::map<std::string, HandAmount>{{"c", 4060}}));
}

TEST(OlderNetworksTest, OnGameStatedPotThatTheActionsDoNotMakeIsWarnedAboutAndKept)
{
    std::string text = kOnGameSidePot;
    // The old and new fragments are both 16 characters long, so the rest of the hand stays as it
    // was. The stated pots now add up to 31.00 + 60.00 = 91.00, while the actions still make
    // 90.00.
    text.replace(text.find("Main pot: $30.00"), 16, "Main pot: $31.00");
    const CHandReadResult read = CHandReader::Read(text, "ongame.txt");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    // Stops the test when there is no message at all, since the lines below read the first one.
    ASSERT_FALSE(read.messages.empty());
    EXPECT_EQ(read.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_EQ(read.messages[0].handId, "R5-1-1");
    // The warning has to name both figures, the stated and the computed, so that a user can see
    // how far they are apart.
    EXPECT_NE(read.messages[0].text.find("$91"), std::string::npos) << read.messages[0].text;
    EXPECT_NE(read.messages[0].text.find("$90"), std::string::npos) << read.messages[0].text;
    // The stated figure stays the hand's total, and the one made from the actions is kept beside
    // it in computedPot. Code that needs the two to agree has to compare them itself.
    EXPECT_EQ(read.hands[0].totalPot, 9100);
    EXPECT_EQ(read.hands[0].computedPot, 9000);
}

TEST(OlderNetworksTest, EntractionHiLoSplitAllInAndNamesWithSpaces)
{
    // Each figure in the betting is what the player adds: a b c has 0.50 + 2.50 + 17.00 = 20.00 in
    // and dd 1.00 + 19.00 = 20.00. The pot of 40.00 less the rake of 1.00 is split into two halves
    // of 19.50. The turn and river lines repeat the whole board, so just the last card of each is
    // new.
    const char* text = R"H(Game # 100 - Omaha Hi/Lo Pot Limit EUR 0.50/1.00 - Table "Test"

Players(max 6):
a b c                       (EUR 1,050.00 in seat 1)
dd                          (EUR 20.00 in seat 3)

Dealer:                     a b c
Small Blind:                a b c       (0.50)
Big Blind:                  dd          (1.00)

a b c                       Raise       (2.50)
dd                          All-In      (19.00)
a b c                       Call        (17.00)

Flop                        2d - 3d - Jc
Turn                        2d - 3d - Jc - Ks
River                       2d - 3d - Jc - Ks - 8h

a b c shows:                Ah - 4s - Kd - Kc
dd shows:                   Jd - Jh - 5c - 9s

a b c wins:                 EUR 19.50
dd wins:                    EUR 19.50
Rake:                       EUR 1.00

Game ended 2012-05-31 04:58:47 GMT+01:00
)H";
    const CHandReadResult read = CHandReader::Read(text, "entraction.txt");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    EXPECT_TRUE(read.messages.empty()) << Errors(read);
    EXPECT_EQ(read.format, HandFormat::Entraction);
    const CHand& h = read.hands[0];
    EXPECT_EQ(h.game, CHand::Game::Omaha);
    EXPECT_TRUE(h.hiLo);
    EXPECT_EQ(h.limit, CHand::Limit::PotLimit);
    EXPECT_EQ(h.seats[0].name, "a b c");
    EXPECT_EQ(h.seats[0].stack, 105000);
    // The second player sits in seat 3; the list has no entry for the empty seat between.
    EXPECT_EQ(h.seats[1].seatNumber, 3);
    // The button is given by name, not by number, and has to be matched to the seat of a player
    // whose name holds spaces. Heads-up the same player also posts the small blind.
    EXPECT_EQ(h.buttonSeat, 1);
    EXPECT_EQ(h.totalPot, 4000);
    EXPECT_EQ(h.rake, 100);
    EXPECT_EQ(Won(h), (std::map<std::string, HandAmount>{{"a b c", 1950}, {"dd", 1950}}));
    EXPECT_EQ(CCard::ListToString(h.seats[1].holeCards), "Jd Jh 5c 9s");
    // All four streets are there although nobody could bet after the all-in: the board lines alone
    // make a street.
    ASSERT_EQ(h.streets.size(), 4u);
    EXPECT_TRUE(h.streets[0].actions[1].allIn);
    // "All-In" does not say what kind of action it is. It brings dd to 20.00 against a bet of
    // 3.00, so it is a raise. Index 1 is the second voluntary action, as the blinds are not among
    // a street's actions.
    EXPECT_EQ(h.streets[0].actions[1].kind, CHand::ActionKind::Raise);
    // The literal is in two parts because a hex escape takes in every hex digit that follows it:
    // written as one, the 1 of "1,050.00" would become part of the escape. The comma also shows
    // that Format groups thousands.
    EXPECT_EQ(h.money.Format(h.seats[0].stack), "\xe2\x82\xac" "1,050.00");
}

TEST(OlderNetworksTest, EntractionHandCutShortIsRefusedAndTheNextHandRead)
{
    const std::string whole = test::ReadBytes(test::HandFixtures() / "entraction/entraction-10-hands.txt");
    // The first hand loses its last lines: the second header follows its betting.
    const std::size_t wins = whole.find("del1verance wins:");
    // The search starts at 10 to get past the header of the first hand and find the second.
    const std::size_t next = whole.find("Game # ", 10);
    const std::string text = whole.substr(0, wins) + whole.substr(next);
    const CHandReadResult read = CHandReader::Read(text, "cut.txt");
    // One of ten hands is lost and no more: the new header ends the damaged hand and begins the
    // next.
    EXPECT_EQ(read.hands.size(), 9u);
    ASSERT_FALSE(read.messages.empty());
    EXPECT_EQ(read.messages[0].severity, CHandMessage::Severity::Error);
    // Hands are counted from 1 in messages, while the vectors are indexed from 0.
    EXPECT_EQ(read.messages[0].hand, 1);
    EXPECT_NE(read.messages[0].text.find("cut short"), std::string::npos) << read.messages[0].text;
    // The listing keeps a refused hand, with its id and the reason, where Read leaves it out. That
    // is why it has ten entries against nine hands.
    const CHandListResult list = CHandReader::List(text, "cut.txt");
    ASSERT_EQ(list.hands.size(), 10u);
    EXPECT_EQ(list.hands[0].handId, "2646500717");
    EXPECT_FALSE(list.hands[0].refused.empty());
}

// A Boss Media session: two hands one after the other, the second with two players all-in at
// different depths and a third who covers them.
const char* const kBossMediaSession = R"H(<HISTORY ID="1" SESSION="s.xml" TABLE="T 1" GAME="GAME_THM" GAMETYPE="GAMETYPE_REAL" GAMEKIND="GAMEKIND_CASH" TABLECURRENCY="EUR" LIMIT="FL" STAKES="1.00/2.00" DATE="1395181248" TABLETOURNEYID="">
<PLAYER NAME="Ann Lee" SEAT="1" AMOUNT="50.00" STATE="STATE_PLAYING" DEALER="Y"></PLAYER>
<PLAYER NAME="bo" SEAT="2" AMOUNT="50.00" STATE="STATE_PLAYING" DEALER="N"></PLAYER>
<ACTION TYPE="HAND_BLINDS" PLAYER="Ann Lee" KIND="HAND_SB" VALUE="0.50"></ACTION>
<ACTION TYPE="HAND_BLINDS" PLAYER="bo" KIND="HAND_BB" VALUE="1.00"></ACTION>
<ACTION TYPE="HAND_DEAL" PLAYER="Ann Lee"><CARD LINK="12"></CARD><CARD LINK="25"></CARD></ACTION>
<ACTION TYPE="HAND_DEAL" PLAYER="bo"><CARD LINK="b"></CARD><CARD LINK="b"></CARD></ACTION>
<ACTION TYPE="ACTION_CALL" PLAYER="Ann Lee" VALUE="0.50"></ACTION>
<ACTION TYPE="ACTION_CHECK" PLAYER="bo"></ACTION>
<ACTION TYPE="HAND_BOARD" VALUE="BOARD_FLOP" POT="2.00" RAKE="0.00"><CARD LINK="0"></CARD><CARD LINK="14"></CARD><CARD LINK="28"></CARD></ACTION>
<ACTION TYPE="ACTION_BET" PLAYER="bo" VALUE="1.00"></ACTION>
<ACTION TYPE="ACTION_RAISE" PLAYER="Ann Lee" VALUE="2.00"></ACTION>
<ACTION TYPE="ACTION_FOLD" PLAYER="bo"></ACTION>
<SHOWDOWN NAME="HAND_SHOWDOWN" POT="3.90" RAKE="0.10">
<RESULT PLAYER="Ann Lee" WIN="3.90" HAND="$(STR_BY_DEFAULT)" WINCARDS=""></RESULT></SHOWDOWN></HISTORY>
<HISTORY ID="2" SESSION="s.xml" TABLE="T 1" GAME="GAME_OMA" GAMETYPE="GAMETYPE_REAL" GAMEKIND="GAMEKIND_CASH" TABLECURRENCY="EUR" LIMIT="PL" STAKES="1.00/2.00" DATE="1395181260" TABLETOURNEYID="">
<PLAYER NAME="Ann Lee" SEAT="1" AMOUNT="100.00" STATE="STATE_PLAYING" DEALER="N"></PLAYER>
<PLAYER NAME="bo" SEAT="2" AMOUNT="10.00" STATE="STATE_PLAYING" DEALER="N"></PLAYER>
<PLAYER NAME="cy" SEAT="3" AMOUNT="30.00" STATE="STATE_PLAYING" DEALER="Y"></PLAYER>
<PLAYER NAME="UNKNOWN" SEAT="4" AMOUNT="0.00" STATE="STATE_EMPTY" DEALER="N"></PLAYER>
<ACTION TYPE="HAND_BLINDS" PLAYER="Ann Lee" KIND="HAND_SB" VALUE="1.00"></ACTION>
<ACTION TYPE="HAND_BLINDS" PLAYER="bo" KIND="HAND_BB" VALUE="2.00"></ACTION>
<ACTION TYPE="ACTION_RAISE" PLAYER="cy" VALUE="7.00"></ACTION>
<ACTION TYPE="ACTION_RAISE" PLAYER="Ann Lee" VALUE="24.00"></ACTION>
<ACTION TYPE="ACTION_ALLIN" PLAYER="bo" VALUE="10.00"></ACTION>
<ACTION TYPE="ACTION_ALLIN" PLAYER="cy" VALUE="30.00"></ACTION>
<ACTION TYPE="ACTION_CALL" PLAYER="Ann Lee" VALUE="6.00"></ACTION>
<ACTION TYPE="HAND_BOARD" VALUE="BOARD_FLOP" POT="70.00" RAKE="0.00"><CARD LINK="1"></CARD><CARD LINK="15"></CARD><CARD LINK="29"></CARD></ACTION>
<ACTION TYPE="HAND_BOARD" VALUE="BOARD_TURN" POT="70.00" RAKE="0.00"><CARD LINK="1"></CARD><CARD LINK="15"></CARD><CARD LINK="29"></CARD><CARD LINK="43"></CARD></ACTION>
<ACTION TYPE="HAND_BOARD" VALUE="BOARD_RIVER" POT="69.00" RAKE="1.00"><CARD LINK="1"></CARD><CARD LINK="15"></CARD><CARD LINK="29"></CARD><CARD LINK="43"></CARD><CARD LINK="5"></CARD></ACTION>
<SHOWDOWN NAME="HAND_SHOWDOWN" POT="69.00" RAKE="1.00">
<RESULT PLAYER="bo" WIN="29.50" HAND="x"><CARD LINK="12"></CARD><CARD LINK="25"></CARD><CARD LINK="38"></CARD><CARD LINK="51"></CARD></RESULT>
<RESULT PLAYER="cy" WIN="39.50" HAND="x"><CARD LINK="11"></CARD><CARD LINK="24"></CARD><CARD LINK="37"></CARD><CARD LINK="50"></CARD></RESULT>
<RESULT PLAYER="Ann Lee" WIN="0.00" HAND="$(STR_G_MUCK)"><CARD LINK="10"></CARD><CARD LINK="23"></CARD><CARD LINK="36"></CARD><CARD LINK="49"></CARD></RESULT>
</SHOWDOWN></HISTORY>
)H";

TEST(OlderNetworksTest, BossMediaSessionOfHandsWithCardNumbersAndSidePots)
{
    const CHandReadResult read = CHandReader::Read(kBossMediaSession, "session.xml");
    ASSERT_EQ(read.hands.size(), 2u) << Errors(read);
    EXPECT_TRUE(read.messages.empty()) << Errors(read);
    EXPECT_EQ(read.format, HandFormat::BossMedia);
    const CHand& a = read.hands[0];
    EXPECT_EQ(a.handId, "1");
    EXPECT_EQ(a.limit, CHand::Limit::FixedLimit);
    // Ann Lee is the hero because her dealt cards have numbers, while bo's are both written "b".
    ASSERT_GE(a.hero, 0);
    EXPECT_EQ(a.seats[a.hero].name, "Ann Lee");
    // Thirteen numbers to a suit, diamonds, clubs, hearts, spades, the ace first.
    EXPECT_EQ(CCard::ListToString(a.seats[a.hero].holeCards), "Kd Kc");
    EXPECT_EQ(test::StreetsText(a), "PREFLOP FLOP[Ad2c3h]");
    // The raise to 2.00 over the bet of 1.00 is not called: 1.00 goes back, 4.00 stays in.
    EXPECT_EQ(a.totalPot, 400);
    EXPECT_EQ(a.rake, 10);
    EXPECT_EQ(Won(a), (std::map<std::string, HandAmount>{{"Ann Lee", 390}}));
    EXPECT_EQ(a.money.Format(a.totalPot), "\xe2\x82\xac" "4.00");

    const CHand& b = read.hands[1];
    EXPECT_EQ(b.seats.size(), 3u); // the empty seat is no player
    EXPECT_EQ(b.game, CHand::Game::Omaha);
    // No cards are dealt face up in this hand, only shown at the end, and a showdown makes nobody
    // the hero.
    EXPECT_EQ(b.hero, -1);
    // Raises and all-ins state what the player then has in, calls what he adds. Ann Lee raises to
    // 24.00 and calls 6.00 more for 30.00, cy is all-in for 30.00 and bo for 10.00. That gives 3 x
    // 10.00 = 30.00 and 2 x 20.00 = 40.00. Counting the blinds on top of the raises would give a
    // different pot.
    ASSERT_EQ(b.pots.size(), 2u);
    EXPECT_EQ(b.pots[0].amount, 3000);
    EXPECT_EQ(Eligible(b, b.pots[0]), "Ann Lee, bo, cy");
    EXPECT_EQ(b.pots[1].amount, 4000);
    EXPECT_EQ(Eligible(b, b.pots[1]), "Ann Lee, cy");
    EXPECT_EQ(b.totalPot, 7000);
    EXPECT_EQ(b.rake, 100);
    // The winners' 29.50 and 39.50 with the rake of 1.00 come to the 70.00 of both pots.
    EXPECT_EQ(Won(b), (std::map<std::string, HandAmount>{{"bo", 2950}, {"cy", 3950}}));
    // The mucked hand's cards are known, the muck shows none.
    EXPECT_EQ(CCard::ListToString(b.seats[0].holeCards), "Jd Jc Jh Js");
}

TEST(OlderNetworksTest, DamagedXmlRefusesItsHandWithAReasonAndKeepsTheOthers)
{
    struct CCase {
        const char* what;
        std::string from, to, reason;
    };
    // Each fragment is found first in hand 1, so hand 2 stays whole. Card numbers run from 0 to
    // 51, which makes 52 the first that is no card. The call of 5.00 is refused because Ann Lee
    // has 0.50 in against 1.00 and owes 0.50. The entity is not declared in the text, and the hand
    // is refused rather than read with a made-up name.
    const CCase cases[] = {
        {"unclosed element", "<ACTION TYPE=\"ACTION_CHECK\" PLAYER=\"bo\"></ACTION>", "<ACTION TYPE=\"ACTION_CHECK\" PLAYER=\"bo\">", "malformed"},
        {"entity never expanded", "NAME=\"bo\" SEAT=\"2\" AMOUNT=\"50.00\"", "NAME=\"&xxe;\" SEAT=\"2\" AMOUNT=\"50.00\"", "malformed"},
        {"card number beyond the deck", "<CARD LINK=\"14\">", "<CARD LINK=\"52\">", "no card"},
        {"a call beyond the bet", "<ACTION TYPE=\"ACTION_CALL\" PLAYER=\"Ann Lee\" VALUE=\"0.50\">",
         "<ACTION TYPE=\"ACTION_CALL\" PLAYER=\"Ann Lee\" VALUE=\"5.00\">", "more than the bet"},
        {"cut short", "</SHOWDOWN></HISTORY>\n<HISTORY ID=\"2\"", "\n<HISTORY ID=\"2\"", "cut short"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kBossMediaSession;
        const std::size_t at = text.find(c.from);
        // Stops at a fragment that no longer occurs, before the replacement would be tried with an
        // invalid position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const CHandReadResult read = CHandReader::Read(text, "session.xml");
        // The second hand must survive whatever happened to the first, even when an element is
        // left open and the damage has no end of its own.
        ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
        EXPECT_EQ(read.hands[0].handId, "2");
        // One damaged hand gives one message, not a trail of errors that follow from the first.
        ASSERT_EQ(read.messages.size(), 1u) << Errors(read);
        EXPECT_EQ(read.messages[0].severity, CHandMessage::Severity::Error);
        EXPECT_EQ(read.messages[0].hand, 1);
        // The id is reported although the hand was refused, so a user can find it in his file.
        EXPECT_EQ(read.messages[0].handId, "1");
        EXPECT_NE(read.messages[0].text.find(c.reason), std::string::npos) << read.messages[0].text;
        // The listing shows both hands, the refused one among them.
        EXPECT_EQ(CHandReader::List(text, "session.xml").hands.size(), 2u);
    }
}

// Two Merge hands in one file, each <game> after the <description> of its own game.
const char* const kMergeFile = R"H(<description type="Holdem" stakes="Limit $2/$4"/>
<game id="9-1" starttime="20120529015906" numholecards="2" gametype="2" seats="6" realmoney="true" data="20120529|Table One (9)|9|9-1|false">
	<players dealer="0">
		<player seat="0" nickname="Sam Spade" balance="$40.00" dealtin="true" />
		<player seat="2" nickname="bo" balance="$40.00" dealtin="true" />
	</players>
	<round id="BLINDS" sequence="1">
		<event sequence="1" type="SMALL_BLIND" player="0" amount="1.00"/>
		<event sequence="2" type="BIG_BLIND" player="2" amount="2.00"/>
	</round>
	<round id="PREFLOP" sequence="2">
		<cards type="HOLE" cards="As,Ks" player="0"/>
		<event sequence="3" type="RAISE" player="0" amount="4.00"/>
		<event sequence="4" type="CALL" player="2" amount="2.00"/>
	</round>
	<round id="POSTFLOP" sequence="3">
		<event sequence="5" type="BET" player="2" amount="2.00"/>
		<event sequence="6" type="RAISE" player="0" amount="4.00"/>
		<event sequence="7" type="FOLD" player="2"/>
		<cards type="COMMUNITY" cards="2h,7h,9c"/>
	</round>
	<round id="END_OF_FOLDED_GAME" sequence="4">
		<winner amount="14.00" uncalled="false" potnumber="1" player="0" pottype="n"/>
	</round>
</game>
<description type="Omaha Hi-Lo" stakes="Pot Limit ($1/$2)"/>
<game id="9-2" starttime="20120529020000" numholecards="4" gametype="9" seats="6" realmoney="true" data="20120529|Table One (9)|9|9-2|false">
	<players dealer="2">
		<player seat="0" nickname="Sam Spade" balance="$54.00" dealtin="true" />
		<player seat="2" nickname="bo" balance="$10.00" dealtin="true" />
		<player seat="3" nickname="cy" balance="$30.00" dealtin="false" />
	</players>
	<round id="BLINDS" sequence="1">
		<event sequence="1" type="SMALL_BLIND" player="2" amount="1.00"/>
		<event sequence="2" type="BIG_BLIND" player="0" amount="2.00"/>
	</round>
	<round id="PREFLOP" sequence="2">
		<event sequence="3" type="ALL_IN" player="2" amount="9.00"/>
		<event sequence="4" type="RAISE" player="0" amount="20.00"/>
	</round>
	<round id="POSTFLOP" sequence="3"><cards type="COMMUNITY" cards="2d,3d,Jc"/></round>
	<round id="POSTTURN" sequence="4"><cards type="COMMUNITY" cards="2d,3d,Jc,Ks"/></round>
	<round id="POSTRIVER" sequence="5"><cards type="COMMUNITY" cards="2d,3d,Jc,Ks,8h"/></round>
	<round id="SHOWDOWN" sequence="6">
		<cards type="SHOWN" cards="Ah,4s,Kd,Kc" player="0"/>
		<cards type="SHOWN" cards="Jd,Jh,5c,9s" player="2"/>
	</round>
	<round id="END_OF_GAME" sequence="7">
		<winner amount="10.00" uncalled="true" potnumber="2" player="0" pottype="n"/>
		<winner amount="9.50" uncalled="false" potnumber="1" player="0" pottype="h"/>
		<winner amount="9.50" uncalled="false" potnumber="1" player="2" pottype="l"/>
	</round>
</game>
)H";

// A Merge raise states what the player then has in on the street, but an ALL_IN states what he
// adds. In hand 9-1 the raise to 4.00 and the call of 2.00 on a blind of 2.00 make 8.00. In hand
// 9-2 the all-in of 9.00 on a small blind of 1.00 makes 10.00. Reading both kinds alike would give
// one of the hands a wrong pot.
TEST(OlderNetworksTest, MergeFileOfHandsWithoutARootEachWithItsOwnGame)
{
    const CHandReadResult read = CHandReader::Read(kMergeFile, "merge.xml");
    ASSERT_EQ(read.hands.size(), 2u) << Errors(read);
    EXPECT_TRUE(read.messages.empty()) << Errors(read);
    EXPECT_EQ(read.format, HandFormat::Merge);

    const CHand& a = read.hands[0];
    // The table name stands nowhere but in the second field of the data attribute, between the
    // bars.
    EXPECT_EQ(a.table, "Table One (9)");
    // Limit and game come from the description before the game. The second hand has a different
    // one, so a reader that kept the first for the whole file would fail further down.
    EXPECT_EQ(a.limit, CHand::Limit::FixedLimit);
    EXPECT_EQ(a.game, CHand::Game::Holdem);
    EXPECT_EQ(a.seats[1].seatNumber, 3); // the site counts seats from 0
    EXPECT_EQ(a.buttonSeat, 1);
    ASSERT_GE(a.hero, 0);
    EXPECT_EQ(a.seats[a.hero].name, "Sam Spade");
    // Folded on the flop: the winner's 14.00 holds his own unmatched 2.00, which goes back.
    EXPECT_EQ(a.totalPot, 1200);
    // The file states no rake, so it is what the winners leave of the pot. Here that is nothing,
    // once the 2.00 that went back is taken off both the pot and the win; otherwise the figures
    // would not agree.
    EXPECT_EQ(a.rake, 0);
    EXPECT_EQ(Won(a), (std::map<std::string, HandAmount>{{"Sam Spade", 1200}}));
    ASSERT_EQ(a.returns.size(), 1u);
    EXPECT_EQ(a.returns[0].amount, 200);

    const CHand& b = read.hands[1];
    EXPECT_EQ(b.game, CHand::Game::Omaha);
    EXPECT_TRUE(b.hiLo);
    EXPECT_EQ(b.limit, CHand::Limit::PotLimit);
    // A player who sits out keeps his place in the seats and is marked as not dealt in, unlike the
    // empty chair of Boss Media, which is left out.
    EXPECT_FALSE(b.seats[2].dealtIn);
    // The raise to 20.00 over an all-in of 10.00: 10.00 back, written as an uncalled winner.
    EXPECT_EQ(b.totalPot, 2000);
    // Again a difference: 20.00 in the pot less 9.50 and 9.50 won is 1.00.
    EXPECT_EQ(b.rake, 100);
    EXPECT_EQ(Won(b), (std::map<std::string, HandAmount>{{"Sam Spade", 950}, {"bo", 950}}));
    // The history has three winner elements, but the uncalled one is a return and not a
    // collection. Of the two left, the second is the low half, marked by pottype "l".
    ASSERT_EQ(b.collections.size(), 2u);
    EXPECT_TRUE(b.collections[1].low);
    ASSERT_EQ(b.returns.size(), 1u);
    EXPECT_FALSE(b.returns[0].inferred); // the history gives it back in a line of its own
}

TEST(OlderNetworksTest, MergeHandWithoutItsEndOrWithAnUnknownEventIsRefused)
{
    std::string cut = kMergeFile;
    // Takes out the first closing tag, which is that of hand 9-1; the 7 is the length of
    // "</game>".
    cut.erase(cut.find("</game>"), 7);
    CHandReadResult read = CHandReader::Read(cut, "merge.xml");
    // The first hand runs into the second's description: its end is missing.
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    EXPECT_EQ(read.hands[0].handId, "9-2");
    ASSERT_EQ(read.messages.size(), 1u) << Errors(read);
    EXPECT_NE(read.messages[0].text.find("cut short"), std::string::npos) << read.messages[0].text;

    std::string odd = kMergeFile;
    // "CALL" occurs in the first hand alone, so the second is left to be read. An unknown event
    // cannot be skipped, because the money it may have moved would be missing from the pot.
    odd.replace(odd.find("type=\"CALL\""), 11, "type=\"DOUBLE\"");
    read = CHandReader::Read(odd, "merge.xml");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    ASSERT_EQ(read.messages.size(), 1u) << Errors(read);
    EXPECT_NE(read.messages[0].text.find("DOUBLE"), std::string::npos) << read.messages[0].text;
    EXPECT_EQ(read.messages[0].line, 14); // the line of the event in the file

    // The whole file on one line: the first hand is read, and the one after it is not lost silently.
    std::string oneLine = kMergeFile;
    // The newlines here stand between tags, so the XML stays well formed without them. What is
    // lost is the line start by which the second hand would be found.
    std::erase(oneLine, '\n');
    read = CHandReader::Read(oneLine, "merge.xml");
    ASSERT_EQ(read.hands.size(), 1u) << Errors(read);
    EXPECT_EQ(read.hands[0].handId, "9-1");
    EXPECT_EQ(read.hands[0].totalPot, 1200);
    ASSERT_EQ(read.messages.size(), 1u) << Errors(read);
    // A warning and not an error, as the hand that was read is sound; the message tells the user
    // that the file holds more than he got.
    EXPECT_EQ(read.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_NE(read.messages[0].text.find("another hand follows on the same line"), std::string::npos);
}

TEST(OlderNetworksTest, XmlFixturesAgreeWithTheirOwnFigures)
{
    // Boss Media's pots and rake and Merge's winners agree with the actions in every public hand.
    for (const char* folder : {"bossmedia", "merge"}) {
        for (const auto& entry : std::filesystem::directory_iterator(test::HandFixtures() / folder)) {
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            const CHandReadResult read = CHandReader::Read(test::ReadBytes(entry.path()), name);
            // This fixture holds a hand that was called off. It must give its one message saying
            // so, and the checks below, which want a hand and no message, do not apply to it.
            if (name == "merge-cancelled.txt") {
                ASSERT_EQ(read.messages.size(), 1u);
                EXPECT_NE(read.messages[0].text.find("was cancelled"), std::string::npos);
                continue;
            }
            EXPECT_TRUE(read.messages.empty()) << Errors(read);
            ASSERT_EQ(read.hands.size(), 1u);
            // The actions, added up, must come to the same pot as the one the hand reports. An
            // action read as a total instead of an addition, or the other way round, would show up
            // here.
            EXPECT_EQ(read.hands[0].computedPot, read.hands[0].totalPot);
        }
    }
}

TEST(OlderNetworksTest, TextAndXmlFilesJoinedTogetherGiveEveryHandOfEach)
{
    // "cat" of every file of the four sites, XML among text, each hand read as on its own.
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"ongame", "entraction", "bossmedia", "merge"})
        for (const auto& entry : std::filesystem::directory_iterator(test::HandFixtures() / folder)) files.push_back(entry.path());
    // The order of a directory listing is not specified, so sorting makes the joined text the same
    // on every run. Comparing file names without their folders lets files of different sites fall
    // next to each other instead of staying in blocks.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::string joined;
    std::vector<std::string> expected;
    for (const auto& file : files) {
        const std::string bytes = test::ReadBytes(file);
        // The joined text and the expected list grow in the same pass over the files, so their
        // orders agree by construction.
        joined += bytes;
        // Each file is first listed alone. The refusal reason is part of the entry, so a hand
        // refused on its own must be refused for the same reason within the joined text, and one
        // that reads alone must still read.
        for (const CHandListing& l : CHandReader::List(bytes, "one").hands)
            expected.push_back(l.handId + " " + std::to_string(l.totalPot) + " " + l.refused);
    }
    std::vector<std::string> got;
    const CHandListResult list = CHandReader::List(joined, "all.txt");
    for (const CHandListing& l : list.hands) got.push_back(l.handId + " " + std::to_string(l.totalPot) + " " + l.refused);
    // Comparing the vectors checks order and repeats as well: a hand lost, read twice or merged
    // with its neighbour makes them differ.
    EXPECT_EQ(got, expected);
    // Without a lower bound two empty lists would be equal, and the test would pass with no
    // fixtures found.
    EXPECT_GE(got.size(), 25u);
    EXPECT_TRUE(list.messages.empty());
}

} // namespace
} // namespace potflow

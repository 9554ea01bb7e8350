// What each site writes its own way: headers and game names from the table of site formats, the
// Russian PokerStars client, files joined together, old files, runs of the board, and the listing
// made from the same reading as the drawing.

#include "HandTestSupport.h"

#include "hands/HandReader.h"
#include "hands/SiteFormat.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

using test::HandFixtures;
using test::ReadBytes;
using test::StreetsText;

// Goes into failed assertions, so that a hand that was not read prints its reasons. The test of
// old files also searches this text, so a change to its form can break more than failure output.
std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

// A heads-up hand in the PokerStars layout under `header`: Ann raises, Bob folds.
std::string StarsHand(const std::string& header, const std::string& table = "Table 'T' 6-max Seat #1 is the button",
                      const std::string& ann = "Ann", const std::string& bob = "Bob")
{
    // The figures balance: Ann has $0.30 in, Bob $0.10, $0.20 goes back to Ann, and the $0.20 left
    // is both what she collects and the total pot. Change one and the others must follow. The text
    // ends with a line end, which the test of joined files counts on when it takes off the last
    // character.
    return header + "\n" + table + "\nSeat 1: " + ann + " ($10 in chips)\nSeat 2: " + bob +
           " ($10 in chips)\n" + ann + ": posts small blind $0.05\n" + bob +
           ": posts big blind $0.10\n*** HOLE CARDS ***\n" + ann + ": raises $0.20 to $0.30\n" + bob +
           ": folds\nUncalled bet ($0.20) returned to " + ann + "\n" + ann +
           " collected $0.20 from pot\n*** SUMMARY ***\nTotal pot $0.20 | Rake $0\n";
}

// Each header stands over the same table line and the same hand, so a difference between two cases
// can come only from the header.
TEST(SiteFormatTest, HeadersGiveTheSiteGameLimitAndCap)
{
    struct CCase {
        const char* header;
        Site site;
        CHand::Game game;
        CHand::Limit limit;
        bool cap;
    };
    // Short deck is spelled three ways here: "6+" before the game, "6+" after the limit, and
    // "ShortDeck". The home game puts a club name with a slash, quotes, brackets and a dash before
    // the game, and none of that may be taken for the blinds or the game. Only the header with "$4
    // Cap" among its stakes expects a cap.
    const CCase cases[] = {
        {"PokerStars Hand #1:  Hold'em No Limit ($0.05/$0.10 USD) - 2020/01/01 12:00:00 ET", Site::PokerStars,
         CHand::Game::Holdem, CHand::Limit::NoLimit, false},
        {"PokerStars Game #12: Hold'em Pot Limit ($0.05/$0.10) - 2005/06/01 - 12:00:00 (ET)", Site::PokerStars,
         CHand::Game::Holdem, CHand::Limit::PotLimit, false},
        {"PokerStars Hand #2:  Hold'em No Limit ($0.05/$0.10 - $4 Cap - USD) - 2020/01/01 12:00:00 ET",
         Site::PokerStars, CHand::Game::Holdem, CHand::Limit::NoLimit, true},
        {"PokerStars Hand #3:  6+ Hold'em No Limit ($0.05/$0.10) - 2020/01/01 12:00:00 ET", Site::PokerStars,
         CHand::Game::ShortDeckHoldem, CHand::Limit::NoLimit, false},
        {"PokerStars Hand #3:  Hold'em No Limit 6+ ($0.05/$0.10) - 2020/01/01 12:00:00 ET", Site::PokerStars,
         CHand::Game::ShortDeckHoldem, CHand::Limit::NoLimit, false},
        {"PokerStars Home Game Hand #4: {Club \"A/B\" (1) - x} Omaha Pot Limit ($0.05/$0.10) - 2020/01/01 12:00:00 ET",
         Site::PokerStars, CHand::Game::Omaha, CHand::Limit::PotLimit, false},
        {"Poker Hand #HD5: PLO ($0.05/$0.10) - 2020/01/01 12:00:00", Site::GGPoker, CHand::Game::Omaha,
         CHand::Limit::PotLimit, false},
        {"Poker Hand #HD6: PLO-5 ($0.05/$0.10) - 2020/01/01 12:00:00", Site::GGPoker, CHand::Game::FiveCardOmaha,
         CHand::Limit::PotLimit, false},
        {"Poker Hand #HD7: PLO-6 ($0.05/$0.10) - 2020/01/01 12:00:00", Site::GGPoker, CHand::Game::SixCardOmaha,
         CHand::Limit::PotLimit, false},
        {"Poker Hand #SD8: ShortDeck No Limit ($0.05/$0.10) - 2020/01/01 12:00:00", Site::GGPoker,
         CHand::Game::ShortDeckHoldem, CHand::Limit::NoLimit, false},
        // Other clients in PokerStars' layout, named in their first line.
        {"PokerMaster Hand #9: Hold'em No Limit ($0.05/$0.10) - 2020/01/01 12:00:00", Site::StarsLayout,
         CHand::Game::Holdem, CHand::Limit::NoLimit, false},
        {"德州扑克 Game #10: Omaha Pot Limit ($0.05/$0.10) - 2020/01/01 12:00:00", Site::StarsLayout,
         CHand::Game::Omaha, CHand::Limit::PotLimit, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.header);
        const CHandReadResult r = CHandReader::Read(StarsHand(c.header), "h.txt");
        // An ASSERT leaves the whole test, so the headers after a failing one are not tried. It
        // has to come before hands[0], which does not exist when nothing was read.
        ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
        const CHand& h = r.hands[0];
        // The site is kept twice, for the file as a whole and for the hand, and the two must
        // agree.
        EXPECT_EQ(r.format, c.site);
        EXPECT_EQ(h.site, c.site);
        EXPECT_EQ(h.game, c.game);
        EXPECT_EQ(h.limit, c.limit);
        EXPECT_EQ(h.cap, c.cap);
        // Amounts are whole cents: the $0.20 of the summary line is 20.
        EXPECT_EQ(h.totalPot, 20);
    }
}

TEST(SiteFormatTest, TableAndPlayerNamesKeepWhatTheyHold)
{
    const std::string header = "PokerStars Hand #11:  Hold'em No Limit ($0.05/$0.10 USD) - 2020/01/01 12:00:00 ET";
    // The table's name has an apostrophe inside its quotes, so it must run on to the quote before
    // "9-max" and not stop in "it's". Bob's name holds a bracket of its own ahead of the one that
    // opens his stack: "Seat 2: Bob (x) ($10 in chips)".
    const CHandReadResult r = CHandReader::Read(
        StarsHand(header, "Table 'Club 1/2 [Deep] \"Fun\" - it's on' 9-max Seat #1 is the button", "王小明", "Bob (x)"),
        "h.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_EQ(r.hands[0].table, "Club 1/2 [Deep] \"Fun\" - it's on");
    EXPECT_EQ(r.hands[0].seatCount, 9);
    ASSERT_EQ(r.hands[0].Winners().size(), 1u);
    // A winner's player is an index into seats, counted from 0, and not the seat number the
    // history prints.
    EXPECT_EQ(r.hands[0].seats[r.hands[0].Winners()[0].player].name, "王小明");
}

TEST(SiteFormatTest, TheRussianClientIsReadThroughItsTableOfWords)
{
    const CHandReadResult r = CHandReader::Read(
        ReadBytes(HandFixtures() / "pokerstars" / "ru-locale-river-all-in.txt"), "ru.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    // Warnings count here too: a hand that was read but left a message behind fails this line.
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.handId, "260693414028");
    EXPECT_EQ(h.table, "Agelaos V");
    EXPECT_EQ(h.buttonSeat, 4);
    // "делает рейз $0.06 $0.08" raises by 0.06 to 0.08.
    ASSERT_GE(h.streets.size(), 1u);
    // The second action before the flop. Its total is what the player has raised to, 8 cents, and
    // not the 6 cents the raise added.
    EXPECT_EQ(h.streets[0].actions[1].kind, CHand::ActionKind::Raise);
    EXPECT_EQ(h.streets[0].actions[1].total, 8);
    EXPECT_EQ(h.returns.size(), 1u);
    // What a player shows is kept in the client's own language; the table of words does not reach
    // into it.
    EXPECT_EQ(h.showdown[0].description, "тройку [валеты]");
    EXPECT_EQ(h.rake, 10);

    // The phrases leave names and amounts as they are, wherever they stand.
    const CSiteLanguage& ru = CSiteLanguage::PokerStarsRussian();
    // The player's name here is itself the Russian word for a table, and the next one's is the
    // word for hold'em. Both stay as they are, while the words around them change.
    EXPECT_EQ(ru.Translate("Место 3: Стол ($1 фишек)", false), "Seat 3: Стол ($1 in chips)");
    // The Russian line sets the two amounts side by side, so the "to" between $1 and $3 has to be
    // put in.
    EXPECT_EQ(ru.Translate("Холдем: делает рейз $1 $3 и олл-ин", false), "Холдем: raises $1 to $3 and is all-in");
    // Without its amounts the phrase is not a raise, and the line comes back unchanged.
    EXPECT_EQ(ru.Translate("a: делает рейз", false), "a: делает рейз");
}

TEST(SiteFormatTest, ThePlainListOfWhatIsReadComesFromTheTable)
{
    // Every site by its name, once, grouped by kind: "PokerStars, GGPoker, ... text, ..., or PHH".
    const std::string list = CSiteFormat::ReadableList();
    // rfind with position 0 looks only at the very start, so a result of 0 means that the list
    // begins with these names.
    EXPECT_EQ(list.rfind("PokerStars, GGPoker", 0), 0u) << list;
    // The ending is eight characters long, counting the comma and both spaces. On a list shorter
    // than that, substr would throw.
    EXPECT_EQ(list.substr(list.size() - 8), ", or PHH") << list;
    EXPECT_NE(list.find("Full Tilt"), std::string::npos) << list;
    // Formats without a name are passed over. An empty name would be found at the start by find
    // and at the end by rfind, and would fail the check that a name stands there once.
    for (const CSiteFormat& f : CSiteFormat::All())
        if (*f.name) {
            EXPECT_NE(list.find(f.name), std::string::npos) << f.name;
            // The first and the last place being the same means one occurrence. It also means that
            // no listed name may be part of another listed one.
            EXPECT_EQ(list.find(f.name), list.rfind(f.name)) << f.name;
        }
    EXPECT_STREQ(CSiteFormat::NameOf(Site::FullTilt), "Full Tilt");
    // The Americas Cardroom header is one of WPN's with its table line, and none without it.
    EXPECT_EQ(CHandReader::DetectFormat("Game Hand #62 - Tournament #23 - Holdem(No Limit) - 2020/12/15 22:05:21 UTC\n"
                                        "Table '1' 9-max Seat #1 is the button\n"),
              Site::Wpn);
    EXPECT_EQ(CHandReader::DetectFormat("Game Hand #62 - Tournament #23 - Holdem(No Limit) - 2020/12/15 22:05:21 UTC\n"
                                        "Dear diary\n"),
              Site::Unknown);
    // "Hand #1:" stands in this line much as in a real header, yet it must not be enough to make
    // the text a hand history. The single message is about the file, so it names neither a hand
    // nor a line.
    const CHandReadResult r = CHandReader::Read("Dear Hand #1: diary,\nnothing happened.\n", "diary.txt");
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].Describe(), "diary.txt: " + CHandReader::NotAHandHistory());
    // The refusal carries the same list that was checked above, so a site added to the table shows
    // up in the message as well.
    EXPECT_EQ(CHandReader::NotAHandHistory(),
              "this is not a hand history Potflow can read (" + list + ")");
}

TEST(SiteFormatTest, JoinedFilesStartAHandAtEachByteOrderMarkAndKeepRepeatedHands)
{
    const std::string one = StarsHand("PokerStars Hand #21:  Hold'em No Limit ($0.05/$0.10 USD) - 2020/01/01 12:00:00 ET");
    const std::string two = StarsHand("PokerStars Hand #22:  Hold'em No Limit ($0.05/$0.10 USD) - 2020/01/01 12:01:00 ET");
    // "cat a.txt b.txt a.txt": each file starts with its mark, the first without a blank line
    // before it; the same hand twice is two hands.
    // The second file's last line has no line end: the third file's mark follows on that line.
    std::string unended = two;
    unended.pop_back();
    // Three parts, each behind a UTF-8 byte order mark. The middle one lacks its line end, so the
    // third mark comes straight after "Rake $0" and the reader has to find it inside a line.
    const std::string joined = "\xEF\xBB\xBF" + one + "\xEF\xBB\xBF" + unended + "\xEF\xBB\xBF" + one;
    const CHandReadResult r = CHandReader::Read(joined, "all.txt");
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    ASSERT_EQ(r.hands.size(), 3u);
    EXPECT_EQ(r.hands[0].handId, "21");
    EXPECT_EQ(r.hands[1].handId, "22");
    EXPECT_EQ(r.hands[2].handId, "21");
    // The listing must cut the text into the same three hands as the full reading does.
    EXPECT_EQ(CHandReader::List(joined, "all.txt").hands.size(), 3u);
    // A part in Windows-1252 makes the whole file so: the mark then reads as "ï»¿".
    const CHandReadResult cp = CHandReader::Read(joined + "\xE9\n", "all.txt");
    // E9 opens a sequence of three bytes in UTF-8 and a line end cannot continue it, so the joined
    // text is no longer valid UTF-8. Only the number of hands is checked here, not the messages.
    EXPECT_EQ(cp.hands.size(), 3u) << AllMessages(cp);
}

TEST(SiteFormatTest, OldFilesWithASittingOutPlayerWhoActsAndRepeatedHoleCards)
{
    // Ann raises to 60, Bob's blind of 10 and call of 50 make 60, and Cy leaves his blind of 20:
    // 140 in all. Ann's bet of 100 on the flop is not part of it.
    const std::string text =
        "PokerStars Game #31: Tournament #9, $10+$1 Hold'em No Limit - Level I (10/20) - 2005/06/01 - 12:00:00 (ET)\n"
        "Table '9 1' Seat #1 is the button\n"
        "Seat 1: Ann (1500 in chips)\nSeat 2: Bob (1500 in chips) is sitting out\nSeat 3: Cy (1500 in chips)\n"
        "Bob: posts small blind 10\nCy: posts big blind 20\n*** HOLE CARDS ***\n*** HOLE CARDS ***\n"
        "Bob has returned\nAnn: raises 40 to 60\nBob: calls 50\nCy: folds\n"
        "*** FLOP *** [2c 7d Kh]\nBob: checks\nAnn: bets 100\nBob: folds\n"
        "Ann collected 140 from pot\n*** SUMMARY ***\nTotal pot 140 | Rake 0\n";
    const CHandReadResult r = CHandReader::Read(text, "old.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    const CHand& h = r.hands[0];
    // Bob's seat line says that he sits out, but he posts a blind, returns and calls. What he does
    // outweighs the seat line.
    EXPECT_TRUE(h.seats[1].dealtIn);
    EXPECT_FALSE(h.seats[1].sittingOut);
    EXPECT_EQ(h.totalPot, 140);
    // No "Uncalled bet" line: the bet of 100 nobody called goes back all the same.
    ASSERT_EQ(h.returns.size(), 1u);
    EXPECT_EQ(h.returns[0].amount, 100);
    EXPECT_TRUE(h.returns[0].inferred);

    // Hole cards dealt again after the betting began are not a repeated line but two hands run
    // together.
    std::string twice = text;
    // Replacing no characters is an insertion, here just ahead of the flop. The doubled line
    // before the betting stays in the text, so only the new one can be the cause of the refusal.
    twice.replace(twice.find("*** FLOP ***"), 0, "*** HOLE CARDS ***\n");
    const CHandReadResult bad = CHandReader::Read(twice, "old.txt");
    // The hand is refused as a whole, not handed back up to the point where it went wrong.
    EXPECT_TRUE(bad.hands.empty());
    EXPECT_NE(AllMessages(bad).find("the hole cards are dealt twice"), std::string::npos) << AllMessages(bad);
}

TEST(SiteFormatTest, FullTiltRunsTheBoardTwice)
{
    // Both players are in for $500, Ann with her blind of $10 and a call of $490. The pot of
    // $1,000 less the $1 rake leaves $999, or $499.50 for each run. "Ann: good luck" is chat in
    // the middle of the showdown and must give neither an action nor a message.
    const std::string text =
        "Full Tilt Poker Game #41: Table Iowa (heads up) - $5/$10 - No Limit Hold'em - 12:40:19 ET - 2011/01/06\n"
        "Seat 1: Ann ($1,000)\nSeat 2: Bob Two ($500)\n"
        "Bob Two posts the small blind of $5\nAnn posts the big blind of $10\nThe button is in seat #2\n"
        "*** HOLE CARDS ***\nBob Two raises to $500, and is all in\nAnn calls $490\n"
        "Bob Two shows [Ah Kh]\nAnn shows [Qd Qc]\nAnn: good luck\n"
        "*** FLOP *** [2s 8d Jc]\n"
        "*** TURN 1 *** [2s 8d Jc] [3d]\n*** RIVER 1 *** [2s 8d Jc 3d] [Kd]\n"
        "*** TURN 2 *** [2s 8d Jc] [7h]\n*** RIVER 2 *** [2s 8d Jc 7h] [9c]\n"
        "*** SHOW DOWN 1 ***\nBob Two wins the pot ($499.50) with a pair of Kings\n"
        "*** SHOW DOWN 2 ***\nAnn wins the pot ($499.50) with a pair of Queens\n"
        "*** SUMMARY ***\nTotal pot $1,000 | Rake $1\nHand was run twice\n";
    const CHandReadResult r = CHandReader::Read(text, "ft.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.runCount, 2);
    // Runs are counted from 1. Each board is the shared flop followed by that run's own turn and
    // river.
    EXPECT_EQ(CCard::ListToString(h.Board(1)), "2s 8d Jc 3d Kd");
    EXPECT_EQ(CCard::ListToString(h.Board(2)), "2s 8d Jc 7h 9c");
    ASSERT_EQ(h.collections.size(), 2u);
    // The lines that award the pot do not name a run; it comes from the numbered showdown heading
    // they stand under.
    EXPECT_EQ(h.collections[0].run, 1);
    EXPECT_EQ(h.collections[1].run, 2);
    // The comma in "$1,000" only groups the digits: 100000 cents.
    EXPECT_EQ(h.totalPot, 100000);
    EXPECT_EQ(h.rake, 100);
}

TEST(SiteFormatTest, GGPokerOwnWordsMissedBlindsAndStraddles)
{
    // Before the flop Hero leaves $0.05, b2 $0.10 and a1 $0.05, while c3 and d4 have $0.20 each:
    // $0.60. The flop adds $0.10 twice, which makes the $0.80 that c3 collects.
    const std::string text =
        "Poker Hand #HD51: PLO-5 ($0.05/$0.10) - 2020/01/01 12:00:00\n"
        "Table 'NLHGold2' 6-max Seat #1 is the button\n"
        "Seat 1: a1 ($10 in chips)\nSeat 2: Hero ($10 in chips)\nSeat 3: b2 ($10 in chips)\nSeat 4: c3 ($10 in chips)\n"
        "Seat 5: d4 ($10 in chips)\n"
        "Hero: posts small blind $0.05\nb2: posts big blind $0.10\nc3: posts straddle $0.20\n"
        "d4: posts missed blind $0.10\na1: posts missed blind $0.05\n"
        "*** HOLE CARDS ***\nDealt to Hero [As Ad Kc Qd 2h]\n"
        "d4: calls $0.10\na1: folds\nHero: folds\nb2: folds\nc3: checks\n"
        "*** FLOP *** [2d 3c Kd]\nc3: checks\nd4: Bet & Muck $0.10\nc3: calls $0.10\n"
        "*** TURN *** [2d 3c Kd] [Ks]\nc3: checks\nd4: checks\n"
        "*** RIVER *** [2d 3c Kd Ks] [7h]\nc3: checks\nd4: checks\nd4: Bet & Muck folds\n"
        "c3: shows [Ah 8d 2c 3s 4s] (Two Pair)\n*** SHOWDOWN ***\nc3 collected $0.80 from pot\n"
        "*** SUMMARY ***\nTotal pot $0.80 | Rake $0 | Jackpot $0\n";
    const CHandReadResult r = CHandReader::Read(text, "gg.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.game, CHand::Game::FiveCardOmaha);
    ASSERT_EQ(h.posts.size(), 5u);
    // Posts keep the order of the text: small blind, big blind, straddle, then the two missed
    // blinds. Those two are worded alike, so only the amount, $0.10 or $0.05, tells them apart.
    EXPECT_EQ(h.posts[2].kind, CHand::PostKind::Straddle);
    EXPECT_EQ(h.posts[3].kind, CHand::PostKind::ExtraBlind); // the big blind missed: live
    EXPECT_EQ(h.posts[4].kind, CHand::PostKind::DeadBlind);  // the small blind missed: dead
    // "Bet & Muck" with an amount is an ordinary bet. The same words with "folds" after the river
    // are d4 mucking, which is why the first showdown entry below is a mucked one.
    EXPECT_EQ(h.streets[1].actions[1].kind, CHand::ActionKind::Bet);
    ASSERT_FALSE(h.showdown.empty());
    EXPECT_TRUE(h.showdown[0].mucked);
    EXPECT_EQ(h.totalPot, 80);
}

TEST(SiteFormatTest, ButtonBlindAndAntesWithoutASmallBlind)
{
    // Three antes of $1, Ann's $2 and her call of $2, and Bob's $4 make $11. Bob's bet of $5 on
    // the flop is returned and does not count.
    const std::string text =
        "PokerStars Hand #61:  6+ Hold'em No Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET\n"
        "Table 'Six' 6-max Seat #1 is the button\n"
        "Seat 1: Ann ($100 in chips)\nSeat 2: Bob ($100 in chips)\nSeat 3: Cy ($100 in chips)\n"
        "Ann: posts the ante $1\nBob: posts the ante $1\nCy: posts the ante $1\nAnn: posts button blind $2\n"
        "*** HOLE CARDS ***\nBob: raises $4 to $4\nCy: folds\nAnn: calls $2\n"
        "*** FLOP *** [6c 7d Ah]\nBob: bets $5\nAnn: folds\nUncalled bet ($5) returned to Bob\n"
        "Bob collected $11 from pot\n*** SUMMARY ***\nTotal pot $11 | Rake $0\n";
    const CHandReadResult r = CHandReader::Read(text, "six.txt");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.game, CHand::Game::ShortDeckHoldem);
    // The three antes come first, so index 3 is the button blind.
    EXPECT_EQ(h.posts[3].kind, CHand::PostKind::ExtraBlind);
    EXPECT_EQ(h.totalPot, 1100);
    EXPECT_EQ(h.computedPot, 1100);
}

// The listing is the reading in brief: every fixture lists the pot and winners it draws, and what
// each winner netted.
TEST(SiteFormatTest, TheListingIsTheReadingInBrief)
{
    for (const char* file : {"pokerstars/hhs-10-multiple-hands.txt", "fulltilt/hhs-ftp-game-pot-limit-holdem.txt",
                             "ggpoker/it-gg-general-run-twice.txt", "phh/handhq-ps-50nl-1-hands1to3.phhs"}) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadBytes(HandFixtures() / file);
        const CHandReadResult read = CHandReader::Read(bytes, file);
        const CHandListResult list = CHandReader::List(bytes, file);
        // The loop uses one index for both results, so their lengths have to match before it
        // starts.
        ASSERT_EQ(list.hands.size(), read.hands.size());
        for (std::size_t k = 0; k < read.hands.size(); ++k) {
            const CHand& h = read.hands[k];
            EXPECT_EQ(list.hands[k].totalPot, h.totalPot);
            ASSERT_EQ(list.hands[k].winners.size(), h.Winners().size());
        }
    }
    // Hero wins 188.36 of a pot he put 97.18 into.
    const std::string bytes = ReadBytes(HandFixtures() / "ggpoker" / "it-gg-general-run-twice.txt");
    const CHandListResult gg = CHandReader::List(bytes, "rit.txt");
    ASSERT_EQ(gg.hands.size(), 1u);
    ASSERT_EQ(gg.hands[0].winners.size(), 1u);
    EXPECT_EQ(gg.hands[0].winners[0].name, "Hero");
    EXPECT_EQ(gg.hands[0].winners[0].amount, 18836);
    // Net is what was won less what was put in: 18836 - 9718 = 9118.
    EXPECT_EQ(gg.hands[0].winners[0].net, 18836 - 9718);
}

} // namespace
} // namespace potflow

namespace potflow {
namespace {

TEST(HandMessageTest, AHandIsNamedByItsNumber)
{
    using S = CHandMessage::Severity;
    // An id in square brackets is the number of a table in the file. When it equals the hand's
    // number, as 580 does here, it is said once.
    EXPECT_EQ(CHandMessage::Make(S::Error, "a.phhs", 580, "[580]", 3, "x").Describe(), "a.phhs: hand 580, line 3: x");
    // Here the third hand stands in table 580, so both numbers are given.
    EXPECT_EQ(CHandMessage::Make(S::Error, "a.phhs", 3, "[580]", 3, "x").Describe(), "a.phhs: hand 3 (table 580), line 3: x");
    EXPECT_EQ(CHandMessage::Make(S::Warning, "a.txt", 2, "1234", 0, "x").Describe(), "a.txt: hand 2 (#1234): warning: x");
}

} // namespace
} // namespace potflow

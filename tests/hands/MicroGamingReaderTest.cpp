// MicroGaming's XML games: what the fixtures show once or not at all (a tournament, fixed limit,
// side pots, a name with spaces and accents given only in base64), how a winner's take that holds
// his own unmatched bet is read, and what is refused.

#include "hands/HandReader.h"
#include "hands/MicroGamingReader.h"

#include <gtest/gtest.h>

#include <string>

namespace potflow {
namespace {

// Joins every message, warnings as well as errors, one to a line. The tests use it twice over: as
// the text printed when an assertion fails, and as the text searched for the reason of a refusal.
// It is empty when the reader had nothing to say.
std::string AllMessages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

// The strings go into the XML as they are, without escaping, so a caller passes text that is
// already fit for an attribute. The dealer attribute is written for the button alone and left out
// for the others, rather than set to false.
std::string Seat(int num, const std::string& alias, const std::string& unicode, const std::string& balance,
                 bool dealer = false)
{
    return "    <Seat num=\"" + std::to_string(num) + "\" alias=\"" + alias + "\" unicodealias=\"" + unicode +
           "\" balance=\"" + balance + "\"" + (dealer ? " dealer=\"true\"" : "") + "/>\n";
}

// An empty value leaves the attribute out altogether, which is how folds and checks are written
// here.
std::string Act(int seq, const std::string& type, int seat, const std::string& value = "")
{
    return "    <Action seq=\"" + std::to_string(seq) + "\" type=\"" + type + "\" seat=\"" + std::to_string(seat) + "\"" +
           (value.empty() ? "" : " value=\"" + value + "\"") + "/>\n";
}

// Takes cards as two characters and a space, so "2d 7c Jh" is read at 0, 3 and 6. The bound i + 1
// < size() keeps the suit inside the string and lets an empty string give no card, where size() -
// 1 would wrap round.
std::string Deal(int seq, const std::string& type, const std::string& cards)
{
    std::string out = "    <Action seq=\"" + std::to_string(seq) + "\" type=\"" + type + "\">\n";
    for (std::size_t i = 0; i + 1 < cards.size(); i += 3) {
        std::string value(1, cards[i]);
        // The XML writes a ten as "10", while the test strings keep every card two characters wide
        // with "T".
        if (value == "T") value = "10";
        out += "      <Card value=\"" + value + "\" suit=\"" + cards[i + 1] + "\"/>\n";
    }
    return out + "    </Action>\n";
}

// The Win action carries neither a seq nor a seat of its own; the winners are the Seat elements
// inside it, one from each call of Takes.
std::string Win(const std::string& seats) { return "    <Action type=\"Win\">\n" + seats + "    </Action>\n"; }
std::string Takes(int num, const std::string& amount)
{
    return "      <Seat num=\"" + std::to_string(num) + "\" amount=\"" + amount + "\" pot=\"0\" type=\"\" lowhandwin=\"0\"/>\n";
}

// The plain table name has a "?" where a letter was lost, so a test that expects the accented name
// shows that the base64 attribute is the one used. The attributes argument must bring the stakes,
// limit, game, currency and rake.
std::string Game(const std::string& attributes, const std::string& seats, const std::string& play)
{
    return "<Game hhversion=\"4\" id=\"77\" date=\"2013-10-17 16:58:20\" unicodetablename=\"TQBlAHMAYQAgANwAbgBpAGMAYQA=\" "
           "tablename=\"Mesa ?nica\" " +
           attributes + " tablesize=\"6\">\n  <Seats>\n" + seats + "  </Seats>\n  <Gameplay>\n" + play +
           "  </Gameplay>\n</Game>\n";
}

// The rake stands in cents, 150 for 1.50, although the stakes beside it and the amounts of the
// actions are written with decimals.
const char* const kCash = "stakes=\"0.50|1\" betlimit=\"NL\" gametype=\"Hold&apos;em\" realmoney=\"true\" "
                          "currencysymbol=\"rCA=\" playerseat=\"0\" istournament=\"0\" rake=\"150\"";

TEST(MicroGamingReaderTest, NamesAndSymbolsInBase64OfUtf16)
{
    // An empty string is a valid input and decodes to empty text, which is not the same as the
    // failure checked below. The surrogate pair has to come out as one four-byte UTF-8 character,
    // not as two of three bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"rCA=", "\xe2\x82\xac"}, {"SgD2AHIAZwAgAE0A/ABsAGwAZQByAA==", "J\xc3\xb6rg M\xc3\xbcller"}, {"", ""},
        {"PdgA3g==", "\xf0\x9f\x98\x80"}, // a pair of surrogates
    };
    for (const auto& [encoded, text] : cases) EXPECT_EQ(CMicroGamingReader::DecodeUtf16Base64(encoded), text) << encoded;
    for (const char* bad : {"!!!!", "QQ==" /* one byte */, "AAA=" /* a NUL */, "AN4=" /* a lone surrogate */})
        EXPECT_FALSE(CMicroGamingReader::DecodeUtf16Base64(bad)) << bad;
}

// Ann (€20) is all-in pre-flop and called by Jörg Müller and Cy; they bet on into a side pot,
// where Cy's river bet goes back uncalled: the site says so with "MoneyReturned".
TEST(MicroGamingReaderTest, SidePotsAndAStatedReturnWithANameOnlyBase64Writes)
{
    // Seat 4 is empty, so Dee in seat 5 is at index 3 of the hand's seats: indexes count players,
    // not chairs.
    const std::string seats = Seat(1, "Ann", "QQBuAG4A", "20.00", true) +
                              Seat(2, "J?rg M?ller", "SgD2AHIAZwAgAE0A/ABsAGwAZQByAA==", "100.00") +
                              Seat(3, "Cy", "QwB5AA==", "100.00") + Seat(5, "Dee", "RABlAGUA", "80.00");
    // Each value is what the action adds. Ann puts in 20.00, seat 2 0.50 + 19.50 and Cy 1.00 +
    // 19.00, which makes a main pot of 60.00. The flop adds 10.00 twice for a side pot of 20.00,
    // and the river bet of 30.00 comes back. The rake of 1.50 leaves Ann 58.50 of the main pot.
    const std::string play =
        Act(1, "SmallBlind", 2, "0.50") + Act(2, "BigBlind", 3, "1.00") + Act(3, "Fold", 5) + Act(4, "AllIn", 1, "20.00") +
        Act(5, "Call", 2, "19.50") + Act(6, "Call", 3, "19.00") + Deal(7, "DealFlop", "2d 7c Jh") + Act(8, "Bet", 2, "10.00") +
        Act(9, "Call", 3, "10.00") + Deal(10, "DealTurn", "3s") + Act(11, "Check", 2) + Act(12, "Check", 3) +
        Deal(13, "DealRiver", "9c") + Act(14, "Check", 2) + Act(15, "Bet", 3, "30.00") + Act(16, "Fold", 2) +
        Act(17, "MoneyReturned", 3, "30.00") + Win(Takes(1, "58.50") + Takes(3, "20.00"));
    // Goes through the general reader and not through CMicroGamingReader, so recognising the
    // format is tested along with the reading.
    const CHandReadResult r = CHandReader::Read(Game(kCash, seats, play), "mg.xml");
    ASSERT_EQ(r.format, HandFormat::MicroGaming);
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_EQ(h.table, "Mesa \xc3\x9cnica");
    EXPECT_EQ(h.seats[1].name, "J\xc3\xb6rg M\xc3\xbcller");
    EXPECT_EQ(h.money.symbol, "\xe2\x82\xac");
    EXPECT_EQ(h.buttonSeat, 1);
    EXPECT_EQ(h.seatCount, 6);
    EXPECT_FALSE(h.seats[3].dealtIn == false); // Dee folds: dealt in
    ASSERT_EQ(h.pots.size(), 2u);
    EXPECT_EQ(h.pots[0].amount, 6000);
    EXPECT_EQ(h.pots[1].amount, 2000);
    ASSERT_EQ(h.returns.size(), 1u);
    // Not inferred, because the MoneyReturned action states it; the tournament hand below has the
    // opposite case.
    EXPECT_FALSE(h.returns[0].inferred);
    EXPECT_EQ(h.returns[0].amount, 3000);
    EXPECT_EQ(h.totalPot, 8000);
    EXPECT_EQ(h.rake, 150); // the game's rake, in cents
    ASSERT_EQ(h.Winners().size(), 2u);
    // The takes and the rake must use up the pot: 5850 + 2000 + 150 = 8000.
    EXPECT_EQ(h.Winners()[0].amount, 5850);
    EXPECT_EQ(h.Winners()[1].amount, 2000);
    EXPECT_EQ(h.streets[0].actions[1].kind, CHand::ActionKind::Raise); // an all-in raise
}

// A sit-and-go hand of fixed-limit hold'em in chips: the raise that nobody calls goes back
// unsaid, and the site counts it in what the raiser wins.
TEST(MicroGamingReaderTest, ATournamentInFixedLimitWhereTheWinCountsTheBetThatWentBack)
{
    const std::string attributes = "stakes=\"10|20\" betlimit=\"FL\" gametype=\"Hold&apos;em\" realmoney=\"false\" "
                                   "currencysymbol=\"\" playerseat=\"2\" istournament=\"1\" rake=\"0\"";
    const std::string seats = Seat(1, "Ann", "QQBuAG4A", "1500", true) + Seat(2, "Bo", "QgBvAA==", "1500");
    // Ann has 10 + 30 = 40 in and Bo 20 + 20 = 40, so the pot is 80, and Bo's flop bet of 20 finds
    // no caller. The hole cards are written out by hand because Deal gives its action no seat.
    std::string play = Act(1, "SmallBlind", 1, "10") + Act(2, "BigBlind", 2, "20") +
                       "    <Action seq=\"3\" type=\"DealCards\" seat=\"2\">\n      <Card value=\"A\" suit=\"s\"/>\n"
                       "      <Card value=\"K\" suit=\"s\"/>\n    </Action>\n" +
                       Act(4, "Raise", 1, "30") + Act(5, "Call", 2, "20") + Deal(6, "DealFlop", "2d 7c Jh") +
                       Act(7, "Bet", 2, "20") + Act(8, "Fold", 1) + Win(Takes(2, "100"));
    const CHandReadResult r = CHandReader::Read(Game(attributes, seats, play), "sng.xml");
    ASSERT_EQ(r.hands.size(), 1u) << AllMessages(r);
    EXPECT_TRUE(r.messages.empty()) << AllMessages(r);
    const CHand& h = r.hands[0];
    EXPECT_TRUE(h.tournament);
    EXPECT_EQ(h.limit, CHand::Limit::FixedLimit);
    EXPECT_EQ(h.money.decimals, 0);
    EXPECT_EQ(h.money.symbol, "");
    // The hero is an index into the seats, so playerseat 2 becomes 1.
    ASSERT_EQ(h.hero, 1);
    EXPECT_EQ(CCard::ListToString(h.seats[1].holeCards), "As Ks");
    EXPECT_EQ(h.totalPot, 80);
    ASSERT_EQ(h.returns.size(), 1u);
    EXPECT_TRUE(h.returns[0].inferred);
    ASSERT_EQ(h.Winners().size(), 1u);
    EXPECT_EQ(h.Winners()[0].amount, 80); // 100 said, 20 of it his own bet back
    EXPECT_EQ(h.rake, 0);
}

TEST(MicroGamingReaderTest, WhatCannotBeReadIsRefusedWithItsReason)
{
    // The rake has to fit the smaller hand below: a pot of 2.00 less 0.10 is 1.90, which is the
    // stated 2.90 without the returned bet of 1.00.
    const std::string kSmall = std::string(kCash).replace(std::string(kCash).find("rake=\"150\""), 10, "rake=\"10\"");
    const std::string seats = Seat(1, "Ann", "QQBuAG4A", "20.00", true) + Seat(2, "Bo", "QgBvAA==", "20.00");
    const std::string play = Act(1, "SmallBlind", 1, "0.50") + Act(2, "BigBlind", 2, "1.00") + Act(3, "Call", 1, "0.50") +
                             Act(4, "Check", 2) + Deal(5, "DealFlop", "2d 7c Jh") + Act(6, "Bet", 2, "1.00") +
                             Act(7, "Fold", 1) + Win(Takes(2, "2.90"));
    // Each case replaces the first occurrence of from in a good hand; reason is a piece of the
    // message that must result.
    struct CCase {
        const char* what;
        std::string from, to;
        const char* reason;
    };
    // The empty seat's fragment runs on into the next action because the big blind also has seat 2
    // and value 1.00, and the first match would otherwise be the blind. The repeated card turns
    // the 7c into a second 2d on the same flop.
    const CCase cases[] = {
        {"an unknown action that puts in money", "type=\"Bet\"", "type=\"Bribe\"", "\"Bribe\""},
        {"an action by an empty seat", "seat=\"2\" value=\"1.00\"/>\n    <Action seq=\"7\"", "seat=\"4\" value=\"1.00\"/>\n    <Action seq=\"7\"", "nobody holds"},
        {"a game without a board", "gametype=\"Hold&apos;em\"", "gametype=\"7 Card Stud\"", "without a board"},
        {"an unknown limit", "betlimit=\"NL\"", "betlimit=\"XX\"", "limit"},
        {"a board card twice", "value=\"7\" suit=\"c\"", "value=\"2\" suit=\"d\"", "twice"},
        {"a game cut short", "</Game>", "", "cut short"},
        {"malformed XML", "<Gameplay>", "<Gameplay", "malformed"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = Game(kSmall, seats, play);
        const std::size_t at = text.find(c.from);
        // A fragment that no longer occurs in the built text stops the test here, under the name
        // of its case.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const CHandReadResult r = CHandReader::Read(text, "mg.xml");
        EXPECT_TRUE(r.hands.empty());
        EXPECT_NE(AllMessages(r).find(c.reason), std::string::npos) << AllMessages(r);
    }
    // The game as it stands reads, without a warning.
    const CHandReadResult good = CHandReader::Read(Game(kSmall, seats, play), "mg.xml");
    ASSERT_EQ(good.hands.size(), 1u) << AllMessages(good);
    EXPECT_TRUE(good.messages.empty()) << AllMessages(good);
    EXPECT_EQ(good.hands[0].Winners()[0].amount, 190); // 2.90 said, 1.00 of it his own bet back
    EXPECT_EQ(good.hands[0].rake, 10);
}

} // namespace
} // namespace potflow

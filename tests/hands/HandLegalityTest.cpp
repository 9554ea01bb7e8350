// Hands no table could have dealt or played are refused by both readers, naming the action or the
// card; what real tables do besides is read as before.

#include "HandTestSupport.h"

#include "hands/HandLegality.h"
#include "hands/HandReader.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

using test::HandFixtures;
using test::ReadBytes;

// Only the first place where `from` stands is changed, and in a copy, so the base hand stays as it
// is for the next case. If `from` is missing, a failure naming it is recorded and the text comes
// back unchanged, so a reworded base hand cannot quietly turn a case into a second reading of the
// good one.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string Messages(const CHandReadResult& r)
{
    std::string out;
    for (const CHandMessage& m : r.messages) out += m.Describe() + "\n";
    return out;
}

// Three players: Cy on the button, Ann and Bob in the blinds.
const char kHand[] = "PokerStars Hand #7: Hold'em No Limit ($1/$2 USD) - 2020/01/01 12:00:00 ET\n"
                     "Table 'T' 6-max Seat #3 is the button\n"
                     "Seat 1: Ann ($100 in chips)\n"
                     "Seat 2: Bob ($100 in chips)\n"
                     "Seat 3: Cy ($100 in chips)\n"
                     "Ann: posts small blind $1\n"
                     "Bob: posts big blind $2\n"
                     "*** HOLE CARDS ***\n"
                     "Dealt to Ann [Ah Kd]\n"
                     "Cy: raises $4 to $6\n"
                     "Ann: calls $5\n"
                     "Bob: folds\n"
                     "*** FLOP *** [2c 7d Ts]\n"
                     "Ann: checks\n"
                     "Cy: bets $10\n"
                     "Ann: calls $10\n"
                     "*** TURN *** [2c 7d Ts] [3h]\n"
                     "Ann: checks\n"
                     "Cy: checks\n"
                     "*** RIVER *** [2c 7d Ts 3h] [9s]\n"
                     "Ann: bets $20\n"
                     "Cy: folds\n"
                     "Uncalled bet ($20) returned to Ann\n"
                     "Ann collected $34 from pot\n"
                     "*** SUMMARY ***\n"
                     "Total pot $34 | Rake $0\n"
                     "Board [2c 7d Ts 3h 9s]\n";

// Each case breaks kHand in one place and sets it behind a good copy. One reading then shows that
// the good hand is kept, that the altered one is refused, and that the message names the right
// hand, line and words.
TEST(HandLegality, IllegalTextHandsAreRefusedNamingTheActionOrCard)
{
    struct Case {
        std::string text;
        int line;          // of the fault, 0 for a card
        const char* words; // in the message
    } cases[] = {
        {Replace(kHand, "Ann: calls $5\nBob: folds\n", "Bob: folds\nAnn: calls $5\n"), 11,
         "Bob's fold before the flop is out of turn: Ann was to act first"},
        {Replace(kHand, "Cy: bets $10\nAnn: calls $10\n", "Cy: bets $10\nAnn: checks\n"), 16,
         "Ann's check on the flop comes when there is a bet to call"},
        {Replace(kHand, "Cy: bets $10\nAnn: calls $10\n", "Ann: bets $10\nCy: calls $10\n"), 15,
         "Ann's bet on the flop is out of turn: Cy was to act first"},
        {Replace(kHand, "Cy: raises $4 to $6\n", "Cy: raises $4 to $6\nBob: raises $10 to $16\n"), 11,
         "Bob's raise before the flop is out of turn: Ann was to act first"},
        {Replace(kHand, "Cy: checks\n", "Cy: checks\nAnn: checks\nCy: checks\n"), 20,
         "Ann's check on the turn comes after the betting on the turn was over"},
        {Replace(kHand, "Dealt to Ann [Ah Kd]", "Dealt to Ann [Ah 7d]"), 0, "the card 7d is on the board and in the hand of Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string file = std::string(kHand) + "\n\n" + c.text;
        const CHandReadResult r = CHandReader::Read(file, "bad.txt");
        ASSERT_EQ(r.hands.size(), 1u) << Messages(r);
        ASSERT_GE(r.messages.size(), 1u) << Messages(r);
        // kHand alone gives no message, so the last message is about the altered hand behind it.
        const CHandMessage& m = r.messages.back();
        EXPECT_EQ(m.severity, CHandMessage::Severity::Error);
        // A refused hand keeps its place in the count: it is hand 2, though r.hands holds only
        // one.
        EXPECT_EQ(m.hand, 2);
        if (c.line > 0) {
            EXPECT_EQ(m.line, 29 + c.line) << m.Describe();
        }
        EXPECT_NE(m.text.find(c.words), std::string::npos) << m.Describe();
    }
    // A million checks before the flop are one refused hand, not a million boxes.
    std::string flood = "Cy: raises $4 to $6\n";
    for (int i = 0; i < 100000; ++i) flood += "Ann: checks\n";
    // Ann is next to act, but has $1 in against Cy's $6, so her first check is already the fault.
    // The checks after it must add no further message.
    const CHandReadResult r = CHandReader::Read(Replace(kHand, "Cy: raises $4 to $6\n", flood), "flood.txt");
    EXPECT_TRUE(r.hands.empty());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].text.find("Ann's check before the flop"), std::string::npos) << Messages(r);
}

TEST(HandLegality, IllegalPhhHandsAreRefusedLikeTextOnes)
{
    // The base file holds one hand, so a refused case leaves no hand and a single message. The
    // third case changes 2c in both the deal and the showdown of p2: the two still agree, and the
    // card held twice is the only fault.
    const std::string good = ReadBytes(HandFixtures() / "own" / "phh-three-way-split-odd-chip.phh");
    struct Case {
        std::string text;
        const char* words;
    } cases[] = {
        {Replace(good, "'d db Jh'", "'d db Ah'"), "the card Ah is twice on the board"},
        {Replace(good, "'d db Jh'", "'d db 2c'"), "the card 2c is on the board and in the hand of Ann"},
        {Replace(Replace(good, "'d dh p2 4c5d'", "'d dh p2 4c2c'"), "'p2 sm 4c5d'", "'p2 sm 4c2c'"),
         "the card 2c is dealt to Bob and in the hand of Ann"},
        {Replace(good, "'d db AhKhQh', 'p1 cc', 'p2 cc'", "'d db AhKhQh', 'p2 cc', 'p1 cc'"),
         "Ann's check on the flop is out of turn: Cy was to act first"},
        {Replace(good, "'p3 cc', 'p1 cc', 'p2 cc', 'd db AhKhQh'", "'p3 cc', 'p1 cc', 'p2 cc', 'p3 cc', 'd db AhKhQh'"),
         "Cy's check before the flop comes after the betting before the flop was over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const CHandReadResult r = CHandReader::Read(c.text, "bad.phh");
        EXPECT_TRUE(r.hands.empty());
        ASSERT_EQ(r.messages.size(), 1u) << Messages(r);
        EXPECT_NE(r.messages[0].text.find(c.words), std::string::npos) << Messages(r);
        // The listing says the same of it.
        const CHandListResult listed = CHandReader::List(c.text, "bad.phh");
        // Where the reading drops a refused hand and gives a message, the listing keeps an entry
        // for it with the reason in `refused`.
        ASSERT_EQ(listed.hands.size(), 1u);
        EXPECT_NE(listed.hands[0].refused.find(c.words), std::string::npos) << listed.hands[0].refused;
    }
}

TEST(HandLegality, WhatRealTablesDoIsLegal)
{
    // Every hand of every fixture that reads is legal: dead blinds, straddles, boards run three
    // times, all-ins short of a raise, players sitting out, heads-up blinds.
    int hands = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HandFixtures())) {
        if (!entry.is_regular_file()) continue;
        const CHandReadResult r = CHandReader::Read(ReadBytes(entry.path()), entry.path().filename().string());
        for (const CHand& hand : r.hands) {
            ++hands;
            // The check is run directly on the hands read, because a hand can be kept and still
            // have a fault: the result tests true when there is one, and `refused` tells whether
            // it rejects the hand.
            const CHandLegality::CFault fault = CHandLegality::Check(hand);
            // One file of the collection was edited by hand: it shows 5d in Fishmax3's hand and on
            // the board, which is read with a warning, never refused.
            const bool edited = entry.path().filename() == "hhs-ps-street-river.txt";
            EXPECT_TRUE(!fault || (edited && !fault.refused)) << entry.path() << " hand " << hand.handId << ": " << fault.text;
        }
        // A refused hand is not in r.hands and so escapes the loop above. Searching the messages
        // for this wording catches a real hand wrongly refused as illegal.
        for (const CHandMessage& m : r.messages) EXPECT_EQ(m.text.find("cannot have been played"), std::string::npos) << m.Describe();
    }
    // Without a lower bound the test would pass even if the walk found no hand to check.
    EXPECT_GT(hands, 20);
    // The base hand above, and a showdown card the history writes wrong is only a warning.
    EXPECT_EQ(CHandReader::Read(kHand, "good.txt").messages.size(), 0u);
    // With the river checked through, Ann and Cy have $16 each in and Bob $2, still the $34 of the
    // summary. Cy's 9s, the river card, is then the only thing wrong. A clash in a card shown
    // costs a warning, while the 7d dealt to Ann in the cases above refuses the hand.
    const CHandReadResult shown = CHandReader::Read(
        Replace(Replace(kHand, "Ann: bets $20\nCy: folds\nUncalled bet ($20) returned to Ann\n",
                        "Ann: checks\nCy: checks\n*** SHOW DOWN ***\nCy: shows [9s 9h] (a pair)\n"),
                "Ann collected $34", "Cy collected $34"),
        "shown.txt");
    ASSERT_EQ(shown.hands.size(), 1u) << Messages(shown);
    ASSERT_EQ(shown.messages.size(), 1u) << Messages(shown);
    EXPECT_EQ(shown.messages[0].severity, CHandMessage::Severity::Warning);
    EXPECT_NE(shown.messages[0].text.find("the card 9s is shown by Cy and on the board"), std::string::npos)
        << Messages(shown);
}

} // namespace
} // namespace potflow

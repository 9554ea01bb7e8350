/*
 * Checks the one-line text form of a hand by round trips: a CHand goes through CHandRecord::Line,
 * comes back through FromLine, and is compared with what went in. Hands come from the fixture
 * histories, from one fixture overwritten with awkward texts, and from stored fuzz seeds that
 * start as lines. Where whole hands are compared, the test writes them out again as a line, as
 * forum text or as PHH, and compares the texts. The refusal cases start from one good line and
 * change a single spot, so the error can be tied to that change.
 */
#include "share/HandRecord.h"

#include "share/ForumText.h"
#include "share/PhhWriter.h"

#include "ShareTestSupport.h"

#include <filesystem>

namespace potflow {
namespace {

using namespace sharetest;

// Every hand of every fixture comes back from its line as it was: its line again, and what the
// sharing forms make of it.
TEST(HandRecordTest, EveryFixtureHandComesBackFromItsLine)
{
    int hands = 0, runTwice = 0;
    const std::filesystem::path root = FixturePath("");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        // These two sit among the fixtures but are not read as histories, so they are passed over
        // before CHandReader sees them.
        if (relative == "expected.tsv" || relative == "SOURCES.txt") continue;
        const CHandReadResult read = CHandReader::Read(ReadFile(entry.path().string()), relative);
        for (std::size_t i = 0; i < read.hands.size(); ++i) {
            SCOPED_TRACE(relative + "#" + std::to_string(i + 1));
            const CHand& hand = read.hands[i];
            const std::string line = CHandRecord::Line(hand);
            EXPECT_TRUE(CHandRecord::IsLine(line));
            // A hand must fit on one line of a larger text, so no line end may appear in it raw.
            // The next check finds the first ";" at the last position, which proves that there is
            // no other and that a reader can take it as the end.
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            EXPECT_EQ(line.find(';'), line.size() - 1);
            std::string error;
            const std::optional<CHand> back = CHandRecord::FromLine(line, error);
            // ASSERT leaves the whole test, not just this hand, so the fixtures after a failing
            // one are not visited.
            ASSERT_TRUE(back) << error << "\n" << line;
            // Equal lines show only that whatever the line holds survives. A fact that Line left
            // out would be missing from both sides, which is why the forum text and PHH of the two
            // hands are compared as well.
            EXPECT_EQ(CHandRecord::Line(*back), line);
            for (bool bbcode : {false, true}) {
                CForumText::COptions options;
                options.bbcode = bbcode;
                EXPECT_EQ(CForumText::Write(*back, options), CForumText::Write(hand, options));
            }
            // PHH refuses some hands, such as those run more than once, and then both texts are
            // empty. Comparing the errors keeps such a pair from passing on emptiness alone.
            std::string phhError, backError;
            EXPECT_EQ(CPhhWriter::Write(*back, false, backError), CPhhWriter::Write(hand, false, phhError));
            EXPECT_EQ(backError, phhError);
            ++hands;
            if (hand.runCount > 1) ++runTwice;
        }
    }
    // Without these floors the test would pass with nothing checked if the walk found no hands, or
    // none with a second board.
    EXPECT_GT(hands, 50);
    EXPECT_GT(runTwice, 0);
}

// A text may hold anything a history or a user put in it: every byte, the line's own separators,
// line ends, bytes that are not UTF-8.
TEST(HandRecordTest, TextsComeBackByteForByte)
{
    CHandReadResult read = ReadFixture("pokerstars/hhs-eur-two-side-pots.txt");
    ASSERT_FALSE(read.hands.empty());
    CHand hand = read.hands.front();
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // "%41" must come back as those three characters and not as "A", so the escape sign has to be
    // escaped itself. The explicit length 3 keeps exactly the three bytes that are not UTF-8.
    const std::vector<std::string> texts = {everyByte, "a,b;c:d=e/f%g|h#i\\j k", "\r\n\r", "%41", "%",
                                            "Zoë 鳥 😀", std::string("\xff\xfe\xc3", 3), " lead and trail "};
    for (std::size_t i = 0; i < hand.seats.size(); ++i) hand.seats[i].name = texts[i % texts.size()];
    hand.gameText = texts[0];
    hand.stakesText = texts[1];
    hand.money.symbol = texts[5];
    hand.money.currency = texts[3];
    hand.tournamentId = texts[2];
    hand.tournamentLevel = texts[4];
    hand.handId = texts[1];
    hand.table = texts[6];
    hand.time = texts[7];
    // front() on an empty vector is undefined, so the fixture must have a pot, and below it a
    // showdown, to carry the texts.
    ASSERT_FALSE(hand.pots.empty());
    hand.pots.front().name = texts[1];
    ASSERT_FALSE(hand.showdown.empty());
    hand.showdown.front().description = texts[0];

    std::string error;
    const std::optional<CHand> back = CHandRecord::FromLine(CHandRecord::Line(hand), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->seats.size(), hand.seats.size());
    for (std::size_t i = 0; i < hand.seats.size(); ++i) EXPECT_EQ(back->seats[i].name, hand.seats[i].name);
    EXPECT_EQ(back->gameText, hand.gameText);
    EXPECT_EQ(back->stakesText, hand.stakesText);
    EXPECT_EQ(back->money, hand.money);
    EXPECT_EQ(back->tournamentId, hand.tournamentId);
    EXPECT_EQ(back->tournamentLevel, hand.tournamentLevel);
    EXPECT_EQ(back->handId, hand.handId);
    EXPECT_EQ(back->table, hand.table);
    EXPECT_EQ(back->time, hand.time);
    EXPECT_EQ(back->pots.front().name, hand.pots.front().name);
    EXPECT_EQ(back->showdown.front().description, hand.showdown.front().description);
    // The facts besides the texts.
    EXPECT_EQ(back->site, hand.site);
    EXPECT_EQ(back->hero, hand.hero);
    EXPECT_EQ(back->totalPot, hand.totalPot);
    EXPECT_EQ(back->rake, hand.rake);
    ASSERT_EQ(back->streets.size(), hand.streets.size());
    for (std::size_t s = 0; s < hand.streets.size(); ++s) {
        EXPECT_EQ(back->streets[s].board, hand.streets[s].board);
        ASSERT_EQ(back->streets[s].actions.size(), hand.streets[s].actions.size());
        for (std::size_t a = 0; a < hand.streets[s].actions.size(); ++a) {
            EXPECT_EQ(back->streets[s].actions[a].total, hand.streets[s].actions[a].total);
            EXPECT_EQ(back->streets[s].actions[a].line, hand.streets[s].actions[a].line);
        }
    }
}

// A damaged line gives no hand and says what is wrong with it; a line of a later version may hold
// items this one does not know, which it passes over.
TEST(HandRecordTest, ADamagedLineSaysWhyAndGivesNoHand)
{
    CHandReadResult read = ReadFixture("pokerstars/hhs-eur-two-side-pots.txt");
    ASSERT_FALSE(read.hands.empty());
    const std::string line = CHandRecord::Line(read.hands.front());
    // Changes the first occurrence only. ASSERT cannot be used in a lambda that returns a string,
    // so a missing text is recorded as a failure and the line is returned unchanged.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string damaged = line;
        const std::size_t at = damaged.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) damaged.replace(at, from.size(), to);
        return damaged;
    };
    // The value of the first action: it starts 8 characters after the comma of ",action=" and runs
    // to the next comma. With that comma at 100 and the next at 120, this takes 12 characters from
    // 108.
    const std::string firstAction = line.substr(line.find(",action=") + 8, line.find(',', line.find(",action=") + 1) -
                                                                            line.find(",action=") - 8);
    // ",street=1/0/" is 12 characters long, and the flop after it is three cards of two characters
    // each.
    const std::size_t flopAt = line.find(",street=1/0/") + 12;
    const std::string flop = line.substr(flopAt, 6);
    std::string crowd;
    // 257 players, one over the limit. Each seat has the full eight parts, the sixth of them
    // empty, so the count is what gets refused and not the form of a seat.
    for (int i = 0; i < 257; ++i) crowd += ",seat=" + std::to_string(i + 1) + "/P" + std::to_string(i) + "/100/1/0//0/0";
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {line.substr(0, line.size() / 2), "the line is cut short"},
        {"hand:", "the line is cut short"},
        {"hand:;", "it does not start with its version"},
        {replaced("v=1", "v=2"), "it was written by a later version of Potflow"},
        {replaced("v=1,", ""), "it does not start with its version"},
        {replaced("site=PokerStars", "site=Elsewhere"), "the site \"Elsewhere\" is not one Potflow knows"},
        {replaced("site=PokerStars", "site=%4"), "the item \"site\" holds a broken \"%\" escape"},
        {replaced(",seat=", ",seat=x"), "the item \"seat\" holds \"x"},
        {replaced(",seat=", ",seat=1/"), "the item \"seat\" has 9 parts, not 8"},
        {replaced(",action=" + firstAction, ",action=9" + firstAction.substr(1)), "an action names player 9"},
        {replaced(",action=" + firstAction, ",action=" + firstAction.substr(0, 1) + "/7" + firstAction.substr(3)),
         "the item \"action\" holds \"7\" where a number from 0 to 4 belongs"},
        {replaced(",street=", ",action=0/0/0/0/0/0,street="), "an action comes before its street"},
        {replaced(",seat=", ",seat=1/A/99999999999999999999/1/0//0/0,seat="), "where a number from"},
        {replaced(",street=", ",nonsense,street="), "\"nonsense\" is not an item (key=value)"},
        {replaced(",seat=", crowd + ",seat="), "it names more than 256 players"},
        // The flop dealt as one card three times: the hand could not have been played.
        {replaced(",street=1/0/" + flop + "/" + flop, ",street=1/0/2c2c2c/2c2c2c"), "the hand could not have been played: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 200));
        std::string error;
        EXPECT_FALSE(CHandRecord::FromLine(c.line, error));
        // The table may give just a fragment of the message, so it is searched for and not
        // compared whole.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }

    std::string error;
    // The version stays at 1 here; a line marked v=2 is refused above. The unknown item is dropped
    // on reading, so writing the hand again gives the line without it.
    const std::optional<CHand> later = CHandRecord::FromLine(replaced(",seat=", ",future=1/2,seat="), error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(CHandRecord::Line(*later), line);
    EXPECT_FALSE(CHandRecord::IsLine("uml_class:1,2"));
    EXPECT_FALSE(CHandRecord::FromLine("paper:1000,1000,0;", error));
}

// The seeds of the hand line's fuzz target are lines of today's writer: each reads, and is written
// back as it is.
TEST(HandRecordTest, TheFuzzSeedsAreLinesOfTheWriter)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(POTFLOW_SOURCE_DIR) + "/fuzz/corpus/hand-record")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string line = ReadFile(entry.path().string());
        std::string error;
        const std::optional<CHand> hand = CHandRecord::FromLine(line, error);
        ASSERT_TRUE(hand) << error;
        // Reading alone would not be enough: a seed with an unknown item would still read, but
        // would not be written back the same.
        EXPECT_EQ(CHandRecord::Line(*hand), line);
        ++seeds;
    }
    // Guards against a folder that has lost its seeds, where the loop would check nothing.
    EXPECT_GE(seeds, 5);
}

} // namespace
} // namespace potflow

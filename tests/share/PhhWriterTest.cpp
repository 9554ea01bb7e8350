#include "share/PhhWriter.h"

#include "share/HandSteps.h"
#include "share/SeatLabels.h"

#include "ShareTestSupport.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace potflow {
namespace {

using namespace sharetest;

// What a replay of the hand shows, one fact a line, amounts written as exact decimals so that two
// readings in different units compare: the players in the order of the deal, their stacks, cards
// and posts (live and dead), the board, every action, the cards shown, the pot, rake and winnings.
// The cards a player showed; PHH fills the ones he kept hidden with "??".
std::vector<CCard> KnownOnly(const std::vector<CCard>& cards)
{
    std::vector<CCard> known;
    for (const CCard& card : cards)
        if (card.Known()) known.push_back(card);
    return known;
}

std::string Facts(const CHand& hand)
{
    std::ostringstream out;
    auto amount = [&](HandAmount a) { return CPhhWriter::Number(hand, a); };
    const CSeatLabels labels(hand, false);
    for (int player : labels.Order()) {
        const CHand::CSeat& seat = hand.seats[player];
        HandAmount live = 0, dead = 0;
        for (const CHand::CPost& post : hand.posts) {
            if (post.player != player) continue;
            live += CHandSteps::LiveAmount(hand, post);
            dead += post.amount - CHandSteps::LiveAmount(hand, post);
        }
        std::vector<CCard> known;
        for (const CCard& card : seat.holeCards)
            if (card.Known()) known.push_back(card);
        out << "seat " << seat.name << " " << amount(seat.stack) << " [" << CCard::ListToString(known) << "] live "
            << amount(live) << " dead " << amount(dead) << "\n";
    }
    for (const CHand::CStreet& street : hand.streets) {
        if (!street.cards.empty()) out << "board " << CCard::ListToString(street.board) << "\n";
        for (const CHand::CAction& action : street.actions)
            out << "  " << hand.seats[action.player].name << " " << static_cast<int>(action.kind) << " "
                << amount(action.amount) << " to " << amount(action.total) << (action.allIn ? " all-in" : "") << "\n";
    }
    // PHH shows a player's hand once: a history's second line for the same player (the low half
    // of a hi/lo pot, told without cards) adds nothing to it.
    std::set<int> shown;
    for (const CHand::CShow& show : hand.showdown)
        if (shown.insert(show.player).second)
        out << "show " << hand.seats[show.player].name << " [" << CCard::ListToString(KnownOnly(show.cards)) << "]"
            << (show.mucked ? " mucked" : "") << "\n";
    out << "pot " << amount(hand.totalPot) << " rake " << amount(hand.rake + hand.jackpot) << "\n";
    // By name: PHH numbers the players in the order of play, not by seat.
    std::map<std::string, HandAmount> wins;
    for (const CHand::CWinner& winner : hand.Winners()) wins[hand.seats[winner.player].name] = winner.amount;
    for (const auto& [name, won] : wins) out << "wins " << name << " " << amount(won) << "\n";
    return out.str();
}

// Every hand of every fixture is written as PHH and read back to the same facts, or is one of the
// hands PHH cannot hold and says why.
TEST(PhhWriterTest, EveryFixtureHandReadsBackToTheSameFacts)
{
    // Hands PHH cannot hold, with the reason the writer gives (besides every hand run more than once).
    const std::map<std::string, std::string> refused = {
    };
    int written = 0;
    const std::filesystem::path root = FixturePath("");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (relative == "expected.tsv" || relative == "SOURCES.txt") continue;
        const CHandReadResult read = CHandReader::Read(ReadFile(entry.path().string()), relative);
        for (std::size_t i = 0; i < read.hands.size(); ++i) {
            const std::string name = relative + "#" + std::to_string(i + 1);
            SCOPED_TRACE(name);
            const CHand& hand = read.hands[i];
            std::string error;
            const std::string phh = CPhhWriter::Write(hand, false, error);
            // The one file edited by hand shows 5d in a hand and on the board: its PHH deals the
            // card twice, which the reader refuses.
            if (name == "pokerstars/hhs-ps-street-river.txt#1") continue;
            // 888poker's hand where only the small blind is posted and everyone folds: the history
            // pays the blind back as the pot, and so does the hand read; PHH gives a blind nobody
            // matched back to its owner, which leaves no pot to win.
            if (name == "888poker/888-european-amounts-small-blind-only.txt#1") continue;
            if (hand.runCount > 1) { // every hand run more than once, whichever site wrote it
                EXPECT_EQ(phh, "");
                EXPECT_EQ(error, "the board was run " + std::to_string(hand.runCount) + " times, and PHH holds one board");
                continue;
            }
            if (refused.count(name)) {
                EXPECT_EQ(phh, "");
                EXPECT_EQ(error, refused.at(name));
                continue;
            }
            if (!error.empty()) {
                ADD_FAILURE() << error;
                continue;
            }
            const CHandReadResult back = CHandReader::Read(phh, "back.phh");
            ASSERT_EQ(back.format, HandFormat::Phh);
            for (const CHandMessage& message : back.messages) ADD_FAILURE() << message.Describe() << "\n" << phh;
            if (back.hands.size() != 1u) {
                ADD_FAILURE() << back.hands.size() << " hands read back\n" << phh;
                continue;
            }
            EXPECT_EQ(Facts(back.hands[0]), Facts(hand)) << phh;
            EXPECT_EQ(back.hands[0].money.symbol, hand.money.symbol);
            EXPECT_EQ(back.hands[0].handId, hand.handId);
            ++written;
        }
    }
    EXPECT_GE(written, 20);
}

TEST(PhhWriterTest, AnonymisedPhhNamesPositionsAndDropsTheHandsIdentity)
{
    const CHand hand = ReadFixture("pokerstars/hhs-eur-two-side-pots.txt").hands.front();
    std::string error;
    const std::string phh = CPhhWriter::Write(hand, true, error);
    ASSERT_EQ(error, "");
    EXPECT_NE(phh.find("players = [\"SB\", \"BB\", \"UTG\", \"UTG+1\", \"LJ\", \"HJ\", \"CO\", \"BTN\"]"), std::string::npos)
        << phh;
    for (const std::string& secret : {hand.handId, hand.table, std::string("templargio"), std::string("seats =")})
        EXPECT_EQ(phh.find(secret), std::string::npos) << secret;
    const CHandReadResult back = CHandReader::Read(phh, "back.phh");
    ASSERT_EQ(back.hands.size(), 1u);
    EXPECT_EQ(back.hands[0].Winners().size(), 2u);
}

// The whole text of one hand: the heads-up all-in with its rake, a muck and cents.
TEST(PhhWriterTest, WritesTheHeadsUpHandExactly)
{
    const CHand hand = ReadFixture("fulltilt/hhs-ftp-heads-up-all-in-river.txt").hands.front();
    std::string error;
    EXPECT_EQ(CPhhWriter::Write(hand, false, error),
              "variant = \"NT\"\n"
              "antes = [0, 0]\n"
              "blinds_or_straddles = [5, 10]\n"
              "min_bet = 10\n"
              "starting_stacks = [2094.7, 308]\n"
              "actions = [\n"
              "  \"d dh p1 Ac9s\",\n"
              "  \"d dh p2 ????\",\n"
              "  \"p2 cbr 25\",\n"
              "  \"p1 cc\",\n"
              "  \"d db 9hAs9d\",\n"
              "  \"p1 cc\",\n"
              "  \"p2 cbr 25\",\n"
              "  \"p1 cc\",\n"
              "  \"d db 8s\",\n"
              "  \"p1 cc\",\n"
              "  \"p2 cbr 50\",\n"
              "  \"p1 cbr 120\",\n"
              "  \"p2 cc\",\n"
              "  \"d db 8h\",\n"
              "  \"p1 cbr 170\",\n"
              "  \"p2 cc\",\n"
              "  \"p1 sm Ac9s\",\n"
              "  \"p2 sm\",\n"
              "]\n"
              "players = [\"jobetzu\", \"theking881\"]\n"
              "winnings = [615.5, 0]\n"
              "finishing_stacks = [2402.2, 0]\n"
              "_rake = 0.5\n"
              "seat_count = 2\n"
              "seats = [1, 2]\n"
              "hand = 33730111975\n"
              "table = \"Iowa\"\n"
              "currency_symbol = \"$\"\n");
    EXPECT_EQ(error, "");
}

TEST(PhhWriterTest, NumbersAndStringsAreValidToml)
{
    CHand hand;
    hand.money.decimals = 2;
    EXPECT_EQ(CPhhWriter::Number(hand, 5), "0.05");
    EXPECT_EQ(CPhhWriter::Number(hand, 209470), "2094.7");
    EXPECT_EQ(CPhhWriter::Number(hand, 100000), "1000");
    hand.money.decimals = 0;
    EXPECT_EQ(CPhhWriter::Number(hand, 1300), "1300");
    // An id with a leading zero is no TOML integer.
    CHand numbered = ReadFixture("pokerstars/hhs-heads-up.txt").hands.front();
    numbered.handId = "0511159824";
    std::string error;
    const CHandReadResult back = CHandReader::Read(CPhhWriter::Write(numbered, false, error), "back.phh");
    ASSERT_EQ(back.hands.size(), 1u);
    EXPECT_EQ(back.hands[0].handId, "0511159824");
    EXPECT_EQ(CPhhWriter::Quoted("a \"b\" \\ c\n\x01"), "\"a \\\"b\\\" \\\\ c\\n\\u0001\"");
}

} // namespace
} // namespace potflow

namespace potflow {
namespace {

using namespace sharetest;

// What a hand pays: the pot and every winner with his takings, by name.
std::string Takings(const CHand& hand)
{
    std::string text = "pot " + CPhhWriter::Number(hand, hand.totalPot);
    for (const CHand::CWinner& winner : hand.Winners())
        text += " " + hand.seats[winner.player].name + "=" + CPhhWriter::Number(hand, winner.amount);
    return text;
}

// Damaged histories the fuzzing found: each hand read is written as PHH that reads back to one
// hand, with the same pot and takings when the history agrees with itself; nobody is listed as
// winning 0 chips, on either side. A bet given back to a player who was not the one bet beyond
// the others is a contradiction the reading tells.
TEST(PhhWriterTest, DamagedHistoriesReadBackToTheSamePotAndWinners)
{
    const std::string corpus = std::string(POTFLOW_SOURCE_DIR) + "/fuzz/corpus/";
    const struct {
        const char* file;
        bool warns;
    } cases[] = {{"hands-phh/finding-three-way-tie-of-one-chip-pays-one-winner.phh", false},
                 {"hands-pokerstars/finding-omaha-call-short-of-the-bet-written-as-phh.txt", true},
                 {"hands-pokerstars/finding-collects-0-is-no-winner.txt", false},
                 {"hands-pokerstars/finding-bet-returned-to-the-lower-blind.txt", true}};
    for (const auto& c : cases) {
        const CHandReadResult read = CHandReader::Read(ReadFile(corpus + c.file), c.file);
        ASSERT_EQ(read.hands.size(), 1u) << c.file;
        EXPECT_EQ(!read.messages.empty(), c.warns) << c.file;
        const CHand& hand = read.hands[0];
        for (const CHand::CWinner& winner : hand.Winners()) EXPECT_NE(winner.amount, 0) << c.file;
        std::string error;
        const std::string phh = CPhhWriter::Write(hand, false, error);
        ASSERT_EQ(error, "") << c.file;
        const CHandReadResult back = CHandReader::Read(phh, "back.phh");
        ASSERT_FALSE(back.HasErrors()) << c.file << ": " << (back.messages.empty() ? "" : back.messages[0].text) << "\n" << phh;
        ASSERT_EQ(back.hands.size(), 1u) << c.file;
        for (const CHand::CWinner& winner : back.hands[0].Winners()) EXPECT_NE(winner.amount, 0) << c.file;
        if (read.messages.empty()) EXPECT_EQ(Takings(back.hands[0]), Takings(hand)) << c.file << "\n" << phh;
    }
}

// A card both on the board and in a hand reads, with a warning, from a site's history, but PHH
// refuses such a hand: the writer says why instead of writing a file that does not read.
TEST(PhhWriterTest, AHandPhhWouldRefuseIsNotWritten)
{
    const std::string file = std::string(POTFLOW_SOURCE_DIR) +
                             "/fuzz/corpus/hands-pokerstars/finding-card-on-board-and-in-hand-refused-as-phh.txt";
    const CHandReadResult read = CHandReader::Read(ReadFile(file), file);
    ASSERT_EQ(read.hands.size(), 1u);
    std::string error;
    EXPECT_EQ(CPhhWriter::Write(read.hands[0], false, error), "");
    EXPECT_NE(error.find("PHH would not read the hand back: "), std::string::npos) << error;
    EXPECT_NE(error.find("5d"), std::string::npos) << error;
}

} // namespace
} // namespace potflow

// Every hand of the public fixture files against the facts their table (expected.tsv) lists:
// players, hero and cards, streets and the cards each adds, the final pot, the rake and each
// winner with the amount collected.

#include "FixtureSites.h"
#include "HandTestSupport.h"

#include "hands/HandReader.h"
#include "hands/HandText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace potflow {
namespace {

using test::HandFixtures;
using test::ReadBytes;
using test::StreetsText;

struct CExpectedRow {
    std::string file;       // "pokerstars/hhs-10-multiple-hands.txt#3"
    std::string format, players, hero, streets, pot, rake, winners, potSource;
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

std::vector<CExpectedRow> ExpectedRows()
{
    std::ifstream in(HandFixtures() / "expected.tsv");
    std::vector<CExpectedRow> rows;
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto f = SplitTabs(line);
        if (f.size() < 8 || !test::ReadSiteFolders().count(f[0].substr(0, f[0].find('/')))) continue;
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f.size() > 8 ? f[8] : ""});
    }
    return rows;
}

// The three hands of the bulk PHH file end with a raise nobody calls. Their rows list the pot as
// if the whole raise went back, but the raiser's chips that match the bet before it stay in the
// pot: [1] the blinds 0.25 + 0.50 and 0.50 of the raise to 2.00 make 1.25; [2] 3.00 before the
// flop and 1.50 each on it make 6.00; [3] (heads-up, the second player posts the small blind and
// folds) 0.25 + 0.50 of the big blind make 0.50. These are the figures a correct replay gives.
const std::map<std::string, std::pair<std::string, std::string>> kCorrectedPots = {
    {"phh/handhq-ps-50nl-1-hands1to3.phhs#[1]", {"1.25", "HoaSQCRso+nEyO5DUhGduw(+1.25)"}},
    {"phh/handhq-ps-50nl-1-hands1to3.phhs#[2]", {"6.00", "MZo49KUcOZcn7g/WRL0Vqw(+6.00)"}},
    {"phh/handhq-ps-50nl-1-hands1to3.phhs#[3]", {"0.50", "FRkiRasEGlHUeLrEl+k/nA(+0.50)"}},
};

// The row of the OnGame euro table counts nine players, but six sit at it: seats 3, 4, 5, 6, 8
// and 9 ("Players in round: 6"), and the summary lists the same six.
const std::map<std::string, std::string> kCorrectedPlayers = {{"ongame/ongame-euro-table.txt", "6"}};

struct CFileRead {
    CHandReadResult result;
};

const CHandReadResult& ReadFixture(const std::string& file)
{
    static std::map<std::string, CHandReadResult> cache;
    auto it = cache.find(file);
    if (it == cache.end())
        it = cache.emplace(file, CHandReader::Read(ReadBytes(HandFixtures() / file), file)).first;
    return it->second;
}

// "#3" is the third hand; "#[2]" the PHH table [2], which is the second hand read.
int HandIndex(const std::string& suffix)
{
    if (suffix.empty()) return 0;
    std::string digits;
    for (char c : suffix)
        if (c >= '0' && c <= '9') digits += c;
    return std::stoi(digits) - 1;
}

std::string WinnersText(const CHand& hand)
{
    std::string out;
    for (const CHand::CWinner& w : hand.Winners()) {
        if (!out.empty()) out += ", ";
        out += hand.seats[w.player].name + "(+" + hand.money.Format(w.amount) + ")";
    }
    return out;
}

// The rows write amounts as plain numbers ("3027.00", "0.89"): read them in the hand's unit.
HandAmount Units(const CHand& hand, const std::string& text)
{
    CMoneyFormat plain = hand.money;
    plain.symbol.clear();
    const auto v = plain.Parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(-1);
}

// Winners compared by name and amount, so that "3027.00" and "3027" agree.
std::map<std::string, HandAmount> WinnerAmounts(const CHand& hand, const std::string& text)
{
    std::map<std::string, HandAmount> winners;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find("(+", at);
        const std::size_t close = text.find(')', open);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string name = text.substr(at, open - at);
        while (!name.empty() && (name.front() == ' ' || name.front() == ',')) name.erase(name.begin());
        winners[name] = Units(hand, text.substr(open + 2, close - open - 2));
        at = close + 1;
    }
    return winners;
}

TEST(HandFixturesTest, EveryHandGivesTheFactsOfTheTable)
{
    const auto rows = ExpectedRows();
    ASSERT_GE(rows.size(), 60u);
    int checked = 0, hands = 0;
    for (const CExpectedRow& row : rows) {
        SCOPED_TRACE(row.file);
        const std::size_t hash = row.file.find('#');
        const std::string file = row.file.substr(0, hash);
        const std::string suffix = hash == std::string::npos ? "" : row.file.substr(hash);
        const CHandReadResult& read = ReadFixture(file);
        if (row.players == "-") { // the row about the file as a whole: "10 hands in file"
            EXPECT_EQ(std::to_string(read.hands.size()) + " hands in file", row.potSource);
            continue;
        }
        if (row.streets.rfind("badugi", 0) == 0) continue; // refused: see the test below
        if (row.winners.rfind("- (hand cancelled", 0) == 0) { // refused: nothing was played to draw
            EXPECT_TRUE(read.hands.empty());
            EXPECT_TRUE(read.HasErrors());
            for (const CHandMessage& m : read.messages) EXPECT_NE(m.text.find("cancelled"), std::string::npos) << m.Describe();
            continue;
        }
        ++hands;
        for (const CHandMessage& m : read.messages)
            EXPECT_NE(m.severity, CHandMessage::Severity::Error) << m.Describe();
        const int index = HandIndex(suffix);
        if (index >= static_cast<int>(read.hands.size())) {
            ADD_FAILURE() << "the hand is not read";
            continue;
        }
        const CHand& hand = read.hands[index];

        const std::map<std::string, HandFormat> formats = {
            {"PHH", HandFormat::Phh},
            {"PokerStars text", HandFormat::PokerStars},
            {"PokerStars text (ru)", HandFormat::PokerStars},
            {"GGPoker text", HandFormat::GGPoker},
            {"Full Tilt text", HandFormat::FullTilt},
            {"888poker text", HandFormat::Pacific888},
            {"888poker text (Cassava skin)", HandFormat::Pacific888},
            {"888poker text (LuckyAcePoker skin)", HandFormat::Pacific888},
            {"partypoker text", HandFormat::PartyPoker},
            {"OnGame text", HandFormat::OnGame},
            {"Entraction text", HandFormat::Entraction},
            {"Boss Media XML", HandFormat::BossMedia},
            {"Merge XML", HandFormat::Merge},
            {"iPoker XML", HandFormat::IPoker},
            {"MicroGaming XML", HandFormat::MicroGaming},
            {"Winamax text", HandFormat::Winamax},
            {"WPN text (Winning Poker classic)", HandFormat::Wpn},
            {"WPN text (ACR)", HandFormat::Wpn},
            {"Ignition/Bovada text", HandFormat::Ignition},
            {"Ignition/Bovada text (Bovada)", HandFormat::Ignition},
        };
        EXPECT_EQ(read.format, formats.at(row.format));
        const auto players = kCorrectedPlayers.find(row.file);
        EXPECT_EQ(std::to_string(hand.seats.size()), players != kCorrectedPlayers.end() ? players->second : row.players);
        if (row.hero == "-") {
            EXPECT_EQ(hand.hero, -1);
        } else {
            EXPECT_GE(hand.hero, 0);
            if (hand.hero >= 0) {
                EXPECT_EQ(hand.seats[hand.hero].name + " [" + CCard::ListToString(hand.seats[hand.hero].holeCards) + "]",
                          row.hero);
            }
        }
        EXPECT_EQ(StreetsText(hand), row.streets);
        std::string pot = row.pot, winners = row.winners;
        if (const auto c = kCorrectedPots.find(row.file); c != kCorrectedPots.end()) {
            pot = c->second.first;
            winners = c->second.second;
        }
        EXPECT_EQ(hand.totalPot, Units(hand, pot));
        EXPECT_EQ(hand.rake, Units(hand, row.rake));
        std::map<std::string, HandAmount> won;
        for (const CHand::CWinner& w : hand.Winners()) won[hand.seats[w.player].name] = w.amount;
        EXPECT_EQ(won, WinnerAmounts(hand, winners)) << WinnersText(hand);
        ++checked;
    }
    EXPECT_EQ(checked, hands); // every row but the file's summary row and the badugi hand
}

// A row of a site's text or XML file, whose hands are all read (a cancelled hand is refused).
bool IsSiteFileRow(const CExpectedRow& row)
{
    return (row.format.find(" text") != std::string::npos || row.format.find(" XML") != std::string::npos) &&
           row.winners.rfind("- (hand cancelled", 0) != 0;
}

TEST(HandFixturesTest, StatedFiguresAgreeWithTheReplay)
{
    // Every fixture's own "Total pot" and "collected" lines agree with the actions: no warning.
    std::set<std::string> files = {"phh/dwan-ivey-2009.phh", "phh/pluribus-100-0.phh", "phh/wsop-2023-43-5-1.phh"};
    for (const CExpectedRow& row : ExpectedRows())
        if (IsSiteFileRow(row)) files.insert(row.file.substr(0, row.file.find('#')));
    ASSERT_GE(files.size(), 50u);
    for (const std::string& file : files) {
        const CHandReadResult& read = ReadFixture(file);
        // The one file edited by hand shows a card that is also on the board: a warning of its own.
        const std::size_t expected = file == "pokerstars/hhs-ps-street-river.txt" ? 1 : 0;
        EXPECT_EQ(read.messages.size(), expected) << file << ": " << (read.messages.empty() ? "" : read.messages[0].Describe());
        for (const CHand& hand : read.hands) EXPECT_EQ(hand.computedPot, hand.totalPot) << file << " " << hand.handId;
    }
}

// A player's files joined together ("cat *.txt > all.txt"), of every site and with or without a
// byte-order mark each, give every hand of every file, read as on its own. (A file whose last line
// has no line end runs into the next one; only a byte-order mark there tells where it starts.)
TEST(HandFixturesTest, FilesJoinedTogetherGiveEveryHandOfEach)
{
    std::set<std::string> files;
    for (const CExpectedRow& row : ExpectedRows())
        if (IsSiteFileRow(row)) files.insert(row.file.substr(0, row.file.find('#')));
    std::string joined;
    std::vector<std::string> ids;
    for (const std::string& file : files) {
        const std::string bytes = ReadBytes(HandFixtures() / file);
        // Files in Windows-1252 among UTF-8 ones: each line is read in its own encoding.
        if (bytes.substr(0, 3) != "\xEF\xBB\xBF" && !joined.empty() && joined.back() != '\n') joined += '\n';
        joined += bytes;
        for (const CHand& hand : ReadFixture(file).hands) ids.push_back(hand.handId);
    }
    const CHandReadResult read = CHandReader::Read(joined, "all.txt");
    EXPECT_FALSE(read.HasErrors()) << read.messages[0].Describe();
    std::vector<std::string> joinedIds;
    for (const CHand& hand : read.hands) joinedIds.push_back(hand.handId);
    EXPECT_EQ(joinedIds, ids);
    EXPECT_EQ(CHandReader::List(joined, "all.txt").hands.size(), ids.size());
}

TEST(HandFixturesTest, AllInsSplitThePotIntoSidePotsWithTheirEligiblePlayers)
{
    const CHandReadResult& read = ReadFixture("pokerstars/hhs-eur-two-side-pots.txt");
    ASSERT_EQ(read.hands.size(), 1u);
    const CHand& h = read.hands[0];
    auto names = [&](const CHand::CPot& pot) {
        std::string out;
        for (int p : pot.eligible) out += (out.empty() ? "" : " ") + h.seats[p].name;
        return out;
    };
    ASSERT_EQ(h.pots.size(), 3u);
    // Worked out before rake; the history states each after rake.
    EXPECT_EQ(h.pots[0].amount, 562);
    EXPECT_EQ(h.pots[0].statedAmount, 537);
    EXPECT_EQ(names(h.pots[0]), "mofdis CrSilva.11 Lenorina templargio");
    EXPECT_EQ(h.pots[1].amount, 786);
    EXPECT_EQ(h.pots[1].statedAmount, 750);
    EXPECT_EQ(names(h.pots[1]), "mofdis Lenorina templargio");
    EXPECT_EQ(h.pots[2].amount, 636);
    EXPECT_EQ(h.pots[2].name, "Side pot-2");
    EXPECT_EQ(names(h.pots[2]), "mofdis templargio");
    // The river bet of 12.87 called for 3.18: 9.69 goes back, as the history says.
    ASSERT_EQ(h.returns.size(), 1u);
    EXPECT_EQ(h.returns[0].amount, 969);
    EXPECT_FALSE(h.returns[0].inferred);
    EXPECT_EQ(h.money.Format(h.totalPot), "\xe2\x82\xac" "19.84");
    // Collections name their pots: templargio takes side pots 2 and 1, CrSilva.11 the main pot.
    ASSERT_EQ(h.collections.size(), 3u);
    EXPECT_EQ(h.collections[0].pot, 2);
    EXPECT_EQ(h.collections[1].pot, 1);
    EXPECT_EQ(h.collections[2].pot, 0);
}

TEST(HandFixturesTest, TheBadugiHandIsRefusedByName)
{
    const CHandReadResult& read = ReadFixture("phh/alice-carol-wikipedia.phh");
    EXPECT_TRUE(read.hands.empty());
    ASSERT_EQ(read.messages.size(), 1u);
    const std::string text = read.messages[0].Describe();
    EXPECT_NE(text.find("phh/alice-carol-wikipedia.phh"), std::string::npos) << text;
    EXPECT_NE(text.find("badugi"), std::string::npos) << text;
    EXPECT_NE(text.find("game without a board"), std::string::npos) << text;
}

TEST(HandFixturesTest, PhhWinningsThatContradictTheActionsAreWarnedAbout)
{
    const CHandReadResult& read = ReadFixture("phh/handhq-ps-50nl-1-hands1to3.phhs");
    ASSERT_EQ(read.hands.size(), 3u);
    // Tables are read in numeric order: [1] [2] [3] by their hand numbers.
    EXPECT_EQ(read.hands[0].handId, "59937793578");
    EXPECT_EQ(read.hands[1].handId, "59937795962");
    EXPECT_EQ(read.hands[2].handId, "59937796506");
    ASSERT_EQ(read.messages.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(read.messages[k].severity, CHandMessage::Severity::Warning);
        EXPECT_EQ(read.messages[k].hand, k + 1);
        EXPECT_NE(read.messages[k].text.find("winnings"), std::string::npos);
    }
}

} // namespace
} // namespace potflow

// A big file is read on several threads: the fixture hands joined many times over must read as
// the same hands, with the same messages at the same hand and line numbers, as each file read on
// its own, whatever the number of threads.

#include "hands/HandReader.h"
#include "hands/HandText.h"
#include "FixtureSites.h"
#include "HandTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace potflow::test {
namespace {

namespace fs = std::filesystem;

// Everything a reading puts into a hand that a mix-up of hands or threads could change; the lines
// moved on by `linesBefore`.
std::string Fingerprint(const CHand& h, int linesBefore = 0)
{
    auto at = [&](int line) { return line > 0 ? line + linesBefore : line; };
    std::ostringstream out;
    out << h.handId << '|' << h.table << '|' << h.time << '|' << h.stakesText << '|' << h.gameText << '|'
        << h.totalPot << '|' << h.computedPot << '|' << h.rake << '|' << h.hero << '|' << h.buttonSeat << '|'
        << StreetsText(h) << '\n';
    for (const CHand::CSeat& s : h.seats) {
        out << s.seatNumber << ' ' << s.name << ' ' << s.stack << ' ' << s.dealtIn;
        for (const CCard& c : s.holeCards) out << ' ' << c.ToString();
        out << '\n';
    }
    for (const CHand::CPost& p : h.posts) out << "post " << p.player << ' ' << p.amount << ' ' << at(p.line) << '\n';
    for (const CHand::CStreet& s : h.streets)
        for (const CHand::CAction& a : s.actions)
            out << "act " << a.player << ' ' << static_cast<int>(a.kind) << ' ' << a.amount << ' ' << at(a.line) << '\n';
    for (const CHand::CCollection& c : h.collections) out << "won " << c.player << ' ' << c.amount << ' ' << c.pot << '\n';
    return out.str();
}

std::string Text(const CHandMessage& m)
{
    // The line too: a PHH table's message does not write it, yet it is kept.
    return (m.severity == CHandMessage::Severity::Error ? "E " : "W ") + m.Describe() + " @" + std::to_string(m.line);
}

// Line ends in the text: LF, CR LF and CR alike.
int LineEnds(const std::string& text)
{
    int ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
    return ends;
}

struct CExpected {
    std::string joined;
    std::vector<std::string> hands;
    std::vector<std::string> messages;
};

// The text fixtures of every site read, each read alone, then joined `times` times over: what the
// joined file must read as, hand and line numbers moved on by the files before.
CExpected JoinedTextFixtures(int times)
{
    const std::string name = "joined.txt";
    struct CPart {
        std::string text;
        CHandReadResult read;
        int handCount = 0;
    };
    std::vector<CPart> parts;
    std::vector<fs::path> files;
    for (const std::string& folder : ReadSiteFolders())
        if (fs::is_directory(HandFixtures() / folder))
            for (const auto& entry : fs::directory_iterator(HandFixtures() / folder))
                if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        CPart part;
        part.text = ReadBytes(file);
        if (part.text.rfind("\xEF\xBB\xBF", 0) == 0) part.text.erase(0, 3);
        // Joined with UTF-8 files, a Windows-1252 file would be read as another text.
        if (!CHandText::IsValidUtf8(part.text)) continue;
        part.text += "\n\n";
        part.read = CHandReader::Read(part.text, name, 1);
        if (part.read.format == HandFormat::Unknown) continue;
        // A file that starts with lines of no hand would put them into the hand before it.
        if (std::any_of(part.read.messages.begin(), part.read.messages.end(), [](const CHandMessage& m) { return m.hand == 0; }))
            continue;
        int refused = 0;
        for (const CHandMessage& m : part.read.messages) refused += m.severity == CHandMessage::Severity::Error;
        part.handCount = static_cast<int>(part.read.hands.size()) + refused;
        parts.push_back(std::move(part));
    }
    CExpected expected;
    int handsBefore = 0, linesBefore = 0;
    for (int round = 0; round < times; ++round)
        for (const CPart& part : parts) {
            expected.joined += part.text;
            for (const CHand& hand : part.read.hands) expected.hands.push_back(Fingerprint(hand, linesBefore));
            for (CHandMessage m : part.read.messages) {
                m.hand += handsBefore;
                if (m.line > 0) m.line += linesBefore;
                expected.messages.push_back(Text(m));
            }
            handsBefore += part.handCount;
            linesBefore += LineEnds(part.text);
        }
    return expected;
}

TEST(HandReadingThreadsTest, AJoinedFileReadsOnAnyNumberOfThreadsAsItsFilesReadAlone)
{
    // Enough megabytes and hands that the lines, the hand ranges and the hands are all shared out.
    const CExpected expected = JoinedTextFixtures(64);
    ASSERT_GT(expected.joined.size(), 4u << 20);
    ASSERT_GT(expected.hands.size(), 1000u);
    ASSERT_FALSE(expected.messages.empty()); // the fixtures include hands that are refused or warned about
    for (unsigned threads : {1u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        const CHandReadResult read = CHandReader::Read(expected.joined, "joined.txt", threads);
        std::vector<std::string> hands, messages;
        for (const CHand& hand : read.hands) hands.push_back(Fingerprint(hand));
        for (const CHandMessage& m : read.messages) messages.push_back(Text(m));
        ASSERT_EQ(hands.size(), expected.hands.size());
        for (std::size_t k = 0; k < hands.size(); ++k) ASSERT_EQ(hands[k], expected.hands[k]) << "hand " << k + 1;
        EXPECT_EQ(messages, expected.messages);
    }
}

TEST(HandReadingThreadsTest, TheListingOfAJoinedFileIsTheSameOnAnyNumberOfThreads)
{
    const CExpected expected = JoinedTextFixtures(64);
    auto rows = [&](unsigned threads) {
        std::vector<std::string> out;
        for (const CHandListing& l : CHandReader::List(expected.joined, "joined.txt", threads).hands) {
            std::string row = std::to_string(l.number) + " " + l.handId + " " + std::to_string(l.firstLine) + " " +
                              std::to_string(l.totalPot) + " " + l.refused;
            for (const auto& w : l.winners) row += " " + w.name + ":" + std::to_string(w.net);
            out.push_back(row);
        }
        return out;
    };
    const std::vector<std::string> one = rows(1);
    EXPECT_EQ(one.size(), expected.hands.size() + static_cast<std::size_t>(std::count_if(
                                                      expected.messages.begin(), expected.messages.end(),
                                                      [](const std::string& m) { return m.rfind("E ", 0) == 0; })));
    EXPECT_EQ(rows(8), one);
}

// The lines of a text do not depend on where it is cut for the threads: line ends of every kind
// and the marks of files joined together fall on all sides of the cuts.
TEST(HandReadingThreadsTest, LinesAreTheSameOnAnyNumberOfThreads)
{
    std::string text;
    const char* const pieces[] = {"Seat 1: a ($1)  \r\n", "x\ry\n", "\xEF\xBB\xBFPokerStars Hand #1: x\n", "\n\n",
                                  "t\xC3\xAF\xC2\xBB\xC2\xBFu\r", "caf\xC3\xA9\t\n"};
    for (int k = 0; text.size() < (3u << 20); ++k) text += pieces[(k * 7 + k / 5) % 6];
    text += "end\n";
    const auto one = CHandText::SplitLines(text, 1);
    for (unsigned threads : {2u, 3u, 7u}) {
        const auto many = CHandText::SplitLines(text, threads);
        ASSERT_EQ(many.size(), one.size()) << threads;
        for (std::size_t k = 0; k < one.size(); ++k) {
            ASSERT_EQ(many[k].text, one[k].text) << threads << " line " << k;
            ASSERT_EQ(many[k].number, one[k].number) << threads << " line " << k;
        }
    }
    EXPECT_EQ(one.back().number, LineEnds(text));
}

} // namespace
} // namespace potflow::test

namespace potflow::test {
namespace {

// The PHH fixtures as the tables [1], [2]... of one file of some megabytes; `last` ends it.
std::string JoinedPhh(const std::string& last)
{
    std::vector<std::string> bodies;
    for (const auto& entry : fs::directory_iterator(HandFixtures() / "phh")) {
        const std::string text = ReadBytes(entry.path());
        if (entry.path().extension() == ".phh") bodies.push_back(text);
    }
    std::sort(bodies.begin(), bodies.end());
    std::string joined;
    for (int number = 1; joined.size() < (5u << 20); ++number)
        joined += "[" + std::to_string(number) + "]\n" + bodies[static_cast<std::size_t>(number) % bodies.size()] + "\n";
    return joined + last;
}

std::vector<std::string> Reading(const std::string& text, unsigned threads)
{
    const CHandReadResult read = CHandReader::Read(text, "joined.phhs", threads);
    std::vector<std::string> out;
    for (const CHand& hand : read.hands) out.push_back(Fingerprint(hand));
    for (const CHandMessage& m : read.messages) out.push_back(Text(m));
    return out;
}

TEST(HandReadingThreadsTest, AJoinedPhhFileReadsTheSameOnAnyNumberOfThreads)
{
    struct CCase {
        const char* name;
        std::string last;    // what ends the file
        bool refused;        // the file as a whole
    } cases[] = {
        {"tables only", "", false},
        {"a table named, not numbered", "[last]\nvariant = 'NT'\n", false},
        {"a table defined twice", "[1]\nvariant = 'NT'\n", true},
        {"a header inside a string", "[999999]\nnote = \"\"\"\n[7]\nx\"\"\"\n", false},
        {"a string left open", "[999999]\nnote = \"\"\"\n[7]\n", true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = JoinedPhh(c.last);
        const std::vector<std::string> one = Reading(text, 1);
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(one.size() == 1 && one[0].find("not valid PHH") != std::string::npos, c.refused) << one[0];
        EXPECT_EQ(Reading(text, 8), one);
    }
}

} // namespace
} // namespace potflow::test

// The shared forms of a hand from the real program's command line: forum text, PHH and the replay
// page, the options that go with each, and failures that write nothing and leave files alone.
#include "AppTestSupport.h"

#include "hands/HandReader.h"
#include "share/PhhWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

QString Fixture(const char* relative)
{
    return QString::fromStdString((kSource / "tests/fixtures/hand-histories" / relative).string());
}

std::string Expected(const char* name)
{
    return ReadBytes(QString::fromStdString((kSource / "tests/share/expected" / name).string()));
}

struct CRun {
    int exitCode = -1;
    std::string errors;
};

CRun RunProgram(const QStringList& arguments)
{
    const CProgramRun run = RunPotflow(arguments);
    return {run.exitCode, run.errors.toStdString()};
}

TEST(ShareCommandLineTest, WritesEachSharedForm)
{
    QTemporaryDir dir;
    const QString sidePots = Fixture("pokerstars/hhs-eur-two-side-pots.txt");

    const QString plain = dir.filePath("hand.txt");
    EXPECT_EQ(RunProgram({"--export", plain, sidePots, "--forum", "2p2"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(plain), Expected("side-pots.2p2.txt"));

    const QString marked = dir.filePath("marked.TXT");
    EXPECT_EQ(RunProgram({"--export", marked, sidePots, "--forum=tracker", "--bbcode", "--units", "bb", "--anonymise"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(marked), Expected("side-pots.tracker-bbcode-bb-anon.txt"));

    // The third hand of a file of ten, as PHH, read back to the same pot and winners.
    const QString many = Fixture("pokerstars/hhs-10-multiple-hands.txt");
    const QString phh = dir.filePath("hand.phh");
    EXPECT_EQ(RunProgram({"--export", phh, many, "--hand", "3"}).exitCode, 0);
    const std::string original = ReadBytes(many);
    const CHand third = CHandReader::Read(original, "many").hands.at(2);
    const CHandReadResult back = CHandReader::Read(ReadBytes(phh), "hand.phh");
    ASSERT_EQ(back.hands.size(), 1u) << ReadBytes(phh);
    EXPECT_EQ(back.hands[0].handId, third.handId);
    EXPECT_EQ(CPhhWriter::Number(back.hands[0], back.hands[0].totalPot), CPhhWriter::Number(third, third.totalPot));
    ASSERT_EQ(back.hands[0].Winners().size(), third.Winners().size());

    const QString page = dir.filePath("replay.html");
    EXPECT_EQ(RunProgram({"--export", page, sidePots, "--replay", "--anonymise"}).exitCode, 0);
    const std::string html = ReadBytes(page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("var HAND = "), std::string::npos);
    EXPECT_EQ(html.find("templargio"), std::string::npos);
}

// Anonymised, the drawing of a hand and its title keep no name, hand number, table or time, in any
// form: the drawing file shows every text the pictures and the PDF's metadata are made of.
TEST(ShareCommandLineTest, AnonymisedDrawingsKeepNoNameNumberTableOrTime)
{
    QTemporaryDir dir;
    const QString drawing = dir.filePath("hand.pfl");
    ASSERT_EQ(RunProgram({"--export", drawing, Fixture("pokerstars/hhs-eur-two-side-pots.txt"), "--anonymise"}).exitCode, 0);
    const std::string bytes = ReadBytes(drawing);
    const std::string text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), qsizetype(bytes.size() / 2)).toStdString();
    ASSERT_NE(text.find("|Position|BTN|"), std::string::npos) << text;
    for (const char* secret : {"85998509763", "Rarahu", "2012/09/10", "templargio", "mofdis", "CrSilva.11"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("PokerStars"), std::string::npos);
    EXPECT_NE(text.find("0.05/"), std::string::npos);
}

TEST(ShareCommandLineTest, WrongCombinationsAndRefusalsWriteNothing)
{
    QTemporaryDir dir;
    const QString hand = Fixture("pokerstars/hhs-general-hand.txt");
    const QString runTwice = Fixture("pokerstars/hhs-plo-run-it-twice-river.txt");
    struct {
        QStringList arguments; // OUT is filled in
        const char* out;
        int exitCode;
        const char* says;
    } const cases[] = {
        {{hand}, "a.txt", 2, "A .txt file is forum text: choose its layout with --forum 2p2|tracker. Usage: "},
        {{hand, "--forum", "2+2"}, "a.txt", 2, "--forum takes 2p2 or tracker. Usage: "},
        {{hand, "--forum", "2p2"}, "a.png", 2, "--forum writes forum text, to a file ending in .txt. Usage: "},
        {{hand, "--bbcode"}, "a.phh", 2, "--bbcode goes with --forum. Usage: "},
        {{hand, "--replay"}, "a.png", 2, "--replay writes a replay page or an animated picture, to a file ending in .html or .gif. Usage: "},
        {{hand, "--hand", "all"}, "a.phh", 2, "--hand all, --format and --zoom are for pictures"},
        {{hand, "--hand", "2"}, "a.phh", 1, "there is no hand 2; the file holds 1 hand"},
        {{runTwice}, "a.phh", 1, "this hand cannot be written as PHH: the board was run 2 times, and PHH holds one board.\n"},
    };
    for (const auto& c : cases) {
        const QString out = dir.filePath(c.out);
        const CRun run = RunProgram(QStringList{"--export", out} + c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        EXPECT_FALSE(QFileInfo::exists(out));
    }

    // A hand PHH cannot hold leaves the file already there as it was.
    const QString kept = dir.filePath("kept.phh");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    EXPECT_EQ(RunProgram({"--export", kept, runTwice}).exitCode, 1);
    EXPECT_EQ(ReadBytes(kept), "old");
}

// A drawing keeps the hand it was made from: the shared forms are made from the drawing as from
// the history; a drawing made without one says so.
TEST(ShareCommandLineTest, ADrawingIsSharedFromItsHand)
{
    QTemporaryDir dir;
    const QString sidePots = Fixture("pokerstars/hhs-eur-two-side-pots.txt");
    const QString drawing = dir.filePath("side pots.pfl");
    ASSERT_EQ(RunProgram({"--export", drawing, sidePots}).exitCode, 0);

    const QString text = dir.filePath("hand.txt");
    CRun run = RunProgram({"--export", text, drawing, "--forum", "2p2"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(ReadBytes(text), Expected("side-pots.2p2.txt"));
    const QString phh = dir.filePath("hand.phh");
    const QString fromHistory = dir.filePath("history.phh");
    EXPECT_EQ(RunProgram({"--export", phh, drawing}).exitCode, 0);
    EXPECT_EQ(RunProgram({"--export", fromHistory, sidePots}).exitCode, 0);
    EXPECT_EQ(ReadBytes(phh), ReadBytes(fromHistory));
    EXPECT_FALSE(ReadBytes(phh).empty());

    run = RunProgram({"--export", dir.filePath("two.txt"), drawing, "--hand", "2", "--forum", "2p2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("holds one hand, not 2."), std::string::npos) << run.errors;

    const QString empty = dir.filePath("empty.pfl");
    WriteBytes(empty, DrawingBytes({"paper:1000,1000,0;"}, "\r\n"));
    run = RunProgram({"--export", dir.filePath("none.phh"), empty});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("holds no hand: the drawing was not made from a hand history."), std::string::npos)
        << run.errors;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.phh")));
}

} // namespace
} // namespace potflow::test

// Potflow --equity: the command line it takes, the lines it prints and its answers to wrong hands.
#include "app/CommandLineInfo.h"
#include "app/EquityCommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <sstream>

namespace potflow::test {
namespace {

using Action = CCommandLineInfo::Action;

// The same command is checked at three depths: the parser that turns arguments into an action and
// values, CEquityCommandLine::Run writing into string streams through the Equity helper, and the
// built program started as a process of its own. Output and messages are compared with literal
// text, so a change of wording, spacing or rounding shows up as a failure. Run takes both its
// streams from the caller, which lets the middle tests do without a process.
TEST(EquityCommandLineTest, TakesTheHandsAndItsOptions)
{
    const CCommandLineInfo info =
        CCommandLineInfo::Parse({"--equity", "AhKh", "QQ", "--board", "Qs7d2c", "--dead=3c", "--game", "holdem"});
    EXPECT_EQ(info.m_action, Action::Equity);
    // The bare words come out in m_fileNames in the order given, and the action tells that they
    // are hands. Both spellings of a value, "--board X" and "--dead=X", must end up in Values.
    EXPECT_EQ(info.m_fileNames, QStringList({"AhKh", "QQ"}));
    EXPECT_EQ(info.Values("board"), QStringList("Qs7d2c"));
    EXPECT_EQ(info.Values("dead"), QStringList("3c"));

    EXPECT_EQ(CCommandLineInfo::Parse({"--equity", "AhKh"}).m_error, "--equity needs two hands or more");
    // The options of --equity are refused when it is absent, even beside a drawing. For --game
    // only the action is pinned, not the wording.
    EXPECT_EQ(CCommandLineInfo::Parse({"--board", "Qs7d2c", "a.pfl"}).m_error, "the option --board belongs to --equity");
    EXPECT_EQ(CCommandLineInfo::Parse({"--game", "omaha", "a.pfl"}).m_action, Action::Error);
}

struct Printed {
    int exitCode;
    std::string out;
    std::string errors;
};

Printed Equity(std::vector<std::string> hands, std::string board = "", std::string game = "", std::string dead = "")
{
    std::ostringstream out, errors;
    // The braces fill the request by position as hands, board, dead, game, while this helper takes
    // game before dead. All three are strings, so a swap would still compile.
    const int exitCode = CEquityCommandLine::Run({std::move(hands), std::move(board), std::move(dead), std::move(game)}, out, errors);
    return {exitCode, out.str(), errors.str()};
}

TEST(EquityCommandLineTest, PrintsEachHandsWinTieAndEquity)
{
    // Every river of the flop counted: 45 * 44 / 2 boards for each of the three pairs of queens left.
    const Printed flop = Equity({"AhKh", "QQ"}, "Qs7d2c");
    EXPECT_EQ(flop.exitCode, 0) << flop.errors;
    // AhKh beats the set of queens only with a jack and a ten: 4 * 4 = 16 boards for each pair of
    // queens, so 48 of 2,970, or 1.62 %. Shorter hands and numbers are padded to keep the columns
    // in line.
    EXPECT_EQ(flop.out, "Hold'em, board Qs 7d 2c: exact, every one of 2,970 deals counted\n"
                        "AhKh  win 1.62 %    tie 0.00 %    equity 1.62 %\n"
                        "QQ    win 98.38 %   tie 0.00 %    equity 98.38 %\n");
    EXPECT_EQ(flop.errors, "");

    const Printed omaha = Equity({"AsAhKsKh", "9c8c7d6d"}, "Ts5c2h", "omaha");
    EXPECT_EQ(omaha.exitCode, 0) << omaha.errors;
    // Eight cards in the hands and three on the board leave 41, hence 41 * 40 / 2 = 820 turns and
    // rivers.
    EXPECT_EQ(omaha.out.substr(0, omaha.out.find('\n')), "Omaha, board Ts 5c 2h: exact, every one of 820 deals counted");

    // A range against a range is dealt at random and says so, with the error of each equity.
    const Printed ranges = Equity({"22+, A2s+", "TT+, AKs"});
    EXPECT_EQ(ranges.exitCode, 0) << ranges.errors;
    // Percentages from random deals are not pinned, only the fixed text around them. The bytes C2
    // B1 are the plus-minus sign in UTF-8.
    EXPECT_NE(ranges.out.find("deals drawn at random; \xC2\xB1 is one standard error\n"), std::string::npos) << ranges.out;
    EXPECT_NE(ranges.out.find("22+, A2s+  win "), std::string::npos) << ranges.out;
    EXPECT_NE(ranges.out.find(" \xC2\xB1 0."), std::string::npos) << ranges.out;
}

TEST(EquityCommandLineTest, NamesWhatIsWrong)
{
    // The fields stand in the order of Equity's parameters. With all four queens dead, QQ is still
    // well written but none of its six pairs can be dealt, so it gets another message than a hand
    // that cannot be read.
    const struct {
        std::vector<std::string> hands;
        std::string board, game, dead;
        const char* error;
    } cases[] = {
        {{"AhKh", "AKx"}, "", "", "", "Potflow: hand 2, \"AKx\": not a hand, a pair, a range of hands or one combination.\n"},
        {{"AhKh", "AhQd"}, "", "", "", "Potflow: Ah is dealt twice.\n"},
        {{"AhKh", "QQ"}, "Qs7d2x", "", "", "Potflow: the board \"Qs7d2x\" is not cards.\n"},
        {{"AhKh", "QQ"}, "", "stud", "", "Potflow: the game \"stud\" is none of holdem, shortdeck, omaha and omaha-hilo.\n"},
        {{"AhKh", "QQ"}, "", "omaha", "", "Potflow: hand 1, \"AhKh\", is not four cards.\n"},
        {{"AhKh", "QQ"}, "", "", "Qh Qd Qc Qs", "Potflow: hand 2 has no combination the cards seen leave.\n"},
        {{"AhKh", "QQ:0"}, "", "", "", "Potflow: hand 2, \"QQ:0\", holds no hand.\n"},
    };
    for (const auto& c : cases) {
        const Printed printed = Equity(c.hands, c.board, c.game, c.dead);
        // A refusal has its own exit code and leaves the output stream empty, so a script never
        // takes half a result for an answer.
        EXPECT_EQ(printed.exitCode, 2);
        EXPECT_EQ(printed.errors, c.error);
        EXPECT_EQ(printed.out, "");
    }
}

// The real program answers without a display.
TEST(EquityCommandLineTest, RunsWithoutADisplay)
{
    // Potflow has to be built into the same folder as this test program.
    const QString program = QCoreApplication::applicationDirPath() + "/Potflow";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: an offscreen setting inherited from the test run would hide a need
    // for a display.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
    process.setProcessEnvironment(environment);
    process.start(program, {"--equity", "AhKh", "QQ", "--board", "Qs7d2c"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("Hold'em, board Qs 7d 2c: exact"));
    EXPECT_EQ(process.readAllStandardError(), "");

    // The object is reused once its first process has ended, and the stripped environment set
    // above still applies.
    process.start(program, {"--help"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(help.contains("--equity")) << help.toStdString();
    EXPECT_TRUE(help.contains("\"T9s+\" is T9s alone")) << help.toStdString();
}

} // namespace
} // namespace potflow::test

// The command line: what each line asks for, several drawings opening in tabs, and the real program
// answering --help, --version and a wrong option without a display.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/CommandLineInfo.h"
#include "app/DrawingExporter.h"
#include "app/ExportFormats.h"
#include "app/HandCommandLine.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "domain/LinkSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

using Action = CCommandLineInfo::Action;

TEST(CommandLineTest, EachLineAsksForOneThing)
{
    // One row is a command line, the action it must give, and the arguments that must be left over
    // as files once options and their values are taken out.
    struct Case {
        QStringList arguments;
        Action action;
        QStringList files;
    };
    const Case cases[] = {
        {{}, Action::FileNew, {}},
        {{"a.pfl"}, Action::FileOpen, {"a.pfl"}},
        {{"a.pfl", "b.pfl", "c.pfl"}, Action::FileOpen, {"a.pfl", "b.pfl", "c.pfl"}},
        // After "--" everything is a drawing, even what looks like an option.
        {{"--", "--help", "-x.pfl"}, Action::FileOpen, {"--help", "-x.pfl"}},
        // Qt's own options and their values are Qt's, not drawings.
        {{"-platform", "offscreen", "a.pfl", "-style=fusion", "-reverse"}, Action::FileOpen, {"a.pfl"}},
        {{"--help"}, Action::Help, {}},
        {{"-h", "a.pfl"}, Action::Help, {"a.pfl"}},
        {{"--version"}, Action::Version, {}},
        {{"-v"}, Action::Version, {}},
        {{"--export", "out.png", "in.pfl"}, Action::Export, {"in.pfl"}},
        {{"--zoom=2", "in.pfl", "--export=out.svg"}, Action::Export, {"in.pfl"}},
        {{"--colour"}, Action::Error, {}},
        {{"-x"}, Action::Error, {}},
        {{"--zoom", "2", "a.pfl"}, Action::Error, {"a.pfl"}},
        // The hand options go with an export; a listing is its own command.
        {{"--export", "out", "hands.txt", "--hand", "all", "--format", "svg", "--anonymise"}, Action::Export, {"hands.txt"}},
        {{"--hand", "2", "hands.txt"}, Action::Error, {"hands.txt"}},
        {{"--anonymise", "hands.txt"}, Action::Error, {"hands.txt"}},
        {{"--list", "hands.txt"}, Action::List, {"hands.txt"}},
        {{"--export"}, Action::Error, {}},
        {{"--export", "a.png", "--export", "b.png", "in.pfl"}, Action::Error, {"in.pfl"}},
        {{"--export", "a.png", "in.pfl", "other.pfl"}, Action::Error, {"in.pfl", "other.pfl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
        EXPECT_EQ(info.m_action, c.action);
        // An error row with no files leaves the file list unchecked, as for "--colour". One that
        // names files still checks them: "--zoom 2 a.pfl" must leave only a.pfl, which shows that
        // the 2 was taken as the zoom's value.
        if (c.action != Action::Error || !c.files.isEmpty()) {
            EXPECT_EQ(info.m_fileNames, c.files);
        }
        // Checked in both directions: an error must carry a reason, and any other action must
        // carry none.
        EXPECT_EQ(info.m_error.isEmpty(), c.action != Action::Error) << info.m_error.toStdString();
    }

    // The table compares only actions and files, so the values are checked here, with the "="
    // spelling and with options on both sides of the file.
    const CCommandLineInfo exporting = CCommandLineInfo::Parse({"--zoom=2", "in.pfl", "--export=out.svg"});
    EXPECT_EQ(exporting.Values("export"), QStringList("out.svg"));
    EXPECT_EQ(exporting.Values("zoom"), QStringList("2"));
    EXPECT_TRUE(exporting.IsSet("zoom"));
    EXPECT_FALSE(CCommandLineInfo::Parse({"in.pfl"}).IsSet("zoom"));
    // The reason names the option that is wrong.
    EXPECT_TRUE(CCommandLineInfo::Parse({"--colour"}).m_error.contains("colour"));
}

TEST(CommandLineTest, SeveralDrawingsOpenInSeveralTabsAndAnUnreadableOneDoesNotStopTheOthers)
{
    QTemporaryDir dir;
    // The paper line alone is enough for a drawing that opens, so the two files need no entities.
    const std::string paper = DrawingBytes({"paper:1920,1056,0;"}, "\r\n");
    WriteBytes(dir.filePath("a.pfl"), paper);
    WriteBytes(dir.filePath("b.pfl"), paper);
    CFakeShell shell;
    CRecordingProfileStore store;
    {
        CPotflowApp app(store);
        // The missing file stands between the two good ones, so b.pfl opens only if loading goes
        // on after the failure. One drawing that opens is enough for InitInstance to succeed.
        ASSERT_TRUE(app.InitInstance({dir.filePath("a.pfl"), dir.filePath("missing.pfl"), dir.filePath("b.pfl")}, false));
        std::vector<CPotflowDoc*> docs;
        app.CollectDrawingDocuments(docs);
        // An assertion that ends the test, because the next lines index docs[0] and docs[1].
        ASSERT_EQ(docs.size(), 2u);
        EXPECT_EQ(docs[0]->GetTitle(), "a.pfl");
        EXPECT_EQ(docs[1]->GetTitle(), "b.pfl");
        EXPECT_EQ(app.GetMainFrame()->GetChildFrames().size(), 2u);
        // The unreadable one was named in a message.
        ASSERT_EQ(shell.Messages().size(), 1u);
        EXPECT_NE(shell.Messages()[0].text.find("missing.pfl"), std::string::npos);
    }
    {
        // When none of them can be read, there is nothing to show and the program ends.
        CPotflowApp app(store);
        // The first application was destroyed with its block, so this one starts with no drawings
        // of its own, though it shares the profile store.
        EXPECT_FALSE(app.InitInstance({dir.filePath("missing.pfl")}, false));
    }
    ResetLinkSettingsForTests();
}

struct ProgramRun {
    // Stays -1 when the program is not there, does not end in time or crashes, so it never passes
    // for one of the codes 0, 1 and 2 the tests expect.
    int exitCode = -1;
    QString output;
    QString errors;
};

// The real program with no display at all: no DISPLAY, no Wayland and no platform chosen.
ProgramRun RunWithoutDisplay(const QString& name, const QStringList& arguments)
{
    ProgramRun run;
    // Looked up beside the test binary, so neither the current folder nor the PATH decides which
    // program runs.
    const QString program = QCoreApplication::applicationDirPath() + "/" + name;
    if (!QFileInfo(program).isExecutable()) {
        // ADD_FAILURE rather than an ASSERT macro, which can only be used in a function returning
        // void. The caller goes on with the -1 and empty texts.
        ADD_FAILURE() << name.toStdString() << " is not built beside the tests";
        return run;
    }
    QProcess process;
    // A copy of the environment: the test process keeps its own variables. QT_QPA_PLATFORM has to
    // go as well, since a value such as "offscreen" would let the editor start without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        // kill() only asks for the end; this waits for it, so that the QProcess is not destroyed
        // while its program still runs.
        process.waitForFinished();
        ADD_FAILURE() << name.toStdString() << " did not end";
        return run;
    }
    // The exit code means something only after a normal exit. An abort inside Qt therefore shows
    // as -1 and cannot be mistaken for the program's own 1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(CommandLineTest, HelpVersionAndWrongOptionsNeedNoDisplay)
{
    const ProgramRun help = RunWithoutDisplay("Potflow", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("Usage: Potflow")) << help.output.toStdString();
    for (const char* option : {"--export", "--zoom", "--hand", "--list", "--version", "--help"})
        EXPECT_TRUE(help.output.contains(option)) << option;
    // Qt's own options are understood but not advertised.
    EXPECT_FALSE(help.output.contains("platform"));
    // Help that was asked for goes to standard output alone; the usage after a wrong option,
    // further down, goes to standard error alone.
    EXPECT_EQ(help.errors, "");

    const ProgramRun version = RunWithoutDisplay("Potflow", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so a script reading the version gets that text and one line
    // end, nothing more.
    EXPECT_EQ(version.output, CCommandLineInfo::VersionText() + "\n");
    EXPECT_EQ(version.errors, "");

    // The viewer answers the same way.
    const ProgramRun viewerHelp = RunWithoutDisplay("Glimpser", {"--help"});
    EXPECT_EQ(viewerHelp.exitCode, 0) << viewerHelp.errors.toStdString();
    EXPECT_TRUE(viewerHelp.output.contains("Glimpser")) << viewerHelp.output.toStdString();

    const ProgramRun wrong = RunWithoutDisplay("Potflow", {"--frobnicate", "a.pfl"});
    // 2 stands for a command line that is wrong, as against 1 below for an editor that has no
    // display.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.errors.startsWith("Potflow: Unknown option 'frobnicate'.")) << wrong.errors.toStdString();
    EXPECT_TRUE(wrong.errors.contains("Usage: Potflow")) << wrong.errors.toStdString();
    EXPECT_EQ(wrong.output, "");

    // The editor itself says what it needs and how to do without, instead of Qt's abort.
    for (const QStringList& arguments : {QStringList{}, QStringList{"-platform", "xcb"}}) {
        const ProgramRun editor = RunWithoutDisplay("Potflow", arguments);
        // The second round names its platform as an argument, which clearing the environment does
        // not remove, so the program must also notice that xcb has no display to reach.
        EXPECT_EQ(editor.exitCode, 1) << editor.errors.toStdString();
        EXPECT_TRUE(editor.errors.startsWith("Potflow: the editor needs a display")) << editor.errors.toStdString();
        EXPECT_TRUE(editor.errors.contains("Potflow --export OUT.png IN.pfl")) << editor.errors.toStdString();
    }
}

// Every form of the export-formats table is named where the command line names forms: its usage,
// its help, and the message for a file of no form, so that a form added to the table is offered
// everywhere at once.
TEST(CommandLineTest, TheFormsAreTheExportTablesEverywhere)
{
    QTemporaryDir dir;
    // Found from this source file's own path: two steps up from tests/app/CommandLineTest.cpp is
    // tests, which holds the fixtures.
    const QString hand = QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures/hand-histories/pokerstars/hhs-heads-up.txt")
            .string());
    const ProgramRun help = RunWithoutDisplay("Potflow", {"--help"});
    const ProgramRun noForm = RunWithoutDisplay("Potflow", {"--export", dir.filePath("a.doc"), hand});
    // in.pfl is never written, so the ending of the output has to be refused even though the input
    // does not exist.
    const ProgramRun noDrawingForm = RunWithoutDisplay("Potflow", {"--export", dir.filePath("a.doc"), dir.filePath("in.pfl")});
    // With all hands the output is a folder, whose name has no ending; the form comes from
    // --format, and that is what is wrong here.
    const ProgramRun noFolderForm = RunWithoutDisplay("Potflow", {"--export", dir.filePath("all"), hand, "--hand", "all", "--format", "doc"});
    // .png is a good ending for a plain export; it is --replay that makes it wrong, so this
    // message lists the forms for sharing a hand.
    const ProgramRun wrongShare = RunWithoutDisplay("Potflow", {"--export", dir.filePath("a.png"), hand, "--replay"});
    EXPECT_EQ(noForm.exitCode, 2);
    EXPECT_EQ(noDrawingForm.exitCode, 2);
    EXPECT_EQ(noFolderForm.exitCode, 2);
    EXPECT_EQ(wrongShare.exitCode, 2);
    const QString usage = CCommandLineInfo::UsageText();
    for (const CExportFormats::CFormat& format : CExportFormats::Table()) {
        const QString ending = QString(".") + format.ending;
        SCOPED_TRACE(format.name);
        EXPECT_TRUE(usage.contains(ending)) << usage.toStdString();
        EXPECT_TRUE(help.output.contains(ending)) << help.output.toStdString();
        // Forms with the kHand bit are looked for in the --replay refusal, the others in the
        // messages and usages of the ordinary exports.
        if (format.options & CExportFormats::kHand) {
            // The usage joins its endings as "OUT.html|.gif": the first is found behind "OUT", a
            // later one behind "|".
            EXPECT_TRUE(wrongShare.errors.contains("OUT" + ending) || wrongShare.errors.contains("|" + ending))
                << wrongShare.errors.toStdString();
        } else {
            // simplified() turns each run of spaces and line breaks into one space, so a name that
            // the help wraps over two lines is still found.
            EXPECT_TRUE(help.output.simplified().contains(format.name)) << help.output.toStdString();
            EXPECT_TRUE(noForm.errors.contains(ending)) << noForm.errors.toStdString();
            EXPECT_TRUE(noDrawingForm.errors.contains(ending)) << noDrawingForm.errors.toStdString();
            // --format takes the ending without its dot, so " svg" is looked for, not ".svg"; the
            // space ties the match to the start of a word.
            EXPECT_TRUE(noFolderForm.errors.contains(QString(" ") + format.ending)) << noFolderForm.errors.toStdString();
            EXPECT_TRUE(QString(CHandCommandLine::Usage()).contains(format.ending));
            EXPECT_TRUE(QString(CDrawingExporter::Usage()).contains(ending));
        }
    }
    // The loop accepts the endings in any order and among others; the full sentence also fixes
    // their order and wording, so an ending added to that list has to be added here too.
    EXPECT_TRUE(noForm.errors.contains("the file name must end in .png, .svg, .pdf, .html or .pfl."))
        << noForm.errors.toStdString();
    EXPECT_TRUE(wrongShare.errors.contains("--replay writes a replay page or an animated picture, to a file ending in "
                                           ".html or .gif. Usage: Potflow --export OUT.html|.gif IN"))
        << wrongShare.errors.toStdString();
}

} // namespace
} // namespace potflow::test

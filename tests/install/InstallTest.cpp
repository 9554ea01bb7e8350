// `cmake --install` into a temporary prefix with DESTDIR: every file where the desktop looks for it,
// entries and file types that the desktop's own checkers accept, the file types recognised, and the
// installed programs working from there without a display.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Installs the build once into a temporary stage, then checks the files there, runs the desktop's
// tools over them and starts the installed programs. External commands go through RunProgram,
// which hands back the exit code and both outputs as a ProgramRun. The suite's set-up fills the
// shared stage and install result, and each test stops at once if the install failed. Tests also
// change the stage: one builds the file type database in it and another appends to the installed
// page header.
struct ProgramRun {
    // Stays -1 when the program does not start, runs out of time or crashes, so a check against 0
    // fails in those cases too.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs a program to its end and collects what it wrote. The wait also fails when the program
// cannot be started, for example when a checker is not on the PATH; the result then has exit code
// -1 and empty texts. The limit is two minutes.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment =
                                                                          QProcessEnvironment::systemEnvironment())
{
    ProgramRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to go, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() holds no valid value, so the exit status is asked first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A user with no display at all.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because an inherited value would choose the Qt platform for the
    // program under test.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    return environment;
}

// Gives the text as UTF-16 with the low byte first and no byte order mark: "p" becomes the bytes
// 70 00.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xff);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// Replaces the file's content; the file is closed on return, so other readers see all of it.
// ASSERT_TRUE needs a void function and leaves only this one, so the caller goes on after a
// failure.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The stage and the install result are static because the tests share one install. Paths given to
// Installed are relative to the prefix inside the stage.
class InstallTest : public ::testing::Test {
protected:
    // One install per test program run, into DESTDIR with the prefix /usr.
    static void SetUpTestSuite()
    {
        s_stage = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR is put in front of the prefix, so bin/Potflow lands in <stage>/usr/bin while the
        // install still works with /usr as its prefix.
        environment.insert("DESTDIR", s_stage->path());
        s_install = RunProgram(POTFLOW_CMAKE, {"--install", POTFLOW_BUILD_DIR, "--prefix", "/usr"}, environment);
    }
    // Destroying the QTemporaryDir removes the whole installed tree.
    static void TearDownTestSuite() { s_stage.reset(); }

    // A fatal failure here keeps the test's body from running, and the install's own error text is
    // shown.
    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.errors.toStdString(); }
    static QString Prefix() { return s_stage->path() + "/usr"; }
    static QString Installed(const QString& relative) { return Prefix() + "/" + relative; }

    static std::unique_ptr<QTemporaryDir> s_stage;
    static ProgramRun s_install;
};

std::unique_ptr<QTemporaryDir> InstallTest::s_stage;
ProgramRun InstallTest::s_install;

TEST_F(InstallTest, EveryFileLandsUnderThePrefixAndNothingOutsideIt)
{
    QStringList expected = {
        "bin/Potflow",
        "bin/Glimpser",
        "share/applications/potflow.desktop",
        "share/applications/glimpser.desktop",
        "share/mime/packages/potflow.xml",
        "share/potflow/html_header.txt",
        "share/potflow/html_footer.txt",
        "share/icons/hicolor/scalable/apps/potflow.svg",
        "share/icons/hicolor/scalable/apps/glimpser.svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-potflow-drawing.svg",
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // One arg() fills both places of %1, so 16 gives "share/icons/hicolor/16x16/". Eight sizes
        // with three pictures each add 24 files to the ten above.
        const QString folder = QString("share/icons/hicolor/%1x%1/").arg(size);
        expected << folder + "apps/potflow.png" << folder + "apps/glimpser.png"
                 << folder + "mimetypes/application-x-potflow-drawing.png";
        // Each picture is drawn at its size, not scaled by whoever shows it.
        for (const char* name : {"apps/potflow.png", "apps/glimpser.png", "mimetypes/application-x-potflow-drawing.png"}) {
            // A missing or unreadable picture has an invalid size, so it fails this comparison as
            // well.
            QImageReader reader(Installed(folder + name));
            EXPECT_EQ(reader.size(), QSize(size, size)) << (folder + name).toStdString();
        }
    }
    for (const QString& relative : expected) EXPECT_TRUE(QFileInfo(Installed(relative)).isFile()) << relative.toStdString();
    for (const char* program : {"bin/Potflow", "bin/Glimpser"}) EXPECT_TRUE(QFileInfo(Installed(program)).isExecutable());

    // DESTDIR holds the prefix and nothing else.
    EXPECT_EQ(QDir(s_stage->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList("usr"));
}

TEST_F(InstallTest, TheDesktopsCheckersAcceptTheEntriesAndTheFileTypes)
{
    for (const char* entry : {"share/applications/potflow.desktop", "share/applications/glimpser.desktop"}) {
        const ProgramRun run = RunProgram("desktop-file-validate", {Installed(entry)});
        EXPECT_EQ(run.exitCode, 0) << entry << ": " << run.output.toStdString() << run.errors.toStdString();
        // Hints and warnings count as faults too.
        EXPECT_EQ(run.output + run.errors, "") << entry;
    }
    const ProgramRun xml = RunProgram("xmllint", {"--noout", Installed("share/mime/packages/potflow.xml")});
    EXPECT_EQ(xml.exitCode, 0) << xml.errors.toStdString();
    EXPECT_EQ(xml.errors, "");

    // The database tool reads every element it knows and complains about the rest.
    const ProgramRun mime = RunProgram("update-mime-database", {"-V", Installed("share/mime")});
    EXPECT_EQ(mime.exitCode, 0) << mime.errors.toStdString();
    EXPECT_FALSE(mime.errors.contains("rror")) << mime.errors.toStdString();
    EXPECT_FALSE(mime.errors.contains("arning")) << mime.errors.toStdString();
    EXPECT_TRUE(QFileInfo(Installed("share/mime/application/x-potflow-drawing.xml")).isFile());

    // The entries name the installed programs and the types the programs open.
    QFile potflow(Installed("share/applications/potflow.desktop"));
    ASSERT_TRUE(potflow.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(potflow.readAll());
    EXPECT_TRUE(entry.contains("\nExec=Potflow %F\n"));
    EXPECT_TRUE(entry.contains("\nIcon=potflow\n"));
    EXPECT_TRUE(entry.contains("MimeType=application/x-potflow-drawing;application/x-phh;application/x-phhs;"));
    EXPECT_TRUE(entry.contains("application/x-bossmedia-hands;application/x-merge-hands;"));
    EXPECT_TRUE(entry.contains(";application/x-ipoker-hand-history;application/x-microgaming-hand-history;"));
    // Glimpser opens PNG pictures as well.
    QFile glimpser(Installed("share/applications/glimpser.desktop"));
    ASSERT_TRUE(glimpser.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(glimpser.readAll()).contains("image/png;"));
}

TEST_F(InstallTest, DrawingsAreRecognisedByTheirEndingAndByTheirFirstBytes)
{
    // The type file as the desktop reads it (before anything here has asked for a type).
    qputenv("XDG_DATA_DIRS", (Prefix() + "/share:/usr/share").toUtf8());
    qputenv("XDG_DATA_HOME", (s_stage->path() + "/no-user-data").toUtf8());
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* type;
    };
    const Case cases[] = {
        {"hand.pfl", QByteArray("anything"), "application/x-potflow-drawing"},
        {"paper", Utf16("paper:1920,1056,0;\r\n"), "application/x-potflow-drawing"},
        {"player", Utf16("uml_player:40.000000,72.000000,328.000000,168.000000,PLAYER\r\n"), "application/x-potflow-drawing"},
        {"street", Utf16("uml_element:40.000000,248.000000,216.000000,312.000000,PREFLOP\r\n"), "application/x-potflow-drawing"},
        {"link", Utf16("uml_line:1,2,3,4\r\n"), "application/x-potflow-drawing"},
        // The words in 8-bit text are not a drawing.
        {"eight-bit", QByteArray("paper:1920,1056,0;\r\n"), "text/plain"},
        {"hand.phh", QByteArray("variant = \"NT\"\n"), "application/x-phh"},
        {"hands.phhs", QByteArray("[1]\nvariant = \"NT\"\n"), "application/x-phhs"},
        // A site's XML hand history is known by its content; XML of any other kind is not one.
        {"bossmedia-session", QByteArray("\xEF\xBB\xBF<HISTORY ID=\"1\" TABLE=\"T\">\n</HISTORY>\n"), "application/x-bossmedia-hands"},
        {"merge-hands", QByteArray("<description type=\"Holdem\" stakes=\"No Limit ($1/$2)\"/>\n<game id=\"1-1\">\n</game>\n"),
         "application/x-merge-hands"},
        {"other.xml", QByteArray("<?xml version=\"1.0\"?>\n<HISTORY-BOOK/>\n"), "application/xml"},
        // XML hand histories by their content alone: ".xml" is theirs only where the content says
        // so. (Qt's database takes a file's ending before its content, and the XML declaration's
        // type before these, so the cases have neither.)
        {"session", QByteArray("\xEF\xBB\xBF<session sessioncode=\"0\">\n  <general>\n"), "application/x-ipoker-hand-history"},
        {"games", QByteArray("\xEF\xBB\xBF<Game hhversion=\"4\" id=\"5049093555\">\n"), "application/x-microgaming-hand-history"},
        {"other-session.xml", QByteArray("<?xml version=\"1.0\"?>\n<session>\n"), "application/xml"},
    };
    const QMimeDatabase database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir.filePath(c.name), c.bytes);
        EXPECT_EQ(database.mimeTypeForFile(dir.filePath(c.name)).name().toStdString(), c.type);
    }
    EXPECT_EQ(database.mimeTypeForName("application/x-potflow-drawing").comment(), "Potflow drawing");
    EXPECT_TRUE(database.mimeTypeForName("application/x-phh").inherits("text/plain"));
    // Text histories of the sites known by their first line: a kind of plain text, by content
    // (a ".txt" name alone says plain text).
    for (const char* head : {"\xEF\xBB\xBFWinamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit\n",
                             "Game started at: 2014/3/9 16:53:43\nGame ID: 1 0.10/0.25 T (Hold'em)\n",
                             "Ignition Hand #3372762461  Zone Poker ID#875\n"}) {
        SCOPED_TRACE(head);
        const QMimeType type = database.mimeTypeForData(QByteArray(head));
        EXPECT_EQ(type.name().toStdString(), "text/x-poker-hand-history");
        EXPECT_TRUE(type.inherits("text/plain"));
    }
    EXPECT_EQ(database.mimeTypeForData(QByteArray("Hands to review\n")).name().toStdString(), "text/plain");
}

TEST_F(InstallTest, TheInstalledProgramsWorkFromThePrefix)
{
    const ProgramRun help = RunProgram(Installed("bin/Potflow"), {"--help"}, WithoutDisplay());
    // Success without any display setting shows that the option is answered before a window is
    // needed.
    EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
    EXPECT_TRUE(help.output.startsWith("Usage: Potflow"));
    const ProgramRun version = RunProgram(Installed("bin/Potflow"), {"--version"}, WithoutDisplay());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.startsWith("Potflow ")) << version.output.toStdString();

    // The web page takes its header from the prefix's data folder (its own folder has none).
    QFile header(Installed("share/potflow/html_header.txt"));
    ASSERT_TRUE(header.open(QIODevice::Append));
    // The marker exists only in this installed copy, so finding it in the page proves where the
    // header was read from.
    header.write("<!-- from the prefix -->\n");
    // Closing writes out the buffered line before the program reads the file.
    header.close();
    QTemporaryDir dir;
    Write(dir.filePath("in.pfl"), Utf16("paper:1920,1056,0;\r\n"));
    QProcessEnvironment environment = WithoutDisplay();
    // Points at a folder that does not exist, so a header among the user's own data cannot take
    // the place of the installed one.
    environment.insert("XDG_DATA_HOME", dir.filePath("user-data"));
    const ProgramRun page = RunProgram(Installed("bin/Potflow"), {"--export", dir.filePath("page.html"), dir.filePath("in.pfl")},
                                environment);
    ASSERT_EQ(page.exitCode, 0) << page.errors.toStdString();
    QFile written(dir.filePath("page.html"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(html.contains("<!-- from the prefix -->")) << html.toStdString();
    // The closing tags show that the page was written to its end; either kind of line end will do.
    EXPECT_TRUE(html.endsWith("</body>\r\n</html>\r\n") || html.endsWith("</body>\n</html>\n")) << html.toStdString();
}

} // namespace

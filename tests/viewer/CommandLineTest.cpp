// The viewer's command line through the real program, with no display, and the program's icon.
#include "ViewerFixtures.h"

#include "viewer/GlimpserCommandLine.h"
#include "viewer/MainFrame.h"
#include "viewer/ToolbarIcons.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

// Each row starts the program as a child process and checks its exit code and both output streams.
// An expected text is a fragment that must occur, and an empty one demands silence: "--help" may
// write nothing to standard error, and "--bogus" nothing to standard output.
TEST(GlimpserCommandLine, HelpVersionAndUnknownOptionsEndWithoutAWindowOrADisplay)
{
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;
        QString err;
    } cases[] = {
        {{"--help"}, 0, "Usage: ", ""},
        {{"-h"}, 0, "-v, --version", ""},
        {{"--help", "picture.bmp"}, 0, "[picture]", ""},
        {{"--version"}, 0, "Glimpser 1.0\n", ""},
        {{"-v"}, 0, "Glimpser 1.0\n", ""},
        {{"--bogus"}, 1, "", "Glimpser: Unknown option 'bogus'.\nUsage: "},
        {{"-stylesheet=evil.qss"}, 1, "", "Unknown option 'stylesheet'"},
        {{"picture.bmp", "-platform", "xcb"}, 1, "", "Unknown option 'platform'"},
        {{"--help-all"}, 1, "", "Unknown option 'help-all'"},
    };
    // No display of any kind: a window would end the program with Qt's own complaint.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM must go too, since it could select a platform plugin that needs no display,
    // and a window would then open unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess glimpser;
        glimpser.setProcessEnvironment(environment);
        glimpser.start(GlimpserProgram(), c.arguments);
        // False after 20 seconds or if the program never started. The assertion ends the whole
        // test, so the later rows are not run.
        ASSERT_TRUE(glimpser.waitForFinished(20000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(glimpser.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(glimpser.exitCode(), c.exitCode);
        const QString out = QString::fromLocal8Bit(glimpser.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(glimpser.readAllStandardError());
        // Every string contains the empty string, so an empty expectation needs a check of its
        // own.
        if (c.out.isEmpty()) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        } else {
            EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        }
        if (c.err.isEmpty()) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        } else {
            EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
        }
    }
}

// Runs in this process, on the parser alone. The program's name stays first, a path split at a
// blank stays split, and "--" is dropped while what follows it counts as a picture even with a
// leading dash.
TEST(GlimpserCommandLine, EverythingElseIsThePictureToShow)
{
    const struct {
        QStringList arguments;
        QStringList shown;
    } cases[] = {
        {{"Glimpser"}, {"Glimpser"}},
        {{"Glimpser", "/home/ann/cat.jpg"}, {"Glimpser", "/home/ann/cat.jpg"}},
        {{"Glimpser", "/home/ann/My", "Pictures/cat.jpg"}, {"Glimpser", "/home/ann/My", "Pictures/cat.jpg"}},
        {{"Glimpser", "--", "-stylesheet=evil.qss"}, {"Glimpser", "-stylesheet=evil.qss"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CGlimpserCommandLine line(c.arguments);
        EXPECT_EQ(line.GetRequest(), CGlimpserCommandLine::Request::Show);
        EXPECT_EQ(line.ShowArguments(), c.shown);
    }
    // Without a "--" before it, a leading dash makes the argument an option, and an unknown one is
    // an error.
    EXPECT_EQ(CGlimpserCommandLine({"Glimpser", "-x"}).GetRequest(), CGlimpserCommandLine::Request::Error);
}

TEST(GlimpserIcon, IsTheDrawnSvgAndTheWindowsUseIt)
{
    // The file beside the sources is what the desktop gets.
    const QString file = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../viewer/icons/glimpser.svg";
    QSvgRenderer svg(file);
    ASSERT_TRUE(svg.isValid()) << file.toStdString();
    EXPECT_EQ(svg.defaultSize(), QSize(64, 64));

    const QIcon icon = GlimpserIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // a round lens: the corner stays clear
        // The middle is the eye's dark pupil.
        const QColor middle = image.pixelColor(size * 26 / 64, size * 26 / 64);
        // The sample point is 26 of the drawing's 64 units, scaled by integer division: pixel 6 at
        // size 16, 13 at 32 and 104 at 256. Alpha is checked too, because a transparent pixel can
        // also have a low lightness.
        EXPECT_GT(middle.alpha(), 200);
        EXPECT_LT(middle.lightness(), 80);
    }

    QTemporaryDir profile;
    // Must come before the frame is built, because the path affects only settings objects created
    // later.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    CMainFrame frame{QString()};
    EXPECT_FALSE(frame.windowIcon().isNull());
    EXPECT_EQ(frame.windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
}

} // namespace
} // namespace potflow::test

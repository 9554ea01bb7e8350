// The viewer's shell: start-up from the command line, new windows, the toolbar's zoom buttons,
// fitting the main window around the picture, printing and the stored look.
#include "ViewerFixtures.h"

#include "viewer/ChildFrame.h"
#include "viewer/GlimpserApp.h"
#include "viewer/GlimpserDoc.h"
#include "viewer/GlimpserView.h"
#include "viewer/MainFrame.h"
#include "viewer/Resource.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <utility>

namespace potflow::test {
namespace {

// Drives the viewer's windows in process: a test writes a picture to a temporary folder, builds a
// CMainFrame or CGlimpserApp on it, triggers actions or sends keys, and reads the state back from
// the widgets. The fixture points the settings store at an empty folder before a frame is built
// and collects error texts in a list, so no box has to be dismissed. A frame given a path opens no
// window by itself; OnFileNew does that, and only then is there an active view. Tests that measure
// geometry show the frame, wait for its exposure and call Settle first.
class ViewerShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile store goes to a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_profile.path());
        // The numbers in titles such as "Glimpser1" are counted for the whole process, so without
        // this reset the titles a test sees would depend on the tests run before it.
        CGlimpserDoc::ResetUntitledNumbers();
    }

    // Lets queued placements, resizes and drawings run their course.
    static void Settle()
    {
        // Ten rounds of 10 ms, about 100 ms in all. One pass would not do, as an event handled in
        // one round may queue another for the next.
        for (int i = 0; i < 10; ++i) QTest::qWait(10);
    }

    // ActiveChild() is dereferenced unchecked, so a window must be open; callers assert that
    // OnFileNew succeeded, or open one, beforehand.
    static CGlimpserView& ActiveView(CMainFrame& frame)
    {
        return frame.ActiveChild()->View();
    }

    // Members are destroyed in reverse order, so the previous error handler is back in place
    // before the two folders are removed. Frames are locals of the test body and are gone before
    // any of the three.
    QTemporaryDir m_profile;
    CFixtureFolder m_folder;
    CCapturedMessages m_messages;
};

TEST(CommandLine, IsAllArgumentsJoinedByBlanks)
{
    // The first argument is the program's name and is left out, so a start without a file gives an
    // empty text.
    EXPECT_EQ(CGlimpserApp::CommandLineText({"Glimpser"}), "");
    EXPECT_EQ(CGlimpserApp::CommandLineText({"Glimpser", "/home/ann/cat.jpg"}), "/home/ann/cat.jpg");
    // A path split at its blank by the shell comes back whole, since exactly one blank is put
    // between the parts.
    EXPECT_EQ(CGlimpserApp::CommandLineText({"Glimpser", "C:\\My", "Pictures\\cat.jpg"}),
              "C:\\My Pictures\\cat.jpg");
}

// A plain TEST, because the ViewerShell fixture would divert the text to its list and no box would
// appear.
TEST(PictureErrorMessage, IsAnErrorBoxOwnedByTheMainWindowThatDoesNotBlock)
{
    QTemporaryDir profile;
    // Done by hand here, as the fixture's SetUp does not run; it has to come before the frame,
    // which reads its look from this store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    CMainFrame frame{QString()};
    ShowPictureError(QStringLiteral("FindResource() Failed\t")); // returns at once
    QMessageBox* box = nullptr;
    // A dialog with a parent is still a top-level window, so it turns up in this list; the
    // visibility check passes over boxes that are not on show.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Glimpser");
    EXPECT_EQ(box->text(), "FindResource() Failed\t");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->parentWidget(), &frame);
    box->close();
}

TEST_F(ViewerShell, AnUnquotedPathWithSpacesOpensOneFile)
{
    const QString path = m_folder.Write("my cat.bmp", BmpBytes(TwoColourImage()));
    const QFileInfo info(path);
    CGlimpserApp app;
    // The path is cut at its blank, as a shell would cut it: "<folder>/my" and "cat.bmp" must join
    // again to "<folder>/my cat.bmp".
    ASSERT_TRUE(app.InitInstance({"Glimpser", info.path() + "/my", "cat.bmp"}));
    EXPECT_EQ(app.CommandLine(), path);
    EXPECT_EQ(app.MainFrame()->windowTitle(), "my cat.bmp - Glimpser");
    EXPECT_EQ(app.MainFrame()->ActiveChild()->Document().Picture().Width(), kFixtureWidth);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ViewerShell, AMissingCommandLineFileIsReportedAndOpensNoWindow)
{
    CGlimpserApp app;
    // The main frame exists even when start-up fails, which lets the checks below ask it for its
    // windows and visibility.
    EXPECT_FALSE(app.InitInstance({"Glimpser", m_folder.PathOf("gone.jpg")}));
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("No such file or directory\t")});
    EXPECT_TRUE(app.MainFrame()->MdiArea().subWindowList().isEmpty());
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST_F(ViewerShell, ACommandLineFileThatHoldsNoPictureIsReportedByNameAndOpensNoWindow)
{
    QByteArray damagedPng = QtEncoded(TwoColourImage(), "png");
    // A PNG ends in a 12-byte closing chunk, so this removes that chunk and the 28 bytes before
    // it. The signature at the front stays, and the file still looks like a PNG at first sight.
    damagedPng.chop(40);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty.jpg", QByteArray()}, {"damaged.png", damagedPng}, {"random.bmp", QByteArray(300, '\x5a')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the handler over from m_messages for one round and gives it back at the end of the
        // loop body, so each case is compared with its own message alone.
        CCapturedMessages messages;
        const QString path = m_folder.Write(c.name, c.bytes);
        CGlimpserApp app;
        EXPECT_FALSE(app.InitInstance({"Glimpser", path}));
        EXPECT_EQ(messages.Texts(), QStringList{path + " holds no picture that Glimpser can read\t"});
        EXPECT_TRUE(app.MainFrame()->MdiArea().subWindowList().isEmpty());
        EXPECT_FALSE(app.MainFrame()->isVisible());
    }
}

TEST_F(ViewerShell, OpenWithoutAnyWindowOfWhatIsNoPictureOpensNoWindow)
{
    CMainFrame frame{QString()};
    const QString chosen = m_folder.Write("notes.gif", "GIF? no");
    // Stands in for the file dialog, which would wait for a user. The lambda holds chosen by
    // reference, so the previous chooser must be put back before chosen goes out of scope.
    PictureFileChooser previous = SetPictureFileChooser([&](QWidget*, const QString&, const QString&) { return chosen; });
    frame.OnFileOpen();
    SetPictureFileChooser(std::move(previous));
    EXPECT_TRUE(frame.MdiArea().subWindowList().isEmpty());
    EXPECT_EQ(m_messages.Texts(), QStringList{chosen + " holds no picture that Glimpser can read\t"});
}

TEST_F(ViewerShell, NewMakesAnotherWindowWithTheCommandLinesPicture)
{
    CMainFrame frame{QString()};
    ASSERT_NE(frame.OnFileNew(), nullptr);
    // The first window came from a direct call, this one comes through the command, so both routes
    // are covered and share one numbering.
    frame.Action(ID_FILE_NEW)->trigger();
    const QList<QMdiSubWindow*> windows = frame.MdiArea().subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), "Glimpser1");
    EXPECT_EQ(windows[1]->windowTitle(), "Glimpser2");
    // The frame's title follows the active window, which is the newest one.
    EXPECT_EQ(frame.windowTitle(), "Glimpser2 - Glimpser");
    EXPECT_EQ(frame.MdiArea().viewMode(), QMdiArea::TabbedView);
    // 851 is the width of the picture a window gets when the command line is empty. Both windows
    // must have it, not just the first.
    for (QMdiSubWindow* window : windows)
        EXPECT_EQ(qobject_cast<CChildFrame*>(window)->Document().Picture().Width(), 851);
}

TEST_F(ViewerShell, TheStandardToolbarsZoomButtonsZoomTheActiveView)
{
    CMainFrame frame(m_folder.Write("p.bmp", BmpBytes(TwoColourImage())));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    QToolBar& bar = frame.StandardToolBar();
    EXPECT_EQ(bar.windowTitle(), "Standard");
    QAction* zoomIn = frame.Action(ID_ZOOM_IN);
    QAction* zoomOut = frame.Action(ID_ZOOM_OUT);
    ASSERT_TRUE(zoomIn && zoomOut);
    EXPECT_TRUE(bar.actions().contains(zoomIn));
    EXPECT_TRUE(bar.actions().contains(zoomOut));
    EXPECT_FALSE(zoomIn->icon().isNull());
    EXPECT_FALSE(zoomOut->icon().isNull());

    zoomIn->trigger();
    zoomIn->trigger();
    EXPECT_EQ(ActiveView(frame).ZoomStep(), 2);
    // Three steps down from 2 end at -1: the steps run through 0 without a gap between enlarging
    // and reducing.
    for (int i = 0; i < 3; ++i) zoomOut->trigger();
    EXPECT_EQ(ActiveView(frame).ZoomStep(), -1);
    // Ctrl+0 brings the picture back to its own size.
    QAction* actual = frame.Action(ID_ZOOM_ACTUAL);
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    actual->trigger();
    EXPECT_EQ(ActiveView(frame).ZoomStep(), 0);

    frame.MdiArea().closeAllSubWindows();
    // The effects of closing may still be queued, so the button's state is read only after they
    // have run. The actions belong to the frame and outlive its windows.
    Settle();
    EXPECT_FALSE(zoomIn->isEnabled()); // nothing to zoom
}

TEST_F(ViewerShell, ZoomStaysWithinReachInANarrowWindow)
{
    CMainFrame frame(m_folder.Write("tiny.bmp", BmpBytes(SolidImage(60, 40, Qt::red))));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    // The zoom buttons lead the toolbar, and the keys work wherever the buttons are.
    QToolBar& bar = frame.StandardToolBar();
    ASSERT_GE(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0], frame.Action(ID_ZOOM_IN));
    EXPECT_EQ(bar.actions()[1], frame.Action(ID_ZOOM_OUT));
    // The keys go to the main frame and not to the view, so this also checks that they work as
    // window-wide shortcuts. One up and two down give 1, then -1.
    QTest::keyClick(&frame, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(ActiveView(frame).ZoomStep(), 1);
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ActiveView(frame).ZoomStep(), -1);
}

TEST_F(ViewerShell, TheStatusBarsZoomReadoutFollowsEveryZoomChange)
{
    CMainFrame frame(m_folder.Write("p.bmp", BmpBytes(TwoColourImage())));
    const QLabel& readout = frame.ZoomReadout();
    EXPECT_EQ(readout.text(), ""); // no picture, no zoom
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    EXPECT_TRUE(readout.isVisible());
    EXPECT_EQ(readout.text(), "100 %");

    // The toolbar's buttons, the keys and Ctrl+0, each read back at once.
    frame.Action(ID_ZOOM_IN)->trigger();
    // Read without Settle in between: the readout has to be updated within the command itself, not
    // by a later event.
    EXPECT_EQ(readout.text(), "200 %");
    QTest::keyClick(&frame, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(readout.text(), "300 %");
    QTest::keyClick(&frame, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(readout.text(), "100 %");
    frame.Action(ID_ZOOM_OUT)->trigger();
    EXPECT_EQ(readout.text(), "50 %");
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(readout.text(), "33 %");
    // Two steps below 0 show a third of the size, 100 / 3, which is rounded to 33.
    EXPECT_EQ(ActiveView(frame).ZoomStep(), -2);

    // A new picture in the window is shown at its own size, and the readout says so.
    const QString next = m_folder.Write("next.bmp", BmpBytes(SolidImage(60, 30, Qt::blue)));
    PictureFileChooser previous = SetPictureFileChooser([&](QWidget*, const QString&, const QString&) { return next; });
    frame.Action(ID_FILE_OPEN)->trigger();
    SetPictureFileChooser(std::move(previous));
    Settle();
    // The window stood at step -2 before the file was opened, so 0 here proves a reset and not
    // merely an unchanged value.
    EXPECT_EQ(ActiveView(frame).ZoomStep(), 0);
    EXPECT_EQ(readout.text(), "100 %");

    // Each window keeps its zoom; the readout shows the active one's.
    CChildFrame* first = frame.ActiveChild();
    // Leaves the first window at step 1, so that it differs from the new second window at step 0
    // and the readout shows which of them it follows.
    frame.Action(ID_ZOOM_IN)->trigger();
    CChildFrame* second = frame.OnFileNew();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(readout.text(), "100 %");
    frame.MdiArea().setActiveSubWindow(first);
    EXPECT_EQ(readout.text(), "200 %");
    frame.MdiArea().closeAllSubWindows();
    Settle();
    EXPECT_EQ(readout.text(), "");
}

TEST(ViewerZoomPercent, IsThePicturesSizeOnTheScreen)
{
    // From 0 upwards a step n gives 100 * (n + 1) percent, below 0 it gives 100 / (1 - n), rounded
    // to the nearest whole number: -5 gives 100 / 6 = 16.67, so 17 and not 16. The two limits are
    // included because rounding and range matter most there.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 200}, {CGlimpserView::kMaxZoomStep, 5100},
                                         {-1, 50}, {-2, 33}, {-5, 17}, {CGlimpserView::kMinZoomStep, 2}};
    for (const auto& [step, percent] : cases)
        EXPECT_EQ(CGlimpserView::ZoomPercent(step), percent) << "step " << step;
}

TEST_F(ViewerShell, TheMainWindowIsFittedAroundThePictureAndCentred)
{
    CMainFrame frame(m_folder.Write("wide.bmp", BmpBytes(SolidImage(500, 300, Qt::red))));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    CGlimpserView& view = ActiveView(frame);
    // The viewport, not the frame, must have the picture's size; borders, toolbar and status bar
    // come on top of it.
    EXPECT_EQ(view.viewport()->size(), QSize(500, 300));
    const QRect screen = frame.screen()->geometry();
    // One pixel of play, because QRect::center() works in whole pixels and a frame and a screen of
    // unlike parity cannot share an exact centre.
    EXPECT_LE(std::abs(frame.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.frameGeometry().center().y() - screen.center().y()), 1);
    EXPECT_EQ(view.OffsetX(), 0);
    EXPECT_EQ(view.OffsetY(), 0);
}

TEST_F(ViewerShell, AWindowTooWideForTheScreenStartsAtItsLeftEdge)
{
    // A picture wider than the screen, whatever screen the test runs on.
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // A window of this width, if centred, would begin at least 100 pixels to the left of the
    // screen, as (W - (W + 200)) / 2 = -100. That makes the left edge checked below a real limit.
    const int wide = primary->geometry().width() + 200;
    CMainFrame frame(m_folder.Write("wider.bmp", BmpBytes(SolidImage(wide, 100, Qt::red))));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    // Asked of the frame again rather than taken from primary, since the window may have been
    // placed on another screen.
    const QScreen* screen = frame.screen();
    EXPECT_EQ(frame.frameGeometry().left(), screen->geometry().left());
    EXPECT_EQ(frame.frameGeometry().width(), screen->availableGeometry().width());
}

TEST_F(ViewerShell, OpeningAPictureRefitsTheMainWindow)
{
    // Wider than the toolbar, so that the window fits the picture and not its own parts.
    CMainFrame frame(m_folder.Write("small.bmp", BmpBytes(SolidImage(420, 200, Qt::red))));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    CGlimpserView& view = ActiveView(frame);
    // An ASSERT, because a refit shows nothing unless the window was fitted to the first picture.
    ASSERT_EQ(view.viewport()->size(), QSize(420, 200));
    const QString bigger = m_folder.Write("bigger.bmp", BmpBytes(SolidImage(450, 350, Qt::blue)));
    PictureFileChooser previous = SetPictureFileChooser([&](QWidget*, const QString&, const QString&) { return bigger; });
    frame.Action(ID_FILE_OPEN)->trigger();
    SetPictureFileChooser(std::move(previous));
    Settle();
    EXPECT_EQ(view.viewport()->size(), QSize(450, 350));
    EXPECT_EQ(frame.windowTitle(), "bigger.bmp - Glimpser");
    // The picture replaces the one in the open window, which is also why the view reference taken
    // earlier is still valid.
    EXPECT_EQ(frame.MdiArea().subWindowList().size(), 1);
}

TEST_F(ViewerShell, EachPictureOfAWindowGetsAWindowThatFitsIt)
{
    // An icon, smaller than the smallest main window, then larger pictures in the same window.
    CMainFrame frame(m_folder.Write("icon.ico", QtEncoded(SolidImage(32, 32, Qt::red), "ico")));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    CGlimpserView& view = ActiveView(frame);
    // The sizes change direction on purpose: down to 20 x 20, then wide and low, then narrow and
    // high. A width or height left over from the picture before would show up as a wrong viewport
    // or a scroll bar.
    for (const QSize size : {QSize(300, 200), QSize(20, 20), QSize(640, 90), QSize(90, 400)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QString next = m_folder.Write(QStringLiteral("p%1x%2.bmp").arg(size.width()).arg(size.height()),
                                            BmpBytes(SolidImage(size.width(), size.height(), Qt::blue)));
        PictureFileChooser previous =
            SetPictureFileChooser([&](QWidget*, const QString&, const QString&) { return next; });
        frame.Action(ID_FILE_OPEN)->trigger();
        SetPictureFileChooser(std::move(previous));
        Settle();
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        EXPECT_FALSE(view.verticalScrollBar()->isVisible());
        // A picture smaller than the smallest window (as wide as its whole toolbar) leaves room
        // around it, a larger one is fitted.
        const QSize viewport = view.viewport()->size();
        // Only sizes beyond the smallest window can be matched exactly. 300 x 200 is checked for
        // its height, 640 x 90 for its width, 90 x 400 for its height, and 20 x 20 for neither.
        if (size.width() >= 400) {
            EXPECT_EQ(viewport.width(), size.width());
        }
        if (size.height() >= 200) {
            EXPECT_EQ(viewport.height(), size.height());
        }
        EXPECT_GE(viewport.width(), size.width());
        EXPECT_GE(viewport.height(), size.height());
    }
}

TEST_F(ViewerShell, OpenWithoutAnyWindowShowsTheChosenPictureInANewOne)
{
    CMainFrame frame{QString()};
    // An EMF and not a bitmap, so that opening a file without a window also passes through the
    // metafile conversion, which runs the child command set by the test environment.
    const QString chosen = m_folder.Write("chosen.emf", EmfBytes());
    PictureFileChooser previous = SetPictureFileChooser([&](QWidget*, const QString&, const QString&) { return chosen; });
    frame.OnFileOpen();
    SetPictureFileChooser(std::move(previous));
    ASSERT_EQ(frame.MdiArea().subWindowList().size(), 1);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    EXPECT_EQ(frame.ActiveChild()->Document().Title(), "chosen.emf");
    // The metafile's bounds are inclusive, 0 to 39, and must be read as 40 pixels.
    EXPECT_EQ(frame.ActiveChild()->Document().Picture().Width(), kFixtureWidth);
}

TEST_F(ViewerShell, PrintingDrawsOnePageAndLeavesTheWindowAlone)
{
    CMainFrame frame(m_folder.Write("p.bmp", BmpBytes(TwoColourImage())));
    ASSERT_NE(frame.OnFileNew(), nullptr);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    Settle();
    CGlimpserView& view = ActiveView(frame);
    // Taken before printing and compared afterwards: drawing for the printer's far higher
    // resolution must leave neither the view's scroll range nor the frame's placement changed.
    const int scrollWidth = view.ScrollWidth();
    const QRect placed = frame.frameGeometry();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_folder.PathOf("page.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // 40 x 20 screen pixels are 5/12 x 5/24 inch on paper, centred on the printable area.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const int dpi = printer.resolution();
    // Well above the screen's 96, so a picture printed at one device pixel for each of its own
    // could not pass the size check.
    ASSERT_GE(dpi, 300);
    // The rectangle starts at (0, 0), because only the printable area's size counts here; its
    // offset on the sheet is not part of the view's coordinates.
    const QRect printed = view.PrintedRect(QRect(QPoint(0, 0), printable.size()), printer.logicalDpiX(),
                                           printer.logicalDpiY());
    // At 1200 dots per inch, for example, 40 x 20 becomes 500 x 250: 40 * 1200 / 96 and 20 * 1200
    // / 96.
    EXPECT_EQ(printed.size(), QSize(qRound(40.0 * dpi / 96), qRound(20.0 * dpi / 96)));
    EXPECT_LE(std::abs(printed.center().x() - printable.width() / 2), 1);
    EXPECT_LE(std::abs(printed.center().y() - printable.height() / 2), 1);
    EXPECT_TRUE(view.OnPrint(printer));
    EXPECT_GT(QFileInfo(m_folder.PathOf("page.pdf")).size(), 0);
    EXPECT_EQ(view.ScrollWidth(), scrollWidth);
    // A refit set off by printing would be queued, so the placement is compared only after events
    // have run.
    Settle();
    EXPECT_EQ(frame.frameGeometry(), placed);
    EXPECT_EQ(view.Document().Picture().Width(), kFixtureWidth); // measured at 96 on the printer
}

TEST_F(ViewerShell, TheLookIsKeptInTheProfileStore)
{
    {
        CMainFrame frame{QString()};
        // 219 is the look used when the store is empty. A look's number is also the command ID of
        // its action, which is why Action(219) finds the matching entry.
        EXPECT_EQ(frame.Look(), 219u);
        ASSERT_NE(frame.Action(219), nullptr);
        EXPECT_TRUE(frame.Action(219)->isChecked());
        frame.Action(ID_VIEW_APPLOOK_OFF_2007_BLACK)->trigger();
        EXPECT_EQ(frame.Look(), 216u);
    }
    QSettings settings("Vantorel", "Glimpser");
    EXPECT_EQ(settings.value("ApplicationLook").toUInt(), 216u);
    // The look is written to one place only; the older one must stay untouched.
    EXPECT_FALSE(QSettings("Local AppWizard-Generated Applications", "Glimpser").contains("ApplicationLook"));
    CMainFrame again{QString()};
    EXPECT_EQ(again.Look(), 216u);
    EXPECT_TRUE(again.Action(216)->isChecked());
    // The looks exclude each other, so the default's mark has to go when a stored look is loaded.
    EXPECT_FALSE(again.Action(219)->isChecked());
}

TEST_F(ViewerShell, ALookStoredByAnEarlierVersionIsTakenOverOnce)
{
    {
        // The block ends the life of this QSettings object, whose destructor writes out pending
        // changes before the frame below reads them.
        QSettings old("Local AppWizard-Generated Applications", "Glimpser");
        old.setValue("ApplicationLook", 210u);
    }
    {
        CMainFrame frame{QString()};
        EXPECT_EQ(frame.Look(), 210u);
    }
    // No look was chosen in that frame, so the value can only have been copied over from the older
    // place at start-up.
    EXPECT_EQ(QSettings("Vantorel", "Glimpser").value("ApplicationLook").toUInt(), 210u);
    // From now on the maker's place is the one that counts.
    QSettings("Local AppWizard-Generated Applications", "Glimpser").setValue("ApplicationLook", 217u);
    {
        CMainFrame frame{QString()};
        // Still 210 although the older place now says 217: it is consulted only while the newer
        // one holds no look.
        EXPECT_EQ(frame.Look(), 210u);
        frame.Action(ID_VIEW_APPLOOK_OFF_2007_BLACK)->trigger();
    }
    CMainFrame again{QString()};
    // The look chosen last wins over both the 210 taken over and the 217 in the older place.
    EXPECT_EQ(again.Look(), 216u);
}

} // namespace
} // namespace potflow::test

/*
 * Checks the services CQtShell gives the rest of the program: file filters, starting the picture
 * viewer, data folders, message boxes, font records, process tags, the screen surface and dialog
 * windows. The conversions are static calls compared with fixed strings and numbers. The others
 * run against the real system, with temporary folders, small shell scripts, a child process and
 * real widgets. A message box blocks its caller, so its answer has to be set up before the call
 * that opens it.
 */
#include "qt/QtShell.h"

#include "platform/DrawingSurface.h"
#include "platform/Window.h"
#include "qt/EditorWidget.h"
#include "qt/QtDialogWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace potflow;

namespace {

// For a test that needs a dialog window but no reaction to its buttons.
class CNullHandler : public CDialogHandler {
public:
    void OnButton(int) override {}
    void OnClose() override {}
};

// Answers the next message box by pressing one of its buttons (or Escape), and notes what it showed.
struct MessageBoxAnswer {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;

    // Has to be called before the message box opens. The zero timer fires inside the box's own
    // event loop, while the caller is still blocked in MessageBox; the lambda writes into this
    // object, which must live until then.
    void Press(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Read before the button is pressed, because pressing it ends the box.
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttonCount = int(box->buttons().size());
            // NoButton stands for leaving the box with the Escape key.
            if (button == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(button)->click();
        });
    }
};

} // namespace

TEST(QtShell, FileFiltersBecomeQtFilters)
{
    // The input is a list of name and pattern pairs split by "|" and ended by "||". Patterns in a
    // name are replaced by those of its pair, so "BMP (*.bmp)|*.bmp" does not show them twice, and
    // "*.*" becomes "*" because on Unix a file need not have a dot in its name.
    EXPECT_EQ(CQtShell::ToQtFileFilter("Image Files | *.jpg; *.jpeg; *.bmp; *.gif;|BMP (*.bmp)|*.bmp|DIB (*.dib)|*.dib|"
                                       "EMF (*.emf)|*.emf|GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|JPG (*.jpg)|*.jpg|"
                                       "WMF (*.wmf)|*.wmf|All Files (*.*)|*.*||"),
              "Image Files (*.jpg *.jpeg *.bmp *.gif);;BMP (*.bmp);;DIB (*.dib);;EMF (*.emf);;GIF (*.gif);;"
              "ICO (*.ico);;JPG (*.jpg);;WMF (*.wmf);;All Files (*)");
    EXPECT_EQ(CQtShell::ToQtFileFilter("Potflow drawings|*.pfl||"), "Potflow drawings (*.pfl)");
    EXPECT_EQ(CQtShell::ToQtFileFilter(""), "");
    // A name with an empty pattern gives no filter at all.
    EXPECT_EQ(CQtShell::ToQtFileFilter("Broken|"), "");
}

TEST(QtShell, StartsTheViewerWithTheWholePathAsOneArgument)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("argument.txt");
    const QString program = dir.filePath("Glimpser");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '%1'\n").arg(out).toUtf8());
    }
    // Without the execute permission the script would not count as a program, which the next test
    // checks on its own.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    CQtShell shell;
    // The drawing names the viewer the way the program's folder and "\Glimpser.exe" make it.
    const std::string named = dir.path().toStdString() + "\\Glimpser.exe";
    EXPECT_EQ(CQtShell::ResolveProgram(named), program);
    // Blanks, quotes, "$HOME" and ";" would all be altered or split if the path went through a
    // shell or a joined command line.
    const std::string picture = "/tmp/hands/river \"final\" $HOME; 1.jpg";
    ASSERT_TRUE(shell.StartDetached(named, picture));
    // The viewer runs detached, so the test waits for its output file to get some content instead
    // of waiting for the process.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(out).size() > 0; }, 5000));
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().toStdString(), picture + "|1");

    EXPECT_FALSE(shell.StartDetached(dir.filePath("missing").toStdString(), "x"));
    EXPECT_TRUE(shell.FileExists(program.toStdString()));
    // A folder counts as existing too, not just a regular file.
    EXPECT_TRUE(shell.FileExists(dir.path().toStdString()));
    EXPECT_FALSE(shell.FileExists(dir.filePath("missing").toStdString()));
    EXPECT_FALSE(shell.FileExists(""));
    // Paths handed to other programs are absolute, so none reads as an option.
    EXPECT_EQ(shell.GetAbsolutePath("-stylesheet=x.qss"), QDir::current().filePath("-stylesheet=x.qss").toStdString());
    EXPECT_EQ(shell.GetAbsolutePath("/pics/../pics/hand.jpg"), "/pics/hand.jpg");
    EXPECT_EQ(shell.GetAbsolutePath(""), "");
    EXPECT_EQ(shell.GetProgramPath(), QCoreApplication::applicationFilePath().toStdString());
}

TEST(QtShell, TheViewerNotBesideTheProgramIsFoundWhereThePrefixKeepsItsPrograms)
{
    QTemporaryDir prefixBin;
    const QString installed = prefixBin.filePath("Glimpser");
    {
        QFile script(installed);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Created without execute permission at first, so the same file can be tried both as an
        // unusable and as a usable candidate.
        script.write("#!/bin/sh\n");
    }
    QTemporaryDir elsewhere;
    const std::string beside = elsewhere.path().toStdString() + "/Glimpser";
    // Not executable: not a program to start.
    EXPECT_EQ(CQtShell::ResolveProgram(beside, {prefixBin.path()}), QString::fromStdString(beside));
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The empty folder name in front of the list must be passed over and not stop the search.
    EXPECT_EQ(CQtShell::ResolveProgram(beside, {"", prefixBin.path()}), installed);
    // Old drawings name the viewer the Windows way.
    EXPECT_EQ(CQtShell::ResolveProgram(elsewhere.path().toStdString() + "\\Glimpser.exe", {prefixBin.path()}), installed);
    // One beside the program comes first.
    const QString own = elsewhere.filePath("Glimpser");
    // QFile::copy takes the permissions along, so the copy is executable as well and wins over the
    // one in the prefix folder.
    QFile(installed).copy(own);
    EXPECT_EQ(CQtShell::ResolveProgram(beside, {prefixBin.path()}), own);
    // The prefix Potflow was built for, then PATH.
    const QStringList defaults = CQtShell::DefaultProgramFolders();
    ASSERT_FALSE(defaults.isEmpty());
    EXPECT_TRUE(defaults.front().endsWith("/bin")) << defaults.front().toStdString();
}

TEST(QtShell, DataFilesAreLookedForBesideTheProgramThenInTheDataFolders)
{
    CQtShell shell;
    const std::vector<std::string> folders = shell.GetDataFolders();
    // The first three places are fixed; the shared data folders of the system follow, as many as
    // there are.
    ASSERT_GE(folders.size(), 3u);
    const QString programFolder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(folders[0], programFolder.toStdString());
    EXPECT_EQ(folders[1], QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    // The path is cleaned, so it holds no ".." and can be compared as text.
    EXPECT_EQ(folders[2], QDir::cleanPath(programFolder + "/../share/potflow").toStdString());
    const QString lastShared = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).back();
    EXPECT_EQ(folders.back(), QDir::cleanPath(lastShared + "/potflow").toStdString());
}

TEST(QtShell, MessageBoxesShowTheirTextAndAnswerWithTheButtonPressed)
{
    CQtShell shell;
    MessageBoxAnswer answer;
    answer.Press(QMessageBox::Ok);
    EXPECT_EQ(shell.MessageBox("Glimpser checked! Please, enter the correct image path!", "Potflow",
                               MessageIcon::Information, MessageButtons::Ok),
              IDOK);
    EXPECT_EQ(answer.text, "Glimpser checked! Please, enter the correct image path!");
    EXPECT_EQ(answer.title, "Potflow");
    EXPECT_EQ(answer.icon, QMessageBox::Information);
    EXPECT_EQ(answer.buttonCount, 1);

    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        int expected;
    };
    // Escape gives the least committing answer a box has: Cancel where there is such a button, and
    // No for a plain Yes/No box.
    for (const Case c : {Case{MessageButtons::YesNoCancel, QMessageBox::No, IDNO},
                         Case{MessageButtons::YesNoCancel, QMessageBox::Yes, IDYES},
                         Case{MessageButtons::YesNoCancel, QMessageBox::NoButton, IDCANCEL},
                         Case{MessageButtons::YesNo, QMessageBox::NoButton, IDNO},
                         Case{MessageButtons::OkCancel, QMessageBox::NoButton, IDCANCEL}}) {
        SCOPED_TRACE(c.expected);
        // One Press answers one box, so it is set up again for every row.
        answer.Press(c.press);
        EXPECT_EQ(shell.MessageBox("Save changes?", "Potflow", MessageIcon::Question, c.buttons), c.expected);
        EXPECT_EQ(answer.icon, QMessageBox::Question);
    }
}

TEST(QtShell, PickedFontsBecomeRecordsInTheFacesDrawingsName)
{
    LOGFONT arial;
    arial.lfHeight = -16;
    arial.lfWeight = FW_NORMAL;
    arial.SetFaceName("Arial");
    // A negative height is a character height in pixels: 16 pixels at 96 dots per inch are 16 * 72
    // / 96 = 12 points.
    const QFont picker = CQtShell::ToPickerFont(arial, 96);
    EXPECT_EQ(picker.pointSizeF(), 12.0);
    EXPECT_EQ(picker.family(), "Liberation Sans");

    QFont picked = picker;
    picked.setPointSize(20);
    picked.setWeight(QFont::Bold);
    picked.setItalic(true);
    picked.setUnderline(true);
    // The previous record is passed along with the picked font. 20 points at 96 dots per inch are
    // 26.67 pixels, which rounds to a height of -27, and "Liberation Sans" turns back into
    // "Arial".
    const LOGFONT lf = CQtShell::FromPickerFont(picked, arial, 96);
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, -27);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);

    QFont serif("Liberation Serif");
    serif.setPointSize(9);
    // The face follows the picked font and not the previous record: Liberation Serif is stored as
    // Times New Roman even though the record before was Arial.
    EXPECT_EQ(CQtShell::FromPickerFont(serif, arial, 96).lfFaceName, "Times New Roman");
    // The resolution matters for the stored height: 9 * 120 / 72 = 15.
    EXPECT_EQ(CQtShell::FromPickerFont(serif, arial, 120).lfHeight, -15);
}

TEST(QtShell, AProcessTagNamesThisProgramAndTellsWhenItsProgramHasEnded)
{
    CQtShell shell;
    const std::string tag = shell.GetProcessTag();
    const std::string pid = std::to_string(QCoreApplication::applicationPid());
    // The tag needs a host part in front of the hyphen and process number, so the hyphen and
    // number alone would be too short.
    ASSERT_GT(tag.size(), pid.size() + 1);
    EXPECT_EQ(tag.substr(tag.size() - pid.size() - 1), "-" + pid);
    EXPECT_EQ(tag.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"),
              std::string::npos);
    // Keeps the hyphen at its end, so a process number can be put straight behind it to make tags
    // for other processes.
    const std::string host = tag.substr(0, tag.size() - pid.size());
    EXPECT_FALSE(shell.HasProcessEnded(tag));

    // A program that has run and ended, one of another machine, and tags that name no program.
    QProcess child;
    child.start("true", {});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 childPid = child.processId();
    // Waiting also collects the finished child, so its number no longer belongs to a process when
    // it is looked up.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_TRUE(shell.HasProcessEnded(host + std::to_string(childPid)));
    // The number is the same, but the machine is another one, where this program cannot look;
    // false here means "not known to have ended".
    EXPECT_FALSE(shell.HasProcessEnded("elsewhere" + host + std::to_string(childPid)));
    // No tag at all, no number, a number with a letter, zero and one too big for a process number:
    // none names a process, so none may be reported as ended.
    for (const std::string& odd : {std::string(), host, host + "x1", host + "0", host + "99999999999"})
        EXPECT_FALSE(shell.HasProcessEnded(odd)) << odd;
}

TEST(QtShell, ScreenSurfaceOnlyWithAMainWindow)
{
    CQtShell shell;
    EXPECT_EQ(shell.GetScreenSurface(), nullptr);
    // Held by a pointer so that the window can be destroyed in the middle of the test while the
    // shell still knows it.
    auto main = std::make_unique<QWidget>();
    shell.SetMainWindow(main.get());
    CDrawingSurface* surface = shell.GetScreenSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetDeviceCaps(LOGPIXELSX), int(main->screen()->logicalDotsPerInch() + 0.5));
    EXPECT_EQ(surface->GetDeviceCaps(HORZRES), main->screen()->size().width());
    EXPECT_GT(surface->GetTextExtent("Hero").cx, 0);
    // The shell is not told about this; it has to notice by itself that its main window is gone
    // and stop giving out a surface.
    main.reset();
    EXPECT_EQ(shell.GetScreenSurface(), nullptr);

    EXPECT_FALSE(shell.IsViewerMode());
    shell.SetViewerMode(true);
    EXPECT_TRUE(shell.IsViewerMode());
}

TEST(QtShell, DialogWindowsStayAboveTheWindowOfTheirEditor)
{
    CQtShell shell;
    QWidget frame;
    // The frame owns the editor as its parent, so it is not deleted here.
    auto* editor = new CEditorWidget(&frame);
    CWnd wnd;
    editor->SetWindow(&wnd);

    CDialogTemplate t;
    t.caption = "Note properties";
    t.cx = 227;
    t.cy = 111;
    t.controls = {{IDOK, ControlKind::DefaultButton, "OK", 115, 90, 50, 14}};
    CNullHandler handler;
    // The caller passes only the CWnd. The shell has to get from it to the editor showing it, and
    // from there to the enclosing frame, which becomes the dialog's parent.
    std::unique_ptr<CDialogWindow> window = shell.CreateDialogWindow(t, handler, &wnd);
    auto* qtWindow = dynamic_cast<CQtDialogWindow*>(window.get());
    ASSERT_NE(qtWindow, nullptr);
    EXPECT_EQ(qtWindow->Dialog()->parentWidget(), &frame);
    EXPECT_EQ(window->GetCaption(), "Note properties");
    // Dropped before the frame goes, since the QDialog is a child of the frame.
    window.reset();
    // The CWnd is declared after the frame and so is destroyed first; unlinking it keeps the
    // editor from holding a pointer to it.
    editor->SetWindow(nullptr);
}

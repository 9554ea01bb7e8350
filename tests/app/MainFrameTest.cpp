/*
 * These tests drive a whole application object through its main window and check what a user would
 * see: titles, open drawings, questions and files. Each test triggers commands by id or sends key
 * and mouse events, then reads the documents back from the application. Dialogs are played by a
 * fake shell, so an answer has to be queued before the command that asks for it, and the shell's
 * records are checked afterwards. The application starts with one empty drawing, which is why
 * document counts begin at 1.
 */
#include "AppTestSupport.h"
#include "domain/UMLEditor.h"
#include "qt/QtText.h"
#include "FakeShell.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "domain/LinkSettings.h"
#include "poker/UMLEntityNote.h"
#include "qt/EditorWidget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

// Builds a fresh application for each test, with a recording settings store and a temporary folder
// for files.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // m_frame. TearDown still runs.
        ASSERT_TRUE(m_app->InitInstance({}, false));
        m_frame = m_app->GetMainFrame();
    }
    void TearDown() override
    {
        // The application goes first, while the store and shell it works with still exist. m_frame
        // dangles from here on.
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    // Asks the application anew on each call, so the list is current after drawings open or close.
    // Index 0 is the drawing opened first.
    std::vector<CPotflowDoc*> Docs() const
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        return docs;
    }
    // Adds a note straight to the container, bypassing the editor. That alone makes closing ask,
    // but it takes no undo snapshot; a test that undoes has to call Snapshot() first.
    static void Change(CPotflowDoc& doc) { doc.GetContainer().Add(std::make_unique<CUMLEntityNote>()); }
    void Trigger(unsigned id) { m_frame->GetAction(id)->trigger(); }

    QTemporaryDir m_dir;
    // Not handed to the application anywhere in this fixture. Message and dialog records pile up
    // over a test, so expected counts include those of earlier steps.
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    // Declared after the store, so it is destroyed before the store even without TearDown.
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, NewDrawingsAreNumberedFromTheDocumentName)
{
    Trigger(ID_FILE_NEW);
    Trigger(ID_FILE_NEW);
    std::vector<std::string> titles;
    for (CPotflowDoc* doc : Docs()) titles.push_back(doc->GetTitle());
    // The start-up drawing is Pfl1; the two commands add Pfl2 and Pfl3.
    EXPECT_EQ(titles, (std::vector<std::string>{"Pfl1", "Pfl2", "Pfl3"}));
    EXPECT_EQ(m_frame->windowTitle(), "Pfl3 - Potflow");
    EXPECT_EQ(m_frame->GetChildFrames().size(), 3u);
}

TEST_F(MainFrameTest, SaveAsAndOpenGoThroughTheCommandIds)
{
    // No extension on purpose: the save has to add ".pfl" itself, so "hand" becomes "hand.pfl".
    QString path = m_dir.filePath("hand");
    m_shell.QueueSaveFile(path.toStdString());
    // Without a change first, the check that saving clears the modified state would prove nothing.
    Change(*Docs()[0]);
    Trigger(ID_FILE_SAVE_AS);
    CPotflowDoc* doc = Docs()[0];
    EXPECT_EQ(doc->GetPathName(), (path + ".pfl").toStdString());
    EXPECT_EQ(doc->GetTitle(), "hand.pfl");
    EXPECT_EQ(m_frame->windowTitle(), "hand.pfl - Potflow");
    EXPECT_FALSE(doc->GetContainer().IsModified());
    EXPECT_EQ(m_store.StringValue("Recent File List/File1"), doc->GetPathName());

    // Opening the same file again brings the open drawing forward.
    m_shell.QueueOpenFile(doc->GetPathName());
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(Docs().size(), 1u);
    // Drawings and hand histories both open from here, each kind on its own or together.
    EXPECT_EQ(m_shell.OpenFilePicks().back().filter,
              (CFileFilters{{"All Potflow files (*.pfl *.txt *.phh *.phhs *.xml)", {"*.pfl", "*.txt", "*.phh", "*.phhs", "*.xml"}},
                            {"Potflow Files(*.pfl)", {"*.pfl"}},
                            {"Hand histories (*.txt *.phh *.phhs *.xml)", {"*.txt", "*.phh", "*.phhs", "*.xml"}},
                            {"All Files (*.*)", {"*.*"}}}));

    // A file that cannot be read opens nothing.
    m_shell.QueueOpenFile(m_dir.filePath("gone.pfl").toStdString());
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(Docs().size(), 1u);
    // Exactly one message also shows that the save and the repeated open before it raised none.
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_NE(m_shell.Messages()[0].text.find("gone.pfl"), std::string::npos);
}

TEST_F(MainFrameTest, AFileThatIsNoDrawingIsNotOpenedAndSkippedLinesAreShownInTheOutputPane)
{
    // A picture named like a drawing: refused, so no later save can overwrite it.
    const QString picture = m_dir.filePath("picture.pfl");
    // The length is given because the bytes contain zeros; built from the literal alone, the
    // string would end at the first one. 8 + 4 + 4 bytes make 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    WriteBytes(picture, png);
    m_shell.QueueOpenFile(picture.toStdString());
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(Docs().size(), 1u);
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_EQ(m_shell.Messages()[0].text, picture.toStdString() + " is not a Potflow drawing");
    EXPECT_EQ(ReadBytes(picture), png);

    const QString part = m_dir.filePath("part.pfl");
    WriteBytes(part, DrawingBytes({"paper:1920,1056,0;", "a stray line", ""}, "\r\n"));
    m_shell.QueueOpenFile(part.toStdString());
    Trigger(ID_FILE_OPEN);
    EXPECT_EQ(Docs().size(), 2u);
    // Still only the refusal of the picture: skipped lines go to the output pane, not to a message
    // box.
    EXPECT_EQ(m_shell.Messages().size(), 1u);
    QListWidget* output = m_frame->GetOutputWnd()->GetLists().front();
    // After the time it came.
    EXPECT_TRUE(output->item(output->count() - 1)->text().endsWith(part + ": 1 line that is not part of a drawing was skipped"))
        << output->item(output->count() - 1)->text().toStdString();
    EXPECT_EQ(m_frame->GetOutputWnd()->GetTabs()->currentWidget(), output);
}

TEST_F(MainFrameTest, OnlyChangesMarkADrawingAndTheTitlesShowTheMark)
{
    const QString path = m_dir.filePath("hand.pfl");
    // Works on a copy, because the test saves the drawing later and the example must stay as it
    // is.
    QFile::copy(QString::fromStdString((ExamplesFolder() / "single-raised-pot.pfl").string()), path);
    CPotflowDoc* doc = m_app->OpenDocumentFile(path.toStdString());
    ASSERT_NE(doc, nullptr);
    // The window gets a fixed size and is shown before any click, since the test aims at positions
    // in the viewport.
    m_frame->resize(1200, 800);
    m_frame->show();
    QApplication::processEvents();
    CChildFrame* child = doc->GetFirstView()->GetFrame();
    QWidget* paper = doc->GetFirstView()->GetEditorWidget()->viewport();
    auto marked = [&] { return doc->HasUnsavedChanges(); };
    auto titles = [&] { return child->windowTitle() + " | " + m_frame->windowTitle(); };
    EXPECT_EQ(titles(), "hand.pfl | hand.pfl - Potflow");

    // Looking is not changing: a click on a box (the PREFLOP box spans (40, 248) - (216, 312)),
    // selecting all, copying, zooming with the wheel and scrolling.
    const QPoint preflop(120, 280);
    QTest::mouseClick(paper, Qt::LeftButton, {}, preflop);
    QTest::keyClick(paper, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(paper, Qt::Key_C, Qt::ControlModifier);
    // An angle delta of 120 is one notch of an ordinary mouse wheel, sent here without a modifier
    // key.
    QWheelEvent wheel(QPointF(preflop), QPointF(paper->mapToGlobal(preflop)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(paper, &wheel);
    doc->GetFirstView()->GetEditorWidget()->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    EXPECT_FALSE(marked());
    EXPECT_EQ(titles(), "hand.pfl | hand.pfl - Potflow");
    // Nothing to ask when closing, so nothing is asked.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(m_shell.Messages().empty());

    // A change shows at once, in the tab and in the main window's title; a save takes it away.
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint(5, 5));
    // Where the PREFLOP box is now, after the zoom and the scrolling.
    const CRect box = doc->GetFirstView()->GetEditor().GetClientRectOf(*doc->GetContainer().GetAt(3));
    // Guards the index: if the example's order changes, the test stops here instead of clicking
    // some other entity.
    ASSERT_EQ(doc->GetContainer().GetAt(3)->GetTitle(), "PREFLOP");
    QTest::mouseClick(paper, Qt::LeftButton, {}, QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    // The click before selected the box, so the arrow key has something to move.
    QTest::keyClick(paper, Qt::Key_Right);
    EXPECT_TRUE(marked());
    EXPECT_EQ(titles(), "hand.pfl* | hand.pfl* - Potflow");
    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(marked());
    EXPECT_EQ(titles(), "hand.pfl | hand.pfl - Potflow");
    // Undoing past the save leaves the drawing different from the file, so the mark returns even
    // though this is an undo.
    QTest::keyClick(paper, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(titles(), "hand.pfl* | hand.pfl* - Potflow");
}

TEST_F(MainFrameTest, ClosingADrawingWithChangesAsksFirst)
{
    CPotflowDoc* doc = Docs()[0];
    Change(*doc);
    // A second window on the same drawing goes without a question.
    Trigger(ID_WINDOW_NEW);
    ASSERT_EQ(doc->GetViews().size(), 2u);
    // The mark belongs to the drawing's name and comes before the window number.
    EXPECT_EQ(m_frame->GetActiveFrame()->windowTitle(), "Pfl1*:2");
    EXPECT_TRUE(m_frame->GetActiveFrame()->close());
    EXPECT_TRUE(m_shell.Messages().empty());
    ASSERT_EQ(doc->GetViews().size(), 1u);

    // Fetched after the second window has gone, so it is the frame of the one view left.
    CChildFrame* child = doc->GetFirstView()->GetFrame();
    ASSERT_NE(child, nullptr);

    m_shell.QueueMessageAnswer(IDCANCEL);
    EXPECT_FALSE(child->close());
    EXPECT_EQ(Docs().size(), 1u);

    m_shell.QueueMessageAnswer(IDNO);
    EXPECT_TRUE(child->close());
    EXPECT_TRUE(Docs().empty());
    // One question for each attempt to close the last window: the cancelled one and the discarded
    // one.
    EXPECT_EQ(m_shell.Messages().size(), 2u);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
    // Calling the command directly must be refused too, not just shown as disabled.
    EXPECT_FALSE(m_frame->OnCommand(ID_FILE_SAVE));
}

// Leaving with several drawings unsaved asks once, naming them, with "Save All", "Discard All" and
// "Cancel"; with one, that drawing is asked about as before.
TEST_F(MainFrameTest, LeavingWithSeveralUnsavedDrawingsAsksOnceForAllOfThem)
{
    Trigger(ID_FILE_NEW);
    Trigger(ID_FILE_NEW);
    const QString saved = m_dir.filePath("saved.pfl");
    // Saved before it is changed, giving three cases: Pfl1 changed and never saved, Pfl2
    // unchanged, saved.pfl changed with a path of its own.
    ASSERT_TRUE(Docs()[2]->DoSave(saved.toStdString()));
    Change(*Docs()[0]);
    Change(*Docs()[2]);
    m_shell.QueueMessageAnswer(IDCANCEL);
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(Docs().size(), 3u);
    ASSERT_EQ(m_shell.Messages().size(), 1u) << "one question for all of them";
    const std::string question = m_shell.Messages()[0].text;
    EXPECT_EQ(m_shell.Messages()[0].buttons, MessageButtons::SaveAllDiscardAllCancel);
    EXPECT_NE(question.find("Pfl1"), std::string::npos) << question;
    EXPECT_NE(question.find("saved.pfl"), std::string::npos) << question;
    EXPECT_EQ(question.find("Pfl2"), std::string::npos) << "a drawing without changes is not named";
    EXPECT_EQ(m_store.SettingWrites().size(), 13u);

    // Save All saves the named one in place and asks where to put the new one: cancelled there,
    // the program stays.
    m_shell.QueueSaveFile(std::nullopt);
    // In this question IDYES stands for Save All and IDNO for Discard All. The empty answer queued
    // above cancels the file dialog that Pfl1 needs.
    m_shell.QueueMessageAnswer(IDYES);
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(Docs().size(), 3u);
    EXPECT_EQ(m_shell.Messages().size(), 2u);

    m_shell.QueueMessageAnswer(IDNO);
    EXPECT_TRUE(m_frame->close());
    EXPECT_TRUE(Docs().empty());
    EXPECT_EQ(m_shell.Messages().size(), 3u);
}

// Ctrl+W closes the tab in front and the title forgets it; undoing back to the saved drawing takes
// the "*" away; a new drawing's Save dialog starts where the last drawing was saved.
TEST_F(MainFrameTest, CtrlWClosesTheTabAndUndoingToTheSavedDrawingTakesTheMarkAway)
{
    m_frame->show();
    m_frame->activateWindow();
    // Qt matches keyboard shortcuts against the active window, so Ctrl+W below depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    // A folder other than the one saved to, so the later check can tell the last save folder from
    // the data folder.
    m_app->SetDataFolder(m_dir.filePath("data"));
    CPotflowDoc* doc = Docs()[0];
    const QString first = m_dir.filePath("first.pfl");
    m_shell.QueueSaveFile(first.toStdString());
    Trigger(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_shell.SaveFilePicks().size(), 1u);
    EXPECT_EQ(m_frame->windowTitle(), "first.pfl - Potflow");

    // Records the state to return to; the change below goes around the editor and would otherwise
    // leave undo nothing to restore.
    doc->GetContainer().Snapshot();
    Change(*doc);
    doc->SetModifiedFlag(true);
    // Brings the title up to date, as the change was not made through a command.
    m_frame->UpdateCommandStates();
    EXPECT_EQ(m_frame->windowTitle(), "first.pfl* - Potflow");
    Trigger(ID_EDIT_UNDO);
    EXPECT_FALSE(doc->HasUnsavedChanges());
    EXPECT_EQ(m_frame->windowTitle(), "first.pfl - Potflow");
    Trigger(ID_EDIT_REDO);
    EXPECT_TRUE(doc->HasUnsavedChanges());
    // Leaves the drawing equal to its file again, so Ctrl+W at the end closes it with no answer
    // queued.
    Trigger(ID_EDIT_UNDO);
    EXPECT_FALSE(doc->HasUnsavedChanges());

    Trigger(ID_FILE_NEW);
    ASSERT_EQ(Docs().size(), 2u);
    m_shell.QueueSaveFile(std::nullopt);
    Trigger(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_shell.SaveFilePicks().size(), 2u);
    // absolutePath() drops whatever follows the last slash, so both "/tmp/x/" and "/tmp/x/name"
    // give "/tmp/x".
    EXPECT_EQ(QFileInfo(ToQString(m_shell.SaveFilePicks()[1].folder)).absolutePath(), m_dir.path());

    EXPECT_TRUE(m_frame->GetAction(ID_FILE_CLOSE)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    QTest::keyClick(Docs()[1]->GetFirstView()->GetEditorWidget(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Docs().size(), 1u);
    // The remaining drawing takes over the title; once it closes too, only the program name is
    // left.
    EXPECT_EQ(m_frame->windowTitle(), "first.pfl - Potflow");
    QTest::keyClick(Docs()[0]->GetFirstView()->GetEditorWidget(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Docs().empty());
    EXPECT_EQ(m_frame->windowTitle(), "Potflow");
}

} // namespace
} // namespace potflow::test

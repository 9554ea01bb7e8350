/*
 * Drives the folder, hand and output panes and the link settings dialog through their real
 * widgets, and compares the texts, selection and dialogs that come out. One fixture holds a folder
 * pane alone over a temporary folder; the other starts the whole application, and its helpers
 * place boxes, drag links and fill property dialogs with mouse events. Answers of pickers and
 * message boxes are queued in the test shell before the action that asks for them. The hand pane
 * refreshes only after the event loop has run, so its entries are waited for before they are
 * compared. Tests that open another document must point m_view at the new view, since the helpers
 * reach drawing and canvas through it.
 */
#include "AppTestSupport.h"
#include "FakeDialogWindow.h"
#include "FakeShell.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "app/ChildFrame.h"
#include "app/ClassView.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "poker/BoxKind.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"
#include "app/FileView.h"
#include "app/LinkSettings.h"
#include "app/OutputWnd.h"
#include "app/Resource.h"
#include "app/ViewTree.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace potflow::test {
namespace {

// Reads only the direct children, in the order shown, from column 0. The root must not be null.
QStringList Children(const QTreeWidgetItem* root)
{
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
    return names;
}

// ---- Folder pane ------------------------------------------------------------------------------

class FileViewTest : public ::testing::Test {
protected:
    // A failed ASSERT here, or in Touch called from here, makes Google Test skip the test body, so
    // the tests may rely on the folder and the pane.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder sits one level inside the temporary directory, so tests can name a sibling
        // that does not exist, or delete it, without losing the directory itself.
        m_folder = m_dir.filePath("Hands");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        for (const char* name : {"b.pfl", "a.pfl", "c.txt", "notes.pfl.bak"}) Touch(QDir(m_folder).filePath(name));
        // A folder named like a drawing is no drawing.
        ASSERT_TRUE(QDir(m_folder).mkdir("old.pfl"));
        // Set before the pane is built, so that a pane starting in the program's folder would
        // report /opt/potflow and be noticed.
        m_shell.SetProgramPath("/opt/potflow/Potflow");
        m_view = std::make_unique<CFileView>();
        m_view->resize(240, 320);
    }
    // Leaves an empty file, enough for tests that look at names only. It returns void because
    // ASSERT_TRUE needs that.
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Looked up afresh on each call: filling the pane replaces the tree's content, so an item kept
    // from before a refill must not be used.
    QTreeWidgetItem* Root() const { return m_view->GetTree()->topLevelItem(0); }

    // Members are destroyed from the last to the first, so the pane goes before the temporary
    // directory and the shell it may use.
    CFakeShell m_shell;
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<CFileView> m_view;
};

TEST_F(FileViewTest, ListsTheDrawingsOfTheFolderUnderItsNameInBold)
{
    // The files were made as b before a, so the expected order shows sorting by name. Left out are
    // notes.pfl.bak, for its ending, and old.pfl, for being a directory.
    m_view->FillFileView(m_folder);
    CViewTree* tree = m_view->GetTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = Root();
    EXPECT_EQ(root->text(0), "Hands");
    EXPECT_TRUE(root->font(0).bold());
    EXPECT_TRUE(root->isExpanded());
    // Hand histories are listed beside the drawings; they are drawn when opened.
    EXPECT_EQ(Children(root), (QStringList{"a.pfl", "b.pfl", "c.txt"}));
    EXPECT_FALSE(root->child(0)->font(0).bold());
    EXPECT_EQ(m_view->PathOf(root->child(1)), QDir(m_folder).absoluteFilePath("b.pfl"));
    // The root stands for the folder and not for a file, which its empty path tells callers.
    EXPECT_TRUE(m_view->PathOf(root).isEmpty());

    // Filling again replaces the list; a folder that is not there gives the root alone.
    m_view->FillFileView(m_dir.filePath("missing"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), "missing");
    EXPECT_EQ(Root()->childCount(), 0);
    // The root is expanded even with nothing below it.
    EXPECT_TRUE(Root()->isExpanded());
}

// Builds the boxes straight into a container and calls the static ListHand, so the wording is
// checked without a window or the event loop.
TEST(HandPaneTextTest, AnImportedHandsBoxesReadAsTheHandWent)
{
    test::CFakeShell shell;
    CUMLEntityContainer container;
    auto flop = CreateBoxOfKind(BoxKindOf("FLOP"));
    auto* street = static_cast<CUMLEntityElement*>(flop.get());
    // Cards are written as pairs of rank and suit letter: Ks7d2c is split into Ks, 7d and 2c and
    // listed with suit signs and spaces between.
    street->SetCards("Ks7d2c");
    street->SetPot("6.5");
    street->SetStacks("eff. 94, SPR 14.5");
    street->SetStereotype("run 2");
    auto bet = CreateBoxOfKind(BoxKindOf("BET"));
    auto* action = static_cast<CUMLEntityElement*>(bet.get());
    action->SetSize("4");
    action->SetActor("BB");
    action->SetBehind("90");
    auto fold = CreateBoxOfKind(BoxKindOf("FOLD"));
    // The names are parted by commas, and their number gives the count in the entry: four names
    // read as "4 folds".
    static_cast<CUMLEntityElement*>(fold.get())->SetActor("UTG, UTG+1, MP, HJ");
    // The container takes the boxes over here, which is why their values are set through the raw
    // pointers beforehand.
    container.Add(std::move(flop));
    container.Add(std::move(bet));
    container.Add(std::move(fold));
    const CClassView::CHandList list = CClassView::ListHand(container);
    ASSERT_EQ(list[CClassView::Streets].size(), 1u);
    EXPECT_EQ(list[CClassView::Streets][0].text, "FLOP (run 2): K\u2660 7\u2666 2\u2663, pot 6.5, eff. 94, SPR 14.5");
    // No box is linked to the street, so these entries carry no street in front, unlike the
    // "Preflop: " of linked actions further down.
    ASSERT_EQ(list[CClassView::Actions].size(), 2u);
    EXPECT_EQ(list[CClassView::Actions][0].text, "BB bets 4, behind 90");
    EXPECT_EQ(list[CClassView::Actions][1].text, "4 folds: UTG, UTG+1, MP, HJ");
}

TEST(FileViewRootTextTest, RootIsTheLastPartOfTheFolder)
{
    struct SCase {
        const char* folder;
        const char* root;
    };
    for (const SCase& c : {SCase{"C:\\Data\\Hands", "Hands"}, SCase{"D:\\", "D:"}, SCase{"/home/ann/Hands", "Hands"},
                           SCase{"/home/ann/Hands/", "Hands"}, SCase{"/", "/"}, SCase{"Hands", "Hands"}})
        EXPECT_EQ(CFileView::RootText(c.folder), c.root) << c.folder;
}

TEST_F(FileViewTest, StartsInTheDocumentsFolderAndThePickerShowsItsChoiceWhileCancelKeepsThePane)
{
    // Not the program's folder: the user's documents (or home, without one).
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Works out the expected folder by the same rule the pane follows, because a test machine may
    // have no documents folder.
    EXPECT_EQ(m_view->GetFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_NE(m_view->GetFolder(), "/opt/potflow");

    QAction* pick = m_view->GetPropertiesAction();
    ASSERT_NE(pick, nullptr);
    // The action carries its command number as data.
    EXPECT_EQ(pick->data().toUInt(), ID_PROPERTIES);
    // The answer has to be waiting before the trigger, because the picker is asked while the
    // action runs.
    m_shell.QueueFolder(m_folder.toStdString());
    pick->trigger();
    EXPECT_EQ(m_view->GetFolder(), m_folder);
    EXPECT_EQ(Children(Root()), (QStringList{"a.pfl", "b.pfl", "c.txt"}));

    // An empty optional is the answer of a cancelled picker. Folder and list must both stay as the
    // first pick left them.
    m_shell.QueueFolder(std::nullopt);
    pick->trigger();
    EXPECT_EQ(m_view->GetFolder(), m_folder);
    EXPECT_EQ(Children(Root()), (QStringList{"a.pfl", "b.pfl", "c.txt"}));
}

TEST_F(FileViewTest, ThePickedFolderIsRememberedInTheDataFolderForTheNextStart)
{
    // Lies beside the Hands folder, so deleting that one later leaves the remembered path in place
    // and tests only the case of a folder that is gone.
    const QString data = m_dir.filePath("data");
    CRecordingProfileStore store;
    // Each call makes a fresh application over the same store and data folder, so what it knows of
    // earlier runs comes from those two. The data folder is set before InitInstance, which reads
    // from it. EXPECT is used because a lambda that returns a value cannot hold an ASSERT.
    auto start = [&] {
        auto app = std::make_unique<CPotflowApp>(store);
        app->SetDataFolder(data);
        EXPECT_TRUE(app->InitInstance({}, false));
        return app;
    };
    {
        auto app = start();
        // Nothing has been remembered yet, so the first run begins in the default folder.
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), CFileView::StartFolder());
        m_shell.QueueFolder(m_folder.toStdString());
        app->GetMainFrame()->GetFileView()->OnProperties();
    }
    // Looked for after the first application is destroyed at the end of its block, so writing at
    // the pick or at shutdown would both satisfy it.
    EXPECT_TRUE(QFileInfo(data + "/folders.ini").isFile());
    // The settings hold nothing of it: folders are data, not settings.
    EXPECT_EQ(store.StringValue("Folders/FileView"), "");
    {
        auto app = start();
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), m_folder);
    }
    // A remembered folder that is gone gives the documents folder.
    ASSERT_TRUE(QDir(m_dir.filePath("Hands")).removeRecursively());
    {
        auto app = start();
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), CFileView::StartFolder());
    }
    // Runs once the last application is gone, so that link settings do not carry over into later
    // tests.
    ResetLinkSettingsForTests();
}

TEST_F(FileViewTest, RightClickSelectsWithoutAMenuAndDoubleClickAsksToOpen)
{
    m_view->FillFileView(m_folder);
    m_view->show();
    // Item rectangles and mouse positions are only dependable once the window is on the screen and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    CViewTree* tree = m_view->GetTree();
    // Starts from another current item, so that finding b current afterwards proves the right
    // click moved it.
    tree->setCurrentItem(Root());
    QTreeWidgetItem* b = Root()->child(1);
    const QPoint at = tree->visualItemRect(b).center();

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    // The event goes to the viewport, which is where a tree receives mouse input and whose
    // coordinates visualItemRect uses.
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    EXPECT_EQ(tree->currentItem(), b);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QSignalSpy spy(m_view.get(), &CFileView::openDocumentRequested);
    // A double click as the user makes it: a click, then the second press.
    auto doubleClick = [tree](const QPoint& point) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, point);
    };
    doubleClick(tree->visualItemRect(Root()->child(0)).center());
    // ASSERT rather than EXPECT, because the next line indexes into the recorded signals.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QDir(m_folder).absoluteFilePath("a.pfl"));

    // The folder itself is not a drawing.
    spy.clear();
    doubleClick(tree->visualItemRect(Root()).center());
    EXPECT_EQ(spy.count(), 0);
}

// ---- Hand pane --------------------------------------------------------------------------------

// The pane catches up with the drawing once the event loop has turned: waits for that, then checks.
#define EXPECT_SOON_EQ(actual, expected)                                                                    \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, 3000);                                    \
        EXPECT_EQ(actual, expected);                                                                         \
    } while (false)

// The main window shown, with the hand pane in front of the folder pane.
class WindowPanesTest : public ::testing::Test {
protected:
    // The window must be active before a test sends mouse and key events. The first view is kept
    // in m_view, and the hand pane is raised last so that its entries can be clicked.
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
        m_frame = m_app->GetMainFrame();
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
        m_view = m_frame->GetActiveView();
        ASSERT_NE(m_view, nullptr);
        // The pane shares its place with the folder pane; it is brought to the front.
        m_frame->GetPane(ID_CLASS_VIEW_PANE)->raise();
    }
    void TearDown() override
    {
        // Destroys the main window as well, after which m_frame and m_view must not be used. The
        // shell and the store are members declared earlier and outlive the application.
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    CUMLEntityContainer& Container() { return m_view->GetDocument()->GetContainer(); }
    // Mouse events go to the viewport; key presses in the tests go to the editor widget itself.
    QWidget* Canvas() { return m_view->GetEditorWidget()->viewport(); }
    CViewTree* Tree() { return m_frame->GetClassView()->GetTree(); }
    QPoint CentreOf(const CDiagramEntity& box)
    {
        // Asks the editor each time, so the point follows scrolling and zoom. A point kept from
        // before a scroll would miss the box.
        const CRect r = m_view->GetEditor().GetClientRectOf(box);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A box placed as the user places it: the ribbon's button, then a click on the paper.
    CDiagramEntity* Place(unsigned command, QPoint at)
    {
        m_frame->GetAction(command)->trigger();
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at);
        // Lets the double-click time run out, or the next click could be joined to this one and
        // open a property dialog instead of placing or selecting.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        // Relies on a new box being added at the end of the container.
        return Container().GetAt(Container().GetSize() - 1);
    }
    // A link dragged from inside one box to the side of another on the same row.
    void Link(const CDiagramEntity& from, const CDiagramEntity& to)
    {
        m_frame->GetAction(ID_BUTTON_LINK)->trigger();
        const CRect a = m_view->GetEditor().GetClientRectOf(from);
        const CRect b = m_view->GetEditor().GetClientRectOf(to);
        // The whole drag keeps the height of the target's middle, so it also starts inside the
        // source only if both boxes stand on the same row.
        const int y = (b.top + b.bottom) / 2;
        // Tells the direction from the boxes. For a link from the call back to the raise, the
        // target lies to the left: the press is 3 pixels inside the call's left edge and the drag
        // ends on the raise's right edge.
        const bool rightwards = b.left > a.right;
        const int pressX = rightwards ? a.right - 3 : a.left + 3;
        const int endX = rightwards ? b.left : b.right;
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, {pressX, y});
        // Moves to 20 pixels short of the edge first, so the drag is under way before it reaches
        // the point where it is released.
        QTest::mouseMove(Canvas(), {rightwards ? endX - 20 : endX + 20, y});
        QTest::mouseMove(Canvas(), {endX, y});
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, {endX, y});
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    QStringList Entries(CClassView::Group group)
    {
        QTreeWidgetItem* heading = m_frame->GetClassView()->GetGroupItem(group);
        // The marker keeps two states apart: a drawing without entries has a heading and gives an
        // empty list, while no heading at all gives this text. Waiting for an empty list therefore
        // cannot succeed when no drawing is shown.
        return heading ? Children(heading) : QStringList{QStringLiteral("<no drawing>")};
    }
    // The property dialog of a box, opened with a double click on it; the test shell's dialogs
    // keep their fields without a screen.
    CFakeDialogWindow* OpenDialog(CDiagramEntity& box)
    {
        // The first click and its release come before the double click, as with a real mouse. If
        // no test dialog appears the result is null, so callers check it before use.
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(box));
        QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, CentreOf(box));
        auto* window = dynamic_cast<CFakeDialogWindow*>(box.GetPropertyDialog()->GetWindow());
        EXPECT_TRUE(window && window->IsVisible());
        return window;
    }
    static void ClickOk(CFakeDialogWindow& window)
    {
        window.Click(IDOK);
        // Keeps the next click on a box from being taken together with the double click that
        // opened this dialog.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }

    // Declared before the application so that it exists when the application starts and is still
    // there while it closes.
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPotflowView* m_view = nullptr;
};

TEST_F(WindowPanesTest, TheHandPaneListsPlayersStreetsAndActionsInTheOrderTheHandIsReadAndFollowsEdits)
{
    EXPECT_EQ(m_frame->GetPane(ID_CLASS_VIEW_PANE)->windowTitle(), "Hand");
    EXPECT_EQ(m_frame->GetAction(ID_VIEW_CLASSWND)->text(), "Hand");
    EXPECT_SOON_EQ(Entries(CClassView::Streets), QStringList{});

    // Drawn out of order: the call before the raise, the flop before the preflop.
    CDiagramEntity* call = Place(ID_ACTIONS_CALL, {600, 100});
    // The layout has two rows: preflop, raise and call at height 100, flop, check and fold at 420,
    // each from left to right, with the player between them. Creation order differs from this on
    // purpose.
    CDiagramEntity* flop = Place(ID_STREETS_FLOP, {60, 420});
    CDiagramEntity* preflop = Place(ID_STREETS_PREFLOP, {60, 100});
    CDiagramEntity* raise = Place(ID_ACTIONS_RAISE, {330, 100});
    CDiagramEntity* check = Place(ID_ACTIONS_CHECK, {330, 420});
    CDiagramEntity* fold = Place(ID_ACTIONS_FOLD, {600, 420});
    CDiagramEntity* player = Place(ID_UML_PLAYER1, {330, 260});
    Link(*preflop, *raise);
    // Drawn backwards, from the call to the raise: still the raise's next action.
    Link(*call, *raise);
    Link(*flop, *check);
    // Seven boxes and three links. The boxes take places 0 to 6, so place 7, used next, is the
    // first link, from preflop to raise.
    ASSERT_EQ(Container().GetSize(), 10);
    // A link under the pointer is named as the ribbon names it.
    QCursor::setPos(Canvas()->mapToGlobal(CentreOf(*Container().GetAt(7))));
    m_frame->UpdateStatusPane();
    EXPECT_TRUE(m_frame->GetStatusPane()->text().startsWith("Link: double-click"))
        << m_frame->GetStatusPane()->text().toStdString();

    // Linked actions come street by street along the links; the fold has no link and follows last
    // without a street. The parentheses around the list are needed, as the preprocessor would
    // otherwise split the macro's arguments at its commas.
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE", "Preflop: CALL", "Flop: CHECK", "FOLD"}));
    EXPECT_EQ(Entries(CClassView::Streets), (QStringList{"PREFLOP", "FLOP"}));
    EXPECT_EQ(Entries(CClassView::Players), (QStringList{"Player"}));

    // Values typed in the property dialogs.
    CFakeDialogWindow* dialog = OpenDialog(*raise);
    ASSERT_NE(dialog, nullptr);
    // The same field number holds different values by kind: the first value is the size of a raise
    // but the cards of a flop, and the second is the pot of a street but the actor of an action.
    dialog->SetText(IDC_ELEMENT_FIRST_VALUE, "6");
    ClickOk(*dialog);
    dialog = OpenDialog(*flop);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_ELEMENT_FIRST_VALUE, "As9d4c");
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "12");
    ClickOk(*dialog);
    dialog = OpenDialog(*player);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_PLAYER_NAME, "Ann");
    dialog->SetText(IDC_PLAYER_POSITION, "BTN");
    dialog->SetText(IDC_PLAYER_STACK, "100");
    ClickOk(*dialog);
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE 6", "Preflop: CALL", "Flop: CHECK", "FOLD"}));
    EXPECT_SOON_EQ(Entries(CClassView::Streets), (QStringList{"PREFLOP", "FLOP: A\u2660 9\u2666 4\u2663, pot 12"}));
    EXPECT_SOON_EQ(Entries(CClassView::Players), (QStringList{"Ann (BTN, 100)"}));
    // An action's actor, typed in its dialog, makes the entry a sentence; a run of folds in one box
    // counts its players.
    dialog = OpenDialog(*check);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "BB");
    ClickOk(*dialog);
    dialog = OpenDialog(*raise);
    ASSERT_NE(dialog, nullptr);
    // The dialog opened again shows the stored size, so adding the actor must not lose it: the
    // entry becomes "UTG raises to 6".
    EXPECT_EQ(dialog->GetText(IDC_ELEMENT_FIRST_VALUE), "6");
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "UTG");
    ClickOk(*dialog);
    dialog = OpenDialog(*fold);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "CO, BTN, SB");
    ClickOk(*dialog);
    // The call was given no actor and keeps its plain label beside the sentences. Three names in
    // the fold box make "3 folds".
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: UTG raises to 6", "Preflop: CALL",
                                                              "Flop: BB checks", "3 folds: CO, BTN, SB"}));
    EXPECT_EQ(static_cast<CUMLEntityElement*>(check)->Actor(), "BB");
    dialog = OpenDialog(*raise);
    ASSERT_NE(dialog, nullptr);
    // An emptied actor turns the sentence back into the label, while the size stays: "RAISE 6".
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "");
    ClickOk(*dialog);
    dialog = OpenDialog(*fold);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "");
    ClickOk(*dialog);
    dialog = OpenDialog(*check);
    ASSERT_NE(dialog, nullptr);
    dialog->SetText(IDC_ELEMENT_SECOND_VALUE, "");
    ClickOk(*dialog);
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE 6", "Preflop: CALL", "Flop: CHECK", "FOLD"}));

    // A change of kind, a deletion and its undo.
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(*call));
    // The command works on the selection, which the click before it has set to the call alone. The
    // box keeps its link, so the new BET stays under Preflop in the same place.
    m_view->GetEditor().OnObjectCommand(ChangeKindCommand(BoxKindOf("BET")));
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE 6", "Preflop: BET", "Flop: CHECK", "FOLD"}));
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(*raise));
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Delete);
    // The bet was reached from the preflop only through the raise. With the raise gone it has no
    // street, so it loses "Preflop: " and moves behind the flop's check.
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Flop: CHECK", "BET", "FOLD"}));
    // Undo must bring back the links along with the box, or the bet would not return to its place
    // under Preflop.
    QTest::keyClick(m_view->GetEditorWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE 6", "Preflop: BET", "Flop: CHECK", "FOLD"}));

    // Another drawing in front shows that drawing; back again, this one.
    CChildFrame* first = m_frame->GetActiveFrame();
    m_frame->GetAction(ID_FILE_NEW)->trigger();
    // The new drawing has headings but no boxes, hence an empty list and not the marker for no
    // drawing.
    EXPECT_SOON_EQ(Entries(CClassView::Actions), QStringList{});
    m_frame->GetMdiArea()->setActiveSubWindow(first);
    EXPECT_SOON_EQ(Entries(CClassView::Streets), (QStringList{"PREFLOP", "FLOP: A\u2660 9\u2666 4\u2663, pot 12"}));

    // With no drawing open the pane is empty.
    for (CChildFrame* frame : m_frame->GetChildFrames()) {
        // One answer is queued for each frame before it closes, so a question about unsaved
        // changes is met with No and cannot hold up the close.
        m_shell.QueueMessageAnswer(IDNO);
        frame->close();
    }
    ASSERT_TRUE(m_frame->GetChildFrames().empty());
    // Without a drawing even the group headings go, which differs from an empty drawing.
    EXPECT_SOON_EQ(Tree()->topLevelItemCount(), 0);
}

TEST_F(WindowPanesTest, TheHandPanesEntriesSelectTheirBoxAloneAndScrollItIntoView)
{
    CDiagramEntity* preflop = Place(ID_STREETS_PREFLOP, {60, 100});
    CDiagramEntity* raise = Place(ID_ACTIONS_RAISE, {330, 100});
    CDiagramEntity* fold = Place(ID_ACTIONS_FOLD, {600, 420});
    Link(*preflop, *raise);
    // Waits for the pane to settle before an item pointer is taken from it below; a later refresh
    // could replace the items.
    EXPECT_SOON_EQ(Entries(CClassView::Actions), (QStringList{"Preflop: RAISE", "FOLD"}));
    // Begins with everything selected, so a click that merely added the fold to the selection
    // would fail the test.
    m_view->GetEditor().SelectAll();
    m_frame->SetActiveZoom(4.0);
    m_view->GetEditor().SetHScroll(0);
    m_view->GetEditor().SetVScroll(0);
    const QRect canvas = Canvas()->rect();
    // Makes sure zoom and scroll position have really put the fold out of sight; otherwise the
    // scrolling check would pass without any scrolling.
    ASSERT_FALSE(canvas.contains(CentreOf(*fold)));

    ASSERT_TRUE(Tree()->isVisible());
    // Child 1 is the fold, after "Preflop: RAISE" at 0.
    QTreeWidgetItem* entry = m_frame->GetClassView()->GetGroupItem(CClassView::Actions)->child(1);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(entry).center());
    EXPECT_TRUE(fold->IsSelected());
    for (CDiagramEntity* other : {preflop, raise}) EXPECT_FALSE(other->IsSelected());
    // The count also covers the link, which the loop over the other boxes does not look at.
    EXPECT_EQ(m_view->GetEditor().GetSelectCount(), 1);
    // The centre is computed again here, so it reflects the scroll position after the click.
    EXPECT_TRUE(canvas.contains(CentreOf(*fold)));

    // A heading is no box: the selection stays.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      Tree()->visualItemRect(m_frame->GetClassView()->GetGroupItem(CClassView::Streets)).center());
    EXPECT_TRUE(fold->IsSelected());
}

TEST_F(WindowPanesTest, TheHandPaneListsEveryActionOfAnImportedHandAlongItsLinks)
{
    // Found from this source's own path, two levels up from tests/app and then into fixtures, so
    // the path given to the compiler must still be valid at run time.
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories" /
                      "pokerstars" / "hhs-general-hand.txt";
    ASSERT_NE(m_app->OpenDocumentFile(path.string()), nullptr);
    // The import opens a drawing of its own. Without this the helpers would go on reading the
    // untitled one from SetUp.
    m_view = m_frame->GetActiveView();
    CUMLEntityContainer& container = Container();
    // What the drawing holds, in the drawing's own order.
    int players = 0;
    std::vector<const CDiagramEntity*> actions;
    for (int i = 0; i < container.GetSize(); ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        if (dynamic_cast<const CUMLEntityPlayer*>(entity)) ++players;
        // The kind is looked up by title and may be null, for an entity whose title names no kind.
        // The cast then keeps only element boxes.
        const SBoxKind* kind = FindBoxKind(entity->GetTitle());
        if (kind && kind->group == BoxKindGroup::Action && dynamic_cast<const CUMLEntityElement*>(entity))
            actions.push_back(entity);
    }
    // Guards the comparisons below, which would also hold for an import that produced nothing.
    ASSERT_GT(players, 1);
    EXPECT_SOON_EQ(Entries(CClassView::Players).size(), static_cast<qsizetype>(players));
    QStringList streets = Entries(CClassView::Streets);
    ASSERT_FALSE(streets.isEmpty());
    EXPECT_TRUE(streets.front().startsWith("PREFLOP")) << streets.front().toStdString();
    // Every action is reached along the links from its street: none is left without one.
    const QStringList listed = Entries(CClassView::Actions);
    // Must stop the test on a mismatch, because the loop below uses the tree's index in the vector
    // of actions.
    ASSERT_EQ(listed.size(), static_cast<int>(actions.size()));
    for (const QString& entry : listed) EXPECT_TRUE(entry.contains(": ")) << entry.toStdString();
    // The layout draws the actions in the order played, so reading order is the drawing's order here.
    QTreeWidgetItem* heading = m_frame->GetClassView()->GetGroupItem(CClassView::Actions);
    for (int i = 0; i < heading->childCount(); ++i)
        EXPECT_EQ(CClassView::BoxOf(heading->child(i)), actions[static_cast<std::size_t>(i)]) << i;
}

// ---- Output pane -------------------------------------------------------------------------------

TEST_F(WindowPanesTest, FailedSavesAndExportsAndAMissingPictureAreToldInTheOutputPane)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Messages go to the list of the first tab.
    QListWidget* output = m_frame->GetOutputWnd()->GetLists().front();
    // Gives an empty string for an empty list, so a message that never came fails the comparison
    // instead of reading a null item.
    auto lastLine = [output] { return output->count() ? output->item(output->count() - 1)->text() : QString(); };
    CDiagramEntity* note = Place(ID_REMARK_NOTE, {200, 200});
    ASSERT_NE(note, nullptr);

    // Into a folder that is not there: the message box, and the same with the reason in the pane.
    const QString drawing = QDir(dir.filePath("gone")).filePath("hand.pfl");
    // The folder "gone" is never created, so the save is bound to fail at writing.
    m_shell.QueueSaveFile(drawing.toStdString());
    m_frame->GetAction(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_NE(m_shell.Messages()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_TRUE(lastLine().contains("The drawing could not be saved to " + drawing + ": ")) << lastLine().toStdString();
    // The sample text has the length of the time and the fixed words. A longer line means that
    // some reason follows the last colon, without tying the test to the system's wording.
    EXPECT_GT(lastLine().size(), QString("00:00:00  The drawing could not be saved to : ").size() + drawing.size());

    const QString page = QDir(dir.filePath("gone")).filePath("hand.html");
    m_shell.QueueSaveFile(page.toStdString());
    m_frame->GetAction(ID_FILE_EXPORT_WEB_PAGE)->trigger();
    ASSERT_EQ(m_shell.Messages().size(), 2u);
    EXPECT_TRUE(lastLine().contains("The web page could not be written to " + page + ": ")) << lastLine().toStdString();

    // A note whose picture is gone, opened in viewer mode.
    auto* remark = dynamic_cast<CUMLEntityNote*>(note);
    ASSERT_NE(remark, nullptr);
    const QString picture = dir.filePath("river.jpg");
    remark->SetPicturePath(picture.toStdString());
    // In viewer mode a double click on the note goes for its picture, not for the property dialog.
    m_shell.SetViewerMode(true);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(*note));
    QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, CentreOf(*note));
    ASSERT_EQ(m_shell.Messages().size(), 3u);
    EXPECT_EQ(m_shell.Messages()[2].text, "The picture " + picture.toStdString() + " cannot be found");
    EXPECT_TRUE(lastLine().endsWith("  The picture " + picture + " cannot be found")) << lastLine().toStdString();
    // One line for each failure: the save, the export and the picture.
    EXPECT_EQ(output->count(), 3);
}

// ---- Folders ------------------------------------------------------------------------------------

TEST_F(WindowPanesTest, ANotesPictureDialogStartsInTheDrawingsFolderOrTheDocumentsForAnUntitledOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDiagramEntity* note = Place(ID_REMARK_NOTE, {200, 200});
    // Returns the folder in which the picker was opened. The picker is cancelled and then the
    // dialog too, so the note is unchanged between calls. The strings in angle brackets stand for
    // a step that failed, and are spelled as std::string because all returns of the lambda must
    // have one type.
    auto pickFolder = [&] {
        CFakeDialogWindow* dialog = OpenDialog(*note);
        if (!dialog) return std::string("<no dialog>");
        m_shell.QueueOpenFile(std::nullopt);
        dialog->Click(IDC_NOTE_OPEN_PICTURE);
        dialog->Click(IDCANCEL);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        return m_shell.OpenFilePicks().empty() ? std::string("<no pick>") : m_shell.OpenFilePicks().back().folder;
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(pickFolder(), (QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString());

    // Saved, the drawing's own folder; saved elsewhere, that one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("hands"));
    // The same drawing is saved twice, so the second round shows that the folder follows the
    // latest save and is not kept from the first.
    for (const QString& folder : {dir.filePath("hands"), dir.path()}) {
        m_shell.QueueSaveFile(QDir(folder).filePath("hand.pfl").toStdString());
        m_frame->GetAction(ID_FILE_SAVE_AS)->trigger();
        EXPECT_EQ(pickFolder(), folder.toStdString());
    }

    // Opened, too.
    ASSERT_TRUE(QDir(dir.path()).mkdir("copies"));
    const QString copy = QDir(dir.filePath("copies")).filePath("copy.pfl");
    // The source is the file from the second save, which went into the temporary directory itself.
    ASSERT_TRUE(QFile::copy(dir.filePath("hand.pfl"), copy));
    m_shell.QueueOpenFile(copy.toStdString());
    m_frame->GetAction(ID_FILE_OPEN)->trigger();
    m_view = m_frame->GetActiveView();
    ASSERT_EQ(m_view->GetDocument()->GetPathName(), QFileInfo(copy).absoluteFilePath().toStdString());
    // pickFolder holds this variable by reference, so pointing it at the opened drawing's note
    // makes the next call work there. The old pointer belongs to the first drawing.
    note = Container().GetAt(0);
    ASSERT_NE(dynamic_cast<CUMLEntityNote*>(note), nullptr);
    EXPECT_EQ(pickFolder(), dir.filePath("copies").toStdString());
}

// ---- The Output pane on its own ----------------------------------------------------------------

TEST(OutputWndTest, MessagesComeNewestLastWithTheTimeAndCopyClearAndHideDoWhatTheySay)
{
    CFakeShell shell;
    QMainWindow frame;
    // Created without a parent because setWidget hands it to the dock, which the frame owns in
    // turn; deleting it by hand would free it twice.
    auto* output = new COutputWnd;
    auto* dock = new QDockWidget(output->windowTitle(), &frame);
    dock->setWidget(output);
    frame.addDockWidget(Qt::BottomDockWidgetArea, dock);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(dock->windowTitle(), "Output");

    QTabWidget* tabs = output->GetTabs();
    ASSERT_EQ(tabs->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i), (QStringList{"Build", "Debug", "Find"}[i]));
        // No sample lines: only what the program has to say.
        EXPECT_EQ(output->GetLists()[static_cast<std::size_t>(i)]->count(), 0);
    }

    // Brings the third tab to the front, so that finding the first one current afterwards proves a
    // message raises its tab.
    tabs->setCurrentIndex(2);
    output->AddMessage(QStringLiteral("Line 4 skipped: not a box"));
    output->AddMessage(QStringLiteral("Picture not found: C:/gone.png"));
    QListWidget* list = output->GetLists().front();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(tabs->currentWidget(), list);
    // Anchored at both ends: two digits each for hours, minutes and seconds, two spaces, then the
    // message and nothing more.
    const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Picture not found: C:/gone.png$"));
    EXPECT_TRUE(timed.match(list->item(1)->text()).hasMatch()) << list->item(1)->text().toStdString();
    EXPECT_TRUE(list->item(0)->text().endsWith("Line 4 skipped: not a box"));

    QStringList texts;
    for (QAction* a : output->GetContextMenu()->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Copy", "&Clear", "&Hide"}));
    // Finds the entry by its full text, ampersand included; a text that matches none triggers
    // nothing.
    auto trigger = [output](const QString& text) {
        for (QAction* a : output->GetContextMenu()->actions())
            if (a->text() == text) a->trigger();
    };
    // Copy takes every line, or the selected ones.
    trigger("&Copy");
    // Nothing is selected yet, so both lines are copied, with a line break between them and none
    // at the end.
    EXPECT_EQ(QApplication::clipboard()->text(), list->item(0)->text() + "\n" + list->item(1)->text());
    list->item(1)->setSelected(true);
    trigger("&Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), list->item(1)->text());
    // One line is still selected here, yet both go: Clear does not look at the selection.
    trigger("&Clear");
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(shell.Messages().empty());

    EXPECT_TRUE(dock->isVisible());
    // Hide is the last entry of the menu, and it has to hide the dock around the pane, not just
    // the pane inside it.
    output->GetContextMenu()->actions().back()->trigger();
    EXPECT_FALSE(dock->isVisible());
}

// ---- Link settings dialog ---------------------------------------------------------------------

TEST(LinkSettingsTest, WidthMustBeAWholeNumberAndTheDialogStaysOpenOtherwise)
{
    CFakeShell shell;
    CLinkSettings dialog;
    EXPECT_EQ(dialog.windowTitle(), "Links");
    // The members are filled before show, which is when the fields take their values from them.
    dialog.m_width = 3;
    dialog.m_color = RGB(10, 20, 30);
    dialog.show();
    QLineEdit* edit = dialog.GetWidthEdit();
    EXPECT_EQ(edit->text(), "3");

    // Typed letters do not even reach the field.
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(edit->text(), "3");

    // setText goes past the field's validator, unlike typing, so these values reach accept and
    // test its own check. 101 is just above the range and -1 just below it; 2.5 and 3x begin with
    // a valid number but are not one as a whole.
    for (const char* refused : {"abc", "", "2.5", "-1", "101", "3x"}) {
        edit->setText(refused);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << refused;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
        EXPECT_EQ(dialog.m_width, 3) << refused;
    }
    // One message for each of the six refused texts, and none from the typed letters.
    ASSERT_EQ(shell.Messages().size(), 6u);
    EXPECT_EQ(shell.Messages()[0].text, "Please enter a whole number from 0 to 100 for the width.");

    // Spaces around the number are accepted and do not become part of the value.
    edit->setText(" 3 ");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_width, 3);
    EXPECT_EQ(dialog.m_color, RGB(10, 20, 30));
}

TEST(LinkSettingsTest, ColorButtonStartsAtTheDialogsColourAndOkKeepsThePick)
{
    CFakeShell shell;
    {
        CLinkSettings dialog;
        dialog.m_color = RGB(10, 20, 30);
        dialog.show();
        // Queued before the click, since the colour picker is asked while the click is handled.
        shell.QueueColor(RGB(200, 0, 0));
        QTest::mouseClick(dialog.GetColorButton(), Qt::LeftButton);
        ASSERT_EQ(shell.ColorPickStarts().size(), 1u);
        EXPECT_EQ(shell.ColorPickStarts()[0], RGB(10, 20, 30));
        // A pick changes the shown colour at once; m_color is what the caller reads after the
        // dialog has been accepted.
        EXPECT_EQ(dialog.GetShownColor(), RGB(200, 0, 0));
        // A cancelled second pick keeps the first.
        shell.QueueColor(std::nullopt);
        dialog.OnColor();
        // The second picker opens at the colour shown, which is the first pick, and no longer at
        // the colour the dialog started with.
        EXPECT_EQ(shell.ColorPickStarts()[1], RGB(200, 0, 0));
        dialog.GetWidthEdit()->setText("7");
        dialog.accept();
        EXPECT_EQ(dialog.m_color, RGB(200, 0, 0));
        EXPECT_EQ(dialog.m_width, 7);
    }
    {
        CLinkSettings dialog;
        dialog.m_color = RGB(10, 20, 30);
        dialog.show();
        shell.QueueColor(RGB(0, 0, 200));
        dialog.OnColor();
        // Rejecting drops the picked colour, so the caller's value stays as it was set before
        // show.
        dialog.reject();
        EXPECT_EQ(dialog.m_color, RGB(10, 20, 30));
    }
}

} // namespace
} // namespace potflow::test

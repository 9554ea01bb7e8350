#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "domain/LinkSettings.h"
#include "app/ClassView.h"
#include "app/FileView.h"
#include "app/LinkSettings.h"
#include "app/OutputWnd.h"
#include "app/Resource.h"
#include "app/ViewTree.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

QStringList Children(const QTreeWidgetItem* root)
{
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i) names << root->child(i)->text(0);
    return names;
}

// ---- Folder pane ------------------------------------------------------------------------------

class FileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath("Hands");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        for (const char* name : {"b.pfl", "a.pfl", "c.txt", "notes.pfl.bak"}) Touch(QDir(m_folder).filePath(name));
        // A folder named like a drawing is no drawing.
        ASSERT_TRUE(QDir(m_folder).mkdir("old.pfl"));
        m_shell.SetProgramPath("/opt/potflow/Potflow");
        m_view = std::make_unique<CFileView>();
        m_view->resize(240, 320);
    }
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTreeWidgetItem* Root() const { return m_view->GetTree()->topLevelItem(0); }

    CFakeShell m_shell;
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<CFileView> m_view;
};

TEST_F(FileViewTest, ListsTheDrawingsOfTheFolderUnderItsNameInBold)
{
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
    EXPECT_TRUE(m_view->PathOf(root).isEmpty());

    // Filling again replaces the list; a folder that is not there gives the root alone.
    m_view->FillFileView(m_dir.filePath("missing"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(Root()->text(0), "missing");
    EXPECT_EQ(Root()->childCount(), 0);
    EXPECT_TRUE(Root()->isExpanded());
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

TEST_F(FileViewTest, FolderPickerFillsTheChosenFolderAndCancelShowsTheProgramFolder)
{
    // Created with the program's folder.
    EXPECT_EQ(m_view->GetFolder(), "/opt/potflow");
    EXPECT_EQ(Root()->text(0), "potflow");

    QAction* pick = m_view->GetPropertiesAction();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->data().toUInt(), ID_PROPERTIES);
    m_shell.QueueFolder(m_folder.toStdString());
    pick->trigger();
    EXPECT_EQ(m_view->GetFolder(), m_folder);
    EXPECT_EQ(Children(Root()), (QStringList{"a.pfl", "b.pfl", "c.txt"}));

    m_shell.QueueFolder(std::nullopt);
    pick->trigger();
    EXPECT_EQ(m_view->GetFolder(), "/opt/potflow");
    EXPECT_EQ(Root()->childCount(), 0);
}

TEST_F(FileViewTest, ThePickedFolderIsRememberedInTheDataFolderForTheNextStart)
{
    const QString data = m_dir.filePath("data");
    CRecordingProfileStore store;
    auto start = [&] {
        auto app = std::make_unique<CPotflowApp>(store);
        app->SetDataFolder(data);
        EXPECT_TRUE(app->InitInstance({}, false));
        return app;
    };
    {
        auto app = start();
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), "/opt/potflow");
        m_shell.QueueFolder(m_folder.toStdString());
        app->GetMainFrame()->GetFileView()->OnProperties();
    }
    EXPECT_TRUE(QFileInfo(data + "/folders.ini").isFile());
    // The settings hold nothing of it: folders are data, not settings.
    EXPECT_EQ(store.StringValue("Folders/FileView"), "");
    {
        auto app = start();
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), m_folder);
    }
    // A remembered folder that is gone gives the program's folder.
    ASSERT_TRUE(QDir(m_dir.filePath("Hands")).removeRecursively());
    {
        auto app = start();
        EXPECT_EQ(app->GetMainFrame()->GetFileView()->GetFolder(), "/opt/potflow");
    }
    ResetLinkSettingsForTests();
}

TEST_F(FileViewTest, RightClickSelectsWithoutAMenuAndDoubleClickAsksToOpen)
{
    m_view->FillFileView(m_folder);
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    CViewTree* tree = m_view->GetTree();
    tree->setCurrentItem(Root());
    QTreeWidgetItem* b = Root()->child(1);
    const QPoint at = tree->visualItemRect(b).center();

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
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
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QDir(m_folder).absoluteFilePath("a.pfl"));

    // The folder itself is not a drawing.
    spy.clear();
    doubleClick(tree->visualItemRect(Root()).center());
    EXPECT_EQ(spy.count(), 0);
}

// ---- Class and output panes -------------------------------------------------------------------

TEST(ClassViewTest, SortChoiceMovesTheCheckMarkAndThePictureAndCommandsSpeak)
{
    CFakeShell shell;
    CClassView view;
    EXPECT_EQ(view.GetTree()->topLevelItemCount(), 0);
    EXPECT_EQ(view.GetSortOrder(), ID_SORTING_GROUPBYTYPE);
    EXPECT_TRUE(view.GetAction(ID_SORTING_GROUPBYTYPE)->isChecked());

    QStringList texts;
    for (QAction* a : view.GetSortMenu()->actions()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Sort Alphabetically", "Sort by &Type", "Sort by Acc&ess", "Group by t&ype"}));

    view.GetAction(ID_SORTING_SORTBYACCESS)->trigger();
    EXPECT_EQ(view.GetSortOrder(), ID_SORTING_SORTBYACCESS);
    int checked = 0;
    for (QAction* a : view.GetSortMenu()->actions()) checked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(view.GetAction(ID_SORTING_SORTBYACCESS)->isChecked());
    EXPECT_EQ(view.GetSortButton()->icon().cacheKey(), view.GetAction(ID_SORTING_SORTBYACCESS)->icon().cacheKey());

    view.GetAction(ID_CLASS_ADD_MEMBER_FUNCTION)->trigger();
    view.GetAction(ID_CLASS_DEFINITION)->trigger();
    view.GetAction(ID_NEW_FOLDER)->trigger();
    ASSERT_EQ(shell.Messages().size(), 2u);
    EXPECT_EQ(shell.Messages()[0].text, "Add member function...");
    EXPECT_EQ(shell.Messages()[1].text, "New Folder...");
    EXPECT_FALSE(view.OnCommand(ID_OPEN));
}

TEST(OutputWndTest, ThreeTabsOfSampleLinesAndAContextMenuThatCanHideThePane)
{
    CFakeShell shell;
    QMainWindow frame;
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
        const QString name = QStringList{"Build", "Debug", "Find"}[i];
        EXPECT_EQ(tabs->tabText(i), name);
        QListWidget* list = output->GetLists()[static_cast<std::size_t>(i)];
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), name + " output is being displayed here.");
        EXPECT_EQ(list->item(1)->text(), "The output is being displayed in rows of a list view");
        EXPECT_EQ(list->item(2)->text(), "but you can change the way it is displayed as you wish...");
    }

    QStringList texts;
    for (QAction* a : output->GetContextMenu()->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Copy", "&Clear", "&Hide"}));
    for (QAction* a : output->GetContextMenu()->actions())
        if (a->text() != "&Hide" && !a->isSeparator()) a->trigger();
    ASSERT_EQ(shell.Messages().size(), 2u);
    EXPECT_EQ(shell.Messages()[0].text, "Copy output");
    EXPECT_EQ(shell.Messages()[1].text, "Clear output");
    EXPECT_TRUE(dock->isVisible());
    output->GetContextMenu()->actions().back()->trigger();
    EXPECT_FALSE(dock->isVisible());
}

// ---- Link settings dialog ---------------------------------------------------------------------

TEST(LinkSettingsTest, WidthMustBeAWholeNumberAndTheDialogStaysOpenOtherwise)
{
    CFakeShell shell;
    CLinkSettings dialog;
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    dialog.m_width = 3;
    dialog.m_color = RGB(10, 20, 30);
    dialog.show();
    QLineEdit* edit = dialog.GetWidthEdit();
    EXPECT_EQ(edit->text(), "3");

    // Typed letters do not even reach the field.
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(edit->text(), "3");

    for (const char* refused : {"abc", "", "2.5", "-1", "101", "3x"}) {
        edit->setText(refused);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << refused;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
        EXPECT_EQ(dialog.m_width, 3) << refused;
    }
    ASSERT_EQ(shell.Messages().size(), 6u);
    EXPECT_EQ(shell.Messages()[0].text, "Please enter a whole number from 0 to 100 for the width.");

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
        shell.QueueColor(RGB(200, 0, 0));
        QTest::mouseClick(dialog.GetColorButton(), Qt::LeftButton);
        ASSERT_EQ(shell.ColorPickStarts().size(), 1u);
        EXPECT_EQ(shell.ColorPickStarts()[0], RGB(10, 20, 30));
        EXPECT_EQ(dialog.GetShownColor(), RGB(200, 0, 0));
        // A cancelled second pick keeps the first.
        shell.QueueColor(std::nullopt);
        dialog.OnColor();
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
        dialog.reject();
        EXPECT_EQ(dialog.m_color, RGB(10, 20, 30));
    }
}

} // namespace
} // namespace potflow::test

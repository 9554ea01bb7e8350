// A player's Range row in the notation is drawn as its 13 x 13 grid in the box, the box growing to
// hold it; a double click on the row or the grid opens the range editor and the range accepted is
// written back as one step to take back. A range in other words, or in a box with no room below its
// rows, stays the text it is.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/ClassView.h"
#include "app/HandStepPanel.h"
#include "app/ViewTree.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/RangeEditorDlg.h"
#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "poker/BoxKind.h"
#include "poker/RangeGrid.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

TEST(RangeGridTest, ReadsTheNotationIntoCellsAndLeavesOtherWordsAlone)
{
    struct Cell {
        int row, column;
        const char* label;
        float weight;
    };
    CRangeGrid::CData grid;
    ASSERT_TRUE(CRangeGrid::Read("22+, A2s+, KQo:0.5", grid));
    for (const Cell& c : {Cell{0, 0, "AA", 1}, Cell{12, 12, "22", 1}, Cell{0, 12, "A2s", 1}, Cell{12, 0, "A2o", 0},
                          Cell{1, 12, "K2s", 0}, Cell{2, 1, "KQo", 0.5f}, Cell{1, 2, "KQs", 0}}) {
        EXPECT_EQ(CRangeGrid::CellLabel(c.row, c.column), c.label);
        EXPECT_FLOAT_EQ(grid.weights[static_cast<std::size_t>(c.row * 13 + c.column)], c.weight) << c.label;
    }
    // 13 pairs of 6, 12 suited aces of 4, half of KQo's 12.
    EXPECT_DOUBLE_EQ(grid.combinations, 78 + 48 + 6);
    EXPECT_EQ(CRangeGrid::Summary(grid), "132 combinations, 10.0 % of 1,326");
    for (const char* words : {"", "  ", "tight, opens late", "22+, 7x"}) EXPECT_FALSE(CRangeGrid::Read(words, grid)) << words;
    // Shading: none is white, all the full colour, half between.
    EXPECT_EQ(CRangeGrid::Shade(0), RGB(255, 255, 255));
    EXPECT_NE(CRangeGrid::Shade(0.5), CRangeGrid::Shade(1));
}

class RangeRowTest : public ::testing::Test {
protected:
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_frame->GetClassView()->GetView() == m_view; }, 3000));
    }
    void TearDown() override
    {
        m_view->GetDocument()->GetContainer().SetModified(false);
        m_view->GetDocument()->SetModifiedFlag(false);
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    CUMLEntityPlayer* AddPlayer(const std::string& name, const std::string& range, int left)
    {
        std::unique_ptr<CRowBox> made = CreateBoxOfKind(*FindBoxKind("PLAYER"));
        std::unique_ptr<CUMLEntityPlayer> box(static_cast<CUMLEntityPlayer*>(made.release()));
        box->SetPlayerName(name);
        box->SetRect(left, 40, left + 100, 104);
        box->SetRange(range);
        CUMLEntityPlayer* player = box.get();
        m_view->GetDocument()->GetContainer().Add(std::move(box));
        return player;
    }
    // Double-clicks at a point of the box; whatever editor opens gets `typed` and OK.
    bool DoubleClickAndType(QPoint at, const QString& typed)
    {
        return AnswerEditor(typed, [&] { QTest::mouseDClick(m_view->GetEditorWidget()->viewport(), Qt::LeftButton, {}, at); });
    }
    // Does what opens the editor; whatever editor opens gets `typed` and OK.
    template <class Open>
    bool AnswerEditor(const QString& typed, Open open)
    {
        bool opened = false;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CRangeEditorDlg*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = true;
            dialog->GetTextField()->setText(typed);
            dialog->accept();
        });
        answer.start();
        open();
        QTest::qWait(50);
        return opened;
    }
    QPoint Centre(CRect r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPotflowView* m_view = nullptr;
};

TEST_F(RangeRowTest, TheGridIsDrawnInTheBoxAndADoubleClickEditsTheRange)
{
    CUMLEntityPlayer* ann = AddPlayer("Ann", "22+, A2s+", 40);
    CUMLEntityPlayer* bob = AddPlayer("Bob", "tight, opens late", 400);
    CUMLEntityPlayer* cat = AddPlayer("Cat", "", 760);
    m_view->RedrawEditor();
    QTest::qWait(20);

    // The box with the grid has grown to hold it; the others keep their rows alone.
    const CSize grid = CRangeGrid::Size();
    EXPECT_GE(ann->GetRect().Height(), bob->GetRect().Height() + grid.cy);
    EXPECT_GE(ann->GetRect().Width(), grid.cx);
    const CRect annRect = m_view->GetEditor().GetClientRectOf(*ann);
    const CRect cells = ann->GetRangeGridRect(annRect);
    ASSERT_FALSE(cells.IsRectEmpty());
    EXPECT_GE(cells.top, annRect.top);
    EXPECT_LE(cells.bottom, annRect.bottom);
    EXPECT_TRUE(bob->GetRangeGridRect(m_view->GetEditor().GetClientRectOf(*bob)).IsRectEmpty());
    // A box with little room below its rows (as a drawing saved before may have) shows the text alone.
    {
        CUMLEntityPlayer small;
        small.CopyFrom(*ann);
        small.SetRect(0, 0, 110, small.GetMinimumSize().cy);
        EXPECT_TRUE(small.GetRangeGridRect(CRect(0, 0, 110, small.GetMinimumSize().cy)).IsRectEmpty());
    }

    // The grid as drawn: AA in the top left corner is shaded, AKo just below it is not.
    const QImage shown = m_view->GetEditorWidget()->viewport()->grab().toImage();
    const double zoom = ann->GetZoom();
    auto cellCentre = [&](int row, int column) {
        return QPoint(cells.left + static_cast<int>((column + 0.5) * CRangeGrid::kCellWidth * zoom) + 1,
                      cells.top + static_cast<int>((row + 0.3) * CRangeGrid::kCellHeight * zoom));
    };
    const qreal ratio = shown.devicePixelRatio();
    auto colourAt = [&](QPoint p) { return QColor(shown.pixel(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio))); };
    const COLORREF full = CRangeGrid::Shade(1);
    EXPECT_EQ(colourAt(cellCentre(0, 0)), QColor(GetRValue(full), GetGValue(full), GetBValue(full)));
    EXPECT_EQ(colourAt(cellCentre(1, 0)), QColor(Qt::white));
    if (const char* png = std::getenv("POTFLOW_RANGE_ROW_PNG")) m_frame->grab().save(png);

    // A double click on the grid: the editor, and its range written back; Undo brings the old one.
    ASSERT_TRUE(DoubleClickAndType(Centre(cells), "QQ+, AKs"));
    EXPECT_EQ(ann->Range(), "QQ+, AKs");
    EXPECT_TRUE(m_view->GetDocument()->GetContainer().IsModified());
    m_view->GetDocument()->GetContainer().Undo();
    CUMLEntityPlayer* undone = nullptr;
    for (const auto& entity : m_view->GetDocument()->GetContainer().GetData())
        if (auto* player = dynamic_cast<CUMLEntityPlayer*>(entity.get()); player && player->PlayerName() == "Ann") undone = player;
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->Range(), "22+, A2s+");

    // On the Range row of a box with no range yet: the range typed becomes its grid.
    const CRect catRect = m_view->GetEditor().GetClientRectOf(*cat);
    ASSERT_TRUE(DoubleClickAndType(Centre(cat->GetRangeRowRect(catRect)), "TT+"));
    EXPECT_EQ(cat->Range(), "TT+");
    EXPECT_FALSE(cat->GetRangeGridRect(m_view->GetEditor().GetClientRectOf(*cat)).IsRectEmpty());
    // Elsewhere in a box the double click is the box's own (its property dialog), not the editor.
    const CRect bobRect = m_view->GetEditor().GetClientRectOf(*bob);
    EXPECT_EQ(m_frame->GetClassView()->RangeAt(QPoint(bobRect.left + 5, bobRect.top + 5)), nullptr);
    EXPECT_EQ(m_frame->GetClassView()->RangeAt(Centre(bob->GetRangeRowRect(bobRect))), bob);

    // "Edit Range..." edits the player box selected; with none it says what to choose.
    CHandStepPanel* panel = m_frame->GetClassView()->GetStepPanel();
    m_view->GetDocument()->GetContainer().UnselectAll();
    bob->Select(true);
    ASSERT_TRUE(AnswerEditor("AA", [&] { panel->GetRangeButton()->click(); }));
    EXPECT_EQ(bob->Range(), "AA");
    m_view->GetDocument()->GetContainer().UnselectAll();
    m_frame->GetClassView()->GetTree()->setCurrentItem(nullptr);
    const std::size_t messages = m_shell.Messages().size();
    EXPECT_FALSE(AnswerEditor("KK", [&] { panel->GetRangeButton()->click(); }));
    ASSERT_EQ(m_shell.Messages().size(), messages + 1);
    EXPECT_NE(m_shell.Messages().back().text.find("Select a player box"), std::string::npos);
}

} // namespace
} // namespace potflow::test

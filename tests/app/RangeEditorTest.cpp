// The range editor: the notation shown on the grid, a drag that paints cells and one that clears
// them, and an item it cannot read named while the grid keeps the range.
#include "app/RangeEditorDlg.h"
#include "app/RangeGridWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

void Drag(CRangeGridWidget* grid, QPoint from, QPoint to)
{
    const QPoint start = grid->CellRect(from.y(), from.x()).center(), end = grid->CellRect(to.y(), to.x()).center();
    QTest::mousePress(grid, Qt::LeftButton, {}, start);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        QMouseEvent move(QEvent::MouseMove, start + (end - start) * i / steps, grid->mapToGlobal(start + (end - start) * i / steps),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, end);
}

TEST(RangeEditorTest, PaintsAndClearsCellsByDragging)
{
    CRangeEditorDlg dialog("22+");
    dialog.resize(560, 560);
    dialog.show();
    CRangeGridWidget* grid = dialog.GetGrid();
    EXPECT_EQ(dialog.GetSummary()->text(), "78 combinations, 5.9 % of 1,326");
    EXPECT_DOUBLE_EQ(grid->Range().Cell(4, 4).weight, 1); // TT

    // Along the ace row from AKs to AJs: three suited hands.
    Drag(grid, {1, 0}, {3, 0});
    EXPECT_EQ(dialog.Text(), "22+, AJs+");
    EXPECT_EQ(dialog.GetSummary()->text(), "90 combinations, 6.8 % of 1,326");

    // A drag that starts on a painted cell clears: AKs and AQs go.
    Drag(grid, {1, 0}, {2, 0});
    EXPECT_EQ(dialog.Text(), "22+, AJs");

    // At half weight, down the first column from AKo to AQo.
    dialog.GetPaintWeight()->setValue(50);
    Drag(grid, {0, 1}, {0, 2});
    EXPECT_EQ(dialog.Text(), "22+, AJs, AQo+:0.5");
    EXPECT_EQ(dialog.GetSummary()->text(), "94 combinations, 7.1 % of 1,326");
    EXPECT_DOUBLE_EQ(grid->Range().Cell(1, 0).weight, 0.5);

    // Screenshots of the editor, when asked for.
    if (const char* png = std::getenv("POTFLOW_RANGE_EDITOR_PNG")) dialog.grab().save(png);
}

TEST(RangeEditorTest, NamesTheItemItCannotReadAndKeepsTheGrid)
{
    CRangeEditorDlg dialog("QQ+, AKs");
    QLineEdit* text = dialog.GetTextField();
    text->clear();
    // Each keystroke is read: the grid keeps the last range that could be, "QQ+, AKs,".
    QTest::keyClicks(text, "QQ+, AKs, 7x");
    EXPECT_EQ(dialog.GetError()->text(), "\"7x\": not a hand, a pair, a range of hands or one combination");
    EXPECT_EQ(dialog.GetSummary()->text(), "22 combinations, 1.7 % of 1,326");
    text->clear();
    QTest::keyClicks(text, "QQ+, AKo");
    EXPECT_EQ(dialog.GetError()->text(), "");
    EXPECT_EQ(dialog.Text(), "QQ+, AKo");
    EXPECT_EQ(dialog.GetSummary()->text(), "30 combinations, 2.3 % of 1,326");
    EXPECT_DOUBLE_EQ(dialog.Range().Cell(1, 0).weight, 1);
}

} // namespace
} // namespace potflow::test

// The domain editor in a real editor widget: two boxes placed from prototypes, a link drawn between
// them with the mouse on the viewport, and the link still joining both sides after a box moved.

#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace potflow;

namespace {

class UMLEditorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_widget.resize(900, 700);
        m_widget.SetWindow(&m_editor);
        m_container.SetVirtualSize(CSize(800, 600));
        m_editor.Create(&m_container, CRect(0, 0, 900, 700));
        m_widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    }
    void TearDown() override { m_widget.SetWindow(nullptr); }

    QWidget* Viewport() { return m_widget.viewport(); }
    static QPoint Q(CPoint p) { return QPoint(p.x, p.y); }

    // Mouse moves are sent at once, with the buttons held (a moved pointer reaches a real display
    // only later).
    void Move(QPoint to, Qt::MouseButtons buttons)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(Viewport()->mapToGlobal(to)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    // A drag in small steps, as a hand moves the mouse.
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) Move(from + (to - from) * step / 4, Qt::LeftButton);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    template <typename Box>
    Box* Place(CDiagramEntity& prototype, QPoint at)
    {
        m_editor.StartDrawingObject(&prototype);
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return dynamic_cast<Box*>(m_container.GetAt(m_container.GetSize() - 1));
    }
    std::vector<CUMLLineSegment*> Segments() const
    {
        std::vector<CUMLLineSegment*> segments;
        for (const auto& entity : m_container.GetData())
            if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity.get())) segments.push_back(segment);
        return segments;
    }

    CUMLEntityContainer m_container;
    CUMLLineSegment m_linkTool;
    CUMLEditor m_editor;
    CEditorWidget m_widget;
};

TEST_F(UMLEditorWidgetTest, ALinkDrawnWithTheMouseStillJoinsBothBoxesAfterOneMoves)
{
    CUMLEntityPlayer playerPrototype;
    CUMLEntityElement flopPrototype;
    flopPrototype.SetTitle("FLOP");
    flopPrototype.SetBackgroundColor(STREET_BOX_COLOR);

    auto* player = Place<CUMLEntityPlayer>(playerPrototype, QPoint(40, 40));
    auto* flop = Place<CUMLEntityElement>(flopPrototype, QPoint(400, 40));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(flop, nullptr);
    ASSERT_LT(player->GetRect().right, flop->GetRect().left);

    // From the player's right side across to the FLOP's left side.
    const int y = player->GetRect().top + 24;
    m_editor.StartDrawingObject(&m_linkTool);
    const QPoint start(player->GetRect().right, y);
    const QPoint end(flop->GetRect().left, y);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // A wobble on the way rounds back to the row. The cursor is chosen as each move arrives, for
    // where the stroke has got to.
    Move(start + QPoint(40, 3), Qt::LeftButton);
    Move(start + QPoint(40, 3), Qt::LeftButton);
    EXPECT_EQ(m_widget.CurrentCursor(), CursorId::Link);
    Move(end, Qt::LeftButton);
    Move(end, Qt::LeftButton);
    EXPECT_EQ(m_widget.CurrentCursor(), CursorId::Attach);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, end);

    auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    CUMLLineSegment* link = segments[0];
    EXPECT_EQ(m_container.GetStartBox(link), player);
    EXPECT_EQ(m_container.GetEndBox(link), flop);

    // The FLOP goes down and right: the player stays, and the link bends to stay on both boxes.
    const CRect playerBefore = player->GetRect();
    const QPoint inFlop = Q(flop->GetRect().CenterPoint());
    Drag(inFlop, inFlop + QPoint(64, 96));

    EXPECT_EQ(player->GetRect(), playerBefore);
    EXPECT_EQ(m_container.GetStartBox(link), player);
    EXPECT_EQ(m_container.GetEndBox(link), flop);
    const std::vector<CUMLLineSegment*> strokes = m_container.GetLinkSegments(link);
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes.front()->GetAttachPoint(ATTACH_START), m_container.GetAttachPointOnBox(player, strokes.front()));
    EXPECT_EQ(strokes.back()->GetAttachPoint(ATTACH_END), m_container.GetAttachPointOnBox(flop, strokes.back()));
    EXPECT_EQ(strokes.front()->GetAttachPoint(ATTACH_START).x, player->GetRect().right);
    EXPECT_EQ(strokes.back()->GetAttachPoint(ATTACH_END).x, flop->GetRect().left);
    for (std::size_t i = 1; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[i - 1]->GetAttachPoint(ATTACH_END), strokes[i]->GetAttachPoint(ATTACH_START));
}

} // namespace

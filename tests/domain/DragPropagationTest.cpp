// A drag step of the editor, which keeps its selection and the container's link index between
// steps, leaves every entity where the links of a fresh copy of the drawing take them when the
// dragged box is put where the step put it.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "LinkTestFixture.h"
#include "domain/UMLEditor.h"
#include "platform/Keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace potflow::test {
namespace {

class DragPropagationTest : public DomainTest {
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        // Linked boxes follow the drag, so that a step's move travels along the links.
        SetLinkedBoxesFollow(true);
        c.SetVirtualSize(CSize(1000, 700));
        a = AddBox(CRect(16, 200, 112, 264));
        b = AddBox(CRect(304, 120, 400, 184));
        d = AddBox(CRect(560, 120, 656, 184));
        e = AddBox(CRect(304, 400, 400, 464));
        // A Z from a to b, straight on to d, and down from b to e.
        AddLink({a, ATTACH_RIGHT, 32}, {b, ATTACH_LEFT, 32}, {{112, 232}, {208, 232}, {208, 152}, {304, 152}});
        AddLink({b, ATTACH_RIGHT, 32}, {d, ATTACH_LEFT, 32}, {{400, 152}, {560, 152}});
        toE = AddLink({b, ATTACH_BOTTOM, 48}, {e, ATTACH_TOP, 48}, {{352, 184}, {352, 400}})[0];
        editor.AttachHost(&host);
        editor.Create(&c);
    }

    // The drawing as it stands, in a container of its own that has never propagated anything.
    static std::unique_ptr<CUMLEntityContainer> Copy(const CUMLEntityContainer& from)
    {
        auto copy = std::make_unique<CUMLEntityContainer>();
        copy->SetVirtualSize(from.GetVirtualSize());
        for (const auto& entity : from.GetData()) {
            // A copy takes a name of its own: it keeps the original's, which its links name.
            std::unique_ptr<CDiagramEntity> clone = entity->Clone();
            clone->SetName(entity->GetName());
            copy->Add(std::move(clone));
        }
        for (int i = 0; i < from.GetSize(); ++i) copy->GetAt(i)->Select(from.GetAt(i)->IsSelected());
        return copy;
    }

    // One step of the drag, and the same step on a fresh copy: the dragged box put where the
    // editor put it, and its move followed by every selected entity's links, found afresh.
    void StepAndCompare(CPoint to, int dragged)
    {
        std::unique_ptr<CUMLEntityContainer> fresh = Copy(c);
        editor.OnMouseMove(MK_LBUTTON, to);
        CDiagramEntity* box = fresh->GetAt(dragged);
        const CDiagramEntity* moved = c.GetAt(dragged);
        const double dx = moved->GetLeft() - box->GetLeft();
        const double dy = moved->GetTop() - box->GetTop();
        std::vector<CDiagramEntity*> selected;
        for (int i = 0; i < fresh->GetSize(); ++i) {
            CDiagramEntity* entity = fresh->GetAt(i);
            if (!entity->IsSelected()) continue;
            entity->MoveRect(dx, dy);
            selected.push_back(entity);
        }
        fresh->PropagateMoves(selected);
        ASSERT_EQ(fresh->GetSize(), c.GetSize());
        for (int i = 0; i < c.GetSize(); ++i) {
            const CDiagramEntity* got = c.GetAt(i);
            const CDiagramEntity* want = fresh->GetAt(i);
            EXPECT_TRUE(got->GetLeft() == want->GetLeft() && got->GetTop() == want->GetTop() &&
                        got->GetRight() == want->GetRight() && got->GetBottom() == want->GetBottom())
                << "entity " << i << " after the move to " << to.x << "," << to.y << ": "
                << ::testing::PrintToString(got->GetRect()) << " against " << ::testing::PrintToString(want->GetRect());
        }
    }

    CFakeShell shell;
    CFakeWindowHost host{CRect(0, 0, 1000, 700)};
    CUMLEditor editor;
    CTestBox* a = nullptr;
    CTestBox* b = nullptr;
    CTestBox* d = nullptr;
    CTestBox* e = nullptr;
    CUMLLineSegment* toE = nullptr;
};

TEST_F(DragPropagationTest, EveryStepEndsWhereAFreshPropagationEnds)
{
    editor.OnLButtonDown(MK_LBUTTON, CPoint(350, 150));
    ASSERT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_MOVING);
    for (CPoint to : {CPoint(350, 166), CPoint(370, 190), CPoint(330, 120), CPoint(330, 121)}) StepAndCompare(to, 1);

    // Between two steps a box is renamed and its link follows the new name: the next step must
    // not go by the names the previous one found.
    d->SetName("renamed");
    for (const auto& entity : c.GetData())
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity.get()))
            if (segment->GetAttachedName(ATTACH_END) == "2") segment->SetAttachedName(ATTACH_END, "renamed");
    StepAndCompare(CPoint(340, 200), 1);

    editor.OnLButtonUp(0, CPoint(340, 200));

    // b with e and the link between them: the three move as one, the other links follow.
    e->Select(true);
    toE->Select(true);
    const CRect at = b->GetRect();
    const CPoint press((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    editor.OnLButtonDown(MK_LBUTTON, press);
    ASSERT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_MOVING);
    for (CPoint to : {CPoint(press.x + 24, press.y + 40), CPoint(press.x - 40, press.y)}) StepAndCompare(to, 1);
    editor.OnLButtonUp(0, CPoint(press.x - 40, press.y));
}

TEST_F(DragPropagationTest, DraggingEverythingMovesEverythingByTheStep)
{
    editor.SelectAll();
    editor.OnLButtonDown(MK_LBUTTON, CPoint(60, 230));
    ASSERT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_MOVING);
    for (CPoint to : {CPoint(76, 246), CPoint(60, 200)}) StepAndCompare(to, 0);
    editor.OnLButtonUp(0, CPoint(60, 200));
}

} // namespace
} // namespace potflow::test

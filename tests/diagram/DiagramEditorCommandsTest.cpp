// Edit commands, the key table and its mask, the wheel and middle-button panning.

#include "DiagramEditorFixture.h"

#include <functional>
#include <limits>

namespace potflow::test {
namespace {

using DiagramEditorCommandsTest = DiagramEditorTest;

// Two boxes, one of them cut: the undo stack then holds 2 snapshots, both of the drawing with two
// boxes. The second undo therefore shows no difference, but still uses up its entry.
TEST_F(DiagramEditorCommandsTest, CutTakesTwoSnapshotsSoTwoUndosRestoreTheSameState)
{
    Add(10, 10, 50, 30, true);
    Add(100, 10, 150, 30);
    editor.OnCommand(CDiagramEditor::ID_COMMAND_CUT);
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetPasteCount(), 1);

    for (int undo = 1; undo <= 2; ++undo) {
        // Read before the key is pressed, so it is 2 in the first round and 1 in the second.
        EXPECT_EQ(container.GetUndoCount(), 3 - undo);
        Key('Z', false, true);
        ASSERT_EQ(container.GetSize(), 2) << undo;
        EXPECT_EQ(container.GetAt(0)->GetRect(), CRect(10, 10, 50, 30));
    }
    EXPECT_FALSE(container.IsUndoPossible());

    // With the stack empty, Ctrl+Z changes nothing.
    container.SetModified(false);
    Key('Z', false, true);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(DiagramEditorCommandsTest, CtrlKeysSelectCopyPasteAndCut)
{
    Add(10, 10, 50, 30);
    Add(100, 10, 150, 30);
    Key('A', false, true);
    EXPECT_EQ(editor.GetSelectCount(), 2);
    Key('C', false, true);
    EXPECT_EQ(container.GetPasteCount(), 2);
    // The pointer is off the window: the copies go beside the boxes copied, level with them, a
    // grid step clear of them.
    host.SetMouse(CPoint(-1, -1));
    Key('V', false, true);
    ASSERT_EQ(container.GetSize(), 4);
    EXPECT_FALSE(container.GetAt(0)->IsSelected()); // only the pasted copies are selected
    EXPECT_TRUE(container.GetAt(3)->IsSelected());
    // The copied boxes span 10 to 150, so the copies begin at 150 + 8 = 158. Both move right by
    // 148, which keeps the gap between them: 100 + 148 = 248.
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(158, 10, 198, 30));
    EXPECT_EQ(container.GetAt(3)->GetRect(), CRect(248, 10, 298, 30));
    // Redrawing is switched off and on once for the whole paste, not once for each box.
    EXPECT_EQ(host.RedrawSwitches(), (std::vector<bool>{false, true}));
    // Takes away the two copies and leaves the originals, because pasting moved the selection to
    // the copies.
    Key('X', false, true);
    EXPECT_EQ(container.GetSize(), 2);
    // Over the window: their top left corner at the pointer.
    host.SetMouse(CPoint(300, 200));
    Key('V', false, true);
    ASSERT_EQ(container.GetSize(), 4);
    // The top left corner of the pair, (10, 10), goes to (300, 200). That shifts both boxes by
    // (290, 190), so the second one starts at 390.
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(300, 200, 340, 220));
    EXPECT_EQ(container.GetAt(3)->GetRect(), CRect(390, 200, 440, 220));
    Key('X', false, true);
    Key('A'); // without Ctrl: no row matches
    EXPECT_EQ(editor.GetSelectCount(), 0);
}

TEST_F(DiagramEditorCommandsTest, DeleteRemovesAndShiftDeleteCuts)
{
    Add(10, 10, 50, 30, true);
    Key(VK_DELETE);
    EXPECT_EQ(container.GetSize(), 0);
    // A plain delete leaves the clipboard alone; the same key with Shift fills it, which is what
    // the paste at the end depends on.
    EXPECT_EQ(container.GetPasteCount(), 0);
    Add(10, 10, 50, 30, true);
    Key(VK_DELETE, true);
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetPasteCount(), 1);
    Key(VK_INSERT, true); // Shift+Insert pastes
    EXPECT_EQ(container.GetSize(), 1);
}

TEST_F(DiagramEditorCommandsTest, InsertDuplicatesASingleSelectionAndMovesTheSelectionToTheCopy)
{
    CDiagramEntity* a = Add(10, 10, 50, 30, true);
    CDiagramEntity* b = Add(100, 10, 150, 30, true);
    // With two boxes selected the key does nothing, and it must not leave a snapshot either, or
    // the next undo would appear to have no effect.
    Key(VK_INSERT);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.GetUndoCount(), 0);

    b->Select(false);
    Key(VK_INSERT);
    ASSERT_EQ(container.GetSize(), 3);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(container.GetAt(2)->IsSelected());
    // The copy lies 10 units right of and below its original, so it doesn't hide it.
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(20, 20, 60, 40));
    EXPECT_EQ(container.GetUndoCount(), 1);
}

// The index in the container is the drawing order, with 2 on top of three boxes. Page Up and Page
// Down move by one place, with Ctrl to the end, and a box already at the end stays there.
TEST_F(DiagramEditorCommandsTest, PageKeysMoveASingleSelectionThroughTheDrawingOrder)
{
    struct Case {
        unsigned key;
        bool ctrl;
        int from, to;
    } cases[] = {
        {VK_PRIOR, false, 2, 2}, // already on top
        {VK_PRIOR, false, 0, 1}, {VK_NEXT, false, 1, 0}, {VK_NEXT, false, 0, 0},
        {VK_PRIOR, true, 0, 2},  {VK_NEXT, true, 2, 0},
    };
    for (const auto& c : cases) {
        CDiagramEntityContainer order;
        // The editor works on a container of this round's own, so each case starts from the order
        // 0, 1, 2.
        editor.Create(&order);
        CDiagramEntity* entities[3];
        for (int i = 0; i < 3; ++i) {
            auto e = std::make_unique<CDiagramEntity>();
            e->SetRect(i * 100.0, 0, i * 100.0 + 50, 50);
            entities[i] = e.get();
            order.Add(std::move(e));
        }
        entities[c.from]->Select(true);
        Key(c.key, false, c.ctrl);
        EXPECT_EQ(order.Find(entities[c.from]), c.to) << c.key << " ctrl " << c.ctrl << " from " << c.from;
        // Back to the fixture's container before the local one is destroyed at the end of the
        // round; otherwise the editor would keep a pointer to a dead object.
        editor.Create(&container);
    }
}

TEST_F(DiagramEditorCommandsTest, ArrowKeysStepByOnePixelOrOneGridStep)
{
    struct Case {
        const char* what;
        double zoom;
        bool snap;
        bool shift;
        unsigned key;
        CRect expected;
    } cases[] = {
        {"right at zoom 1", 1.0, false, false, VK_RIGHT, {11, 10, 51, 30}},
        {"half a unit at zoom 2, rounded", 2.0, false, false, VK_RIGHT, {11, 10, 51, 30}},
        {"up", 1.0, false, false, VK_UP, {10, 9, 50, 29}},
        {"a grid step, snapped", 1.0, true, false, VK_RIGHT, {16, 8, 56, 28}},
        {"shift widens", 1.0, false, true, VK_RIGHT, {10, 10, 51, 30}},
        {"shift heightens", 1.0, false, true, VK_DOWN, {10, 10, 50, 31}},
    };
    for (const auto& c : cases) {
        CDiagramEntityContainer drawing;
        drawing.SetVirtualSize(CSize(800, 600));
        editor.Create(&drawing);
        editor.SetZoom(c.zoom);
        editor.SetSnapToGrid(c.snap);
        auto e = std::make_unique<CDiagramEntity>();
        e->SetRect(10, 10, 50, 30);
        e->Select(true);
        CDiagramEntity* raw = e.get();
        drawing.Add(std::move(e));
        // Adding the box may have marked the drawing as changed, so the mark is cleared to let the
        // check below speak for the key alone.
        drawing.SetModified(false);

        Key(c.key, c.shift);
        EXPECT_EQ(raw->GetRect(), c.expected) << c.what;
        EXPECT_EQ(drawing.GetUndoCount(), 1) << c.what;
        EXPECT_TRUE(drawing.IsModified()) << c.what;
        editor.Create(&container);
    }
}

TEST_F(DiagramEditorCommandsTest, ArrowKeysKeepTheSelectionInsideTheMargins)
{
    editor.SetRestraints(CDiagramEditor::RESTRAINT_MARGIN);
    CDiagramEntity* e = Add(8, 100, 58, 150, true);
    Key(VK_LEFT);
    // A step left would put the edge at 7. The move is held back as a whole: the right edge stays
    // too, so the box is not squeezed.
    EXPECT_EQ(e->GetRect(), CRect(8, 100, 58, 150));
}

TEST_F(DiagramEditorCommandsTest, AKeyMaskOfZeroSwitchesEveryKeyOff)
{
    CDiagramEntity* e = Add(10, 10, 50, 30, true);
    CDiagramEntity prototype;
    // The prototype lives on the stack, so it remains the test's to destroy. Drawing mode is
    // started to give Escape something it could cancel.
    editor.StartDrawingObject(&prototype);
    editor.SetKeyMask(0);
    for (unsigned key : {VK_ESCAPE, VK_DELETE, VK_RIGHT, VK_INSERT, VK_ADD, VK_NEXT}) Key(key);
    Key('A', false, true);
    // Still drawing, so Escape was ignored; the checks after it do the same for delete, arrow,
    // insert and zoom keys.
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    EXPECT_EQ(container.GetSize(), 1);
    EXPECT_EQ(e->GetRect(), CRect(10, 10, 50, 30));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(container.GetUndoCount(), 0);

    // Each bit switches its own keys.
    editor.SetKeyMask(CDiagramEditor::KEY_ALL & ~CDiagramEditor::KEY_DELETE);
    Key(VK_DELETE);
    EXPECT_EQ(container.GetSize(), 1);
    Key(VK_ADD);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.01);
    Key(VK_SUBTRACT);
    Key(VK_SUBTRACT);
    // From 1.01 two steps of 0.01 down. Repeated sums of 0.01 are not exact in floating point,
    // hence the tolerance.
    EXPECT_NEAR(editor.GetZoom(), 0.99, 1e-9);
    Key(VK_ESCAPE);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
    EXPECT_FALSE(editor.IsDrawing());
}

TEST_F(DiagramEditorCommandsTest, FineWheelStepsAddUpToANotchAcrossEditors)
{
    // The editor has a scroll bar to move at zoom 2; at zoom 1 the wheel would have none.
    editor.SetZoom(2.0);
    editor.SetVScroll(100);
    const int positions[] = {100, 100, 99};
    for (int expected : positions) {
        // A notch is 120. The first two steps add up to 80 and leave the position at 100; the
        // third completes the notch, moves it to 99 and leaves no remainder.
        editor.OnMouseWheel(0, 40, CPoint());
        EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).pos, expected);
    }
    EXPECT_EQ(GetWheelAccumulator(), 0);

    // The remainder is the program's, not the editor's: another editor's delta counts too.
    CFakeWindowHost otherHost;
    CDiagramEditor other;
    other.AttachHost(&otherHost);
    other.Create();
    editor.OnMouseWheel(0, 60, CPoint());
    other.OnMouseWheel(0, 60, CPoint()); // no scroll bar there: kept for later
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).pos, 99);
    // A delta of 0 adds nothing, but it makes this editor use the 60 + 60 already collected, so
    // the position goes from 99 to 98.
    editor.OnMouseWheel(0, 0, CPoint());
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).pos, 98);

    editor.OnMouseWheel(0, -WHEEL_DELTA, CPoint());
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).pos, 99);
}

TEST_F(DiagramEditorCommandsTest, WheelInZoomModeZoomsInTowardTheUser)
{
    editor.SetWheelMode(CDiagramEditor::WHEEL_ZOOM);
    // A negative delta zooms in, a positive one out: 1.00 to 1.01, then two notches back to 0.99.
    editor.OnMouseWheel(0, -WHEEL_DELTA, CPoint());
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.01);
    editor.OnMouseWheel(0, WHEEL_DELTA, CPoint());
    editor.OnMouseWheel(0, WHEEL_DELTA, CPoint());
    EXPECT_NEAR(editor.GetZoom(), 0.99, 1e-9);
}

TEST_F(DiagramEditorCommandsTest, MiddleClickPansOnlyWithAScrollBar)
{
    // At zoom 1 there is no scroll bar, so neither the panning state nor its timer may start.
    editor.OnMButtonDown(MK_MBUTTON, CPoint(500, 300));
    EXPECT_FALSE(editor.IsPanning());
    EXPECT_FALSE(host.HasTimer(editor.GetPanningTimerId()));

    editor.SetZoom(2.0);
    editor.SetHScroll(100);
    editor.SetVScroll(50);
    editor.OnMButtonDown(MK_MBUTTON, CPoint(500, 300));
    ASSERT_TRUE(editor.IsPanning());
    EXPECT_EQ(host.TimerPeriod(100), 10u);

    host.SetMouse(CPoint(540, 280)); // 40 right, 20 up
    editor.OnTimer(99);              // not the panning timer
    EXPECT_EQ(editor.GetScrollPosition(), CPoint(100, 50));
    editor.OnTimer(100);
    // Per tick the drawing moves a twentieth of the pointer's distance here: 40 gives 2 and -20
    // gives -1, from (100, 50) to (102, 49).
    EXPECT_EQ(editor.GetScrollPosition(), CPoint(102, 49));
    // The timer has to be running still after a tick, or panning would stop after its first step.
    EXPECT_EQ(host.TimerPeriod(100), 10u);

    // A second middle click ends the panning instead of starting it anew from the new point.
    editor.OnMButtonDown(MK_MBUTTON, CPoint(540, 280));
    EXPECT_FALSE(editor.IsPanning());
    EXPECT_FALSE(host.HasTimer(100));
}

TEST_F(DiagramEditorCommandsTest, PanningStopsOnButtonsKeysAndFocusLoss)
{
    editor.SetZoom(2.0);
    const std::function<void()> stoppers[] = {
        [&] { editor.OnLButtonDown(MK_LBUTTON, CPoint(5, 5)); },
        [&] { editor.OnRButtonDown(MK_RBUTTON, CPoint(5, 5)); },
        [&] { Key(VK_SHIFT); },
        [&] { editor.OnKillFocus(); },
        [&] { editor.Clear(); },
    };
    for (const auto& stop : stoppers) {
        // Set anew in each round because a stopper may undo it: Clear puts the zoom back to 1,
        // where a middle click no longer pans.
        editor.SetZoom(2.0);
        editor.OnMButtonDown(MK_MBUTTON, CPoint(500, 300));
        ASSERT_TRUE(editor.IsPanning());
        stop();
        EXPECT_FALSE(editor.IsPanning());
        EXPECT_FALSE(host.HasTimer(100));
        // Ends the press that the first stopper began, so no left-button action is carried into
        // the next round.
        editor.OnLButtonUp(0, CPoint(5, 5));
    }
}

TEST_F(DiagramEditorCommandsTest, PanningCursorPointsTheWayTheDrawingScrolls)
{
    editor.SetZoom(2.0);
    editor.OnMButtonDown(MK_MBUTTON, CPoint(500, 300));
    struct Case {
        int dx, dy;
        CursorId cursor;
    } cases[] = {
        {17, 17, CursorId::SizeNWSE}, {17, -17, CursorId::SizeNESW}, {17, 0, CursorId::SizeWE},
        {-17, 17, CursorId::SizeNESW}, {-17, -17, CursorId::SizeNWSE}, {-17, 16, CursorId::SizeWE},
        {16, 40, CursorId::SizeNS},
    };
    for (const auto& c : cases) {
        // Distances are measured from the point clicked, (500, 300). A direction counts beyond 16
        // pixels: (-17, 16) is therefore sideways only, and (16, 40) vertical only.
        host.SetMouse(CPoint(500 + c.dx, 300 + c.dy));
        EXPECT_EQ(editor.GetCursor(), c.cursor) << c.dx << "," << c.dy;
    }
}

TEST_F(DiagramEditorCommandsTest, GroupAndUngroupSnapshotAndRedrawOnce)
{
    CDiagramEntity* a = Add(10, 10, 50, 30, true);
    CDiagramEntity* b = Add(100, 10, 150, 30, true);
    EXPECT_TRUE(editor.OnCommand(CDiagramEditor::ID_COMMAND_GROUP));
    EXPECT_EQ(a->GetGroup(), 1);
    EXPECT_EQ(b->GetGroup(), 1);
    // One snapshot covers the whole group, so a single undo takes the grouping back.
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_EQ(host.RedrawSwitches(), (std::vector<bool>{false, true}));

    // Clicking one member now brings the group along, and dragging moves both.
    container.UnselectAll();
    // The press at (20, 20) hits the first box alone, yet the other, 90 units away, moves by the
    // same 5.
    Drag(CPoint(20, 20), CPoint(25, 20));
    EXPECT_EQ(a->GetRect(), CRect(15, 10, 55, 30));
    EXPECT_EQ(b->GetRect(), CRect(105, 10, 155, 30));

    EXPECT_TRUE(editor.OnCommand(CDiagramEditor::ID_COMMAND_UNGROUP));
    EXPECT_EQ(a->GetGroup(), 0);
    EXPECT_EQ(b->GetGroup(), 0);
    // False is the answer for an id the editor has no command for.
    EXPECT_FALSE(editor.OnCommand(57600));
}

TEST_F(DiagramEditorCommandsTest, EntityCommandsReachTheFirstSelectedEntity)
{
    CDiagramEntity* a = Add(10, 10, 50, 30, true);
    Add(100, 10, 150, 30, true);
    // Two boxes are selected but one copy appears, so the command went to the first box and not to
    // the whole selection.
    EXPECT_TRUE(editor.OnCommand(ID_ENTITY_DUPLICATE));
    ASSERT_EQ(container.GetSize(), 3);
    EXPECT_FALSE(a->IsSelected()); // the duplicated entity hands its selection to the copy
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(20, 20, 60, 40));
    EXPECT_EQ(container.GetUndoCount(), 1);
}

TEST_F(DiagramEditorCommandsTest, ClearReturnsToTheInitialState)
{
    CDiagramEntity prototype;
    editor.SetZoom(2.0);
    editor.SetHScroll(200);
    editor.StartDrawingObject(&prototype);
    editor.Clear();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
    EXPECT_EQ(editor.GetDrawingObject(), nullptr);
    EXPECT_FALSE(host.IsScrollBarVisible(ScrollBar::Horizontal));
    // The scroll position of 200 has to go with the bar; left behind, it would shift a drawing
    // that fits the window again.
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Horizontal).pos, 0);
}

TEST_F(DiagramEditorCommandsTest, CommandsWithoutAContainerDoNothing)
{
    CFakeWindowHost bareHost;
    CDiagramEditor bare;
    bare.AttachHost(&bareHost);
    // No Create call was made, so there is no container. True says that the id is a known command,
    // not that anything was changed.
    for (unsigned id : {57635u, 57634u, 57637u, 57645u, 57646u, 103u}) EXPECT_TRUE(bare.OnCommand(id));
    bare.OnKeyDown(VK_DELETE);
    bare.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
    bare.OnMouseMove(MK_LBUTTON, CPoint(20, 20));
    bare.OnLButtonUp(0, CPoint(20, 20));
    bare.OnRButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(bare.GetSelectCount(), 0);
    // The context menu still opens without a container, with the entry checked below greyed.
    ASSERT_EQ(bareHost.ShownMenus().size(), 1u);
    EXPECT_TRUE(bareHost.ShownMenus()[0].FindItem(57637)->greyed);
}

} // namespace
} // namespace potflow::test

namespace potflow::test {
namespace {

TEST_F(DiagramEditorCommandsTest, APaperAndABoxAtTheIntLimitPaintAndSnapWithinIt)
{
    // A damaged file may state a paper of 2147483647 and put a box at its far edge.
    const int limit = std::numeric_limits<int>::max();
    container.SetVirtualSize(CSize(limit, limit));
    CRecordingSurface dc;
    editor.OnPaint(dc);
    const std::vector<std::string> fills = dc.LinesStartingWith("FillSolidRect");
    // The second fill is read by index below, so a shorter list must stop the test here.
    ASSERT_GE(fills.size(), 2u);
    // The paper's fill reaches the far edge instead of wrapping to a negative one.
    EXPECT_EQ(fills[1].rfind("FillSolidRect 0,0," + std::to_string(limit) + "," + std::to_string(limit), 0), 0u)
        << fills[1];

    editor.SetSnapToGrid(true);
    CDiagramEntity* e = Add(limit - 5, limit - 5, limit - 1, limit - 1, true);
    // One grid step of 8 right from limit - 5 would pass the largest int, so the move has to be
    // held within the paper and still end on the grid.
    Key(VK_RIGHT);
    // Two multiples of 8 lie above this bound within the int range, 2147483632 and 2147483640, and
    // either is accepted. A wrapped result would be negative and fail.
    EXPECT_GT(e->GetLeft(), limit - 16);
    EXPECT_EQ(static_cast<long long>(e->GetLeft()) % 8, 0);
}

} // namespace
} // namespace potflow::test

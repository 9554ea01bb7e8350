// Selecting, moving, resizing and placing with the mouse; restraints; the right-button menus; the
// double click.

#include "DiagramEditorFixture.h"

namespace potflow::test {
namespace {

using DiagramEditorMouseTest = DiagramEditorTest;

// One press, one move and one release carry a template through to a finished entity. Coordinates
// snap to multiples of 8: the press at 13,21 becomes 16,24, and the release at 61,45 becomes
// 64,48.
TEST_F(DiagramEditorMouseTest, PlacingSnapsTheNewEntityAndSizesItFromItsBottomRight)
{
    CDiagramEntity prototype;
    prototype.SetTitle("template");
    editor.SetSnapToGrid(true);
    editor.StartDrawingObject(&prototype);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    EXPECT_EQ(host.Cursor(), CursorId::Cross);

    // The press alone does the whole placing: it adds the entity, selects it, takes the undo
    // snapshot and switches to resizing by the bottom right handle. From here on, the move and the
    // release work as an ordinary resize.
    editor.OnLButtonDown(MK_LBUTTON, CPoint(13, 21));
    ASSERT_EQ(container.GetSize(), 1);
    CDiagramEntity* placed = container.GetAt(0);
    EXPECT_EQ(placed->GetTitle(), "template");
    EXPECT_EQ(placed->GetRect(), CRect(16, 24, 17, 25)); // at least its 1 x 1 minimum
    EXPECT_TRUE(placed->IsSelected());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_RESIZING);
    EXPECT_EQ(editor.GetInteractSubMode(), HIT_BOTTOM_RIGHT);
    EXPECT_EQ(container.GetUndoCount(), 1);

    editor.OnMouseMove(MK_LBUTTON, CPoint(61, 45));
    editor.OnLButtonUp(0, CPoint(61, 45));
    EXPECT_EQ(placed->GetRect(), CRect(16, 24, 64, 48));
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
    // The template stays armed but the next click needs a new start.
    EXPECT_EQ(editor.GetDrawingObject(), &prototype);
    // The template still has no container, so what went into the drawing is a separate entity that
    // took over its title, not the template itself.
    EXPECT_EQ(prototype.GetContainer(), nullptr);
}

// The press at x = 3 lies left of the left margin of 8, while y = 300 is well inside. The refused
// press must leave no undo step, because there is nothing to take back, and it must also leave
// drawing mode.
TEST_F(DiagramEditorMouseTest, PlacingOutsideTheMarginsEndsPlacingWithoutAddingAnything)
{
    CDiagramEntity prototype;
    editor.SetRestraints(CDiagramEditor::RESTRAINT_MARGIN);
    editor.StartDrawingObject(&prototype);
    editor.OnLButtonDown(MK_LBUTTON, CPoint(3, 300));
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
}

// The entity covers 100,100 to 200,150, and the press point alone decides the mode. Handles reach
// a few units past the edges, so 96,97 still hits the top left one, while 210,160 is 10 units off
// both edges and counts as empty paper.
TEST_F(DiagramEditorMouseTest, PressSelectsTheTopEntityAndPicksModeByWhatItHits)
{
    struct Case {
        CPoint press;
        int mode, subMode;
        bool selected;
    } cases[] = {
        {{203, 152}, CDiagramEditor::MODE_RESIZING, HIT_BOTTOM_RIGHT, true}, // half a marker outside
        {{96, 97}, CDiagramEditor::MODE_RESIZING, HIT_TOP_LEFT, true},
        {{150, 153}, CDiagramEditor::MODE_RESIZING, HIT_BOTTOM, true},
        {{150, 125}, CDiagramEditor::MODE_MOVING, 0, true},
        {{210, 160}, CDiagramEditor::MODE_RUBBERBANDING, 0, false},
    };
    CDiagramEntity* other = Add(500, 500, 600, 600, true);
    CDiagramEntity* e = Add(100, 100, 200, 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        // Both selections are set again in each round, because the press changes them. With the
        // other entity selected and this one not, every case also shows that a press without Ctrl
        // drops the old selection, even when it hits nothing.
        other->Select(true);
        e->Select(false);
        editor.OnLButtonDown(MK_LBUTTON, c.press);
        EXPECT_EQ(editor.GetInteractMode(), c.mode);
        EXPECT_EQ(editor.GetInteractSubMode(), c.subMode);
        EXPECT_EQ(e->IsSelected(), c.selected);
        EXPECT_FALSE(other->IsSelected());
        // The mouse is captured on the press and let go on the release in each of the three modes,
        // so a drag that leaves the window still reaches the editor.
        EXPECT_TRUE(host.HasCapture());
        editor.OnLButtonUp(0, c.press);
        EXPECT_FALSE(host.HasCapture());
    }
}

// The edges are cut, not rounded: 10.7 becomes 10 and 60.5 becomes 60. That alone changes the
// entity, so the drawing counts as modified although the mouse never moved.
TEST_F(DiagramEditorMouseTest, MerelyClickingABodyTakesASnapshotAndCutsTheEdgesToIntegers)
{
    CDiagramEntity* e = Add(10.7, 20.2, 50.9, 60.5);
    container.SetModified(false);
    Click(CPoint(30, 40));
    EXPECT_TRUE(e->IsSelected());
    EXPECT_DOUBLE_EQ(e->GetLeft(), 10.0);
    EXPECT_DOUBLE_EQ(e->GetBottom(), 60.0);
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_TRUE(container.IsModified());
}

// Whether the drawing is modified depends on where the entity ends up, not on whether the mouse
// moved in between. The edges are whole numbers here, so cutting them to integers cannot count as
// a change.
TEST_F(DiagramEditorMouseTest, OnlyAPressThatMovedSomethingIsAChange)
{
    CDiagramEntity* e = Add(100, 100, 200, 150);
    Add(300, 100, 400, 150);
    struct Case {
        const char* what;
        CPoint from, to;
        bool modified;
    } cases[] = {
        {"a drag back to where it began", {150, 125}, {150, 125}, false},
        {"a resize back to where it began", {200, 150}, {200, 150}, false},
        {"a drag", {150, 125}, {170, 125}, true},
        {"a resize", {200, 150}, {220, 170}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        container.SetModified(false);
        editor.OnLButtonDown(MK_LBUTTON, c.from);
        // The detour of 30 units each way makes sure the entity really leaves its place, so the
        // first two cases test a return and not a drag that never began.
        editor.OnMouseMove(MK_LBUTTON, CPoint(c.from.x + 30, c.from.y + 30));
        editor.OnMouseMove(MK_LBUTTON, c.to);
        editor.OnLButtonUp(0, c.to);
        EXPECT_EQ(container.IsModified(), c.modified);
        // The next case presses at points that fit the original rectangle, so the entity has to go
        // back there. The modified flag is cleared at the top of the loop, after this call, so the
        // reset cannot disturb the next result.
        e->SetRect(CRect(100, 100, 200, 150));
    }
    // A plain click on a box or on a handle.
    for (CPoint at : {CPoint(150, 125), CPoint(200, 150)}) {
        container.SetModified(false);
        Click(at);
        EXPECT_FALSE(container.IsModified());
    }
}

// A press on the body of an entity that is already selected keeps the whole selection, and the
// drag moves each member by the same distance. Here that is 13 right and 6 down, so 100,100
// becomes 113,106.
TEST_F(DiagramEditorMouseTest, DraggingOneOfSeveralSelectedMovesThemAll)
{
    CDiagramEntity* a = Add(100, 100, 200, 150, true);
    CDiagramEntity* b = Add(300, 100, 400, 150, true);
    Add(600, 100, 700, 150); // not selected, stays
    Drag(CPoint(150, 125), CPoint(163, 131));
    EXPECT_EQ(a->GetRect(), CRect(113, 106, 213, 156));
    EXPECT_EQ(b->GetRect(), CRect(313, 106, 413, 156));
    EXPECT_EQ(container.GetAt(2)->GetRect(), CRect(600, 100, 700, 150));
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());

    // A press on a handle of one of them selects that one alone and resizes it.
    editor.OnLButtonDown(MK_LBUTTON, CPoint(413, 156));
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_RESIZING);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    editor.OnMouseMove(MK_LBUTTON, CPoint(450, 170));
    editor.OnLButtonUp(0, CPoint(450, 170));
    EXPECT_EQ(b->GetRect(), CRect(313, 106, 450, 170));
}

// The restraint shortens the move and leaves the size alone. The first drag asks for 840 to the
// right, but the right edge must stop at 800 - 8 = 792, which puts the left edge at 692.
TEST_F(DiagramEditorMouseTest, MarginRestraintStopsDraggedEntitiesAtTheMargins)
{
    editor.SetRestraints(CDiagramEditor::RESTRAINT_MARGIN); // margins 8, 8, 8, 16 on 800 x 600

    CDiagramEntity* single = Add(100, 100, 200, 150);
    Drag(CPoint(150, 125), CPoint(990, 125));
    EXPECT_EQ(single->GetRect(), CRect(692, 100, 792, 150));

    // A press on one selected entity moves all of them, so this one has to be unselected or it
    // would join the second drag.
    single->Select(false);
    CDiagramEntity* a = Add(100, 300, 200, 350, true);
    CDiagramEntity* b = Add(150, 400, 250, 450, true);
    // The press hits the second entity, yet the first one sets the limit. The drag asks for 195 to
    // the left, but the first entity has only 100 - 8 = 92 to go, so both move by 92 and the
    // second goes from 150 to 58.
    Drag(CPoint(200, 425), CPoint(5, 425));
    EXPECT_EQ(a->GetRect(), CRect(8, 300, 108, 350));
    EXPECT_EQ(b->GetRect(), CRect(58, 400, 158, 450)); // the block keeps its shape
}

// The corner is pulled to x = 40, left of the fixed left edge at 100. The width stops at its
// minimum of 30, giving a right edge of 130, while the height is free to follow the mouse down to
// 170.
TEST_F(DiagramEditorMouseTest, ResizingPastTheOppositeEdgeLeavesTheMinimumWidth)
{
    CDiagramEntity* e = Add(100, 100, 200, 150);
    e->SetMinimumSize(CSize(30, 20));
    Drag(CPoint(200, 150), CPoint(40, 170));
    EXPECT_EQ(e->GetRect(), CRect(100, 100, 130, 170));
}

// A Ctrl press that adds an entity to the selection starts no drag, so the mode stays at none.
TEST_F(DiagramEditorMouseTest, CtrlClickTogglesAndUnselectingTheLastStartsABand)
{
    CDiagramEntity* e = Add(100, 100, 200, 150, true);
    CDiagramEntity* f = Add(300, 100, 400, 150);
    editor.OnLButtonDown(MK_LBUTTON | MK_CONTROL, CPoint(350, 125));
    EXPECT_TRUE(e->IsSelected() && f->IsSelected());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
    editor.OnLButtonUp(MK_CONTROL, CPoint(350, 125));

    // This leaves one entity selected, so the next Ctrl press empties the selection. A rubber band
    // then starts with no size at the press point, although that point lies on the body of an
    // entity.
    f->Select(false);
    editor.OnLButtonDown(MK_LBUTTON | MK_CONTROL, CPoint(150, 125));
    EXPECT_FALSE(e->IsSelected());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_RUBBERBANDING);
    EXPECT_EQ(editor.GetRubberBand(), CRect(150, 125, 150, 125));
}

// The right edge is at 200, so 200,140 is close enough and 202,140 is not. The height of 140 keeps
// clear of the handles at 125 and 150. The second click also has to drop the selection left by the
// first.
TEST_F(DiagramEditorMouseTest, ReleasingOnEmptyPaperSelectsWithinOneUnitOfThePoint)
{
    struct Case {
        CPoint point;
        bool selected;
    } cases[] = {{{200, 140}, true}, {{202, 140}, false}};
    CDiagramEntity* e = Add(100, 100, 200, 150);
    for (const auto& c : cases) {
        Click(c.point);
        EXPECT_EQ(e->IsSelected(), c.selected) << c.point.x;
        EXPECT_FALSE(host.RubberBandShown());
    }
}

TEST_F(DiagramEditorMouseTest, RubberBandFollowsTheMouseAndSelectsWhatItTouches)
{
    CDiagramEntity* inside = Add(100, 100, 150, 150);
    CDiagramEntity* outside = Add(400, 400, 450, 450);
    editor.OnLButtonDown(MK_LBUTTON, CPoint(300, 300));
    editor.OnMouseMove(MK_LBUTTON, CPoint(350, 320));
    EXPECT_TRUE(host.RubberBandShown());
    EXPECT_EQ(host.RubberBand(), CRect(300, 300, 350, 320));
    // Dragging up and to the left of the start swaps the corners, so the band is reported
    // normalised. It covers only part of the entity at 100,100 to 150,150, and touching it is
    // enough to select it.
    editor.OnMouseMove(MK_LBUTTON, CPoint(120, 130));
    EXPECT_EQ(host.RubberBand(), CRect(120, 130, 300, 300));
    editor.OnLButtonUp(0, CPoint(120, 130));
    EXPECT_FALSE(host.RubberBandShown());
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
}

// The window is 1000 wide, so x = 1005 is past its edge and the move scrolls by 10. The band
// starts at 900 on the paper, which now shows at 890 in the window, so its left side shifts while
// its right side stays with the mouse.
TEST_F(DiagramEditorMouseTest, DraggingPastTheWindowEdgeScrollsAndKeepsTheBandAnchored)
{
    container.SetVirtualSize(CSize(2000, 1500));
    // The scroll range has to be set up again after the paper size changes, before anything can
    // scroll over the larger paper.
    editor.SetupScrollbars();
    editor.OnLButtonDown(MK_LBUTTON, CPoint(900, 300));
    editor.OnMouseMove(MK_LBUTTON, CPoint(1005, 310));
    EXPECT_EQ(editor.GetScrollPosition(), CPoint(10, 0));
    EXPECT_EQ(host.RubberBand(), CRect(890, 300, 1005, 310));
    editor.OnLButtonUp(0, CPoint(1005, 310));

    // A paper that fits the window unzoomed does not scroll, even when zoomed in.
    container.SetVirtualSize(CSize(800, 600));
    editor.SetZoom(2.0);
    editor.SetHScroll(0);
    EXPECT_EQ(editor.AutoScroll(CPoint(1005, 310)), CSize(0, 0));
}

// The menu comes up on the release. The right press on empty paper keeps the selection, unlike a
// left press, which is why Cut and Copy are available here and why the later copy has something to
// take.
TEST_F(DiagramEditorMouseTest, RightClickOnEmptyPaperShowsTheEditorMenuWithPasteGreyed)
{
    Add(100, 100, 200, 150, true);
    editor.OnRButtonDown(MK_RBUTTON, CPoint(500, 400));
    editor.OnRButtonUp(0, CPoint(500, 400));
    ASSERT_EQ(host.ShownMenus().size(), 1u);
    // The menu point is not in client coordinates: 500,400 in the window becomes 1500,900 here.
    EXPECT_EQ(host.MenuPoints()[0], CPoint(1500, 900));

    struct Item {
        unsigned id;
        const char* text;
        bool greyed;
    } items[] = {{57635, "Cut", false}, {57634, "Copy", false}, {57637, "Paste", true},
                 {57645, "Group", true}, {57646, "Ungroup", true}};
    const CMenu& menu = host.ShownMenus()[0];
    ASSERT_EQ(menu.Items().size(), 6u);
    EXPECT_TRUE(menu.Items()[3].separator);
    for (const auto& item : items) {
        const CMenuItem* shown = menu.FindItem(item.id);
        ASSERT_NE(shown, nullptr) << item.text;
        EXPECT_EQ(shown->text, item.text);
        EXPECT_EQ(shown->greyed, item.greyed) << item.text;
    }

    // Once something has been copied, Paste is offered, and choosing it pastes.
    editor.Copy();
    // The menu is shown and answered inside the release call, so both the answer and the pointer
    // position have to be in place before it.
    host.QueueMenuAnswer(57637);
    host.SetMouse(CPoint(500, 400));
    editor.OnRButtonUp(0, CPoint(500, 400));
    EXPECT_FALSE(host.ShownMenus()[1].FindItem(57637)->greyed);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.GetAt(1)->GetRect(), CRect(500, 400, 600, 450)); // at the pointer
}

// The press changes the selection and cancels placing, and the release shows the menu. The chosen
// command then acts on the newly selected entity, moving it from index 1 to index 0 and leaving
// one undo step.
TEST_F(DiagramEditorMouseTest, RightClickOnAnUnselectedEntitySelectsItAloneAndShowsItsMenu)
{
    CDiagramEntity* a = Add(100, 100, 200, 150, true);
    CDiagramEntity* b = Add(300, 100, 400, 150);
    CDiagramEntity prototype;
    editor.StartDrawingObject(&prototype);
    editor.OnRButtonDown(MK_RBUTTON, CPoint(350, 125));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE); // placing is cancelled

    host.QueueMenuAnswer(ID_ENTITY_TO_BACK);
    editor.OnRButtonUp(0, CPoint(350, 125));
    ASSERT_EQ(host.ShownMenus().size(), 1u);
    EXPECT_NE(host.ShownMenus()[0].FindItem(ID_ENTITY_PROPERTIES), nullptr);
    EXPECT_EQ(container.GetAt(0), b); // the chosen command reached the entity
    EXPECT_EQ(container.GetUndoCount(), 1);
}

// An entity that names a picture when its type word is the note's, as the note box does.
class CTypeWordEntity : public CDiagramEntity {
public:
    // The answer follows the type word at the time of the call, so the same class can stand for a
    // note and for an entity without a picture.
    bool NamesPicture() const override { return GetType() == "uml_note"; }
};

// Returns a path set by the test for whichever entity is asked about, so the cases can vary the
// path without building real notes.
class CPictureEditor : public CDiagramEditor {
public:
    std::string path;

protected:
    std::string GetPicturePathOf(const CDiagramEntity&) const override { return path; }
};

// The viewer starts only when the entity names a picture, viewer mode is on and the file exists.
// In viewer mode, an empty path and a missing file each give their own message, while the last two
// cases do nothing at all.
TEST_F(DiagramEditorMouseTest, ActivatingANoteInViewerModeStartsThePictureViewer)
{
    struct Case {
        const char* type;
        bool viewerMode;
        const char* path;
        const char* started; // the viewer's argument, null when it is not started
        const char* message;
    } cases[] = {
        {"uml_note", true, "/pics/hand.jpg", "/pics/hand.jpg", nullptr},
        {"uml_note", true, "", nullptr, "Glimpser checked! Please, enter the correct image path!"},
        {"uml_note", true, "/pics/missing.jpg", nullptr, "The picture /pics/missing.jpg cannot be found"},
        // A relative path reaches the viewer absolute, so it can never be read as an option.
        {"uml_note", true, "-stylesheet=evil.qss", "/home/player/-stylesheet=evil.qss", nullptr},
        {"uml_note", true, "-missing.png", nullptr, "The picture /home/player/-missing.png cannot be found"},
        {"uml_note", false, "/pics/hand.jpg", nullptr, nullptr},
        {"basic", true, "/pics/hand.jpg", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.viewerMode << " " << c.path);
        // A new shell for each case starts with no recorded starts or messages, so the counts
        // below belong to this case alone. Only the two files added here exist, which makes the
        // other paths missing.
        CFakeShell local;
        local.AddFile("/pics/hand.jpg");
        local.AddFile("/home/player/-stylesheet=evil.qss");
        local.SetProgramPath("/opt/potflow/Potflow");
        local.SetViewerMode(c.viewerMode);
        // Declared before the editor so that it is destroyed after it, since the editor is bound
        // to this container by pointer.
        CDiagramEntityContainer notes;
        CPictureEditor viewer;
        viewer.path = c.path;
        viewer.AttachHost(&host);
        viewer.Create(&notes);
        auto note = std::make_unique<CTypeWordEntity>();
        note->SetType(c.type);
        note->SetRect(100, 100, 200, 150);
        notes.Add(std::move(note));

        // Windows sends a press and a release ahead of a double click, so the same order is kept
        // here.
        viewer.OnLButtonDown(MK_LBUTTON, CPoint(150, 125));
        viewer.OnLButtonUp(0, CPoint(150, 125));
        viewer.OnLButtonDblClk(MK_LBUTTON, CPoint(150, 125));

        ASSERT_EQ(local.Starts().size(), c.started ? 1u : 0u);
        if (c.started) {
            // The viewer is looked for in the program's own directory: the last part of
            // /opt/potflow/Potflow is replaced by the viewer's name.
            EXPECT_EQ(local.Starts()[0].program, "/opt/potflow/Glimpser");
            EXPECT_EQ(local.Starts()[0].argument, c.started);
        }
        ASSERT_EQ(local.Messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(local.Messages()[0].text, c.message);
            EXPECT_EQ(local.Messages()[0].caption, "Potflow");
        }
    }
}

// Over the body there is no special cursor, and OnSetCursor then returns false, which in Windows
// leaves the choice of cursor to default handling.
TEST_F(DiagramEditorMouseTest, CursorShowsTheHandleUnderTheMouseOfASelectedEntity)
{
    Add(100, 100, 200, 150, true);
    struct Case {
        CPoint mouse;
        CursorId cursor;
    } cases[] = {{{200, 150}, CursorId::SizeNWSE}, {{200, 100}, CursorId::SizeNESW}, {{150, 100}, CursorId::SizeNS},
                 {{100, 125}, CursorId::SizeWE},   {{150, 125}, CursorId::None}};
    for (const auto& c : cases) {
        host.SetMouse(c.mouse);
        EXPECT_EQ(editor.GetCursor(), c.cursor) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(editor.OnSetCursor(), c.cursor != CursorId::None);
    }
    CDiagramEntity prototype;
    editor.StartDrawingObject(&prototype);
    // The mouse is still over the body from the last case, so the cross comes from the drawing
    // mode and not from what lies under the pointer.
    EXPECT_EQ(editor.GetCursor(), CursorId::Cross);
}

// The press makes the entity under the mouse the reference for the move, and the delete key then
// removes it in the middle of the drag. The later move and release must cope with an empty drawing
// and still end the mode.
TEST_F(DiagramEditorMouseTest, AMoveReferenceRemovedDuringADragIsNotTouched)
{
    Add(100, 100, 200, 150, true);
    Add(300, 100, 400, 150, true);
    editor.OnLButtonDown(MK_LBUTTON, CPoint(150, 125));
    ASSERT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_MOVING);
    Key(VK_DELETE); // the drawing changes under the drag
    EXPECT_EQ(container.GetSize(), 0);
    editor.OnMouseMove(MK_LBUTTON, CPoint(170, 125));
    editor.OnLButtonUp(0, CPoint(170, 125));
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
}

} // namespace
} // namespace potflow::test

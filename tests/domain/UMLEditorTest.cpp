// The domain editor: drawing links stroke by stroke, keeping them attached while things move,
// package levels and the arcs where links cross. Boxes here are plain domain entities of any size;
// the poker boxes meet the editor in tests/poker/UMLEditorTest.cpp.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "LinkTestFixture.h"
#include "RecordingSurface.h"
#include "domain/UMLEditor.h"
#include "platform/Keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace potflow::test {
namespace {

CRect R(int l, int t, int r, int b) { return CRect(l, t, r, b); }

// An editor at zoom 1 in a 1000 x 700 window on an 800 x 600 paper, so client and paper points are
// the same; snapping to the 8 x 8 grid is on, as the editor starts.
class UMLEditorTest : public DomainTest {
protected:
    // The base resets the name counters before anything is named. The editor then works on the
    // fixture's own container c, so boxes added with AddBox are at once the ones it hits, moves
    // and paints.
    void SetUp() override
    {
        DomainTest::SetUp();
        c.SetVirtualSize(CSize(800, 600));
        editor.AttachHost(&host);
        editor.Create(&c);
    }

    void Press(CPoint p, unsigned flags = MK_LBUTTON) { editor.OnLButtonDown(flags, p); }
    // The left button counts as held here. Tests that hover without a button call OnMouseMove with
    // flags 0 themselves.
    void Move(CPoint p) { editor.OnMouseMove(MK_LBUTTON, p); }
    void Release(CPoint p) { editor.OnLButtonUp(0, p); }
    void Drag(CPoint from, CPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    void Key(unsigned key)
    {
        editor.OnKeyDown(key);
    }

    // Draws a link with the link tool as a user does: the first stroke dragged from a box side,
    // every further stroke ended by a click where the mouse has taken the end of the new segment.
    void DrawLink(const std::vector<CPoint>& points)
    {
        // Two points make one stroke: press, move, release. From the third point on, the button
        // has been released in between, so the stroke needs a press of its own before the release.
        // A stroke that ends on bare paper leaves the link open, and the next point continues it.
        editor.StartDrawingObject(&tool);
        Press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            Move(points[i]);
            if (i > 1) Press(points[i]);
            Release(points[i]);
        }
    }

    // Gives the segments in list order, which need not be their order along the link; tests that
    // need the ends ask GetFirstSegment and GetLastSegment. The container keeps ownership.
    std::vector<CUMLLineSegment*> Segments() const
    {
        std::vector<CUMLLineSegment*> segments;
        for (const auto& entity : c.GetData())
            if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity.get())) segments.push_back(segment);
        return segments;
    }

    CRecordingSurface Paint()
    {
        // A new surface for each call, so the recorded lines belong to this one paint.
        CRecordingSurface dc;
        editor.OnPaint(dc);
        return dc;
    }

    CFakeShell shell;
    CFakeWindowHost host{CRect(0, 0, 1000, 700)};
    // Members are destroyed in reverse order, so the editor goes before the host it is attached to
    // and before the container c in the base class.
    CUMLEditor editor;
    CUMLLineSegment tool;
};

// ---- Set-up -------------------------------------------------------------------------------------

TEST_F(UMLEditorTest, StartsOnCreamPaperWithAHiddenSnappingGridInsideTheMargins)
{
    CUMLEditor fresh;
    // The colour holds blue, green and red from high byte to low: 0xE6, 0xFA, 0xFA is
    // rgb(250,250,230), the paper pen the crossing tests look for.
    EXPECT_EQ(fresh.GetPaperColor(), 0x00E6FAFAu);
    EXPECT_TRUE(fresh.GetSnapToGrid());
    EXPECT_FALSE(fresh.IsGridVisible());
    EXPECT_EQ(fresh.GetMarginColor(), 0x00808080u);
    EXPECT_EQ(fresh.GetRestraints(), CDiagramEditor::RESTRAINT_MARGIN);

    // Without a container it makes a domain container of its own; a given one replaces it.
    ASSERT_TRUE(fresh.Create(nullptr));
    EXPECT_NE(fresh.GetUMLEntityContainer(), nullptr);
    CUMLEntityContainer given;
    // The given container stands on the stack after the editor and is destroyed first; nothing
    // here uses the editor after that.
    fresh.Create(&given);
    EXPECT_EQ(fresh.GetUMLEntityContainer(), &given);
}

TEST_F(UMLEditorTest, ArmingPreparesTheEntityForTheLevelShownAndUnselectsEverything)
{
    // This box is selected on the level shown, so the last check proves that arming the tool drops
    // an existing selection.
    CTestBox* other = AddBox(R(16, 16, 64, 64));
    other->SetPackage("7");
    other->Select(true);
    c.SetPackage("7");
    c.SetDefaultDisplayFlags(5);
    CTestBox prototype;
    // Zeroed so that the count of 1 below comes from StartDrawingObject alone.
    prototype.updates = 0;

    editor.StartDrawingObject(&prototype);

    EXPECT_EQ(prototype.GetPackage(), "7");
    EXPECT_EQ(prototype.GetDisplayFlags(), 5);
    EXPECT_EQ(prototype.updates, 1);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    EXPECT_FALSE(other->IsSelected());
}

TEST_F(UMLEditorTest, ANotesPictureIsItsAttachedText)
{
    CTestBox* note = AddBox(R(16, 16, 96, 64), "uml_note");
    // The type word makes NamesPicture() answer true for this box, and so its attached text is
    // taken as the path of a picture.
    note->SetAttachedText("/hands/river.png");
    note->Select(true);
    shell.SetViewerMode(true);
    shell.AddFile("/hands/river.png");

    editor.ActivateSelectedObject();

    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(shell.Starts().size(), 1u);
    EXPECT_EQ(shell.Starts()[0].argument, "/hands/river.png");
}

// ---- Drawing links ------------------------------------------------------------------------------

struct StartCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters and digits.
    const char* what;
    CRect box;
    CPoint press;
    int side;
    // Counted from the box's left edge for top and bottom, and from its top edge for left and
    // right.
    int offset;
    CSize minimum; // of the box afterwards
};

class LinkStartTest : public UMLEditorTest, public ::testing::WithParamInterface<StartCase> {};

// The offset is rounded to the nearest multiple of 8. On the left side 131 - 100 = 31 becomes 32;
// at the bottom 251 - 200 = 51 goes down to 48. The box's minimum then equals that offset along
// the side and stays 0 across it, so the box cannot shrink past the point where the link is
// attached.
TEST_P(LinkStartTest, TheOffsetAlongTheSideIsRoundedToTheGridAndTheBoxKeepsRoomForIt)
{
    const StartCase& k = GetParam();
    CTestBox* box = AddBox(k.box);
    editor.StartDrawingObject(&tool);

    // No release follows: the segment exists and is attached as soon as the button goes down.
    Press(k.press);

    ASSERT_TRUE(editor.IsLinking());
    // The new segment is drawn by resizing it: its start is fixed on the box and the mouse takes
    // its other end.
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_RESIZING);
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0]->GetAttachedName(ATTACH_START), box->GetName());
    EXPECT_EQ(segments[0]->GetAttachedSide(ATTACH_START), k.side);
    EXPECT_EQ(segments[0]->GetStartOffset(), k.offset);
    EXPECT_EQ(box->GetMinimumSize(), k.minimum);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, LinkStartTest,
    ::testing::Values(StartCase{"top", R(0, 23, 100, 73), {37, 23}, ATTACH_TOP, 40, {40, 0}},
                      StartCase{"left", R(200, 100, 300, 180), {200, 131}, ATTACH_LEFT, 32, {0, 32}},
                      StartCase{"right", R(200, 100, 300, 180), {300, 115}, ATTACH_RIGHT, 16, {0, 16}},
                      StartCase{"bottom", R(200, 100, 300, 180), {251, 180}, ATTACH_BOTTOM, 48, {48, 0}},
                      // Three units above a side on the grid: the press snaps onto it.
                      StartCase{"snappedOntoTop", R(0, 24, 100, 72), {37, 21}, ATTACH_TOP, 40, {40, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UMLEditorTest, AToolPressInsideABoxStartsTheLinkOnItsNearestSide)
{
    struct {
        const char* what;
        CPoint press;
        CPoint start; // on the side nearest to the press
        int side;
    } cases[] = {
        {"nearer the top", {240, 136}, {240, 104}, ATTACH_TOP},
        {"nearer the left", {208, 144}, {200, 144}, ATTACH_LEFT},
        {"nearer the bottom", {272, 168}, {272, 176}, ATTACH_BOTTOM},
    };
    for (const auto& k : cases) {
        c.RemoveAll();
        CTestBox* box = AddBox(R(200, 104, 296, 176));
        editor.StartDrawingObject(&tool);
        Press(k.press);

        ASSERT_TRUE(editor.IsLinking()) << k.what;
        auto segments = Segments();
        ASSERT_EQ(segments.size(), 1u) << k.what;
        EXPECT_EQ(segments[0]->GetAttachPoint(ATTACH_START), k.start) << k.what;
        EXPECT_EQ(segments[0]->GetAttachedName(ATTACH_START), box->GetName()) << k.what;
        EXPECT_EQ(segments[0]->GetAttachedSide(ATTACH_START), k.side) << k.what;
        EXPECT_EQ(box->GetRect(), R(200, 104, 296, 176)) << k.what << ": the box is not dragged";
        editor.OnRButtonDown(0, k.press);
        editor.OnRButtonUp(0, k.press);
    }
}

TEST_F(UMLEditorTest, AToolPressOutsideEveryBoxIsAnOrdinaryClick)
{
    AddBox(R(200, 104, 296, 176));
    editor.StartDrawingObject(&tool);

    Press({400, 300});
    Release({400, 300});

    EXPECT_FALSE(editor.IsLinking());
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
}

// The stroke ends at (344, 232), on b's top side, but runs along that side instead of meeting it
// head-on. It therefore cannot end the link there. The segment stops at the point and a second one
// starts from it.
TEST_F(UMLEditorTest, AHorizontalStrokeReleasedOnATopSideTurnsACorner)
{
    AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(304, 232, 400, 296));

    DrawLink({{112, 232}, {344, 232}});

    ASSERT_TRUE(editor.IsLinking());
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->GetRect(), R(112, 232, 344, 232));
    EXPECT_EQ(segments[0]->GetAttachedSide(ATTACH_END), ATTACH_START);
    EXPECT_EQ(segments[0]->GetAttachedName(ATTACH_END), segments[1]->GetName());
    // The second segment has no length yet; the next mouse move stretches it.
    EXPECT_EQ(segments[1]->GetRect(), R(344, 232, 344, 232));
    EXPECT_EQ(segments[1]->GetAttachedName(ATTACH_START), segments[0]->GetName());
    EXPECT_EQ(segments[1]->GetAttachedSide(ATTACH_START), ATTACH_END);
    EXPECT_TRUE(segments[1]->IsSelected());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_RESIZING);
    // The right and bottom values of a segment are its end point, so this handle is the end being
    // drawn.
    EXPECT_EQ(editor.GetInteractSubMode(), HIT_BOTTOM_RIGHT);
    EXPECT_NE(segments[0]->GetAttachedName(ATTACH_END), b->GetName());
}

// The first two strokes run in the same direction and become one segment from 112 to 304. The
// third goes down onto c2's top side and ends the link, since it meets that side head-on.
TEST_F(UMLEditorTest, RightRightDownGivesTwoSegmentsEndingOnTheSideMetHeadOn)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* c2 = AddBox(R(256, 400, 352, 464));

    DrawLink({{112, 232}, {200, 232}, {304, 232}, {304, 400}});

    EXPECT_FALSE(editor.IsLinking());
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 2u);
    CUMLLineSegment* first = c.GetFirstSegment(segments[0]);
    CUMLLineSegment* last = c.GetLastSegment(segments[0]);
    // With first and last different and two segments in the container, the link is exactly these
    // two.
    ASSERT_NE(first, last);
    EXPECT_EQ(first->GetRect(), R(112, 232, 304, 232));
    EXPECT_EQ(first->GetAttachedName(ATTACH_START), a->GetName());
    EXPECT_EQ(first->GetAttachedSide(ATTACH_START), ATTACH_RIGHT);
    EXPECT_EQ(first->GetStartOffset(), 32);
    EXPECT_EQ(last->GetRect(), R(304, 232, 304, 400));
    EXPECT_EQ(last->GetAttachedName(ATTACH_END), c2->GetName());
    EXPECT_EQ(last->GetAttachedSide(ATTACH_END), ATTACH_TOP);
    // 304 - 256 = 48 along the top side, which is also the minimum width the box gets below.
    EXPECT_EQ(last->GetEndOffset(), 48);
    EXPECT_EQ(c2->GetMinimumSize().cx, 48);
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
}

TEST_F(UMLEditorTest, ClickingInsteadOfDraggingDrawsStrokeByStroke)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(400, 96, 496, 160));
    editor.StartDrawingObject(&tool);

    // Press and release on A's right side, then each click on the paper ends a stroke there.
    Press({112, 232});
    // A release where the press was draws nothing and leaves the link open, so plain mouse moves
    // can carry the stroke on.
    Release({112, 232});
    editor.OnMouseMove(0, {200, 232});
    // The click fixes the end at x = 424, although the last mouse move stopped at 200.
    Press({424, 232});
    Release({424, 232});
    editor.OnMouseMove(0, {424, 200});
    Press({424, 160});
    Release({424, 160});

    EXPECT_FALSE(editor.IsLinking());
    auto segments = Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(c.GetStartBox(segments[0]), a);
    EXPECT_EQ(c.GetEndBox(segments[0]), b);
    // Drawn upwards, so top is 232 and bottom 160: a segment keeps its direction and its rectangle
    // is not normalised.
    EXPECT_EQ(c.GetLastSegment(segments[0])->GetRect(), R(424, 232, 424, 160));
    EXPECT_EQ(c.GetLastSegment(segments[0])->GetAttachedSide(ATTACH_END), ATTACH_BOTTOM);
}

TEST_F(UMLEditorTest, ALinkEndingOnANoteIsDashed)
{
    AddBox(R(16, 200, 112, 264));
    AddBox(R(304, 200, 400, 264), "uml_note");

    DrawLink({{112, 232}, {304, 232}});

    auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    // Masked, so other style bits the segment may carry do not matter.
    EXPECT_EQ(segments[0]->GetStyle() & LS_DASHED, LS_DASHED);
}

TEST_F(UMLEditorTest, ARightClickWhileALinkIsHalfDrawnRemovesItAndShowsNoMenu)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    DrawLink({{112, 232}, {200, 232}});
    // The first stroke ended on paper, so the link already holds that segment and the one waiting
    // to be drawn. The right click has to remove both.
    ASSERT_EQ(Segments().size(), 2u);

    editor.OnRButtonDown(MK_RBUTTON, {260, 232});
    editor.OnRButtonUp(0, {260, 232});

    EXPECT_TRUE(Segments().empty());
    // Checked after the release as well, since the press has already ended the link and the
    // release must still show no menu.
    EXPECT_TRUE(host.ShownMenus().empty());
    EXPECT_FALSE(editor.IsLinking());
    EXPECT_TRUE(Contains(c, a));

    // The next right click is an ordinary one again.
    editor.OnRButtonDown(MK_RBUTTON, {500, 500});
    editor.OnRButtonUp(0, {500, 500});
    // One menu over both right clicks, so the suppression lasted for the first click alone.
    EXPECT_EQ(host.ShownMenus().size(), 1u);
}

// Escape while a link is half drawn takes its strokes away at once, puts the tool away even when it
// was kept armed, and tells the program, which does the same in the other drawings.
TEST_F(UMLEditorTest, EscapeWhileALinkIsHalfDrawnRemovesItsStrokesAndPutsTheToolAway)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(304, 200, 400, 264));
    AddLink({a, ATTACH_RIGHT, 16}, {b, ATTACH_LEFT, 16}, {{112, 216}, {304, 216}}); // a finished one stays
    int told = 0;
    editor.SetToolPutAwayObserver([&told] { ++told; });
    editor.StartDrawingObject(&tool);
    editor.KeepLinkToolArmed();
    DrawLink({{112, 248}, {200, 248}, {200, 300}});
    ASSERT_TRUE(editor.IsLinking());
    ASSERT_EQ(Segments().size(), 4u);

    Key(VK_ESCAPE);

    EXPECT_EQ(Segments().size(), 1u);
    EXPECT_EQ(ExpectJoined(Segments()[0], a, b), 1);
    EXPECT_FALSE(editor.IsLinking());
    EXPECT_FALSE(editor.IsLinkToolKeptArmed());
    EXPECT_EQ(editor.GetInteractMode(), CDiagramEditor::MODE_NONE);
    EXPECT_EQ(editor.GetDrawingObject(), nullptr);
    EXPECT_EQ(told, 1);
    // A drag now moves nothing into a link.
    Drag({600, 500}, {650, 520});
    EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(UMLEditorTest, AnUnfinishedLinkLeftBehindGoesAtTheNextOrdinaryClick)
{
    // A link left hanging (the tool put away mid-stroke) is deleted by the next ordinary release.
    AddBox(R(16, 200, 112, 264));
    DrawLink({{112, 232}, {200, 232}});
    editor.StartDrawingObject(nullptr);
    // With the mode reset, the editor takes the next press and release for an ordinary click and
    // not for a further stroke.
    editor.SetInteractMode(CDiagramEditor::MODE_NONE);

    Press({600, 500});
    Release({600, 500});

    EXPECT_TRUE(Segments().empty());
}

// ---- Keeping links attached ---------------------------------------------------------------------

class AttachedLinkTest : public UMLEditorTest {
protected:
    // One straight segment at y = 232, which is 200 + 32 on both boxes. Being horizontal, it ties
    // the boxes to one height: when it moves up or down, both ends have to move with it for the
    // offsets to stay 32.
    void SetUp() override
    {
        UMLEditorTest::SetUp();
        a = AddBox(R(16, 200, 112, 264));
        b = AddBox(R(304, 200, 400, 264));
        link = AddLink({a, ATTACH_RIGHT, 32}, {b, ATTACH_LEFT, 32}, {{112, 232}, {304, 232}})[0];
    }
    CTestBox* a = nullptr;
    CTestBox* b = nullptr;
    CUMLLineSegment* link = nullptr;
};

// With "Linked boxes follow moves" on, a straight link stays straight and takes the far box along.
TEST_F(AttachedLinkTest, ALoneSegmentMovesOnlyAcrossAndTheBoxesFollow)
{
    SetLinkedBoxesFollow(true);
    Press({200, 232});
    Move({216, 256}); // down 24 and right 16: only the move down counts
    Release({216, 256});

    EXPECT_EQ(link->GetRect(), R(112, 256, 304, 256));
    EXPECT_EQ(a->GetRect(), R(16, 224, 112, 288));
    EXPECT_EQ(b->GetRect(), R(304, 224, 400, 288));
}

struct LoneKeyCase {
    const char* what;
    unsigned key;
    int dy; // of the segment and both boxes
};

class LoneSegmentKeyTest : public AttachedLinkTest, public ::testing::WithParamInterface<LoneKeyCase> {};

TEST_P(LoneSegmentKeyTest, ALoneSegmentStepsOnlyAcrossItsDirection)
{
    SetLinkedBoxesFollow(true);
    link->Select(true);
    Key(GetParam().key);

    const int dy = GetParam().dy;
    EXPECT_EQ(link->GetRect(), R(112, 232 + dy, 304, 232 + dy));
    EXPECT_EQ(a->GetRect(), R(16, 200 + dy, 112, 264 + dy));
    EXPECT_EQ(b->GetRect(), R(304, 200 + dy, 400, 264 + dy));
}

INSTANTIATE_TEST_SUITE_P(Keys, LoneSegmentKeyTest,
                         ::testing::Values(LoneKeyCase{"Across", VK_DOWN, 8}, LoneKeyCase{"Along", VK_RIGHT, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AttachedLinkTest, DraggingABoxWithShiftTakesItsLinkAndTheFarBoxAlong)
{
    Press({64, 232}, MK_LBUTTON | MK_SHIFT);
    editor.OnMouseMove(MK_LBUTTON | MK_SHIFT, {64, 272}); // down 40

    EXPECT_EQ(a->GetRect(), R(16, 240, 112, 304));
    EXPECT_EQ(link->GetRect(), R(112, 272, 304, 272));
    EXPECT_EQ(b->GetRect(), R(304, 240, 400, 304));
    editor.OnLButtonUp(MK_SHIFT, {64, 272});
    EXPECT_EQ(b->GetRect(), R(304, 240, 400, 304));
}

TEST_F(AttachedLinkTest, ArrowKeysMoveTheLinksOfTheSelectionToo)
{
    SetLinkedBoxesFollow(true);
    a->Select(true);
    Key(VK_DOWN); // one grid step

    EXPECT_EQ(a->GetRect(), R(16, 208, 112, 272));
    EXPECT_EQ(link->GetRect(), R(112, 240, 304, 240));
    EXPECT_EQ(b->GetRect(), R(304, 208, 400, 272));
}

// By default a move by the user moves only what is selected: the link bends halfway between the
// boxes, stays on both attach points, and straightens again when the box goes back.
TEST_F(AttachedLinkTest, DraggingABoxBendsTheLinkAndLeavesTheFarBoxWhereItIs)
{
    link->SetStyle(LS_FILLED_ARROW | LS_HOLLOW_TRIANGLE | LS_DASHED);
    link->SetStartLabel("from");
    link->SetEndLabel("to");
    Press({64, 232});
    Move({64, 272}); // down 40
    EXPECT_EQ(a->GetRect(), R(16, 240, 112, 304));
    EXPECT_EQ(b->GetRect(), R(304, 200, 400, 264));
    ASSERT_EQ(ExpectJoined(link, a, b), 3);
    std::vector<CUMLLineSegment*> strokes = c.GetLinkSegments(link);
    EXPECT_EQ(strokes[1]->GetRect(), R(208, 272, 208, 232)); // halfway across the gap
    // The ends keep what belongs to them; every stroke stays dashed.
    EXPECT_EQ(strokes[0]->GetStyle(), LS_FILLED_ARROW | LS_DASHED);
    EXPECT_EQ(strokes[1]->GetStyle(), LS_DASHED);
    EXPECT_EQ(strokes[2]->GetStyle(), LS_HOLLOW_TRIANGLE | LS_DASHED);
    EXPECT_EQ(strokes[0]->GetStartLabel(), "from");
    EXPECT_EQ(strokes[2]->GetEndLabel(), "to");
    EXPECT_EQ(strokes[0]->GetEndLabel(), "");

    // Further moves go through the bends; no box but a moves.
    Move({80, 180});
    EXPECT_EQ(b->GetRect(), R(304, 200, 400, 264));
    EXPECT_EQ(ExpectJoined(link, a, b), 3);
    Release({80, 180});
    EXPECT_EQ(ExpectJoined(link, a, b), 3);

    // Back in line: one straight stroke again, with the styles and labels of both ends.
    const CPoint inA = a->GetRect().CenterPoint();
    Drag(inA, inA + CPoint(16 - a->GetRect().left, 200 - a->GetRect().top));
    ASSERT_EQ(a->GetRect(), R(16, 200, 112, 264));
    ASSERT_EQ(ExpectJoined(link, a, b), 1);
    EXPECT_EQ(CountSegments(c), 1);
    CUMLLineSegment* straight = c.GetLinkSegments(link).front();
    EXPECT_EQ(straight->GetStyle(), LS_FILLED_ARROW | LS_HOLLOW_TRIANGLE | LS_DASHED);
    EXPECT_EQ(straight->GetEndLabel(), "to");
    EXPECT_EQ(b->GetRect(), R(304, 200, 400, 264));

    // One undo step per drag, each back to the drawing as it was.
    c.Undo();
    EXPECT_EQ(CountSegments(c), 3);
    c.Undo();
    EXPECT_EQ(CountSegments(c), 1);
    EXPECT_EQ(c.GetAt(0)->GetRect(), R(16, 200, 112, 264));
}

// A click that only selects takes no undo step, nor does a drag that ends where it began; neither
// throws away what could be redone.
TEST_F(AttachedLinkTest, AClickThatOnlySelectsTakesNoUndoStep)
{
    Press({64, 232});
    Release({64, 232});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(c.GetUndoCount(), 0);

    Drag({64, 232}, {64, 272});
    EXPECT_EQ(c.GetUndoCount(), 1);
    c.Undo();
    ASSERT_TRUE(c.IsRedoPossible());
    a = static_cast<CTestBox*>(c.GetAt(0));

    Press({64, 232});
    Move({90, 260});
    Move({64, 232});
    Release({64, 232});
    EXPECT_EQ(c.GetUndoCount(), 0);
    EXPECT_TRUE(c.IsRedoPossible());
    Press({350, 232});
    Release({350, 232});
    EXPECT_TRUE(c.IsRedoPossible());
    c.Redo();
    EXPECT_EQ(c.GetAt(0)->GetRect(), R(16, 240, 112, 304));
}

struct BendCase {
    const char* what;
    bool dragSegment; // else a nudge of box a
    int strokes;
};

class BendingLinkTest : public AttachedLinkTest, public ::testing::WithParamInterface<BendCase> {};

TEST_P(BendingLinkTest, NoUnselectedBoxMoves)
{
    if (GetParam().dragSegment) {
        Drag({200, 232}, {200, 256}); // the lone segment down 24: both its ends bend
    } else {
        a->Select(true);
        Key(VK_DOWN);
        Key(VK_RIGHT);
    }
    EXPECT_EQ(b->GetRect(), R(304, 200, 400, 264));
    if (GetParam().dragSegment) {
        EXPECT_EQ(a->GetRect(), R(16, 200, 112, 264));
    }
    EXPECT_EQ(ExpectJoined(link, a, b), GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(Moves, BendingLinkTest,
                         ::testing::Values(BendCase{"LoneSegmentDragged", true, 5}, BendCase{"BoxNudged", false, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

struct SelectionCase {
    const char* what;
    bool wholeDrawing; // else box A and the segment
    // For a partial selection this is {0, 0}: nothing may move, neither the selected entities nor
    // b.
    CSize moved;       // of every entity
};

class PartialSelectionTest : public AttachedLinkTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    // The partial choice leaves b out, so the link is selected with one of its two boxes missing.
    void Select()
    {
        if (GetParam().wholeDrawing) {
            editor.SelectAll();
        } else {
            a->Select(true);
            link->Select(true);
        }
    }
    void ExpectMovedBy(CSize d)
    {
        EXPECT_EQ(a->GetRect(), R(16 + d.cx, 200 + d.cy, 112 + d.cx, 264 + d.cy));
        EXPECT_EQ(link->GetRect(), R(112 + d.cx, 232 + d.cy, 304 + d.cx, 232 + d.cy));
        EXPECT_EQ(b->GetRect(), R(304 + d.cx, 200 + d.cy, 400 + d.cx, 264 + d.cy));
    }
};

// The drag covers 16 right and 24 down, as far as two and three grid steps of the key test, so
// both tests share one expected move.
TEST_P(PartialSelectionTest, PartOfALinkCannotBeDragged)
{
    Select();
    Drag({64, 232}, {80, 256});
    ExpectMovedBy(GetParam().moved);
}

TEST_P(PartialSelectionTest, ArrowKeysMoveTheSelectedBoxesAndTheirLinksFollow)
{
    Select();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    if (GetParam().wholeDrawing) {
        ExpectMovedBy({16, 24});
    } else {
        // The link lets go of the selection and follows box A as in a drag: it bends, and box B
        // stays where it is.
        EXPECT_EQ(a->GetRect(), R(32, 224, 128, 288));
        EXPECT_EQ(b->GetRect(), R(304, 200, 400, 264));
        EXPECT_EQ(ExpectJoined(link, a, b), 3);
        EXPECT_FALSE(link->IsSelected());
    }
    // The nudges in a row are one step.
    EXPECT_EQ(c.GetUndoCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Selections, PartialSelectionTest,
                         ::testing::Values(SelectionCase{"BoxAndSegment", false, {0, 0}},
                                           SelectionCase{"Everything", true, {16, 24}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AttachedLinkTest, UndoRedoCopyAndCutWorkWhenASelectionHoldsPartOfALink)
{
    auto ctrlKey = [&](unsigned key, bool shift = false) {
        host.SetCtrl(true);
        host.SetShift(shift);
        editor.OnKeyDown(key);
        host.SetCtrl(false);
        host.SetShift(false);
    };
    Key(VK_DOWN); // nothing selected: no step
    a->Select(true);
    Key(VK_DOWN);
    ASSERT_EQ(c.GetUndoCount(), 1);

    // Box A and the link, whose other box is not selected.
    link->Select(true);
    ctrlKey('C');
    EXPECT_EQ(c.GetUndoCount(), 1) << "copying takes no step";
    EXPECT_EQ(c.GetClipboardHandler()->GetData()->size(), 1u) << "the link would lose its far box";

    ctrlKey('Z');
    EXPECT_EQ(c.GetUndoCount(), 0);
    EXPECT_EQ(dynamic_cast<CTestBox*>(c.GetAt(0))->GetRect(), R(16, 200, 112, 264));
    ctrlKey('Y');
    EXPECT_EQ(dynamic_cast<CTestBox*>(c.GetAt(0))->GetRect(), R(16, 208, 112, 272));
    ctrlKey('Z');
    ctrlKey('Z', true); // Ctrl+Shift+Z redoes too
    EXPECT_EQ(dynamic_cast<CTestBox*>(c.GetAt(0))->GetRect(), R(16, 208, 112, 272));
    EXPECT_FALSE(c.IsRedoPossible());
}

// The rule that holds a partial selection in place applies to moving, not to deleting. The box and
// the segment go; b, which was not selected, stays without its link.
TEST_F(AttachedLinkTest, DeleteStillRemovesAPartialSelectionWithItsWholeLink)
{
    a->Select(true);
    link->Select(true);

    Key(VK_DELETE);

    EXPECT_EQ(CountSegments(c), 0);
    EXPECT_FALSE(Contains(c, a));
    EXPECT_TRUE(Contains(c, b));
}

TEST_F(AttachedLinkTest, TheCursorTellsWhereALinkCanStartAndEnd)
{
    editor.StartDrawingObject(&tool);
    // On a's right side, where a link can start. The next point is bare paper.
    editor.OnMouseMove(0, {112, 240});
    EXPECT_EQ(host.Cursor(), CursorId::Attach);
    editor.OnMouseMove(0, {200, 400});
    EXPECT_EQ(host.Cursor(), CursorId::Arrow);

    // Drawing: the link cursor, and the attach cursor where the stroke meets a side head-on.
    CTestBox* c2 = AddBox(R(200, 400, 296, 464));
    // From the bottom side of a down to y = 320, then right to x = 216, then down onto c2's top
    // side at y = 400.
    Press({64, 264});
    Move({64, 320});
    EXPECT_EQ(host.Cursor(), CursorId::Link);
    Release({64, 320});
    Move({216, 320});
    Release({216, 320});
    Move({216, 400});
    Move({216, 400});
    EXPECT_EQ(host.Cursor(), CursorId::Attach);
    // Cleared so that the cursor seen next can only come from OnSetCursor, which has to remember
    // the state of the last move.
    host.SetCursor(CursorId::None);
    EXPECT_TRUE(editor.OnSetCursor());
    EXPECT_EQ(host.Cursor(), CursorId::Attach);
    Release({216, 400});
    // The new segments follow the fixture's own link in the list, so the last one belongs to the
    // link just drawn.
    EXPECT_EQ(c.GetEndBox(Segments().back()), c2);
}

// ---- Package levels -----------------------------------------------------------------------------

class PackageTest : public UMLEditorTest {
protected:
    // Three levels: top and outer at the top, inner and besideInner in outer, deepest in inner.
    // Membership goes by a package's name, while its title is what the path in the header shows.
    void SetUp() override
    {
        UMLEditorTest::SetUp();
        top = AddBox(R(16, 16, 112, 96));
        outer = AddBox(R(200, 16, 312, 96), "uml_package");
        outer->SetTitle("Hands");
        inner = AddBox(R(16, 200, 128, 280), "uml_package");
        inner->SetTitle("River");
        inner->SetPackage(outer->GetName());
        besideInner = AddBox(R(200, 200, 296, 264));
        besideInner->SetPackage(outer->GetName());
        deepest = AddBox(R(16, 300, 112, 364));
        deepest->SetPackage(inner->GetName());
    }
    void Open(CTestBox* package)
    {
        // The command acts on the selection, so the package must be the one entity selected.
        c.UnselectAll();
        package->Select(true);
        editor.OnCommand(CUMLEditor::ID_OPEN_PACKAGE);
    }
    // Looks through every level, so an entity selected on a hidden level would show up in the
    // comparison.
    std::vector<CDiagramEntity*> Selected() const
    {
        std::vector<CDiagramEntity*> selected;
        for (const auto& entity : c.GetData())
            if (entity->IsSelected()) selected.push_back(entity.get());
        return selected;
    }

    CTestBox* top = nullptr;
    CTestBox* outer = nullptr;
    CTestBox* inner = nullptr;
    CTestBox* besideInner = nullptr;
    CTestBox* deepest = nullptr;
};

TEST_F(PackageTest, OpenEntersAPackageAndSelectAllSelectsOnlyItsLevel)
{
    Open(outer);
    EXPECT_EQ(editor.GetCurrentPackage(), outer->GetName());
    // Entering a package drops the selection, including the package that was opened.
    EXPECT_TRUE(Selected().empty());

    editor.SelectAll();
    EXPECT_EQ(Selected(), (std::vector<CDiagramEntity*>{inner, besideInner}));
}

TEST_F(PackageTest, OnlyTheLevelShownIsDrawnUnderAHeaderWithThePath)
{
    Open(outer);
    Open(inner);

    CRecordingSurface dc = Paint();
    EXPECT_EQ(dc.LinesStartingWith("DrawText ").size(), 1u);
    // A result of 0 from rfind with start 0 means the line begins with this text. The rest of the
    // rectangle is left open.
    EXPECT_EQ(dc.LinesStartingWith("DrawText ")[0].rfind("DrawText \"Hands:River\" 28,4,", 0), 0u)
        << dc.LinesStartingWith("DrawText ")[0];
    EXPECT_TRUE(dc.Has("SelectFont -12 400 Arial"));
    // The package symbol in the corner, then the one box of the level.
    EXPECT_EQ(dc.Count("Rectangle 16,300,112,364"), 1);
    EXPECT_EQ(dc.Count("Rectangle 16,16,112,96"), 0);
    EXPECT_EQ(dc.Count("Rectangle 16,200,128,280"), 0);

    // No symbol on paper.
    CRecordingSurface printed;
    printed.SetPrinting(true);
    editor.Print(printed, R(0, 0, 800, 600), 1.0);
    // On paper the sole rectangle is the box of the level. A printed corner symbol would raise the
    // count.
    EXPECT_EQ(printed.LinesStartingWith("Rectangle ").size(), 1u);
}

TEST_F(PackageTest, TheCornerLeadsOneLevelUpAtATime)
{
    Open(outer);
    Open(inner);
    // Selected so that the later check shows that going up a level drops the selection.
    deepest->Select(true);

    editor.OnMouseMove(0, {5, 5});
    EXPECT_EQ(host.Cursor(), CursorId::Up);
    Press({5, 5});
    Release({5, 5});
    EXPECT_EQ(editor.GetCurrentPackage(), outer->GetName());
    EXPECT_FALSE(deepest->IsSelected());

    // A second point of the corner, farther in than (5, 5), leads up just as well.
    Press({19, 19});
    Release({19, 19});
    EXPECT_EQ(editor.GetCurrentPackage(), "");

    // At the top the corner is paper like any other.
    Press({5, 5});
    Release({5, 5});
    EXPECT_EQ(editor.GetCurrentPackage(), "");
    EXPECT_TRUE(Contains(c, top));
}

TEST_F(PackageTest, ABandSelectsNothingOnOtherLevels)
{
    Open(outer);
    // The band begins on bare paper and encloses deepest at (16, 300, 112, 364) too, which lies
    // one level below the one shown.
    Drag({8, 150}, {400, 500}); // over inner and besideInner, and where deepest stands below

    EXPECT_EQ(Selected(), (std::vector<CDiagramEntity*>{inner, besideInner}));
}

TEST_F(PackageTest, PackagesThatNameEachOtherInACircleStillGiveAPath)
{
    // Now outer lies in inner and inner in outer. The walk upwards from inner meets River, then
    // Hands, then inner again, and has to stop there, or neither the path nor the paint would come
    // to an end.
    outer->SetPackage(inner->GetName()); // read that way from a damaged file
    c.SetPackage(inner->GetName());

    EXPECT_EQ(editor.GetPackagePath(), "Hands:River");
    CRecordingSurface dc = Paint();
    EXPECT_EQ(dc.LinesStartingWith("DrawText ").size(), 1u);
}

// ---- Crossing arcs ------------------------------------------------------------------------------

struct CrossingCase {
    const char* what;
    bool verticalLater;
    // The half of the arc's square in which the ellipse is drawn: the left half for a vertical
    // segment, the upper half for a horizontal one.
    const char* clip;
    std::vector<const char*> erased; // the four line calls that take the later segment out
};

class CrossingArcTest : public UMLEditorTest, public ::testing::WithParamInterface<CrossingCase> {};

// The segments cross at (200, 232) and the arc has radius 7, which gives the square 193 to 207 by
// 225 to 239. Which segment hops depends on the list alone: the one added later gets the arc.
TEST_P(CrossingArcTest, TheLaterSegmentHopsOverTheEarlierOne)
{
    const CrossingCase& k = GetParam();
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(304, 200, 400, 264));
    CTestBox* top = AddBox(R(152, 96, 248, 160));
    CTestBox* bottom = AddBox(R(152, 304, 248, 368));
    // AddLink appends to the container, so the order in which these two are called decides which
    // segment is the later one.
    auto horizontal = [&] { AddLink({a, ATTACH_RIGHT, 32}, {b, ATTACH_LEFT, 32}, {{112, 232}, {304, 232}}); };
    auto vertical = [&] { AddLink({top, ATTACH_BOTTOM, 48}, {bottom, ATTACH_TOP, 48}, {{200, 160}, {200, 304}}); };
    if (k.verticalLater) {
        horizontal();
        vertical();
    } else {
        vertical();
        horizontal();
    }

    CRecordingSurface dc = Paint();

    ASSERT_EQ(dc.LinesStartingWith("Ellipse ").size(), 1u);
    EXPECT_EQ(dc.LinesStartingWith("Ellipse ")[0], "Ellipse 193,225,207,239");
    const int clip = dc.IndexOf(k.clip);
    ASSERT_GE(clip, 0);
    // The clip, the ellipse and the reset follow each other directly, so the clip cuts the ellipse
    // to half and touches nothing drawn afterwards.
    EXPECT_EQ(dc.Lines()[clip + 1], "Ellipse 193,225,207,239");
    EXPECT_EQ(dc.Lines()[clip + 2], "ClearClipRect");
    // The paper pen takes the later segment out under the arc, all but the pixel of the crossing.
    const int erase = dc.IndexOf("SelectPen solid 1 rgb(250,250,230)");
    ASSERT_GE(erase, 0);
    // For the vertical segment the pen runs from 225 to 232 and from 233 to 239. A line leaves out
    // its end pixel, so row 232 keeps its colour and the earlier segment stays unbroken.
    for (std::size_t i = 0; i < k.erased.size(); ++i) EXPECT_EQ(dc.Lines()[erase + 1 + i], k.erased[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CrossingArcTest,
    ::testing::Values(CrossingCase{"VerticalLater", true, "SetClipRect 193,225,200,239",
                                   {"MoveTo 200,225", "LineTo 200,232", "MoveTo 200,233", "LineTo 200,239"}},
                      CrossingCase{"HorizontalLater", false, "SetClipRect 193,225,207,232",
                                   {"MoveTo 193,232", "LineTo 200,232", "MoveTo 201,232", "LineTo 207,232"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UMLEditorTest, ArcsOfManyCrossingsComeInListOrderOfTheEarlierSegmentThenTheLater)
{
    // Free segments, vertical and horizontal in turn; one vertical is drawn upwards and stops short
    // of the last row, one horizontal is drawn leftwards.
    const CLinkEnd none{nullptr, 0, 0};
    // With no box at either end AddLink attaches nothing, so these segments cross freely without
    // boxes in the way.
    AddLink(none, none, {{100, 50}, {100, 450}});
    AddLink(none, none, {{50, 100}, {450, 100}});
    AddLink(none, none, {{200, 50}, {200, 450}});
    AddLink(none, none, {{450, 200}, {50, 200}});
    AddLink(none, none, {{300, 250}, {300, 50}});
    AddLink(none, none, {{50, 300}, {450, 300}});

    CRecordingSurface dc = Paint();

    auto arc = [](int x, int y) {
        return "Ellipse " + std::to_string(x - 7) + "," + std::to_string(y - 7) + "," + std::to_string(x + 7) + "," +
               std::to_string(y + 7);
    };
    // The first vertical comes first with its three later rows, then row 100 with the verticals at
    // 200 and 300, then x = 200 with rows 200 and 300, then row 200 with x = 300. The vertical at
    // 300 ends at 250 and misses row 300, which leaves eight arcs.
    EXPECT_EQ(dc.LinesStartingWith("Ellipse "),
              (std::vector<std::string>{arc(100, 100), arc(100, 200), arc(100, 300), arc(200, 100), arc(300, 100),
                                        arc(200, 200), arc(200, 300), arc(300, 200)}));
}

TEST_F(UMLEditorTest, LinksThatOnlyTouchOrRunSideBySideGetNoArc)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(304, 200, 400, 264));
    CTestBox* top = AddBox(R(152, 96, 248, 160));
    AddLink({a, ATTACH_RIGHT, 32}, {b, ATTACH_LEFT, 32}, {{112, 232}, {304, 232}});
    // Ends on the horizontal segment's row: touching is not crossing.
    AddLink({top, ATTACH_BOTTOM, 48}, {nullptr, 0, 0}, {{200, 160}, {200, 232}});
    // Parallel to the first link, 16 below it and between the same two boxes.
    AddLink({a, ATTACH_RIGHT, 48}, {b, ATTACH_LEFT, 48}, {{112, 248}, {304, 248}});

    CRecordingSurface dc = Paint();
    EXPECT_TRUE(dc.LinesStartingWith("Ellipse ").empty());
}

TEST_F(UMLEditorTest, TheGridColourFillsTheGapWhenTheGridIsShown)
{
    CTestBox* a = AddBox(R(16, 200, 112, 264));
    CTestBox* b = AddBox(R(304, 200, 400, 264));
    CTestBox* top = AddBox(R(152, 96, 248, 160));
    CTestBox* bottom = AddBox(R(152, 304, 248, 368));
    AddLink({a, ATTACH_RIGHT, 32}, {b, ATTACH_LEFT, 32}, {{112, 232}, {304, 232}});
    AddLink({top, ATTACH_BOTTOM, 48}, {bottom, ATTACH_TOP, 48}, {{200, 160}, {200, 304}});
    // The grid is hidden at the start, and the gap takes the grid's colour only while it is shown.
    editor.ShowGrid(true);
    editor.SetZoom(2.0);

    CRecordingSurface dc = Paint();
    // At zoom 2 the arc's rectangle is the paper rectangle round the crossing, zoomed once more.
    const int arc = dc.IndexOf("Ellipse 370,434,430,494");
    // The pen that opens the gap stands seven lines before the ellipse, so a smaller index would
    // read before the start of the list. The ellipse is centred on the crossing at zoom 2, (400,
    // 464), and reaches 30 to each side.
    ASSERT_GE(arc, 7) << dc.Joined();
    const int erase = arc - 7;
    EXPECT_EQ(dc.Lines()[erase], "SelectPen solid 1 rgb(192,192,192)");

    // Paper has no grid: a printed gap is paper-coloured.
    CRecordingSurface printed;
    printed.SetPrinting(true);
    editor.Print(printed, R(0, 0, 800, 600), 1.0);
    EXPECT_EQ(printed.Count("SelectPen solid 1 rgb(192,192,192)"), 0);
    // One crossing, so one gap. The grid is still switched on in the editor here, and printing
    // uses the paper colour all the same.
    EXPECT_EQ(printed.Count("SelectPen solid 1 rgb(250,250,230)"), 1);
}

} // namespace
} // namespace potflow::test

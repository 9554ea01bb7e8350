// The editor's view of the paper: scroll bars, coordinates, zoom limits and the painted frame.

#include "DiagramEditorFixture.h"

#include <cmath>

namespace potflow::test {
namespace {

using DiagramEditorDrawTest = DiagramEditorTest;

TEST_F(DiagramEditorDrawTest, ScrollBarsAppearOnlyWhenTheZoomedPaperOutgrowsTheClient)
{
    struct Case {
        double zoom;
        bool shown;
        int maxH, maxV;
        unsigned pageH, pageV;
    } cases[] = {
        {2.0, true, 1600, 1200, 1000, 700},
        {1.0, false, 0, 0, 0, 0}, // after zoom 2: the bars go again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        editor.SetZoom(c.zoom);
        EXPECT_EQ(host.IsScrollBarVisible(ScrollBar::Horizontal), c.shown);
        EXPECT_EQ(host.IsScrollBarVisible(ScrollBar::Vertical), c.shown);
        CScrollInfo h = host.GetScrollInfo(ScrollBar::Horizontal);
        CScrollInfo v = host.GetScrollInfo(ScrollBar::Vertical);
        EXPECT_EQ(h.min, 0);
        EXPECT_EQ(h.max, c.maxH);
        EXPECT_EQ(h.page, c.pageH);
        EXPECT_EQ(v.max, c.maxV);
        EXPECT_EQ(v.page, c.pageV);
    }
}

TEST_F(DiagramEditorDrawTest, ResizingTheWindowResetsTheScrollBars)
{
    host.SetClientRect(CRect(0, 0, 700, 500));
    editor.OnSize(0, 700, 500);
    EXPECT_TRUE(host.IsScrollBarVisible(ScrollBar::Horizontal));
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Horizontal).page, 700u);
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).max, 600);
}

TEST_F(DiagramEditorDrawTest, ClientPointsBecomePaperPointsThroughScrollAndZoom)
{
    editor.SetZoom(1.5);
    editor.SetHScroll(30);
    EXPECT_EQ(editor.GetScrollPosition(), CPoint(30, 0));
    EXPECT_EQ(editor.ClientToPaper(CPoint(10, 10)), CPoint(27, 7));
    // And back: a paper rectangle lands on the client, normalised.
    EXPECT_EQ(editor.PaperToClient(40, 20, 20, 10), CRect(0, 15, 30, 30));
}

TEST_F(DiagramEditorDrawTest, ZoomStaysBetweenItsLimits)
{
    struct Case {
        double requested, expected;
    } cases[] = {{12.0, 10.0}, {-1.0, 0.0}, {0.5, 0.5}, {10.0, 10.0}};
    for (const auto& c : cases) {
        editor.SetZoom(c.requested);
        EXPECT_DOUBLE_EQ(editor.GetZoom(), c.expected) << c.requested;
    }
}

TEST_F(DiagramEditorDrawTest, ZoomZeroIsKeptButNeverApplied)
{
    // The keypad minus can walk the zoom down to 0; coordinates and frames then use the smallest
    // zoom step instead of dividing by zero.
    editor.SetZoom(0.0);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.0);
    EXPECT_DOUBLE_EQ(editor.GetAppliedZoom(), 0.01);
    EXPECT_EQ(editor.ClientToPaper(CPoint(10, 7)), CPoint(1000, 700));

    CRecordingSurface dc = Paint();
    // 800 x 600 at 0.01, plus the one-pixel border of the total rectangle.
    EXPECT_TRUE(dc.Has("FillSolidRect 0,0,9,7 rgb(255,255,255)")) << dc.Joined();

    // An arrow key moves by one applied pixel, a finite step.
    CDiagramEntity* e = Add(1000, 1000, 1100, 1100, true);
    Key(VK_RIGHT);
    EXPECT_EQ(e->GetRect(), CRect(1100, 1000, 1200, 1100));
}

TEST_F(DiagramEditorDrawTest, PaintErasesThenDrawsTheFrameAtTheScrollPosition)
{
    container.SetVirtualSize(CSize(16, 8));
    editor.ShowMargins(true);
    editor.SetMargins(1, 1, 1, 2);
    Add(2, 2, 6, 6);

    CRecordingSurface dc = Paint();
    const std::vector<std::string> expected = {
        "FillSolidRect 0,0,1000,700 rgb(160,160,160)", // outside colour over the whole client
        "SetWindowOrg 0,0",
        "FillSolidRect 0,0,17,9 rgb(255,255,255)", // the paper
        "SelectPen solid 1 rgb(192,192,192)",
        "MoveTo 0,0", "LineTo 0,9", "MoveTo 8,0", "LineTo 8,9", "MoveTo 16,0", "LineTo 16,9",
        "MoveTo 0,0", "LineTo 17,0", "MoveTo 0,8", "LineTo 17,8",
        "SelectPen BLACK_PEN",
        "SelectPen solid 0 rgb(128,128,255)",
        "MoveTo 1,1", "LineTo 1,6",   // left
        "MoveTo 15,1", "LineTo 15,6", // right
        "MoveTo 1,1", "LineTo 15,1",  // top
        "MoveTo 1,6", "LineTo 15,6",  // bottom
        "SelectPen BLACK_PEN",
    };
    ASSERT_GE(dc.Lines().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(dc.Lines().begin(), dc.Lines().begin() + expected.size()), expected);
    int entity = dc.IndexOf("Rectangle 2,2,6,6", static_cast<int>(expected.size()));
    EXPECT_GE(entity, 0);
    EXPECT_EQ(dc.Lines().back(), "SetWindowOrg 0,0");

    // Scrolled: the erase stays in client pixels, the frame moves with the origin.
    editor.SetZoom(2.0);
    container.SetVirtualSize(CSize(800, 600));
    editor.SetupScrollbars();
    editor.SetHScroll(30);
    editor.SetVScroll(5);
    dc = Paint();
    ASSERT_GE(dc.Lines().size(), 3u);
    EXPECT_EQ(dc.Lines()[0], "FillSolidRect 0,0,1000,700 rgb(160,160,160)");
    EXPECT_EQ(dc.Lines()[1], "SetWindowOrg 30,5");
    EXPECT_EQ(dc.Lines()[2], "FillSolidRect 0,0,1601,1201 rgb(255,255,255)");
    EXPECT_TRUE(dc.Has("Rectangle 4,4,12,12"));
}

TEST_F(DiagramEditorDrawTest, GridHasALinePerStepIncludingBothEnds)
{
    container.SetVirtualSize(CSize(100, 50));
    CRecordingSurface dc;
    editor.DrawGrid(dc, CRect(0, 0, 101, 51), 1.0);
    int vertical = 0, horizontal = 0;
    for (const auto& line : dc.LinesStartingWith("LineTo ")) {
        if (line.ends_with(",51")) ++vertical;
        if (line.starts_with("LineTo 101,")) ++horizontal;
    }
    EXPECT_EQ(vertical, 13);
    EXPECT_EQ(horizontal, 7);
    EXPECT_TRUE(dc.Has("MoveTo 96,0"));
    EXPECT_TRUE(dc.Has("MoveTo 0,48"));
    EXPECT_FALSE(dc.Has("MoveTo 104,0"));

    // A grid of no size draws no lines instead of dividing by zero.
    editor.SetGridSize(CSize(0, 0));
    dc.ClearLines();
    editor.DrawGrid(dc, CRect(0, 0, 101, 51), 1.0);
    EXPECT_TRUE(dc.LinesStartingWith("LineTo").empty());
}

TEST_F(DiagramEditorDrawTest, PanningMarkerIsDrawnAtTheOriginWhilePanning)
{
    editor.SetZoom(2.0); // scroll bars, so that panning can start
    editor.SetHScroll(100);
    editor.OnMButtonDown(MK_MBUTTON, CPoint(50, 60));
    ASSERT_TRUE(editor.IsPanning());
    CRecordingSurface dc;
    editor.Draw(dc, CRect(0, 0, 1601, 1201));
    int ring = dc.IndexOf("Ellipse 134,44,166,76");
    ASSERT_GE(ring, 0) << dc.Joined();
    EXPECT_EQ(dc.Lines()[ring - 2], "SelectPen solid 0 rgb(128,128,128)");
    EXPECT_EQ(dc.IndexOf("Ellipse 146,56,154,64", ring), ring + 2);
    EXPECT_EQ(dc.Lines()[ring + 1], "SelectBrush LTGRAY_BRUSH");
}

TEST_F(DiagramEditorDrawTest, VirtualSizeFollowsTheWindowWhileThePaperIsEmpty)
{
    CDiagramEntityContainer empty;
    editor.Create(&empty);
    host.SetClientRect(CRect(0, 0, 640, 480));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(640, 480));
    EXPECT_EQ(empty.GetPaperString(), "paper:0,0;");

    editor.SetVirtualSize(CSize(1920, 1056));
    EXPECT_EQ(empty.GetVirtualSize(), CSize(1920, 1056));
    editor.Create(&container); // rebind before `empty` goes
}

TEST_F(DiagramEditorDrawTest, CreateWithoutAContainerMakesOneOfItsOwn)
{
    CDiagramEditor own;
    own.Create();
    ASSERT_NE(own.GetDiagramEntityContainer(), nullptr);
    own.GetDiagramEntityContainer()->Add(std::make_unique<CDiagramEntity>());
    own.Create(&container); // the own one is replaced and deleted
    EXPECT_EQ(own.GetDiagramEntityContainer(), &container);

    // A window that has no size yet and an empty paper take the creation rectangle.
    CFakeWindowHost empty(CRect(0, 0, 0, 0));
    CDiagramEditor sized;
    sized.AttachHost(&empty);
    sized.Create(nullptr, CRect(0, 0, 300, 200));
    EXPECT_EQ(sized.GetDiagramEntityContainer()->GetVirtualSize(), CSize(300, 200));
}

TEST_F(DiagramEditorDrawTest, PrintDrawsPaperAndEntitiesOnlyAndDropsTheSelection)
{
    Add(10, 10, 20, 20, true);
    CRecordingSurface dc;
    editor.Print(dc, CRect(0, 0, 2400, 1800), 3.0);
    EXPECT_FALSE(editor.IsAnyObjectSelected());
    EXPECT_EQ(dc.Lines().front(), "FillSolidRect 0,0,2400,1800 rgb(255,255,255)");
    EXPECT_TRUE(dc.Has("Rectangle 30,30,60,60"));
    EXPECT_TRUE(dc.LinesStartingWith("LineTo").empty()); // no grid, no margins
    EXPECT_TRUE(dc.LinesStartingWith("SelectBrush BLACK_BRUSH").empty()); // no markers
}

TEST_F(DiagramEditorDrawTest, ScrollMessagesMoveWithinTheRange)
{
    editor.SetZoom(2.0); // 0 .. 1600, page 1000
    struct Case {
        unsigned code, thumb;
        int expected;
    } cases[] = {
        {SB_LINERIGHT, 0, 1}, {SB_PAGERIGHT, 0, 601}, {SB_LINELEFT, 0, 600}, {SB_THUMBTRACK, 250, 250},
        {SB_PAGELEFT, 0, 0},  {SB_RIGHT, 0, 601},     {SB_LEFT, 0, 0},
    };
    for (const auto& c : cases) {
        editor.OnHScroll(c.code, c.thumb);
        EXPECT_EQ(host.GetScrollInfo(ScrollBar::Horizontal).pos, c.expected) << c.code;
    }
    editor.SetVScroll(-5);
    EXPECT_EQ(host.GetScrollInfo(ScrollBar::Vertical).pos, 0);
}

} // namespace
} // namespace potflow::test

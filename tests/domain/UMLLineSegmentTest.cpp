/*
 * Checks the segments that links are made of: their line of text, how they stay horizontal or
 * vertical, hit testing, drawing, and styles and flips that concern a whole link. A link is a
 * chain in which each segment end names its neighbour, a box or another segment, so tests of whole
 * links put boxes and segments into a container where the names can be looked up. Drawing goes to
 * a recording surface and is compared as lines of text, which pins coordinates and order. The name
 * counter and the current link width and colour are shared by all segments, so the fixture resets
 * them around each test.
 */
#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"

#include "FakeWindowHost.h"
#include "RecordingSurface.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace potflow {
namespace {

using test::CFakeWindowHost;
using test::CRecordingSurface;

// Near the middle, 7 and 9 are the names at the start and the end, followed by the two sides and
// the style 0. After the background colour and two empty texts come the offsets 10 and 20, two
// more empty texts, the width 2 and the colour 0.
const std::string kWorkedLine =
    "uml_line:100.000000,50.000000,200.000000,50.000000,,12,0,,,7,9,2,1,0,Arial,16777215,,,10,20,,,2,0;";

class UMLLineSegmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names and link settings outlive a test; a width or colour left by one would change the
        // segments made by the next.
        ResetUniqueNamesForTests();
        ResetLinkSettingsForTests();
    }
    void TearDown() override
    {
        ResetUniqueNamesForTests();
        ResetLinkSettingsForTests();
    }

    // A segment whose edges are taken as given: a new segment has zero length and accepts any
    // rectangle once.
    static std::unique_ptr<CUMLLineSegment> Segment(double l, double t, double r, double b)
    {
        auto segment = std::make_unique<CUMLLineSegment>();
        segment->SetRect(l, t, r, b);
        return segment;
    }

    // Joins one end of s to a neighbour by name. For a box, side is the side touched and offset
    // the distance along it; for another segment, side is ATTACH_START or ATTACH_END and says
    // which of its ends is met. Only s is changed, so a joint between two segments needs a call
    // for each of them.
    static void Attach(CUMLLineSegment& s, int end, const std::string& name, int side, int offset = 0)
    {
        s.SetAttachedName(end, name);
        s.SetAttachedSide(end, side);
        s.SetOffset(end, offset);
    }

    static std::vector<std::string> Drawn(CUMLLineSegment& s, const std::string& prefix, double zoom = 1.0)
    {
        // A fresh surface for every call, so the result holds the lines of one drawing only.
        CRecordingSurface dc;
        s.DrawAtZoom(dc, zoom);
        return dc.LinesStartingWith(prefix);
    }
};

TEST_F(UMLLineSegmentTest, WorkedLineWritesAndReadsBack)
{
    auto s = Segment(100, 50, 200, 50);
    s->SetName("12");
    Attach(*s, ATTACH_START, "7", ATTACH_RIGHT, 10);
    Attach(*s, ATTACH_END, "9", ATTACH_LEFT, 20);
    EXPECT_EQ(s->GetString(), kWorkedLine);

    // Width and colour are written but not read: a loaded link follows the current settings.
    SetCurrentLinkWidth(5);
    SetCurrentLinkColor(RGB(255, 0, 0));
    CUMLLineSegment read;
    ASSERT_TRUE(read.FromString(kWorkedLine));
    EXPECT_EQ(read.GetRect(), CRect(100, 50, 200, 50));
    EXPECT_EQ(read.GetName(), "12");
    EXPECT_EQ(read.GetAttachedName(ATTACH_START), "7");
    EXPECT_EQ(read.GetAttachedName(ATTACH_END), "9");
    EXPECT_EQ(read.GetAttachedSide(ATTACH_START), ATTACH_RIGHT);
    EXPECT_EQ(read.GetAttachedSide(ATTACH_END), ATTACH_LEFT);
    EXPECT_EQ(read.GetStartOffset(), 10);
    EXPECT_EQ(read.GetEndOffset(), 20);
    EXPECT_EQ(read.GetLineWidth(), 5);
    EXPECT_EQ(read.GetLineColor(), RGB(255, 0, 0));
    std::string expected = kWorkedLine;
    // Swaps the last five characters ",2,0;" for the current width and colour. Red is 255 because
    // a COLORREF keeps red in its lowest byte.
    expected.replace(expected.size() - 5, 5, ",5,255;");
    EXPECT_EQ(read.GetString(), expected);
}

TEST_F(UMLLineSegmentTest, TextFieldsAreEscapedAndShortLinesReadAsUnattached)
{
    auto s = Segment(0, 0, 0, 40);
    // Each text holds a different mark that needs escaping, and the last one a line break. Written
    // raw, the comma would shift the fields after it.
    s->SetTitle("a:b");
    s->SetPackage("p,1");
    s->SetStereotype("s;t");
    s->SetStartLabel("1|2");
    s->SetEndLabel("x#y");
    s->SetSecondaryStartLabel("m:n");
    s->SetSecondaryEndLabel("line\r\nbreak");
    s->SetStyle(LS_FILLED_ARROW | LS_DASHED);
    CUMLLineSegment read;
    ASSERT_TRUE(read.FromString(s->GetString()));
    EXPECT_EQ(read.GetTitle(), "a:b");
    EXPECT_EQ(read.GetPackage(), "p,1");
    EXPECT_EQ(read.GetStereotype(), "s;t");
    EXPECT_EQ(read.GetStartLabel(), "1|2");
    EXPECT_EQ(read.GetEndLabel(), "x#y");
    EXPECT_EQ(read.GetSecondaryStartLabel(), "m:n");
    EXPECT_EQ(read.GetSecondaryEndLabel(), "line\r\nbreak");
    EXPECT_EQ(read.GetStyle(), LS_FILLED_ARROW | LS_DASHED);
    EXPECT_EQ(read.GetString(), s->GetString());

    CUMLLineSegment half;
    // The line stops after the start's name. Fields that are absent read as "" or 0, and so the
    // font name becomes empty instead of keeping the default.
    ASSERT_TRUE(half.FromString("uml_line:0,0,10,0,,n,0,,,7;"));
    EXPECT_EQ(half.GetAttachedName(ATTACH_START), "7");
    EXPECT_EQ(half.GetAttachedName(ATTACH_END), "");
    EXPECT_EQ(half.GetAttachedSide(ATTACH_START), 0);
    EXPECT_EQ(half.GetFontName(), "");

    // Too few common fields, then a foreign type. Both are refused, and the name read before must
    // still be there.
    EXPECT_FALSE(half.FromString("uml_line:0,0,10;"));
    EXPECT_FALSE(half.FromString("uml_note:0,0,10,0,,n,0;"));
    EXPECT_EQ(half.GetAttachedName(ATTACH_START), "7");
}

TEST_F(UMLLineSegmentTest, NewSegmentsAndCopiesTakeTheCurrentLinkSettings)
{
    EXPECT_EQ(CUMLLineSegment().GetLineWidth(), 2);
    EXPECT_EQ(CUMLLineSegment().GetLineColor(), RGB(0, 0, 0));
    EXPECT_EQ(CUMLLineSegment().GetType(), "uml_line");
    EXPECT_EQ(CUMLLineSegment().GetPropertyDialogTemplate(), 311u);

    auto source = Segment(10, 10, 90, 10);
    // The source gets a width and colour that differ from both the defaults and the later
    // settings, so copying them by mistake would show.
    source->SetLineWidth(9);
    source->SetLineColor(RGB(0, 0, 255));
    source->SetStyle(LS_CIRCLE_PLUS);
    source->SetStartLabel("s");
    source->SetEndLabel("e");
    source->SetSecondaryStartLabel("s2");
    source->SetSecondaryEndLabel("e2");
    source->SetStereotype("kept out");
    Attach(*source, ATTACH_START, "A", ATTACH_RIGHT, 5);
    Attach(*source, ATTACH_END, "B", ATTACH_LEFT, 6);

    // Changed between building the source and cloning it: the clone must take 4 and green, not the
    // source's 9 and blue.
    SetCurrentLinkWidth(4);
    SetCurrentLinkColor(RGB(0, 128, 0));
    const auto clone = source->Clone();
    const auto& c = dynamic_cast<const CUMLLineSegment&>(*clone);
    EXPECT_EQ(c.GetRect(), CRect(10, 10, 90, 10));
    EXPECT_NE(c.GetName(), source->GetName());
    EXPECT_EQ(c.GetCopiedFromName(), source->GetName());
    EXPECT_EQ(c.GetLineWidth(), 4);
    EXPECT_EQ(c.GetLineColor(), RGB(0, 128, 0));
    EXPECT_EQ(c.GetStyle(), LS_CIRCLE_PLUS);
    EXPECT_EQ(c.GetStartLabel() + c.GetEndLabel() + c.GetSecondaryStartLabel() + c.GetSecondaryEndLabel(), "ses2e2");
    EXPECT_EQ(c.GetStereotype(), "");
    // A clone keeps the neighbours' names, sides and offsets, so it still refers to the same
    // neighbours as its source.
    EXPECT_EQ(c.GetAttachedName(ATTACH_START) + c.GetAttachedName(ATTACH_END), "AB");
    EXPECT_EQ(c.GetAttachedSide(ATTACH_START), ATTACH_RIGHT);
    EXPECT_EQ(c.GetAttachedSide(ATTACH_END), ATTACH_LEFT);
    EXPECT_EQ(c.GetStartOffset(), 5);
    EXPECT_EQ(c.GetEndOffset(), 6);
}

TEST_F(UMLLineSegmentTest, SetRectKeepsTheSegmentOrthogonal)
{
    struct Case {
        CRect before;
        CRect given;
        CRect after;
    };
    // In the first row the line lies at y 50 and is given the top 60. That differs from 50, so
    // both ends move to the given bottom, which is 50 again, and only the right edge really
    // changes. In the third row the top is still 50, so the bottom 70 is ignored.
    const Case cases[] = {
        // Horizontal: the top decides; a changed top moves the whole line to the new bottom.
        {{100, 50, 200, 50}, {100, 60, 220, 50}, {100, 50, 220, 50}},
        {{100, 50, 200, 50}, {100, 40, 200, 40}, {100, 40, 200, 40}},
        {{100, 50, 200, 50}, {90, 50, 200, 70}, {90, 50, 200, 50}},
        // Vertical: the left decides in the same way.
        {{100, 50, 100, 150}, {100, 60, 140, 160}, {100, 60, 100, 160}},
        {{100, 50, 100, 150}, {130, 50, 120, 160}, {120, 50, 120, 160}},
        // Zero length takes anything once, without normalising.
        {{50, 50, 50, 50}, {30, 40, 10, 20}, {30, 40, 10, 20}},
        // No size constraints and no swapping: a segment may run leftwards.
        {{100, 50, 200, 50}, {100, 50, 20, 50}, {100, 50, 20, 50}},
    };
    for (const Case& c : cases) {
        // SetRect takes either a CRect or four doubles, and both forms must follow the same rules.
        for (const bool integer : {false, true}) {
            auto s = Segment(c.before.left, c.before.top, c.before.right, c.before.bottom);
            // Confirms the starting position, which itself went through SetRect on a segment of
            // zero length.
            ASSERT_EQ(s->GetRect(), c.before);
            if (integer)
                s->SetRect(c.given);
            else
                s->SetRect(c.given.left, c.given.top, c.given.right, c.given.bottom);
            EXPECT_EQ(s->GetRect(), c.after) << c.given.left << "," << c.given.top << "," << c.given.right << ","
                                            << c.given.bottom << (integer ? " (integer)" : "");
        }
    }

    // After its first move a zero-length segment has a direction and keeps it.
    auto s = Segment(10, 10, 10, 10);
    s->SetRect(10, 10, 10, 50);
    // The segment is vertical by now and the left edge is still 10, so the right edge 40 is
    // ignored and only the bottom moves to 60.
    s->SetRect(10, 10, 40, 60);
    EXPECT_EQ(s->GetRect(), CRect(10, 10, 10, 60));
    EXPECT_FALSE(s->IsHorizontal());
}

TEST_F(UMLLineSegmentTest, HitTestFollowsTheLinePointsAndMarkers)
{
    auto s = Segment(100, 50, 200, 50);
    struct Case {
        CPoint point;
        int code;
    };
    // The marker around (100, 50) covers 96 to 103 and 46 to 53; its right and bottom edges are
    // outside, so 203 hits the end marker and 204 does not. Between the markers the line can be
    // hit from one unit to either side. Where a marker and the line overlap, the marker wins.
    const Case withMarkers[] = {
        {{150, 50}, HIT_BODY}, {{150, 51}, HIT_BODY},         {{150, 49}, HIT_BODY},
        {{150, 52}, HIT_NONE}, {{150, 48}, HIT_NONE},         {{100, 50}, HIT_TOP_LEFT},
        {{96, 46}, HIT_TOP_LEFT}, {{200, 50}, HIT_BOTTOM_RIGHT}, {{203, 53}, HIT_BOTTOM_RIGHT},
        {{204, 50}, HIT_NONE}, {{95, 50}, HIT_NONE},
    };
    for (const Case& c : withMarkers)
        EXPECT_EQ(s->GetHitCode(c.point), c.code) << c.point.x << "," << c.point.y;

    // Without marker squares the line's own points show: the last point is not one of them.
    s->SetMarkerSize(CSize(0, 0));
    EXPECT_EQ(s->GetHitCode(CPoint(200, 50)), HIT_BODY);
    EXPECT_EQ(s->GetHitCode(CPoint(201, 50)), HIT_NONE);
    // The line's points run from 100 to 199 and a hit may be one unit away: 99 is next to 100 and
    // 200 is next to 199, but 201 is too far.
    EXPECT_EQ(s->GetHitCode(CPoint(99, 50)), HIT_BODY);

    // Drawn the other way the points run from 200 down to 101, so the point left out is now 100.
    // That puts 99 out of reach and 201 within it.
    auto reversed = Segment(200, 50, 100, 50);
    reversed->SetMarkerSize(CSize(0, 0));
    EXPECT_EQ(reversed->GetHitCode(CPoint(99, 50)), HIT_NONE);
    EXPECT_EQ(reversed->GetHitCode(CPoint(201, 50)), HIT_BODY);

    // Only the body and the two end markers have a cursor. The other hit codes tried here give
    // none.
    EXPECT_EQ(s->GetCursor(HIT_BODY), CursorId::SizeAll);
    EXPECT_EQ(s->GetCursor(HIT_TOP_LEFT), CursorId::SizeAll);
    EXPECT_EQ(s->GetCursor(HIT_BOTTOM_RIGHT), CursorId::SizeAll);
    EXPECT_EQ(s->GetCursor(HIT_TOP), CursorId::None);
    EXPECT_EQ(s->GetCursor(HIT_NONE), CursorId::None);
}

TEST_F(UMLLineSegmentTest, RectangleTestUsesTheBresenhamPoints)
{
    // A slanted line, as a damaged file may hold one: its points are (0,0) (1,1) (2,1) (3,2).
    auto down = Segment(0, 0, 4, 2);
    // The reverse of down covers other points, because half steps are rounded in the direction of
    // travel: at x 1 the line is at y 0.5, which gives 1 on the way down and 0 on the way up.
    auto up = Segment(4, 2, 0, 0); // (4,2) (3,1) (2,1) (1,0)
    struct Case {
        CPoint point;
        bool onDown;
        bool onUp;
    };
    const Case cases[] = {
        {{0, 0}, true, false}, {{1, 1}, true, false}, {{2, 1}, true, true}, {{3, 2}, true, false},
        {{4, 2}, false, true}, {{1, 0}, false, true}, {{3, 1}, false, true}, {{2, 2}, false, false},
    };
    for (const Case& c : cases) {
        // One unit wide and high, with the right and bottom edges outside, so the probe holds
        // exactly one point.
        const CRect probe(c.point.x, c.point.y, c.point.x + 1, c.point.y + 1);
        EXPECT_EQ(down->IntersectsRect(probe), c.onDown) << c.point.x << "," << c.point.y;
        EXPECT_EQ(up->IntersectsRect(probe), c.onUp) << c.point.x << "," << c.point.y;
    }

    auto s = Segment(100, 50, 200, 50);
    EXPECT_TRUE(s->IntersectsRect(CRect(140, 0, 160, 100)));
    EXPECT_FALSE(s->IntersectsRect(CRect(200, 0, 260, 100)));   // only the end point
    EXPECT_FALSE(s->IntersectsRect(CRect(140, 51, 160, 100)));  // below the line
    // 199 is the last of the line's own points, so a probe there still meets it.
    EXPECT_TRUE(s->IntersectsRect(CRect(199, 50, 200, 51)));
}

TEST_F(UMLLineSegmentTest, EndsAndAttachSides)
{
    auto s = Segment(100, 50, 200, 50);
    EXPECT_EQ(s->GetAttachPoint(ATTACH_START), CPoint(100, 50));
    EXPECT_EQ(s->GetAttachPoint(ATTACH_END), CPoint(200, 50));
    // The sides of a box mean nothing on a segment, which has only a start and an end.
    EXPECT_EQ(s->GetAttachPoint(ATTACH_LEFT), CPoint(-1, -1));
    EXPECT_EQ(s->FindAttachSide(CPoint(100, 50)), ATTACH_START);
    EXPECT_EQ(s->FindAttachSide(CPoint(203, 53)), ATTACH_END);
    EXPECT_EQ(s->FindAttachSide(CPoint(204, 50)), 0);
    EXPECT_EQ(s->FindAttachSide(CPoint(150, 50)), 0);
    // When both ends lie on the same point, the end wins over the start.
    EXPECT_EQ(Segment(10, 10, 10, 10)->FindAttachSide(CPoint(10, 10)), ATTACH_END);

    // 8 names neither end. The setters must ignore it and the getters answer "" and 0, without
    // touching the real ends.
    s->SetAttachedName(8, "x");
    s->SetAttachedSide(8, 1);
    EXPECT_EQ(s->GetAttachedName(8), "");
    EXPECT_EQ(s->GetAttachedSide(8), 0);
    EXPECT_EQ(s->GetAttachedName(ATTACH_START), "");
}

class CCommandWindow : public CWnd {
public:
    // Records the id and reports the command as handled, so a test can see what the menu sent.
    bool OnCommand(unsigned id) override
    {
        commands.push_back(id);
        return true;
    }
    std::vector<unsigned> commands;
};

TEST_F(UMLLineSegmentTest, ContextMenuOffersFlipDirection)
{
    CFakeWindowHost host;
    CCommandWindow parent;
    parent.AttachHost(&host);
    // Queued before the menu is shown, so that the fake host can answer as if the user had picked
    // this item.
    host.QueueMenuAnswer(ID_LINK_FLIP_DIRECTION);

    auto s = Segment(0, 0, 10, 0);
    s->ShowContextMenu(CPoint(300, 400), &parent);

    ASSERT_EQ(host.ShownMenus().size(), 1u);
    std::string items;
    // Turns the menu into one string, with "-" for a separator, so that a single comparison covers
    // ids, texts and order.
    for (const CMenuItem& item : host.ShownMenus()[0].Items())
        items += item.separator ? std::string("-|") : std::to_string(item.id) + " " + item.text + "|";
    EXPECT_EQ(items, "100 Cut|101 Copy|102 Duplicate|-|104 Up|105 Down|106 To front|107 To back|-|"
                     "197 Flip direction|103 Properties|");
    EXPECT_EQ(host.MenuPoints()[0], CPoint(300, 400));
    // The choice arrives at the parent window as a command.
    EXPECT_EQ(parent.commands, std::vector<unsigned>{ID_LINK_FLIP_DIRECTION});

    // Without a domain container there is no link to flip.
    EXPECT_FALSE(s->HandleCommand(ID_LINK_FLIP_DIRECTION, nullptr, &parent));
}

TEST_F(UMLLineSegmentTest, DrawsLineTitleAndLabels)
{
    auto s = Segment(100, 50, 200, 50);
    s->SetTitle("T");
    s->SetStartLabel("S");
    s->SetSecondaryStartLabel("s2");
    s->SetEndLabel("E");
    s->SetSecondaryEndLabel("e2");
    CRecordingSurface dc;
    s->DrawAtZoom(dc, 1.0);
    // Labels stand 4 units off the line at y 50 in rows 14 high: the upper row runs from 32 to 46
    // and the lower one from 54 to 68. They also keep 4 units from both ends, 104 to 196. The
    // title is centred over the full length. After the texts the background mode, font and brush
    // are put back.
    const std::vector<std::string> expected = {
        "SetBkMode TRANSPARENT",
        "SelectPen solid 2 rgb(0,0,0)",
        "MoveTo 100,50",
        "LineTo 200,50",
        "SelectPen BLACK_PEN",
        "SelectPen BLACK_PEN",
        "SelectBrush BLACK_BRUSH",
        "SelectFont -12 400 Arial",
        "DrawText \"T\" 100,32,200,50 CENTER|TOP|SINGLELINE",
        "DrawText \"S\" 104,32,196,46 LEFT|VCENTER|SINGLELINE",
        "DrawText \"s2\" 104,54,196,68 LEFT|VCENTER|SINGLELINE",
        "DrawText \"E\" 104,32,196,46 RIGHT|VCENTER|SINGLELINE",
        "DrawText \"e2\" 104,54,196,68 RIGHT|VCENTER|SINGLELINE",
        "SetBkMode OPAQUE",
        "SelectFont -12 400 System", // the surface's own font again
        "SelectBrush WHITE_BRUSH",
    };
    EXPECT_EQ(dc.Lines(), expected);

    // A leftward line: the start's labels hug its right end.
    auto left = Segment(200, 50, 100, 50);
    // Both labels get the same rectangle as on a rightward line; only the alignment is exchanged.
    left->SetStartLabel("S");
    left->SetEndLabel("E");
    EXPECT_EQ(Drawn(*left, "DrawText"),
              (std::vector<std::string>{"DrawText \"S\" 104,32,196,46 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"E\" 104,32,196,46 LEFT|VCENTER|SINGLELINE"}));

    // Vertical, running down: title and primary labels left of the line, secondary ones right.
    // Characters are 6 pixels wide in a 12-pixel font.
    auto v = Segment(100, 50, 100, 150);
    // The label boxes are as wide as the text plus 4. "T" takes 6 + 4 = 10 and ends 4 units left
    // of the line, from 86 to 96, and "s2" takes 12 + 4 = 16 to its right, from 104 to 120.
    v->SetTitle("T");
    v->SetStartLabel("S");
    v->SetSecondaryStartLabel("s2");
    v->SetEndLabel("E");
    v->SetSecondaryEndLabel("e2");
    EXPECT_EQ(Drawn(*v, "DrawText"),
              (std::vector<std::string>{"DrawText \"T\" 86,50,96,150 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"S\" 86,50,96,64 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"s2\" 104,50,120,64 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"E\" 86,136,96,150 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"e2\" 104,136,120,150 RIGHT|VCENTER|SINGLELINE"}));

    // Running up, each label stands beyond its own end.
    auto up = Segment(100, 150, 100, 50);
    // The start is now at y 150, so its label takes the row from 136 to 150 and the end's label
    // the one from 50 to 64.
    up->SetStartLabel("S");
    up->SetEndLabel("E");
    EXPECT_EQ(Drawn(*up, "DrawText"),
              (std::vector<std::string>{"DrawText \"S\" 86,136,96,150 RIGHT|VCENTER|SINGLELINE",
                                        "DrawText \"E\" 86,50,96,64 RIGHT|VCENTER|SINGLELINE"}));
}

TEST_F(UMLLineSegmentTest, DashedAndInvisibleLines)
{
    auto s = Segment(100, 50, 200, 50);
    s->SetLineWidth(3);
    s->SetLineColor(RGB(255, 0, 0));
    s->SetStyle(LS_DASHED);
    EXPECT_EQ(Drawn(*s, "SelectPen dash"), std::vector<std::string>{"SelectPen dash 3 rgb(255,0,0)"});

    // No line, but labels and decorations still.
    s->SetStyle(LS_INVISIBLE | LS_FILLED_ARROW);
    s->SetStartLabel("S");
    CRecordingSurface dc;
    s->DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.LinesStartingWith("LineTo").empty());
    EXPECT_EQ(dc.LinesStartingWith("DrawText").size(), 1u);
    EXPECT_EQ(dc.LinesStartingWith("Polygon").size(), 1u);

    // Selected: markers at the two ends only.
    s->SetStyle(0);
    s->SetStartLabel("");
    s->Select(true);
    EXPECT_EQ(Drawn(*s, "Rectangle"),
              (std::vector<std::string>{"Rectangle 96,46,104,54", "Rectangle 196,46,204,54"}));
}

TEST_F(UMLLineSegmentTest, DiamondAndCircleStandAtTheEnd)
{
    auto s = Segment(100, 50, 200, 50);
    s->SetStyle(LS_FILLED_DIAMOND | LS_CIRCLE_PLUS);
    CRecordingSurface dc;
    s->DrawAtZoom(dc, 1.0);
    const auto& lines = dc.Lines();
    // The tip lies on the end point (200, 50) and the shape reaches 16 units back along the line,
    // 4 to either side.
    const int diamond = dc.IndexOf("Polygon 200,50 192,46 184,50 192,54");
    // Guards the index below, which reads the line before the diamond to see which brush was
    // selected.
    ASSERT_GE(diamond, 2);
    EXPECT_EQ(lines[diamond - 1], "SelectBrush BLACK_BRUSH");
    const int circle = dc.IndexOf("Ellipse 184,42,200,58");
    // The order matters: the circle is filled white, so drawing it before the diamond would leave
    // a different picture.
    ASSERT_GT(circle, diamond);
    EXPECT_EQ(lines[circle - 1], "SelectBrush WHITE_BRUSH");
    // The plus is two diameters through the centre (192, 50), recorded as four lines straight
    // after the ellipse.
    const std::vector<std::string> plus(lines.begin() + circle + 1, lines.begin() + circle + 5);
    EXPECT_EQ(plus, (std::vector<std::string>{"MoveTo 192,42", "LineTo 192,58", "MoveTo 184,50", "LineTo 200,50"}));

    // When only the start is on a box, the end decorations move to the start.
    Attach(*s, ATTACH_START, "A", ATTACH_RIGHT);
    Attach(*s, ATTACH_END, "next", ATTACH_START);
    s->SetStyle(LS_FILLED_DIAMOND);
    EXPECT_EQ(Drawn(*s, "Polygon"), std::vector<std::string>{"Polygon 100,50 108,46 116,50 108,54"});
}

// Two boxes joined by links, in a domain container.
class UMLLinkDrawingTest : public UMLLineSegmentTest {
protected:
    // Adds a box under a fixed name that Attach can refer to. The container takes ownership, and
    // the pointer returned is only for looking at the box.
    CUMLEntity* AddBox(const std::string& name, CRect r)
    {
        auto box = std::make_unique<CUMLEntity>();
        box->SetName(name);
        // Has to come before SetRect, which applies the limits and would otherwise shrink the box
        // to nothing.
        box->SetConstraints(CSize(0, 0), CSize(-1, -1)); // the domain base alone allows no size
        box->SetRect(r.left, r.top, r.right, r.bottom);
        CUMLEntity* raw = box.get();
        container.Add(std::move(box));
        return raw;
    }
    // Adds a segment that is not joined to anything yet. The test has to call Attach for its ends
    // before using it as part of a link.
    CUMLLineSegment* AddSegment(const std::string& name, CRect r)
    {
        auto s = Segment(r.left, r.top, r.right, r.bottom);
        s->SetName(name);
        CUMLLineSegment* raw = s.get();
        container.Add(std::move(s));
        return raw;
    }

    CUMLEntityContainer container;
};

TEST_F(UMLLinkDrawingTest, FilledArrowAtTheStartBoxAndAfterAFlipAtTheOther)
{
    AddBox("A", CRect(0, 0, 100, 100));
    AddBox("B", CRect(200, 0, 300, 100));
    CUMLLineSegment* s = AddSegment("s", CRect(100, 50, 200, 50));
    Attach(*s, ATTACH_START, "A", ATTACH_RIGHT, 50);
    Attach(*s, ATTACH_END, "B", ATTACH_LEFT, 50);

    // The arrow belongs to the start of the link. On a link of one segment that is this segment,
    // and its start lies at box A.
    s->SetStyleOnLink(LS_FILLED_ARROW);
    CRecordingSurface dc;
    s->DrawAtZoom(dc, 1.0);
    // The tip touches the box at (100, 50), and the base is 16 units along the line and 8 wide. At
    // zoom 2 every coordinate doubles.
    const int arrow = dc.IndexOf("Polygon 100,50 116,46 116,54");
    ASSERT_GE(arrow, 1);
    EXPECT_EQ(dc.Lines()[arrow - 1], "SelectBrush BLACK_BRUSH");
    EXPECT_EQ(Drawn(*s, "Polygon", 2.0), std::vector<std::string>{"Polygon 200,100 232,92 232,108"});

    // The flip applies to the selected link, so s must be the only thing selected.
    container.UnselectAll();
    s->Select(true);
    // Handled this time, because the segment belongs to a container.
    ASSERT_TRUE(s->HandleCommand(ID_LINK_FLIP_DIRECTION, nullptr, nullptr));
    EXPECT_EQ(s->GetAttachedName(ATTACH_START), "B");
    EXPECT_EQ(s->GetAttachedName(ATTACH_END), "A");
    // On a single segment the ends change places and the style stays. The arrow still stands at
    // the start, which is now at B, so it is drawn at (200, 50) pointing the other way.
    EXPECT_EQ(s->GetStyle(), LS_FILLED_ARROW);
    s->Select(false);
    EXPECT_EQ(Drawn(*s, "Polygon"), std::vector<std::string>{"Polygon 200,50 184,46 184,54"});
}

TEST_F(UMLLinkDrawingTest, InterfaceIsDashedWithAHollowTriangleAtTheEndBox)
{
    AddBox("A", CRect(0, 0, 100, 100));
    AddBox("B", CRect(200, 200, 300, 300));
    CUMLLineSegment* first = AddSegment("s1", CRect(100, 50, 250, 50));
    CUMLLineSegment* last = AddSegment("s2", CRect(250, 50, 250, 200));
    Attach(*first, ATTACH_START, "A", ATTACH_RIGHT, 50);
    // The joint is recorded on both sides: the end of s1 names the start of s2, and the start of
    // s2 names the end of s1. Walking the link in either direction needs both.
    Attach(*first, ATTACH_END, "s2", ATTACH_START);
    Attach(*last, ATTACH_START, "s1", ATTACH_END);
    Attach(*last, ATTACH_END, "B", ATTACH_TOP, 50);

    // What the link dialog does for "Interface": the triangle, then dashes on every segment.
    first->SetStyleOnLink(LS_HOLLOW_TRIANGLE);
    first->SetStyleOnLink(LS_DASHED);
    // The triangle goes only to the last segment of the link, although it was set through the
    // first, while the dashes go to both.
    EXPECT_EQ(first->GetStyle(), LS_DASHED);
    EXPECT_EQ(last->GetStyle(), LS_DASHED | LS_HOLLOW_TRIANGLE);

    CRecordingSurface dc;
    last->DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.Has("SelectPen dash 2 rgb(0,0,0)"));
    // It has the size of the arrow head, 16 by 8, with its tip on the top side of B. Only the
    // white brush makes it hollow.
    const int triangle = dc.IndexOf("Polygon 250,200 246,184 254,184");
    ASSERT_GE(triangle, 1);
    EXPECT_EQ(dc.Lines()[triangle - 1], "SelectBrush WHITE_BRUSH");
    EXPECT_TRUE(Drawn(*first, "Polygon").empty());
    EXPECT_EQ(Drawn(*first, "SelectPen dash").size(), 1u);

    // Flipping a longer link exchanges the styles of its ends: the triangle now stands at A.
    container.UnselectAll();
    first->Select(true);
    // After the flip the link runs from B to A, so first is its last segment and its end lies on A
    // at (100, 50). The dashes stay on both segments.
    container.FlipLink();
    first->Select(false);
    EXPECT_EQ(first->GetStyle(), LS_DASHED | LS_HOLLOW_TRIANGLE);
    EXPECT_EQ(Drawn(*first, "Polygon"), std::vector<std::string>{"Polygon 100,50 116,46 116,54"});
    EXPECT_TRUE(Drawn(*last, "Polygon").empty());
}

TEST_F(UMLLinkDrawingTest, StylesGoToTheirSegmentsOfTheLink)
{
    AddBox("A", CRect(0, 0, 100, 100));
    AddBox("B", CRect(400, 400, 500, 500));
    CUMLLineSegment* s1 = AddSegment("s1", CRect(100, 50, 250, 50));
    CUMLLineSegment* s2 = AddSegment("s2", CRect(250, 50, 250, 200));
    CUMLLineSegment* s3 = AddSegment("s3", CRect(250, 200, 400, 200));
    Attach(*s1, ATTACH_START, "A", ATTACH_RIGHT, 50);
    Attach(*s1, ATTACH_END, "s2", ATTACH_START);
    Attach(*s2, ATTACH_START, "s1", ATTACH_END);
    Attach(*s2, ATTACH_END, "s3", ATTACH_START);
    Attach(*s3, ATTACH_START, "s2", ATTACH_END);
    Attach(*s3, ATTACH_END, "B", ATTACH_LEFT, 50);

    // Set through the middle segment, so the link has to be followed both ways: the arrow goes to
    // the first segment, the diamond to the last, and invisible to all three.
    s2->SetStyleOnLink(LS_FILLED_ARROW);
    s2->SetStyleOnLink(LS_FILLED_DIAMOND);
    s2->SetStyleOnLink(LS_INVISIBLE);
    EXPECT_EQ(s1->GetStyle(), LS_FILLED_ARROW | LS_INVISIBLE);
    EXPECT_EQ(s2->GetStyle(), LS_INVISIBLE);
    EXPECT_EQ(s3->GetStyle(), LS_FILLED_DIAMOND | LS_INVISIBLE);

    // Flags are ORed whole.
    s1->SetStyle(0);
    s2->SetStyle(0);
    s3->SetStyle(0);
    // The value is not split into its flags. Dashes go to every segment and take the arrow along,
    // so even s2 in the middle gets it.
    s3->SetStyleOnLink(LS_FILLED_ARROW | LS_DASHED);
    EXPECT_EQ(s1->GetStyle(), LS_FILLED_ARROW | LS_DASHED);
    EXPECT_EQ(s2->GetStyle(), LS_FILLED_ARROW | LS_DASHED);

    // A chain from a damaged file that runs round in a circle still ends the walk.
    CUMLLineSegment* c1 = AddSegment("c1", CRect(0, 300, 50, 300));
    CUMLLineSegment* c2 = AddSegment("c2", CRect(50, 300, 50, 350));
    // Each segment names the other at both ends, so the chain has no first or last segment and a
    // walk that waits for a box would not stop. Only the dashes are checked, because they belong
    // on every segment.
    Attach(*c1, ATTACH_START, "c2", ATTACH_END);
    Attach(*c1, ATTACH_END, "c2", ATTACH_START);
    Attach(*c2, ATTACH_START, "c1", ATTACH_END);
    Attach(*c2, ATTACH_END, "c1", ATTACH_START);
    c1->SetStyleOnLink(LS_FILLED_ARROW | LS_HOLLOW_TRIANGLE | LS_DASHED);
    EXPECT_TRUE(c1->GetStyle() & LS_DASHED);
    EXPECT_TRUE(c2->GetStyle() & LS_DASHED);

    // Without a container there is no link to follow, so the style goes on the segment itself.
    auto loose = Segment(0, 0, 10, 0);
    loose->SetStyleOnLink(LS_CIRCLE_PLUS);
    EXPECT_EQ(loose->GetStyle(), LS_CIRCLE_PLUS);
}

} // namespace
} // namespace potflow

/*
 * Pins down how a CDiagramEntity reads and writes its text line, keeps its rectangle within size
 * limits, finds and draws its markers, and reacts to commands, menus and its property dialog. Many
 * tests walk a table of cases, with SCOPED_TRACE naming the failing row. The reading tests take a
 * StateOf snapshot before a line is read, so that a refusal can be shown to change nothing. The
 * command tests share a fixture holding three entities in a container, while the drawing, menu and
 * dialog tests use a recording surface, a fake host and a fake shell that log what reaches them.
 */
#include "EntityTestHelpers.h"
#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "RecordingSurface.h"
#include "diagram/DiagramEntity.h"
#include "diagram/DiagramEntityContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace potflow::test {
namespace {

// Everything a refused line must leave alone.
struct EntityState {
    // The written line already covers type, rectangle, title, name and group. Selection and the
    // size limits are not part of that text, so they are held next to it.
    std::string line;
    bool selected;
    CSize minimum;
    CSize maximum;
    friend bool operator==(const EntityState&, const EntityState&) = default;
};

EntityState StateOf(const CDiagramEntity& e)
{
    // The braces fill the struct in declaration order, so a field added to EntityState needs its
    // value at the same place here. The two CSize values would swap without a compile error.
    return {e.GetString(), e.IsSelected(), e.GetMinimumSize(), e.GetMaximumSize()};
}

// ---- Writing -----------------------------------------------------------------------------------

TEST(DiagramEntityLine, WritesTheCommonFieldsToTheCharacter)
{
    CDiagramEntity e;
    e.SetRect(10, 20, 110, 70);
    e.SetTitle("A:B");
    // Edges carry six decimals, the empty name leaves two commas side by side, and the group comes
    // last. The colon in the title is escaped because the reader splits type from body at ":".
    EXPECT_EQ(e.GetString(), "basic:10.000000,20.000000,110.000000,70.000000,A\\colonB,,0;");
    // The base string stops before the ";", which leaves room to append class fields such as the
    // "x,y" that FromStringBase hands back below.
    EXPECT_EQ(e.GetBaseString(), "basic:10.000000,20.000000,110.000000,70.000000,A\\colonB,,0");

    e.SetRect(-2.5, 0.125, 3, 4);
    e.SetName("n,1");
    e.SetGroup(12);
    EXPECT_EQ(e.GetString(), "basic:-2.500000,0.125000,3.000000,4.000000,A\\colonB,n\\comma1,12;");
}

TEST(DiagramEntityLine, EscapesTitleAndNameAndReadsThemBack)
{
    CDiagramEntity e;
    e.SetTitle("a:b;c,d\r\ne");
    e.SetName(";\r\n:");
    const std::string line = e.GetString();
    // A carriage return and line feed pair becomes the single word \newline. The commas at both
    // ends of the search text make the whole title and name fields match, not just a piece of
    // them.
    EXPECT_NE(line.find(",a\\colonb\\semicolonc\\commad\\newlinee,\\semicolon\\newline\\colon,"), std::string::npos)
        << line;

    CDiagramEntity back;
    ASSERT_TRUE(back.FromString(line));
    EXPECT_EQ(back.GetTitle(), "a:b;c,d\r\ne");
    EXPECT_EQ(back.GetName(), ";\r\n:");
    EXPECT_EQ(back.GetString(), line);
}

TEST(DiagramEntityLine, EscapingEdgeCases)
{
    // A title that literally holds an escape word comes back as it was: its backslash is escaped.
    CDiagramEntity e;
    e.SetTitle("x\\commay");
    // If the backslash were written bare, the reader would find \comma inside x\commay and return
    // "x,y".
    EXPECT_NE(e.GetString().find(",x\\backslashcommay,"), std::string::npos);
    CDiagramEntity back;
    ASSERT_TRUE(back.FromString(e.GetString()));
    EXPECT_EQ(back.GetTitle(), "x\\commay");

    // A line feed without a carriage return is written as it is, and survives the round trip.
    e.SetTitle("one\ntwo");
    EXPECT_NE(e.GetString().find(",one\ntwo,"), std::string::npos);
    ASSERT_TRUE(back.FromString(e.GetString()));
    EXPECT_EQ(back.GetTitle(), "one\ntwo");

    // The type word is never escaped.
    e.SetType("odd,type");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(e.GetString().rfind("odd,type:", 0), 0u);
}

// ---- Reading -----------------------------------------------------------------------------------

struct ReadCase {
    // For a refused line only the line and the flag count. The remaining columns are fillers,
    // because the test then compares against the state from before the read.
    const char* line;
    bool accepted;
    CRect rect;
    const char* title;
    const char* name;
    int group;
};

TEST(DiagramEntityLine, ReadsOrRefusesLines)
{
    // Edges are kept as doubles and compared through GetRect, which truncates toward zero: 1.9,
    // -2.9 and 30.5 give 1, -2 and 30. In the malformed row "x7" reads as 0, so left and right are
    // both 0 and the default minimum width of 1 moves the right edge to 1.
    const ReadCase cases[] = {
        {"basic:1,2,3,4,t,n,5;", true, {1, 2, 3, 4}, "t", "n", 5},
        {"basic:1,2,3,4,t,n,5,x,y;", true, {1, 2, 3, 4}, "t", "n", 5},
        {" basic : 1,2,3,4,t,n,0; ", true, {1, 2, 3, 4}, "t", "n", 0},
        {"basic:1,2,3,4,t,n,7", true, {1, 2, 3, 4}, "t", "n", 7}, // no ";" is fine
        {"basic:1.9,-2.9,30.5,40,,,", true, {1, -2, 30, 40}, "", "", 0},
        {"basic:abc,,x7,4,t,n,zz;", true, {0, 0, 1, 4}, "t", "n", 0}, // malformed numbers are 0
        {"basic:3,4,5,6,t\\semicolon,n\\newline,-3;", true, {3, 4, 5, 6}, "t;", "n\r\n", -3},
        {"basic:1,2,3,4,t,n;", false, {}, "", "", 0},        // six fields
        {"basic:1:2,3,4,5,t,n,0;", false, {}, "", "", 0},    // three parts at ":"
        {"Basic:1,2,3,4,t,n,0;", false, {}, "", "", 0},      // the type is case-sensitive
        {"uml_note:1,2,3,4,t,n,0;", false, {}, "", "", 0},   // another type
        {"uml_note:1,2,3,4,t:n,0;", false, {}, "", "", 0},   // the note rule keeps the ":" but the type differs
        {"basic:", false, {}, "", "", 0},                    // empty body
        {"basic:;", false, {}, "", "", 0},
        {"basic", false, {}, "", "", 0},
        {"", false, {}, "", "", 0},
        {":1,2,3,4,t,n,0;", false, {}, "", "", 0},
        {"basic:1,2,3,4,t,n,0;:", false, {}, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CDiagramEntity e;
        // Old values that differ from the defaults and from the table make a half-applied read
        // visible, whether it overwrites a field or resets it.
        e.SetRect(100, 100, 200, 200);
        e.SetTitle("old");
        e.SetName("oldname");
        e.SetGroup(9);
        const EntityState before = StateOf(e);
        const bool accepted = e.FromString(c.line);
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(e.GetRect(), c.rect);
            EXPECT_EQ(e.GetTitle(), c.title);
            EXPECT_EQ(e.GetName(), c.name);
            EXPECT_EQ(e.GetGroup(), c.group);
        } else {
            EXPECT_EQ(StateOf(e), before);
        }
    }
}

// FromStringBase takes the line by reference and cuts off what it has read. After the seven common
// fields and their separating comma, the closing ";" is dropped too: "5,x,y;" leaves "x,y", and
// "5,,;" leaves ",", which is two empty class fields.
TEST(DiagramEntityLine, FromStringBaseLeavesTheClassFieldsForTheCaller)
{
    struct Case {
        const char* line;
        bool accepted;
        const char* rest;
    };
    const Case cases[] = {
        {"basic:1,2,3,4,t,n,5,x,y;", true, "x,y"},
        {"basic:1,2,3,4,t,n,5,,;", true, ","},
        {"basic:1,2,3,4,t,n,5;", true, ""},
        {"basic:1,2,3,4,t,n,5", true, ""},
        // A refused line stays as the caller gave it.
        {"Basic:1,2,3,4,t,n,5,x;", false, "Basic:1,2,3,4,t,n,5,x;"},
        {"basic:1,2,3,4,t;", false, "basic:1,2,3,4,t;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CDiagramEntity e;
        std::string line = c.line;
        EXPECT_EQ(e.FromStringBase(line), c.accepted);
        EXPECT_EQ(line, c.rest);
    }
}

// SplitHeader returns the type word and leaves the body in its argument, with the ";" still on it.
// An empty result means refusal. More than one ":" is refused, except for uml_note, which is split
// at the first one so that its text may hold colons.
TEST(DiagramEntityLine, SplitHeaderTrimsBothPartsOrLeavesTheLine)
{
    CDiagramEntity e;
    std::string line = "  uml_x \t:  body;  ";
    EXPECT_EQ(e.SplitHeader(line), "uml_x");
    EXPECT_EQ(line, "body;");

    line = "a:b:c";
    EXPECT_EQ(e.SplitHeader(line), "");
    EXPECT_EQ(line, "a:b:c");

    line = "uml_note:x:y";
    EXPECT_EQ(e.SplitHeader(line), "uml_note");
    EXPECT_EQ(line, "x:y");
}

TEST(DiagramEntityLine, ReadingAppliesTheSizeConstraints)
{
    CDiagramEntity e;
    e.SetConstraints(CSize(20, 30), CSize(100, 40));
    // The width 12 - 10 = 2 is below the minimum 20, so right becomes 30. The height 490 is above
    // the maximum 40, so bottom becomes 50. Left and top stay as read.
    ASSERT_TRUE(e.FromString("basic:10,10,12,500,t,n,0;"));
    EXPECT_EQ(e.GetRect(), CRect(10, 10, 30, 50));
}

// Damaged files must never crash the reader, and a refused line must change nothing.
TEST(DiagramEntityLine, SurvivesHostileInput)
{
    // The entries with NUL bytes pass an explicit length, since the constructor from a plain
    // literal would stop at the first NUL and test a shorter string. Others hold fields of a
    // megabyte, cut-off escape words and numbers beyond the range of double or int32_t.
    std::vector<std::string> lines = {
        "",
        std::string("\0\0\0", 3),
        std::string("basic:\0,1,2,3,t,n,0;", 20),
        "\xff\xfe\x80\x81:\xc3\x28,\xe2\x82,,,,,,",
        std::string(1 << 20, 'x'),
        "basic:" + std::string(1 << 20, ','),
        "basic:1,2,3,4," + std::string(1 << 20, 'T') + ",n,0;",
        "basic:1,2,3,4,\\,\\colo,\\;",
        "basic:1,2,3,4,trailing\\,name\\newlin,0;",
        "basic:1e999,-1e999,1e400,4,t,n,99999999999999999999;",
        "basic:-99999999999999999999,1e-999,nan,inf,t,n,-99999999999999999999;",
        "basic:1.7976931348623157e308,0,-1.7976931348623157e308,0,t,n,0;",
        ";;;;;;;;",
        ":::::::::",
        "basic:,,,,,,",
    };
    // The fixed seed gives the same lines on each run, so a failure can be repeated. Plain
    // remainders are used because the standard fixes the output of mt19937 but not that of its
    // distribution classes.
    std::mt19937 random(1234);
    const char alphabet[] = "basic:,;\\0123456789.-e \r\n\x01\xff";
    for (int i = 0; i < 3000; ++i) {
        // About half of the lines get a valid type word. Without it nearly all would fail at the
        // header and the field parsing would hardly be reached.
        std::string line = random() % 2 ? "basic:" : "";
        const int length = static_cast<int>(random() % 60);
        // The size of the array counts the terminating NUL, so one is taken off to draw from the
        // listed characters alone.
        for (int k = 0; k < length; ++k) line += alphabet[random() % (sizeof alphabet - 1)];
        lines.push_back(line);
    }

    for (const auto& line : lines) {
        CDiagramEntity e;
        e.SetRect(1, 2, 3, 4);
        e.SetTitle("keep");
        const EntityState before = StateOf(e);
        if (!e.FromString(line)) {
            // The message is cut to 80 characters because some of the lines are a megabyte long.
            ASSERT_EQ(StateOf(e), before) << line.substr(0, 80);
            continue;
        }
        // Whatever was read can be used: measured, hit-tested, drawn and written again.
        const CRect r = e.GetRect();
        (void)e.GetHitCode(CPoint(r.left, r.top));
        (void)e.IntersectsRect(CRect(-10, -10, 10, 10));
        CRecordingSurface surface;
        // Selecting first makes the drawing include the markers, so their arithmetic also runs on
        // extreme rectangles.
        e.Select(true);
        e.DrawAtZoom(surface, 1.5);
        CDiagramEntity again;
        EXPECT_TRUE(again.FromString(e.GetString())) << line.substr(0, 80);
    }
}

TEST(DiagramEntityLine, HugeEdgesReadAsTheLargestRectangle)
{
    CDiagramEntity e;
    ASSERT_TRUE(e.FromString("basic:-1e999,-1e999,1e999,1e999,t,n,99999999999;"));
    // Values out of range stop at the int32_t limits instead of wrapping. The width of this
    // rectangle is 4294967295, which does not fit in 32 bits. Wrapped, it would be -1, fall below
    // the minimum of 1 and pull the right edge away from its limit.
    EXPECT_EQ(e.GetRect(), CRect(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(e.GetGroup(), std::numeric_limits<int32_t>::max());
}

// ---- Rectangle and constraints ------------------------------------------------------------------

TEST(DiagramEntityRect, SizeConstraintsMoveOnlyRightAndBottom)
{
    struct Case {
        const char* what;
        // A component of -1 means no limit for that axis, and each axis is judged alone: with
        // minimum {40, -1} the width grows to 40 while the height of -5 is left reversed.
        CSize minimum, maximum;
        double l, t, r, b;
        double left, top, right, bottom;
    };
    // The last two rows show where the width is measured. Edges 0.5 and 10.2 truncate to 0 and 10,
    // so the width counts as 10 and nothing moves, although the real distance is 9.7. Edges 0.9
    // and 9.9 truncate to 0 and 9, which is too narrow, so right becomes the exact left plus 10,
    // or 10.9.
    const Case cases[] = {
        {"point grows to the 1 x 1 minimum", {1, 1}, {-1, -1}, 10, 10, 10, 10, 10, 10, 11, 11},
        {"reversed edges grow from left and top", {1, 1}, {-1, -1}, 50, 50, 20, 20, 50, 50, 51, 51},
        {"no minimum keeps a point", {-1, -1}, {-1, -1}, 5, 5, 5, 5, 5, 5, 5, 5},
        {"only the width has a minimum", {40, -1}, {-1, -1}, 0, 0, 10, -5, 0, 0, 40, -5},
        {"maximum cuts right and bottom", {1, 1}, {100, 50}, 0, 0, 300, 300, 0, 0, 100, 50},
        {"width is measured on the truncated rectangle", {10, 1}, {-1, -1}, 0.5, 0, 10.2, 5, 0.5, 0, 10.2, 5},
        {"truncated width below the minimum", {10, 1}, {-1, -1}, 0.9, 0, 9.9, 5, 0.9, 0, 10.9, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagramEntity e;
        e.SetConstraints(c.minimum, c.maximum);
        e.SetRect(c.l, c.t, c.r, c.b);
        EXPECT_DOUBLE_EQ(e.GetLeft(), c.left);
        EXPECT_DOUBLE_EQ(e.GetTop(), c.top);
        EXPECT_DOUBLE_EQ(e.GetRight(), c.right);
        EXPECT_DOUBLE_EQ(e.GetBottom(), c.bottom);
    }
}

TEST(DiagramEntityRect, IntegerSetRectNormalisesAndGetRectTruncates)
{
    CDiagramEntity e;
    // The CRect overload swaps reversed edges before storing them. The overload with four doubles
    // does not: the same numbers given to it in the table above end as 50,50,51,51.
    e.SetRect(CRect(50, 50, 20, 20));
    EXPECT_EQ(e.GetRect(), CRect(20, 20, 50, 50));

    e.SetRect(-0.7, 1.9, 10.5, 3.2);
    EXPECT_EQ(e.GetRect(), CRect(0, 1, 10, 3));

    // The move works on the stored fractions, not on the truncated rectangle: 10.5 + 0.5 gives 11,
    // where moving the truncated 10 would still read as 10. The top goes from 1.9 to -0.1, which
    // truncates to 0.
    e.MoveRect(0.5, -2);
    EXPECT_EQ(e.GetRect(), CRect(0, 0, 11, 1));

    // Single edges skip the constraints.
    e.SetRight(-100);
    EXPECT_EQ(e.GetRect(), CRect(0, 0, -100, 1));
}

TEST(DiagramEntityRect, ClearAndCopyFrom)
{
    // Declared before the entities that point to it, so it is destroyed after them.
    CDiagramEntityContainer container;
    CDiagramEntity source;
    source.SetType("uml_other");
    source.SetRect(1, 2, 30, 40);
    source.SetTitle("T");
    source.SetName("N");
    source.SetGroup(7);
    source.SetMarkerSize(CSize(6, 4));
    source.SetConstraints(CSize(5, 5), CSize(200, 300));
    // Selected before the container is set, so the source's own selection cannot touch the
    // modified flag checked further down.
    source.Select(true);
    source.SetContainer(&container);

    std::unique_ptr<CDiagramEntity> clone = source.Clone();
    EXPECT_EQ(clone->GetType(), "uml_other");
    EXPECT_EQ(clone->GetRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(clone->GetTitle(), "T");
    EXPECT_EQ(clone->GetName(), "N");
    // The group is the one property here that a copy does not take over, so a clone does not
    // become a member of the source's group.
    EXPECT_EQ(clone->GetGroup(), 0);
    EXPECT_EQ(clone->GetMarkerSize(), CSize(6, 4));
    EXPECT_EQ(clone->GetMinimumSize(), CSize(5, 5));
    EXPECT_EQ(clone->GetMaximumSize(), CSize(200, 300));
    EXPECT_TRUE(clone->IsSelected());
    // The clone holds the container's address but has not been added to it.
    EXPECT_EQ(clone->GetContainer(), &container);
    // Selecting the copy happened before it knew its container: nothing was broadcast.
    EXPECT_FALSE(container.IsModified());

    // Cloning left the group at 0, so a value is needed to show that Clear keeps it. Clear also
    // keeps title and type, while name, selection, container, marker size and limits return to
    // their defaults.
    clone->SetGroup(3);
    clone->Clear();
    // The rectangle is cleared first, under the constraints still in force (5 x 5).
    EXPECT_EQ(clone->GetRect(), CRect(0, 0, 5, 5));
    EXPECT_EQ(clone->GetName(), "");
    EXPECT_EQ(clone->GetTitle(), "T");
    EXPECT_EQ(clone->GetType(), "uml_other");
    EXPECT_EQ(clone->GetGroup(), 3);
    EXPECT_FALSE(clone->IsSelected());
    EXPECT_EQ(clone->GetContainer(), nullptr);
    EXPECT_EQ(clone->GetMarkerSize(), CSize(8, 8));
    EXPECT_EQ(clone->GetMinimumSize(), CSize(1, 1));
    EXPECT_EQ(clone->GetMaximumSize(), CSize(-1, -1));
}

TEST(DiagramEntityRect, IntersectsRectNeedsSharedArea)
{
    CDiagramEntity e;
    e.SetRect(10, 10, 20, 20);
    EXPECT_TRUE(e.IntersectsRect(CRect(15, 15, 30, 30)));
    EXPECT_TRUE(e.IntersectsRect(CRect(30, 30, 15, 15))); // the argument is normalised
    EXPECT_TRUE(e.IntersectsRect(CRect(0, 0, 100, 100)));
    EXPECT_FALSE(e.IntersectsRect(CRect(20, 10, 30, 20))); // touches the right edge only
    EXPECT_FALSE(e.IntersectsRect(CRect(0, 0, 10, 10)));   // touches a corner only
    // The entity's own rectangle is normalised too.
    e.SetLeft(20);
    e.SetRight(10);
    EXPECT_TRUE(e.IntersectsRect(CRect(12, 12, 13, 13)));
}

// ---- Hit codes, markers and cursors -------------------------------------------------------------

TEST(DiagramEntityHit, HitCodesOnAWideRectangle)
{
    CDiagramEntity e;
    e.SetRect(0, 0, 100, 50);
    struct Case {
        CPoint point;
        int code;
    };
    // Markers are 8 x 8 and centred on the edge points, so they reach 4 units outside the
    // rectangle and take precedence over the body. Left and top borders count as inside, right and
    // bottom do not: (46,50) hits the bottom marker spanning 46 to 54, (4,4) has just left the
    // corner marker, and (100,10) is outside the body.
    const Case cases[] = {
        {{103, 52}, HIT_BOTTOM_RIGHT}, {{50, -3}, HIT_TOP},   {{50, 25}, HIT_BODY},      {{120, 25}, HIT_NONE},
        {{-4, -4}, HIT_TOP_LEFT},      {{4, 4}, HIT_BODY},    {{0, 0}, HIT_TOP_LEFT},    {{103, -4}, HIT_TOP_RIGHT},
        {{-4, 53}, HIT_BOTTOM_LEFT},   {{46, 50}, HIT_BOTTOM}, {{-1, 25}, HIT_LEFT},     {{103, 21}, HIT_RIGHT},
        {{100, 10}, HIT_NONE},         {{90, 40}, HIT_BODY},  {{104, 54}, HIT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(e.GetHitCode(c.point), c.code);
        EXPECT_EQ(e.GetHitCode(c.point, CRect(0, 0, 100, 50)), c.code);
    }
}

TEST(DiagramEntityHit, OverlappingMarkersTheLastOneWins)
{
    CDiagramEntity e;
    // On a narrow rectangle the three top markers overlap; (1, 0) lies in all three.
    EXPECT_EQ(e.GetHitCode(CPoint(1, 0), CRect(0, 0, 4, 10)), HIT_TOP_RIGHT);
    // Left and right centre markers overlap the same way; right is tested last.
    EXPECT_EQ(e.GetHitCode(CPoint(1, 5), CRect(0, 0, 4, 10)), HIT_RIGHT);
}

TEST(DiagramEntityHit, MarkerRects)
{
    CDiagramEntity e;
    const CRect r(0, 0, 100, 50);
    EXPECT_EQ(e.GetMarkerRect(HIT_TOP_LEFT, r), CRect(-4, -4, 4, 4));
    EXPECT_EQ(e.GetMarkerRect(HIT_TOP, r), CRect(46, -4, 54, 4));
    EXPECT_EQ(e.GetMarkerRect(HIT_TOP_RIGHT, r), CRect(96, -4, 104, 4));
    EXPECT_EQ(e.GetMarkerRect(HIT_BOTTOM_LEFT, r), CRect(-4, 46, 4, 54));
    EXPECT_EQ(e.GetMarkerRect(HIT_BOTTOM, r), CRect(46, 46, 54, 54));
    EXPECT_EQ(e.GetMarkerRect(HIT_BOTTOM_RIGHT, r), CRect(96, 46, 104, 54));
    EXPECT_EQ(e.GetMarkerRect(HIT_LEFT, r), CRect(-4, 21, 4, 29));
    EXPECT_EQ(e.GetMarkerRect(HIT_RIGHT, r), CRect(96, 21, 104, 29));
    // A code without a marker yields an empty rectangle at the origin, even for the largest
    // unsigned value, so callers may pass codes unchecked.
    for (unsigned code : {0u, 1u, 10u, 0xFFFFFFFFu}) EXPECT_EQ(e.GetMarkerRect(code, r), CRect(0, 0, 0, 0));

    // Odd marker sizes halve downwards; a reversed rectangle's centre truncates toward zero.
    e.SetMarkerSize(CSize(7, 5));
    // Halves of 7 and 5 are 3 and 2, and the centre is -5 / 2 = -2. The marker therefore spans -5
    // to 1 and -2 to 2, one unit smaller than the set size in both directions.
    EXPECT_EQ(e.GetMarkerRect(HIT_TOP, CRect(0, 0, -5, 10)), CRect(-5, -2, 1, 2));
}

TEST(DiagramEntityHit, CursorPerHitCode)
{
    CDiagramEntity e;
    // The index is the hit code, so this list depends on the numeric order of the HIT_ values.
    // Diagonally opposite corners share a cursor, as do opposite edges.
    const CursorId expected[] = {CursorId::None,     CursorId::SizeAll,  CursorId::SizeNWSE, CursorId::SizeNS,
                                 CursorId::SizeNESW, CursorId::SizeNESW, CursorId::SizeNS,   CursorId::SizeNWSE,
                                 CursorId::SizeWE,   CursorId::SizeWE,   CursorId::None};
    for (int code = 0; code <= 10; ++code) EXPECT_EQ(e.GetCursor(code), expected[code]) << code;
    EXPECT_EQ(e.GetCursor(-1), CursorId::None);
}

// ---- Drawing -----------------------------------------------------------------------------------

TEST(DiagramEntityDraw, DrawsTheZoomedRectangleThenTheMarkers)
{
    CDiagramEntity e;
    // The fractions show that zooming comes before rounding, and that it rounds rather than
    // truncates: 10.25 * 2 = 20.5 becomes 21, and 70.2 * 2 = 140.4 becomes 140.
    e.SetRect(10.25, 20, 110, 70.2);
    CRecordingSurface surface;
    e.DrawAtZoom(surface, 2.0);
    EXPECT_DOUBLE_EQ(e.GetZoom(), 2.0);
    EXPECT_EQ(surface.Lines(), (std::vector<std::string>{"SelectPen BLACK_PEN", "SelectBrush WHITE_BRUSH",
                                                         "Rectangle 21,40,220,140"}));

    surface.ClearLines();
    e.Select(true);
    // Markers are placed on the zoomed rectangle but keep their 8 x 8 size. The top one is centred
    // at (21 + 220) / 2 = 120 and spans 116 to 124; the side ones are centred at (40 + 140) / 2 =
    // 90.
    e.DrawAtZoom(surface, 2.0);
    // Markers: top-left, top, top-right, bottom-left, bottom, bottom-right, then right before left.
    EXPECT_EQ(surface.Lines(),
              (std::vector<std::string>{"SelectPen BLACK_PEN", "SelectBrush WHITE_BRUSH", "Rectangle 21,40,220,140",
                                        "SelectBrush BLACK_BRUSH", "Rectangle 17,36,25,44", "Rectangle 116,36,124,44",
                                        "Rectangle 216,36,224,44", "Rectangle 17,136,25,144",
                                        "Rectangle 116,136,124,144", "Rectangle 216,136,224,144",
                                        "Rectangle 216,86,224,94", "Rectangle 17,86,25,94"}));
}

TEST(DiagramEntityDraw, MarkersUseTheCurrentPen)
{
    CDiagramEntity e;
    CRecordingSurface surface;
    surface.SelectPen(CPen::Create(PS_SOLID, 3, RGB(1, 2, 3)));
    // Drops what choosing the pen recorded, so that the count below sees only pens selected by
    // DrawSelectionMarkers itself.
    surface.ClearLines();
    e.DrawSelectionMarkers(surface, CRect(0, 0, 10, 10));
    EXPECT_EQ(surface.LinesStartingWith("SelectPen").size(), 0u);
    EXPECT_EQ(surface.GetPen(), CPen::Create(PS_SOLID, 3, RGB(1, 2, 3)));
    EXPECT_EQ(surface.LinesStartingWith("Rectangle").size(), 8u);
}

// ---- Commands, groups, menu and property dialog --------------------------------------------------

class DiagramEntityCommands : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* title : {"a", "b", "c"}) {
            auto e = MakeEntity(title);
            // The plain pointer is taken before the move, since the unique_ptr is empty
            // afterwards. It can be used only as long as the container keeps the entity.
            entities.push_back(e.get());
            container.Add(std::move(e));
        }
        // Whatever adding did to the flag is undone, so a test sees its own changes alone.
        container.SetModified(false);
    }
    // Joins the one-letter titles in container order, with the front entity last: "acb" means that
    // b is in front. The loop relies on GetAt returning null past the end.
    std::string Order() const
    {
        std::string order;
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i) order += e->GetTitle();
        return order;
    }
    CDiagramEntityContainer container;
    std::vector<CDiagramEntity*> entities;
};

TEST_F(DiagramEntityCommands, SelectedEntityActsOnItsCommands)
{
    struct Case {
        unsigned command;
        const char* order;
    };
    // With b in the middle of three, one step up equals going to the front and one step down
    // equals going to the back. The copy made by duplicating goes to the end, which gives "abcb".
    const Case cases[] = {{ID_ENTITY_UP, "acb"},       {ID_ENTITY_DOWN, "bac"},    {ID_ENTITY_TO_FRONT, "acb"},
                          {ID_ENTITY_TO_BACK, "bac"},  {ID_ENTITY_DUPLICATE, "abcb"}, {ID_ENTITY_CUT, "ac"},
                          {ID_ENTITY_COPY, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        container.RemoveAll();
        // RemoveAll leaves these pointers without their entities, so they are dropped before SetUp
        // fills the list again. Otherwise entities[1] would still be the b of the previous row.
        entities.clear();
        SetUp();
        CDiagramEntity* b = entities[1];
        container.SetModified(false);
        b->Select(true);
        EXPECT_TRUE(b->HandleCommand(c.command, nullptr, nullptr));
        EXPECT_EQ(Order(), c.order);
        if (c.command == ID_ENTITY_CUT || c.command == ID_ENTITY_COPY) {
            EXPECT_EQ(container.GetPasteCount(), 1);
        }
        if (c.command == ID_ENTITY_DUPLICATE) {
            EXPECT_FALSE(b->IsSelected());               // the original lets go of the selection
            EXPECT_TRUE(container.GetAt(3)->IsSelected()); // the copy has it
        }
        // The flag was reset before b was selected, so the copy row also shows that selecting an
        // entity outside any group sends no broadcast, which would have marked the container as
        // modified.
        EXPECT_EQ(container.IsModified(), c.command != ID_ENTITY_COPY);
    }
}

TEST_F(DiagramEntityCommands, UnselectedOrHomelessEntitiesIgnoreCommands)
{
    // The loop depends on the command numbers being consecutive from cut (100) to back (107).
    // Properties (103) lies in between and is covered too.
    for (unsigned command = ID_ENTITY_CUT; command <= ID_ENTITY_TO_BACK; ++command) {
        EXPECT_FALSE(entities[1]->HandleCommand(command, nullptr, nullptr)) << command;
    }
    EXPECT_EQ(Order(), "abc");

    CDiagramEntity loose;
    loose.Select(true);
    // The numbers 99 and 109 lie just outside the command range and must be ignored as well.
    for (unsigned command : {ID_ENTITY_CUT, ID_ENTITY_COPY, ID_ENTITY_DUPLICATE, ID_ENTITY_UP, ID_ENTITY_DOWN,
                             ID_ENTITY_TO_FRONT, ID_ENTITY_TO_BACK, 99u, 109u})
        EXPECT_FALSE(loose.HandleCommand(command, nullptr, nullptr)) << command;
    // Properties needs no container: it acts whenever the entity is selected.
    EXPECT_TRUE(loose.HandleCommand(ID_ENTITY_PROPERTIES, nullptr, nullptr));
    EXPECT_FALSE(container.IsModified());
}

TEST_F(DiagramEntityCommands, SelectingAGroupMemberSelectsTheGroup)
{
    auto d = MakeEntity("d");
    CDiagramEntity* dp = d.get();
    container.Add(std::move(d));
    entities[0]->SetGroup(5);
    entities[2]->SetGroup(5);
    dp->SetGroup(6);
    container.SetModified(false);

    entities[2]->Select(true);
    EXPECT_TRUE(entities[0]->IsSelected());
    EXPECT_FALSE(entities[1]->IsSelected());
    EXPECT_TRUE(entities[2]->IsSelected());
    EXPECT_FALSE(dp->IsSelected());
    EXPECT_TRUE(container.IsModified()); // every delivery of the broadcast counts as a change

    // Unselecting one member leaves the others selected.
    entities[2]->Select(false);
    EXPECT_TRUE(entities[0]->IsSelected());

    // 108 never stops a broadcast, and only a sender of the same group selects.
    EXPECT_FALSE(entities[1]->HandleCommand(ID_ENTITY_SELECT_GROUP, entities[0], nullptr));
    EXPECT_FALSE(entities[1]->IsSelected());
    EXPECT_FALSE(dp->HandleCommand(ID_ENTITY_SELECT_GROUP, nullptr, nullptr));
    EXPECT_FALSE(dp->IsSelected());

    // Outside a container there is nobody to tell.
    CDiagramEntity loose;
    loose.SetGroup(5);
    // Unselected first, because it was still selected from above and the check after loose.Select
    // would otherwise fail without any broadcast.
    entities[0]->Select(false);
    loose.Select(true);
    EXPECT_FALSE(entities[0]->IsSelected());
}

TEST(DiagramEntityMenu, ContextMenuGoesThroughTheHostToTheParent)
{
    CFakeWindowHost host;
    CCommandWindow window;
    window.AttachHost(&host);
    CDiagramEntity e;

    // One answer is queued for the first menu. The second showing finds none, which stands for a
    // dismissed menu.
    host.QueueMenuAnswer(ID_ENTITY_TO_FRONT);
    e.ShowContextMenu(CPoint(1200, 700), &window);
    ASSERT_EQ(host.ShownMenus().size(), 1u);
    EXPECT_EQ(host.MenuPoints()[0], CPoint(1200, 700));
    std::vector<std::string> items;
    for (const auto& item : host.ShownMenus()[0].Items()) {
        EXPECT_FALSE(item.greyed);
        items.push_back(item.separator ? "-" : item.text + "=" + std::to_string(item.id));
    }
    // The items follow the order on screen, not the order of their numbers: Properties has 103 but
    // comes last.
    EXPECT_EQ(items, (std::vector<std::string>{"Cut=100", "Copy=101", "Duplicate=102", "-", "Up=104", "Down=105",
                                               "To front=106", "To back=107", "-", "Properties=103"}));
    // The choice arrives as a command of the parent window. The entity is neither selected nor in
    // a container here, so it plays no further part.
    EXPECT_EQ(window.commands, (std::vector<unsigned>{ID_ENTITY_TO_FRONT}));

    // Dismissing the menu sends nothing.
    e.ShowContextMenu(CPoint(0, 0), &window);
    EXPECT_EQ(host.ShownMenus().size(), 2u);
    EXPECT_EQ(window.commands.size(), 1u);

    // Without a window or a host there is nowhere to show it.
    CCommandWindow hostless;
    e.ShowContextMenu(CPoint(0, 0), &hostless);
    e.ShowContextMenu(CPoint(0, 0), nullptr);
    EXPECT_EQ(host.ShownMenus().size(), 2u);
    EXPECT_TRUE(hostless.commands.empty());
}

TEST(DiagramEntityDialog, ShowCreatesTheWindowOnceAndHideKeepsIt)
{
    // Declared before the entity and so destroyed after it, which keeps the shell alive as long as
    // the dialog whose window it created.
    CFakeShell shell;
    CFakeWindowHost host;
    CCommandWindow editor;
    editor.AttachHost(&host);
    CDialogEntity e;
    CCountingPropertyDlg& dialog = e.Dialog();

    e.ShowPropertyDialog(&editor, false); // hiding before there is a window creates nothing
    EXPECT_EQ(shell.DialogsCreated(), 0);

    e.ShowPropertyDialog(&editor, true);
    ASSERT_EQ(shell.DialogsCreated(), 1);
    CFakeDialogWindow* window = shell.LastDialog();
    EXPECT_EQ(window->Template().id, 339u);
    EXPECT_EQ(window->GetCaption(), "Test properties");
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->FocusCount(), 1);
    // SetValues runs on each show and on a change of the rectangle but not on hiding, so the
    // counter goes 1, 2, 3 through this test.
    EXPECT_EQ(dialog.setValuesCalls, 1);
    EXPECT_EQ(dialog.GetRedrawWindow(), &editor);
    EXPECT_EQ(dialog.GetEntity(), &e);

    e.ShowPropertyDialog(&editor, false);
    EXPECT_FALSE(window->IsVisible());
    e.ShowPropertyDialog(&editor, true);
    EXPECT_EQ(shell.DialogsCreated(), 1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(dialog.setValuesCalls, 2);

    // A change of the rectangle refreshes the dialog.
    e.SetRect(1, 1, 50, 50);
    EXPECT_EQ(dialog.setValuesCalls, 3);

    // OK repaints the editor, hides the dialog and hands the focus back.
    window->Click(IDOK);
    // The repaint is counted at the editor's host because the window passed to ShowPropertyDialog
    // became the dialog's redraw window.
    EXPECT_EQ(host.Redraws(), 1);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(host.HasFocus());
}

TEST(DiagramEntityDialog, CancelAndCloseOnlyHide)
{
    CFakeShell shell;
    CFakeWindowHost host;
    CCommandWindow editor;
    editor.AttachHost(&host);
    CDialogEntity e;
    e.ShowPropertyDialog(&editor, true);
    CFakeDialogWindow* window = shell.LastDialog();
    ASSERT_NE(window, nullptr);

    window->Click(IDCANCEL);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(host.HasFocus());
    e.ShowPropertyDialog(&editor, true);
    // Works on the pointer fetched before the cancel: hiding keeps the window, so the second show
    // brings back the same one.
    window->Close();
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(host.Redraws(), 0);
}

TEST(DiagramEntityDialog, NoDialogOrNoWindowIsHarmless)
{
    CFakeShell shell;
    CDiagramEntity plain;
    plain.ShowPropertyDialog(nullptr, true);
    EXPECT_EQ(shell.DialogsCreated(), 0);

    // The default shell makes no windows: the dialog stays without one and nothing breaks.
    CDialogEntity e;
    {
        // SetShell returns the shell it replaces. That one has to be put back before the last
        // step, which expects a window to be created.
        CShell* previous = SetShell(nullptr);
        e.ShowPropertyDialog(nullptr, true);
        EXPECT_FALSE(e.Dialog().HasWindow());
        EXPECT_FALSE(e.Dialog().IsVisible());
        SetShell(previous);
    }
    // A later show, with windows available, creates it then.
    e.ShowPropertyDialog(nullptr, true);
    EXPECT_TRUE(e.Dialog().HasWindow());
}

TEST(DiagramEntityDialog, PropertiesCommandShowsTheDialog)
{
    CFakeShell shell;
    // This editor has no host, yet the dialog still opens, because its window comes from the
    // shell. The editor serves as the parent argument and ends up as the redraw window.
    CCommandWindow editor;
    CDialogEntity e;
    EXPECT_FALSE(e.HandleCommand(ID_ENTITY_PROPERTIES, nullptr, &editor)); // not selected
    EXPECT_EQ(shell.DialogsCreated(), 0);
    e.Select(true);
    EXPECT_TRUE(e.HandleCommand(ID_ENTITY_PROPERTIES, nullptr, &editor));
    ASSERT_EQ(shell.DialogsCreated(), 1);
    EXPECT_TRUE(shell.LastDialog()->IsVisible());
    EXPECT_EQ(e.Dialog().GetRedrawWindow(), &editor);
}

} // namespace
} // namespace potflow::test

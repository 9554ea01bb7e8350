// Minimum sizes, attach points and the fixed shape of the interface. Text is measured on the fake
// shell's screen surface: a character of a font of height h is |h| / 2 pixels wide, so a bold title
// of height -12 takes 6 pixels per character.

#include "FakeShell.h"
#include "domain/UMLEntityContainer.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace potflow {
namespace {

using test::CFakeShell;

TEST(UMLClassBoxSize, MinimumFollowsRowsStereotypeAndProperties)
{
    CFakeShell shell;
    struct Case {
        const char* label;
        const char* line;
        CSize minimum;
    };
    const std::vector<Case> cases = {
        // 3 * 8 + 14 * 3 = 66, rounded to 64; the width 85 rounded to 88.
        {"empty", "uml_class:0,0,10,10,CLASS,1,0,,Arial,0,,,0,0,0;", {88, 64}},
        // Stereotype, two properties, two upper and one lower row: 24 + 14 * 7 = 122 -> 120.
        {"full", "uml_class:0,0,10,10,C,1,0,,Arial,0,st,a=1#b=2,0,2,1,0|0|a|||||,0|0|b|||||,0|0|f||||0|0||;",
         {88, 120}},
        // Hidden attributes show one "..." line, hidden operations none when there are none:
        // 24 + 14 * (1 + 1 + 1) = 66 -> 64.
        {"hidden", "uml_class:0,0,10,10,C,1,0,,Arial,0,,,4,2,0,0|0|a|||||,0|0|b|||||;", {88, 64}},
        // Only public rows: one of two attributes shown, plus "...": 24 + 14 * (2 + 1 + 1) = 80.
        {"public", "uml_class:0,0,10,10,C,1,0,,Arial,0,,,1,2,0,0|2|a|||||,0|0|b|||||;", {88, 80}},
        // A title of 20 characters: 120 + 16 = 136.
        {"wide title", "uml_class:0,0,10,10,ABCDEFGHIJKLMNOPQRST,1,0,,Arial,0,,,0,0,0;", {136, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CUMLEntityClass box;
        ASSERT_TRUE(box.FromString(c.line));
        EXPECT_EQ(box.GetMinimumSize(), c.minimum);
        EXPECT_EQ(box.GetRect(), CRect(0, 0, c.minimum.cx, c.minimum.cy));
    }
}

TEST(UMLClassBoxSize, WithoutAScreenTheDefaultWidthRules)
{
    CFakeShell shell;
    shell.SetHasScreen(false);
    CUMLEntityClass box;
    box.SetTitle("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(box.GetMinimumSize(), CSize(88, 64));
}

TEST(UMLClassBoxSize, GrowsToANewTitleAndFollowsTheZoom)
{
    CFakeShell shell;
    CUMLEntityClassTemplate box;
    box.SetRect(10, 20, 98, 84);
    box.SetTitle("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(box.GetRect(), CRect(10, 20, 146, 84));

    // A larger box stays as it is.
    box.SetRect(10, 20, 300, 300);
    box.SetTitle("X");
    EXPECT_EQ(box.GetMinimumSize(), CSize(88, 64));
    EXPECT_EQ(box.GetRect(), CRect(10, 20, 300, 300));

    // At zoom 2 a line is 28 high: 24 + 28 * 3 = 108 -> 112.
    CUMLEntityClass zoomed;
    zoomed.SetZoom(2.0);
    zoomed.UpdateMinimumSize();
    EXPECT_EQ(zoomed.GetMinimumSize(), CSize(88, 112));
}

TEST(UMLPackageSize, TitleWidthSetsTheMinimumWidth)
{
    CFakeShell shell;
    struct Case {
        const char* title;
        int width;
    };
    const std::vector<Case> cases = {
        {"", 112},
        {"ABCDEFGHIJKLMNOP", 112},          // 96 + 16 = 112: not wider than the default
        {"ABCDEFGHIJKLMNOPQ", 120},         // 102 + 16 = 118 -> 120
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 168}, // 150 + 16 = 166 -> 168
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CUMLEntityPackage package;
        package.SetRect(0, 0, 112, 80);
        package.SetTitle(c.title);
        EXPECT_EQ(package.GetMinimumSize(), CSize(c.width, 80));
        EXPECT_EQ(package.GetRect(), CRect(0, 0, c.width, 80));
        // Later recalculations keep it.
        package.UpdateMinimumSize();
        package.SetTitle(c.title);
        EXPECT_EQ(package.GetMinimumSize(), CSize(c.width, 80));
    }

    shell.SetHasScreen(false);
    CUMLEntityPackage unmeasured;
    unmeasured.SetTitle("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(unmeasured.GetMinimumSize(), CSize(112, 80));
}

TEST(UMLPackageAttach, SidesAndTheTab)
{
    CUMLEntityPackage package;
    package.SetRect(10, 20, 122, 100);
    const std::vector<std::pair<int, CPoint>> expected = {
        {ATTACH_LEFT, {10, 60}},   {ATTACH_RIGHT, {122, 60}}, {ATTACH_TOP, {50, 20}},
        {ATTACH_BOTTOM, {66, 100}}, {ATTACH_START, {-1, -1}}, {3, {-1, -1}},
    };
    for (double zoom : {1.0, 2.0}) {
        // The top point is the middle of the tab at every zoom: 5 marker widths in paper units.
        package.SetZoom(zoom);
        for (const auto& [side, point] : expected) {
            SCOPED_TRACE(side);
            EXPECT_EQ(package.GetAttachPoint(side), point);
        }
    }
}

TEST(UMLInterface, FixedSizeAndCursors)
{
    CUMLEntityInterface iface;
    iface.SetRect(0, 0, 100, 10);
    EXPECT_EQ(iface.GetRect(), CRect(0, 0, 32, 32));
    iface.SetRect(CRect(50, 50, 10, 10));
    EXPECT_EQ(iface.GetRect(), CRect(10, 10, 42, 42));

    EXPECT_EQ(iface.GetCursor(HIT_BODY), CursorId::SizeAll);
    for (int code : {HIT_NONE, HIT_TOP_LEFT, HIT_BOTTOM_RIGHT, HIT_RIGHT, 42}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(iface.GetCursor(code), CursorId::Arrow);
    }
}

TEST(UMLInterface, AWebPageOfABoxAtTheIntLimitStaysWithinIt)
{
    // A damaged file may place the box at the edge of int; a wide title spreads past it.
    CFakeShell shell;
    const int limit = std::numeric_limits<int>::max();
    CUMLEntityInterface iface;
    iface.SetRect(limit - 32, -limit - 1, limit, -limit + 31);
    iface.SetTitle(std::string(200, 'W'));
    const std::string html = iface.Export(EXPORT_HTML);
    EXPECT_EQ(html.find("width:-"), std::string::npos) << html;
    EXPECT_EQ(html.find("left:-"), std::string::npos) << html;
    EXPECT_NE(html.find("top:" + std::to_string(-limit - 1) + ";"), std::string::npos) << html;
}

TEST(UMLInterface, LinksAttachOnlyAtTheMiddlesOfTheSides)
{
    CUMLEntityInterface iface;
    iface.SetRect(40, 50, 72, 82);
    // Marker squares of half-width 4 around (40, 66), (56, 50), (72, 66) and (56, 82).
    const std::vector<std::pair<CPoint, int>> cases = {
        {{40, 66}, ATTACH_LEFT},  {{36, 62}, ATTACH_LEFT},   {{44, 66}, 0},  {{56, 50}, ATTACH_TOP},
        {{72, 66}, ATTACH_RIGHT}, {{56, 85}, ATTACH_BOTTOM}, {{56, 86}, 0},  {{40, 50}, 0},
        {{56, 66}, 0},            {{40, 55}, 0},
    };
    for (const auto& [point, side] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(iface.FindAttachSide(point), side);
    }
}

} // namespace
} // namespace potflow

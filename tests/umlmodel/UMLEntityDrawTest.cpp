// Drawing of the class-model boxes, compared call by call on the recording surface.

#include "RecordingSurface.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace potflow {
namespace {

using test::CRecordingSurface;
using Lines = std::vector<std::string>;

// The lines a surface recorded from `from` on.
Lines Tail(const CRecordingSurface& dc, std::size_t from)
{
    const auto& lines = dc.Lines();
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end());
}

TEST(UMLClassBoxDraw, RowsInTheirFontsHiddenRowsAndSeparators)
{
    // Only public rows; a static public attribute, a hidden private one, an abstract and a static
    // abstract operation (which make the title bold italic).
    CUMLEntityClass box;
    ASSERT_TRUE(box.FromString("uml_class:10,20,210,220,Shape,1,0,,Arial,14286847,entity,a=1#b=,1,2,2,"
                               "1|2|count|int|||||,0|0|hidden|int|||||,"
                               "2|2|area|double|||0|0||,3|2|make||||0|0||;"));
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 1.0);

    const Lines expected = {
        "SelectPen BLACK_PEN",
        "SelectBrush solid rgb(255,255,217)",
        "SetBkMode TRANSPARENT",
        "Rectangle 10,20,210,220",
        "SelectFont -12 400 Arial",
        "DrawText \"« entity »\" 18,24,202,216 CENTER|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 700 italic Arial",
        "DrawText \"Shape\" 18,38,202,52 CENTER|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 Arial",
        "DrawText \"{ a = 1\r\nb }\" 18,52,202,80 CENTER|TOP|WORDBREAK|NOPREFIX",
        "MoveTo 10,84",
        "LineTo 210,84",
        "SelectFont -12 400 underline Arial",
        "DrawText \"+count: int\" 14,84,206,98 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 Arial",
        "DrawText \"...\" 14,98,206,112 LEFT|TOP|SINGLELINE|NOPREFIX",
        "MoveTo 10,116",
        "LineTo 210,116",
        "SelectFont -12 400 italic Arial",
        "DrawText \"+area: double\" 14,120,206,134 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 italic underline Arial",
        "DrawText \"+make:\" 14,134,206,148 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 System",
        "SelectPen BLACK_PEN",
        "SelectBrush WHITE_BRUSH",
        "SetBkMode OPAQUE",
    };
    EXPECT_EQ(dc.Lines(), expected);
}

TEST(UMLClassBoxDraw, HiddenSectionsShowDotsAndZoomScalesEverything)
{
    // Both sections hidden, one row in each, no access markers: a "..." line for each section.
    CUMLEntityClass box;
    ASSERT_TRUE(box.FromString("uml_class:0,0,100,100,C,1,0,,Arial,0,,,14,1,1,0|0|a|||||,0|0|f||||0|0||;"));
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 2.0);

    // cut 16, half 8, line height 28, font height -24.
    EXPECT_TRUE(dc.Has("Rectangle 0,0,200,200"));
    EXPECT_TRUE(dc.Has("SelectFont -24 700 Arial"));
    EXPECT_TRUE(dc.Has("DrawText \"C\" 16,8,184,36 CENTER|TOP|SINGLELINE|NOPREFIX"));
    EXPECT_EQ(dc.LinesStartingWith("MoveTo"), (Lines{"MoveTo 0,44", "MoveTo 0,80"}));
    EXPECT_EQ(dc.LinesStartingWith("DrawText \"..."),
              (Lines{"DrawText \"...\" 8,44,192,72 LEFT|TOP|SINGLELINE|NOPREFIX",
                     "DrawText \"...\" 8,88,192,116 LEFT|TOP|SINGLELINE|NOPREFIX"}));
    EXPECT_EQ(dc.Count("DrawText \"a: \" 8,44,192,72 LEFT|TOP|SINGLELINE|NOPREFIX"), 0);
}

TEST(UMLClassBoxDraw, MarkersOffAndEmptySectionsKeepTheirSpace)
{
    CUMLEntityClass box;
    ASSERT_TRUE(box.FromString("uml_class:0,0,100,100,C,1,0,,Arial,0,,,2,0,1,0|2|f||||0|0||;"));
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 1.0);
    // No upper rows: the second separator sits a line lower; the operation shows without "+".
    EXPECT_EQ(dc.LinesStartingWith("MoveTo"), (Lines{"MoveTo 0,22", "MoveTo 0,40"}));
    EXPECT_TRUE(dc.Has("DrawText \"f:\" 4,44,96,58 LEFT|TOP|SINGLELINE|NOPREFIX"));
}

TEST(UMLTemplateBoxDraw, DottedParameterBoxOverTheTopRightCorner)
{
    CUMLEntityClassTemplate box;
    box.SetRect(10, 20, 98, 84);
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 1.0);
    EXPECT_EQ(dc.Count("SelectPen dot 1 rgb(0,0,0)"), 0); // no parameter, no dotted box

    box.SetParameterString("T");
    dc.ClearLines();
    box.DrawAtZoom(dc, 1.0);
    const int start = dc.IndexOf("SelectPen dot 1 rgb(0,0,0)");
    ASSERT_GT(start, 0);
    // The text is narrower than half the box (44): the dotted box is 44 + 16 wide, ending 8 right
    // of the box and 4 below its top edge.
    const Lines expected = {
        "SelectPen dot 1 rgb(0,0,0)",
        "SelectFont -10 400 Arial",
        "Rectangle 46,4,106,24",
        "SetBkMode TRANSPARENT",
        "DrawText \"T\" 47,5,105,23 CENTER|VCENTER|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 System",
        "SetBkMode OPAQUE",
        "SelectBrush WHITE_BRUSH",
        "SelectPen BLACK_PEN",
    };
    EXPECT_EQ(Tail(dc, static_cast<std::size_t>(start)), expected);
    EXPECT_EQ(dc.Lines()[static_cast<std::size_t>(start) - 1], "SelectBrush WHITE_BRUSH");

    // A wider parameter widens the box to the left: 17 characters of 5 pixels.
    box.SetParameterString("LongParameterName");
    dc.ClearLines();
    box.DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.Has("Rectangle 5,4,106,24"));
}

TEST(UMLInterfaceDraw, CircleTitleAboveAndCornerMarkers)
{
    CUMLEntityInterface iface;
    iface.SetRect(100, 100, 132, 132);
    iface.SetTitle("IShape");
    iface.Select(true);
    CRecordingSurface dc;
    iface.DrawAtZoom(dc, 1.0);

    // The title (36 pixels) plus twice the marker width is 20 wider than the circle: 10 each side.
    const Lines expected = {
        "SelectPen BLACK_PEN",
        "SelectBrush solid rgb(255,255,217)",
        "Ellipse 100,100,132,132",
        "SetBkMode TRANSPARENT",
        "SelectFont -12 700 Arial",
        "DrawText \"IShape\" 90,86,142,100 CENTER|TOP|SINGLELINE",
        "SelectFont -12 400 System",
        "SetBkMode OPAQUE",
        "SelectPen BLACK_PEN",
        "SelectBrush WHITE_BRUSH",
        "SelectBrush BLACK_BRUSH",
        "Rectangle 96,96,104,104",
        "Rectangle 128,96,136,104",
        "Rectangle 96,128,104,136",
        "Rectangle 128,128,136,136",
    };
    EXPECT_EQ(dc.Lines(), expected);

    // A short title keeps the circle's width; no title draws no text.
    iface.SetTitle("I");
    dc.ClearLines();
    iface.DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.Has("DrawText \"I\" 100,86,132,100 CENTER|TOP|SINGLELINE"));
    iface.SetTitle("");
    dc.ClearLines();
    iface.DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.LinesStartingWith("DrawText").empty());
}

TEST(UMLPackageDraw, FolderWithTabAndTitle)
{
    CUMLEntityPackage package;
    package.SetRect(0, 0, 112, 80);
    package.SetTitle("Model");
    CRecordingSurface dc;
    package.DrawAtZoom(dc, 1.0);

    const Lines expected = {
        "SelectPen BLACK_PEN",
        "SelectBrush solid rgb(221,221,255)",
        "Rectangle 8,0,72,16",
        "Rectangle 0,15,112,80",
        "SetBkMode OPAQUE",
        "SetBkColor rgb(221,221,255)",
        "SelectFont -12 700 Arial",
        "DrawText \"Model\" 0,23,112,80 CENTER|TOP|SINGLELINE",
        "SelectFont -12 400 System",
        "SetBkColor rgb(255,255,255)",
        "SetBkMode OPAQUE",
        "SelectPen BLACK_PEN",
        "SelectBrush WHITE_BRUSH",
    };
    EXPECT_EQ(dc.Lines(), expected);

    // A box narrower than the tab's full width ends the tab one cut short of the right edge.
    CRecordingSurface narrow;
    package.Draw(narrow, CRect(0, 0, 60, 80));
    EXPECT_TRUE(narrow.Has("Rectangle 8,0,52,16"));
}

} // namespace
} // namespace potflow

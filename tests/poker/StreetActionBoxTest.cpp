// Street and action boxes: their line, reading, sizing, drawing, copying, menu and header import.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "PokerTestSupport.h"
#include "diagram/DiagramEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "poker/BoxDisplayFlags.h"
#include "poker/RowAccess.h"
#include "poker/SystemMenus.h"
#include "poker/UMLEntityElement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

namespace potflow {
namespace {

using test::CFakeShell;
using test::CFakeWindowHost;
using test::CRecordingSurface;
using test::FontOfText;

// The seven common fields (four edges, title, name, group) come first, and the colour 9109436 is
// 138 x 65536 + 255 x 256 + 188, which is RGB(188,255,138). The pair 1,1 before the first row
// counts the upper and lower rows; the last two fields, here empty and 0, are the font description
// and the text colour.
const char* const kNewStreetLine =
    "uml_element:10.000000,20.000000,122.000000,84.000000,PREFLOP,5,0,,Arial,9109436,,,0,1,1,0|0|Cards|||||,"
    "0|0|Pot||||0|0||,,0;";

class StreetActionBoxTest : public ::testing::Test {
protected:
    // A street box as the insert commands make it.
    static std::unique_ptr<CUMLEntityElement> MakeStreet(const std::string& kind, const std::string& cards = "",
                                                         const std::string& pot = "")
    {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(kind);
        box->SetBackgroundColor(STREET_BOX_COLOR);
        // Upper rows are attributes with their value in m_type, lower rows are operations with
        // theirs in m_returnType. The values are filled in before the row is moved into the box,
        // because the local pointer is empty afterwards.
        auto cardsRow = std::make_unique<CAttribute>("Cards");
        cardsRow->m_type = cards;
        box->AddAttribute(std::move(cardsRow));
        auto potRow = std::make_unique<COperation>("Pot");
        potRow->m_returnType = pot;
        box->AddOperation(std::move(potRow));
        return box;
    }

    // Built with the fixture, so it is there before a test body makes its first box and outlives
    // the boxes the body owns. Tests switch its screen off or queue file picks on it; GoogleTest
    // makes a new fixture for each test, so none of that carries over.
    CFakeShell m_shell;
};

TEST_F(StreetActionBoxTest, NewBoxHasTheConstructionValues)
{
    CUMLEntityElement box;
    EXPECT_EQ(box.GetType(), "uml_element");
    EXPECT_EQ(box.GetTitle(), "ELEMENT");
    EXPECT_EQ(box.GetDefaultSize(), CSize(110, 64));
    // The default width of 110 shows up as a minimum of 112, which is 14 x 8; the height of 64 is
    // a multiple of 8 already.
    EXPECT_EQ(box.GetMinimumSize(), CSize(112, 64));
    EXPECT_EQ(box.GetMaximumSize(), CSize(-1, -1));
    EXPECT_EQ(box.GetBackgroundColor(), RGB(255, 255, 217));
    EXPECT_EQ(box.GetFontRecord().lfHeight, -12);
    EXPECT_EQ(box.GetFontRecord().lfWeight, 0);
    EXPECT_EQ(box.GetFontRecord().lfFaceName, "Arial");
    EXPECT_EQ(box.GetTextColor(), 0u);
    EXPECT_EQ(box.GetPropertyDialogTemplate(), 339u);
    EXPECT_NE(box.GetPropertyDialog(), nullptr);
    EXPECT_EQ(box.GetAttributes().GetSize(), 0);
    EXPECT_EQ(box.GetOperations().GetSize(), 0);
}

TEST_F(StreetActionBoxTest, WorkedStreetLineIsWrittenAndReadBack)
{
    auto box = MakeStreet("PREFLOP");
    box->SetName("5");
    // 112 by 64 is exactly the minimum of a street box, so the box does not grow and the edges are
    // written as they were set.
    box->SetRect(10, 20, 122, 84);
    EXPECT_EQ(box->GetString(), kNewStreetLine);

    CUMLEntityElement read;
    ASSERT_TRUE(read.FromString(kNewStreetLine));
    EXPECT_EQ(read.GetTitle(), "PREFLOP");
    EXPECT_EQ(read.GetName(), "5");
    EXPECT_EQ(read.GetBackgroundColor(), STREET_BOX_COLOR);
    ASSERT_EQ(read.GetAttributes().GetSize(), 1);
    EXPECT_EQ(read.GetAttributes().GetAt(0)->m_name, "Cards");
    ASSERT_EQ(read.GetOperations().GetSize(), 1);
    EXPECT_EQ(read.GetOperations().GetAt(0)->m_name, "Pot");
    // Writing the box again and comparing the whole line also covers the fields that are not asked
    // for one by one above.
    EXPECT_EQ(read.GetString(), kNewStreetLine);
}

TEST_F(StreetActionBoxTest, SeparatorsInTheValuesSurviveWritingAndReading)
{
    // Commas part the fields of a line, bars part the pieces of a row, and the colon ends the type
    // name. A value holding one of them must be written in another form and turned back on
    // reading, or the fields after it would shift.
    auto box = MakeStreet("FLOP", "As9d,4c", "12|5");
    box->SetStereotype("a:b");
    box->SetPackage("P,1");
    box->AddProperty(std::make_unique<CProperty>("note", "x,y|z"));
    box->SetFontDescription("fffffff4/0/0/0/190/0/0/0/0/0/0/0/0/Times New Roman");
    box->SetTextColor(RGB(255, 0, 0));
    box->SetDisplayFlags(DISPLAY_NO_MARKERS);
    const std::string line = box->GetString();

    CUMLEntityElement read;
    ASSERT_TRUE(read.FromString(line));
    EXPECT_EQ(read.GetAttributes().GetAt(0)->m_type, "As9d,4c");
    EXPECT_EQ(read.GetOperations().GetAt(0)->m_returnType, "12|5");
    EXPECT_EQ(read.GetStereotype(), "a:b");
    EXPECT_EQ(read.GetPackage(), "P,1");
    EXPECT_EQ(read.GetProperties().GetPropertyValue("note"), "x,y|z");
    EXPECT_EQ(read.GetFontRecord().lfFaceName, "Times New Roman");
    EXPECT_EQ(read.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(read.GetDisplayFlags(), DISPLAY_NO_MARKERS);
    // A second writing must give the same text, so a separator may be neither lost nor converted
    // twice on the way through.
    EXPECT_EQ(read.GetString(), line);
}

TEST_F(StreetActionBoxTest, TitleBecomesOneKindWord)
{
    CUMLEntityElement box;
    // Blanks and line ends go wherever they stand, inside the word too: " TU RN " with its line
    // break becomes "TURN".
    box.SetTitle(" TU RN \r\n");
    EXPECT_EQ(box.GetTitle(), "TURN");
}

TEST_F(StreetActionBoxTest, LineWithOnlyTheCommonFieldsReadsAnEmptyBox)
{
    // The box starts with rows and a colour of its own, so the checks below show that reading
    // clears what the line does not mention. Absent fields become zero or empty; they do not fall
    // back to the values of a new box.
    auto box = MakeStreet("RIVER", "Ah");
    ASSERT_TRUE(box->FromString("uml_element:0,0,10,10,BET,7,0"));
    EXPECT_EQ(box->GetTitle(), "BET");
    EXPECT_EQ(box->GetAttributes().GetSize(), 0);
    EXPECT_EQ(box->GetOperations().GetSize(), 0);
    EXPECT_EQ(box->GetBackgroundColor(), 0u);
    EXPECT_EQ(box->GetFontDescription(), "");
    EXPECT_EQ(box->GetTextColor(), 0u);
}

TEST_F(StreetActionBoxTest, RefusedLineLeavesTheBoxAsItWas)
{
    auto box = MakeStreet("FLOP", "Ah", "3");
    box->SetName("9");
    const std::string before = box->GetString();
    // Refused in turn for another type name, for five fields where seven are required, and for a
    // second colon. A line has to be judged before anything of the box is replaced, as the
    // comparison of the whole written line shows.
    for (const char* line : {"uml_player:0,0,10,10,BET,7,0;", "uml_element:0,0,10,10,BET;", "uml_element:0:0,1,2,3,a,b,0;"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(box->FromString(line));
        EXPECT_EQ(box->GetString(), before);
    }
}

TEST_F(StreetActionBoxTest, CountsInTheLineDecideWhichTokensAreRows)
{
    CUMLEntityElement box;
    // Two upper rows of which the first cannot be read, one lower row, then the font and colour.
    ASSERT_TRUE(box.FromString("uml_element:0,0,120,80,FLOP,3,0,,Arial,0,,,0,2,1,broken,0|0|Cards|Ah||||,"
                               "0|0|Pot|3|||0|0||,,255;"));
    // The count of 2 uses up two tokens, "broken" and the Cards row, although the first yields no
    // row. If an unreadable token were not counted, the Cards row would be followed by the wrong
    // split, and the font and the colour 255 would be taken from the wrong places.
    ASSERT_EQ(box.GetAttributes().GetSize(), 1);
    EXPECT_EQ(box.GetAttributes().GetAt(0)->m_type, "Ah");
    ASSERT_EQ(box.GetOperations().GetSize(), 1);
    EXPECT_EQ(box.GetOperations().GetAt(0)->m_returnType, "3");
    EXPECT_EQ(box.GetTextColor(), 255u);

    // Counts larger than the line read what is there and stop; negative counts count as none.
    CUMLEntityElement huge;
    // Each count fits a 32-bit int, but their sum of 4000000000 does not. Reading therefore has to
    // stop at the end of the tokens and cannot rely on an end position worked out from the counts.
    ASSERT_TRUE(huge.FromString("uml_element:0,0,120,80,FLOP,3,0,,Arial,0,,,0,2000000000,2000000000,0|0|Cards|||||"));
    EXPECT_EQ(huge.GetAttributes().GetSize(), 1);
    CUMLEntityElement negative;
    // With both counts taken as none, the token that looks like a row is read as the font
    // description. The next one, "x", is the colour and reads as 0, and the 9 is left over.
    ASSERT_TRUE(negative.FromString("uml_element:0,0,120,80,FLOP,3,0,,Arial,0,,,0,-5,-3,0|0|Cards|||||,x,9"));
    EXPECT_EQ(negative.GetAttributes().GetSize(), 0);
    EXPECT_EQ(negative.GetFontDescription(), "0|0|Cards|||||");
    EXPECT_EQ(negative.GetTextColor(), 0u);
}

TEST_F(StreetActionBoxTest, FontDescriptionAndColourAfterNoRowsDrawTheTexts)
{
    CUMLEntityElement box;
    // Both row counts are 0, so the two tokens right after them are the font description and the
    // colour. 255 is pure red, since a COLORREF keeps red in its low byte.
    ASSERT_TRUE(box.FromString("uml_element:0,0,112,64,CHECK,2,0,,Arial,9106685,,,0,0,0,"
                               "fffffff4/0/0/0/190/0/0/0/0/0/0/0/0/Times New Roman,255;"));
    EXPECT_EQ(box.GetAttributes().GetSize(), 0);
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 1.0);
    EXPECT_TRUE(dc.Has("SetTextColor rgb(255,0,0)"));
    // The title is drawn at -11 900, like that of a box without a font description, so just the
    // face name of the description shows here.
    EXPECT_EQ(FontOfText(dc, "CHECK"), "-11 900 Times New Roman");
}

TEST_F(StreetActionBoxTest, MinimumSizeFollowsZoomTitleAndScreen)
{
    struct Case {
        double zoom;
        bool screen;
        std::string title;
        CSize minimum;
    };
    // The expected sizes fit the nearest multiple of 8. At zoom 1 the three lines of a street add
    // up to 24 + 14 x 3 = 66 and give 64, 142 gives 144, and 108, halfway between 104 and 112,
    // gives 112. Without a screen the title has no measured width, so the long one stays at 112.
    const Case cases[] = {
        {1.0, true, "PREFLOP", {112, 64}},
        {2.0, true, "PREFLOP", {112, 112}},              // 3 x 8 + 28 x 3 = 108
        {1.0, true, "ABCDEFGHIJKLMNOPQRSTU", {144, 64}}, // 21 x 6 + 16 = 142
        {1.0, false, "ABCDEFGHIJKLMNOPQRSTU", {112, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " at " + std::to_string(c.zoom));
        // The screen is set before the box is made, because setting the title already measures the
        // text. The shell is shared by all rounds of the loop, so each case states its own
        // setting.
        m_shell.SetHasScreen(c.screen);
        auto box = MakeStreet(c.title);
        box->SetZoom(c.zoom);
        // The box was made before it got this zoom, so the minimum is worked out anew after
        // SetZoom; at zoom 2 the height must rise from 64 to 112.
        box->UpdateMinimumSize();
        EXPECT_EQ(box->GetMinimumSize(), c.minimum);
        const CRect r = box->GetRect();
        // The rectangle may be larger than the minimum but not smaller: a box whose minimum rises
        // is stretched to it.
        EXPECT_GE(r.Width(), c.minimum.cx);
        EXPECT_GE(r.Height(), c.minimum.cy);
    }
}

TEST_F(StreetActionBoxTest, HiddenRowsCountAsOneEllipsisLine)
{
    auto box = MakeStreet("FLOP");
    // The street has a single upper row, so swapping it for the ellipsis line leaves three lines
    // and the height unchanged.
    box->SetDisplayFlags(DISPLAY_NO_ATTRIBUTES);
    box->UpdateMinimumSize();
    EXPECT_EQ(box->GetVisibleAttributeCount(), 0);
    EXPECT_EQ(box->GetMinimumSize(), CSize(112, 64)); // "..." takes the place of the row

    // Two upper rows of which one is public, and the stereotype and a property: six lines.
    box->SetDisplayFlags(DISPLAY_ONLY_PUBLIC);
    auto pub = std::make_unique<CAttribute>("Size");
    pub->m_access = ROW_ACCESS_PUBLIC;
    box->AddAttribute(std::move(pub));
    box->SetStereotype("s");
    box->AddProperty(std::make_unique<CProperty>("k", "v"));
    // The new flags replace the old ones, so upper rows show again. Cards and Pot keep the access
    // they were made with, which is not public, and that leaves Size above and nothing below. The
    // minimum is read next without a call to UpdateMinimumSize, so it has to be up to date after
    // the additions.
    EXPECT_EQ(box->GetVisibleAttributeCount(), 1);
    EXPECT_EQ(box->GetVisibleOperationCount(), 0);
    // Upper: 1 + "..." = 2, lower: "..." = 1, stereotype 1, title 1, property 1: 24 + 14 x 6 = 108.
    EXPECT_EQ(box->GetMinimumSize(), CSize(112, 112));
}

TEST_F(StreetActionBoxTest, DrawsTheStreetCard)
{
    auto box = MakeStreet("PREFLOP", "As9d4c", "12.5");
    box->SetRect(0, 0, 112, 64);
    CRecordingSurface dc;
    box->DrawAtZoom(dc, 1.0);
    // Lines are 11 high with gaps of 4: the title runs from 4 to 15, the separator lies at 19, the
    // Cards row ends at 30, the next separator lies at 34 and Pot starts at 38. Across, a
    // character takes 5: "Cards: " moves the start from 4 to 39, the ace to 49 and " 9" with its
    // symbol to 64. A suit symbol counts as one character, although it is several bytes in UTF-8.
    const std::vector<std::string> expected = {
        "SelectPen BLACK_PEN",
        "SelectBrush solid rgb(188,255,138)",
        "SetBkMode TRANSPARENT",
        "Rectangle 0,0,112,64",
        "SelectFont -11 0 Arial",
        "SetTextColor rgb(0,0,0)",
        "SelectFont -11 900 Arial",
        "DrawText \"PREFLOP\" 8,4,104,15 CENTER|TOP|SINGLELINE|NOPREFIX",
        "MoveTo 0,19",
        "LineTo 112,19",
        "SelectFont -11 0 Arial",
        // Saved as "As9d4c", the cards are drawn one by one as rank and suit symbol in the suit's
        // colour: spades in the text colour, diamonds blue, clubs green.
        "DrawText \"Cards: \" 4,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SetTextColor rgb(0,0,0)",
        "DrawText \"A\u2660\" 39,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SetTextColor rgb(0,85,204)",
        "DrawText \" 9\u2666\" 49,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SetTextColor rgb(0,136,0)",
        "DrawText \" 4\u2663\" 64,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SetTextColor rgb(0,0,0)",
        "MoveTo 0,34",
        "LineTo 112,34",
        "DrawText \"Pot: 12.5\" 4,38,108,49 LEFT|TOP|SINGLELINE|NOPREFIX",
        "SelectFont -12 400 System",
        "SelectPen BLACK_PEN",
        "SelectBrush WHITE_BRUSH",
        "SetBkMode OPAQUE",
    };
    // The whole list is compared, so the order counts as well. The pen and brush come before the
    // rectangle they draw, and the last four lines put back font, pen, brush and background mode,
    // so that whatever is drawn next on the same surface does not inherit them.
    EXPECT_EQ(dc.Lines(), expected);
}

TEST_F(StreetActionBoxTest, DrawsStereotypePropertiesAndEllipsisLines)
{
    auto box = MakeStreet("RIVER", "Kd");
    box->SetStereotype("abstract");
    box->AddProperty(std::make_unique<CProperty>("a", "1"));
    // A property with an empty value is drawn by its name alone, "b", without an equals sign.
    box->AddProperty(std::make_unique<CProperty>("b", ""));
    box->SetDisplayFlags(DISPLAY_NO_ATTRIBUTES | DISPLAY_NO_OPERATIONS);
    box->SetRect(0, 0, 112, 200);
    CRecordingSurface dc;
    box->DrawAtZoom(dc, 1.0);
    const std::vector<std::string> texts = {
        "DrawText \"\xC2\xAB abstract \xC2\xBB\" 8,4,104,196 CENTER|TOP|SINGLELINE|NOPREFIX",
        "DrawText \"RIVER\" 8,15,104,26 CENTER|TOP|SINGLELINE|NOPREFIX",
        "DrawText \"{ a = 1\r\nb }\" 8,26,104,48 CENTER|TOP|WORDBREAK|NOPREFIX",
        // Title, stereotype and two properties: the first separator at 4 x 11 + 8.
        "DrawText \"...\" 4,52,108,63 LEFT|TOP|SINGLELINE|NOPREFIX",
        "DrawText \"...\" 4,71,108,82 LEFT|TOP|SINGLELINE|NOPREFIX",
    };
    EXPECT_EQ(test::DrawnTexts(dc), texts);
    EXPECT_EQ(FontOfText(dc, "RIVER"), "-11 0 Arial"); // abstract: not bold
    EXPECT_TRUE(dc.Has("MoveTo 0,52"));
    // The first ellipsis runs from 52 to 63; a gap of 4 gives this separator at 67, and another 4
    // gives the second ellipsis at 71.
    EXPECT_TRUE(dc.Has("MoveTo 0,67"));
}

TEST_F(StreetActionBoxTest, OnlyPublicRowsAndNoMarkers)
{
    CUMLEntityElement box;
    box.SetTitle("BET");
    // Its access is left as constructed, which is not public, so this row is the one the ellipsis
    // stands for below.
    auto hidden = std::make_unique<CAttribute>("Secret");
    box.AddAttribute(std::move(hidden));
    auto shown = std::make_unique<CAttribute>("Size");
    shown->m_access = ROW_ACCESS_PUBLIC;
    shown->m_type = "3bb";
    box.AddAttribute(std::move(shown));
    box.SetRect(0, 0, 112, 120);

    box.SetDisplayFlags(DISPLAY_ONLY_PUBLIC);
    CRecordingSurface dc;
    box.DrawAtZoom(dc, 1.0);
    // The plus sign marks the public row. "3bb" is not cards, so label and value are drawn in one
    // piece. The box has no lower rows, and no ellipsis is drawn for them: it stands for hidden
    // rows, not for an empty list.
    EXPECT_EQ(test::DrawnTexts(dc),
              (std::vector<std::string>{"DrawText \"BET\" 8,4,104,15 CENTER|TOP|SINGLELINE|NOPREFIX",
                                        "DrawText \"+Size: 3bb\" 4,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX",
                                        "DrawText \"...\" 4,30,108,41 LEFT|TOP|SINGLELINE|NOPREFIX"}));

    box.SetDisplayFlags(DISPLAY_ONLY_PUBLIC | DISPLAY_NO_MARKERS);
    // A new surface is used because the old one still holds the lines of the first drawing.
    CRecordingSurface plain;
    box.DrawAtZoom(plain, 1.0);
    EXPECT_TRUE(plain.Has("DrawText \"Size: 3bb\" 4,19,108,30 LEFT|TOP|SINGLELINE|NOPREFIX"));
}

TEST_F(StreetActionBoxTest, DrawsAtZoomTwoWithScaledFontAndCuts)
{
    auto box = MakeStreet("TURN", "Qs");
    box->SetRect(0, 0, 112, 112);
    CRecordingSurface dc;
    box->DrawAtZoom(dc, 2.0);
    EXPECT_TRUE(dc.Has("Rectangle 0,0,224,224"));
    // The height becomes 23 and not 2 x 11 = 22, so it is worked out for the zoom and not doubled
    // from the size at zoom 1. The margins do double: the title starts at 8 and ends at 8 + 23 =
    // 31, and the separator follows 8 lower at 39.
    EXPECT_EQ(FontOfText(dc, "TURN"), "-23 900 Arial");
    EXPECT_TRUE(dc.Has("DrawText \"TURN\" 16,8,208,31 CENTER|TOP|SINGLELINE|NOPREFIX"));
    EXPECT_TRUE(dc.Has("MoveTo 0,39")); // 23 + 16
    EXPECT_TRUE(dc.Has("DrawText \"Cards: \" 8,39,216,62 LEFT|TOP|SINGLELINE|NOPREFIX"));
    const auto& lines = dc.Lines();
    // Matching just the start of the line checks the symbol and leaves its position open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("DrawText \"Q\u2660\" ", 0) == 0; }));
}

TEST_F(StreetActionBoxTest, CloneIsTheSameKindWithEqualRows)
{
    auto box = MakeStreet("FLOP", "As9d4c", "7");
    box->SetStereotype("s");
    box->SetFontDescription("fffffff2/0/0/0/2bc/1/0/0/0/0/0/0/0/Courier");
    box->SetTextColor(RGB(0, 0, 255));
    box->AddProperty(std::make_unique<CProperty>("k", "v"));
    box->SetGroup(4);
    box->SetName("20");

    auto copy = box->Clone();
    auto* clone = dynamic_cast<CUMLEntityElement*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // A copy gets a name of its own, remembers the name of its source and belongs to no group.
    EXPECT_NE(clone->GetName(), "20");
    EXPECT_EQ(clone->GetCopiedFromName(), "20");
    EXPECT_EQ(clone->GetGroup(), 0);
    EXPECT_EQ(clone->GetFontRecord(), box->GetFontRecord());
    // Name and group are what sets the copy apart in the written line; once they are made equal,
    // the two lines must match in full.
    clone->SetName("20");
    clone->SetGroup(4);
    EXPECT_EQ(clone->GetString(), box->GetString());

    // The rows are copies of their own.
    clone->GetAttributes().GetAt(0)->m_type = "2c";
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "As9d4c");
}

TEST_F(StreetActionBoxTest, GrowingBoxTakesItsLinksAlongAndKeepsRoomForOffsets)
{
    CUMLEntityContainer container;
    auto owned = MakeStreet("FLOP");
    // The plain pointer is taken before the container becomes the owner, since the unique_ptr is
    // empty after the move. It stays usable as long as the container keeps the box.
    CUMLEntityElement* box = owned.get();
    box->SetName("box");
    box->SetRect(0, 0, 112, 64);
    container.Add(std::move(owned));

    // A horizontal link from the right side at offset 30, and a vertical one from the bottom at 150.
    auto right = std::make_unique<CUMLLineSegment>();
    right->SetRect(112, 30, 300, 30);
    // Links refer to their box by name, which is why the box was named before this point.
    right->SetAttachedName(ATTACH_START, "box");
    right->SetAttachedSide(ATTACH_START, ATTACH_RIGHT);
    right->SetStartOffset(30);
    CUMLLineSegment* link = right.get();
    container.Add(std::move(right));

    // 21 characters need 21 x 6 + 16 = 142, which becomes 144. The right side moves by 32 and the
    // link's start goes with it from 112 to 144, while its height of 30 stays.
    box->SetTitle("ABCDEFGHIJKLMNOPQRSTU"); // needs 144
    EXPECT_EQ(box->GetRect(), CRect(0, 0, 144, 64));
    EXPECT_EQ(link->GetRect().left, 144);
    EXPECT_EQ(link->GetRect().top, 30);

    auto down = std::make_unique<CUMLLineSegment>();
    down->SetRect(150, 64, 150, 300);
    down->SetAttachedName(ATTACH_START, "box");
    down->SetAttachedSide(ATTACH_START, ATTACH_BOTTOM);
    down->SetStartOffset(150);
    container.Add(std::move(down));
    box->UpdateMinimumSize();
    // The title needs no more than 144, but the link leaves the bottom side at 150. The minimum
    // has to keep that point on the box, and 150 becomes 152, a multiple of 8.
    EXPECT_EQ(box->GetMinimumSize(), CSize(152, 64));
}

TEST_F(StreetActionBoxTest, ContextMenuOffersImportAndTheEntityCommands)
{
    CUMLEntityElement box;
    // The host is declared before the window attached to it and so is destroyed after it.
    CFakeWindowHost host;
    test::CCommandWindow editor;
    editor.AttachHost(&host);
    // The answer is queued first, because the menu is shown and answered within the
    // ShowContextMenu call.
    host.QueueMenuAnswer(ID_ENTITY_IMPORT);
    box.ShowContextMenu(CPoint(1200, 600), &editor);

    ASSERT_EQ(host.ShownMenus().size(), 1u);
    EXPECT_EQ(host.MenuPoints()[0], CPoint(1200, 600));
    std::vector<std::string> items;
    for (const auto& item : host.ShownMenus()[0].Items())
        items.push_back(item.separator ? "-" : std::to_string(item.id) + " " + item.text);
    EXPECT_EQ(items, (std::vector<std::string>{"198 Import...", "-", "100 Cut", "101 Copy", "102 Duplicate", "-",
                                               "104 Up", "105 Down", "106 To front", "107 To back", "-",
                                               "103 Properties"}));
    // The chosen command reaches the editor window once, as a command; showing the menu does not
    // import anything by itself.
    EXPECT_EQ(editor.m_commands, std::vector<unsigned>{ID_ENTITY_IMPORT});
}

TEST_F(StreetActionBoxTest, ImportRebuildsTheRowsFromAHeader)
{
    const std::string path = ::testing::TempDir() + "/street_import.h";
    {
        // The inner block closes the stream, so the text is on disk before the import reads it.
        std::ofstream file(path);
        file << "class CHand : public CBase\n{\npublic:\n    int Deal(int count);\nprotected:\n    int m_cards;\n};\n";
    }
    auto box = MakeStreet("FLOP", "Ah", "3");

    // An empty pick stands for a cancelled dialog. The command still counts as handled and returns
    // true, so the result does not tell whether rows were imported.
    m_shell.QueueOpenFile(std::nullopt);
    EXPECT_TRUE(box->HandleCommand(ID_ENTITY_IMPORT, nullptr, nullptr)); // cancelled: nothing changes
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_name, "Cards");

    m_shell.QueueOpenFile(path);
    EXPECT_TRUE(box->HandleCommand(ID_ENTITY_IMPORT, nullptr, nullptr));
    // The cancelled dialog is recorded too, which makes the second pick the one at index 1.
    ASSERT_EQ(m_shell.OpenFilePicks().size(), 2u);
    EXPECT_EQ(m_shell.OpenFilePicks()[1].filter, (CFileFilters{{"*.h", {"*.h"}}}));
    ASSERT_EQ(box->GetAttributes().GetSize(), 1);
    // The old rows are replaced, not added to: the data member becomes the upper row and the
    // method the lower one. The base class is kept as a property, and the title remains the street
    // although the class is called CHand.
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_name, "m_cards");
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_access, ROW_ACCESS_PROTECTED);
    ASSERT_EQ(box->GetOperations().GetSize(), 1);
    EXPECT_EQ(box->GetOperations().GetAt(0)->m_name, "Deal");
    EXPECT_EQ(box->GetProperties().GetPropertyValue("baseClass"), "public CBase");
    EXPECT_EQ(box->GetTitle(), "FLOP");

    // A file without a class, or one that does not exist, keeps the rows.
    const std::string empty = ::testing::TempDir() + "/street_import_empty.h";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // ImportHeader opens it.
    std::ofstream(empty) << "int x;\n";
    EXPECT_FALSE(box->ImportHeader(empty));
    EXPECT_FALSE(box->ImportHeader(::testing::TempDir() + "/no_such_header.h"));
    // One row above and one below are those of the earlier import; a failed import must find out
    // that it has no class before it clears anything.
    EXPECT_EQ(box->GetAttributes().GetSize(), 1);
    EXPECT_EQ(box->GetOperations().GetSize(), 1);
}

} // namespace
} // namespace potflow

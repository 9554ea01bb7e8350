// The web page of a drawing: every entity's elements, the page around them, the crossings of lines,
// escaping of the drawing's texts, and the page written to disk with its pictures.

#include "FakeShell.h"
#include "domain/GifWriter.h"
#include "domain/HtmlText.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/WebPageBuilder.h"
#include "domain/WebPagePictures.h"
#include "domain/WebPageWriter.h"
#include "poker/BoxDisplayFlags.h"
#include "poker/RowAccess.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <thread>

namespace potflow {
namespace {

namespace fs = std::filesystem;
using test::CFakeShell;
using ::testing::HasSubstr;
using ::testing::Not;

// The built-in header of a drawing without a page title.
const CStringArray kBuiltInHeader = {
    "<html>",
    "<head>",
    "<title>Potflow</title>",
    "<meta name=\"generator\" content=\"Potflow\">",
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">",
    "</head>",
    "<body>",
};

// The expected element of a centred part, as in the title of a box. The text is put in as it
// stands, so callers pass finished HTML with escapes and bold tags already in it. The string is
// compared character for character, which makes the order of the style declarations part of what
// the tests hold fixed.
std::string CentrePart(int left, int top, int width, int height, const std::string& colour, const std::string& text)
{
    return Format("<div style='position:absolute;overflow:hidden;left:%i;top:%i;width:%i;height:%i;border:1px solid "
                  "black;background-color:#%s;font-size:12;font-family:Arial;text-align:center;'>%s</div>",
                  left, top, width, height, colour, text);
}

// Differs from the centred part only in its alignment; the row sections of boxes use it. Parts
// stacked in one box overlap by one pixel so that their borders fall on each other: a part at top
// 40 and 22 high is followed by one at 61, not 62.
std::string LeftPart(int left, int top, int width, int height, const std::string& colour, const std::string& text)
{
    return Format("<div style='position:absolute;overflow:hidden;left:%i;top:%i;width:%i;height:%i;border:1px solid "
                  "black;background-color:#%s;font-size:12;font-family:Arial;text-align:left;'>%s</div>",
                  left, top, width, height, colour, text);
}

// Unlike the parts of a box, a label has no border, a transparent background and no clipping, so a
// text longer than its rectangle stays visible. The alignment is passed in because it depends on
// the end the label belongs to.
std::string SegmentLabel(int left, int top, int width, int height, const std::string& align, const std::string& text)
{
    return Format("<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;font-family:Arial;font-size:12;"
                  "background-color:transparent;text-align:%s;'>%s</div>",
                  left, top, width, height, align, text);
}

// The name comes without folder and extension: "rarrow" becomes images/rarrow.gif. This fits the
// link decorations; the corner of a note, the circle of an interface and the jogs have other
// styles or fillers and are spelled out where they are tested.
std::string Picture(int left, int top, int width, int height, const std::string& name)
{
    return Format("<div style='position:absolute;left:%i;top:%i;width:%i;height:%i;background-image:url(\"images/"
                  "%s.gif\");background-repeat:no-repeat;'>&nbsp;</div>",
                  left, top, width, height, name);
}

// A box with one row in each section, which gives three parts of minimum height. The cards go in
// as plain codes such as "As9d4c"; turning them into suit symbols is left to the export under
// test.
std::unique_ptr<CUMLEntityElement> MakeStreet(const std::string& cards, const std::string& pot)
{
    auto box = std::make_unique<CUMLEntityElement>();
    box->SetTitle("PREFLOP");
    box->SetBackgroundColor(STREET_BOX_COLOR);
    auto cardsRow = std::make_unique<CAttribute>("Cards");
    cardsRow->m_type = cards;
    box->AddAttribute(std::move(cardsRow));
    auto potRow = std::make_unique<COperation>("Pot");
    potRow->m_returnType = pot;
    box->AddOperation(std::move(potRow));
    // Set after the rows, because adding them through the box can change its size. The tests count
    // on exactly 112 x 64 at (100, 40).
    box->SetRect(100, 40, 212, 104);
    return box;
}

// The first point is the start of the link and the second its end, and they are not put in order:
// l = 200 with r = 100 is a line running leftwards. Arrow directions and label alignment depend on
// this, so do not normalise the rectangle here. The default sides put both ends on boxes.
std::unique_ptr<CUMLLineSegment> MakeSegment(double l, double t, double r, double b, int startSide = ATTACH_RIGHT,
                                             int endSide = ATTACH_LEFT, unsigned style = 0)
{
    auto segment = std::make_unique<CUMLLineSegment>();
    segment->SetRect(l, t, r, b);
    segment->SetAttachedSide(ATTACH_START, startSide);
    segment->SetAttachedSide(ATTACH_END, endSide);
    segment->SetStyle(style);
    return segment;
}

// Through the container's own export, the way the program asks for a page.
CStringArray PageOf(const CUMLEntityContainer& container)
{
    CStringArray lines;
    container.Export(lines, EXPORT_HTML);
    return lines;
}

// The page lines between the height line and the closing "</div>".
CStringArray BodyOf(const CStringArray& page)
{
    // Skips the seven header lines and the height line in front, and the closing div, body and
    // html lines behind. It needs a page with the built-in header and footer: an empty drawing has
    // just those 11 lines and gives an empty list, while a page made from template files has other
    // counts and must not be passed in.
    return CStringArray(page.begin() + kBuiltInHeader.size() + 1, page.end() - 3);
}

// The fake shell is a member, so each test gets a new one that is in place before its drawing is
// made and outlives it. Label widths are measured through it, which is what makes the expected
// positions fixed numbers on any machine.
class WebExportTest : public ::testing::Test {
protected:
    CFakeShell m_shell; // a screen measuring 6 pixels a character at height 12
};

// ---- Texts ----------------------------------------------------------------------------------------

TEST_F(WebExportTest, ColoursAreRedGreenBlueWithTwoDigitsEach)
{
    // A COLORREF keeps red in its lowest byte, so the digits come out in the reverse order of the
    // hexadecimal constant: 0x008AFFBC has red BC, green FF and blue 8A. The second value has
    // three parts below 16 and would lose its leading zeros if they were not padded.
    const std::pair<COLORREF, const char*> cases[] = {
        {0x008AFFBC, "bcff8a"}, {0x000A0B0C, "0c0b0a"}, {0, "000000"}, {0x00FFFFFF, "ffffff"}};
    for (const auto& [colour, hex] : cases) EXPECT_EQ(ColorToHex(colour), hex);
}

TEST_F(WebExportTest, TextsAreEscapedAndLineEndsOfNotesBecomeBreaks)
{
    // The two escaping functions differ in how they treat a carriage return with line feed: this
    // one turns the pair into a break, HtmlEscapeChars further down leaves it as it is. Text meant
    // to keep its lines in the page has to go through this one.
    EXPECT_EQ(HtmlEscapeText("a<b\r\nc"), "a&lt;b<br>c");
    EXPECT_EQ(HtmlEscapeText("A & B > \"C\" 'D'"), "A &amp; B &gt; &quot;C&quot; &#39;D&#39;");
    // Only the pairs are line ends of a note; a lone line feed stays.
    EXPECT_EQ(HtmlEscapeText("x\ny\rz"), "x\ny\rz");
    EXPECT_EQ(HtmlEscapeChars("<b>\r\n</b>"), "&lt;b&gt;\r\n&lt;/b&gt;");
    // A font name cannot end its declaration and add others of its own.
    EXPECT_EQ(HtmlFontName("Arial;position:fixed'>"), "Arialposition:fixed&#39;&gt;");
}

// ---- Boxes ----------------------------------------------------------------------------------------

TEST_F(WebExportTest, StreetBoxIsThreePartsOfItsColour)
{
    auto box = MakeStreet("As9d4c", "12");
    // Title, upper and lower part are 22 high each; 66 is not less than the 64 of the box, so the
    // lower part keeps 22.
    EXPECT_EQ(box->Export(EXPORT_HTML), CentrePart(100, 40, 112, 22, "bcff8a", "<b>PREFLOP</b>") +
                                            // The cards as in the box: suit symbols, coloured by suit.
                                            LeftPart(100, 61, 112, 22, "bcff8a",
                                                     "Cards: A\u2660 <span style=\"color:#0055cc\">9\u2666</span> "
                                                     "<span style=\"color:#008800\">4\u2663</span>") +
                                            LeftPart(100, 82, 112, 22, "bcff8a", "Pot: 12"));
    // Formats other than EXPORT_HTML give an empty string and not an error, so a caller can ask
    // any box for any format and simply add the result.
    EXPECT_EQ(box->Export(0), "");
    EXPECT_EQ(box->Export(1), "");

    // A taller box gives the rest to the lower part.
    box->SetRect(100, 40, 212, 140);
    // The box is now 100 high. The three parts need 66, which leaves 34, and the lower part grows
    // from 22 to 56. Its top stays at 82, since the parts above it do not move.
    EXPECT_THAT(box->GetHTMLFragment(), HasSubstr(LeftPart(100, 82, 112, 56, "bcff8a", "Pot: 12")));
}

TEST_F(WebExportTest, BoxesWithRowsShowStereotypePropertiesAndRowStyles)
{
    // The three classes laid out as cards give the same elements for the same content.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CUMLEntity>()> make;
    };
    // Generic because it is called with pointers to three different classes and uses the members
    // they have in common. It takes ownership of the box and hands it back as a pointer to the
    // base, so that one table can hold all the makers.
    auto fill = [](auto box) {
        // Placed first: the rows below are added straight to their lists, past the sizing.
        box->SetRect(10, 20, 130, 142);
        box->SetTitle("BET");
        box->SetStereotype("abstract");
        box->SetBackgroundColor(0x000A0B0C);
        box->GetProperties().Add("a", "1");
        // A property without a value is written as its bare name, with no equals sign: the title
        // part ends in "b }".
        box->GetProperties().Add("b", "");
        auto stat = std::make_unique<CAttribute>("Size");
        stat->m_type = "3bb";
        stat->m_flags = ROW_FLAG_STATIC;
        stat->m_access = ROW_ACCESS_PUBLIC;
        box->GetAttributes().Add(std::move(stat));
        // No access is set on this row, and it is not shown under DISPLAY_ONLY_PUBLIC. It still
        // leaves a trace: the "..." that follows the Size row in the expected text tells the
        // reader that something was left out.
        auto hidden = std::make_unique<CAttribute>("Hidden");
        box->GetAttributes().Add(std::move(hidden));
        auto both = std::make_unique<COperation>("Pot");
        both->m_flags = ROW_FLAG_STATIC | ROW_FLAG_ABSTRACT;
        both->m_access = ROW_ACCESS_PUBLIC;
        box->GetOperations().Add(std::move(both));
        auto abstract = std::make_unique<COperation>("Rake");
        abstract->m_flags = ROW_FLAG_ABSTRACT;
        abstract->m_access = ROW_ACCESS_PUBLIC;
        box->GetOperations().Add(std::move(abstract));
        // Without DISPLAY_NO_MARKERS the rows could carry signs for their access in front of the
        // names; the expected texts start directly with the name or its style tag.
        box->SetDisplayFlags(DISPLAY_ONLY_PUBLIC | DISPLAY_NO_MARKERS);
        std::unique_ptr<CUMLEntity> entity = std::move(box);
        return entity;
    };
    const Case cases[] = {
        {"street or action box", [&] { return fill(std::make_unique<CUMLEntityElement>()); }},
        {"player box", [&] { return fill(std::make_unique<CUMLEntityPlayer>()); }},
        {"class box", [&] { return fill(std::make_unique<CUMLEntityClass>()); }},
    };
    // Title: 8 + (stereotype + title + two properties) x 14 = 64; upper: one row shown, 22; lower:
    // two rows, 36; the box is just as high, so the lower part gets nothing more.
    const std::string title = "« abstract »<br><i><b>BET</b></i><br>{ a = 1<br>b }";
    // Each top is the one before plus its height less the shared border line: 20 + 64 - 1 = 83 and
    // 83 + 22 - 1 = 104. The heights 64, 22 and 36 add up to the box's 122. The stereotype
    // "abstract" also puts the title in italics, and a row that is both static and abstract is
    // underlined outside and slanted inside.
    const std::string expected = CentrePart(10, 20, 120, 64, "0c0b0a", title) +
                                 LeftPart(10, 83, 120, 22, "0c0b0a", "<u>Size: 3bb</u>...") +
                                 LeftPart(10, 104, 120, 36, "0c0b0a", "<u><i>Pot:</i></u><br><i>Rake:</i>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = c.make();
        EXPECT_EQ(box->Export(EXPORT_HTML), expected);
        EXPECT_EQ(box->Export(0), "");
    }

    // A hidden section shows only its "..." line.
    auto street = MakeStreet("Ah", "5");
    street->SetDisplayFlags(DISPLAY_NO_ATTRIBUTES);
    EXPECT_EQ(street->GetAttributesText(EXPORT_HTML), "...");
    // The flag concerns the attributes alone, so the other section keeps its row.
    EXPECT_EQ(street->GetOperationsText(EXPORT_HTML), "Pot: 5");
}

TEST_F(WebExportTest, EveryOtherBoxHasItsOwnElements)
{
    struct Case {
        const char* name;
        // The makers return pointers to their own classes, which std::function converts to the
        // base pointer. Building inside the loop means that each case starts from a fresh entity,
        // and a failure is reported under the name of its case.
        std::function<std::unique_ptr<CUMLEntity>()> make;
        std::string expected;
    };
    // Positions in here are relative to the note's outer element, not to the page. For a note 140
    // x 50 the corner picture stands at 140 - 10 = 130, and the text area is inset to 138 x 39.
    // The string ends where the text begins, so each case adds its own text and the two closing
    // tags.
    const std::string noteTail =
        "<div style='position:absolute;left:130;top:-1;width:9;height:9;background-image:url(\"images/note.gif\");"
        "background-repeat:no-repeat;'>&nbsp;&nbsp;&nbsp;&nbsp;</div><div style='position:absolute;left:1;top:10;"
        "width:138;height:39;font-size:10;font-family:Arial;text-align:left;overflow:hidden;'>";
    const Case cases[] = {
        {"note",
         [] {
             auto note = std::make_unique<CUMLEntityNote>();
             // The record is a copy. It has to be handed back with SetFontRecord after the change,
             // and the fields left alone keep the note's own values.
             LOGFONT small = note->GetFontRecord();
             small.lfHeight = 12; // two lines fit the box
             note->SetFontRecord(small);
             note->SetTitle("a<b\r\nc");
             note->SetRect(10, 20, 150, 70);
             return note;
         },
         "<div style='position:absolute;left:10;top:20;width:140;height:50;border:1px solid black;"
         "background-color:#dfffdf;'>" +
             noteTail + "a&lt;b<br>c</div></div>"},
        // The note's text as on screen: a new note's size (a line of 20), and a bold, slanted,
        // coloured one of letters 15 high.
        {"new note",
         [] {
             // No font is set here, so the case holds the default size in place. A positive height
             // covers the whole line including the space above the letters, and the page wants the
             // letters alone: a line of 20 is written as 17, just as the line of 12 in the case
             // before becomes 10.
             auto note = std::make_unique<CUMLEntityNote>();
             note->SetTitle("n");
             note->SetRect(10, 20, 150, 70);
             return note;
         },
         "<div style='position:absolute;left:10;top:20;width:140;height:50;border:1px solid black;"
         "background-color:#dfffdf;'>" +
             std::regex_replace(noteTail, std::regex("font-size:10;"), "font-size:17;") + "n</div></div>"},
        {"styled note",
         [] {
             auto note = std::make_unique<CUMLEntityNote>();
             LOGFONT styled = note->GetFontRecord();
             // A negative height already means the letters without the extra line space, so 15
             // reaches the page unchanged, unlike the positive heights of the other notes.
             styled.lfHeight = -15;
             styled.lfWeight = 700;
             styled.lfItalic = 1;
             note->SetFontRecord(styled);
             note->SetTextColor(RGB(0x12, 0x34, 0x56));
             note->SetTitle("s");
             note->SetRect(10, 20, 150, 70);
             return note;
         },
         "<div style='position:absolute;left:10;top:20;width:140;height:50;border:1px solid black;"
         "background-color:#dfffdf;'>" +
             std::regex_replace(noteTail, std::regex("font-size:10;font-family:Arial;"),
                                "font-size:15;font-family:Arial;font-weight:bold;font-style:italic;color:#123456;") +
             "s</div></div>"},
        {"picture box",
         [] {
             // Shares the frame and corner of a note, with its own background and font size. The
             // title is written whole, path included, and the runs of spaces in it are not
             // collapsed or replaced.
             auto image = std::make_unique<CUMLEntityImage>();
             image->SetTitle("river.jpg     Path:/hands/river.jpg");
             image->SetRect(10, 20, 150, 70);
             return image;
         },
         "<div style='position:absolute;left:10;top:20;width:140;height:50;border:1px solid black;"
         "background-color:#ffd0d8;'>" +
             std::regex_replace(noteTail, std::regex("font-size:10;"), "font-size:12;") +
             "river.jpg     Path:/hands/river.jpg</div></div>"},
        {"label",
         [] {
             // A label has neither border nor background, and its point size is written directly
             // as the font size, without the conversion that notes go through.
             auto label = std::make_unique<CUMLEntityLabel>();
             label->SetTitle("Flop & turn\r\ncheck");
             label->SetBold(true);
             label->SetItalic(true);
             label->SetPointSize(14);
             label->SetRect(0, 0, 200, 60);
             return label;
         },
         "<div style='position:absolute;left:0;top:0;width:200;height:60;font-family:Arial;font-size:14;"
         "overflow:hidden;font-weight:bold;font-style:italic;text-decoration:none;'>Flop &amp; turn<br>check</div>"},
        {"package never drawn",
         [] {
             // With no zoom set, the tab measures 80 x 16 and starts 8 in from the left edge. The
             // body begins under it and takes the rest of the height, 80 - 16 = 64.
             auto package = std::make_unique<CUMLEntityPackage>();
             package->SetTitle("Model");
             package->SetRect(0, 0, 112, 80);
             return package;
         },
         "<div style='position:absolute;left:8;top:0;width:80;height:16;border:1px solid black;"
         "background-color:#ddddff;'>&nbsp;</div><div style='position:absolute;left:0;top:16;width:112;height:64;"
         "border:1px solid black;background-color:#ddddff;text-align:center;font-family:Arial;font-size:12;"
         "overflow:hidden;'><b>Model</b></div>"},
        {"package drawn at zoom 2",
         [] {
             // Zoom scales the tab and the font but not the rectangle, which is used as it was
             // set: the tab's offset, width and height double to 16, 160 and 32, the font goes
             // from 12 to 24, and the body is left with 80 - 32 = 48 of the unchanged height.
             auto package = std::make_unique<CUMLEntityPackage>();
             package->SetTitle("Model");
             package->SetRect(0, 0, 112, 80);
             package->SetZoom(2.0);
             return package;
         },
         "<div style='position:absolute;left:16;top:0;width:160;height:32;border:1px solid black;"
         "background-color:#ddddff;'>&nbsp;</div><div style='position:absolute;left:0;top:32;width:112;height:48;"
         "border:1px solid black;background-color:#ddddff;text-align:center;font-family:Arial;font-size:24;"
         "overflow:hidden;'><b>Model</b></div>"},
        {"interface with a title wider than its circle",
         [] {
             // The title stands above the circle and may be wider than it. The label is the
             // measured 36 plus 16, so 52 wide, and is centred on the circle's middle at 66, which
             // puts its left edge at 66 - 26 = 40. Its top is 60 - 14 = 46.
             auto shape = std::make_unique<CUMLEntityInterface>();
             shape->SetTitle("IShape"); // 36 wide in bold
             shape->SetRect(50, 60, 82, 92);
             return shape;
         },
         "<div style='position:absolute;left:50;top:60;width:32;height:32;background-color:#ffffd9;"
         "background-image:url(\"images/interface.gif\");background-repeat:no-repeat;'>&nbsp;</div>\n"
         "<div style='position:absolute;left:40;top:46;width:52;height:14;font-family:Arial;font-size:12;"
         "font-weight:bold;text-align:center;'>IShape</div>"},
        {"class template",
         [] {
             // Empty sections still take 22 each, so the parts stand at 20, 41 and 62. The dashed
             // parameter box hangs over the upper right corner: it starts 16 above the box, at 4,
             // and its right edge at 46 + 60 = 106 lies 8 beyond the box's 98.
             auto list = std::make_unique<CUMLEntityClassTemplate>();
             list->SetTitle("List");
             list->SetParameterString("T");
             list->SetRect(10, 20, 98, 84);
             return list;
         },
         CentrePart(10, 20, 88, 22, "ffffd9", "<b>List</b>") + LeftPart(10, 41, 88, 22, "ffffd9", "") +
             LeftPart(10, 62, 88, 22, "ffffd9", "") +
             "<div style='position:absolute;overflow:hidden;left:46;top:4;width:60;height:20;border:1px dashed "
             "black;background-color:#ffffff;font-size:10;font-family:Arial;text-align:center;'>T</div>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto entity = c.make();
        EXPECT_EQ(entity->Export(EXPORT_HTML), c.expected);
        EXPECT_EQ(entity->Export(0), "");
    }
}

// ---- Link segments --------------------------------------------------------------------------------

TEST_F(WebExportTest, SegmentIsALineWithItsPicturesTitleAndLabels)
{
    // The line lies at 50. The arrow is 17 long and 9 high, so it starts at 200 - 17 = 183 and at
    // 50 - 4 = 46 to be centred on the line. The end labels are inset by 4 on both sides, which
    // leaves 92 of 100; the upper ones start 18 above the line and the secondary one 4 below it.
    auto right = MakeSegment(100, 50, 200, 50, ATTACH_RIGHT, ATTACH_LEFT, LS_HOLLOW_TRIANGLE);
    right->SetTitle("bets");
    right->SetStartLabel("3bb");
    right->SetSecondaryStartLabel("Hero");
    right->SetEndLabel("calls");
    // Labels above and below the line, each aligned towards its own end, as in the editor.
    EXPECT_EQ(right->Export(EXPORT_HTML),
              "<div style='position:absolute;left:100;top:50;width:100;height:1;border-top:2px solid #000000;'>"
              "&nbsp;</div>" +
                  Picture(183, 46, 17, 9, "rarrow") + SegmentLabel(100, 32, 100, 18, "center", "bets") +
                  SegmentLabel(104, 32, 92, 14, "left", "3bb") + SegmentLabel(104, 54, 92, 14, "left", "Hero") +
                  SegmentLabel(104, 32, 92, 14, "right", "calls"));
    EXPECT_EQ(right->Export(0), "");
    // The start is now the right end, so the start label is aligned right. Its rectangle still
    // begins at the smaller coordinate plus 4, that is 104, whichever way the line runs.
    auto left = MakeSegment(200, 50, 100, 50);
    left->SetStartLabel("3bb");
    EXPECT_THAT(left->Export(EXPORT_HTML), HasSubstr(SegmentLabel(104, 32, 92, 14, "right", "3bb")));

    // Upwards and dashed, the filled arrow at its start pointing down into the start box; the title
    // and the labels are placed by their measured widths (6 pixels a character).
    auto up = MakeSegment(300, 200, 300, 100, ATTACH_TOP, ATTACH_BOTTOM, LS_FILLED_ARROW | LS_DASHED);
    up->SetTitle("x");
    up->SetSecondaryEndLabel("ab");
    up->SetStartLabel("s");
    // On a vertical line a label is as wide as its text plus 4: "x" gives 10 and "ab" gives 16.
    // The title and the primary label stand left of the line, at 300 - 4 - 10 = 286, the secondary
    // one right of it at 304. The title is centred at 150 - 7 = 143, and the start label sits at
    // the lower end, at 200 - 14 = 186.
    EXPECT_EQ(up->Export(EXPORT_HTML),
              "<div style='position:absolute;left:300;top:100;width:1;height:100;border-left:2px dashed #000000;'>"
              "&nbsp;</div>" +
                  Picture(296, 183, 9, 17, "dfarrow") + SegmentLabel(286, 143, 10, 14, "right", "x") +
                  SegmentLabel(286, 186, 10, 14, "right", "s") + SegmentLabel(304, 100, 16, 14, "right", "ab"));

    // An invisible segment gives nothing at all, neither labels nor pictures.
    auto hidden = MakeSegment(100, 50, 200, 50, ATTACH_RIGHT, ATTACH_LEFT,
                              LS_INVISIBLE | LS_HOLLOW_TRIANGLE | LS_FILLED_DIAMOND);
    hidden->SetTitle("t");
    hidden->SetStartLabel("l");
    EXPECT_EQ(hidden->Export(EXPORT_HTML), "");
}

TEST_F(WebExportTest, DecorationsStandAtTheEndThatMeetsABox)
{
    struct Case {
        const char* name;
        double l, t, r, b;
        int startSide, endSide;
        int end;
        CPoint position;
        std::string arrow; // of the hollow triangle at the end, the filled arrow at the start
    };
    const int box = ATTACH_LEFT, joint = ATTACH_START;
    const Case cases[] = {
        {"rightwards, end", 100, 50, 200, 50, box, box, ATTACH_END, {183, 46}, "rarrow"},
        {"leftwards, end", 200, 50, 100, 50, box, box, ATTACH_END, {100, 46}, "larrow"},
        {"rightwards, end moved to the start", 100, 50, 200, 50, box, joint, ATTACH_END, {100, 46}, "larrow"},
        {"leftwards, end moved to the start", 200, 50, 100, 50, box, joint, ATTACH_END, {183, 46}, "rarrow"},
        {"no end on a box, end stays", 100, 50, 200, 50, joint, joint, ATTACH_END, {183, 46}, "rarrow"},
        {"rightwards, start", 100, 50, 200, 50, box, box, ATTACH_START, {100, 46}, "lfarrow"},
        {"leftwards, start", 200, 50, 100, 50, box, box, ATTACH_START, {183, 46}, "rfarrow"},
        {"rightwards, start moved to the end", 100, 50, 200, 50, joint, box, ATTACH_START, {183, 46}, "rfarrow"},
        {"leftwards, start moved to the end", 200, 50, 100, 50, joint, box, ATTACH_START, {100, 46}, "lfarrow"},
        {"downwards, end", 300, 100, 300, 200, box, box, ATTACH_END, {296, 183}, "darrow"},
        {"upwards, end", 300, 200, 300, 100, box, box, ATTACH_END, {296, 100}, "uarrow"},
        {"downwards, end moved to the start", 300, 100, 300, 200, box, joint, ATTACH_END, {296, 100}, "uarrow"},
        {"upwards, end moved to the start", 300, 200, 300, 100, box, joint, ATTACH_END, {296, 183}, "darrow"},
        {"downwards, start", 300, 100, 300, 200, box, box, ATTACH_START, {296, 100}, "ufarrow"},
        {"upwards, start", 300, 200, 300, 100, box, box, ATTACH_START, {296, 183}, "dfarrow"},
        {"downwards, start moved to the end", 300, 100, 300, 200, joint, box, ATTACH_START, {296, 183}, "dfarrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool atEnd = c.end == ATTACH_END;
        // The hollow triangle belongs to the end and the filled arrow to the start, so choosing
        // the style by the end under test puts exactly one decoration on the line.
        auto segment = MakeSegment(c.l, c.t, c.r, c.b, c.startSide, c.endSide,
                                   atEnd ? LS_HOLLOW_TRIANGLE : LS_FILLED_ARROW);
        // The size is given as length along the line and then breadth across it, for vertical
        // lines too. The result is the upper left corner of the turned picture: a downward line
        // ending at (300, 200) gives 300 - 4 = 296 and 200 - 17 = 183.
        EXPECT_EQ(segment->GetDecorationPosition(c.end, 17, 9), c.position);
        const bool horizontal = c.t == c.b;
        // The picture's name tells which way the arrow points, and that turns round when it moves
        // to the other end: a rightward line whose end is a joint shows "larrow" at its left end,
        // pointing into the box there.
        EXPECT_THAT(segment->Export(EXPORT_HTML),
                    HasSubstr(Picture(c.position.x, c.position.y, horizontal ? 17 : 9, horizontal ? 9 : 17, c.arrow)));
    }

    // The diamond and the circle with a plus go where the hollow triangle goes.
    auto joined = MakeSegment(100, 50, 200, 50, ATTACH_RIGHT, ATTACH_START, LS_FILLED_DIAMOND | LS_CIRCLE_PLUS);
    // The end is a joint here, so both decorations move to the start at 100. Their heights differ,
    // and so do their tops: 50 - 8 = 42 for the circle of 16 and 50 - 4 = 46 for the diamond of 9.
    // The circle is written first, so a browser paints the diamond over it.
    EXPECT_EQ(joined->Export(EXPORT_HTML),
              "<div style='position:absolute;left:100;top:50;width:100;height:1;border-top:2px solid #000000;'>"
              "&nbsp;</div>" +
                  Picture(100, 42, 16, 16, "partof") + Picture(100, 46, 16, 9, "lrdiamond"));
    // The diamond is 16 long, one less than an arrow, so it begins at 184 and not at 183. It looks
    // the same in both directions, so its name gives the axis alone.
    auto down = MakeSegment(300, 100, 300, 200, ATTACH_BOTTOM, ATTACH_TOP, LS_FILLED_DIAMOND);
    EXPECT_THAT(down->Export(EXPORT_HTML), HasSubstr(Picture(296, 184, 9, 16, "uddiamond")));
}

// ---- The page -------------------------------------------------------------------------------------

TEST_F(WebExportTest, EmptyDrawingIsHeaderHeightAndFooter)
{
    CUMLEntityContainer container;
    CStringArray expected = kBuiltInHeader;
    // An empty drawing has no edges to compute a height from and gets 100. These four lines and
    // the header are the frame that BodyOf cuts away.
    expected.insert(expected.end(), {"<div style='position:relative;height:100;'>", "</div>", "</body>", "</html>"});
    EXPECT_EQ(PageOf(container), expected);
}

TEST_F(WebExportTest, SegmentsComeBeforeBoxesInThePackageShown)
{
    CUMLEntityContainer container;
    auto street = MakeStreet("Kh", "3");
    // Taken before the box is moved into the container, because the local pointer is null
    // afterwards. The same is done for the segment below.
    const std::string streetHtml = street->Export(EXPORT_HTML);
    container.Add(std::move(street));
    auto segment = MakeSegment(212, 60, 300, 60);
    const std::string segmentHtml = segment->Export(EXPORT_HTML);
    container.Add(std::move(segment));
    auto note = std::make_unique<CUMLEntityNote>();
    note->SetPackage("P");
    note->SetRect(0, 500, 96, 540);
    container.Add(std::move(note));

    // The note of the other package stands at 0 behind the placeholder: lowest 0, highest 104.
    const CStringArray page = PageOf(container);
    ASSERT_GT(page.size(), kBuiltInHeader.size() + 4);
    EXPECT_EQ(page[kBuiltInHeader.size()], "<div style='position:relative;height:104;'>");
    // The placeholder has no elements of its own, but it is one line of the page.
    EXPECT_EQ(BodyOf(page), (CStringArray{segmentHtml, streetHtml, ""}));

    // Only entities whose package is literally the one shown are on the page.
    container.SetPackage(kAllPackages);
    // The comparison is by exact name, so the marker for all packages selects nothing and the page
    // has no body lines at all, not even blank ones.
    EXPECT_EQ(BodyOf(PageOf(container)), CStringArray{});
    container.SetPackage("P");
    const CStringArray inPackage = BodyOf(PageOf(container));
    // The street and the segment leave no line behind when package P is shown, while the note did
    // leave a blank one on the main drawing. The two views are not symmetrical, so counts of lines
    // cannot be carried over from one to the other.
    ASSERT_EQ(inPackage.size(), 1u);
    EXPECT_THAT(inPackage[0], HasSubstr("left:0;top:500;width:96;height:40;"));
}

TEST_F(WebExportTest, CrossingGivesAJogWhoseKindFollowsTheListOrder)
{
    // The lines cross at (150, 40) and the jog starts 7 before that point on both axes, at (143,
    // 33). This one is 16 wide and 8 high and lies along the horizontal line; the other below
    // stands along the vertical one.
    const std::string lrjog =
        "<div style='position:absolute;left:143;top:33;width:16;height:8;background-image:url(\"images/lrjog.gif\");"
        "background-repeat:no-repeat;);'>&nbsp;&nbsp;&nbsp;&nbsp;</div>";
    const std::string udjog =
        "<div style='position:absolute;left:143;top:33;width:8;height:16;background-image:url(\"images/udjog.gif\");"
        "background-repeat:no-repeat;);'>&nbsp;</div>";
    for (bool verticalFirst : {true, false}) {
        SCOPED_TRACE(verticalFirst ? "vertical first" : "horizontal first");
        CUMLEntityContainer container;
        auto vertical = MakeSegment(150, 0, 150, 100, ATTACH_BOTTOM, ATTACH_TOP);
        // Its ends are in descending order on purpose: the crossing has to be found by the range
        // the line covers, 100 to 200, and not by assuming that the start is the smaller
        // coordinate.
        auto horizontal = MakeSegment(200, 40, 100, 40); // runs leftwards
        // A line that only reaches another does not cross it.
        auto touching = MakeSegment(150, 70, 250, 70);
        if (verticalFirst) {
            container.Add(std::move(vertical));
            container.Add(std::move(horizontal));
        } else {
            container.Add(std::move(horizontal));
            container.Add(std::move(vertical));
        }
        container.Add(std::move(touching));
        const CStringArray page = PageOf(container);
        // The single line just before the three closing ones. The jog belongs to whichever line
        // comes later in the list: a horizontal added after the vertical gives lrjog, a vertical
        // added after the horizontal gives udjog.
        const CStringArray crossings(page.end() - 4, page.end() - 3);
        EXPECT_EQ(crossings, CStringArray{verticalFirst ? lrjog : udjog});
        // The three segment lines come right before it.
        EXPECT_EQ(page.size(), kBuiltInHeader.size() + 1 + 3 + 1 + 3);
    }
}

// The jogs of a page, in their order.
CStringArray JogsOf(const CStringArray& page)
{
    CStringArray jogs;
    for (const std::string& line : page)
        if (line.find("jog.gif") != std::string::npos) jogs.push_back(line);
    return jogs;
}

TEST_F(WebExportTest, EveryCrossingOfADenseGridHasItsJogInListOrder)
{
    // Lines of both directions in a scrambled order, some of them of another package, some only
    // touching others, one leaning, one whose column is not a number, crossing each other often.
    CUMLEntityContainer container;
    for (int i = 0; i < 60; ++i) {
        // 37 and 60 have no common divisor, so k takes each value from 0 to 59 once, in the order
        // 0, 37, 14, 51 and so on. List order therefore has nothing to do with position, and an
        // export that sorts lines to find crossings must still put the jogs back into list order.
        const int k = (i * 37) % 60;
        std::unique_ptr<CUMLLineSegment> segment;
        if (k % 3 == 0)
            segment = MakeSegment(10 * (k % 7), 15 * k, 10 * (k % 7) + 40 + 7 * k, 15 * k); // horizontal
        else if (k % 3 == 1)
            segment = MakeSegment(9 * k, 20 * (k % 5), 9 * k, 20 * (k % 5) + 300 + 5 * k); // vertical
        else
            segment = MakeSegment(9 * k, 15 * (k - 2), 9 * k + 200, 15 * (k - 2)); // reaching the ones above
        // This index falls in the last group, so a horizontal line is replaced by the leaning one.
        // Since 17 % 4 is 1, it lands in package P and is part of that page alone.
        if (k == 17) segment->SetRect(0, 0, 400, 300);
        // A comparison with NaN is false, so this line can cross nothing. It is here for searches
        // that order lines by column, where such a value can upset the ordering and make other
        // crossings disappear. It stays on the main drawing, as 31 % 4 is 3.
        if (k == 31) segment->SetRect(std::nan(""), 0, std::nan(""), 700);
        if (k % 4 == 1) segment->SetPackage("P");
        container.Add(std::move(segment));
    }
    for (const char* package : {"", "P"}) {
        SCOPED_TRACE(std::string("package \"") + package + "\"");
        container.SetPackage(package);
        // Every pair in list order, by the rule itself: a horizontal and another line cross when
        // each runs strictly past the other's line.
        CStringArray expected;
        // Both bounds are exclusive, so a line that merely reaches another is no crossing. Taking
        // the smaller and larger value first makes the direction of the line irrelevant.
        auto between = [](double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); };
        // A deliberately simple search over all pairs, to be compared with the export's result.
        // With j starting after i, a pair is met once and a is the earlier line; the order of the
        // loops is also the order in which the jogs must appear.
        for (int i = 0; i < container.GetSize(); ++i)
            for (int j = i + 1; j < container.GetSize(); ++j) {
                const auto* a = dynamic_cast<const CUMLLineSegment*>(container.GetAt(i));
                const auto* b = dynamic_cast<const CUMLLineSegment*>(container.GetAt(j));
                // Entries that are not segments turn into null through the casts and drop out. Two
                // lines of the same kind are passed over as well, because a crossing needs one
                // horizontal and one that is not.
                if (!a || !b || a->GetPackage() != package || a->IsHorizontal() == b->IsHorizontal()) continue;
                const CUMLLineSegment* h = a->IsHorizontal() ? a : b;
                const CUMLLineSegment* v = a->IsHorizontal() ? b : a;
                if (!between(v->GetLeft(), h->GetLeft(), h->GetRight()) || !between(h->GetTop(), v->GetTop(), v->GetBottom()))
                    continue;
                // Adding one half before the cut to an integer rounds the position: a column of
                // 150 gives 143.5 and then 143. The string is built to match the piece that is cut
                // out of the page's lines below.
                const std::string where = "left:" + std::to_string(int(v->GetLeft() - 7 + 0.5)) +
                                          ";top:" + std::to_string(int(h->GetTop() - 7 + 0.5)) + ";";
                expected.push_back(where + (a == h ? "udjog" : "lrjog"));
            }
        // Guards against a comparison of two empty lists, which would pass without showing
        // anything, should the grid above be changed.
        ASSERT_GT(expected.size(), 5u);
        CStringArray jogs = JogsOf(PageOf(container));
        for (std::string& jog : jogs) {
            const std::size_t at = jog.find("left:");
            // Cuts each line down to its position and kind, such as "left:143;top:33;lrjog". The
            // sizes and fillers of the jogs are held fixed in the test of a single crossing, so
            // they are left out here.
            jog = jog.substr(at, jog.find("width") - at) + (jog.find("udjog") != std::string::npos ? "udjog" : "lrjog");
        }
        EXPECT_EQ(jogs, expected);
    }
}

TEST_F(WebExportTest, DrawingTextsCannotBringMarkupIntoThePage)
{
    CUMLEntityContainer container;
    // Text 0 is the one used as the page's title. It ends up in the header, outside the elements
    // of the drawing, so it goes through a different path from the texts of the boxes.
    container.SetCodeGenerationText(0, "<script>alert(1)</script>");
    auto street = MakeStreet("<img src=x onerror=alert(2)>", "1");
    // Starts with a double quote and a closing bracket, which would end a tag if copied as it is.
    // The font name below tries the same with an apostrophe, the character that surrounds the
    // style attributes.
    street->SetStereotype("\"><script>");
    street->GetProperties().Add("<i>", "&");
    container.Add(std::move(street));
    auto note = std::make_unique<CUMLEntityNote>();
    note->SetTitle("</div><script>alert(3)</script>");
    note->SetFontName("Arial'><script>");
    note->SetRect(0, 200, 200, 260);
    container.Add(std::move(note));
    auto segment = MakeSegment(0, 300, 200, 300);
    segment->SetTitle("<b>");
    segment->SetEndLabel("'");
    container.Add(std::move(segment));

    const CStringArray page = PageOf(container);
    EXPECT_EQ(page[2], "<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>");
    std::string all;
    // The lines are joined so that the searches cover the whole page. The forbidden pieces are
    // given without their closing bracket where possible, so that a tag with attributes would be
    // found too.
    for (const std::string& line : page) all += line + "\n";
    EXPECT_THAT(all, Not(HasSubstr("<script")));
    EXPECT_THAT(all, Not(HasSubstr("<img")));
    EXPECT_THAT(all, Not(HasSubstr("<i>"))); // the box is not abstract: no italics of ours either
    // A value that is not a list of cards is shown as ordinary text, so it must be escaped on that
    // path as well and not only when suits are coloured.
    EXPECT_THAT(all, HasSubstr(">Cards: &lt;img src=x onerror=alert(2)&gt;"));
    EXPECT_THAT(all, HasSubstr("« &quot;&gt;&lt;script&gt; »<br>"));
    EXPECT_THAT(all, HasSubstr("{ &lt;i&gt; = &amp; }"));
    EXPECT_THAT(all, HasSubstr("font-family:Arial&#39;&gt;&lt;script&gt;;"));
    EXPECT_THAT(all, HasSubstr("'>&lt;/div&gt;&lt;script&gt;alert(3)&lt;/script&gt;</div></div>"));
    EXPECT_THAT(all, HasSubstr("text-align:center;'>&lt;b&gt;</div>"));
    EXPECT_THAT(all, HasSubstr("text-align:right;'>&#39;</div>"));
}

// A folder of its own for each test that writes files, removed afterwards.
class WebPageFilesTest : public WebExportTest {
protected:
    // The folder is named after the test, so different tests can run side by side. It is emptied
    // first because a run that was broken off never reached TearDown, and its files would upset
    // the tests that count names.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / (std::string("potflow-web-") + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // string, so compare the result with some content when the file has to exist.
    static std::string ReadBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    fs::path m_folder;
};

TEST_F(WebPageFilesTest, TemplateFilesBesideTheProgramReplaceHeaderAndFooter)
{
    // This is the path of the program file itself; the templates are looked for in the folder that
    // holds it. The file named here need not exist.
    m_shell.SetProgramPath((m_folder / "Potflow").string());
    // The two line ends differ on purpose: both are accepted, neither stays in the text, and the
    // one at the end of the file adds no empty line. Byte E9 is é and is compared below in its
    // UTF-8 form.
    WriteBytes(m_folder / kHtmlHeaderFile, "<html><body class='hand'>\r\n<h1>Caf\xE9</h1>\n");
    WriteBytes(m_folder / kHtmlFooterFile, "</body></html>");
    CUMLEntityContainer container;
    // Template files are 8-bit text: every byte is the character of that code.
    EXPECT_EQ(PageOf(container), (CStringArray{"<html><body class='hand'>", "<h1>Café</h1>",
                                               "<div style='position:relative;height:100;'>", "</div>",
                                               "</body></html>"}));
}

// The size written in a GIF file's logical screen descriptor, and its pixels decoded.
struct CDecodedGif {
    int width = 0;
    int height = 0;
    // Stays at -1 when the file names no transparent colour, so a picture without one cannot be
    // taken for one whose colour 0 is transparent.
    int transparentIndex = -1;
    // Palette indexes row by row from the top: the pixel in column x of row y is at y * width + x.
    std::vector<int> pixels;
};

// A plain GIF decoder (global colour table, one image, variable-width codes as any reader has
// them), enough to see that the written pictures read back.
bool DecodeGif(const std::string& bytes, CDecodedGif& gif)
{
    // Reading behind the end gives 0. A file that is cut short then looks like an ended chain of
    // blocks, and the loops below stop instead of running out of the string.
    auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    if (bytes.compare(0, 6, "GIF89a") != 0) return false;
    gif.width = byte(6) | (byte(7) << 8);
    gif.height = byte(8) | (byte(9) << 8);
    // The signature takes 6 bytes and the screen descriptor 7. If the top bit of byte 10 is set, a
    // colour table follows with 2 << n entries of three bytes, n being the low three bits: n = 1
    // means 4 colours and 12 bytes to skip.
    std::size_t at = 13;
    if (byte(10) & 0x80) at += 3u * (2u << (byte(10) & 7));
    std::string data;
    int minimumCodeSize = 0;
    while (at < bytes.size()) {
        const unsigned kind = byte(at);
        if (kind == 0x21) { // extension
            // The graphic control extension has label F9. Behind its length byte come the flags,
            // whose lowest bit says that a transparent colour is given, then two bytes of delay
            // and the index itself, which is why it is read at an offset of 6.
            if (byte(at + 1) == 0xF9 && (byte(at + 3) & 1)) gif.transparentIndex = static_cast<int>(byte(at + 6));
            at += 2;
            while (byte(at) != 0) at += byte(at) + 1;
            ++at;
        } else if (kind == 0x2C) { // image
            // The image descriptor is 10 bytes with its marker. A colour table of the image's own
            // is not looked for, so this reads only pictures that use the global one. The data
            // blocks are joined first, because a code may run across the border between two of
            // them.
            at += 10;
            minimumCodeSize = static_cast<int>(byte(at++));
            while (byte(at) != 0) {
                data.append(bytes, at + 1, byte(at));
                at += byte(at) + 1;
            }
            ++at;
        } else if (kind == 0x3B) {
            break;
        } else {
            return false;
        }
    }
    // With a minimum size of 2 the colours are codes 0 to 3, clear is 4 and end is 5. The first
    // sequence learned is then 6, and codes start out 3 bits wide.
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    std::vector<std::vector<int>> table;
    int width = minimumCodeSize + 1;
    std::vector<int> previous;
    std::size_t bit = 0;
    auto reset = [&] {
        // Two empty slots are kept for the clear and end codes so that a code is directly an index
        // into the table.
        table.assign(clear + 2, {});
        for (int i = 0; i < clear; ++i) table[i] = {i};
        width = minimumCodeSize + 1;
        previous.clear();
    };
    reset();
    while (bit + width <= data.size() * 8) {
        int code = 0;
        // Codes are packed from the lowest bit of each byte upwards and may continue in the next
        // byte, so they are gathered bit by bit.
        for (int i = 0; i < width; ++i, ++bit) code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            continue;
        }
        if (code == end) break;
        std::vector<int> entry;
        if (code < static_cast<int>(table.size())) entry = table[code];
        else if (code == static_cast<int>(table.size()) && !previous.empty()) entry = previous, entry.push_back(previous[0]);
        else return false;
        // After a clear code there is no previous sequence, so the first code adds nothing. Later
        // ones add the previous sequence plus the first value of the current one. The width grows
        // as soon as the table is full for it: 8 entries with 3-bit codes switch to 4 bits. It
        // stops at 12, the limit of the format.
        if (!previous.empty()) {
            std::vector<int> added = previous;
            added.push_back(entry[0]);
            table.push_back(added);
            if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
        }
        gif.pixels.insert(gif.pixels.end(), entry.begin(), entry.end());
        previous = entry;
    }
    // True means that nothing unreadable was met, not that the picture is complete: data that ends
    // early or holds no image also gets here. Callers therefore have to compare the number of
    // pixels with the size.
    return true;
}

TEST_F(WebPageFilesTest, PageIsWrittenInUtf8WithEveryPictureBesideIt)
{
    CUMLEntityContainer container;
    auto street = MakeStreet("Ah", "3");
    street->SetStereotype("key");
    container.Add(std::move(street));
    const fs::path page = m_folder / "hand.html";
    // Filled beforehand to show that a successful export clears the message left by an earlier
    // one.
    std::string error = "stale";
    ASSERT_TRUE(WriteWebPage(container, page.string(), error)) << error;
    EXPECT_EQ(error, "");

    const std::string text = ReadBytes(page);
    // A search backwards from position 0 can match nowhere but at the start, so this checks how
    // the file begins without reading through all of it. The expected text also fixes a bare line
    // feed as the line end.
    EXPECT_EQ(text.rfind("<html>\n<head>\n", 0), 0u);
    EXPECT_THAT(text, HasSubstr("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n"));
    EXPECT_THAT(text, HasSubstr("\xC2\xAB key \xC2\xBB")); // « key » in UTF-8
    EXPECT_THAT(text, HasSubstr("</body>\n</html>\n"));

    const std::map<std::string, std::pair<int, int>> sizes = {
        {"note.gif", {9, 9}},        {"interface.gif", {32, 32}}, {"lrjog.gif", {16, 8}},
        {"udjog.gif", {8, 16}},      {"larrow.gif", {17, 9}},     {"rarrow.gif", {17, 9}},
        {"uarrow.gif", {9, 17}},     {"darrow.gif", {9, 17}},     {"lfarrow.gif", {17, 9}},
        {"rfarrow.gif", {17, 9}},    {"ufarrow.gif", {9, 17}},    {"dfarrow.gif", {9, 17}},
        {"lrdiamond.gif", {16, 9}},  {"uddiamond.gif", {9, 16}},  {"partof.gif", {16, 16}},
    };
    std::map<std::string, CDecodedGif> written;
    for (const auto& entry : fs::directory_iterator(m_folder / "images")) {
        CDecodedGif gif;
        EXPECT_TRUE(DecodeGif(ReadBytes(entry.path()), gif)) << entry.path();
        written[entry.path().filename().string()] = gif;
    }
    // Together with the lookup by name below, equal counts mean that the folder holds these
    // pictures and nothing else. It has to stop the test, as the names are used as keys
    // afterwards.
    ASSERT_EQ(written.size(), sizes.size());
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        ASSERT_EQ(written.count(name), 1u);
        const CDecodedGif& gif = written[name];
        EXPECT_EQ(std::make_pair(gif.width, gif.height), size);
        EXPECT_EQ(gif.pixels.size(), static_cast<std::size_t>(size.first * size.second));
        EXPECT_EQ(gif.transparentIndex, kPictureClear);
    }
    // The arrows point where their names say: the tip in the middle of the far side, transparent
    // corners beside it.
    const CDecodedGif& right = written["rfarrow.gif"];
    // Row 4 is the middle of 9 and column 16 the last of 17, so this is the tip. Column 0 of the
    // same row is black too, because the arrow is filled back to its base; the hollow one below is
    // white at that place.
    EXPECT_EQ(right.pixels[4 * 17 + 16], kPictureBlack);
    EXPECT_EQ(right.pixels[0 * 17 + 16], kPictureClear);
    EXPECT_EQ(right.pixels[4 * 17 + 0], kPictureBlack);
    const CDecodedGif& up = written["uarrow.gif"];
    EXPECT_EQ(up.pixels[0 * 9 + 4], kPictureBlack);
    EXPECT_EQ(up.pixels[8 * 9 + 4], kPictureWhite); // hollow inside
    EXPECT_EQ(up.pixels[0 * 9 + 0], kPictureClear);
}

TEST_F(WebPageFilesTest, WriteErrorsAreReportedAndLoseNothing)
{
    CUMLEntityContainer container;
    std::string error;

    // The same message variable goes through all the calls, so each failure has to replace the
    // text of the one before.
    EXPECT_FALSE(WriteWebPage(container, "", error));
    EXPECT_EQ(error, "Cannot write the web page: no file name was given.");

    const fs::path missing = m_folder / "no-such-folder" / "hand.html";
    // The page's own folder is never made by the export; only the "images" folder beside the page
    // is. A mistyped path is reported with the folder that is absent.
    EXPECT_FALSE(WriteWebPage(container, missing.string(), error));
    EXPECT_EQ(error, "Cannot write \"" + missing.string() + "\": the folder \"" + missing.parent_path().string() +
                         "\" does not exist.");

    EXPECT_FALSE(WriteWebPage(container, m_folder.string(), error));
    EXPECT_EQ(error, "Cannot write \"" + m_folder.string() + "\": it is a folder.");

    // "images" taken by a file: the pictures cannot be written, so the old page stays as it was,
    // and so does the file.
    WriteBytes(m_folder / "images", "mine");
    WriteBytes(m_folder / "hand.html", "old page");
    EXPECT_FALSE(WriteWebPage(container, (m_folder / "hand.html").string(), error));
    EXPECT_EQ(error, "Cannot write the pictures of the web page: \"" + (m_folder / "images").string() +
                         "\" is not a folder.");
    EXPECT_EQ(ReadBytes(m_folder / "images"), "mine");
    EXPECT_EQ(ReadBytes(m_folder / "hand.html"), "old page");
    // Two names, the file in the way and the old page: the failed attempt left no temporary file.
    // Hidden names would be counted too.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);

    // A picture already there may be the user's own: it is kept; the missing ones are added, and
    // no temporary file stays behind.
    fs::remove(m_folder / "images");
    fs::create_directory(m_folder / "images");
    // Not a GIF at all, which shows that a file is kept because of its name alone, without a look
    // at its content.
    WriteBytes(m_folder / "images" / "note.gif", "my corner");
    EXPECT_TRUE(WriteWebPage(container, (m_folder / "hand.html").string(), error)) << error;
    EXPECT_EQ(ReadBytes(m_folder / "images" / "note.gif"), "my corner");
    EXPECT_TRUE(fs::exists(m_folder / "images" / "partof.gif"));
    for (const auto& entry : fs::recursive_directory_iterator(m_folder))
        EXPECT_THAT(entry.path().string(), Not(HasSubstr("potflow-part")));
}

// Every name in the folder, "images/" before those inside it.
std::set<std::string> NamesIn(const fs::path& folder)
{
    // Names are relative and use forward slashes on every system, so the tests can compare them
    // with plain literals. A set makes the result independent of the order in which the file
    // system lists its entries.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).generic_string());
    return names;
}

TEST_F(WebPageFilesTest, LinksPlantedWhereTemporaryFilesGoAreNeverWrittenThrough)
{
    // Links at the names an export once wrote through, pointing at a file of the user's.
    const fs::path victim = m_folder / "victim.txt";
    WriteBytes(victim, "precious");
    fs::create_directory(m_folder / "images");
    fs::create_symlink(victim, m_folder / "hand.html.potflow-part");
    fs::create_symlink(victim, m_folder / "images" / "note.gif.potflow-part");
    // This link has the name of a picture itself, not of a temporary file. It counts as a picture
    // already present, so it is neither replaced nor written to.
    fs::create_symlink(victim, m_folder / "images" / "partof.gif");
    CUMLEntityContainer container;
    container.Add(MakeStreet("Ah", "3"));
    std::string error;
    ASSERT_TRUE(WriteWebPage(container, (m_folder / "hand.html").string(), error)) << error;
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(m_folder / "images" / "partof.gif")); // someone's own picture
    // The status is taken of the name itself without following links. A plain check would also
    // accept a link to a regular file and could not tell the two cases apart.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_folder / "images" / "note.gif")));
    EXPECT_THAT(ReadBytes(m_folder / "hand.html"), HasSubstr("</html>"));

    // A link in place of the page is replaced by the page; what it pointed at stays.
    fs::remove(m_folder / "hand.html");
    fs::create_symlink(victim, m_folder / "hand.html");
    // Exporting again over the link must swap the name for a new file. Opening the page's path for
    // writing would follow the link and overwrite the file it points at.
    ASSERT_TRUE(WriteWebPage(container, (m_folder / "hand.html").string(), error)) << error;
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(m_folder / "hand.html"));
}

TEST_F(WebPageFilesTest, AnExportThatFailsLeavesNothingBehind)
{
    CUMLEntityContainer container;
    container.Add(MakeStreet("Ah", "3"));
    WriteBytes(m_folder / "hand.html", "old page");
    // "images" is a link to nowhere: the pictures cannot go there, and the old page stays.
    fs::create_symlink(m_folder / "nowhere" / "images", m_folder / "images");
    std::string error;
    EXPECT_FALSE(WriteWebPage(container, (m_folder / "hand.html").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(m_folder / "hand.html"), "old page");
    // An exact comparison: no temporary files, and the folder the link points at was not created
    // either. The link itself is left in place.
    EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"hand.html", "images"}));

    // The pictures are written, into the folder the export made, but the page cannot be (its
    // temporary name is too long for the file system): pictures and folder go again.
    fs::remove(m_folder / "images");
    // The name has 245 characters, which common file systems with a limit of 255 accept. The
    // temporary name adds dots, the program's tag, 16 digits and ".potflow-part" and goes past it,
    // so the failure comes at the page, after the pictures are done.
    const std::string longName = std::string(240, 'x') + ".html";
    EXPECT_FALSE(WriteWebPage(container, (m_folder / longName).string(), error));
    EXPECT_THAT(error, HasSubstr(longName));
    // The folder may be removed because this export made it. With a folder that was there before,
    // the rule of the other tests holds: what the user had stays.
    EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"hand.html"}));
}

TEST_F(WebPageFilesTest, ExportsIntoOneFolderAtTheSameTimeDoNotDisturbEachOther)
{
    CUMLEntityContainer container;
    container.Add(MakeStreet("Ah", "3"));
    CStringArray lines;
    BuildWebPage(container, lines);
    for (int round = 0; round < 4; ++round) {
        // Removing the folder makes the threads compete to create it again in each round. The
        // pages stay from the second round on, so replacing an existing page at the same time is
        // tried as well.
        fs::remove_all(m_folder / "images");
        std::vector<std::string> errors(8);
        // Not a vector of bool: that packs several flags into one byte, and threads setting
        // neighbouring flags would then race. With char, each thread has a memory location of its
        // own.
        std::vector<char> done(errors.size(), 0);
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < errors.size(); ++k)
            threads.emplace_back([&, k] {
                // Four threads write a.html and four b.html, so there is rivalry for the same page
                // as well as for the shared pictures. The container is only read, and each thread
                // has its own message; k is captured by value because the loop goes on changing
                // it.
                done[k] = WriteWebPage(container, (m_folder / (k % 2 ? "a.html" : "b.html")).string(), errors[k]);
            });
        // The results may be read only after all threads are joined; a thread object destroyed
        // while still joinable would also end the program.
        for (std::thread& thread : threads) thread.join();
        for (std::size_t k = 0; k < errors.size(); ++k) EXPECT_TRUE(done[k]) << errors[k];
        for (const std::string& name : NamesIn(m_folder)) EXPECT_THAT(name, Not(HasSubstr("potflow-part")));
        EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "images"), fs::directory_iterator()), 15);
    }
}

TEST_F(WebPageFilesTest, LeftoversOfAKilledExportGoWithTheNextOneAndNothingElseDoes)
{
    // The tag marks the temporary files of the running program, and the second call declares
    // another program to be over. An export may clear away files whose tag belongs to an ended
    // program; host-8 in the list below was not declared ended, so its file has to stay.
    m_shell.SetProcessTag("here-10");
    m_shell.AddEndedProcess("host-7");
    fs::create_directory(m_folder / "images");
    // The form is a dot, the final name, the tag, 16 hexadecimal digits and the ending. Both names
    // fit in all parts: one belongs to the page being written, the other to one of its pictures.
    const std::vector<std::string> gone = {".hand.html.host-7.0123456789abcdef.potflow-part",
                                           "images/.note.gif.host-7.0123456789abcdef.potflow-part"};
    // Each of these fails the rule in one respect, so a check that is dropped or loosened shows up
    // as one particular name in the failure message.
    const std::vector<std::string> kept = {
        ".hand.html.host-8.0123456789abcdef.potflow-part",     // its program still runs
        ".other.html.host-7.0123456789abcdef.potflow-part",    // another page's
        "images/.mine.gif.host-7.0123456789abcdef.potflow-part", // not a picture of the page
        ".hand.html.0123456789abcdef.potflow-part",            // no program named
        "hand.html.potflow-part",                               // not a name an export makes
    };
    for (const auto& name : gone) WriteBytes(m_folder / name, "left");
    for (const auto& name : kept) WriteBytes(m_folder / name, "left");
    CUMLEntityContainer container;
    container.Add(MakeStreet("Ah", "3"));
    std::string error;
    ASSERT_TRUE(WriteWebPage(container, (m_folder / "hand.html").string(), error)) << error;
    for (const auto& name : gone) EXPECT_FALSE(fs::exists(m_folder / name)) << name;
    // The content is compared, not just the presence, so a file that was emptied or rewritten
    // would be noticed.
    for (const auto& name : kept) EXPECT_EQ(ReadBytes(m_folder / name), "left") << name;
    // The export's own temporary files carried its tag and are gone too.
    for (const std::string& name : NamesIn(m_folder)) EXPECT_THAT(name, Not(HasSubstr("here-10")));
}

TEST_F(WebExportTest, NumbersNearTheIntLimitsAreClampedNotWrapped)
{
    // A note near the largest int: the page's height is the sum of the lowest and highest edges.
    CUMLEntityContainer container;
    auto note = std::make_unique<CUMLEntityNote>();
    note->SetTitle("Far down");
    note->SetRect(0, 2147483000, 96, 2147483640);
    // Taken before the note is moved away. Its own height is a difference, 2147483640 - 2147483000
    // = 640, and fits without trouble; it is the sum for the page, 4294966640, that must stop at
    // 2147483647.
    const std::string noteHtml = note->Export(EXPORT_HTML);
    container.Add(std::move(note));
    EXPECT_EQ(PageOf(container)[kBuiltInHeader.size()], "<div style='position:relative;height:2147483647;'>");
    EXPECT_THAT(noteHtml, HasSubstr("left:0;top:2147483000;width:96;height:640;"));

    // A line across the whole int range, with labels: its width does not fit an int.
    auto segment = MakeSegment(-2147483000, 60, 2147483000, 60);
    segment->SetStartLabel("from");
    segment->SetEndLabel("to");
    // The width is 4294966000, about twice the largest int, and is held at 2147483647, while the
    // left edge still fits and is kept exactly.
    const std::string line = segment->Export(EXPORT_HTML);
    EXPECT_THAT(line, HasSubstr("left:-2147483000;top:60;width:2147483647;height:1;"));
    // The smallest int is what an out-of-range conversion commonly produces, so its presence in
    // any position or size would show a number that was converted without a clamp. The labels are
    // included in this because their rectangles are derived from the same width.
    EXPECT_THAT(line, Not(HasSubstr(":-2147483648;"))) << line;
    EXPECT_THAT(line, Not(HasSubstr("width:-"))) << line;
}

TEST_F(WebExportTest, MalformedPicturesAreRefused)
{
    // Two pixels in one row, a palette of one colour, no transparent index. This valid picture
    // comes first, so that the refusals below cannot be explained by a fault in the common base.
    CGifImage image{2, 1, {RGB(0, 0, 0)}, -1, {0, 0}};
    EXPECT_FALSE(EncodeGif(image).empty());
    CGifImage wrongCount = image;
    wrongCount.pixels = {0};
    CGifImage badIndex = image;
    // With a single colour in the palette, 0 is the only index allowed; 1 is the first one
    // outside.
    badIndex.pixels = {0, 1};
    CGifImage noPalette = image;
    noPalette.palette.clear();
    CGifImage noSize = image;
    noSize.width = 0;
    // Without pixels the count agrees with 0 x 1, so it is the zero width itself that has to be
    // refused and not a mismatch in the number of pixels.
    noSize.pixels.clear();
    for (const CGifImage& bad : {wrongCount, badIndex, noPalette, noSize}) EXPECT_EQ(EncodeGif(bad), "");
}

} // namespace
} // namespace potflow

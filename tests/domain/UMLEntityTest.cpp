/*
 * Checks a single domain entity without a container: its name, its line of text, its attach
 * points, its font description and its size limits. Most tests set values or read a line with
 * FromString, look at the getters and write the line again with GetString to see that nothing was
 * lost. New names come from a counter shared by all entities, so the fixture resets it around each
 * test and the order in which entities are constructed decides the names expected. Small
 * subclasses lift the size limits or count calls to a hook.
 */
#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"

#include <gtest/gtest.h>

#include <string>

namespace potflow {
namespace {

// A box that may take any size: the domain base itself allows none (its maximum is 0 x 0), each
// box class sets its own constraints.
class CBox : public CUMLEntity {
public:
    explicit CBox(const std::string& type = "uml_entity")
    {
        SetType(type);
        // A maximum of -1 leaves that direction without a limit.
        SetConstraints(CSize(0, 0), CSize(-1, -1));
    }
};

// A domain entity that counts the content hook boxes rely on.
class CCountingEntity : public CUMLEntity {
public:
    // Replaces the hook, so the count shows when it runs: once after a line is read, once after a
    // copy, and not for a refused line.
    void UpdateMinimumSize() override { ++updates; }
    int updates = 0;
};

// A property dialog that counts how often it is asked to refresh.
class CCountingDialog : public CDiagramPropertyDlg {
public:
    void SetValues() override { ++refreshes; }
    int refreshes = 0;
};

class UMLEntityTest : public ::testing::Test {
protected:
    // The tests compare names such as "0" and "42" literally, so each has to start from a fresh
    // counter.
    void SetUp() override { ResetUniqueNamesForTests(); }
    void TearDown() override { ResetUniqueNamesForTests(); }
};

TEST_F(UMLEntityTest, NewEntitiesAndCopiesTakeNamesFromTheCounter)
{
    CUMLEntity first;
    CUMLEntity second;
    EXPECT_EQ(first.GetName(), "0");
    EXPECT_EQ(second.GetName(), "1");
    EXPECT_EQ(first.GetType(), "uml_entity");
    EXPECT_EQ(first.GetFontName(), "Arial");
    EXPECT_EQ(first.GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(first.GetZoom(), 1.0);
    EXPECT_EQ(first.GetMinimumSize(), CSize(0, 0));
    EXPECT_EQ(first.GetMaximumSize(), CSize(0, 0));

    CUMLEntity source;
    // The constructor has already taken "2". SetName does not move the counter, unlike reading a
    // name from a line, so the clone below still gets a low number.
    source.SetName("5");
    source.SetPackage("P");
    source.SetBackgroundColor(RGB(1, 2, 3));
    source.SetFontName("Courier");
    source.SetDisplayFlags(12);
    source.SetGroup(7);
    source.SetStereotype("s");
    source.SetAttachedText("pic.jpg");
    source.SetTextColor(RGB(9, 9, 9));
    source.SetFontDescription("c/0/0/0/190/0/0/0/0/0/0/0/0/Arial");

    const auto copy = source.Clone();
    const auto& c = dynamic_cast<const CUMLEntity&>(*copy);
    EXPECT_EQ(c.GetName(), "4"); // the clone's construction took "3"
    EXPECT_EQ(c.GetCopiedFromName(), "5");
    EXPECT_EQ(c.GetPackage(), "P");
    EXPECT_EQ(c.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(c.GetFontName(), "Courier");
    EXPECT_EQ(c.GetDisplayFlags(), 12);
    // The group 7 is not copied; a copy starts outside any group.
    EXPECT_EQ(c.GetGroup(), 0);
    // Left to the box classes that need them.
    EXPECT_EQ(c.GetStereotype(), "");
    EXPECT_EQ(c.GetAttachedText(), "");
    EXPECT_EQ(c.GetTextColor(), 0u);
    EXPECT_EQ(c.GetFontDescription(), "");
}

TEST_F(UMLEntityTest, WritesAndReadsTheDomainLine)
{
    // After the type come the four edges, title, name, group, package, font name, background
    // colour, attached text, font description and text colour.
    const std::string line = "uml_note:10.000000,20.000000,110.000000,70.000000,Hi,7,0,,Arial,16777215,,,0;";
    CBox note("uml_note");
    note.SetRect(10, 20, 110, 70);
    note.SetTitle("Hi");
    note.SetName("7");
    EXPECT_EQ(note.GetString(), line);

    CBox read("uml_note");
    ASSERT_TRUE(read.FromString(line));
    EXPECT_EQ(read.GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(read.GetTitle(), "Hi");
    EXPECT_EQ(read.GetName(), "7");
    EXPECT_EQ(read.GetString(), line);

    // Here every field is filled. The package is escaped, but the attached text keeps its colon
    // and backslash as they are.
    const std::string full =
        "uml_note:0.000000,0.000000,10.000000,10.000000,t,n,2,P\\colon1\\comma2,Times,255,C:\\pic.jpg,"
        "fffffff4/0/0/0/2bc/1/0/0/0/0/0/0/0/Times,65280;";
    ASSERT_TRUE(read.FromString(full));
    EXPECT_EQ(read.GetPackage(), "P:1,2");
    EXPECT_EQ(read.GetFontName(), "Times");
    EXPECT_EQ(read.GetBackgroundColor(), 255u);
    EXPECT_EQ(read.GetAttachedText(), "C:\\pic.jpg");
    // The numbers in a font description are hexadecimal: 2bc is 700.
    EXPECT_EQ(read.GetFontRecord().lfWeight, 700);
    EXPECT_EQ(read.GetFontRecord().lfItalic, 1);
    EXPECT_EQ(read.GetTextColor(), 65280u);
    EXPECT_EQ(read.GetString(), full);
}

TEST_F(UMLEntityTest, PackageUsesTheSixWayEscaping)
{
    CUMLEntity entity;
    entity.SetName("1");
    // A raw comma in the package would shift the fields after it and a raw semicolon could end the
    // line early, so both must survive a full round trip.
    for (const std::string package : {"P:1,2", "a|b#c;d"}) {
        entity.SetPackage(package);
        CUMLEntity read;
        ASSERT_TRUE(read.FromString(entity.GetString()));
        EXPECT_EQ(read.GetPackage(), package);
    }
    entity.SetPackage("P:1,2");
    // Pins the spelling itself, since the loop above would pass with any escaping that can be
    // undone. The font name right after it shows that the package stayed a single field.
    EXPECT_NE(entity.GetString().find(",P\\colon1\\comma2,Arial,"), std::string::npos);
    entity.SetPackage("a|b#c");
    EXPECT_NE(entity.GetString().find(",a\\barb\\hashc,Arial,"), std::string::npos);
}

TEST_F(UMLEntityTest, ShortAndForeignLines)
{
    CCountingEntity entity;
    entity.updates = 0;
    // Only the seven common fields: every domain field is "" or 0, black included.
    ASSERT_TRUE(entity.FromString("uml_entity:1,2,3,4,t,n,0;"));
    EXPECT_EQ(entity.GetBackgroundColor(), 0u);
    EXPECT_EQ(entity.GetFontName(), "");
    EXPECT_EQ(entity.updates, 1);

    // A colour that none of the refused lines holds, so a partly applied line would be noticed.
    entity.SetBackgroundColor(RGB(1, 1, 1));
    // A foreign type, six common fields instead of seven, and a type with no fields at all. Each
    // must leave the entity as it was and not call the hook.
    for (const char* bad : {"uml_note:1,2,3,4,t,n,0,,Arial,5,,,0;", "uml_entity:1,2,3,4,t,n;", "uml_entity"}) {
        EXPECT_FALSE(entity.FromString(bad)) << bad;
        EXPECT_EQ(entity.GetBackgroundColor(), RGB(1, 1, 1)) << bad;
        EXPECT_EQ(entity.GetTitle(), "t") << bad;
    }
    EXPECT_EQ(entity.updates, 1);

    // Unreadable numbers become 0 and extra fields are ignored.
    ASSERT_TRUE(entity.FromString("uml_entity:1,2,3,4,t,n,0,,Arial,white,,,x,more,fields;"));
    EXPECT_EQ(entity.GetBackgroundColor(), 0u);
    EXPECT_EQ(entity.GetTextColor(), 0u);
}

TEST_F(UMLEntityTest, ColoursOfEveryValueSurviveWritingAndReading)
{
    // Colours are written as unsigned numbers; older files may hold them signed.
    struct Row {
        const char* written;
        COLORREF colour;
    };
    // Values are cut to 32 bits: -1 gives all ones and 4294967296, which is 2 to the power 32,
    // gives 0. A number too large for 64 bits gives all ones as well. Leading blanks are skipped
    // and reading stops at the first character that is no digit, so " 255 and more" is 255.
    const Row rows[] = {
        {"4294967295", 0xFFFFFFFFu}, {"-1", 0xFFFFFFFFu},         {"2147483648", 0x80000000u},
        {"-2147483648", 0x80000000u}, {"4294967296", 0u},         {"99999999999999999999", 0xFFFFFFFFu},
        {"16777215", 0x00FFFFFFu},   {" 255 and more", 0xFFu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.written);
        const std::string w = row.written;
        CBox box;
        // The same text goes into the background and the text colour, so both fields are tried
        // with every row.
        ASSERT_TRUE(box.FromString("uml_entity:1,2,3,4,t,n,0,,Arial," + w + ",,," + w + ";"));
        EXPECT_EQ(box.GetBackgroundColor(), row.colour);
        EXPECT_EQ(box.GetTextColor(), row.colour);
        CBox again;
        ASSERT_TRUE(again.FromString(box.GetString()));
        EXPECT_EQ(again.GetBackgroundColor(), row.colour);
        EXPECT_EQ(again.GetTextColor(), row.colour);
        // Whatever spelling came in, the text no longer changes after the first writing.
        EXPECT_EQ(again.GetString(), box.GetString());

        CUMLLineSegment segment;
        ASSERT_TRUE(segment.FromString("uml_line:100,50,200,50,,12,0,,,7,9,2,1,0,Arial," + w + ",,,10,20,,,2,0;"));
        EXPECT_EQ(segment.GetBackgroundColor(), row.colour);
        CUMLLineSegment segmentAgain;
        ASSERT_TRUE(segmentAgain.FromString(segment.GetString()));
        EXPECT_EQ(segmentAgain.GetBackgroundColor(), row.colour);
        EXPECT_EQ(segmentAgain.GetString(), segment.GetString());
    }
}

TEST_F(UMLEntityTest, AttachPointsAndSides)
{
    CBox box;
    // The odd width shows the rounding: half of 101 is 50.5, which becomes 51.
    box.SetRect(0, 0, 101, 50);
    EXPECT_EQ(box.GetAttachPoint(ATTACH_LEFT), CPoint(0, 25));
    EXPECT_EQ(box.GetAttachPoint(ATTACH_RIGHT), CPoint(101, 25));
    EXPECT_EQ(box.GetAttachPoint(ATTACH_TOP), CPoint(51, 0));
    EXPECT_EQ(box.GetAttachPoint(ATTACH_BOTTOM), CPoint(51, 50));
    // On a box the two line ends stand for the top left and bottom right corners.
    EXPECT_EQ(box.GetAttachPoint(ATTACH_START), CPoint(0, 0));
    EXPECT_EQ(box.GetAttachPoint(ATTACH_END), CPoint(101, 50));
    // A value that is no side gives the point (-1, -1).
    EXPECT_EQ(box.GetAttachPoint(3), CPoint(-1, -1));

    box.SetRect(0, 0, 100, 50);
    struct Case {
        CPoint point;
        int side;
    };
    // A point may lie one unit outside the edge and still count: (50, -1) is on the top, (50, -2)
    // is not. The inside of the box belongs to no side.
    const Case cases[] = {
        {{0, 0}, ATTACH_LEFT},    // a corner belongs to the left or right side
        {{50, -1}, ATTACH_TOP},   {{50, -2}, 0},          {{101, 25}, ATTACH_RIGHT},
        {{50, 51}, ATTACH_BOTTOM}, {{-1, 25}, ATTACH_LEFT}, {{50, 25}, 0}, {{100, 50}, ATTACH_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(box.FindAttachSide(c.point), c.side) << c.point.x << "," << c.point.y;

    // On a box one unit high, bottom wins over top.
    CBox flat;
    flat.SetRect(0, 0, 100, 1);
    // The point is within one unit of both edges, at y 0 and y 1, so the order of the checks
    // decides.
    EXPECT_EQ(flat.FindAttachSide(CPoint(50, 0)), ATTACH_BOTTOM);

    // The mark is a square centred on the attach point: 8 units around (100, 25) run from 96 to
    // 104 and from 21 to 29.
    EXPECT_EQ(box.GetAttachMarkRect(ATTACH_RIGHT), CRect(96, 21, 104, 29));
    box.SetMarkerSize(CSize(6, 20)); // the height plays no part
    EXPECT_EQ(box.GetAttachMarkRect(ATTACH_TOP), CRect(47, -3, 53, 3));
}

TEST_F(UMLEntityTest, FontDescriptionBothWays)
{
    CUMLEntity entity;
    entity.SetFontDescription("fffffff4/0/0/0/190/0/0/0/0/0/0/0/0/Times New Roman");
    // fffffff4 is -12 as a 32-bit two's complement number, and 190 is 400 in hexadecimal.
    EXPECT_EQ(entity.GetFontRecord().lfHeight, -12);
    EXPECT_EQ(entity.GetFontRecord().lfWeight, 400);
    EXPECT_EQ(entity.GetFontRecord().lfFaceName, "Times New Roman");

    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 0xcc;
    font.lfPitchAndFamily = 0x22;
    font.lfFaceName = "Arial";
    entity.SetFontFromRecord(font);
    EXPECT_EQ(entity.GetFontDescription(), "fffffff4/0/0/0/2bc/1/0/0/cc/0/0/0/22/Arial");
    // Formatting leaves the record alone.
    EXPECT_EQ(entity.GetFontRecord().lfWeight, 400);

    // Reading the text in a second entity shows that the description alone carries the whole
    // record.
    CUMLEntity read;
    read.SetFontDescription(entity.GetFontDescription());
    EXPECT_EQ(read.GetFontRecord(), font);
}

TEST_F(UMLEntityTest, FontDescriptionThatStopsEarlyKeepsTheRest)
{
    CUMLEntity entity;
    // Gives every field a value other than 0 first, so that fields left alone can be told from
    // fields that were cleared.
    entity.SetFontDescription("fffffff4/1/2/3/190/1/1/1/1/1/1/1/1/Arial");

    // a and b are read as 10 and 11. The third part is not hexadecimal, so reading stops there and
    // the escapement stays 2, while the description keeps the text as given.
    entity.SetFontDescription("a/b/oops");
    EXPECT_EQ(entity.GetFontDescription(), "a/b/oops");
    EXPECT_EQ(entity.GetFontRecord().lfHeight, 10);
    EXPECT_EQ(entity.GetFontRecord().lfWidth, 11);
    EXPECT_EQ(entity.GetFontRecord().lfEscapement, 2);
    EXPECT_EQ(entity.GetFontRecord().lfFaceName, "Arial");

    // An empty description changes nothing in the record.
    entity.SetFontDescription("");
    EXPECT_EQ(entity.GetFontRecord().lfHeight, 10);

    // Byte fields keep the low eight bits; the face keeps its blanks and is cut to 31 characters.
    entity.SetFontDescription("1/2/3/4/5/1ff/0/0/0/0/0/0/0/ " + std::string(40, 'x'));
    EXPECT_EQ(entity.GetFontRecord().lfItalic, 0xff);
    EXPECT_EQ(entity.GetFontRecord().lfFaceName, " " + std::string(30, 'x'));
}

TEST_F(UMLEntityTest, SetRectAppliesConstraintsWithoutRefreshingTheDialog)
{
    CUMLEntity entity;
    CCountingDialog dialog;
    entity.SetPropertyDialog(&dialog, 1);
    // 5 x 5 grows to 20 x 10, and 100 x 100 is cut to 50 wide but keeps its height because the
    // maximum height is -1. The top left corner stays in place.
    entity.SetMinimumSize(CSize(20, 10));
    entity.SetMaximumSize(CSize(50, -1));
    entity.SetRect(0, 0, 5, 5);
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 20, 10));
    entity.SetRect(0, 0, 100, 100);
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 50, 100));
    EXPECT_EQ(dialog.refreshes, 0);
    // The dialog was declared after the entity and is destroyed before it, so the entity lets go
    // of the pointer first.
    entity.SetPropertyDialog(nullptr);
}

TEST_F(UMLEntityTest, CopyingCallsTheContentHook)
{
    CCountingEntity source;
    CCountingEntity copy;
    copy.updates = 0;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.updates, 1);
}

// Names read from a file used to leave the counter where it was, so a box inserted after opening a
// drawing could take a loaded box's name and links then joined the wrong box.
TEST_F(UMLEntityTest, LoadedNamesMoveTheCounterPastThem)
{
    CBox loaded;
    // Reading the name 41 must push the counter to 42, which the next new entity takes.
    ASSERT_TRUE(loaded.FromString("uml_entity:0,0,10,10,Box,41,0,,Arial,16777215,,,0;"));
    EXPECT_EQ(loaded.GetName(), "41");
    EXPECT_EQ(loaded.GetString(), "uml_entity:0.000000,0.000000,10.000000,10.000000,Box,41,0,,Arial,16777215,,,0;");
    CUMLEntity inserted;
    EXPECT_EQ(inserted.GetName(), "42");

    // Never backwards, and only decimal names count.
    for (const char* name : {"7", "x99", "99x", "", "-500", "123456789012345678901234"}) {
        CUMLEntity other;
        // Read after other is constructed, because its constructor takes a name and moves the
        // counter by itself.
        const std::string before = std::to_string(PeekNextUniqueName());
        ASSERT_TRUE(other.FromString(std::string("uml_entity:0,0,1,1,t,") + name + ",0;"));
        EXPECT_EQ(PeekNextUniqueName(), std::stoll(before)) << name;
    }

    // Segments and boxes that read their own lines go through the same path.
    CUMLLineSegment segment;
    ASSERT_TRUE(segment.FromString("uml_line:0,0,10,0,,500,0;"));
    // Reading 500 moved the counter to 501, and the temporary entity takes that name.
    EXPECT_EQ(CUMLEntity().GetName(), "501");
}

} // namespace
} // namespace potflow

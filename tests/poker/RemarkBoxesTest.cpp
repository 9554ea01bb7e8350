// Notes, labels and picture boxes: their lines, drawing, sizing and copying.

#include "FakeShell.h"
#include "PokerTestSupport.h"
#include "platform/Text.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace potflow {
namespace {

using test::CFakeShell;
using test::CRecordingSurface;

class RemarkBoxesTest : public ::testing::Test {
protected:
    CFakeShell m_shell;
};

TEST_F(RemarkBoxesTest, NewRemarksHaveTheConstructionValues)
{
    struct Case {
        std::function<std::unique_ptr<CUMLEntity>()> make;
        std::string type;
        std::string title;
        CSize size;
        COLORREF background;
        int fontHeight;
        std::string face;
        unsigned dialogTemplate;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CUMLEntityNote>(); }, "uml_note", "Note", {96, 20}, RGB(223, 255, 223), 20,
         "Arial", 313},
        {[] { return std::make_unique<CUMLEntityLabel>(); }, "uml_label", "Label", {48, 14}, 0, 0, "", 323},
        {[] { return std::make_unique<CUMLEntityImage>(); }, "uml_image", "Select file picture", {130, 20},
         RGB(255, 208, 216), 0, "", 497},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto entity = c.make();
        EXPECT_EQ(entity->GetType(), c.type);
        EXPECT_EQ(entity->GetTitle(), c.title);
        EXPECT_EQ(entity->GetDefaultSize(), c.size);
        EXPECT_EQ(entity->GetMinimumSize(), c.size);
        EXPECT_EQ(entity->GetMaximumSize(), CSize(-1, -1));
        EXPECT_EQ(entity->GetBackgroundColor(), c.background);
        EXPECT_EQ(entity->GetFontRecord().lfHeight, c.fontHeight);
        EXPECT_EQ(entity->GetFontRecord().lfFaceName, c.face);
        EXPECT_EQ(entity->GetTextColor(), 0u);
        EXPECT_EQ(entity->GetPropertyDialogTemplate(), c.dialogTemplate);
        EXPECT_NE(entity->GetPropertyDialog(), nullptr);
    }
    CUMLEntityLabel label;
    EXPECT_EQ(label.GetPointSize(), 12);
    EXPECT_FALSE(label.GetBold());
}

TEST_F(RemarkBoxesTest, WorkedNoteLinesAreWrittenAndReadBack)
{
    const std::string pictureLine = "uml_note:10.000000,20.000000,110.000000,80.000000,Hero raises,7,0,,Arial,"
                                    "14680031,C:\\hands\\f1.jpg,,0;";
    CUMLEntityNote note;
    note.SetTitle("Hero raises");
    note.SetName("7");
    note.SetPicturePath("C:\\hands\\f1.jpg");
    note.SetRect(10, 20, 110, 80);
    EXPECT_EQ(note.GetString(), pictureLine);

    const std::string whiteLine =
        "uml_note:10.000000,20.000000,110.000000,80.000000,Hi,7,0,,Arial,16777215,,,0;";
    for (const std::string& line : {pictureLine, whiteLine}) {
        SCOPED_TRACE(line);
        CUMLEntityNote read;
        ASSERT_TRUE(read.FromString(line));
        EXPECT_EQ(read.GetString(), line);
    }
    CUMLEntityNote read;
    ASSERT_TRUE(read.FromString(pictureLine));
    EXPECT_EQ(read.GetPicturePath(), "C:\\hands\\f1.jpg");
    EXPECT_EQ(read.GetTitle(), "Hero raises");
}

TEST_F(RemarkBoxesTest, WorkedLabelLineIsWrittenAndReadBack)
{
    const std::string line = "uml_label:0.000000,0.000000,48.000000,14.000000,Label,4,0,,Arial,0,12,0,0,0;";
    CUMLEntityLabel label;
    label.SetName("4");
    label.SetRect(0, 0, 48, 14);
    EXPECT_EQ(label.GetString(), line);

    CUMLEntityLabel read;
    ASSERT_TRUE(read.FromString(line));
    EXPECT_EQ(read.GetPointSize(), 12);
    EXPECT_EQ(read.GetString(), line);

    const std::string styled = "uml_label:5.000000,6.000000,120.000000,60.000000,Flop \\commahero,9,2,P\\bar1,"
                               "Times,255,20,1,0,1;";
    ASSERT_TRUE(read.FromString(styled));
    EXPECT_EQ(read.GetTitle(), "Flop ,hero");
    EXPECT_EQ(read.GetPackage(), "P|1");
    EXPECT_TRUE(read.GetBold());
    EXPECT_FALSE(read.GetItalic());
    EXPECT_TRUE(read.GetUnderline());
    EXPECT_EQ(read.GetPointSize(), 20);
    EXPECT_EQ(read.GetString(), styled);

    // Without its own fields a label reads with point size 0; another type is refused.
    ASSERT_TRUE(read.FromString("uml_label:0,0,48,14,x,1,0;"));
    EXPECT_EQ(read.GetPointSize(), 0);
    EXPECT_FALSE(read.FromString("uml_note:0,0,48,14,x,1,0;"));
}

TEST_F(RemarkBoxesTest, DrawsTheNotePageWithPrefixProcessing)
{
    CUMLEntityNote note;
    note.SetTitle("A & B");
    note.SetTextColor(RGB(255, 0, 0));
    note.SetRect(0, 0, 100, 50);
    CRecordingSurface dc;
    note.DrawAtZoom(dc, 1.0);
    const std::vector<std::string> expected = {
        "SelectPen BLACK_PEN",
        "SelectBrush solid rgb(223,255,223)",
        "Polygon 0,0 92,0 100,8 100,50 0,50",
        "MoveTo 92,0",
        "LineTo 92,8",
        "LineTo 100,8",
        "SetBkMode OPAQUE",
        "SetBkColor rgb(223,255,223)",
        "SelectFont 20 0 Arial",
        "SetTextColor rgb(255,0,0)",
        "DrawText \"A & B\" 4,9,96,46 LEFT|TOP|WORDBREAK",
        "SelectFont -12 400 System",
        "SelectBrush WHITE_BRUSH",
    };
    EXPECT_EQ(dc.Lines(), expected);

    // An empty note is only the page.
    note.SetTitle("");
    CRecordingSurface empty;
    note.DrawAtZoom(empty, 2.0);
    EXPECT_TRUE(empty.Has("Polygon 0,0 184,0 200,16 200,100 0,100"));
    EXPECT_TRUE(test::DrawnTexts(empty).empty());
}

TEST_F(RemarkBoxesTest, PictureBoxDrawsInAFixedBlackFont)
{
    CUMLEntityImage image;
    image.SetTitle("river.jpg     Path:C:\\hands\\river.jpg");
    image.SetTextColor(RGB(255, 0, 0));
    image.SetFontDescription("fffffff0/0/0/0/2bc/0/0/0/0/0/0/0/0/Courier");
    image.SetRect(0, 0, 300, 40);
    CRecordingSurface dc;
    image.DrawAtZoom(dc, 2.0);
    EXPECT_EQ(test::FontOfText(dc, "river.jpg     Path:C:\\hands\\river.jpg"), "-24 400 Arial");
    EXPECT_TRUE(dc.Has("SetTextColor rgb(0,0,0)"));
    EXPECT_TRUE(dc.Has("SelectBrush solid rgb(255,208,216)"));
    EXPECT_TRUE(dc.Has("DrawText \"river.jpg     Path:C:\\hands\\river.jpg\" 8,17,592,72 LEFT|TOP|WORDBREAK"));
}

TEST_F(RemarkBoxesTest, DrawsTheLabelTextOnly)
{
    CUMLEntityLabel label;
    label.SetPointSize(20);
    label.SetBold(true);
    label.SetItalic(true);
    label.SetRect(10, 10, 110, 40);
    label.SetTitle("A & B");
    CRecordingSurface dc;
    label.DrawAtZoom(dc, 1.5);
    const std::vector<std::string> expected = {
        "SelectFont -30 700 italic Arial",
        "SetBkMode TRANSPARENT",
        "DrawText \"A & B\" 15,15,165,60 LEFT|TOP|WORDBREAK|NOPREFIX",
        "SelectFont -12 400 System",
    };
    EXPECT_EQ(dc.Lines(), expected);

    label.SetTitle("");
    CRecordingSurface empty;
    label.DrawAtZoom(empty, 1.0);
    EXPECT_TRUE(empty.Lines().empty());
}

TEST_F(RemarkBoxesTest, NoteMinimumSizeFollowsItsText)
{
    CUMLEntityNote note;
    note.SetRect(0, 0, 100, 30);
    // Measured in the note's own font of 20: 9 + 20 + 4 = 33, up to the grid, so "Note" is whole.
    EXPECT_EQ(note.GetMinimumSize(), CSize(96, 40));

    // Four lines at the note's width: 9 + 80 + 4 = 93 needs 96, and the note grows to it.
    note.SetTitle("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(note.GetMinimumSize(), CSize(96, 96));
    EXPECT_EQ(note.GetRect(), CRect(0, 0, 100, 96));

    // An empty text keeps the minimum whatever happens to the rectangle.
    note.SetTitle("");
    note.SetRect(0, 0, 500, 500);
    EXPECT_EQ(note.GetMinimumSize(), CSize(96, 96));
    note.SetRect(0, 0, 10, 10);
    EXPECT_EQ(note.GetMinimumSize(), CSize(96, 96));
    EXPECT_EQ(note.GetRect(), CRect(0, 0, 96, 96));

    // Without a screen the text measures nothing: the default height rules.
    m_shell.SetHasScreen(false);
    CUMLEntityNote blind;
    blind.SetTitle("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(blind.GetMinimumSize(), CSize(96, 24));
}

TEST_F(RemarkBoxesTest, LabelGrowsToItsWidestLineAndWrapsOnlyPastASensibleWidth)
{
    // 12-pixel text is 6 pixels a character: a placed label widens to its line instead of wrapping
    // it into the default column of 48.
    CUMLEntityLabel label;
    label.SetRect(0, 0, 48, 14);
    label.SetTitle("Villain folds to the 3-bet");
    EXPECT_EQ(label.GetRect(), CRect(0, 0, 26 * 6, 14));
    EXPECT_EQ(label.GetMinimumSize(), CSize(26 * 6, 14));
    // The widest of several lines counts.
    label.SetTitle("Flop\r\nHero checks back");
    EXPECT_EQ(label.GetMinimumSize(), CSize(16 * 6, 24));
    // A line longer than the widest a label grows to wraps at that width.
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    CUMLEntityLabel wide;
    wide.SetRect(0, 0, 48, 14);
    wide.SetTitle(words);
    EXPECT_EQ(wide.GetRect().Width(), CUMLEntityLabel::kMaxAutoWidth);
    EXPECT_GT(wide.GetRect().Height(), 24);
}

TEST_F(RemarkBoxesTest, LabelGrowsToItsTextHeight)
{
    CUMLEntityLabel label;
    label.SetPointSize(24);
    label.SetTitle("Flop");
    label.SetRect(0, 0, 48, 14);
    EXPECT_EQ(label.GetRect(), CRect(0, 0, 48, 24));
    EXPECT_EQ(label.GetMinimumSize(), CSize(48, 24));

    label.SetTitle("");
    EXPECT_EQ(label.GetMinimumSize(), CSize(48, 24));

    // A text that fits the default height puts the default minimum back.
    label.SetPointSize(12);
    label.SetTitle("Flop");
    EXPECT_EQ(label.GetMinimumSize(), CSize(48, 14));

    m_shell.SetHasScreen(false);
    CUMLEntityLabel blind;
    blind.SetPointSize(40);
    blind.SetTitle("River");
    blind.SetRect(0, 0, 48, 14);
    EXPECT_EQ(blind.GetRect(), CRect(0, 0, 48, 14));
    EXPECT_EQ(blind.GetMinimumSize(), CSize(48, 14));
}

TEST_F(RemarkBoxesTest, CopiesLookTheSame)
{
    CUMLEntityNote note;
    note.SetTitle("Villain tank");
    note.SetTextColor(RGB(255, 0, 0));
    note.SetFontDescription("fffffff4/0/0/0/190/0/0/0/0/0/0/0/0/Times New Roman");
    note.SetPicturePath("/hands/f1.jpg");
    note.SetRect(0, 0, 120, 60);
    auto noteCopy = note.Clone();
    auto* clone = dynamic_cast<CUMLEntityNote*>(noteCopy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(clone->GetFontRecord().lfFaceName, "Times New Roman");
    EXPECT_EQ(clone->GetFontDescription(), note.GetFontDescription());
    EXPECT_EQ(clone->GetPicturePath(), "/hands/f1.jpg");
    EXPECT_EQ(clone->GetRect(), note.GetRect());

    CUMLEntityLabel label;
    label.SetPointSize(20);
    label.SetBold(true);
    auto labelCopy = label.Clone();
    auto* labelClone = dynamic_cast<CUMLEntityLabel*>(labelCopy.get());
    ASSERT_NE(labelClone, nullptr);
    EXPECT_EQ(labelClone->GetPointSize(), 20);
    EXPECT_TRUE(labelClone->GetBold());

    CUMLEntityImage image;
    image.SetAttachedText("/hands/river.jpg");
    auto imageCopy = image.Clone();
    ASSERT_NE(dynamic_cast<CUMLEntityImage*>(imageCopy.get()), nullptr);
    EXPECT_EQ(imageCopy->GetString().substr(imageCopy->GetString().find(",Arial,")),
              image.GetString().substr(image.GetString().find(",Arial,")));
}

// Undo and paste work on copies of copies: a copy must come out exactly as big as its source, or
// every undo makes notes and labels grow.
TEST_F(RemarkBoxesTest, CopiesOfCopiesKeepTheirRectangle)
{
    CUMLEntityNote note;
    note.SetRect(40, 40, 240, 120);
    note.SetTitle("Villain has been tanking on every river; his checks are weak.");
    CUMLEntityLabel label;
    label.SetPointSize(20);
    label.SetBold(true);
    label.SetRect(10, 10, 160, 34);
    label.SetTitle("Pot odds: 3 to 1");
    CUMLEntityImage image;
    image.SetRect(0, 0, 128, 40);
    image.SetTitle("river.jpg     Path:/hands/river.jpg");

    for (CUMLEntity* box : std::initializer_list<CUMLEntity*>{&note, &label, &image}) {
        SCOPED_TRACE(box->GetType());
        const CRect rect = box->GetRect();
        const CSize minimum = box->GetMinimumSize();
        std::unique_ptr<CDiagramEntity> copy = box->Clone();
        for (int generation = 0; generation < 3; ++generation) copy = copy->Clone();
        EXPECT_EQ(copy->GetRect(), rect);
        EXPECT_EQ(copy->GetMinimumSize(), minimum);
    }
}

TEST_F(RemarkBoxesTest, DamagedLinesReadWithoutGrowingOrRunningAway)
{
    // A picture box reads back the width it was written with, although a new one starts wider.
    CUMLEntityImage written;
    written.SetRect(0, 0, 128, 40);
    written.SetTitle("river.jpg     Path:/hands/river.jpg");
    CUMLEntityImage read;
    ASSERT_TRUE(read.FromString(written.GetString()));
    EXPECT_EQ(read.GetRect(), written.GetRect());
    EXPECT_EQ(read.GetString().substr(0, 40), written.GetString().substr(0, 40));

    // Far down the paper a label cannot reach the height its text needs; reading must still end.
    CUMLEntityLabel far;
    EXPECT_TRUE(far.FromString(
        "uml_label:0.000000,3000000000.000000,100.000000,3000000020.000000,Pot odds,4,0,,Arial,0,20,0,0,0;"));
    EXPECT_EQ(far.GetTitle(), "Pot odds");
}

// Spans count whole units between truncated edges, so a box with a negative fractional top never
// quite reaches its minimum height and grows again at every read. Growing taller must leave the
// right edge where it is; were it put back as left plus the span, it would lose the left edge's
// fraction at every read (-0.8 + 200 = 199.2, then 198.2, ...). The same far down the paper, where
// adding the minimum leaves the bottom where it was.
TEST_F(RemarkBoxesTest, BoxesGrowingTallerKeepTheirRightEdgeAtEveryRead)
{
    const std::string far = FormatFixed(std::numeric_limits<double>::max());
    const struct {
        std::function<std::unique_ptr<CUMLEntity>()> make;
        std::string line;
        std::string edges;
    } cases[] = {
        {[] { return std::make_unique<CUMLEntityImage>(); },
         "uml_image:-0.800000,-0.500000,200.000000,0.000000,flop.gif,5,0,,Arial,0,,,0;",
         "uml_image:-0.800000,-0.500000,200.000000,31.500000,"},
        {[] { return std::make_unique<CUMLEntityNote>(); },
         "uml_note:-10.250000,-3.500000,150.000000,0.000000,Hero raises,7,0,,Arial,14680031,,,0;",
         "uml_note:-10.250000,-3.500000,150.000000,36.500000,"},
        {[] { return std::make_unique<CUMLEntityImage>(); },
         "uml_image:-0.800000,1e400,200.000000,0.000000,4,0,0,,Arial,0,,,0;",
         "uml_image:-0.800000," + far + ",200.000000," + far + ","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        for (int read = 0; read < 3; ++read) {
            std::unique_ptr<CUMLEntity> box = c.make();
            ASSERT_TRUE(box->FromString(line));
            line = box->GetString();
            EXPECT_EQ(line.substr(0, c.edges.size()), c.edges) << "read " << read;
        }
    }
}

TEST_F(RemarkBoxesTest, LinksNeverAttachToLabels)
{
    CUMLEntityLabel label;
    label.SetRect(0, 0, 100, 50);
    CUMLEntityNote note;
    note.SetRect(0, 0, 100, 50);
    for (const CPoint& p : {CPoint(0, 25), CPoint(100, 25), CPoint(50, 0), CPoint(50, 50)}) {
        EXPECT_EQ(label.FindAttachSide(p), 0);
        EXPECT_NE(note.FindAttachSide(p), 0);
    }
}

} // namespace
} // namespace potflow

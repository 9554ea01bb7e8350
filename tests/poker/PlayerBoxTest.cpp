// Player boxes: their line, reading, sizing, fixed-font drawing and the header dialog.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "PokerTestSupport.h"
#include "poker/RowAccess.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"
#include "poker/UMLEntityPlayer.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

using test::CFakeShell;
using test::CRecordingSurface;
using test::FontOfText;

// Puts player boxes through their whole range of use: writing and reading the line, sizing,
// drawing, cloning and the import command. A box holds the name in its upper list and position,
// stack and range in its lower list, and the counts 1 and 3 in the worked line announce those
// rows. Text measuring and file picks go through the fake shell, while drawing goes to a surface
// that records calls as text lines. Sizes depend on the rows, the zoom and the current width
// together.
const char* const kPlayerLine =
    "uml_player:40.000000,20.000000,144.000000,116.000000,PLAYER,3,0,,Arial,16777215,,,0,1,3,"
    "0|0|Name|Tom||||,0|0|Position|BTN|||0|0||,0|0|Stack|100|||0|0||,0|0|Range|AA\\commaKK|||0|0||;";

// The shell is a member of the fixture, so it exists before a test body runs and outlives the
// boxes made there.
class PlayerBoxTest : public ::testing::Test {
protected:
    // A player box as the Player command makes it, with values.
    static std::unique_ptr<CUMLEntityPlayer> MakePlayer(const std::string& name = "", const std::string& position = "",
                                                        const std::string& stack = "", const std::string& range = "")
    {
        auto box = std::make_unique<CUMLEntityPlayer>();
        auto nameRow = std::make_unique<CAttribute>("Name");
        nameRow->m_type = name;
        box->AddAttribute(std::move(nameRow));
        // Only the first entry names std::pair, which is enough to deduce the element type for the
        // others. The order fixes the indexes used in the tests: 0 position, 1 stack, 2 range.
        for (const auto& [label, value] : {std::pair{"Position", position}, {"Stack", stack}, {"Range", range}}) {
            auto row = std::make_unique<COperation>(label);
            row->m_returnType = value;
            box->AddOperation(std::move(row));
        }
        return box;
    }

    CFakeShell m_shell;
};

TEST_F(PlayerBoxTest, NewBoxHasTheConstructionValues)
{
    CUMLEntityPlayer box;
    EXPECT_EQ(box.GetType(), "uml_player");
    EXPECT_EQ(box.GetTitle(), "PLAYER");
    EXPECT_EQ(box.GetDefaultSize(), CSize(100, 64));
    // The minimum width is the default 100 rounded up to the grid of 8, which gives 104; 64 is
    // already on it.
    EXPECT_EQ(box.GetMinimumSize(), CSize(104, 64));
    EXPECT_EQ(box.GetMaximumSize(), CSize(-1, -1));
    EXPECT_EQ(box.GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(box.GetFontRecord(), LOGFONT());
    EXPECT_EQ(box.GetPropertyDialogTemplate(), 337u);
    EXPECT_NE(box.GetPropertyDialog(), nullptr);
}

TEST_F(PlayerBoxTest, WorkedLineIsWrittenAndReadBack)
{
    auto box = MakePlayer("Tom", "BTN", "100", "AA,KK");
    box->SetName("3");
    box->SetRect(40, 20, 144, 116);
    EXPECT_EQ(box->GetString(), kPlayerLine);

    CUMLEntityPlayer read;
    ASSERT_TRUE(read.FromString(kPlayerLine));
    ASSERT_EQ(read.GetOperations().GetSize(), 3);
    EXPECT_EQ(read.GetAttributes().GetAt(0)->m_type, "Tom");
    EXPECT_EQ(read.GetOperations().GetAt(2)->m_returnType, "AA,KK");
    // Writing the box that was read gives the same line, so no field is lost or changed on the way
    // through.
    EXPECT_EQ(read.GetString(), kPlayerLine);
}

TEST_F(PlayerBoxTest, TokensAfterTheRowsAreIgnored)
{
    // A font description and a text colour, as a street box would write them.
    const std::string line = std::string(kPlayerLine).insert(std::string(kPlayerLine).size() - 1,
                                                             ",fffffff4/0/0/0/190/0/0/0/0/0/0/0/0/Times,255");
    CUMLEntityPlayer read;
    ASSERT_TRUE(read.FromString(line));
    // The extra tokens do not make the read fail, but neither value is taken over, and the line
    // written afterwards is without them.
    EXPECT_EQ(read.GetFontDescription(), "");
    EXPECT_EQ(read.GetTextColor(), 0u);
    EXPECT_EQ(read.GetString(), kPlayerLine);
}

TEST_F(PlayerBoxTest, RangeOfTwoLinesSurvivesAndIsDrawnOnOneLine)
{
    auto box = MakePlayer("Tom", "SB", "40", "AA,KK\r\nAKs");
    const std::string line = box->GetString();
    EXPECT_NE(line.find("Range|AA\\commaKK\\newlineAKs|"), std::string::npos);
    // A raw line break would split the record in two, so the value must carry its break in escaped
    // form.
    EXPECT_EQ(line.find('\n'), std::string::npos);

    CUMLEntityPlayer read;
    ASSERT_TRUE(read.FromString(line));
    EXPECT_EQ(read.GetOperations().GetAt(2)->m_returnType, "AA,KK\r\nAKs");

    CRecordingSurface dc;
    read.DrawAtZoom(dc, 1.0);
    // The flag is needed because the check inside the loop would pass unnoticed if no drawn text
    // matched. Comparing rfind at position 0 tests how the text starts.
    bool found = false;
    for (const auto& drawn : test::DrawnTexts(dc))
        if (drawn.rfind("DrawText \"Range: AA,KK\r\nAKs\"", 0) == 0) {
            found = true;
            EXPECT_NE(drawn.find("SINGLELINE"), std::string::npos);
        }
    EXPECT_TRUE(found);
}

TEST_F(PlayerBoxTest, MinimumSizeCountsFiveLines)
{
    struct Case {
        double zoom;
        CSize minimum;
    };
    // Heights are rounded up to the grid of 8: 24 + 70 = 94 becomes 96, and 24 + 140 = 164 becomes
    // 168. The width does not follow the zoom here.
    for (const Case& c : {Case{1.0, {104, 96}}, Case{2.0, {104, 168}}}) { // 24 + 14 x 5; 24 + 28 x 5
        SCOPED_TRACE(c.zoom);
        auto box = MakePlayer();
        box->SetZoom(c.zoom);
        box->UpdateMinimumSize();
        EXPECT_EQ(box->GetMinimumSize(), c.minimum);
    }
    // With no screen the text is not measured, so even this title of 26 letters leaves the width
    // at 104, while the height is still counted from the lines.
    m_shell.SetHasScreen(false);
    auto box = MakePlayer();
    box->SetTitle("AVERYLONGPLAYERTITLEINDEED");
    EXPECT_EQ(box->GetMinimumSize(), CSize(104, 96));
}

TEST_F(PlayerBoxTest, ALongRangeWidensTheBoxThenWrapsWithinIt)
{
    // 6 pixels a character in the 12-pixel font; the row is drawn 4 pixels in from each side.
    auto shortRange = MakePlayer("Tom", "SB", "40", "AA-TT, AK");     // "Range: AA-TT, AK": 96 pixels
    // The 96 pixels of text and 4 on each side make exactly 104, so the box need not grow.
    EXPECT_EQ(shortRange->GetMinimumSize(), CSize(104, 96));
    auto wider = MakePlayer("Tom", "SB", "40", "22+, A2s+, K9s+"); // 22 characters: 132 + 8
    // 132 + 8 = 140 is rounded up to 144 on the grid.
    EXPECT_EQ(wider->GetMinimumSize(), CSize(144, 96));
    // The rectangle grows along with the minimum; it is not left smaller until the next resize.
    EXPECT_EQ(wider->GetRect().Width(), 144);

    // Past the widest a box grows by itself the range wraps, and the box is a line taller.
    const std::string range = "Open 27%; flats TT-88, AQs, KQs, JTs, T9s, 98s, 87s, A5s-A2s";
    auto box = MakePlayer("Tom", "SB", "40", range);
    EXPECT_EQ(box->GetMinimumSize(), CSize(kMaxRowBoxWidth, 112)); // 24 + 14 x 6, on the grid
    CRecordingSurface dc;
    box->DrawAtZoom(dc, 1.0);
    bool wrapped = false;
    for (const auto& drawn : test::DrawnTexts(dc))
        if (drawn.rfind("DrawText \"Range: " + range + "\"", 0) == 0) {
            wrapped = true;
            EXPECT_NE(drawn.find("WORDBREAK"), std::string::npos) << drawn;
            EXPECT_EQ(drawn.find("SINGLELINE"), std::string::npos) << drawn;
        }
    EXPECT_TRUE(wrapped);
    // Made wider by hand, the range fits on fewer lines and the box may be lower again.
    box->SetRect(0, 0, 600, 200);
    // The minimum is worked out for the current width. The row of 67 characters needs 402 + 8 =
    // 410 pixels, which fits in 600, so five lines are enough again. The minimum width itself
    // stays at the limit.
    EXPECT_EQ(box->GetMinimumSize(), CSize(kMaxRowBoxWidth, 96));
}

TEST_F(PlayerBoxTest, DrawsInFixedFontsChosenByTheRowFlags)
{
    auto box = MakePlayer("Tom", "BTN", "100", "AA");
    // Static is drawn underlined and abstract italic; the last row has both flags to show that
    // they combine.
    box->GetOperations().GetAt(0)->m_flags = ROW_FLAG_STATIC;
    box->GetOperations().GetAt(1)->m_flags = ROW_FLAG_ABSTRACT;
    box->GetOperations().GetAt(2)->m_flags = ROW_FLAG_STATIC | ROW_FLAG_ABSTRACT;
    box->SetTextColor(RGB(255, 0, 0));
    box->SetFontDescription("fffffff0/0/0/0/190/0/0/0/0/0/0/0/0/Courier"); // neither is used
    box->SetRect(0, 0, 104, 96);

    CRecordingSurface dc;
    box->DrawAtZoom(dc, 1.0);
    // An abstract row makes the box abstract: the title is bold italic.
    EXPECT_EQ(FontOfText(dc, "PLAYER"), "-12 700 italic Arial");
    EXPECT_EQ(FontOfText(dc, "Name: Tom"), "-12 400 Arial");
    EXPECT_EQ(FontOfText(dc, "Position: BTN"), "-12 400 underline Arial");
    EXPECT_EQ(FontOfText(dc, "Stack: 100"), "-12 400 italic Arial");
    EXPECT_EQ(FontOfText(dc, "Range: AA"), "-12 400 italic underline Arial");
    // Text is drawn in black whatever colour the box holds, hence the pair of checks for the
    // presence of one and the absence of the other.
    EXPECT_TRUE(dc.Has("SetTextColor rgb(0,0,0)"));
    EXPECT_FALSE(dc.Has("SetTextColor rgb(255,0,0)"));
    // Line height 14 at zoom 1.0: title at 4, separator at 14 + 8, rows from there.
    EXPECT_TRUE(dc.Has("DrawText \"PLAYER\" 8,4,96,18 CENTER|TOP|SINGLELINE|NOPREFIX"));
    EXPECT_TRUE(dc.Has("MoveTo 0,22"));
    EXPECT_TRUE(dc.Has("DrawText \"Name: Tom\" 4,22,100,36 LEFT|TOP|SINGLELINE|NOPREFIX"));
    // The upper section ends 4 pixels below its only row: 22 + 14 + 4 = 40. The lower rows then
    // start another 4 pixels down, at 44.
    EXPECT_TRUE(dc.Has("MoveTo 0,40"));
    EXPECT_TRUE(dc.Has("DrawText \"Position: BTN\" 4,44,100,58 LEFT|TOP|SINGLELINE|NOPREFIX"));
}

TEST_F(PlayerBoxTest, AbstractStereotypeDrawsTheTitleBoldItalic)
{
    auto box = MakePlayer("Tom");
    CRecordingSurface plain;
    box->DrawAtZoom(plain, 1.0);
    EXPECT_EQ(FontOfText(plain, "PLAYER"), "-12 700 Arial");

    // The stereotype alone makes the box abstract; no row carries the flag here. Zoom 2.0 doubles
    // the font height from 12 to 24, and the stereotype line stays in the normal weight.
    box->SetStereotype("abstract");
    CRecordingSurface dc;
    box->DrawAtZoom(dc, 2.0);
    EXPECT_EQ(FontOfText(dc, "PLAYER"), "-24 700 italic Arial");
    EXPECT_EQ(FontOfText(dc, "\xC2\xAB abstract \xC2\xBB"), "-24 400 Arial");
}

TEST_F(PlayerBoxTest, CloneKeepsRowsAndValues)
{
    auto box = MakePlayer("Tom", "BTN", "100", "AA,KK");
    box->SetName("8");
    auto copy = box->Clone();
    auto* clone = dynamic_cast<CUMLEntityPlayer*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCopiedFromName(), "8");
    // The name is part of the line, so it is made equal before the two lines are compared.
    clone->SetName("8");
    EXPECT_EQ(clone->GetString(), box->GetString());
}

TEST_F(PlayerBoxTest, ImportShowsTheDialogAndReadsNothing)
{
    auto box = MakePlayer("Tom");
    const std::string before = box->GetString();
    // No value stands for a cancelled pick, and the command then reports false. A picked path
    // reports true even though the rows stay as they were.
    m_shell.QueueOpenFile(std::nullopt);
    EXPECT_FALSE(box->HandleCommand(ID_ENTITY_IMPORT, nullptr, nullptr));
    m_shell.QueueOpenFile(std::string("/nowhere/hand.h"));
    EXPECT_TRUE(box->HandleCommand(ID_ENTITY_IMPORT, nullptr, nullptr));
    EXPECT_EQ(m_shell.OpenFilePicks().size(), 2u);
    EXPECT_EQ(box->GetString(), before);

    test::CFakeWindowHost host;
    test::CCommandWindow editor;
    // The menu is shown through the host of the window it belongs to, so a host must be attached
    // before the call.
    editor.AttachHost(&host);
    box->ShowContextMenu(CPoint(0, 0), &editor);
    ASSERT_EQ(host.ShownMenus().size(), 1u);
    EXPECT_EQ(host.ShownMenus()[0].Items().front().id, ID_ENTITY_IMPORT);
    EXPECT_TRUE(editor.m_commands.empty()); // no answer queued: nothing chosen
}

} // namespace
} // namespace potflow

// Placing a hand's boxes and links: every box the plan names is there with its texts, nothing
// overlaps, every link is attached at both ends and runs clear of the boxes, long streets wrap,
// the paper grows, and the drawing reads back unchanged.

#include "DrawingChecks.h"
#include "FakeShell.h"
#include "handlayout/HandLayout.h"
#include "poker/BoxSizing.h"
#include "poker/BoxKind.h"
#include "poker/TextMeasurer.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/EntityTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace potflow {
namespace {

using test::CFakeShell;

// Builds made-up hand plans, has CHandLayout::Lay turn them into boxes and links in a container,
// and checks the resulting geometry and texts. Plan() makes the input, filling its streets through
// Street(), and the tests then read the boxes back by type with All(), whose container order they
// compare index by index with the plan. After laying a plan, a test calls ExpectSound() for the
// rules that hold whatever the plan, then checks what is particular to its own case. The whole
// suite runs twice, with and without a screen to measure text on.
CHandLayoutPlan::CStreet Street(const std::string& title, const std::string& cards, const std::string& pot,
                                std::vector<CHandLayoutPlan::CAction> actions)
{
    CHandLayoutPlan::CStreet street;
    street.title = title;
    street.cards = cards;
    street.pot = pot;
    street.stacks = "eff. $38.75, SPR 3.1";
    if (title == "PREFLOP") street.posts = "SB $0.25, BB $0.50, antes 6 \u00d7 $0.05";
    street.actions = std::move(actions);
    return street;
}

// Takes 0 to 9 players and at most four streets: both counts index the fixed arrays below, and
// nothing checks them. The same arguments give the same plan, so tests can compare boxes with its
// fields directly.
CHandLayoutPlan Plan(int players, const std::vector<int>& actionsPerStreet)
{
    const char* positions[] = {"SB", "BB", "UTG", "UTG+1", "MP", "LJ", "HJ", "CO", "BTN"};
    const char* titles[] = {"PREFLOP", "FLOP", "TURN", "RIVER"};
    const char* boards[] = {"-", "Ks 7d 2c", "Ks 7d 2c 4h", "Ks 7d 2c 4h 9s"};
    const char* kinds[] = {"CHECK", "BET", "CALL", "RAISE", "FOLD"};
    CHandLayoutPlan plan;
    plan.title = "PokerStars Hold'em No Limit ($0.25/$0.50), hand 12345678";
    for (int i = 0; i < players; ++i)
    {
        CHandLayoutPlan::CPlayer player;
        player.name = "Player number " + std::to_string(i + 1);
        // Counts back from the button, so the last player is on BTN. Six players start at index 3
        // and get UTG+1, MP, LJ, HJ, CO, BTN; two get CO and BTN.
        player.position = positions[9 - players + i];
        player.stack = "$" + std::to_string(40 + i) + ".75";
        // The player at index 1 alone has known cards and is the hero, so a plan with fewer than
        // two players has neither.
        player.cards = i == 1 ? "Ah Kd" : "";
        player.made = i == 1 ? "a pair of Kings" : "";
        player.hero = i == 1;
        plan.players.push_back(player);
    }
    for (std::size_t s = 0; s < actionsPerStreet.size(); ++s) {
        std::vector<CHandLayoutPlan::CAction> actions;
        // Kinds repeat after five actions: eight give CHECK, BET, CALL, RAISE, FOLD, CHECK, BET,
        // CALL. Long streets thus mix boxes with and without a size.
        for (int k = 0; k < actionsPerStreet[s]; ++k) {
            const std::string kind = kinds[k % 5];
            const bool sized = kind == "BET" || kind == "CALL" || kind == "RAISE";
            // The condition groups as (FOLD or sized), so CHECK is the one kind here that carries
            // a stack behind. No action has both a size and a stack behind.
            actions.push_back({kind, sized ? "$12.50 all-in" : "", "UTG+1", kind == "FOLD" || sized ? "" : "$40.75", ""});
        }
        plan.streets.push_back(Street(titles[s], boards[s], "$" + std::to_string(s * 10 + 1) + ".25", actions));
    }
    plan.result = {"Pot $19.84, rake $0.89", "Player number 2 wins $13.58 with a flush, Ace high",
                   "Player number 3 wins $5.37 from side pot 1"};
    return plan;
}

// Streets and actions share one box class, so the title's kind tells them apart. A title without a
// known kind gives null and counts as not a street.
bool IsStreet(const CUMLEntityElement& box)
{
    const SBoxKind* kind = FindBoxKind(box.GetTitle());
    return kind && kind->group == BoxKindGroup::Street;
}

// Walks the container until GetAt() returns null and keeps the boxes that cast to the asked type,
// in container order. The pointers are borrowed: nothing here frees them.
template <class Box>
std::vector<Box*> All(const CUMLEntityContainer& container)
{
    std::vector<Box*> found;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        if (auto* box = dynamic_cast<Box*>(entity)) found.push_back(box);
    return found;
}

class HandLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // SetUp runs before the test body, so the types and the screen setting are in place when
        // the body creates its measurer and lays the plan.
        InstallEntityTypes();
        // With and without a screen to measure on: the estimate must be as safe as the measure.
        m_shell.SetHasScreen(GetParam());
    }

    // Failures here are non-fatal, so one run reports all the faults of a drawing. The margin must
    // be that of the style laid out; the default suits the usual style, and the compact test
    // passes its own.
    void ExpectSound(CUMLEntityContainer& container, int margin = CHandLayout::kMargin)
    {
        for (const std::string& fault : test::OverlappingBoxes(container)) ADD_FAILURE() << fault;
        for (const std::string& fault : test::LooseSegments(container)) ADD_FAILURE() << fault;
        for (const std::string& fault : test::SegmentsThroughBoxes(container)) ADD_FAILURE() << fault;
        // The helper gives a text describing what changed, so an empty string means the drawing
        // came back the same.
        EXPECT_EQ(test::ChangedOnReopening(container), "");
        // Everything is on the paper.
        const CSize paper = container.GetVirtualSize();
        for (CUMLEntity* box : test::Boxes(container)) {
            EXPECT_LE(box->GetRect().right + margin, paper.cx) << test::Describe(*box);
            EXPECT_LE(box->GetRect().bottom + margin, paper.cy) << test::Describe(*box);
        }
    }

    CFakeShell m_shell;
};

TEST_P(HandLayoutTest, EveryBoxOfThePlanIsThereInReadingOrderAndLinked)
{
    const CHandLayoutPlan plan = Plan(6, {8, 3, 2, 4});
    CUMLEntityContainer container;
    CHandLayout::Lay(plan, CTextMeasurer(GetMeasureSurface()), container);
    EXPECT_TRUE(container.IsModified());
    // Laying marks the drawing as modified yet leaves no undo step.
    EXPECT_EQ(container.GetUndoCount(), 0);
    ExpectSound(container);

    const auto labels = All<CUMLEntityLabel>(container);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetTitle(), plan.title);

    const auto players = All<CUMLEntityPlayer>(container);
    ASSERT_EQ(players.size(), 6u);
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->PlayerName(), plan.players[i].name);
        EXPECT_EQ(players[i]->Position(), plan.players[i].position);
        EXPECT_EQ(players[i]->Stack(), plan.players[i].stack);
        EXPECT_EQ(players[i]->Range(), plan.players[i].range);
        EXPECT_EQ(players[i]->Cards(), plan.players[i].cards);
        EXPECT_EQ(players[i]->MadeHand(), plan.players[i].made);
        // A player without known cards has no Cards or Hand row at all.
        EXPECT_EQ(players[i]->GetOperations().GetSize(), plan.players[i].cards.empty() ? 3 : 5);
        // Compares two truth values, so it fails both when the hero lacks the colour and when
        // another player has it.
        EXPECT_EQ(players[i]->GetBackgroundColor() == CHandLayout::HERO_BOX_COLOR, plan.players[i].hero);
        EXPECT_EQ(players[i]->GetStereotype(), plan.players[i].hero ? "hero" : "");
        // One row, left to right.
        if (i > 0) {
            EXPECT_GT(players[i]->GetLeft(), players[i - 1]->GetRight());
        }
        EXPECT_EQ(players[i]->GetTop(), players[0]->GetTop());
    }

    const auto elements = All<CUMLEntityElement>(container);
    std::vector<CUMLEntityElement*> streets;
    for (CUMLEntityElement* box : elements)
        if (IsStreet(*box)) streets.push_back(box);
    ASSERT_EQ(streets.size(), 4u);
    for (std::size_t s = 0; s < streets.size(); ++s) {
        EXPECT_EQ(streets[s]->GetTitle(), plan.streets[s].title);
        EXPECT_EQ(streets[s]->Cards(), plan.streets[s].cards);
        EXPECT_EQ(streets[s]->Pot(), plan.streets[s].pot);
        EXPECT_EQ(streets[s]->Stacks(), plan.streets[s].stacks);
        EXPECT_EQ(streets[s]->Posts(), plan.streets[s].posts);
        EXPECT_EQ(streets[s]->GetLeft(), streets[0]->GetLeft());
        if (s > 0) {
            EXPECT_GT(streets[s]->GetTop(), streets[s - 1]->GetBottom());
        }
    }
    EXPECT_GT(streets[0]->GetTop(), players[0]->GetBottom());
    // 4 streets and 17 actions make 21 boxes. This must be fatal, as the loop below indexes the
    // elements without a bounds check.
    ASSERT_EQ(elements.size(), 4u + 8 + 3 + 2 + 4);
    // Actions follow their street in the order played, sizes where the kind has one.
    std::size_t at = 1;
    // Street boxes sit among the actions, and the extra step per street skips them. Starting at 1
    // passes PREFLOP; its actions are 1 to 8, index 9 is FLOP, and the next actions start at 10.
    for (std::size_t s = 0; s < plan.streets.size(); ++s, ++at)
        for (const CHandLayoutPlan::CAction& action : plan.streets[s].actions) {
            const CUMLEntityElement& box = *elements[at++];
            EXPECT_EQ(box.GetTitle(), action.kind);
            if (action.size.empty()) {
                EXPECT_EQ(box.GetAttributes().GetSize(), 0);
            } else {
                EXPECT_EQ(box.Size(), action.size);
            }
            EXPECT_EQ(box.Actor(), action.actor);
            EXPECT_EQ(box.Behind(), action.behind);
            // The actor takes one row, and a stack behind adds a second, so here a CHECK has two
            // rows and the other kinds one.
            EXPECT_EQ(box.GetOperations().GetSize(), action.behind.empty() ? 1 : 2) << action.kind;
            EXPECT_GT(box.GetLeft(), streets[s]->GetRight());
        }

    const auto notes = All<CUMLEntityNote>(container);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->GetTitle(), "Pot $19.84, rake $0.89\r\nPlayer number 2 wins $13.58 with a flush, Ace high\r\n"
                                    "Player number 3 wins $5.37 from side pot 1");
    EXPECT_GT(notes[0]->GetTop(), streets.back()->GetBottom());

    // Six player links, one from each street to its first action, one between each pair of
    // actions, three between the streets: each a chain from a box to a box.
    CUMLEntityContainer& c = container;
    int links = 0;
    // A link may consist of several segments, so those that start on a box side are counted,
    // giving one per link.
    for (CUMLLineSegment* segment : test::Segments(c))
        if (IsBoxSide(segment->GetAttachedSide(ATTACH_START))) ++links;
    // n actions in a row have n - 1 links between them: 8, 3, 2 and 4 actions give 7, 2, 1 and 3.
    // The total is 6 + 4 + 13 + 3 = 26.
    EXPECT_EQ(links, 6 + 4 + (7 + 2 + 1 + 3) + 3);
    // The usual paper's width; its height grows to the note.
    EXPECT_EQ(container.GetVirtualSize().cx, CHandLayout::kPaperWidth);
    // Height is rounded up to a multiple of 8: a need of 1001 gives 1008, while 1000 stays 1000.
    // It does not fall below the usual paper's height.
    EXPECT_EQ(container.GetVirtualSize().cy,
              std::max(CHandLayout::kPaperHeight, (notes[0]->GetRect().bottom + CHandLayout::kMargin + 7) / 8 * 8));
}

TEST_P(HandLayoutTest, ALongStreetWrapsWithinThePaperAndANineHandedRowWidensIt)
{
    struct Case {
        const char* what;
        int players;
        std::vector<int> actions;
    };
    const Case cases[] = {
        {"heads-up", 2, {3, 2, 2, 3}},
        {"twenty-five actions preflop", 6, {25, 1}},
        {"nine-handed", 9, {12, 4, 4, 4}},
        {"one player, no actions", 1, {0}},
        {"no players, no streets", 0, {}},
    };
    // A fresh container per case keeps boxes of one plan out of the next. The last two cases cover
    // a street without actions and a plan with no players or streets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUMLEntityContainer container;
        CHandLayout::Lay(Plan(c.players, c.actions), CTextMeasurer(GetMeasureSurface()), container);
        ExpectSound(container);

        const auto elements = All<CUMLEntityElement>(container);
        // Six players occur in the twenty-five action case alone, so the count selects it.
        if (c.players == 6) {
            // The actions of a band stay within the usual paper's width on several lines.
            int lines = 0;
            int top = -1;
            for (CUMLEntityElement* box : elements) {
                if (IsStreet(*box)) continue;
                EXPECT_LE(box->GetRight(), CHandLayout::kPaperWidth - CHandLayout::kMargin) << test::Describe(*box);
                // A change of top starts a new line. This relies on boxes of one line being
                // neighbours in the container.
                if (box->GetTop() != top) ++lines, top = box->GetTop();
            }
            // The single flop action takes a line of its own, so three lines mean that the preflop
            // actions fill at least two.
            EXPECT_GE(lines, 3);
            EXPECT_EQ(container.GetVirtualSize().cx, CHandLayout::kPaperWidth);
        }
        if (c.players == 9) {
            const auto players = All<CUMLEntityPlayer>(container);
            // The last player stands furthest right in the single row, so his edge decides the
            // width, again rounded up to a multiple of 8.
            EXPECT_EQ(container.GetVirtualSize().cx,
                      std::max(CHandLayout::kPaperWidth, (players.back()->GetRect().right + CHandLayout::kMargin + 7) / 8 * 8));
        }
    }
}

TEST_P(HandLayoutTest, TextsFitTheirBoxes)
{
    // A box is as wide as its longest text at the screen's measure (the fake screen gives every
    // character the same advance).
    CHandLayoutPlan plan = Plan(3, {2});
    plan.players[0].name = std::string(60, 'W');
    // Index 1 is a BET, a kind that has a size row. With one street box first, this action becomes
    // elements[2].
    plan.streets[0].actions[1].size = "BTN " + std::string(50, '9');
    CUMLEntityContainer container;
    CHandLayout::Lay(plan, CTextMeasurer(GetMeasureSurface()), container);
    ExpectSound(container);
    const auto players = All<CUMLEntityPlayer>(container);
    const auto elements = All<CUMLEntityElement>(container);
    ASSERT_EQ(elements.size(), 3u);
    if (GetParam()) {
        const LOGFONT font = MakeFont("Arial", -12, FW_NORMAL);
        EXPECT_GE(players[0]->GetRect().Width(), MeasureTextWidth("Name: " + plan.players[0].name, font) + 8);
        EXPECT_GE(elements[2]->GetRect().Width(), MeasureTextWidth("Size: " + plan.streets[0].actions[1].size, font) + 8);
    } else {
        // Without a screen, the label "Name: " and the 60 letters make 66 characters, expected to
        // get at least 7 units each: 462.
        EXPECT_GE(players[0]->GetRect().Width(), 66 * 7);
    }
}

TEST_P(HandLayoutTest, TheCompactLayoutFitsNinePlayersInto800WithLongRowsWrapped)
{
    CHandLayoutPlan plan = Plan(9, {14, 4, 3, 5});
    // Long texts in one player's box and in the posts row put the fixed paper width under strain.
    // The made hand would make this box taller than its neighbours, which gives the equal-height
    // check below something to catch.
    plan.players[3].made = "run 1: a straight, Nine to King; run 2: a full house, Kings full of Sevens";
    plan.players[3].cards = "AhKd";
    plan.streets[0].posts = "SB $0.25, BB $0.50, antes 9 \u00d7 $0.05, UTG straddle $1, CO dead $0.25";
    CUMLEntityContainer container;
    CHandLayout::Lay(plan, CTextMeasurer(GetMeasureSurface()), container, CHandLayout::Style::Compact);
    ExpectSound(container, CHandLayout::kCompactMargin);
    EXPECT_EQ(container.GetVirtualSize().cx, CHandLayout::kCompactPaperWidth);
    // The players stand in rows of one height, in the order of action; every street below them.
    const auto players = All<CUMLEntityPlayer>(container);
    ASSERT_EQ(players.size(), 9u);
    int rows = 1;
    for (std::size_t i = 1; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->PlayerName(), plan.players[i].name);
        // Comparing neighbours is enough because players keep the plan's order: a different top
        // must mean a new row, and that row has to start below the previous box.
        if (players[i]->GetTop() != players[i - 1]->GetTop()) {
            ++rows;
            EXPECT_GT(players[i]->GetTop(), players[i - 1]->GetBottom());
        } else {
            EXPECT_EQ(players[i]->GetRect().Height(), players[i - 1]->GetRect().Height());
        }
    }
    EXPECT_GE(rows, 2);
    // Rows descend and share one height within a row, so the last player's bottom edge is the
    // lowest of all the players.
    for (CUMLEntityElement* box : All<CUMLEntityElement>(container))
        EXPECT_GT(box->GetTop(), players.back()->GetBottom()) << test::Describe(*box);
}

// Without this the parameterised tests would have no values to run with. The lambda names the
// runs, so a failure shows as Measured (true) or Estimated (false) instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Screen, HandLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Measured" : "Estimated"; });

} // namespace
} // namespace potflow

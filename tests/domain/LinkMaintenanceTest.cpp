#include "LinkTestFixture.h"

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

using LinkMaintenanceTest = DomainTest;

CRect R(int l, int t, int r, int b)
{
    return CRect(l, t, r, b);
}

// ---- Walking chains ---------------------------------------------------------------------------

struct JointCase {
    const char* what;
    bool endOfFirst;    // the first segment's end names the second
    bool startOfSecond; // the second segment's start names the first
};

class ChainWalkTest : public DomainTest, public ::testing::WithParamInterface<JointCase> {};

TEST_P(ChainWalkTest, EitherHalfOfAJointIsEnough)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(150, 100, 250, 150));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});
    if (!GetParam().endOfFirst) link[0]->SetAttachedName(ATTACH_END, "");
    if (!GetParam().startOfSecond) link[1]->SetAttachedName(ATTACH_START, "");

    EXPECT_EQ(c.FindNextSegment(link[0]), link[1]);
    EXPECT_EQ(c.FindPreviousSegment(link[1]), link[0]);
    EXPECT_EQ(c.FindPreviousSegment(link[0]), nullptr); // its start is on a box
    EXPECT_EQ(c.FindNextSegment(link[1]), nullptr);
    EXPECT_EQ(c.GetFirstSegment(link[1]), link[0]);
    EXPECT_EQ(c.GetLastSegment(link[0]), link[1]);
    EXPECT_EQ(c.GetStartBox(link[1]), a);
    EXPECT_EQ(c.GetEndBox(link[0]), b);
}

INSTANTIATE_TEST_SUITE_P(Joints, ChainWalkTest,
                         ::testing::Values(JointCase{"both", true, true}, JointCase{"endOnly", true, false},
                                           JointCase{"startOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LinkMaintenanceTest, ChainThatClosesOnItselfEndsTheWalk)
{
    // Two segments that name each other at both ends: a broken file. Walking must stop.
    auto link = AddLink({nullptr, 0, 0}, {nullptr, 0, 0}, {{0, 0}, {50, 0}, {50, 50}});
    link[0]->SetAttachedName(ATTACH_START, link[1]->GetName());
    link[0]->SetAttachedSide(ATTACH_START, ATTACH_END);
    link[1]->SetAttachedName(ATTACH_END, link[0]->GetName());
    link[1]->SetAttachedSide(ATTACH_END, ATTACH_START);

    EXPECT_EQ(c.GetLinkSegments(link[0]).size(), 2u);
    EXPECT_EQ(c.GetStartBox(link[0]), nullptr);
    EXPECT_EQ(c.GetEndBox(link[0]), nullptr);
    c.RemoveLooseLinks();
    EXPECT_EQ(c.GetSize(), 0);
}

// ---- Following moves --------------------------------------------------------------------------

TEST_F(LinkMaintenanceTest, StraightHorizontalLinkMovesTheFarBoxUpAndDown)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}});

    a->MoveRect(0, 10);
    c.PropagateMove(a);

    EXPECT_EQ(link[0]->GetRect(), R(100, 35, 200, 35));
    EXPECT_EQ(b->GetRect(), R(200, 10, 300, 60));
}

// Keeping links attached moves no box: whichever end box moved, the link bends to it, and a link
// whose boxes moved together stays as it was.
struct KeepAttachedCase {
    const char* what;
    bool moveStartBox;
    bool moveEndBox;
    int strokes;
};

class KeepAttachedTest : public DomainTest, public ::testing::WithParamInterface<KeepAttachedCase> {};

TEST_P(KeepAttachedTest, NoBoxMovesAndTheLinkStaysOnBoth)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}});
    std::vector<CDiagramEntity*> moved;
    for (auto [box, moves] : {std::pair{a, GetParam().moveStartBox}, std::pair{b, GetParam().moveEndBox}}) {
        if (!moves) continue;
        box->MoveRect(0, 30);
        box->Select(true);
        moved.push_back(box);
    }
    const CRect aAt = a->GetRect();
    const CRect bAt = b->GetRect();

    c.KeepLinksAttached(moved);

    EXPECT_EQ(a->GetRect(), aAt);
    EXPECT_EQ(b->GetRect(), bAt);
    EXPECT_EQ(ExpectJoined(link[0], a, b), GetParam().strokes);
    EXPECT_EQ(CountSegments(c), GetParam().strokes);
}

INSTANTIATE_TEST_SUITE_P(Moves, KeepAttachedTest,
                         ::testing::Values(KeepAttachedCase{"StartBox", true, false, 3},
                                           KeepAttachedCase{"EndBox", false, true, 3},
                                           KeepAttachedCase{"BothBoxes", true, true, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LinkMaintenanceTest, ALinkMetFromAlongTheSideGetsOneBend)
{
    // A horizontal stroke attached to the top of b (a file may hold one): b's attach point moves
    // off the line sideways and down, and one corner brings the link there.
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 25, 300, 75));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {250, 25}});
    a->MoveRect(0, -10);
    a->Select(true);
    c.KeepLinksAttached({a});
    EXPECT_EQ(b->GetRect(), R(200, 25, 300, 75));
    EXPECT_EQ(ExpectJoined(link[0], a, b), 2);
}

// The link index of one move is kept for the next; renaming, reattaching, adding or reordering in
// between makes it answer for the drawing as it is then.
TEST_F(LinkMaintenanceTest, MovesAfterRenamingReattachingOrReorderingFollowTheLinksAsTheyAreThen)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    CTestBox* spare = AddBox(R(200, 200, 300, 250));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}});
    a->MoveRect(0, 10);
    c.PropagateMove(a);
    ASSERT_EQ(b->GetRect(), R(200, 10, 300, 60));

    // The link's end now names the spare box; b stays where it is.
    link[0]->SetAttachedName(ATTACH_END, spare->GetName());
    a->MoveRect(0, 10);
    c.PropagateMove(a);
    EXPECT_EQ(b->GetRect(), R(200, 10, 300, 60));
    EXPECT_EQ(spare->GetRect(), R(200, 20, 300, 70));

    // The spare box takes another name and b the one the link names.
    const std::string named = spare->GetName();
    spare->SetName("renamed");
    b->SetName(named);
    a->MoveRect(0, 10);
    c.PropagateMove(a);
    EXPECT_EQ(b->GetRect(), R(200, 30, 300, 80));
    EXPECT_EQ(spare->GetRect(), R(200, 20, 300, 70));

    // Reordered and grown, the list is read again.
    c.MoveToBack(link[0]);
    CTestBox* late = AddBox(R(500, 0, 600, 50));
    a->MoveRect(0, 10);
    c.PropagateMove(a);
    EXPECT_EQ(b->GetRect(), R(200, 40, 300, 90));
    EXPECT_EQ(late->GetRect(), R(500, 0, 600, 50));
}

TEST_F(LinkMaintenanceTest, StraightVerticalLinkMovesTheFarBoxSideways)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(0, 200, 100, 250));
    auto link = AddLink({a, ATTACH_BOTTOM, 50}, {b, ATTACH_TOP, 50}, {{50, 50}, {50, 200}});

    a->MoveRect(30, 0);
    c.PropagateMove(a);

    EXPECT_EQ(link[0]->GetRect(), R(80, 50, 80, 200));
    EXPECT_EQ(b->GetRect(), R(30, 200, 130, 250));
}

TEST_F(LinkMaintenanceTest, BentLinkAbsorbsTheMoveAndLeavesTheFarBox)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(150, 100, 250, 150));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});

    a->MoveRect(0, -10);
    c.PropagateMove(a);

    EXPECT_EQ(link[0]->GetRect(), R(100, 15, 200, 15));
    EXPECT_EQ(link[1]->GetRect(), R(200, 15, 200, 100));
    EXPECT_EQ(b->GetRect(), R(150, 100, 250, 150));
}

TEST_F(LinkMaintenanceTest, SelectedFarBoxIsLeftToTheEditor)
{
    // The editor moved the selected box A and passes the move on; B, also selected, is the editor's.
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}});
    a->Select(true);
    b->Select(true);

    a->MoveRect(0, 10);
    c.PropagateMove(a);

    EXPECT_EQ(link[0]->GetRect(), R(100, 35, 200, 35));
    EXPECT_EQ(b->GetRect(), R(200, 0, 300, 50));
}

TEST_F(LinkMaintenanceTest, LinksThatDisagreeDoNotMoveTheBoxesWithoutEnd)
{
    // Two straight links between the same boxes whose offsets ask for different heights of B: the
    // upper one wants B level with A, the lower one wants B 10 lower. Followed blindly, each move
    // of B drags A and each move of A drags B again.
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    auto upper = AddLink({a, ATTACH_RIGHT, 10}, {b, ATTACH_LEFT, 10}, {{100, 10}, {200, 10}});
    auto lower = AddLink({a, ATTACH_RIGHT, 40}, {b, ATTACH_LEFT, 30}, {{100, 40}, {200, 40}});

    a->MoveRect(0, 10);
    c.PropagateMove(a);

    // A stays where the user put it, B follows the first link once, and the link that disagrees
    // stays on A.
    EXPECT_EQ(a->GetRect(), R(0, 10, 100, 60));
    EXPECT_EQ(b->GetRect(), R(200, 10, 300, 60));
    EXPECT_EQ(upper[0]->GetRect(), R(100, 20, 200, 20));
    EXPECT_EQ(lower[0]->GetRect(), R(100, 50, 200, 50));
}

TEST_F(LinkMaintenanceTest, BoxReachedAlongTwoPathsFollowsBothAxes)
{
    // B hangs below A on a straight vertical link and is also tied, through the tall box D, to A's
    // height by two straight horizontal links. Moving A diagonally must move B sideways through the
    // first path and down through the second, with every link still attached.
    CTestBox* a = AddBox(R(0, 0, 100, 200));
    CTestBox* b = AddBox(R(0, 300, 100, 400));
    CTestBox* d = AddBox(R(200, 0, 300, 400));
    auto ab = AddLink({a, ATTACH_BOTTOM, 50}, {b, ATTACH_TOP, 50}, {{50, 200}, {50, 300}});
    auto ad = AddLink({a, ATTACH_RIGHT, 100}, {d, ATTACH_LEFT, 100}, {{100, 100}, {200, 100}});
    auto db = AddLink({d, ATTACH_LEFT, 350}, {b, ATTACH_RIGHT, 50}, {{200, 350}, {100, 350}});

    a->MoveRect(30, 10);
    c.PropagateMove(a);

    EXPECT_EQ(b->GetRect(), R(30, 310, 130, 410));
    EXPECT_EQ(d->GetRect(), R(200, 10, 300, 410));
    EXPECT_EQ(ab[0]->GetRect(), R(80, 210, 80, 310));
    EXPECT_EQ(ad[0]->GetRect(), R(130, 110, 200, 110));
    EXPECT_EQ(db[0]->GetRect(), R(200, 360, 130, 360));
}

TEST_F(LinkMaintenanceTest, AttachPointOnBoxUsesTheSideAndOffsetOfTheEnd)
{
    CTestBox* box = AddBox(R(10, 20, 110, 70));
    CTestBox* other = AddBox(R(300, 300, 400, 400));
    auto fromRight = AddLink({box, ATTACH_RIGHT, 15}, {nullptr, 0, 0}, {{110, 35}, {200, 35}});
    auto toBottom = AddLink({nullptr, 0, 0}, {box, ATTACH_BOTTOM, 30}, {{40, 200}, {40, 70}});
    auto elsewhere = AddLink({other, ATTACH_LEFT, 5}, {nullptr, 0, 0}, {{300, 305}, {250, 305}});

    EXPECT_EQ(c.GetAttachPointOnBox(box, fromRight[0]), CPoint(110, 35));
    EXPECT_EQ(c.GetAttachPointOnBox(box, toBottom[0]), CPoint(40, 70));
    EXPECT_EQ(c.GetAttachPointOnBox(box, elsewhere[0]), CPoint(-1, -1));
}

TEST_F(LinkMaintenanceTest, LargestAttachOffsetsPerDirection)
{
    CTestBox* box = AddBox(R(0, 0, 100, 100));
    CTestBox* other = AddBox(R(300, 0, 400, 100));
    AddLink({box, ATTACH_RIGHT, 50}, {other, ATTACH_LEFT, 50}, {{100, 50}, {300, 50}});
    AddLink({box, ATTACH_BOTTOM, 30}, {nullptr, 0, 0}, {{30, 100}, {30, 200}});
    AddLink({other, ATTACH_LEFT, 90}, {box, ATTACH_RIGHT, 90}, {{300, 90}, {100, 90}});
    AddLink({box, ATTACH_RIGHT, 10}, {nullptr, 0, 0}, {{100, 10}, {200, 10}});

    EXPECT_EQ(c.GetLargestAttachOffsets(box->GetName()), CSize(90, 30));
    EXPECT_EQ(c.GetLargestAttachOffsets("no such box"), CSize(-1, -1));
    EXPECT_EQ(c.GetLargestAttachOffsets(""), CSize(-1, -1));
}

// ---- Loose links ------------------------------------------------------------------------------

TEST_F(LinkMaintenanceTest, LinksThatLostABoxAreRemovedWhole)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    CTestBox* gone = AddBox(R(0, 200, 100, 250));
    auto kept = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {150, 25}, {150, 30}, {200, 30}});
    AddLink({a, ATTACH_BOTTOM, 50}, {gone, ATTACH_TOP, 50}, {{50, 50}, {50, 100}, {80, 100}, {80, 200}});
    AddLink({b, ATTACH_BOTTOM, 50}, {nullptr, 0, 0}, {{250, 50}, {250, 120}}); // never finished

    // The far box goes without the container's own removal, which would have taken its links.
    c.CDiagramEntityContainer::RemoveAt(2);
    c.RemoveLooseLinks();

    EXPECT_EQ(Entities(c), (std::vector<CDiagramEntity*>{a, b, kept[0], kept[1], kept[2]}));
}

// ---- Drawing links ----------------------------------------------------------------------------

TEST_F(LinkMaintenanceTest, ParallelStrokesMergeAndTheJointBeforeThemFollows)
{
    // Down from A, then right twice, then down into B: the two right strokes become one segment.
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 200, 300, 250));
    auto link = AddLink({a, ATTACH_BOTTOM, 50}, {b, ATTACH_TOP, 50},
                        {{50, 50}, {50, 100}, {120, 100}, {250, 100}, {250, 200}});

    c.MergeWithPrevious(link[2]);
    c.MergeWithPrevious(link[3]); // perpendicular to its previous segment: nothing to merge

    EXPECT_EQ(Entities(c), (std::vector<CDiagramEntity*>{a, b, link[0], link[2], link[3]}));
    EXPECT_EQ(link[2]->GetRect(), R(50, 100, 250, 100));
    EXPECT_EQ(link[2]->GetAttachedName(ATTACH_START), link[0]->GetName());
    EXPECT_EQ(link[2]->GetAttachedSide(ATTACH_START), ATTACH_END);
    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_END), link[2]->GetName());
    EXPECT_EQ(c.FindNextSegment(link[0]), link[2]);
    EXPECT_EQ(c.GetLastSegment(link[0]), link[3]);
}

TEST_F(LinkMaintenanceTest, MergingTheSecondStrokeTakesOverTheBoxStart)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {nullptr, 0, 0}, {{100, 25}, {150, 25}, {220, 25}});

    c.MergeWithPrevious(link[1]);

    EXPECT_EQ(CountSegments(c), 1);
    EXPECT_EQ(link[1]->GetRect(), R(100, 25, 220, 25));
    EXPECT_EQ(link[1]->GetAttachedName(ATTACH_START), a->GetName());
    EXPECT_EQ(link[1]->GetAttachedSide(ATTACH_START), ATTACH_RIGHT);
    EXPECT_EQ(link[1]->GetStartOffset(), 25);
}

struct EndStyleCase {
    const char* startType;
    const char* endType;
    unsigned firstStyle;
    unsigned lastStyle;
};

class EndStyleTest : public DomainTest, public ::testing::WithParamInterface<EndStyleCase> {};

TEST_P(EndStyleTest, DefaultStyleFromTheKindsOfBoxes)
{
    CTestBox* from = AddBox(R(0, 0, 100, 50), GetParam().startType);
    CTestBox* to = AddBox(R(150, 100, 250, 150), GetParam().endType);
    auto link = AddLink({from, ATTACH_RIGHT, 25}, {to, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});
    link[0]->SetStyle(LS_FILLED_ARROW);

    c.ApplyEndStyle(link[1]);

    EXPECT_EQ(link[0]->GetStyle(), GetParam().firstStyle);
    EXPECT_EQ(link[1]->GetStyle(), GetParam().lastStyle);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndStyleTest,
    ::testing::Values(EndStyleCase{"uml_note", "uml_player", LS_FILLED_ARROW | LS_DASHED, LS_DASHED},
                      EndStyleCase{"uml_player", "uml_note", LS_FILLED_ARROW | LS_DASHED, LS_DASHED},
                      EndStyleCase{"uml_note", "uml_package", LS_FILLED_ARROW | LS_DASHED, LS_DASHED},
                      EndStyleCase{"uml_player", "uml_package", 0, LS_CIRCLE_PLUS},
                      EndStyleCase{"uml_player", "uml_element", LS_FILLED_ARROW, 0}));

// ---- Selection and flipping -------------------------------------------------------------------

class WholeLinkSelectedTest : public DomainTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeLinkSelectedTest, EveryPartMustBeSelected)
{
    // Parameter: which part is left unselected (-1: none; 0, 1: the boxes; 2, 3, 4: the segments).
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(300, 200, 400, 250));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}, {200, 225}, {300, 225}});
    c.SelectAll();
    if (GetParam() >= 0) c.GetAt(GetParam())->Select(false);

    // Asked about the middle segment, or about the first one when the middle one is unselected.
    CUMLLineSegment* asked = GetParam() == 3 ? link[0] : link[1];
    EXPECT_EQ(c.IsWholeLinkSelected(asked), GetParam() == -1);
}

INSTANTIATE_TEST_SUITE_P(Parts, WholeLinkSelectedTest, ::testing::Values(-1, 0, 1, 2, 3, 4));

TEST_F(LinkMaintenanceTest, FlippingAOneSegmentLinkTurnsItRound)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, -5, 300, 45));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 30}, {{100, 25}, {200, 25}});
    link[0]->Select(true);

    c.FlipLink();

    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_START), b->GetName());
    EXPECT_EQ(link[0]->GetAttachedSide(ATTACH_START), ATTACH_LEFT);
    EXPECT_EQ(link[0]->GetStartOffset(), 30);
    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_END), a->GetName());
    EXPECT_EQ(link[0]->GetAttachedSide(ATTACH_END), ATTACH_RIGHT);
    EXPECT_EQ(link[0]->GetEndOffset(), 25);
    EXPECT_EQ(link[0]->GetRect(), R(200, 25, 100, 25));
}

TEST_F(LinkMaintenanceTest, FlippingALongerLinkSwapsTheEndStyles)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(150, 100, 250, 150));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});
    link[0]->SetStyle(LS_FILLED_ARROW | LS_DASHED);
    link[1]->SetStyle(LS_HOLLOW_TRIANGLE | LS_DASHED);

    link[1]->Select(true);
    b->Select(true);
    c.FlipLink(); // two entities selected: nothing
    EXPECT_EQ(link[0]->GetStyle(), LS_FILLED_ARROW | LS_DASHED);

    b->Select(false);
    c.FlipLink();
    EXPECT_EQ(link[0]->GetStyle(), LS_HOLLOW_TRIANGLE | LS_DASHED);
    EXPECT_EQ(link[1]->GetStyle(), LS_FILLED_ARROW | LS_DASHED);
    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_START), a->GetName()); // the chain itself stays
}

} // namespace
} // namespace potflow::test

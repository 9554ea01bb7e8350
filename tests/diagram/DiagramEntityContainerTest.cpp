/*
 * Exercises the container that owns a drawing's entities: its paper line, list and drawing order,
 * undo snapshots, groups, clipboard and command broadcasts. The tests run on a fixture whose Fill
 * adds one-letter entities side by side, so that Order can read the drawing order back as a string
 * and positions follow from the index. Group numbers come from a counter shared by all containers,
 * so the fixture resets it around each test. Pointers handed out by Fill are borrowed and go stale
 * once the container lets go of the entity.
 */
#include "EntityTestHelpers.h"
#include "FakeShell.h"
#include "diagram/DiagramClipboardHandler.h"
#include "diagram/DiagramEntityContainer.h"
#include "diagram/GroupCounter.h"

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

class DiagramContainer : public testing::Test {
protected:
    // Without the reset, groups made by an earlier test would shift the numbers expected here,
    // such as 2 and 3 in the group test.
    void SetUp() override { ResetGroupCounterForTests(); }
    void TearDown() override { ResetGroupCounterForTests(); }

    // Adds entities titled by the letters of `titles`, each 10 wide, side by side.
    std::vector<CDiagramEntity*> Fill(const std::string& titles)
    {
        std::vector<CDiagramEntity*> added;
        for (char t : titles) {
            // Entity i spans 20i to 20i + 10, so the "b" of "ab" lies at 20 to 30 with a gap of 10
            // before it.
            const double x = 20.0 * static_cast<double>(container.GetSize());
            auto e = MakeEntity(std::string(1, t), x, 0, x + 10, 10);
            // The pointer has to be taken before the move, which leaves e null.
            added.push_back(e.get());
            container.Add(std::move(e));
        }
        // Clears the flag so that a later IsModified speaks for the operation under test and not
        // for the filling.
        container.SetModified(false);
        return added;
    }
    std::string Order() const
    {
        std::string order;
        // The walk ends at the first null, so it relies on GetAt returning null one past the end.
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i) order += e->GetTitle();
        return order;
    }

    CDiagramEntityContainer container;
};

// ---- Paper line ---------------------------------------------------------------------------------

TEST_F(DiagramContainer, PaperLines)
{
    struct Case {
        const char* line;
        bool accepted;
        CSize size;
    };
    // Exactly two fields and one colon are needed, and the word is matched by case after blanks
    // are trimmed. Numbers are read from their leading digits: "12abc" gives 12, "x" gives 0, and
    // 99999999999 stops at 2147483647.
    const Case cases[] = {
        {"paper:800,600;", true, {800, 600}},
        {" paper : 800,600; ", true, {800, 600}},
        {"paper:800,600", true, {800, 60}}, // the last character is taken for the ";"
        {"paper:x,12abc;", true, {0, 12}},
        {"paper:-5,99999999999;", true, {-5, 2147483647}},
        {"paper:800;", false, {}},
        {"paper:1,2,3;", false, {}},
        {"Paper:800,600;", false, {}},
        {"paper:800:600;", false, {}},
        {"paper", false, {}},
        {"paper:", false, {}},
        {"", false, {}},
        {"basic:1,2,3,4,t,n,0;", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // No accepted case yields 1 x 2, so a refused line that touched the size would show.
        container.SetVirtualSize(CSize(1, 2));
        EXPECT_EQ(container.FromString(c.line), c.accepted);
        EXPECT_EQ(container.GetVirtualSize(), c.accepted ? c.size : CSize(1, 2));
        // Neither setting the paper size nor reading it from a line counts as a change of the
        // drawing.
        EXPECT_FALSE(container.IsModified());
    }
    container.SetVirtualSize(CSize(1920, 1056));
    EXPECT_EQ(container.GetString(), "paper:1920,1056;");
    EXPECT_EQ(container.GetPaperString(), "paper:1920,1056;");
}

// ---- List operations ----------------------------------------------------------------------------

TEST_F(DiagramContainer, AddGetAtAndTheModifiedFlag)
{
    EXPECT_FALSE(container.IsModified());
    container.RemoveAll(); // nothing to remove: no change
    EXPECT_FALSE(container.IsModified());

    auto added = Fill("abc");
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_EQ(container.GetAt(0), added[0]);
    EXPECT_EQ(container.GetAt(2), added[2]);
    EXPECT_EQ(container.GetAt(-1), nullptr);
    EXPECT_EQ(container.GetAt(3), nullptr);
    EXPECT_EQ(added[1]->GetContainer(), &container);

    container.RemoveAt(3);
    container.RemoveAt(-1);
    // This entity lives on the stack and was not added, so Remove must compare pointers and leave
    // it alone; deleting it would be undefined behaviour.
    CDiagramEntity stranger;
    container.Remove(&stranger);
    container.Remove(nullptr);
    EXPECT_EQ(Order(), "abc");
    EXPECT_FALSE(container.IsModified());

    // A null is dropped, not stored. Stored, it would look like the end of the list to loops such
    // as the one in Order.
    container.Add(nullptr);
    EXPECT_EQ(container.GetSize(), 3);

    // The container owned this entity, so added[1] must not be used after this call.
    container.Remove(added[1]);
    EXPECT_EQ(Order(), "ac");
    EXPECT_TRUE(container.IsModified());
}

TEST_F(DiagramContainer, RemoveAllSelectedKeepsTheOthersInOrder)
{
    auto e = Fill("abcde");
    // Removing b shifts d from index 3 to 2. Indices collected beforehand would take out e
    // instead.
    e[1]->Select(true);
    e[3]->Select(true);
    container.RemoveAllSelected();
    EXPECT_EQ(Order(), "ace");
    EXPECT_TRUE(container.IsModified());
}

TEST_F(DiagramContainer, MovingInTheDrawingOrder)
{
    // Index 0 is the back of the drawing and the last index is the top, so moving up means moving
    // to a higher index.
    auto e = Fill("abc");
    container.MoveUp(e[2]);   // already on top
    container.MoveDown(e[0]); // already at the back
    CDiagramEntity stranger;
    container.MoveUp(&stranger);
    container.MoveToFront(&stranger);
    container.MoveToBack(nullptr);
    EXPECT_EQ(Order(), "abc");
    EXPECT_FALSE(container.IsModified());

    // Starting from "abc", a changes places with b, then c with a. After that b jumps from index 0
    // to the end, and from there back to 0.
    container.MoveUp(e[0]);
    EXPECT_EQ(Order(), "bac");
    container.MoveDown(e[2]);
    EXPECT_EQ(Order(), "bca");
    container.MoveToFront(e[1]);
    EXPECT_EQ(Order(), "cab");
    container.MoveToBack(e[1]);
    EXPECT_EQ(Order(), "bca");
    EXPECT_TRUE(container.IsModified());

    // Reordering never deletes: the pointers stay good.
    EXPECT_EQ(e[0]->GetTitle(), "a");

    container.SetModified(false);
    // Both indices must lie in 0 to 2. If one does not, nothing moves and the flag stays clear.
    container.Swap(0, 3);
    container.Swap(-1, 0);
    EXPECT_FALSE(container.IsModified());
    // Swaps the ends of "bca" and leaves the middle alone, which gives "acb".
    container.Swap(0, 2);
    EXPECT_EQ(Order(), "acb");
    EXPECT_TRUE(container.IsModified());
}

TEST_F(DiagramContainer, DuplicateAddsASelectedCopyBesideTheOriginal)
{
    auto e = Fill("ab");
    e[0]->SetGroup(3);
    e[0]->Select(true);
    container.Duplicate(e[0]);
    ASSERT_EQ(container.GetSize(), 3);
    CDiagramEntity* copy = container.GetAt(2);
    EXPECT_EQ(copy->GetTitle(), "a");
    // The copy is shifted by 10 both ways, from 0,0,10,10 to 10,10,20,20, and goes on top of the
    // list.
    EXPECT_EQ(copy->GetRect(), CRect(10, 10, 20, 20));
    EXPECT_TRUE(copy->IsSelected());
    // Group 3 is not carried over; otherwise selecting the original later would select the copy as
    // well.
    EXPECT_EQ(copy->GetGroup(), 0);
    EXPECT_EQ(copy->GetContainer(), &container);
    // The container leaves the original selected. Dropping that selection is part of the entity's
    // own duplicate command.
    EXPECT_TRUE(e[0]->IsSelected());
    EXPECT_TRUE(container.IsModified());

    CDiagramEntity stranger;
    container.Duplicate(&stranger);
    container.Duplicate(nullptr);
    EXPECT_EQ(container.GetSize(), 3);
}

TEST_F(DiagramContainer, SelectAllAndUnselectAll)
{
    auto e = Fill("abc");
    container.SelectAll();
    for (auto* entity : e) EXPECT_TRUE(entity->IsSelected());
    container.UnselectAll();
    for (auto* entity : e) EXPECT_FALSE(entity->IsSelected());
}

TEST_F(DiagramContainer, ExportAppendsOneElementPerEntity)
{
    auto a = std::make_unique<CDialogEntity>();
    a->SetTitle("first");
    auto b = std::make_unique<CDialogEntity>();
    b->SetTitle("second");
    container.Add(std::move(a));
    // A plain entity exports an empty string, which still takes its place, so the new elements
    // line up with the entities.
    container.Add(std::make_unique<CDiagramEntity>());
    container.Add(std::move(b));
    CStringArray lines = {"kept"};
    container.Export(lines, 2);
    EXPECT_EQ(lines, (CStringArray{"kept", "first@2", "", "second@2"}));
}

// ---- Undo ---------------------------------------------------------------------------------------

TEST_F(DiagramContainer, UndoDepthKeepsTheNewestSnapshots)
{
    container.SetUndoDepth(10);
    // Snapshot k is taken with k entities and a paper k wide.
    for (int k = 1; k <= 11; ++k) {
        // Snapshot 1 is taken before the first entity is added and snapshot 11 when there are ten.
        // With a depth of 10, the eleventh pushes out the first.
        container.SetVirtualSize(CSize(k, 7));
        container.Snapshot();
        container.Add(MakeEntity(std::to_string(k)));
    }
    EXPECT_EQ(container.GetUndoCount(), 10);

    // Undo takes the newest snapshot first: the first call brings back 10 entities and a paper 11
    // wide, the tenth 1 entity and a paper 2 wide.
    for (int k = 11; k >= 2; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(container.IsUndoPossible());
        container.Undo();
        EXPECT_EQ(container.GetSize(), k - 1);
        EXPECT_EQ(container.GetVirtualSize(), CSize(k, 7));
    }
    EXPECT_FALSE(container.IsUndoPossible());
    // The first snapshot (no entity, paper 1 wide) is gone.
    EXPECT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "1");
}

TEST_F(DiagramContainer, UndoWithoutSnapshotsChangesNothing)
{
    Fill("ab");
    container.SetVirtualSize(CSize(5, 5));
    // With no snapshot to go back to, undo must neither empty the drawing nor set the modified
    // flag.
    container.Undo();
    EXPECT_EQ(Order(), "ab");
    EXPECT_EQ(container.GetVirtualSize(), CSize(5, 5));
    EXPECT_FALSE(container.IsModified());
}

TEST_F(DiagramContainer, UndoRestoresTheEntitiesWithTheirGroups)
{
    auto e = Fill("ab");
    e[0]->SetGroup(4);
    e[1]->Select(true);
    container.Snapshot();
    EXPECT_FALSE(container.IsModified()); // a snapshot is no change
    container.RemoveAll();
    // Undo has to replace the contents: if it added to them, the order would read "zab".
    container.Add(MakeEntity("z"));
    container.SetModified(false);

    container.Undo();
    // The restored entities are looked up again through GetAt, since RemoveAll let go of the ones
    // e points to.
    EXPECT_EQ(Order(), "ab");
    EXPECT_TRUE(container.IsModified());
    // Clone resets the group to 0, so a snapshot has to carry the group number separately for 4 to
    // come back.
    EXPECT_EQ(container.GetAt(0)->GetGroup(), 4);
    EXPECT_TRUE(container.GetAt(1)->IsSelected());
    EXPECT_EQ(container.GetAt(1)->GetContainer(), &container);
    EXPECT_EQ(container.GetAt(1)->GetRect(), CRect(20, 0, 30, 10));

    // Unlimited depth when none is set.
    CDiagramEntityContainer unlimited;
    for (int i = 0; i < 25; ++i) unlimited.Snapshot();
    EXPECT_EQ(unlimited.GetUndoCount(), 25);
    unlimited.ClearUndo();
    EXPECT_FALSE(unlimited.IsUndoPossible());
}

// ---- Groups and clipboard -----------------------------------------------------------------------

TEST_F(DiagramContainer, GroupDrawsFromTheProgramWideCounter)
{
    auto e = Fill("abc");
    container.Group(); // nothing selected: still uses up a number
    e[0]->Select(true);
    e[2]->Select(true);
    container.Group();
    // After the reset, the call without a selection took 1 and this one took 2. A group of 0 means
    // no group.
    EXPECT_EQ(e[0]->GetGroup(), 2);
    EXPECT_EQ(e[1]->GetGroup(), 0);
    EXPECT_EQ(e[2]->GetGroup(), 2);

    // Another container draws from the same sequence.
    CDiagramEntityContainer other;
    other.Add(MakeEntity("x"));
    other.SelectAll();
    other.Group();
    EXPECT_EQ(other.GetAt(0)->GetGroup(), 3);

    container.SetModified(false);
    e[2]->Select(false);
    // Ungroup clears the number of selected entities, so c keeps 2 by itself. It does not set the
    // modified flag.
    container.Ungroup();
    EXPECT_EQ(e[0]->GetGroup(), 0);
    EXPECT_EQ(e[2]->GetGroup(), 2);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(DiagramContainer, PasteRenumbersGroupsEachTime)
{
    auto e = Fill("abcd");
    e[0]->SetGroup(4);
    e[2]->SetGroup(4);
    for (int i = 0; i < 4; ++i) NextGroupNumber(); // the counter stands at 4, as if group 4 were made
    for (int i : {0, 1, 2}) e[static_cast<std::size_t>(i)]->Select(true);
    container.CopyAllSelected();
    EXPECT_EQ(container.GetPasteCount(), 3);

    container.UnselectAll();
    // Both pastes read the same buffer, so they land on the same spot: c goes from 40 to 50 each
    // time. The first turns group 4 into 5, the second into 6, and b stays without a group.
    container.Paste();
    container.Paste();
    ASSERT_EQ(container.GetSize(), 10);
    EXPECT_EQ(Order(), "abcdabcabc");
    struct Expected {
        int index;
        int group;
        CRect rect;
    };
    const Expected expected[] = {
        {4, 5, {10, 10, 20, 20}}, {5, 0, {30, 10, 40, 20}}, {6, 5, {50, 10, 60, 20}},
        {7, 6, {10, 10, 20, 20}}, {8, 0, {30, 10, 40, 20}}, {9, 6, {50, 10, 60, 20}},
    };
    for (const auto& x : expected) {
        SCOPED_TRACE(x.index);
        CDiagramEntity* pasted = container.GetAt(x.index);
        EXPECT_EQ(pasted->GetGroup(), x.group);
        EXPECT_EQ(pasted->GetRect(), x.rect);
        EXPECT_TRUE(pasted->IsSelected());
        EXPECT_EQ(pasted->GetContainer(), &container);
    }
    // The originals keep their group; the buffer is still there for the next paste.
    EXPECT_EQ(e[0]->GetGroup(), 4);
    EXPECT_EQ(container.GetPasteCount(), 3);
    // The buffer keeps the old number, so the next paste can again see which entities belong
    // together.
    EXPECT_EQ((*container.GetClipboardHandler()->GetData())[0]->GetGroup(), 4);
}

TEST_F(DiagramContainer, CopyCutAndTheClipboardHandler)
{
    auto e = Fill("ab");
    EXPECT_EQ(container.GetClipboardHandler(), nullptr);
    EXPECT_EQ(container.GetPasteCount(), 0);

    container.Copy(nullptr);
    EXPECT_EQ(container.GetPasteCount(), 0);

    e[1]->SetGroup(8);
    container.Copy(e[1]);
    ASSERT_NE(container.GetClipboardHandler(), nullptr); // the own handler, now remembered
    ASSERT_EQ(container.GetPasteCount(), 1);
    // Borrowed from the buffer, so it is good until the next copy or cut replaces the contents.
    CDiagramEntity* buffered = (*container.GetClipboardHandler()->GetData())[0].get();
    EXPECT_EQ(buffered->GetRect(), CRect(30, 10, 40, 20));
    EXPECT_TRUE(buffered->IsSelected());
    // Copying a single entity drops its group, whereas CopyAllSelected keeps the numbers for Paste
    // to renumber.
    EXPECT_EQ(buffered->GetGroup(), 0);
    EXPECT_EQ(buffered->GetContainer(), nullptr); // the buffer may outlive this drawing

    // Cut needs no selection. It replaces the buffer, so the count stays at 1 and b is no longer
    // in it.
    container.Cut(e[0]);
    EXPECT_EQ(Order(), "b");
    ASSERT_EQ(container.GetPasteCount(), 1);
    EXPECT_EQ((*container.GetClipboardHandler()->GetData())[0]->GetTitle(), "a");

    container.ClearPaste();
    EXPECT_EQ(container.GetPasteCount(), 0);
}

TEST_F(DiagramContainer, ASharedHandlerCarriesCopiesBetweenDrawings)
{
    CDiagramClipboardHandler shared;
    // Held by pointer so that the source can be destroyed before the paste. The buffer must
    // therefore hold its own copies, with no link back to the source.
    auto source = std::make_unique<CDiagramEntityContainer>();
    source->SetClipboardHandler(&shared);
    container.SetClipboardHandler(&shared);
    source->Add(MakeEntity("s", 0, 0, 5, 5));
    source->SelectAll();
    source->CopyAllSelected();
    source.reset(); // the drawing that was copied from is closed

    container.Paste();
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "s");
    EXPECT_EQ(container.GetAt(0)->GetRect(), CRect(10, 10, 15, 15));
    EXPECT_EQ(container.GetAt(0)->GetContainer(), &container);
    EXPECT_EQ(shared.GetPasteCount(), 1);
}

// ---- Broadcasting -------------------------------------------------------------------------------

TEST_F(DiagramContainer, BroadcastStopsAtTheFirstEntityThatActs)
{
    CFakeShell shell;
    CCommandWindow editor;
    auto first = std::make_unique<CDialogEntity>();
    auto second = std::make_unique<CDialogEntity>();
    auto unselected = std::make_unique<CDialogEntity>();
    CDialogEntity* p1 = first.get();
    CDialogEntity* p2 = second.get();
    container.Add(std::move(unselected));
    container.Add(std::move(first));
    container.Add(std::move(second));
    p1->Select(true);
    p2->Select(true);
    container.SetModified(false);

    // The true limits the broadcast to selected entities: the one at index 0 is passed over, p1
    // opens its dialog and ends the walk, and p2 gets no window.
    container.BroadcastCommand(ID_ENTITY_PROPERTIES, true, nullptr, &editor);
    EXPECT_EQ(shell.DialogsCreated(), 1);
    EXPECT_TRUE(p1->Dialog().IsVisible());
    EXPECT_FALSE(p2->Dialog().HasWindow());
    EXPECT_TRUE(container.IsModified());

    // A command nobody acts on reaches every qualifying entity; none of them stops it.
    container.SetModified(false);
    container.BroadcastCommand(999, false, nullptr, nullptr);
    EXPECT_TRUE(container.IsModified());

    // Cut through a broadcast removes only the first selected entity.
    container.BroadcastCommand(ID_ENTITY_CUT, true, nullptr, nullptr);
    ASSERT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.GetAt(1), p2);
}

// The domain layer hides entities of other package levels behind its own GetAt; every walk of
// the base container must go through it.
class CHidingContainer : public CDiagramEntityContainer {
public:
    CDiagramEntity* GetAt(int index) const override
    {
        CDiagramEntity* e = CDiagramEntityContainer::GetAt(index);
        // The caller gets a different pointer than the stored one, so a search that compares
        // pointers through GetAt does not find a hidden entity.
        if (e && e->GetName() == "hidden") return &m_placeholder;
        return e;
    }

private:
    // Like the domain's placeholder, it cannot be selected.
    class CPlaceholder : public CDiagramEntity {
    public:
        void Select(bool) override {}
    };
    // Mutable because the const GetAt hands out a non-const pointer to it.
    mutable CPlaceholder m_placeholder;
};

TEST_F(DiagramContainer, WalksGoThroughTheVirtualGetAt)
{
    CHidingContainer hiding;
    auto visible = MakeEntity("v");
    auto hidden = MakeEntity("h");
    hidden->SetName("hidden");
    CDiagramEntity* hp = hidden.get();
    hiding.Add(std::move(visible));
    hiding.Add(std::move(hidden));
    hiding.SelectAll();
    // SelectAll reached the placeholder, whose Select does nothing, so the hidden entity itself
    // stayed untouched.
    EXPECT_FALSE(hp->IsSelected());
    hiding.MoveToBack(hp); // not found through GetAt
    // GetData shows the stored list without the substitution, so the real position can be checked.
    EXPECT_EQ(hiding.GetData()[1].get(), hp);
    hp->Select(true);
    hiding.RemoveAllSelected(); // the placeholder stands in for it and is not selected
    EXPECT_EQ(hiding.GetSize(), 1);
}

} // namespace
} // namespace potflow::test

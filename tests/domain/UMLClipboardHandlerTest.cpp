/*
 * Runs the clipboard handler through the entity container: a test selects entities, calls
 * CopyAllSelected, then inspects the clipboard's buffer or calls Paste and asks a container how
 * the new segments are joined. The fixture attaches one handler to two containers, so a copy made
 * in one can be pasted into the other. The checks follow the names by which segments refer to
 * boxes and to one another: among the copies, back to a box that was not copied, and into a
 * container that lacks that box.
 */
#include "LinkTestFixture.h"

#include "domain/UMLClipboardHandler.h"

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

CRect R(int l, int t, int r, int b)
{
    return CRect(l, t, r, b);
}

class UMLClipboardHandlerTest : public DomainTest {
protected:
    // The adding order fixes the list: a at 0, b at 1, the two segments at 2 and 3. The tests
    // index the copied buffer and the pasted entities by these places.
    void SetUp() override
    {
        DomainTest::SetUp();
        c.SetClipboardHandler(&clipboard);
        other.SetClipboardHandler(&clipboard);
        a = AddBox(R(0, 0, 100, 50));
        b = AddBox(R(150, 100, 250, 150));
        // Right from a's side at 0 + 25, then down onto b's top at 150 + 50, with one joint at
        // (200, 25).
        link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});
    }

    // The entities the last paste added to a container (those after the first `before`).
    static std::vector<CDiagramEntity*> Added(const CUMLEntityContainer& container, int before)
    {
        std::vector<CDiagramEntity*> added;
        // Paste appends, so the size taken before it is the index of the first new entity.
        for (int i = before; i < container.GetSize(); ++i) added.push_back(container.GetData()[i].get());
        return added;
    }

    CUMLClipboardHandler clipboard;
    CUMLEntityContainer other; // a second drawing sharing the clipboard
    CTestBox* a = nullptr;
    CTestBox* b = nullptr;
    std::vector<CUMLLineSegment*> link;
};

TEST_F(UMLClipboardHandlerTest, CopiedLinksNameTheCopiedBoxes)
{
    c.SelectAll();
    c.CopyAllSelected();

    const CDiagramEntityArray& buffer = *clipboard.GetData();
    ASSERT_EQ(buffer.size(), 4u);
    auto* first = dynamic_cast<CUMLLineSegment*>(buffer[2].get());
    auto* last = dynamic_cast<CUMLLineSegment*>(buffer[3].get());
    EXPECT_EQ(first->GetAttachedName(ATTACH_START), buffer[0]->GetName());
    EXPECT_EQ(first->GetAttachedName(ATTACH_END), last->GetName());
    EXPECT_EQ(last->GetAttachedName(ATTACH_START), first->GetName());
    EXPECT_EQ(last->GetAttachedName(ATTACH_END), buffer[1]->GetName());
    for (const auto& entity : buffer) {
        EXPECT_EQ(dynamic_cast<CUMLEntity*>(entity.get())->GetCopiedFromName(), "");
        EXPECT_EQ(entity->GetContainer(), nullptr);
    }
}

TEST_F(UMLClipboardHandlerTest, PastedBoxKeepsTheLinkToTheBoxThatWasNotCopied)
{
    a->Select(true);
    // b stays unselected, so the last copied segment refers to a box outside the buffer.
    for (CUMLLineSegment* segment : link) segment->Select(true);
    c.CopyAllSelected();
    const int before = c.GetSize();

    c.Paste();

    std::vector<CDiagramEntity*> added = Added(c, before);
    ASSERT_EQ(added.size(), 3u);
    auto* pasted = dynamic_cast<CUMLLineSegment*>(added[1]);
    EXPECT_EQ(c.GetStartBox(pasted), added[0]);
    EXPECT_EQ(c.GetEndBox(pasted), b);
    EXPECT_EQ(c.GetLinkSegments(pasted).size(), 2u);
    EXPECT_EQ(added[0]->GetRect(), R(10, 10, 110, 60));
}

TEST_F(UMLClipboardHandlerTest, PastingALinkAloneAddsASecondLinkBetweenTheSameBoxes)
{
    for (CUMLLineSegment* segment : link) segment->Select(true);
    c.CopyAllSelected();

    c.Paste();

    ASSERT_EQ(c.GetSize(), 6);
    auto* pasted = dynamic_cast<CUMLLineSegment*>(c.GetAt(4));
    EXPECT_EQ(c.GetStartBox(pasted), a);
    EXPECT_EQ(c.GetEndBox(pasted), b);
    // The pasted segment stands 10 off the first one, 100 + 10 and 25 + 10, though it is attached
    // to the same boxes.
    EXPECT_EQ(pasted->GetRect(), R(110, 35, 210, 35));
    EXPECT_EQ(c.GetStartBox(link[0]), a); // the first link is untouched
}

TEST_F(UMLClipboardHandlerTest, PasteIntoAnotherDrawingKeepsOnlyLinksWithBothBoxes)
{
    // Both boxes and their link: everything arrives joined.
    c.SelectAll();
    c.CopyAllSelected();
    other.Paste();
    ASSERT_EQ(other.GetSize(), 4);
    auto* pasted = dynamic_cast<CUMLLineSegment*>(other.GetAt(2));
    EXPECT_EQ(other.GetStartBox(pasted), other.GetAt(0));
    EXPECT_EQ(other.GetEndBox(pasted), other.GetAt(1));

    // One box and the link: the link's other box is not in that drawing, so the link goes.
    CUMLEntityContainer third;
    third.SetClipboardHandler(&clipboard);
    // The rest of the selection made by SelectAll stays, so this copy holds a and both segments.
    b->Select(false);
    c.CopyAllSelected();
    third.Paste();
    ASSERT_EQ(third.GetSize(), 1);
    EXPECT_EQ(third.GetAt(0)->GetRect(), R(10, 10, 110, 60));
}

TEST_F(UMLClipboardHandlerTest, PastedEntitiesJoinThePackageShown)
{
    c.SelectAll();
    c.CopyAllSelected();
    other.SetPackage("P");

    other.Paste();

    ASSERT_EQ(other.GetSize(), 4);
    for (const auto& entity : other.GetData()) EXPECT_EQ(dynamic_cast<CUMLEntity*>(entity.get())->GetPackage(), "P");
    EXPECT_EQ(other.GetEndBox(dynamic_cast<CUMLLineSegment*>(other.GetAt(2))), other.GetAt(1));
}

TEST_F(UMLClipboardHandlerTest, CopyTakesSelectedEntitiesOfEveryPackage)
{
    a->SetPackage("P");
    a->Select(true);
    b->Select(true);
    c.SetPackage("");

    c.CopyAllSelected();

    // The two boxes lie in different packages; the segments are not selected and do not count.
    EXPECT_EQ(c.GetPasteCount(), 2);
}

} // namespace
} // namespace potflow::test

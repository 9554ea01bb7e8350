/*
 * Exercises the entity container on a drawing held by the test fixture, plus the factory that
 * turns a text line into an entity. Each container test builds boxes and links, runs an operation,
 * and compares what remains: entity order, names, attachments, paper size, package or the modified
 * flag. The tests read entities in two ways: GetAt answers through the package being shown and may
 * give a placeholder, while GetData reaches the stored entity itself. Document tests work on exact
 * UTF-16 bytes, so a change to the line format shows up here.
 */
#include "LinkTestFixture.h"

#include "domain/EntityFactory.h"
#include "domain/UMLClipboardHandler.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace potflow::test {
namespace {

using UMLEntityContainerTest = DomainTest;

CRect R(int l, int t, int r, int b)
{
    return CRect(l, t, r, b);
}

// ---- Paper line -------------------------------------------------------------------------------

struct PaperCase {
    const char* line;
    bool accepted;
    CSize paper; // expected afterwards
    // For a refused line, paper and third repeat the starting 11, 22 and 33, which proves that a
    // rejected line changes neither value.
    int third;
};

class PaperLineTest : public DomainTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperLineTest, OnlyThreeValuesAreAccepted)
{
    c.SetVirtualSize(CSize(11, 22));
    c.SetThirdPaperValue(33);
    // Cleared after the setters, so the last check speaks for FromString alone: reading a paper
    // line must not mark the drawing as modified.
    c.SetModified(false);

    EXPECT_EQ(c.FromString(GetParam().line), GetParam().accepted);
    EXPECT_EQ(c.GetVirtualSize(), GetParam().paper);
    EXPECT_EQ(c.GetThirdPaperValue(), GetParam().third);
    EXPECT_FALSE(c.IsModified());
}

// Spaces around the keyword and after the semicolon are tolerated. The number of values must be
// exactly three, the keyword is case-sensitive, and a second colon refuses the line. A third value
// that is not a number does not refuse it: "x9" is accepted and gives 0.
INSTANTIATE_TEST_SUITE_P(Lines, PaperLineTest,
                         ::testing::Values(PaperCase{"paper:1000,2000,5;", true, CSize(1000, 2000), 5},
                                           PaperCase{" paper : 1,2,3; ", true, CSize(1, 2), 3},
                                           PaperCase{"paper:7,8,x9;", true, CSize(7, 8), 0},
                                           PaperCase{"paper:1000,2000;", false, CSize(11, 22), 33},
                                           PaperCase{"paper:1,2,3,4;", false, CSize(11, 22), 33},
                                           PaperCase{"Paper:1,2,3;", false, CSize(11, 22), 33},
                                           PaperCase{"paper:1:2,3;", false, CSize(11, 22), 33},
                                           PaperCase{"", false, CSize(11, 22), 33}));

TEST_F(UMLEntityContainerTest, PaperLineCarriesTheThirdValue)
{
    c.SetVirtualSize(CSize(800, 600));
    // A negative third value must keep its sign in the text.
    c.SetThirdPaperValue(-4);
    EXPECT_EQ(c.GetString(), "paper:800,600,-4;");
}

// ---- Writing the document ---------------------------------------------------------------------

std::string Utf16Bytes(std::u16string_view text)
{
    std::string bytes;
    for (char16_t ch : text) {
        // Low byte first, so U+00E9 becomes the bytes E9 00. No byte order mark is put in front,
        // and the written document is expected to have none either.
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    return bytes;
}

// The document is written from the stored entities, not from the view. With package P shown, the
// first box is hidden, yet its own line is expected in its place and no placeholder line appears.
TEST_F(UMLEntityContainerTest, DocumentIsEveryEntityInUtf16WithCrLf)
{
    c.SetVirtualSize(CSize(800, 600));
    CTestBox* note = AddBox(R(10, 20, 110, 70), "uml_note");
    note->SetTitle("Hi");
    // Names are fixed by hand because they are part of the expected text.
    note->SetName("7");
    CTestBox* hidden = AddBox(R(0, 0, 5, 5), "uml_note");
    // Titles are held as UTF-8, so each accented letter is two bytes here and must come out as a
    // single 16-bit unit.
    hidden->SetTitle("\xC3\xA9t\xC3\xA9"); // "été"
    hidden->SetName("8");
    hidden->SetPackage("P");
    c.SetPackage("P");

    CMemoryOutputArchive archive;
    c.WriteDocument(archive);

    EXPECT_EQ(archive.Bytes(), Utf16Bytes(u"paper:800,600,0;\r\n"
                                          u"uml_note:10.000000,20.000000,110.000000,70.000000,Hi,7,0,,Arial,16777215,,,0;\r\n"
                                          u"uml_note:0.000000,0.000000,5.000000,5.000000,\u00E9t\u00E9,8,0,P,Arial,16777215,,,0;\r\n"));
    // Writing must leave the shown package alone and the drawing unmodified.
    EXPECT_EQ(c.GetPackage(), "P");
    EXPECT_FALSE(c.IsModified());
}

// The one reading of a drawing: the paper line wherever it stands, entities by their type word,
// other non-blank lines counted as skipped, each line first through the caller's preparation.
TEST_F(UMLEntityContainerTest, ReadingADocumentReplacesTheDrawingAndCountsWhatItSkips)
{
    c.SetVirtualSize(CSize(640, 480));
    // A link with no box at either end; its two points make one segment, so the written document
    // has two lines, paper and segment.
    AddLink({nullptr, 0, 0}, {nullptr, 0, 0}, {{0, 0}, {50, 0}});
    CMemoryOutputArchive written;
    c.WriteDocument(written);

    CUMLEntityContainer read;
    AddBox(read, R(0, 0, 10, 10));
    // The box and the snapshot exist to be discarded: after reading, the size must be 1 and no
    // undo may remain from the old drawing.
    read.Snapshot();
    // The paper line is now third. The first line is skipped and counted, while the blank one adds
    // to neither count, giving 2 drawing lines and 1 skipped.
    CMemoryInputArchive archive(Utf16Bytes(u"not a drawing line\r\n\r\n") + written.Bytes());
    int prepared = 0;
    const CUMLEntityContainer::SReadCounts counts = read.ReadDocument(archive, [&prepared](std::string& line) {
        ++prepared;
        // The search text is 11 characters long, commas included. Its first match is the segment's
        // right edge, so 50 becomes 60 before parsing, and the entity read must show the changed
        // value.
        if (line.rfind("uml_line:", 0) == 0) line.replace(line.find(",50.000000,"), 11, ",60.000000,");
    });
    EXPECT_EQ(counts.drawingLines, 2);
    EXPECT_EQ(counts.skippedLines, 1);
    EXPECT_GE(prepared, 3);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_EQ(read.GetAt(0)->GetRight(), 60);
    EXPECT_EQ(read.GetVirtualSize(), CSize(640, 480));
    EXPECT_FALSE(read.IsModified());
    EXPECT_FALSE(read.IsUndoPossible());
}

// ---- Package levels ---------------------------------------------------------------------------

TEST_F(UMLEntityContainerTest, EntitiesOfOtherPackagesHideBehindThePlaceholder)
{
    CTestBox* top = AddBox(R(0, 0, 100, 50));
    CTestBox* inner = AddBox(R(0, 0, 100, 50));
    inner->SetPackage("P");
    c.SetPackage("P");
    c.SetModified(false);

    // The placeholder takes the hidden box's index, so positions do not shift: index 0 answers
    // with the placeholder and index 1 is still the inner box.
    CDiagramEntity* shown = c.GetAt(0);
    ASSERT_TRUE(c.IsPlaceholder(shown));
    EXPECT_EQ(shown->GetType(), "uml_dummy");
    EXPECT_EQ(c.GetAt(1), inner);
    EXPECT_EQ(c.FindEntityByName(top->GetName()), nullptr);

    // The placeholder cannot be selected, hit, attached to or removed.
    c.SelectAll();
    EXPECT_FALSE(shown->IsSelected());
    EXPECT_FALSE(top->IsSelected());
    EXPECT_TRUE(inner->IsSelected());
    EXPECT_EQ(shown->GetHitCode(CPoint(0, 0)), HIT_NONE);
    EXPECT_FALSE(shown->IntersectsRect(R(-10, -10, 10, 10)));
    EXPECT_EQ(dynamic_cast<CUMLEntity*>(shown)->FindAttachSide(CPoint(0, 0)), 0);
    // Both ways of removing are tried, by index and by pointer. Neither may touch the hidden box
    // behind the placeholder or mark the drawing as modified.
    c.RemoveAt(0);
    c.Remove(shown);
    EXPECT_EQ(c.GetSize(), 2);
    EXPECT_FALSE(c.IsModified());

    c.SetPackage(kAllPackages);
    EXPECT_EQ(c.GetAt(0), top);
    EXPECT_EQ(c.FindEntityByName(top->GetName()), top);
}

TEST_F(UMLEntityContainerTest, FindEntityByNameNeverFindsThePlaceholder)
{
    // The placeholder took a name from the counter before the test reset it, so a loaded entity can
    // share its name; lookups must reach the real entity.
    const std::string placeholderName = c.GetPlaceholder()->GetName();
    // This hidden box comes first, so a search over what GetAt returns would meet the placeholder,
    // with the same name, before the real box.
    CTestBox* hidden = AddBox(R(0, 0, 10, 10));
    hidden->SetPackage("P");
    CTestBox* box = AddBox(R(0, 0, 10, 10));
    box->SetName(placeholderName);

    EXPECT_EQ(c.FindEntityByName(placeholderName), box);
}

// ---- Removal ----------------------------------------------------------------------------------

TEST_F(UMLEntityContainerTest, RemovingABoxTakesEveryLinkEndingOnIt)
{
    CTestBox* box = AddBox(R(0, 0, 100, 100));
    CTestBox* right = AddBox(R(300, 0, 400, 100));
    CTestBox* below = AddBox(R(0, 300, 100, 400));
    // Attachment offsets are distances along the side from its top or left corner: 50 down the
    // right side of this box is the point (100, 50), and 80 along its bottom is (80, 100).
    auto out = AddLink({box, ATTACH_RIGHT, 50}, {right, ATTACH_LEFT, 50}, {{100, 50}, {300, 50}});
    auto in = AddLink({below, ATTACH_RIGHT, 50}, {box, ATTACH_BOTTOM, 80},
                      {{100, 350}, {200, 350}, {200, 200}, {80, 200}, {80, 100}});
    auto other = AddLink({right, ATTACH_BOTTOM, 50}, {below, ATTACH_RIGHT, 20}, {{350, 100}, {350, 320}, {100, 320}});
    c.SetModified(false);
    // Reset after the links are built, so the counts below come from the removal.
    right->updates = below->updates = 0;

    c.RemoveAt(0);

    // Ten entities shrink to four: the box goes with one segment of the first link and four of the
    // second. The third link, two segments between the other boxes, stays.
    EXPECT_EQ(Entities(c), (std::vector<CDiagramEntity*>{right, below, other[0], other[1]}));
    EXPECT_TRUE(c.IsModified());
    // The boxes that lost links recompute their minimum sizes.
    EXPECT_GE(right->updates, 1);
    EXPECT_GE(below->updates, 1);
    (void)out;
    (void)in;
}

TEST_F(UMLEntityContainerTest, RemovingTheMiddleSegmentRemovesTheWholeLink)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(300, 200, 400, 250));
    AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}, {200, 225}, {300, 225}});
    a->updates = b->updates = 0;

    // The boxes are 0 and 1 and the segments 2 to 4, so index 3 is the middle segment, which has
    // no box at either end. Each box must still be updated exactly once, not once per segment.
    c.RemoveAt(3);

    EXPECT_EQ(Entities(c), (std::vector<CDiagramEntity*>{a, b}));
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
}

TEST_F(UMLEntityContainerTest, RemovingTheSelectionTakesItsLinksAndKeepsTheOrderOfTheRest)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(300, 0, 400, 50));
    CTestBox* d = AddBox(R(0, 300, 100, 350));
    CTestBox* e = AddBox(R(300, 300, 400, 350));
    auto ab = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {300, 25}});
    auto de = AddLink({d, ATTACH_RIGHT, 25}, {e, ATTACH_LEFT, 25}, {{100, 325}, {200, 325}, {200, 330}, {300, 330}});
    auto bd = AddLink({b, ATTACH_BOTTOM, 50}, {d, ATTACH_TOP, 50}, {{350, 50}, {350, 150}, {50, 150}, {50, 300}});
    // Two reasons for removal are mixed: a selected box takes its unselected link along, and one
    // selected segment takes its whole three-segment link but leaves the boxes at its ends.
    a->Select(true);
    de[1]->Select(true);

    c.RemoveAllSelected();

    std::vector<CDiagramEntity*> expected{b, d, e};
    expected.insert(expected.end(), bd.begin(), bd.end());
    EXPECT_EQ(Entities(c), expected);
    (void)ab;
}

// ---- Snapshots and undo -----------------------------------------------------------------------

TEST_F(UMLEntityContainerTest, UndoRestoresLinksJoinedToTheRestoredBoxes)
{
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(150, 100, 250, 150));
    AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_TOP, 50}, {{100, 25}, {200, 25}, {200, 100}});
    CTestBox* hidden = AddBox(R(0, 0, 10, 10));
    hidden->SetPackage("P");
    c.SetVirtualSize(CSize(800, 600));
    c.SetThirdPaperValue(5);
    std::vector<std::string> namesBefore;
    for (CDiagramEntity* entity : Entities(c)) namesBefore.push_back(entity->GetName());

    c.Snapshot();
    // Takes the box and both segments of its link, so the undo has to bring back three entities
    // and join them again.
    c.RemoveAt(0);
    c.SetVirtualSize(CSize(1, 1));
    c.SetThirdPaperValue(0);
    c.SetPackage("P");
    c.Undo();

    EXPECT_FALSE(c.IsUndoPossible());
    EXPECT_EQ(c.GetPackage(), "");
    EXPECT_EQ(c.GetVirtualSize(), CSize(800, 600));
    EXPECT_EQ(c.GetThirdPaperValue(), 5);
    // Stored order is two boxes, two segments, then the box in package P. The checks use GetData
    // because GetAt would give the placeholder for the last one.
    ASSERT_EQ(c.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.GetData()[i]->GetName(), namesBefore[i]) << i;
        EXPECT_EQ(dynamic_cast<CUMLEntity*>(c.GetData()[i].get())->GetCopiedFromName(), "") << i;
    }
    c.SetPackage("");
    auto* first = dynamic_cast<CUMLLineSegment*>(c.GetAt(2));
    ASSERT_NE(first, nullptr);
    // Compared with the entities now in the container, since the earlier pointers belong to the
    // drawing before the undo. The link must lead to the restored boxes.
    EXPECT_EQ(c.GetStartBox(first), c.GetAt(0));
    EXPECT_EQ(c.GetEndBox(first), c.GetAt(1));
    EXPECT_EQ(c.GetLinkSegments(first).size(), 2u);
    EXPECT_EQ(c.GetData()[4]->GetRect(), R(0, 0, 10, 10));
    EXPECT_EQ(dynamic_cast<CUMLEntity*>(c.GetData()[4].get())->GetPackage(), "P");
}

TEST_F(UMLEntityContainerTest, SnapshotKeepsThePackageShown)
{
    AddBox(R(0, 0, 10, 10));
    c.SetPackage("P");
    c.Snapshot();
    c.SetPackage("");
    c.Undo();
    EXPECT_EQ(c.GetPackage(), "P");
}

// The link is neither duplicated nor copied, so its ends must keep the names of the original boxes
// after a duplicate of one and a paste of the other.
TEST_F(UMLEntityContainerTest, DuplicateKeepsItsSourcesLinksAtTheNextPaste)
{
    CUMLClipboardHandler clipboard;
    c.SetClipboardHandler(&clipboard);
    CTestBox* a = AddBox(R(0, 0, 100, 50));
    CTestBox* b = AddBox(R(200, 0, 300, 50));
    auto link = AddLink({a, ATTACH_RIGHT, 25}, {b, ATTACH_LEFT, 25}, {{100, 25}, {200, 25}});

    c.Duplicate(a);
    c.Copy(b);
    c.Paste();

    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_START), a->GetName());
    EXPECT_EQ(link[0]->GetAttachedName(ATTACH_END), b->GetName());
}

// ---- The type factory -------------------------------------------------------------------------

std::unique_ptr<CUMLEntity> MakeTestNote()
{
    return std::make_unique<CTestBox>("uml_note");
}

std::unique_ptr<CUMLEntity> MakeTestLine()
{
    return std::make_unique<CUMLLineSegment>();
}

class EntityFactoryTest : public DomainTest {
protected:
    // Installed makers outlast a test; without this reset, a later test could not rely on starting
    // with link segments as the one known type.
    void TearDown() override { ResetEntityMakersForTests(); }
};

TEST_F(EntityFactoryTest, LinesBecomeEntitiesOfTheirOwnType)
{
    const std::string segmentLine =
        "uml_line:100.000000,50.000000,200.000000,50.000000,,12,0,,,7,9,2,1,0,Arial,16777215,,,10,20,,,2,0;";
    const std::string noteLine = "uml_note:10.000000,20.000000,110.000000,70.000000,Hi,7,0,,Arial,16777215,,,0;";

    // Until the box layers install theirs, only link segments are known.
    std::unique_ptr<CUMLEntity> segment = CreateEntityFromLine(segmentLine);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetType(), "uml_line");
    EXPECT_EQ(segment->GetName(), "12");
    // A well-formed line of a type without a maker gives null.
    EXPECT_EQ(CreateEntityFromLine(noteLine), nullptr);

    // The line maker is installed along with the note maker, and segment lines must still be
    // readable afterwards.
    SetEntityMakers({&MakeTestNote, &MakeTestLine});
    std::unique_ptr<CUMLEntity> note = CreateEntityFromLine(noteLine);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetType(), "uml_note");
    EXPECT_EQ(note->GetTitle(), "Hi");
    ASSERT_NE(CreateEntityFromLine(segmentLine), nullptr);

    // Refusal covers well-formed lines whose type has no maker here, an empty line, and a known
    // type word with no colon or values after it.
    for (const char* refused : {"uml_dummy:0.000000,0.000000,0.000000,0.000000,,1,0;",
                                "uml_entity:0.000000,0.000000,0.000000,0.000000,,1,0,,Arial,0,,,0;",
                                "basic:0.000000,0.000000,0.000000,0.000000,,1,0;", "", "uml_note", "garbage"})
        EXPECT_EQ(CreateEntityFromLine(refused), nullptr) << refused;
}

} // namespace
} // namespace potflow::test

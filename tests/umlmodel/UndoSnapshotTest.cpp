// Undo and redo on a drawing of every kind of entity: each kind of edit is undone and redone to the
// byte, and a snapshot after a small edit shares the copies of what did not change.

#include "FakeShell.h"
#include "diagram/GroupCounter.h"
#include "domain/EntityFactory.h"
#include "domain/UMLClipboardHandler.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"
#include "platform/Archive.h"
#include "platform/Text.h"
#include "poker/BoxKind.h"
#include "poker/RowBox.h"
#include "poker/UMLEntityLabel.h"
#include "umlmodel/EntityTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace potflow {
namespace {

std::string Segment(int left, int top, int right, int bottom, int name, int start, int end, int startSide,
                    int endSide, int startOffset, int endOffset)
{
    auto edges = FormatFixed(left) + "," + FormatFixed(top) + "," + FormatFixed(right) + "," + FormatFixed(bottom);
    return "uml_line:" + edges + ",," + std::to_string(name) + ",0,,," + std::to_string(start) + "," +
           std::to_string(end) + "," + std::to_string(startSide) + "," + std::to_string(endSide) +
           ",0,Arial,16777215,,," + std::to_string(startOffset) + "," + std::to_string(endOffset) + ",,,2,0;";
}

class UndoSnapshot : public ::testing::Test {
public:
    void SetUp() override
    {
        drawing.RemoveAll();
        drawing.ClearUndo();
        drawing.SetPackage("");
        ResetUniqueNamesForTests();
        ResetGroupCounterForTests();
        InstallEntityTypes();
        drawing.SetClipboardHandler(&clipboard);
        drawing.SetVirtualSize(CSize(2000, 1000));
        drawing.SetThirdPaperValue(3);
        // One box of every class the factory knows, in a row, then a link of three segments
        // between the first two boxes.
        int left = 0;
        for (EntityMaker make : GetEntityMakers()) {
            std::unique_ptr<CUMLEntity> entity = make();
            if (dynamic_cast<CUMLLineSegment*>(entity.get())) continue;
            entity->SetRect(left, 0, left + 120, 80);
            if (auto* element = dynamic_cast<CRowBox*>(entity.get()); element && entity->GetType() == "uml_element")
                ChangeBoxKind(*element, *FindBoxKind("PREFLOP"));
            left += 200;
            drawing.Add(std::move(entity));
        }
        const std::string a = drawing.GetAt(0)->GetName(), b = drawing.GetAt(1)->GetName();
        const int n = static_cast<int>(PeekNextUniqueName());
        for (const std::string& line : {Segment(120, 40, 160, 40, n, std::stoi(a), n + 1, 2, 16, 40, 0),
                                        Segment(160, 40, 160, 60, n + 1, n, n + 2, 32, 16, 0, 0),
                                        Segment(160, 60, 200, 60, n + 2, n + 1, std::stoi(b), 32, 1, 0, 20)})
            drawing.Add(CreateEntityFromLine(line));
        // Something of everything that must come back: a group, a selection, a hidden package.
        drawing.GetAt(2)->SetGroup(NextGroupNumber());
        drawing.GetAt(3)->SetGroup(drawing.GetAt(2)->GetGroup());
        drawing.GetAt(1)->Select(true);
        dynamic_cast<CUMLEntity*>(drawing.GetAt(4))->SetPackage("P");
    }

    // The saved file, line by line.
    std::vector<std::string> Saved()
    {
        const bool modified = drawing.IsModified();
        CMemoryOutputArchive archive;
        drawing.WriteDocument(archive);
        drawing.SetModified(modified);
        std::vector<std::string> lines;
        std::string text = Utf16LEToUtf8(archive.Bytes());
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    // Everything a step brings back besides the saved bytes.
    std::string Shown()
    {
        std::string shown = drawing.GetPackage() + "|";
        for (const auto& entity : drawing.GetData()) shown += entity->IsSelected() ? '1' : '0';
        return shown;
    }
    // By list position, whatever package is shown.
    CDiagramEntity* Entity(int index) { return drawing.GetData()[static_cast<std::size_t>(index)].get(); }
    CUMLEntity* Box(int index) { return dynamic_cast<CUMLEntity*>(drawing.GetData()[static_cast<std::size_t>(index)].get()); }
    int IndexOfType(const std::string& type)
    {
        for (int i = 0; i < drawing.GetSize(); ++i)
            if (drawing.GetData()[static_cast<std::size_t>(i)]->GetType() == type) return i;
        return -1;
    }

    test::CFakeShell shell;
    CUMLClipboardHandler clipboard;
    CUMLEntityContainer drawing;
};

TEST_F(UndoSnapshot, EveryKindOfEditIsUndoneAndRedoneToTheByte)
{
    struct SEdit {
        std::string what;
        std::function<void(UndoSnapshot&)> edit;
    };
    std::vector<SEdit> edits = {
        {"move", [](UndoSnapshot& t) { t.drawing.GetAt(0)->MoveRect(13, 7); t.drawing.PropagateMove(t.drawing.GetAt(0)); }},
        {"resize", [](UndoSnapshot& t) { t.drawing.GetAt(1)->SetRect(200, 0, 400, 150); t.drawing.PropagateMove(t.drawing.GetAt(1)); }},
        {"nudge the selection",
         [](UndoSnapshot& t) {
             t.drawing.SelectAll();
             std::vector<CDiagramEntity*> moved;
             for (const auto& e : t.drawing.GetData()) e->MoveRect(1, 0), moved.push_back(e.get());
             t.drawing.PropagateMoves(moved);
         }},
        {"add", [](UndoSnapshot& t) { t.drawing.Add(GetEntityMakers().front()()); }},
        {"delete a linked box", [](UndoSnapshot& t) { t.drawing.RemoveAt(0); }},
        {"delete a box without links", [](UndoSnapshot& t) { t.drawing.RemoveAt(5); }},
        {"paste",
         [](UndoSnapshot& t) {
             t.drawing.UnselectAll();
             for (int i : {0, 1}) t.drawing.GetAt(i)->Select(true);
             for (int i = t.drawing.GetSize() - 3; i < t.drawing.GetSize(); ++i) t.drawing.GetAt(i)->Select(true);
             t.drawing.CopyAllSelected();
             t.drawing.Paste();
         }},
        {"link remove",
         [](UndoSnapshot& t) {
             t.drawing.DeleteWholeLink(dynamic_cast<CUMLLineSegment*>(t.drawing.GetAt(t.drawing.GetSize() - 1)));
         }},
        {"link add",
         [](UndoSnapshot& t) {
             const int n = static_cast<int>(PeekNextUniqueName()) + 10;
             t.drawing.Add(CreateEntityFromLine(Segment(320, 80, 320, 120, n, std::stoi(t.drawing.GetAt(1)->GetName()),
                                                        std::stoi(t.drawing.GetAt(2)->GetName()), 8, 4, 60, 60)));
         }},
        {"change of kind",
         [](UndoSnapshot& t) {
             auto* box = dynamic_cast<CRowBox*>(t.Box(t.IndexOfType("uml_element")));
             ASSERT_NE(box, nullptr);
             const std::vector<const SBoxKind*> kinds = KindsToChangeTo(box->GetTitle());
             ASSERT_FALSE(kinds.empty());
             ChangeBoxKind(*box, *kinds.back());
         }},
        {"to front and back",
         [](UndoSnapshot& t) {
             t.drawing.MoveToFront(t.drawing.GetAt(0));
             t.drawing.MoveToBack(t.drawing.GetAt(5));
         }},
        {"selection", [](UndoSnapshot& t) { t.drawing.UnselectAll(); t.drawing.GetAt(6)->Select(true); }},
        {"group", [](UndoSnapshot& t) { t.drawing.SelectAll(); t.drawing.Group(); }},
        {"paper, package and third value",
         [](UndoSnapshot& t) {
             t.drawing.SetVirtualSize(CSize(10, 10));
             t.drawing.SetPackage("P");
             t.drawing.SetThirdPaperValue(9);
         }},
    };
    // A property change of each kind of box: its colours, font, text and, where it has them, its
    // rows and label style.
    for (int i = 0; i < drawing.GetSize(); ++i) {
        if (dynamic_cast<CUMLLineSegment*>(Box(i))) continue;
        edits.push_back({"properties of " + Box(i)->GetType(), [i](UndoSnapshot& t) {
                             CUMLEntity* box = t.Box(i);
                             box->SetBackgroundColor(RGB(1, 2, 3));
                             box->SetTextColor(RGB(4, 5, 6));
                             box->SetAttachedText("shown.png");
                             box->SetFontDescription(CUMLEntity::FormatFontDescription(LOGFONT{}));
                             box->SetTitle(box->GetTitle() + "x");
                             if (auto* rows = dynamic_cast<CRowBox*>(box); rows && rows->GetAttributes().GetSize() > 0)
                                 rows->GetAttributes().GetAt(0)->m_type = "Qs";
                             if (auto* label = dynamic_cast<CUMLEntityLabel*>(box)) label->SetPointSize(30);
                             box->UpdateMinimumSize();
                         }});
    }
    edits.push_back({"link properties", [](UndoSnapshot& t) {
                         auto* segment = dynamic_cast<CUMLLineSegment*>(t.drawing.GetAt(t.drawing.GetSize() - 2));
                         segment->SetStartLabel("3bb");
                         segment->SetLineWidth(4);
                         segment->SetLineColor(RGB(9, 9, 9));
                     }});

    for (const SEdit& e : edits) {
        SCOPED_TRACE(e.what);
        SetUp();
        // An earlier step, so that the step under test shares what it can with it.
        drawing.Snapshot();
        const std::vector<std::string> before = Saved();
        const std::string shownBefore = Shown();
        const CSize paperBefore = drawing.GetVirtualSize();
        drawing.Snapshot();
        e.edit(*this);
        const std::vector<std::string> after = Saved();
        const std::string shownAfter = Shown();
        EXPECT_TRUE(after != before || shownAfter != shownBefore) << "the edit changed nothing";

        drawing.Undo();
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Shown(), shownBefore);
        EXPECT_EQ(drawing.GetVirtualSize(), paperBefore);
        EXPECT_EQ(drawing.GetThirdPaperValue(), 3);
        drawing.Redo();
        EXPECT_EQ(Saved(), after);
        EXPECT_EQ(Shown(), shownAfter);
        // And back once more, from the redone state.
        drawing.Undo();
        EXPECT_EQ(Saved(), before);
        drawing.Undo();
        EXPECT_EQ(Saved(), before);
        EXPECT_FALSE(drawing.IsUndoPossible());
        for (const auto& entity : drawing.GetData()) EXPECT_EQ(entity->GetContainer(), &drawing);
    }
}

// Each field of each kind of entity in turn is changed in place, behind the snapshot's back: undo
// must see the change and bring the field back. A field the comparison with the frozen copy missed
// would leave the changed entity standing.
TEST_F(UndoSnapshot, UndoSeesAChangeOfAnyFieldOfAnyEntity)
{
    const int entities = drawing.GetSize();
    int changedFields = 0;
    for (int k = 0; k < entities; ++k) {
        SetUp();
        const std::string line = Entity(k)->GetString();
        const std::size_t header = line.find(':');
        const std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
        for (std::size_t field = 0; field < fields; ++field) {
            SCOPED_TRACE(line + " field " + std::to_string(field));
            SetUp();
            drawing.Snapshot();
            // The field with a "1" before it: another number, another text.
            std::string changed = line;
            std::size_t at = header + 1;
            for (std::size_t i = 0; i < field; ++i) at = changed.find(',', at) + 1;
            changed.insert(at, "1");
            CDiagramEntity* entity = Entity(k);
            if (!entity->FromString(changed) || entity->GetString() == line) continue;
            ++changedFields;
            const std::string after = entity->GetString();
            drawing.Undo();
            EXPECT_EQ(Entity(k)->GetString(), line);
            drawing.Redo();
            EXPECT_EQ(Entity(k)->GetString(), after);
        }
    }
    EXPECT_GT(changedFields, 10 * entities);
}

// A drawing large enough to be compared with its copies in two halves at once: changes behind the
// snapshot's back in both halves, of fields and of the selection, are seen and undone.
TEST_F(UndoSnapshot, ALargeDrawingIsComparedWholeOnBothHalves)
{
    const std::vector<EntityMaker> makers = GetEntityMakers();
    for (int row = 0; drawing.GetSize() < 6000; ++row) {
        int left = 0;
        for (EntityMaker make : makers) {
            std::unique_ptr<CUMLEntity> entity = make();
            entity->SetRect(left, 100 + 100 * row, left + 120, 180 + 100 * row);
            entity->SetTitle("Box " + std::to_string(row));
            left += 200;
            drawing.Add(std::move(entity));
        }
    }
    drawing.Snapshot();
    const std::vector<std::string> before = Saved();
    const std::string shownBefore = Shown();
    const int count = drawing.GetSize();
    // Behind the snapshot's back: a title near the start, a rectangle near the end, a selection in
    // each half.
    for (const int k : {7, count - 5}) {
        std::string line = Entity(k)->GetString();
        line.insert(line.find(':') + 1, "1");
        ASSERT_TRUE(Entity(k)->FromString(line));
    }
    Entity(20)->Select(true);
    Entity(count - 20)->Select(true);
    const std::vector<std::string> after = Saved();
    const std::string shownAfter = Shown();
    ASSERT_NE(after, before);
    drawing.Undo();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Shown(), shownBefore);
    drawing.Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Shown(), shownAfter);
    // Only the two changed entities were copied again.
    EXPECT_EQ(drawing.GetUndoEntityCopies(), count + 2);
}

TEST_F(UndoSnapshot, ASnapshotAfterMovingOneBoxCopiesOnlyThatBox)
{
    const long long entities = drawing.GetSize();
    drawing.Snapshot();
    EXPECT_EQ(drawing.GetUndoEntityCopies(), entities);
    CDiagramEntity* moved = drawing.GetAt(5);
    CDiagramEntity* kept = drawing.GetAt(6);
    moved->MoveRect(8, 0);
    drawing.Snapshot();
    EXPECT_EQ(drawing.GetUndoEntityCopies(), entities + 1);
    // Selecting is no copy either: a step keeps the selection beside the copies.
    drawing.SelectAll();
    drawing.Snapshot();
    EXPECT_EQ(drawing.GetUndoEntityCopies(), entities + 1);

    // Undo makes again only what changed; the rest stays the very entities it was.
    moved->MoveRect(8, 0);
    drawing.Undo();
    EXPECT_EQ(drawing.GetAt(6), kept);
    EXPECT_EQ(drawing.GetAt(5)->GetRect(), CRect(1008, 0, 1128, 80));
    drawing.Undo();
    drawing.Undo();
    EXPECT_EQ(drawing.GetAt(6), kept);
    EXPECT_EQ(drawing.GetAt(5)->GetRect(), CRect(1000, 0, 1120, 80));
    EXPECT_FALSE(drawing.GetAt(5)->IsSelected());
    EXPECT_EQ(drawing.GetUndoEntityCopies(), entities + 2); // the two moved states wait to be redone
}

TEST_F(UndoSnapshot, TheBudgetCountsEachSharedCopyOnce)
{
    const long long entities = drawing.GetSize();
    // Fifty steps, each after one box moved: one new copy a step, so all of them fit a budget of
    // the drawing and sixty more copies...
    drawing.SetUndoEntityBudget(entities + 60);
    for (int i = 0; i < 50; ++i) {
        drawing.GetAt(0)->MoveRect(1, 0);
        drawing.Snapshot();
    }
    EXPECT_EQ(drawing.GetUndoCount(), 50);
    // ... and a budget of twenty more keeps the newest steps that fit it.
    drawing.SetUndoEntityBudget(entities + 20);
    drawing.GetAt(0)->MoveRect(1, 0);
    drawing.Snapshot();
    // Each step holds the one copy of the moved box no other step has: the drawing's other
    // entities once, and twenty-one versions of the box.
    EXPECT_EQ(drawing.GetUndoEntityCopies(), entities + 20);
    EXPECT_EQ(drawing.GetUndoCount(), 21);
    // However little room there is, the newest ten stay.
    drawing.SetUndoEntityBudget(1);
    drawing.Snapshot();
    EXPECT_EQ(drawing.GetUndoCount(), CDiagramEntityContainer::kMinimumUndoSteps);
    // The oldest kept step is the one taken after the 43rd move.
    while (drawing.IsUndoPossible()) drawing.Undo();
    EXPECT_EQ(drawing.GetAt(0)->GetLeft(), 43);
}

} // namespace
} // namespace potflow

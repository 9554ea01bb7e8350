// The editor canvas with drawings of growing size: one mouse move of a drag, and one painted frame,
// for the base editor with plain entities and for the domain editor with boxes and links.

#include "BenchDrawings.h"
#include "BenchShell.h"

#include "FakeWindowHost.h"
#include "diagram/DiagramEditor.h"
#include "diagram/DiagramEntity.h"
#include "diagram/DiagramEntityContainer.h"
#include "domain/UMLEditor.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Keys.h"
#include "umlmodel/EntityTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace potflow::bench {
namespace {

// N plain entities, 40 x 30, in rows of 50 on a paper large enough for all of them.
void FillWithEntities(CDiagramEntityContainer& container, int count)
{
    container.SetVirtualSize(CSize(4000, 4000));
    for (int i = 0; i < count; ++i) {
        auto entity = std::make_unique<CDiagramEntity>();
        const double x = 10 + (i % 50) * 60;
        const double y = 10 + (i / 50) * 45;
        entity->SetRect(x, y, x + 40, y + 30);
        container.Add(std::move(entity));
    }
}

// Everything selected, pressed on the first entity and dragged to and fro: each move moves all N.
void BM_DiagramEditorDrag(benchmark::State& state)
{
    CBenchShell shell;
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityContainer container;
    FillWithEntities(container, count);
    test::CFakeWindowHost host(CRect(0, 0, 1000, 700));
    CDiagramEditor editor;
    editor.AttachHost(&host);
    editor.Create(&container);
    container.SelectAll();
    editor.OnLButtonDown(MK_LBUTTON, CPoint(20, 20));
    if (editor.GetInteractMode() != CDiagramEditor::MODE_MOVING) state.SkipWithError("the press did not start a drag");
    CDiagramEntity* last = container.GetAt(count - 1);
    const double lastLeft = last->GetLeft();
    int step = 0;
    for (auto _ : state) {
        editor.OnMouseMove(MK_LBUTTON, CPoint(20 + (step & 1) * 8, 20));
        ++step;
    }
    // The last move went to the right of the press exactly when its step was odd.
    const double expectedLeft = lastLeft + (step > 0 && (step - 1) % 2 == 1 ? 8 : 0);
    if (last->GetLeft() != expectedLeft) state.SkipWithError("the drag did not move everything");
    editor.OnLButtonUp(0, CPoint(20, 20));
    state.SetComplexityN(count);
}
BENCHMARK(BM_DiagramEditorDrag)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_DiagramEditorPaint(benchmark::State& state)
{
    CBenchShell shell;
    const int count = static_cast<int>(state.range(0));
    CDiagramEntityContainer container;
    FillWithEntities(container, count);
    test::CFakeWindowHost host(CRect(0, 0, 1000, 700));
    CDiagramEditor editor;
    editor.AttachHost(&host);
    editor.Create(&container);
    test::CFakeSurface dc;
    for (auto _ : state) editor.OnPaint(dc);
    if (dc.Calls() < count) state.SkipWithError("the frame did not draw every entity");
    state.SetComplexityN(count);
}
BENCHMARK(BM_DiagramEditorPaint)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

// A domain drawing in a domain editor, on a paper that holds the whole row.
struct CDomainCanvas {
    explicit CDomainCanvas(int boxes, bool ring)
    {
        InstallEntityTypes();
        Open(drawing, AsFileBytes(RowOfBoxes(boxes, ring)));
        drawing.SetVirtualSize(CSize(40 + boxes * 240, 1056));
        editor.AttachHost(&host);
        editor.Create(&drawing);
    }
    CBenchShell shell;
    CUMLEntityContainer drawing;
    test::CFakeWindowHost host{CRect(0, 0, 1000, 700)};
    CUMLEditor editor;
};

// N boxes in a row joined by straight links; the left half of the row, boxes and the links between
// them, is selected and dragged up and down. The links of the selection come along whole, and the
// unselected half of the row follows through the link that joins the two halves.
void BM_DomainEditorDrag(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    CDomainCanvas canvas(boxes, false);
    const int half = boxes / 2;
    for (int i = 0; CDiagramEntity* entity = canvas.drawing.GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(entity);
        // Boxes are named 1 ... boxes; the link after box k joins k and k + 1.
        const int box = segment ? std::stoi(segment->GetAttachedName(ATTACH_END)) : i + 1;
        entity->Select(box <= half);
    }
    // The middle of the first box.
    canvas.editor.OnLButtonDown(MK_LBUTTON, CPoint(128, 72));
    if (canvas.editor.GetInteractMode() != CDiagramEditor::MODE_MOVING)
        state.SkipWithError("the press did not start a drag");
    CDiagramEntity* last = canvas.drawing.GetAt(boxes - 1);
    const double lastTop = last->GetTop();
    int step = 0;
    for (auto _ : state) {
        canvas.editor.OnMouseMove(MK_LBUTTON, CPoint(128, 72 + (step & 1) * 8));
        ++step;
    }
    const double expectedTop = lastTop + (step > 0 && (step - 1) % 2 == 1 ? 8 : 0);
    if (last->GetTop() != expectedTop) state.SkipWithError("the row did not follow the drag");
    canvas.editor.OnLButtonUp(0, CPoint(128, 72));
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_DomainEditorDrag)->RangeMultiplier(4)->Range(16, 1024)->Unit(benchmark::kMicrosecond)->Complexity();

// N boxes and N links in a domain editor, one frame.
void BM_DomainEditorPaint(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    CDomainCanvas canvas(boxes, true);
    test::CFakeSurface dc;
    for (auto _ : state) canvas.editor.OnPaint(dc);
    if (dc.Calls() < boxes) state.SkipWithError("the frame did not draw every box");
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_DomainEditorPaint)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
} // namespace potflow::bench

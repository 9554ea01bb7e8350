// The operations of the domain container that walk the links of a whole drawing: a move that runs
// down a chain of boxes, undo snapshots, and the removal of loose links.

#include "BenchDrawings.h"
#include "BenchShell.h"

#include "domain/UMLEntityContainer.h"
#include "umlmodel/EntityTypes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace potflow::bench {
namespace {

// N boxes in a row joined by straight links: the first box moves up or down, and every other box
// follows along the chain.
void BM_PropagateMoveAlongChain(benchmark::State& state)
{
    CBenchShell shell;
    InstallEntityTypes();
    const int boxes = static_cast<int>(state.range(0));
    CUMLEntityContainer drawing;
    Open(drawing, AsFileBytes(RowOfBoxes(boxes, false)));
    CDiagramEntity* first = drawing.GetAt(0);
    CDiagramEntity* last = drawing.GetAt(boxes - 1);
    const double lastTop = last->GetTop();
    double dy = 8;
    for (auto _ : state) {
        first->MoveRect(0, dy);
        drawing.PropagateMove(first);
        dy = -dy;
    }
    // After an odd number of moves the whole row stands 8 lower.
    const double expected = lastTop + (state.iterations() % 2 == 1 ? 8 : 0);
    if (last->GetTop() != expected) state.SkipWithError("the move did not reach the end of the chain");
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_PropagateMoveAlongChain)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A snapshot of a drawing of N boxes and N links, and the undo that restores it.
void BM_SnapshotAndUndo(benchmark::State& state)
{
    CBenchShell shell;
    InstallEntityTypes();
    const int boxes = static_cast<int>(state.range(0));
    CUMLEntityContainer drawing;
    Open(drawing, AsFileBytes(RowOfBoxes(boxes, true)));
    for (auto _ : state) {
        drawing.Snapshot();
        drawing.Undo();
    }
    if (drawing.GetSize() != 2 * boxes + 2) state.SkipWithError("undo did not restore the drawing");
    state.SetComplexityN(drawing.GetSize());
}
BENCHMARK(BM_SnapshotAndUndo)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

// N boxes and N links of which every fourth box is missing: the links that ended on it go.
void BM_RemoveLooseLinks(benchmark::State& state)
{
    CBenchShell shell;
    InstallEntityTypes();
    const int boxes = static_cast<int>(state.range(0));
    std::vector<std::string> lines = RowOfBoxes(boxes, true);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i == 0 || i > static_cast<std::size_t>(boxes) || i % 4 != 2) kept.push_back(lines[i]);
    const std::string bytes = AsFileBytes(kept);
    CUMLEntityContainer drawing;
    for (auto _ : state) {
        state.PauseTiming();
        Open(drawing, bytes);
        const int before = drawing.GetSize();
        state.ResumeTiming();
        drawing.RemoveLooseLinks();
        if (drawing.GetSize() == before) state.SkipWithError("no loose link was removed");
    }
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_RemoveLooseLinks)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
} // namespace potflow::bench

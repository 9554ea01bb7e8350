// Opening and saving drawings of growing size: every line through the type factory and Add, and
// the whole document written into memory.

#include "BenchDrawings.h"
#include "BenchShell.h"

#include "domain/UMLEntityContainer.h"
#include "platform/Archive.h"
#include "umlmodel/EntityTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace potflow::bench {
namespace {

// N boxes and N links, read from the bytes of a file.
void BM_OpenDrawing(benchmark::State& state)
{
    CBenchShell shell;
    InstallEntityTypes();
    const int boxes = static_cast<int>(state.range(0));
    const std::string bytes = AsFileBytes(RowOfBoxes(boxes, true));
    for (auto _ : state) {
        auto drawing = std::make_unique<CUMLEntityContainer>();
        Open(*drawing, bytes);
        benchmark::DoNotOptimize(drawing->GetSize());
        state.PauseTiming();
        if (drawing->GetSize() != 2 * boxes + 2) state.SkipWithError("the drawing did not load whole");
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes.size()));
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_OpenDrawing)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_WriteDocument(benchmark::State& state)
{
    CBenchShell shell;
    InstallEntityTypes();
    const int boxes = static_cast<int>(state.range(0));
    CUMLEntityContainer drawing;
    Open(drawing, AsFileBytes(RowOfBoxes(boxes, true)));
    std::size_t written = 0;
    for (auto _ : state) {
        CMemoryOutputArchive archive;
        drawing.WriteDocument(archive);
        written = archive.Bytes().size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(written));
    state.SetComplexityN(boxes);
}
BENCHMARK(BM_WriteDocument)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
} // namespace potflow::bench

// Importing one hand as a drawing: reading it from its history, wording it and laying out its
// boxes and links in a drawing, as Paste Hand and the command line do. It must stay well under
// 20 ms for the import to feel immediate.

#include "BenchShell.h"
#include "domain/UMLEntityContainer.h"
#include "handlayout/DrawHand.h"
#include "handlayout/HandLayoutSource.h"
#include "hands/HandReader.h"
#include "poker/BoxSizing.h"
#include "poker/TextMeasurer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace potflow::bench {
namespace {

std::string Fixture(const char* name)
{
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" /
                      "hand-histories" / name;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An eight-handed hand with three all-ins, side pots and every street, and a nine-handed
// tournament hand with a long first street; each in the wide and the compact layout.
void BM_ImportAndLayOutHand(benchmark::State& state)
{
    const char* files[] = {"pokerstars/hhs-eur-two-side-pots.txt", "pokerstars/pr-mtt-river-bet-fold.txt"};
    const std::string bytes = Fixture(files[state.range(0)]);
    CHandDrawOptions options;
    options.compact = state.range(1) != 0;
    CBenchShell shell;
    CUMLEntityContainer container;
    for (auto _ : state) {
        const CHandReadResult result = CHandReader::Read(bytes, "hand.txt");
        std::string error;
        const CHand* hand = CHandLayoutSource::Pick(result, 1, "hand.txt", error);
        if (!hand) {
            state.SkipWithError(error.c_str());
            break;
        }
        DrawHand(*hand, options, CTextMeasurer(GetMeasureSurface()), container);
        benchmark::DoNotOptimize(container.GetSize());
    }
    state.counters["entities"] = container.GetSize();
}
BENCHMARK(BM_ImportAndLayOutHand)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace potflow::bench

// Reading hand histories: listing a file of 10,000 hands for the chooser, and reading one hand in
// full with its pot accounting.

#include "hands/HandReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace potflow::bench {
namespace {

// The path starts from this source file as the compiler saw it and climbs from bench to the folder
// above, so the working directory does not matter but the source tree must still be there at run
// time. A file that cannot be opened gives an empty string.
std::string Fixture(const char* name)
{
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" /
                      "hand-histories" / name;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The ten-hand file repeated: N hands, separated by blank lines as a site writes them.
std::string ManyHands(int hands)
{
    std::string ten = Fixture("pokerstars/hhs-10-multiple-hands.txt");
    // The byte order mark goes before the text is repeated; otherwise every copy would carry one
    // into the middle of the result.
    if (ten.rfind("\xEF\xBB\xBF", 0) == 0) ten.erase(0, 3);
    std::string out;
    // Whole copies only: 1000 hands make 100 copies, while 25 would make 2 and fail the callers'
    // count, so keep the sizes multiples of ten.
    for (int i = 0; i < hands / 10; ++i) out += ten + "\n\n";
    return out;
}

void BM_ListHands(benchmark::State& state)
{
    const int hands = static_cast<int>(state.range(0));
    const std::string bytes = ManyHands(hands);
    for (auto _ : state) {
        const CHandListResult list = CHandReader::List(bytes, "many.txt");
        // After an error the rest of this pass still runs, then the loop ends.
        if (static_cast<int>(list.hands.size()) != hands) state.SkipWithError("not every hand was listed");
        benchmark::DoNotOptimize(list.hands.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes.size()));
    state.SetComplexityN(hands);
}
BENCHMARK(BM_ListHands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The name is both the fixture's path and the file name handed to the reader.
void BM_ReadOneHand(benchmark::State& state, const char* name)
{
    const std::string bytes = Fixture(name);
    for (auto _ : state) {
        const CHandReadResult read = CHandReader::Read(bytes, name);
        if (read.hands.size() != 1) state.SkipWithError("the hand was not read");
        benchmark::DoNotOptimize(read.hands.data());
    }
}
BENCHMARK_CAPTURE(BM_ReadOneHand, pokerstars_side_pots, "pokerstars/hhs-eur-two-side-pots.txt")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadOneHand, phh_showdown, "phh/dwan-ivey-2009.phh")->Unit(benchmark::kMicrosecond);

void BM_ReadTenThousandHands(benchmark::State& state)
{
    // Built before the loop, so the repeating is not timed.
    const std::string bytes = ManyHands(10000);
    for (auto _ : state) {
        const CHandReadResult read = CHandReader::Read(bytes, "many.txt");
        if (read.hands.size() != 10000) state.SkipWithError("not every hand was read");
        benchmark::DoNotOptimize(read.hands.data());
    }
}
BENCHMARK(BM_ReadTenThousandHands)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace potflow::bench

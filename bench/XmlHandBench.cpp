// Reading XML hand histories: an iPoker session of many games (each game reads the session's own
// general part, before the first game) and a MicroGaming file of many games.

#include "hands/HandReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace potflow::bench {
namespace {

std::string XmlFixture(const char* name)
{
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" /
                      "hand-histories" / name;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One session holding the fixture's game N times, or the MicroGaming file's ten games N/10 times.
std::string ManyGames(bool ipoker, int games)
{
    if (!ipoker) {
        std::string ten = XmlFixture("microgaming/microgaming-bad-beat-contribution.txt");
        std::string out;
        for (int i = 0; i < games / 10; ++i) out += ten + "\n";
        return out;
    }
    const std::string one = XmlFixture("ipoker/ipoker-cash-antes-3bet-allin.txt");
    const std::size_t start = one.find("  <game "), end = one.find("</game>") + 7;
    std::string out = one.substr(0, end);
    for (int i = 1; i < games; ++i) out += "\n" + one.substr(start, end - start);
    return out + one.substr(end);
}

void BM_ReadXmlGames(benchmark::State& state, bool ipoker)
{
    const int games = static_cast<int>(state.range(0));
    const std::string bytes = ManyGames(ipoker, games);
    for (auto _ : state) {
        const CHandReadResult read = CHandReader::Read(bytes, "many.xml");
        if (static_cast<int>(read.hands.size()) != games) state.SkipWithError("not every game was read");
        benchmark::DoNotOptimize(read.hands.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes.size()));
    state.SetComplexityN(games);
}
BENCHMARK_CAPTURE(BM_ReadXmlGames, ipoker_session, true)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_ReadXmlGames, microgaming, false)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace potflow::bench

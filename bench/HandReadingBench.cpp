// Reading big hand histories: every fixture hand of a format joined until the file is tens of
// megabytes, read (and listed) on one thread and on several, and the steps of a text reading on
// their own (decoding, lines, hand ranges).

#include "hands/HandReader.h"
#include "hands/HandText.h"
#include "hands/TextHandReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace potflow::bench {
namespace {

namespace fs = std::filesystem;

// The path starts from the one the compiler recorded for this source file, so the fixtures are
// found whatever the working directory, as long as the source tree still stands where it was
// built.
fs::path Fixtures() { return fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "hand-histories"; }

// Binary mode keeps the line ends and encoding bytes as they are on disk. A file that can't be
// opened gives an empty string, not an error.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FilesOf(const char* folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Fixtures() / folder)) files.push_back(entry.path());
    // A directory is listed in no set order, so sorting keeps the joined text the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// The PokerStars fixtures one after another, again and again, up to `bytes`.
const std::string& BigText()
{
    // Built on the first call and then shared by every benchmark that asks for it; they call this
    // before their timed loop, so the joining isn't measured.
    static const std::string text = [] {
        std::string one;
        for (const fs::path& file : FilesOf("pokerstars")) {
            std::string hand = Contents(file);
            // A byte order mark belongs only at the start of a file; after joining it would stand
            // in the middle of the text.
            if (hand.rfind("\xEF\xBB\xBF", 0) == 0) hand.erase(0, 3);
            one += hand + "\n\n\n";
        }
        std::string all;
        while (all.size() < 32'000'000) all += one;
        return all;
    }();
    return text;
}

// The PHH fixtures as the tables [1], [2]... of one file.
const std::string& BigPhh()
{
    static const std::string text = [] {
        std::vector<std::string> bodies;
        for (const fs::path& file : FilesOf("phh")) {
            const std::string body = Contents(file);
            // Any other file goes in whole as one table's body, while a .phhs file is cut at its
            // own headers.
            if (file.extension() != ".phhs") {
                bodies.push_back(body);
                continue;
            }
            std::size_t at = body.find("\n[");
            while (at != std::string::npos) {
                const std::size_t start = body.find('\n', at + 1);
                const std::size_t next = body.find("\n[", start);
                // The old header line is dropped, as the tables are numbered anew below. In
                // "#\n[1]\na=1\n[2]", at is 1, start 5 and next 9, so the body is the 4 characters
                // "a=1\n"; the last table runs to the end of the file.
                bodies.push_back(body.substr(start + 1, next == std::string::npos ? std::string::npos : next - start));
                at = next;
            }
        }
        std::string all;
        int number = 0;
        // The number runs on through the rounds, so no two tables share a header. The size is
        // checked only between rounds, so the text ends with a whole round.
        while (all.size() < 16'000'000)
            for (const std::string& body : bodies) all += "[" + std::to_string(++number) + "]\n" + body + "\n";
        return all;
    }();
    return text;
}

// Call it after the timed loop, when the iteration count is final; the total is that count times
// the size of one pass.
void Bytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes));
}

void BM_DecodeText(benchmark::State& state)
{
    const std::string& text = BigText();
    for (auto _ : state) {
        std::string storage;
        benchmark::DoNotOptimize(CHandText::DecodeView(text, storage).size());
    }
    Bytes(state, BigText().size());
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond);

void BM_SplitLines(benchmark::State& state)
{
    const std::string& text = BigText();
    for (auto _ : state) benchmark::DoNotOptimize(CHandText::SplitLines(text, static_cast<unsigned>(state.range(0))).size());
    Bytes(state, text.size());
}
// Wall-clock time, because the default CPU time is the main thread's and would leave out work done
// on other threads.
BENCHMARK(BM_SplitLines)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SplitHands(benchmark::State& state)
{
    // Split into lines once, outside the loop, so that only the search for hands is timed.
    const auto lines = CHandText::SplitLines(BigText());
    for (auto _ : state)
        benchmark::DoNotOptimize(CTextHandReader::Split(lines, static_cast<unsigned>(state.range(0))).size());
    Bytes(state, BigText().size());
}
BENCHMARK(BM_SplitHands)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListBigText(benchmark::State& state)
{
    const std::string& text = BigText();
    for (auto _ : state) {
        const CHandListResult list = CHandReader::List(text, "big.txt", static_cast<unsigned>(state.range(0)));
        // An empty result would pass for a very fast run, so it is reported as an error instead.
        if (list.hands.empty()) state.SkipWithError("nothing was listed");
        benchmark::DoNotOptimize(list.hands.data());
    }
    Bytes(state, text.size());
}
BENCHMARK(BM_ListBigText)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBigText(benchmark::State& state)
{
    const std::string& text = BigText();
    for (auto _ : state) {
        const CHandReadResult read = CHandReader::Read(text, "big.txt", static_cast<unsigned>(state.range(0)));
        if (read.hands.empty()) state.SkipWithError("nothing was read");
        benchmark::DoNotOptimize(read.hands.data());
    }
    Bytes(state, text.size());
}
BENCHMARK(BM_ReadBigText)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListBigPhh(benchmark::State& state)
{
    const std::string& text = BigPhh();
    for (auto _ : state) {
        const CHandListResult list = CHandReader::List(text, "big.phhs", static_cast<unsigned>(state.range(0)));
        if (list.hands.empty()) state.SkipWithError("nothing was listed");
        benchmark::DoNotOptimize(list.hands.data());
    }
    Bytes(state, text.size());
}
BENCHMARK(BM_ListBigPhh)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace potflow::bench

// The hand history checks of the fuzz targets over their seed corpus and fixed mutations of it:
// lines dropped, repeated and swapped, numbers and cards changed, files cut short, line ends and
// encodings changed. Every mutation is numbered, so a failure names the input that shows it.

#include "fuzz/HandFuzzChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace potflow {
namespace {

namespace fs = std::filesystem;

// Feeds whole hand history files to fuzz::CheckHandFile, which answers with an empty string when
// it finds no fault. HandSeeds loads the corpus into memory as raw bytes in a fixed order. One
// test checks the seeds as they are; the other gives each mutation number its own CLineMutator and
// checks the damaged copy. A failure is repeated from the seed's name and that number, so the
// order of seeds and of random draws both matter.
struct CHandSeed {
    std::string name;
    std::string bytes;
};

std::vector<CHandSeed> HandSeeds()
{
    std::vector<CHandSeed> seeds;
    // Found from this source file's own path, three levels up, so the source tree must still be
    // there when the test runs.
    const fs::path corpus = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus";
    for (const char* kind : {"hands-pokerstars", "hands-ggpoker", "hands-fulltilt", "hands-phh", "hands-888poker",
                             "hands-partypoker", "hands-ipoker", "hands-microgaming", "hands-winamax", "hands-wpn",
                             "hands-ignition", "hands-ongame", "hands-entraction", "hands-bossmedia", "hands-merge"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(corpus / kind))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory order is not fixed, and the mutation numbers are handed out in seed order.
        // Adding a file shifts the numbers of the seeds after it.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // Binary mode keeps line ends and odd bytes as they are in the file.
            std::ifstream in(file, std::ios::binary);
            seeds.push_back({std::string(kind) + "/" + file.filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
    }
    return seeds;
}

class CLineMutator {
public:
    explicit CLineMutator(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 7) {}

    // Each call moves the state on, even for n = 0, which gives 0. Adding, dropping or moving a
    // call therefore changes what the later draws of a mutation give.
    std::size_t Below(std::size_t n)
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return n == 0 ? 0 : static_cast<std::size_t>(z % n);
    }

    std::string Mutate(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Running to the size itself keeps the last line when no newline ends it; "a\n" gives "a"
        // and an empty line. A "\r" stays on its line.
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == '\n') {
                lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        static const std::vector<std::string> numbers = {"0", "1", "-1", "99999999999999999999", "0.001", "1,2", "",
                                                         "2147483648", "1e9", "3.5", "$", "nan"};
        static const std::vector<std::string> tokens = {"*** FLOP *** [Ah Kh Qh]", "*** SUMMARY ***", "Uncalled bet ($5) returned to ",
                                                        "[Ah Ah]", ": folds", ": raises $1 to $2", "\xff", "\r", "'", "\"",
                                                        "'p1 cbr 99999'", "[1]", "= [", "'d db AhAh'", " (", ")"};
        const std::size_t edits = 1 + Below(3);
        // An edit can delete the last remaining line, and the edits after it would have nothing to
        // index.
        for (std::size_t e = 0; e < edits && !lines.empty(); ++e) {
            const std::size_t at = Below(lines.size());
            switch (Below(7)) {
            case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[Below(lines.size())]); break;
            case 2: std::swap(lines[at], lines[Below(lines.size())]); break;
            case 3: { // a number replaced
                std::string& line = lines[at];
                // The search starts anywhere in the line, so it can land inside a number: from the
                // 2 of "$12.50" only "2.50" is replaced and the 1 stays. Starting at the very end
                // finds no digit and leaves the line alone.
                const std::size_t digit = line.find_first_of("0123456789", Below(line.size() + 1));
                if (digit != std::string::npos) {
                    std::size_t end = digit;
                    while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.' || line[end] == ',')) ++end;
                    line.replace(digit, end - digit, numbers[Below(numbers.size())]);
                }
                break;
            }
            case 4: lines[at].insert(Below(lines[at].size() + 1), tokens[Below(tokens.size())]); break;
            // Cuts the file short: the later lines go, and this one keeps a random length from
            // nothing to all of it.
            case 5: lines.resize(at + 1); lines.back().resize(Below(lines.back().size() + 1)); break;
            default: if (!lines[at].empty()) lines[at].erase(Below(lines[at].size()), 1 + Below(4)); break;
            }
        }
        // A quarter of the files get "\r\n", a third of the rest, another quarter, a lone "\r",
        // and half get "\n".
        const char* end = Below(4) == 0 ? "\r\n" : Below(3) == 0 ? "\r" : "\n";
        std::string out;
        // No line end follows the last line; a text that ended in one keeps it through its empty
        // last line.
        for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? end : "");
        return out;
    }

private:
    std::uint64_t m_state;
};

constexpr int kMutationsPerSeed = 60;

TEST(HandFuzzReplay, SeedsOfEveryReaderKeepTheProperties)
{
    const auto seeds = HandSeeds();
    // Without this, an almost empty corpus would pass with hardly anything checked.
    ASSERT_GE(seeds.size(), 12u);
    for (const CHandSeed& seed : seeds) EXPECT_EQ(fuzz::CheckHandFile(seed.bytes), "") << seed.name;
}

TEST(HandFuzzReplay, MutatedHistoriesKeepTheProperties)
{
    std::uint64_t number = 0;
    for (const CHandSeed& seed : HandSeeds()) {
        // The number runs on across seeds: with 60 each, the third seed's first mutation is 120.
        for (int m = 0; m < kMutationsPerSeed; ++m, ++number) {
            CLineMutator mutator(number);
            const std::string bytes = mutator.Mutate(seed.bytes);
            EXPECT_EQ(fuzz::CheckHandFile(bytes), "") << seed.name << ", mutation " << number;
        }
    }
}

} // namespace
} // namespace potflow

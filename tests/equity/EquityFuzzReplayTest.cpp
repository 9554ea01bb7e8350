// The equity fuzz target's own checks over its seed corpus and fixed mutations of it: each text cut
// short at every length, and each character replaced by a few that mean something in the notation.
// The target aborts on a fault, so the inputs run in a child process, which names the input it was
// trying when it aborted.
#include "fuzz/FuzzEquity.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace potflow {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> EquitySeeds()
{
    const fs::path corpus = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "equity";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

std::vector<std::string> Mutations(const std::vector<std::string>& seeds)
{
    std::vector<std::string> inputs;
    for (const std::string& seed : seeds) {
        for (std::size_t length = 0; length <= seed.size(); ++length) inputs.push_back(seed.substr(0, length));
        for (std::size_t i = 0; i < seed.size(); ++i)
            for (char c : std::string(" |,+-:@.AKT2sox9") + '\0') {
                std::string changed = seed;
                changed[i] = c;
                inputs.push_back(changed);
            }
        inputs.push_back(seed + "|" + seed);
    }
    return inputs;
}

// Read by the handler of an abort in the child process only.
std::string g_trying;

extern "C" void SayWhichInput(int)
{
    // Only writes, which a signal handler may make.
    [[maybe_unused]] auto written = write(2, "aborted on \"", 12);
    written = write(2, g_trying.data(), g_trying.size());
    written = write(2, "\"\n", 2);
    _exit(1);
}

TEST(EquityFuzzReplayTest, EveryMutationOfTheCorpusGetsAResultOrAReason)
{
    const auto seeds = EquitySeeds();
    ASSERT_GE(seeds.size(), 4u);
    const auto inputs = Mutations(seeds);
    EXPECT_EXIT(
        {
            std::signal(SIGABRT, SayWhichInput);
            for (const std::string& input : inputs) {
                g_trying = input;
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace potflow

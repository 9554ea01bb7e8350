// The export checks of the fuzz targets over their seed corpora (fuzz/corpus/svg, fuzz/corpus/pdf
// and fuzz/corpus/webpage) and the sample drawings, so that the ordinary test run keeps what the fuzz
// targets look for: SVG pictures and web pages in which no text of a drawing became markup.
#include "AppTestSupport.h"
#include "fuzz/ExportChecks.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

namespace fs = std::filesystem;

struct CSeed {
    std::string name;
    std::string bytes;
};

std::vector<CSeed> ReadFolder(const fs::path& folder)
{
    std::vector<CSeed> seeds;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    std::sort(seeds.begin(), seeds.end(), [](const CSeed& a, const CSeed& b) { return a.name < b.name; });
    return seeds;
}

fs::path CorpusFolder(const char* kind)
{
    // tests/app/ -> the source tree -> fuzz/corpus/<kind>
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / kind;
}

class ExportReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetShell(nullptr);
        fuzz::PrepareExportChecks();
    }
    void TearDown() override { SetShell(m_previous); }

    CShell* m_previous = nullptr;
};

TEST_F(ExportReplayTest, EverySvgPictureHoldsOnlyWhatTheGeneratorWrites)
{
    std::vector<CSeed> seeds = ReadFolder(CorpusFolder("svg"));
    ASSERT_GE(seeds.size(), 5u);
    for (CSeed& seed : ReadFolder(ExamplesFolder())) seeds.push_back(std::move(seed));
    for (const CSeed& seed : seeds) EXPECT_EQ(fuzz::CheckSvgExport(seed.bytes), "") << seed.name;
}

TEST_F(ExportReplayTest, EveryPdfDrawsTheSamePagesFromTextsShapedOnce)
{
    std::vector<CSeed> seeds = ReadFolder(CorpusFolder("pdf"));
    ASSERT_GE(seeds.size(), 5u);
    for (CSeed& seed : ReadFolder(ExamplesFolder())) seeds.push_back(std::move(seed));
    for (const CSeed& seed : seeds) EXPECT_EQ(fuzz::CheckPdfExport(seed.bytes), "") << seed.name;
}

TEST_F(ExportReplayTest, EveryWebPageEscapesItsTexts)
{
    std::vector<CSeed> seeds = ReadFolder(CorpusFolder("webpage"));
    ASSERT_GE(seeds.size(), 5u);
    for (CSeed& seed : ReadFolder(ExamplesFolder())) seeds.push_back(std::move(seed));
    for (const CSeed& seed : seeds) EXPECT_EQ(fuzz::CheckWebPageExport(seed.bytes), "") << seed.name;
}

} // namespace
} // namespace potflow::test

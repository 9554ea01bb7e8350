// The fuzz checks over the seed corpus and a fixed set of mutations of it, so that the ordinary test
// run keeps the properties the fuzz targets look for without needing libFuzzer.

#include "fuzz/FuzzChecks.h"

#include "domain/EntityFactory.h"
#include "domain/UMLEntity.h"
#include "platform/Archive.h"
#include "platform/Text.h"
#include "umlmodel/EntityTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace potflow {
namespace {

namespace fs = std::filesystem;

fs::path CorpusFolder(const char* kind)
{
    // tests/fuzzreplay/ -> the source tree -> fuzz/corpus/<kind>
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / kind;
}

struct CSeed {
    std::string name;
    std::string bytes;
};

std::vector<CSeed> ReadSeeds(const char* kind)
{
    std::vector<CSeed> seeds;
    for (const auto& entry : fs::directory_iterator(CorpusFolder(kind))) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.push_back({entry.path().filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    // Directory order is the file system's; the mutations below must not depend on it.
    std::sort(seeds.begin(), seeds.end(), [](const CSeed& a, const CSeed& b) { return a.name < b.name; });
    return seeds;
}

std::vector<std::string> LinesOf(const std::string& documentBytes)
{
    std::vector<std::string> lines;
    CMemoryInputArchive archive(documentBytes);
    std::string line;
    while (archive.ReadString(line)) lines.push_back(line);
    return lines;
}

// Text the way a report can show it: control characters and bytes above 0x7e as \xNN.
std::string Printable(const std::string& text)
{
    std::ostringstream out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out << c;
        } else {
            static const char* const digits = "0123456789abcdef";
            out << "\\x" << digits[c >> 4] << digits[c & 15];
        }
    }
    return out.str();
}

// A small, fixed pseudo-random mutator: the same seed number always gives the same mutation, so a
// failure names the input that shows it.
class CMutator {
public:
    explicit CMutator(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t Next()
    {
        // splitmix64
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }

    // One to four edits of UTF-8 text: characters, separators, numbers, escapes and whole lines.
    std::string MutateText(std::string text, const std::vector<std::string>& donorLines)
    {
        const std::size_t edits = 1 + Below(4);
        for (std::size_t e = 0; e < edits; ++e) text = EditOnce(std::move(text), donorLines);
        return text;
    }

private:
    std::string EditOnce(std::string text, const std::vector<std::string>& donorLines)
    {
        static const std::vector<std::string> tokens = {
            ",", ";", ":", "|", "\\", ",,", "uml_note", "uml_line:", "\\colon", "\\semicolon", "\\comma",
            "\\newline", "\\bar", "\\hash", "\r\n", "\n", "\r", "all", " ", "\t", "\xc3\xa9", "\xf0\x9f\x82\xa1",
            "-", ".", "e", "paper:", "PREFLOP", "PLAYER",
        };
        static const std::vector<std::string> numbers = {
            "0", "-1", "1", "2", "4", "8", "16", "32", "48", "2147483647", "-2147483648", "4294967296",
            "999999999999999", "99999999999999999999", "1e308", "-1e308", "1e-300", "nan", "inf", "0.5", "",
        };
        const std::size_t size = text.size();
        switch (Below(9)) {
        case 0: { // one character replaced
            static const std::string alphabet = ",;:|\\0123456789-.e aZ_\t";
            if (size) text[Below(size)] = alphabet[Below(alphabet.size())];
            break;
        }
        case 1: // a short run deleted
            if (size) {
                const std::size_t at = Below(size);
                text.erase(at, 1 + Below(6));
            }
            break;
        case 2: // a token inserted
            text.insert(Below(size + 1), tokens[Below(tokens.size())]);
            break;
        case 3: { // a number replaced by another
            std::vector<std::pair<std::size_t, std::size_t>> runs;
            for (std::size_t i = 0; i < size;) {
                if (text[i] >= '0' && text[i] <= '9') {
                    std::size_t j = i;
                    while (j < size && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.')) ++j;
                    runs.emplace_back(i, j - i);
                    i = j;
                } else {
                    ++i;
                }
            }
            if (!runs.empty()) {
                const auto [at, length] = runs[Below(runs.size())];
                text.replace(at, length, numbers[Below(numbers.size())]);
            }
            break;
        }
        case 4: { // two fields of a line exchanged
            std::vector<std::size_t> commas;
            for (std::size_t i = 0; i < size; ++i)
                if (text[i] == ',') commas.push_back(i);
            if (commas.size() >= 3) {
                const std::size_t k = Below(commas.size() - 2);
                const std::size_t a = commas[k] + 1;
                const std::size_t b = commas[k + 1];
                const std::size_t c = commas[k + 2];
                text = text.substr(0, a) + text.substr(b + 1, c - b - 1) + "," + text.substr(a, b - a) +
                       text.substr(c);
            }
            break;
        }
        default: { // whole lines: doubled, dropped, exchanged or taken from another seed
            std::vector<std::string> lines;
            std::size_t start = 0;
            for (std::size_t i = 0; i <= size; ++i) {
                if (i == size || text[i] == '\n') {
                    lines.push_back(text.substr(start, i - start + (i < size ? 1 : 0)));
                    start = i + 1;
                }
            }
            if (lines.empty()) break;
            const std::size_t a = Below(lines.size());
            const std::size_t b = Below(lines.size());
            switch (Below(4)) {
            case 0: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), lines[b]); break;
            case 1: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a)); break;
            case 2: std::swap(lines[a], lines[b]); break;
            default:
                if (!donorLines.empty())
                    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a),
                                 donorLines[Below(donorLines.size())] + "\r\n");
                break;
            }
            text.clear();
            for (const std::string& line : lines) text += line;
            break;
        }
        }
        return text;
    }

    std::uint64_t m_state;
};

// Now and then the encoded bytes themselves are damaged: an odd length, a lone surrogate, a stray
// byte, as a file cut short or written by something else would have them.
std::string DamageBytes(std::string bytes, CMutator& mutator)
{
    switch (mutator.Below(8)) {
    case 0:
        if (!bytes.empty()) bytes.pop_back();
        break;
    case 1: {
        const std::size_t at = mutator.Below(bytes.size() / 2 + 1) * 2;
        bytes.insert(at, std::string("\x00\xd8", 2));
        break;
    }
    case 2:
        if (!bytes.empty()) bytes[mutator.Below(bytes.size())] = static_cast<char>(mutator.Next() & 0xff);
        break;
    default:
        break;
    }
    return bytes;
}

constexpr int kMutationsPerDocument = 40;
constexpr int kMutationsPerLine = 25;

// The corpus and its mutations are checked with the reported faults tolerated, as the fuzz targets
// check them: they are there to catch new faults. The reported ones are pinned by
// TheReportedFaultsStillShow below.
class FuzzReplay : public testing::Test {
protected:
    static void SetUpTestSuite() { fuzz::PrepareChecks(); }
    void SetUp() override { fuzz::SetToleratedFaults(fuzz::kAllKnownFaults); }
    void TearDown() override
    {
        fuzz::PrepareChecks();
        fuzz::SetToleratedFaults(0);
    }

    std::vector<CSeed> documents = ReadSeeds("document");
    std::vector<CSeed> lines = ReadSeeds("line");
};

TEST_F(FuzzReplay, TheSeedsHoldWhatTheChecksWorkOn)
{
    // Checks over drawings that load nothing would pass whatever the code did.
    ASSERT_GE(documents.size(), 5u);
    ASSERT_GE(lines.size(), 10u);
    for (const CSeed& seed : documents) {
        int entities = 0;
        for (const std::string& line : LinesOf(seed.bytes))
            if (CreateEntityFromLine(line)) ++entities;
        EXPECT_GE(entities, 3) << seed.name;
    }
    for (const CSeed& seed : lines)
        EXPECT_TRUE(CreateEntityFromLine(seed.bytes) || seed.bytes.rfind("paper:", 0) == 0) << seed.name;
}

TEST_F(FuzzReplay, SeedDocumentsAndTheirLinesKeepTheProperties)
{
    for (const CSeed& seed : documents) {
        EXPECT_EQ(fuzz::CheckDocument(seed.bytes), "") << seed.name;
        for (const std::string& line : LinesOf(seed.bytes))
            EXPECT_EQ(fuzz::CheckEntityLine(line), "") << seed.name << ": " << Printable(line);
    }
    for (const CSeed& seed : lines) EXPECT_EQ(fuzz::CheckEntityLine(seed.bytes), "") << seed.name;
}

TEST_F(FuzzReplay, MutatedDocumentsKeepTheProperties)
{
    std::vector<std::string> donors;
    for (const CSeed& seed : lines) donors.push_back(seed.bytes);
    std::uint64_t number = 0;
    for (const CSeed& seed : documents) {
        const std::string text = Utf16LEToUtf8(seed.bytes);
        for (int m = 0; m < kMutationsPerDocument; ++m, ++number) {
            CMutator mutator(number);
            const std::string bytes = DamageBytes(Utf8ToUtf16LE(mutator.MutateText(text, donors)), mutator);
            const std::string fault = fuzz::CheckDocument(bytes);
            EXPECT_EQ(fault, "") << "mutation " << number << " of " << seed.name << ":\n"
                                 << Printable(Utf16LEToUtf8(bytes));
            for (const std::string& line : LinesOf(bytes))
                EXPECT_EQ(fuzz::CheckEntityLine(line), "") << "mutation " << number << " of " << seed.name;
        }
    }
}

TEST_F(FuzzReplay, MutatedLinesKeepTheProperties)
{
    std::vector<std::string> donors;
    for (const CSeed& seed : lines) donors.push_back(seed.bytes);
    std::uint64_t number = 1000000;
    for (const CSeed& seed : lines) {
        for (int m = 0; m < kMutationsPerLine; ++m, ++number) {
            CMutator mutator(number);
            const std::string line = mutator.MutateText(seed.bytes, donors);
            EXPECT_EQ(fuzz::CheckEntityLine(line), "") << "mutation " << number << " of " << seed.name << ": "
                                                        << Printable(line);
        }
    }
}

std::string ReadFinding(const char* name)
{
    std::ifstream in(CorpusFolder("findings") / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each reported fault, with the input that shows it: the strict check fails on it and the tolerant
// one does not. Once a fault is repaired its strict check passes and this test fails: then take the
// fault out of kAllKnownFaults and move its input into the corpus.
TEST_F(FuzzReplay, TheReportedFaultsStillShow)
{
    struct Finding {
        const char* file;
        unsigned fault;
        bool document;
        const char* symptom;
    };
    // Repaired and moved into the corpus: colour-above-int-range.txt (kFaultColourAboveIntRange);
    // label-far-down.txt, label-far-up.txt and note-far-right.txt (kFaultHugeNumbers, see also
    // DrawingsWithNumbersNearTheIntRangeKeepTheProperties).
    const std::vector<Finding> findings = {};
    for (const Finding& finding : findings) {
        SCOPED_TRACE(finding.file);
        const std::string input = ReadFinding(finding.file);
        ASSERT_FALSE(input.empty());
        auto check = [&] { return finding.document ? fuzz::CheckDocument(input) : fuzz::CheckEntityLine(input); };
        fuzz::SetToleratedFaults(0);
        EXPECT_NE(check().find(finding.symptom), std::string::npos) << "repaired? " << check();
        fuzz::SetToleratedFaults(finding.fault);
        EXPECT_EQ(check(), "");
    }
}

// Boxes far out on the paper, near the integer limits, fonts of any height and links with attach
// offsets near the int range: each such line, and every seed drawing with it added, keeps the
// properties. Run with the undefined-behaviour sanitizer, this shows that the sizing, moving and
// drawing sums stay within int.
TEST_F(FuzzReplay, DrawingsWithNumbersNearTheIntRangeKeepTheProperties)
{
    fuzz::SetToleratedFaults(0);
    std::vector<std::string> extra;
    for (const CSeed& seed : lines)
        if (seed.name.rfind("label-far-", 0) == 0 || seed.name == "note-far-right.txt") extra.push_back(seed.bytes);
    ASSERT_EQ(extra.size(), 3u);
    extra.insert(extra.end(), {
        "uml_element:10.000000,20.000000,186.000000,84.000000,RIVER,5,2,,Arial,9109436,,,0,1,1,0|0|Cards|2c 3c 4c 5c 6c||||,0|0|Pot|40bb|||0|0||,7ffffff0/0/0/0/2bc/1/0/0/0/0/0/0/0/Arial,0;",
        "uml_element:10.000000,20.000000,186.000000,84.000000,RIVER,5,2,,Arial,9109436,,,0,1,1,0|0|Cards|2c 3c 4c 5c 6c||||,0|0|Pot|40bb|||0|0||,80000010/0/0/0/2bc/1/0/0/0/0/0/0/0/Arial,0;",
        "uml_element:2147483000.000000,2147483000.000000,2147483600.000000,2147483640.000000,RIVER,5,2,,Arial,9109436,,,0,1,1,0|0|Cards|2c 3c 4c 5c 6c||||,0|0|Pot|40bb|||0|0||,fffffff4/0/0/0/2bc/1/0/0/0/0/0/0/0/Arial,0;",
        "uml_element:-2147483640.000000,-2147483640.000000,-2147483000.000000,-2147483000.000000,RIVER,5,2,,Arial,9109436,,,0,1,1,0|0|Cards|2c 3c 4c 5c 6c||||,0|0|Pot|40bb|||0|0||,fffffff4/0/0/0/2bc/1/0/0/0/0/0/0/0/Arial,0;",
        "uml_note:2147483000.000000,2147483000.000000,2147483600.000000,2147483640.000000,Check the turn,7,0,,Arial,14680031,,,0;",
        "uml_note:-2147483640.000000,-2147483640.000000,-2147483000.000000,-2147483000.000000,Check the turn,7,0,,Arial,14680031,,,0;",
        "uml_label:0.000000,0.000000,48.000000,14.000000,Big,9,0,,Arial,0,2147483647,0,0,0;",
        "uml_label:0.000000,0.000000,48.000000,14.000000,Big,9,0,,Arial,0,-2147483648,0,0,0;",
        "uml_line:260.000000,80.000000,300.000000,80.000000,,74,0,,,70,71,2,1,16,Arial,16777215,a\\bar b,é,2147483000,-2147483000,,x\\hash,2,0;",
        "uml_line:260.000000,80.000000,260.000000,2147483000.000000,,74,0,,,70,71,8,4,16,Arial,16777215,a,b,-2147483000,2147483000,,x,2,0;",
    });
    for (const std::string& line : extra) {
        EXPECT_EQ(fuzz::CheckEntityLine(line), "") << line;
        for (const CSeed& seed : documents) {
            std::string text = Utf16LEToUtf8(seed.bytes) + line + "\r\n";
            EXPECT_EQ(fuzz::CheckDocument(Utf8ToUtf16LE(text)), "") << seed.name << " + " << line;
        }
    }
}

// Values no editor writes but a file may hold: a link style with every high bit set (written as
// -2 by hand), a note beyond the int range on both axes, a label far down whose copies measured
// themselves afresh. Opened, saved and opened again, each gives the same bytes every time, and its
// copies the same line.
TEST_F(FuzzReplay, HostileValuesSaveTheSameBytesEveryTime)
{
    fuzz::SetToleratedFaults(0);
    for (const char* name : {"link-style-negative.txt", "note-far-both-ways.txt", "label-copy-far-down.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream in(CorpusFolder("line") / name, std::ios::binary);
        const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(fuzz::CheckEntityLine(line), "");
        EXPECT_EQ(fuzz::CheckDocument(Utf8ToUtf16LE("paper:800,600,0;\r\n" + line + "\r\n")), "");
    }
}

// The checks themselves: an entity class with a fault of the kind they look for must be caught.
// This one forgets its attached text when copied, and a title beginning with "grow" grows each time
// it is read.
class CForgetfulBox : public CUMLEntity {
public:
    CForgetfulBox() { SetType("uml_forgetful"); }
    std::unique_ptr<CDiagramEntity> Clone() const override
    {
        auto clone = std::make_unique<CForgetfulBox>();
        clone->CopyFrom(*this);
        return clone;
    }
    bool FromString(const std::string& line) override
    {
        if (!CUMLEntity::FromString(line)) return false;
        if (GetTitle().rfind("grow", 0) == 0) SetTitle(GetTitle() + "+");
        return true;
    }
};

std::unique_ptr<CUMLEntity> MakeForgetfulBox() { return std::make_unique<CForgetfulBox>(); }

TEST_F(FuzzReplay, TheChecksCatchEntitiesThatLoseOrChangeTheirContent)
{
    fuzz::SetToleratedFaults(0);
    SetEntityMakers({&MakeForgetfulBox});
    const std::string box = "uml_forgetful:0.000000,0.000000,50.000000,50.000000,";
    auto document = [](const std::string& line) { return Utf8ToUtf16LE("paper:100,100,0;\r\n" + line + "\r\n"); };

    const std::string plain = box + "t,1,0,,Arial,255,,,0;";
    EXPECT_EQ(fuzz::CheckEntityLine(plain), "");
    EXPECT_EQ(fuzz::CheckDocument(document(plain)), "");

    const std::string withText = box + "t,1,0,,Arial,255,pic.gif,,0;";
    EXPECT_NE(fuzz::CheckEntityLine(withText).find("copy"), std::string::npos);
    // Undo keeps exact copies rather than clones, so what a clone leaves behind comes back.
    EXPECT_EQ(fuzz::CheckDocument(document(withText)), "");

    const std::string growing = box + "grow,1,0,,Arial,255,,,0;";
    EXPECT_NE(fuzz::CheckEntityLine(growing).find("read back"), std::string::npos);
    EXPECT_NE(fuzz::CheckDocument(document(growing)).find("reopened"), std::string::npos);

    SetEntityMakers({&MakeForgetfulBox, &MakeForgetfulBox});
    EXPECT_NE(fuzz::CheckEntityLine(plain).find("both"), std::string::npos);
}

} // namespace
} // namespace potflow

// The picture fuzz target's checks over its seed corpus and a fixed set of mutations of it, so that
// the ordinary test run keeps the properties the fuzz target looks for without needing libFuzzer.
#include "ViewerFixtures.h"

#include "fuzz/FuzzPictureChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace potflow::test {
namespace {

std::vector<std::pair<QString, QByteArray>> Seeds()
{
    // tests/viewer/ -> the source tree -> fuzz/corpus/picture
    const QDir corpus(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../fuzz/corpus/picture");
    std::vector<std::pair<QString, QByteArray>> seeds;
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(name));
        if (file.open(QIODevice::ReadOnly)) seeds.emplace_back(name, file.readAll());
    }
    return seeds;
}

// splitmix64: the same seed number always gives the same mutation.
class CMutator {
public:
    explicit CMutator(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    qsizetype Below(qsizetype n) { return n <= 0 ? 0 : qsizetype(Next() % std::uint64_t(n)); }

    // One to four edits: a byte changed, a little-endian field set to an extreme, a run cut out,
    // the tail cut off.
    QByteArray Mutate(QByteArray bytes)
    {
        static const std::uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x8000, 40};
        const int edits = 1 + int(Below(4));
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = Below(bytes.size());
            switch (Below(4)) {
            case 0:
                bytes[at] = char(Next());
                break;
            case 1: {
                const std::uint32_t value = extremes[Below(8)];
                for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = char(value >> (8 * i));
                break;
            }
            case 2:
                bytes.remove(at, 1 + Below(16));
                break;
            default:
                bytes.truncate(at);
                break;
            }
        }
        return bytes;
    }

private:
    std::uint64_t m_state;
};

TEST(PictureFuzzReplay, TheSeedsHoldEveryKindTheDecodersRead)
{
    const auto seeds = Seeds();
    ASSERT_GE(seeds.size(), 9u);
    QStringList endings;
    for (const auto& [name, bytes] : seeds) endings << QFileInfo(name).suffix();
    for (const char* ending : {"bmp", "dib", "gif", "ico", "jpg", "png", "emf", "wmf", "answer", "svg"})
        EXPECT_TRUE(endings.contains(ending)) << ending;
}

TEST(PictureFuzzReplay, SeedsAndTheirMutationsKeepTheProperties)
{
    fuzz::PreparePictureChecks();
    int checked = 0;
    for (const auto& [name, bytes] : Seeds()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(fuzz::CheckPicture(std::string(bytes.constData(), size_t(bytes.size()))), "");
        CMutator mutator(qHash(name));
        for (int i = 0; i < 150; ++i) {
            const QByteArray mutated = mutator.Mutate(bytes);
            const std::string fault = fuzz::CheckPicture(std::string(mutated.constData(), size_t(mutated.size())));
            EXPECT_EQ(fault, "") << "mutation " << i << ": " << mutated.toHex().left(200).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace potflow::test

// The animated replay of a hand: the GIF read back by Qt's own GIF reader, frame by frame, against
// the pictures it was made of.
#include "AppTestSupport.h"

#include "app/ReplayPicture.h"
#include "hands/HandReader.h"
#include "share/AnimatedGif.h"
#include "share/HandSteps.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "hand-histories";

CHand FixtureHand(const char* relative)
{
    const std::string bytes = ReadBytes(QString::fromStdString((kFixtures / relative).string()));
    CHandReadResult read = CHandReader::Read(bytes, relative);
    EXPECT_FALSE(read.hands.empty()) << relative;
    return read.hands.empty() ? CHand() : read.hands.front();
}

std::vector<QImage> Decode(const std::string& gif, std::vector<int>* delays = nullptr)
{
    QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> images;
    QImage image;
    while (reader.read(&image)) {
        images.push_back(image.convertToFormat(QImage::Format_RGB32));
        if (delays) delays->push_back(reader.nextImageDelay());
    }
    return images;
}

TEST(ReplayPictureTest, EveryFrameReadsBackAsDrawnForAsLongAsItsStep)
{
    const CHand hand = FixtureHand("fulltilt/hhs-ftp-heads-up-all-in-river.txt");
    const std::vector<CReplayPicture::CFrame> frames = CReplayPicture::Frames(hand, {});
    ASSERT_EQ(frames.size(), CHandSteps::Replay(hand).size());
    const std::string gif = CReplayPicture::Gif(frames);
    std::vector<int> delays;
    const std::vector<QImage> images = Decode(gif, &delays);
    ASSERT_EQ(images.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i], frames[i].image.convertToFormat(QImage::Format_RGB32));
        // Qt's reader gives the delay in milliseconds.
        EXPECT_EQ(delays[i], frames[i].delay * 10);
    }
    // Dealing a street and the result are held longer than an action.
    EXPECT_EQ(frames[1].delay, 90);
    EXPECT_EQ(frames[5].delay, 200);
    EXPECT_EQ(frames.back().delay, 400);
    // Frames differ where the step changed them: the pot and the stacks.
    EXPECT_NE(frames[2].image, frames[3].image);
}

// The five kinds of table: each animation plays every step and is small enough to post.
TEST(ReplayPictureTest, FixtureHandsMakeSmallAnimations)
{
    for (const char* fixture :
         {"fulltilt/hhs-ftp-heads-up-all-in-river.txt", "pokerstars/hhs-general-hand.txt", "pokerstars/pr-mtt-river-bet-fold.txt",
          "pokerstars/hhs-eur-two-side-pots.txt", "pokerstars/hhs-plo-run-it-twice-river.txt"}) {
        SCOPED_TRACE(fixture);
        const CHand hand = FixtureHand(fixture);
        CReplayPicture::COptions options;
        options.bigBlinds = true;
        options.anonymise = true;
        const std::string gif = CReplayPicture::Gif(CReplayPicture::Frames(hand, options));
        EXPECT_EQ(Decode(gif).size(), CHandSteps::Replay(hand).size());
        EXPECT_LT(gif.size(), 200u * 1024u);
    }
}

// The coder on its own: long runs that fill the code table several times over, and noise that
// grows the code width to 12 bits, read back pixel for pixel.
TEST(ReplayPictureTest, LzwCodesReadBackExactly)
{
    const int width = 300, height = 200;
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 256; ++i) palette.push_back(static_cast<std::uint32_t>(i * 0x010101));
    CAnimatedGif::CFrame runs, noise;
    std::uint32_t seed = 12345;
    for (int i = 0; i < width * height; ++i) {
        runs.pixels.push_back(static_cast<std::uint8_t>((i / 97) % 3));
        seed = seed * 1103515245u + 12345u;
        noise.pixels.push_back(static_cast<std::uint8_t>(seed >> 24));
    }
    const std::string gif = CAnimatedGif::Encode(width, height, palette, {runs, noise, runs});
    const std::vector<QImage> images = Decode(gif);
    ASSERT_EQ(images.size(), 3u);
    for (std::size_t f = 0; f < 3; ++f) {
        const CAnimatedGif::CFrame& frame = f == 1 ? noise : runs;
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (qRed(images[f].pixel(x, y)) != frame.pixels[static_cast<std::size_t>(y) * width + x]) ++wrong;
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
    EXPECT_EQ(CAnimatedGif::Encode(0, 1, palette, {runs}), "");
    EXPECT_EQ(CAnimatedGif::Encode(width, height, {}, {runs}), "");
    EXPECT_EQ(CAnimatedGif::Encode(width, height, {0, 1}, {runs}), "");
}

} // namespace
} // namespace potflow::test

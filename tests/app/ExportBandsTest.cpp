// A PNG export is drawn in bands of rows and written as they come: the file holds exactly the
// pixels of the picture drawn in one piece, whatever the height of the bands and wherever their
// edges cut through boxes, texts, links and crossing arcs.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/PngRowWriter.h"
#include "app/PotflowDoc.h"
#include "qt/QtShell.h"

#include <QImage>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

class ExportBandsTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override { SetShell(m_previous); }

    CQtShell m_shell;
    CShell* m_previous = nullptr;
};

// The first pixel where two pictures differ, or a note that they differ in size or resolution.
std::string Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return "the sizes differ";
    if (a.dotsPerMeterX() != b.dotsPerMeterX() || a.dotsPerMeterY() != b.dotsPerMeterY())
        return "the resolutions differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    return {};
}

TEST_F(ExportBandsTest, BandsGiveThePixelsOfThePictureInOnePiece)
{
    // The sample with most boxes and crossing links.
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / "multiway-pot.pfl").string(), doc, error)) << error;
    CDrawingExporter exporter(doc);
    for (double zoom : {0.53, 1.0, 2.0}) {
        const QImage whole = exporter.RenderImage(zoom).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(whole.isNull());
        // One row a band, a few rows, a height that leaves a short last band, and the default.
        for (int rows : {1, 7, whole.height() / 3 + 1, 0}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", bands of " + std::to_string(rows) + " rows");
            const QByteArray png = exporter.RenderPng(zoom, rows);
            ASSERT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
            const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(Difference(read, whole), "");
        }
    }
}

TEST_F(ExportBandsTest, APngOfMissingRowsIsNotWritten)
{
    QImage rows(5, 3, QImage::Format_RGB32);
    rows.fill(Qt::red);
    CPngRowWriter writer(5, 4, 3780);
    ASSERT_TRUE(writer.IsValid());
    writer.AddRows(rows, 0, 3);
    EXPECT_TRUE(writer.Finish().isEmpty());

    // Rows of another width are not taken; with every row the picture reads back as given.
    CPngRowWriter whole(5, 4, 0);
    whole.AddRows(QImage(6, 4, QImage::Format_RGB32), 0, 4);
    rows.setPixel(2, 1, qRgb(1, 2, 3));
    whole.AddRows(rows, 0, 3);
    whole.AddRows(rows, 1, 1);
    const QImage read = QImage::fromData(whole.Finish(), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), QSize(5, 4));
    EXPECT_EQ(read.pixel(2, 1) & 0xffffff, 0x010203u);
    EXPECT_EQ(read.pixel(2, 3) & 0xffffff, 0x010203u);
    EXPECT_EQ(read.pixel(0, 0) & 0xffffff, 0xff0000u);
}

// Rows deflated a few at a time on threads of their own read back as the very pixels, however
// small the pieces and however many threads take them.
TEST_F(ExportBandsTest, APictureDeflatedInPiecesReadsBackAsGiven)
{
    QImage picture(37, 50, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, y % 5 == 0 ? qRgb(255, 255, 255) : qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    for (const auto& [pieceBytes, threads] :
         std::vector<std::pair<std::size_t, unsigned>>{{1, 3}, {300, 2}, {1000, 1}, {CPngRowWriter::kPieceBytes, 0}}) {
        SCOPED_TRACE(std::to_string(pieceBytes) + " bytes a piece on " + std::to_string(threads) + " threads");
        CPngRowWriter writer(picture.width(), picture.height(), 3780, pieceBytes, threads);
        ASSERT_TRUE(writer.IsValid());
        for (int top = 0; top < picture.height(); top += 9)
            writer.AddRows(picture, top, std::min(9, picture.height() - top));
        const QImage read = QImage::fromData(writer.Finish(), "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.dotsPerMeterX(), 3780);
        QImage expected = picture;
        expected.setDotsPerMeterX(3780);
        expected.setDotsPerMeterY(3780);
        EXPECT_EQ(Difference(read, expected), "");
    }
}

} // namespace
} // namespace potflow::test

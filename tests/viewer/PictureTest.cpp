// Loading, measuring and drawing one picture.
#include "ViewerFixtures.h"

#include "viewer/DefaultPicture.h"
#include "viewer/Picture.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace potflow::test {
namespace {

// The resolution matters because pictures are measured against the surface they are drawn on. Qt
// stores it as whole dots per metre: 96 / 0.0254 is rounded to 3780, which reads back as 96 dots
// per inch.
QImage Canvas(int width, int height, int dpi = 96)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    canvas.setDotsPerMeterX(qRound(dpi / 0.0254));
    canvas.setDotsPerMeterY(qRound(dpi / 0.0254));
    return canvas;
}

// The bytes come from a function, so each fixture is built when its test runs and not while the
// suite is being registered.
struct FormatCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> bytes;
};

// GoogleTest finds this overload by argument lookup and shows the name in its output instead of a
// raw dump of the struct's bytes.
void PrintTo(const FormatCase& format, std::ostream* out)
{
    *out << format.name;
}

class PictureFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormat, LoadsWithItsSizeAndDrawsUprightIntoARectangle)
{
    CFixtureFolder folder;
    CCapturedMessages messages;
    const QByteArray bytes = GetParam().bytes();
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = folder.Write(GetParam().fileName, bytes);

    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(path));
    EXPECT_EQ(picture.Width(), kFixtureWidth);
    EXPECT_EQ(picture.Height(), kFixtureHeight);
    // Size counts the bytes of the file, not pixels or decoded data.
    EXPECT_EQ(picture.Size(), bytes.size());

    // Stretched to twice its size, offset by (10, 5): red on the left, blue on the right.
    QImage canvas = Canvas(100, 50);
    QPainter painter(&canvas);
    EXPECT_TRUE(picture.Show(&painter, QRect(10, 5, 80, 40)));
    painter.end();
    // The rectangle covers x 10 to 89 and y 5 to 44, so the colours meet at x = 50. The samples at
    // 20 and 80 lie well inside each half, away from smoothing at the seam, and Near allows for
    // lossy formats. The four white samples lie just outside each side.
    EXPECT_TRUE(Near(canvas.pixelColor(20, 25), Qt::red)) << canvas.pixelColor(20, 25).name().toStdString();
    EXPECT_TRUE(Near(canvas.pixelColor(80, 25), Qt::blue)) << canvas.pixelColor(80, 25).name().toStdString();
    EXPECT_TRUE(Near(canvas.pixelColor(5, 25), Qt::white));
    EXPECT_TRUE(Near(canvas.pixelColor(95, 25), Qt::white));
    EXPECT_TRUE(Near(canvas.pixelColor(50, 2), Qt::white));
    EXPECT_TRUE(Near(canvas.pixelColor(50, 47), Qt::white));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The last argument turns the name field into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryOfferedFormat, PictureFormat,
    ::testing::Values(FormatCase{"Bmp", "p.bmp", [] { return BmpBytes(TwoColourImage()); }},
                      FormatCase{"DibWithoutFileHeader", "p.dib", [] { return DibBytes(); }},
                      FormatCase{"Gif", "p.gif", [] { return GifBytes(); }},
                      FormatCase{"Ico", "p.ico", [] { return QtEncoded(TwoColourImage(), "ico"); }},
                      FormatCase{"Jpg", "p.jpg", [] { return QtEncoded(TwoColourImage(), "jpg"); }},
                      FormatCase{"Png", "p.png", [] { return QtEncoded(TwoColourImage(), "png"); }},
                      FormatCase{"Emf", "p.emf", [] { return EmfBytes(); }},
                      FormatCase{"Wmf", "p.wmf", [] { return WmfBytes(); }}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(PictureLoading, TheFormatIsToldByTheContentNotByTheName)
{
    CFixtureFolder folder;
    CPicture picture;
    // Bitmap bytes under a JPEG name, then an EMF without any ending: both must load.
    EXPECT_TRUE(picture.LoadFromFile(folder.Write("really-a-bitmap.jpg", BmpBytes(TwoColourImage()))));
    EXPECT_TRUE(picture.LoadFromFile(folder.Write("no-extension", EmfBytes())));
    EXPECT_EQ(picture.Width(), kFixtureWidth);
}

TEST(PictureLoading, BytesThatAreNoPictureGiveNoPictureAndAMessageNamingTheFile)
{
    CFixtureFolder folder;
    QByteArray truncatedEmf = EmfBytes();
    truncatedEmf.chop(30); // the chain of records now runs past the end
    QByteArray emfWithZeroRecord = EmfBytes();
    // A reader that steps from record to record by the claimed size would stay on this one for
    // ever. Clearing the low byte of the little-endian size is enough for a record shorter than
    // 256 bytes.
    emfWithZeroRecord[108 + 4] = 0; // the first record after the header claims no size
    QByteArray wmfWithoutArea = WmfBytes();
    wmfWithoutArea[10] = 0; // right edge on the left edge
    QByteArray damagedPng = QtEncoded(TwoColourImage(), "png");
    damagedPng = damagedPng.left(damagedPng.size() / 2);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", "This is a note, not a picture.\n"},
        {"png cut in half", damagedPng},
        {"truncated emf", truncatedEmf},
        {"emf record of size 0", emfWithZeroRecord},
        {"emf header only", EmfBytes().left(108)},
        {"wmf without area", wmfWithoutArea},
        {"wmf header only", WmfBytes().left(30)},
        {"bitmap header only", BmpBytes(TwoColourImage()).left(54)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture picture;
        // A good picture goes in first, so the zeros below show that a failed load clears the old
        // picture and does not merely leave a new object empty.
        ASSERT_TRUE(picture.LoadFromFile(folder.Write("first.bmp", BmpBytes(TwoColourImage()))));
        // Created after the good load, so that only the messages of the broken one are compared.
        CCapturedMessages messages;
        const QString path = folder.Write("broken picture.bmp", c.bytes);
        EXPECT_FALSE(picture.LoadFromFile(path));
        EXPECT_FALSE(picture.HasPicture());
        EXPECT_EQ(picture.Width(), 0);
        EXPECT_EQ(picture.Height(), 0);
        // The file was read even though it could not be decoded, so its byte count stays while
        // width and height are 0.
        EXPECT_EQ(picture.Size(), c.bytes.size());
        EXPECT_EQ(messages.Texts(), QStringList{path + " holds no picture that Glimpser can read\t"});
    }
}

TEST(PictureLoading, AFileThatCannotBeOpenedIsReportedWithThePlatformsText)
{
    CFixtureFolder folder;
    CCapturedMessages messages;
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.Write("first.bmp", BmpBytes(TwoColourImage()))));
    EXPECT_FALSE(picture.LoadFromFile(folder.PathOf("missing.jpg")));
    // Nothing was read here, so the byte count is 0 as well, unlike after a load of undecodable
    // bytes.
    EXPECT_EQ(picture.Size(), 0);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("No such file or directory\t")});
}

TEST(PictureLoading, PictureDataThatIsNoPictureStillLoads)
{
    CPicture picture;
    const QByteArray text("not a picture");
    // Unlike LoadFromFile, this returns true for bytes that cannot be decoded, so callers must ask
    // HasPicture to learn whether there is anything to draw.
    EXPECT_TRUE(picture.LoadPictureData(reinterpret_cast<const unsigned char*>(text.constData()),
                                        text.size()));
    EXPECT_FALSE(picture.HasPicture());
}

TEST(DefaultPicture, IsAWhite24BitBitmapOf851By519)
{
    // Number and type must both match, as the two failed lookups show. The type is only a label:
    // the bytes under "JPG" begin with the bitmap signature.
    const QByteArray* resource = FindProgramResource(119, "JPG");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(FindProgramResource(119, "BMP"), nullptr);
    EXPECT_EQ(FindProgramResource(120, "JPG"), nullptr);
    // 54 bytes are the file header of 14 and the info header of 40, so the field reads below stay
    // inside the data.
    ASSERT_GT(resource->size(), 54);
    EXPECT_EQ(resource->left(2), QByteArray("BM"));
    // Reads a little-endian number from its last byte to its first: the bytes 53 03 00 00 in
    // hexadecimal give 3 * 256 + 83 = 851.
    auto field = [&](int at, int size) {
        int value = 0;
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>((*resource)[at + i]);
        return value;
    };
    EXPECT_EQ(field(18, 4), 851);
    EXPECT_EQ(field(22, 4), 519);
    EXPECT_EQ(field(28, 2), 24);

    CCapturedMessages messages;
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromResource());
    EXPECT_EQ(picture.Width(), 851);
    EXPECT_EQ(picture.Height(), 519);
    EXPECT_EQ(picture.Size(), resource->size());

    QImage canvas = Canvas(851, 519);
    // Starting from black makes any pixel that the picture fails to cover differ from the white
    // canvas it is compared with.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // Zero zoom steps in both directions leave the given 851 by 519 as it is.
    EXPECT_TRUE(picture.ShowZoomed(&painter, 0, 0, 851, 519, 0, 0));
    painter.end();
    QImage white = Canvas(851, 519);
    EXPECT_TRUE(canvas == white);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(PictureMeasuring, PixelsFollowTheSurfaceButAPrinterCountsAt96)
{
    CFixtureFolder folder;
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.Write("p.bmp", BmpBytes(TwoColourImage()))));
    EXPECT_EQ(picture.HimetricWidth(), 1058); // 40 pixels at 96 dots per inch in 0.01 mm
    EXPECT_EQ(picture.HimetricHeight(), 529);

    QImage fine = Canvas(10, 10, 192);
    QPainter onFine(&fine);
    EXPECT_TRUE(picture.UpdateSizeForDC(&onFine));
    // The size is worked out again from the 0.01 mm values: 1058 * 192 / 2540 is 79.97, which must
    // be rounded to 80, not cut to 79.
    EXPECT_EQ(picture.Width(), 80);
    EXPECT_EQ(picture.Height(), 40);
    onFine.end();

    // Declared before the printer, so the folder is removed only after the printer that writes
    // into it is gone.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    printer.setResolution(600);
    QPainter onPrinter(&printer);
    ASSERT_TRUE(onPrinter.isActive());
    EXPECT_TRUE(picture.UpdateSizeForDC(&onPrinter));
    // At the printer's own 600 dots per inch this would be 250. Counting at 96 brings back the 40
    // by 20 of the bitmap.
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 20);
    onPrinter.end();

    EXPECT_FALSE(picture.UpdateSizeForDC(nullptr));
    CPicture empty;
    QImage canvas = Canvas(10, 10);
    QPainter onCanvas(&canvas);
    // A valid surface is not enough: without a picture there is nothing to measure, and the width
    // stays 0.
    EXPECT_FALSE(empty.UpdateSizeForDC(&onCanvas));
    EXPECT_EQ(empty.Width(), 0);
}

TEST(PictureDrawing, ZoomStepsAddTheSizeAtTheSurfacesOwnResolution)
{
    CFixtureFolder folder;
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.Write("p.bmp", BmpBytes(TwoColourImage()))));
    // At 192 dots per inch the picture is 80 x 40 there, so one step adds 80 x 40 to 40 x 20.
    QImage canvas = Canvas(200, 100, 192);
    QPainter painter(&canvas);
    EXPECT_TRUE(picture.ShowZoomed(&painter, 0, 0, 40, 20, 1, 1));
    painter.end();
    // One step makes the picture 120 x 60. The samples at (118, 58) and (1, 1) are just inside
    // opposite corners, while x = 121 and y = 61 are just past the right and bottom edges.
    EXPECT_TRUE(Near(canvas.pixelColor(118, 58), Qt::blue));
    EXPECT_TRUE(Near(canvas.pixelColor(1, 1), Qt::red));
    EXPECT_TRUE(Near(canvas.pixelColor(121, 30), Qt::white));
    EXPECT_TRUE(Near(canvas.pixelColor(60, 61), Qt::white));
}

TEST(PictureDrawing, NothingIsDrawnWithoutPictureOrSurfaceAndAFailedRenderingIsReported)
{
    CFixtureFolder folder;
    CCapturedMessages messages;
    CPicture empty;
    QImage canvas = Canvas(10, 10);
    {
        // The inner block ends this painter before the rest of the test goes on.
        QPainter painter(&canvas);
        EXPECT_FALSE(empty.Show(&painter, QRect(0, 0, 5, 5)));
        EXPECT_FALSE(empty.ShowZoomed(&painter, 0, 0, 5, 5, 0, 0));
    }
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(folder.Write("p.bmp", BmpBytes(TwoColourImage()))));
    EXPECT_FALSE(picture.Show(nullptr, QRect(0, 0, 5, 5)));
    EXPECT_FALSE(picture.ShowZoomed(nullptr, 0, 0, 5, 5, 0, 0));
    // A missing picture or a null painter is refused through the return value alone, without a
    // message.
    EXPECT_TRUE(messages.Texts().isEmpty());

    QPainter idle; // never begun on a device: it cannot draw
    EXPECT_FALSE(picture.Show(&idle, QRect(0, 0, 5, 5)));
    EXPECT_FALSE(picture.ShowZoomed(&idle, 0, 0, 5, 5, 0, 0));
    // Here there is both a picture and a painter, but the drawing itself fails, so Show and
    // ShowZoomed each report it once.
    EXPECT_EQ(messages.Texts(), QStringList({QStringLiteral("Can not allocate enough memory\t"),
                                             QStringLiteral("Can not allocate enough memory\t")}));
}

} // namespace
} // namespace potflow::test

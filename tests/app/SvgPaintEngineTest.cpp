// The SVG engine against Qt's SVG generator: for every kind of painting a drawing is made of, the
// same picture (both documents drawn and compared pixel by pixel, at their size and larger) in a
// smaller document that holds no empty group; for what the engine does not write, a note that the
// generator must write it; and the exporter's documents of the sample drawings, at several zooms,
// the generator's pictures.
#include "AppTestSupport.h"
#include "app/DrawingExporter.h"
#include "app/PotflowDoc.h"
#include "app/SvgPaintDevice.h"
#include "domain/EntityFactory.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "poker/UMLEntityNote.h"
#include "qt/QtShell.h"
#include "umlmodel/EntityTypes.h"
#include "qt/QtSurface.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace potflow::test {
namespace {

// The canvas that both ByGenerator and ByEngine paint on, which gives their documents the same
// size and view box. Some cases draw far outside it, such as a rectangle 1234567 wide.
const QSize kSize(320, 200);

// Where two documents part, with some text of each; "" when they are the same. (A large document's
// difference is not worth a diff of every line.)
std::string Difference(const QByteArray& written, const QByteArray& expected)
{
    if (written == expected) return "";
    // Stops at the first byte that differs or at the end of the shorter document, so "abc" against
    // "abcd" is reported from byte 3 of 4.
    qsizetype at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    // Up to 60 bytes before the difference give it context: byte 100 starts the excerpt at 40,
    // byte 25 at 0. The excerpts may run past the end, where mid() simply stops.
    const qsizetype from = std::max<qsizetype>(0, at - 60);
    return "from byte " + std::to_string(at) + " of " + std::to_string(expected.size()) + ":\n" +
           written.mid(from, 160).toStdString() + "\ninstead of\n" + expected.mid(from, 160).toStdString();
}

// Where the pictures two documents draw part, at `scale` times their size; "" when they are the
// same pixels.
std::string PictureDifference(const QByteArray& written, const QByteArray& expected, double scale = 1)
{
    QSvgRenderer writtenRenderer(written), expectedRenderer(expected);
    // Validity is checked before drawing, since two documents that fail to load would leave both
    // images white and pass for the same picture.
    if (!writtenRenderer.isValid()) return "the document does not read";
    if (!expectedRenderer.isValid()) return "the generator's document does not read";
    // Both images take the size of the expected document, rounded to whole pixels: 300 by 200 at
    // 0.25 becomes 75 by 50. The sizes are compared next, or a wrong one would be hidden by
    // stretching.
    const QSize size = (QSizeF(expectedRenderer.defaultSize()) * scale).toSize();
    if (writtenRenderer.defaultSize() != expectedRenderer.defaultSize()) return "the sizes differ";
    QImage images[2];
    QSvgRenderer* renderers[2] = {&writtenRenderer, &expectedRenderer};
    for (int i = 0; i < 2; ++i) {
        // A new QImage holds uninitialised pixels, so it must be filled before drawing. The format
        // has no alpha, and both documents lie on the same white.
        images[i] = QImage(size, QImage::Format_RGB32);
        images[i].fill(Qt::white);
        QPainter painter(&images[i]);
        // Given no bounds, render() stretches the document over the whole image, which is how the
        // scale takes effect. The painter goes out of scope at the end of each pass, before the
        // pixels are read.
        renderers[i]->render(&painter);
    }
    // The comparison is exact, with no tolerance for antialiasing. It goes row by row, so the
    // pixel reported is the leftmost one of the topmost row that differs.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (images[0].pixel(x, y) != images[1].pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs at scale " + std::to_string(scale);
    return "";
}

// A group that holds nothing, which the engine never writes.
bool HasEmptyGroup(const QByteArray& document)
{
    // The word boundary keeps longer tag names that begin with g from matching, and the attributes
    // may span lines. Only blanks may stand between the tags, so a group around an empty group is
    // found through the inner one.
    static const QRegularExpression empty("<g\\b[^>]*>\\s*</g>");
    return empty.match(QString::fromUtf8(document)).hasMatch();
}

using Painting = std::function<void(QPainter&)>;

// Gives the reference document: Qt's generator runs the same painting into a buffer over a byte
// array. The title and description default to the same text as in ByEngine, so the lengths of the
// two documents can be compared.
QByteArray ByGenerator(const Painting& paint, const QString& title = "A &amp; B", const QString& description = "test")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kSize);
    generator.setViewBox(QRect(QPoint(0, 0), kSize));
    generator.setResolution(96);
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter(&generator);
    paint(painter);
    // The generator writes its document out when painting ends, so the painter is ended here and
    // not left to its destructor, which would run after the return value is made.
    painter.end();
    return bytes;
}

// Carries the document together with the engine's own word on whether it wrote all of the
// painting. A document with complete false is not meant to be compared with the generator's.
struct CEngineResult {
    QByteArray bytes;
    bool complete = false;
};

CEngineResult ByEngine(const Painting& paint, const QString& title = "A &amp; B", const QString& description = "test")
{
    // Size, view box and resolution are the ones ByGenerator sets. They have to change together,
    // or the documents differ for reasons that have nothing to do with the painting.
    CSvgPaintDevice device(kSize, QRectF(QPoint(0, 0), kSize), 96, title, description);
    QPainter painter(&device);
    paint(painter);
    // Painting ends before the engine is asked for its document and its completeness.
    painter.end();
    return {QByteArray::fromStdString(device.Engine().Document()), device.Engine().IsComplete()};
}

// Draws a line of text the way the drawing surface does: through the engine when it takes it.
void Line(QPainter& painter, QPoint at, const QString& text)
{
    // The same painting runs on both devices. Under Qt's generator the cast gives null and
    // drawText is used; under the engine WriteText is tried first, and a false return also leads
    // to drawText.
    auto* writer = dynamic_cast<CTextWritingEngine*>(painter.paintEngine());
    if (!writer || !writer->WriteText(painter, at, text)) painter.drawText(at, text);
}

// A size in pixels does not depend on the device's resolution. The weight is a plain int so that a
// case can ask for one between the named weights.
QFont PixelFont(const char* family, int pixels, int weight = 400, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

// The name only labels a failure. The painting may be run more than once, on different devices, so
// it must draw the same each time and keep no state between runs.
struct CPaintingCase {
    const char* name;
    Painting paint;
};

// Built once and shared. Each painting gets a new painter, so no pen, font or transform passes
// from one case to the next. The test expects the engine to be complete for all of them; painting
// it does not write belongs in NotesWhatItDoesNotWrite.
const std::vector<CPaintingCase>& Paintings()
{
    static const std::vector<CPaintingCase> cases = {
        {"filled and outlined rectangles",
         [](QPainter& p) {
             p.fillRect(QRect(0, 0, 320, 200), Qt::white);
             QPen pen(QColor(10, 20, 30));
             pen.setWidth(0);
             // A cosmetic pen of width 0 is drawn one pixel wide whatever the transform or the
             // scale of the picture.
             pen.setCosmetic(true);
             pen.setCapStyle(Qt::FlatCap);
             pen.setJoinStyle(Qt::MiterJoin);
             p.setPen(pen);
             p.setBrush(QColor(0xfd, 0xf4, 0x8a));
             p.drawRect(QRect(16, 16, 103, 95));
             p.setBrush(Qt::NoBrush);
             // One rectangle holds both ends of number writing: at six significant digits 1234567
             // becomes 1.23457e+06, while 0.0001 is the smallest power of ten still written
             // without an exponent.
             p.drawRect(QRectF(0.5, 1.25, 1234567, 0.0001));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(1, 2, 3, 100));
             // The temporary vector lives until the end of the statement, so the pointer to its
             // two rectangles is good for the call. The second one begins at negative coordinates
             // and ends just inside the canvas.
             p.drawRects(std::vector<QRect>{{1, 2, 3, 4}, {-5, -6, 7, 8}}.data(), 2);
         }},
        {"pens: widths, dashes, caps, joins and alpha",
         [](QPainter& p) {
             int y = 0;
             for (Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine})
                 for (int width : {0, 1, 2, 3}) {
                     // The alpha grows with the width: 15, 75, 135 and 195 for widths 0 to 3, so
                     // none of these pens is opaque. Five styles by four widths make 20 lines,
                     // from y 0 to 38.
                     QPen pen(QColor(200, 0, 0, width * 60 + 15), width, style, Qt::RoundCap, Qt::RoundJoin);
                     pen.setCosmetic(width == 0);
                     p.setPen(pen);
                     p.drawLine(QPoint(0, y), QPoint(300, y));
                     y += 2;
                 }
             for (Qt::PenCapStyle cap : {Qt::FlatCap, Qt::SquareCap, Qt::RoundCap})
                 for (Qt::PenJoinStyle join : {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin}) {
                     QPen pen(Qt::blue, 2, Qt::SolidLine, cap, join);
                     // Miter joins get 3.5 in place of Qt's default of 2, so that a limit other
                     // than the default is drawn too.
                     pen.setMiterLimit(join == Qt::MiterJoin ? 3.5 : 2);
                     p.setPen(pen);
                     p.drawPolyline(QPolygon({QPoint(0, 0), QPoint(5, 9), QPoint(10, 0)}));
                 }
             for (int width : {0, 1, 4}) {
                 QPen pen(Qt::green, width);
                 // Dash lengths count in pen widths: at width 4 the pattern is 12 on, 8 off, 2 on,
                 // 8 off, and the offset of 1.5 is 6. The list needs an even number of entries,
                 // dash and gap in turn.
                 pen.setDashPattern({3.0, 2.0, 0.5, 2.0});
                 pen.setDashOffset(1.5);
                 p.setPen(pen);
                 p.drawLine(QLine(1, 1, 50, 1));
             }
         }},
        {"ellipses, polygons, polylines, paths and points",
         [](QPainter& p) {
             // The first pass draws with a cosmetic pen, no fill and the winding rule for the
             // path; the second with a pen 3 wide, a red fill and the odd-even rule.
             for (bool cosmetic : {true, false}) {
                 QPen pen(Qt::black, cosmetic ? 0 : 3);
                 pen.setCosmetic(cosmetic);
                 p.setPen(pen);
                 p.setBrush(cosmetic ? QBrush(Qt::NoBrush) : QBrush(Qt::red));
                 p.drawEllipse(QRect(1, 2, 3, 4));
                 p.drawEllipse(QRect(1, 2, 8, 8));
                 const QPoint open[3] = {{0, 0}, {5, 1}, {2, 7}};
                 // Repeats its first point at the end, while the array above does not. drawPolygon
                 // closes either of them; drawPolyline leaves the open one open.
                 const QPoint closed[4] = {{0, 0}, {5, 1}, {2, 7}, {0, 0}};
                 p.drawPolygon(open, 3);
                 p.drawPolygon(closed, 4, Qt::WindingFill);
                 p.drawPolyline(open, 3);
                 QPainterPath path;
                 path.setFillRule(cosmetic ? Qt::WindingFill : Qt::OddEvenFill);
                 path.moveTo(0, 0);
                 path.lineTo(3, 3);
                 path.cubicTo(1, 2, 3, 4, 5, 6);
                 // Starts a closed subpath of its own, so the line and curve before it stay open
                 // and the path holds both kinds.
                 path.addRect(10, 10, 4, 4);
                 path.closeSubpath();
                 p.drawPath(path);
                 p.drawPoint(3, 3);
                 p.drawLine(QPointF(0.25, 0.75), QPointF(1e7, -3.5));
             }
         }},
        {"text in several fonts, escaped, decorated and not",
         [](QPainter& p) {
             p.setFont(PixelFont("Liberation Sans", 12, 700));
             Line(p, {43, 31}, "PLAYER");
             p.setPen(QColor(0, 0, 255));
             Line(p, {0, 50}, "Size: 3bb  ");
             p.setFont(PixelFont("Liberation Sans", 11, 900, true));
             Line(p, {0, 60}, "a<b>&\"' x");
             Line(p, {0, 70}, QString::fromUtf8("caf\xc3\xa9 A\xe2\x99\xa0 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"));
             Line(p, {0, 80}, "tab\there");
             // Blanks a reader folds unless told to keep them: wide ones, at the ends, two together.
             int x = 0;
             // The second literal is split because a hex escape takes every hex digit that
             // follows, and the b would become part of it. The texts stand 40 apart, from x 40 to
             // 240.
             for (const char* blanks : {"\xe3\x80\x80", "a\xc2\xa0" "b", " lead", "trail ", "two  apart", "one apart"})
                 Line(p, {x += 40, 85}, QString::fromUtf8(blanks));
             QFont underlined = PixelFont("DejaVu Sans", 13);
             underlined.setUnderline(true);
             p.setFont(underlined);
             Line(p, {0, 90}, "underlined");
             QFont points("Liberation Serif");
             // A point size becomes pixels through the device's resolution: 7.5 points at 96 dots
             // per inch is 10 pixels. The two documents agree only while both devices report the
             // same resolution.
             points.setPointSizeF(7.5);
             points.setStrikeOut(true);
             p.setFont(points);
             Line(p, {0, 100}, "struck out");
             // Asks for a family that is not expected to be installed, and for a weight between
             // the named 100 and 200.
             p.setFont(PixelFont("No Such Face", 10, 123));
             Line(p, {0, 110}, "fallback");
             p.setPen(Qt::NoPen);
             // QPainter draws no text without a pen, nor an empty text such as the one further
             // down, so neither may leave a mark in the engine's picture.
             Line(p, {0, 120}, "no pen");
             p.setPen(Qt::black);
             p.setFont(PixelFont("Liberation Sans", 12));
             Line(p, {0, 130}, "");
             Line(p, {-2147483600, 2147483600}, "far away");
             // A float holds every whole number up to 16777216, which is 1 << 24, but not
             // 33554433, the x of the next text. Coordinates that passed through a float would
             // show there.
             Line(p, {1 << 24, -(1 << 24)}, "far");
             Line(p, {(1 << 25) + 1, 10}, "farther");
         }},
        {"state kept, saved and restored between texts and shapes",
         [](QPainter& p) {
             const QFont fonts[2] = {PixelFont("Liberation Sans", 12, 700), PixelFont("Liberation Sans", 11)};
             // Font, pen and clip change inside save and restore, and the second text repeats the
             // first one's state. The line after restore() must be back to the painter's initial
             // pen; state left over from the texts would show in it.
             for (int i = 0; i < 12; ++i) {
                 p.save();
                 p.setClipRect(QRect(i, i, 40, 12));
                 p.setFont(fonts[i % 2]);
                 p.setBrush(Qt::NoBrush);
                 p.setPen(i % 3 ? Qt::black : Qt::darkRed);
                 Line(p, {i, 20 + i}, i % 2 ? "CALL" : "Ann (BTN, 100)");
                 Line(p, {i, 30 + i}, "again");
                 p.restore();
                 p.drawLine(0, i, 10, i);
             }
         }},
        {"transforms",
         [](QPainter& p) {
             p.translate(3.5, -2);
             p.drawRect(QRect(1, 1, 4, 4));
             Line(p, {1, 1}, "moved");
             // Transforms build up, the newest applied to the point first: (1, 1) is scaled to
             // (0.53, 2) and then moved by (3.5, -2) to (4.03, 0). The rotation below is added to
             // both.
             p.scale(0.53, 2);
             p.drawRect(QRect(1, 1, 4, 4));
             Line(p, {1, 1}, "scaled");
             p.rotate(30);
             Line(p, {1, 1}, "turned");
             p.resetTransform();
             // Replaces the transform instead of adding to it, and puts the rectangle ten million
             // units off the canvas.
             p.setWorldTransform(QTransform().translate(-1e7, 1e7));
             p.drawRect(QRect(1, 1, 4, 4));
         }},
    };
    return cases;
}

class SvgPaintEngineTest : public ::testing::Test {
protected:
    // The shell in place before is kept and put back in TearDown. The fixture object is destroyed
    // after each test, so m_shell must not stay installed beyond it.
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override { SetShell(m_previous); }

    CQtShell m_shell;
    CShell* m_previous = nullptr;
};

TEST_F(SvgPaintEngineTest, DrawsTheGeneratorsPictureForEveryKindOfPainting)
{
    for (const CPaintingCase& c : Paintings()) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = ByGenerator(c.paint);
        const CEngineResult written = ByEngine(c.paint);
        EXPECT_TRUE(written.complete);
        // The larger scale brings out differences in position and line width that rounding to
        // pixels can hide at the document's own size.
        for (double scale : {1.0, 2.5}) EXPECT_EQ(PictureDifference(written.bytes, expected, scale), "");
        EXPECT_FALSE(HasEmptyGroup(written.bytes)) << written.bytes.toStdString();
        EXPECT_LT(written.bytes.size(), expected.size());
    }
    // The check finds what it looks for.
    EXPECT_TRUE(HasEmptyGroup("<g>\n<rect/>\n</g>\n<g fill=\"none\"\n font-size=\"12\"\n>\n\n</g>"));
    // The counterpart to the line above: groups that hold a shape must not match, even where one
    // group ends and another begins directly after it.
    EXPECT_FALSE(HasEmptyGroup("<g>\n<rect/>\n</g>\n<g fill=\"none\">\n<rect/></g>"));
}

TEST_F(SvgPaintEngineTest, LeavesOutAnEmptyTitleOrDescriptionAsTheGeneratorDoes)
{
    const Painting paint = [](QPainter& p) { p.drawRect(QRect(1, 2, 3, 4)); };
    // The first entry spells out its type so that the others can be plain braces. With both texts
    // present the document is covered by the default arguments elsewhere.
    for (const auto& [title, description] : {std::pair<QString, QString>{"", "test"}, {"A", ""}, {"", ""}}) {
        SCOPED_TRACE(title.toStdString() + "|" + description.toStdString());
        const QByteArray written = ByEngine(paint, title, description).bytes;
        EXPECT_EQ(written.contains("<title>"), !title.isEmpty());
        EXPECT_EQ(written.contains("<desc>"), !description.isEmpty());
        EXPECT_EQ(written.contains("<title>A</title>"), title == "A");
        EXPECT_EQ(PictureDifference(written, ByGenerator(paint, title, description)), "");
    }
}

TEST_F(SvgPaintEngineTest, NotesWhatItDoesNotWrite)
{
    const std::vector<CPaintingCase> cases = {
        {"a picture", [](QPainter& p) { p.drawImage(QRect(0, 0, 4, 4), QImage(2, 2, QImage::Format_RGB32)); }},
        {"a gradient",
         [](QPainter& p) { p.fillRect(QRect(0, 0, 4, 4), QLinearGradient(0, 0, 4, 4)); }},
        {"a textured pen",
         [](QPainter& p) {
             // The pen's brush is a pattern instead of a plain colour, which sets it apart from
             // the pens the engine is expected to write.
             p.setPen(QPen(QBrush(Qt::red, Qt::Dense4Pattern), 2));
             p.drawLine(0, 0, 4, 4);
         }},
        {"an opacity",
         [](QPainter& p) {
             // Opacity set on the painter is a different thing from alpha in a colour, which the
             // paintings above use and the engine writes.
             p.setOpacity(0.5);
             p.drawRect(0, 0, 4, 4);
         }},
    };
    for (const CPaintingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a device of its own, so one note cannot answer for the next. Only the note
        // is checked here, not the document that comes with it.
        EXPECT_FALSE(ByEngine(c.paint).complete);
    }
}

TEST_F(SvgPaintEngineTest, ReportsTheGeneratorsMetrics)
{
    // Painting depends on these metrics, point sizes of fonts among them, so the device has to
    // answer like the generator for a tiny, an ordinary and a very tall size.
    for (QSize size : {QSize(1, 1), QSize(320, 200), QSize(9864, 31132)}) {
        QSvgGenerator generator;
        generator.setSize(size);
        generator.setResolution(96);
        const CSvgPaintDevice device(size, QRectF(QPoint(0, 0), size), 96, "", "");
        EXPECT_EQ(device.width(), generator.width());
        EXPECT_EQ(device.height(), generator.height());
        EXPECT_EQ(device.widthMM(), generator.widthMM());
        EXPECT_EQ(device.heightMM(), generator.heightMM());
        EXPECT_EQ(device.logicalDpiX(), generator.logicalDpiX());
        EXPECT_EQ(device.logicalDpiY(), generator.logicalDpiY());
        EXPECT_EQ(device.physicalDpiX(), generator.physicalDpiX());
        EXPECT_EQ(device.depth(), generator.depth());
        EXPECT_EQ(device.colorCount(), generator.colorCount());
        EXPECT_EQ(device.devicePixelRatioF(), generator.devicePixelRatioF());
    }
}

TEST_F(SvgPaintEngineTest, WritesNumbersAsTheGeneratorsStreamDoes)
{
    // Chosen around the limits of six significant digits: 999999 fits, 1e6 takes an exponent, and
    // 999999.5 lies halfway between them. Negative zero, very large values and both ends of the
    // 32-bit range are here too.
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, 999999, -999999, 1e6, 999999.5, 123456.5, 1234567,
                                  1e-5, 0.0001, 2147483647, -2147483648.0, 1e300, 3.14159265, 0.1, 1.04688};
    // A fixed seed, so that a failure can be repeated.
    std::mt19937_64 random(7);
    // Adds whole numbers from -2000000 to 1999999 divided by a power of two from 1 to 128, such as
    // 5 / 8 = 0.625, which a double holds exactly.
    for (int i = 0; i < 20000; ++i)
        values.push_back(double(int64_t(random() % 4000000) - 2000000) / double(1 << (random() % 8)));
    for (double value : values) {
        QString expected;
        QTextStream stream(&expected);
        stream << value;
        stream.flush();
        std::string written;
        // AppendNumber adds to the end of the string, so each value starts with an empty one. The
        // assertion below stops at the first mismatch instead of reporting thousands.
        CSvgPaintEngine::AppendNumber(written, value);
        ASSERT_EQ(written, expected.toStdString()) << value;
    }
}

TEST_F(SvgPaintEngineTest, TheExportOfEverySampleIsTheGeneratorsPicture)
{
    for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
        CPotflowDoc doc;
        std::string error;
        ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / name).string(), doc, error)) << error;
        CDrawingExporter exporter(doc);
        for (double zoom : {0.37, 1.0, 2.5}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(zoom));
            // The exporter applies the zoom itself, and both documents are made at the same one,
            // so the pictures are compared at scale 1.
            const QByteArray written = exporter.RenderSvg(zoom);
            ASSERT_GT(written.size(), 1000);
            const QByteArray generated = exporter.RenderSvgWithGenerator(zoom);
            EXPECT_EQ(PictureDifference(written, generated), "");
            EXPECT_FALSE(HasEmptyGroup(written));
            // Stricter than for the single paintings, where smaller by one byte is enough: a real
            // drawing must take less than half the generator's bytes.
            EXPECT_LT(written.size(), generated.size() / 2);
        }
    }
}

// A note that shows a picture in its corner, which the fast engine leaves to the generator.
class CPictureNote : public CUMLEntityNote {
public:
    explicit CPictureNote(std::string picture) : m_picture(std::move(picture)) {}
    void Draw(CDrawingSurface& dc, CRect rect) override
    {
        CUMLEntityNote::Draw(dc, rect);
        // Drawn after the base class, so the note's own painting cannot cover it: a square of 16
        // units, set in by 4 from the top left corner.
        dc.DrawPicture(m_picture, CRect(rect.left + 4, rect.top + 4, rect.left + 20, rect.top + 20));
    }

private:
    std::string m_picture;
};

TEST_F(SvgPaintEngineTest, ADrawingWithAPictureIsWrittenByTheGeneratorToMemoryAndToTheFile)
{
    // Declared before the document, so it is destroyed after it and the picture's file is there
    // for as long as the note may be drawn.
    const QTemporaryDir folder;
    const QString picture = folder.filePath("chip.png");
    QImage chip(8, 8, QImage::Format_RGB32);
    chip.fill(Qt::darkGreen);
    ASSERT_TRUE(chip.save(picture));
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing((ExamplesFolder() / "single-raised-pot.pfl").string(), doc, error)) << error;
    auto note = std::make_unique<CPictureNote>(picture.toStdString());
    note->SetRect(40, 40, 200, 120);
    note->SetTitle("a chip");
    doc.GetContainer().Add(std::move(note));

    CDrawingExporter exporter(doc);
    const QByteArray generated = exporter.RenderSvgWithGenerator(1.0);
    // Shows that the picture really reached the document. Without it, the equalities below could
    // hold for a drawing with no picture in it.
    ASSERT_TRUE(generated.contains("<image"));
    // Compares bytes, not pixels: one picture makes the whole document the generator's, and no
    // part of it is the engine's own writing. The exported file below is held to the same.
    EXPECT_EQ(Difference(exporter.RenderSvg(1.0), generated), "");
    const std::string path = folder.filePath("out.svg").toStdString();
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    EXPECT_EQ(Difference(QByteArray::fromStdString(ReadBytes(QString::fromStdString(path))), generated), "");
}

// A document of many pieces goes to the file piece by piece, the same bytes as in memory.
TEST_F(SvgPaintEngineTest, ALargeDocumentIsWrittenInPiecesToTheSameBytes)
{
    InstallEntityTypes();
    CPotflowDoc doc;
    for (int i = 0; i < 4500; ++i) {
        // Thirty boxes to a row. Each is 112 by 64 in a cell of 130 by 80, so they never touch:
        // number 31 lies at 146, 96. The 4500 boxes fill 150 rows and reach down to 12000.
        const int left = 16 + (i % 30) * 130, top = 16 + (i / 30) * 80;
        std::unique_ptr<CUMLEntity> street = CreateEntityFromLine(
            "uml_element:" + std::to_string(left) + ".000000," + std::to_string(top) + ".000000," +
            std::to_string(left + 112) + ".000000," + std::to_string(top + 64) + ".000000,PREFLOP,b" +
            std::to_string(i) + ",0,,Arial,9109436,,,0,1,1,0|0|Cards|As9d4c||||,0|0|Pot|12.5||||0|0||;");
        ASSERT_TRUE(street);
        doc.GetContainer().Add(std::move(street));
    }
    CDrawingExporter exporter(doc);
    const QByteArray written = exporter.RenderSvg(1.0);
    // Makes sure the document is large enough to be written in several pieces; a smaller one could
    // pass without trying that path.
    ASSERT_GT(std::size_t(written.size()), 2 * CSvgPaintEngine::kPieceBytes);
    // At full size the picture would be thousands of pixels each way. A quarter of the scale
    // leaves a sixteenth of the pixels to draw and compare.
    EXPECT_EQ(PictureDifference(written, exporter.RenderSvgWithGenerator(1.0), 0.25), "");
    const QTemporaryDir folder;
    const std::string path = folder.filePath("big.svg").toStdString();
    std::string error;
    ASSERT_TRUE(exporter.Export(path, 1.0, error)) << error;
    // The file is held against the engine's document in memory, so a piece lost, repeated or out
    // of order shows as the first byte that differs.
    EXPECT_EQ(Difference(QByteArray::fromStdString(ReadBytes(QString::fromStdString(path))), written), "");
}

} // namespace
} // namespace potflow::test

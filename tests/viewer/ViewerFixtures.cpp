#include "ViewerFixtures.h"

#include "viewer/MetafileDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace potflow::test {

namespace {

class CLittleEndian {
public:
    void U8(uint8_t v) { m_bytes.append(static_cast<char>(v)); }
    void U16(uint16_t v) { U8(v & 0xFF); U8(v >> 8); }
    void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void PatchU32(qsizetype at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    qsizetype Size() const { return m_bytes.size(); }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

constexpr uint32_t kRed = 0x000000FF;  // COLORREF 0x00BBGGRR
constexpr uint32_t kBlue = 0x00FF0000;

} // namespace

QImage TwoColourImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(QRect(width / 2, 0, width - width / 2, height), Qt::blue);
    return image;
}

QImage SolidImage(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray QtEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

QByteArray BmpBytes(const QImage& image)
{
    return QtEncoded(image, "bmp");
}

QByteArray DibBytes()
{
    return BmpBytes(TwoColourImage()).mid(14);
}

QByteArray GifBytes()
{
    // Two-colour palette, LZW with the smallest code size (2: codes of 3 bits, clear 4, end 5).
    // A clear code after every second pixel keeps the code table, and so the code width, from
    // growing.
    CLittleEndian out;
    for (char c : QByteArray("GIF89a")) out.U8(static_cast<uint8_t>(c));
    out.U16(kFixtureWidth);
    out.U16(kFixtureHeight);
    out.U8(0x80); // global colour table of 2 entries
    out.U8(0);
    out.U8(0);
    for (uint8_t v : {255, 0, 0, 0, 0, 255}) out.U8(v); // 0 red, 1 blue
    out.U8(0x2C);
    out.U16(0);
    out.U16(0);
    out.U16(kFixtureWidth);
    out.U16(kFixtureHeight);
    out.U8(0);
    out.U8(2);

    std::vector<int> codes;
    int sinceClear = 2;
    for (int y = 0; y < kFixtureHeight; ++y) {
        for (int x = 0; x < kFixtureWidth; ++x) {
            if (sinceClear == 2) {
                codes.push_back(4);
                sinceClear = 0;
            }
            codes.push_back(x < kFixtureWidth / 2 ? 0 : 1);
            ++sinceClear;
        }
    }
    codes.push_back(5);
    QByteArray packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) packed.append(static_cast<char>(bits & 0xFF));
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        out.U8(static_cast<uint8_t>(block.size()));
        for (char c : block) out.U8(static_cast<uint8_t>(c));
    }
    out.U8(0);
    out.U8(0x3B);
    return out.Bytes();
}

QByteArray EmfBytes()
{
    // Header record with the two optional extensions (108 bytes): bounds in device pixels and
    // frame in 0.01 mm, both inclusive, on a 96-dots-per-inch reference device.
    CLittleEndian out;
    out.U32(1);
    out.U32(108);
    for (int32_t v : {0, 0, kFixtureWidth - 1, kFixtureHeight - 1}) out.I32(v);
    for (int32_t v : {0, 0, 1058, 529}) out.I32(v);
    out.U32(0x464D4520); // " EMF"
    out.U32(0x00010000);
    const qsizetype bytesField = out.Size();
    out.U32(0); // total size, patched below
    const qsizetype recordsField = out.Size();
    out.U32(0); // number of records, patched below
    out.U16(3); // handles
    out.U16(0);
    out.U32(0); // no description
    out.U32(0);
    out.U32(0); // no palette
    out.I32(1920);
    out.I32(1080);
    out.I32(508);
    out.I32(286);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(508000);
    out.U32(285750);
    int records = 1;

    auto brush = [&](uint32_t handle, uint32_t colour) {
        out.U32(39); // create brush
        out.U32(24);
        out.U32(handle);
        out.U32(0); // solid
        out.U32(colour);
        out.U32(0);
        out.U32(37); // select object
        out.U32(12);
        out.U32(handle);
        records += 2;
    };
    auto rectangle = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        out.U32(43);
        out.U32(24);
        for (int32_t v : {left, top, right, bottom}) out.I32(v);
        ++records;
    };
    out.U32(37); // select the stock null pen
    out.U32(12);
    out.U32(0x80000008);
    ++records;
    brush(1, kRed);
    rectangle(0, 0, kFixtureWidth / 2, kFixtureHeight);
    brush(2, kBlue);
    rectangle(kFixtureWidth / 2, 0, kFixtureWidth, kFixtureHeight);
    out.U32(14); // end of file
    out.U32(20);
    out.U32(0);
    out.U32(16);
    out.U32(20);
    ++records;
    out.PatchU32(bytesField, static_cast<uint32_t>(out.Size()));
    out.PatchU32(recordsField, static_cast<uint32_t>(records));
    return out.Bytes();
}

QByteArray WmfBytes()
{
    CLittleEndian out;
    // Placeable header: 40 x 20 units at 96 units per inch, checksum over its first ten words.
    out.U32(0x9AC6CDD7);
    out.U16(0);
    for (int v : {0, 0, kFixtureWidth, kFixtureHeight}) out.I16(static_cast<int16_t>(v));
    out.U16(96);
    out.U32(0);
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(out.Bytes()[2 * i]) |
                                          (static_cast<uint8_t>(out.Bytes()[2 * i + 1]) << 8));
    out.U16(checksum);
    const qsizetype header = out.Size();
    out.U16(1); // in memory
    out.U16(9); // header words
    out.U16(0x0300);
    out.U32(0); // size in words, patched below
    out.U16(3); // objects
    out.U32(8); // largest record in words
    out.U16(0);

    out.U32(5); // set window origin (y, x)
    out.U16(0x020B);
    out.I16(0);
    out.I16(0);
    out.U32(5); // set window extent (y, x)
    out.U16(0x020C);
    out.I16(kFixtureHeight);
    out.I16(kFixtureWidth);
    out.U32(8); // create a null pen and select it (object 0)
    out.U16(0x02FA);
    out.U16(5);
    out.I16(0);
    out.I16(0);
    out.U32(0);
    out.U32(4);
    out.U16(0x012D);
    out.U16(0);
    auto brushAndRectangle = [&](uint16_t object, uint32_t colour, int16_t left, int16_t right) {
        out.U32(7); // create a solid brush
        out.U16(0x02FC);
        out.U16(0);
        out.U32(colour);
        out.U16(0);
        out.U32(4);
        out.U16(0x012D);
        out.U16(object);
        out.U32(7); // rectangle: bottom, right, top, left
        out.U16(0x041B);
        out.I16(kFixtureHeight);
        out.I16(right);
        out.I16(0);
        out.I16(left);
    };
    brushAndRectangle(1, kRed, 0, kFixtureWidth / 2);
    brushAndRectangle(2, kBlue, kFixtureWidth / 2, kFixtureWidth);
    out.U32(3); // end of file
    out.U16(0);
    out.PatchU32(header + 6, static_cast<uint32_t>((out.Size() - header) / 2));
    return out.Bytes();
}

QByteArray WmfThatLoopsForEver()
{
    // The placeable and the standard header of WmfBytes(), then the records that make the
    // converter spin: a DIB pattern brush whose bitmap header is all zeros, selected, and a
    // rectangle painted with it.
    QByteArray bytes = WmfBytes().left(22 + 18);
    CLittleEndian out;
    out.U32(3 + 2 + 20); // create a DIB pattern brush: style, colour usage, bitmap header
    out.U16(0x0142);
    out.U16(5);
    out.U16(0);
    for (int i = 0; i < 10; ++i) out.U32(0);
    out.U32(4); // select it
    out.U16(0x012D);
    out.U16(0);
    out.U32(7); // rectangle
    out.U16(0x041B);
    for (int16_t v : {kFixtureHeight, kFixtureWidth, 0, 0}) out.I16(v);
    out.U32(3); // end of file
    out.U16(0);
    bytes += out.Bytes();
    // Size in words, one object, the largest record.
    auto patch = [&](qsizetype at, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    patch(22 + 6, static_cast<uint32_t>((bytes.size() - 22) / 2), 4);
    patch(22 + 10, 1, 2);
    patch(22 + 12, 25, 4);
    return bytes;
}

ChildCommandEnvironment::ChildCommandEnvironment() = default;

void ChildCommandEnvironment::SetUp()
{
    CMetafileDecoder::SetChildCommand(GlimpserProgram(), {CMetafileDecoder::ChildOption()});
}

QString GlimpserProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Glimpser");
}

namespace {
// Every test of the viewer converts metafiles the way the viewer does.
[[maybe_unused]] ::testing::Environment* const childCommand =
    ::testing::AddGlobalTestEnvironment(new ChildCommandEnvironment);
} // namespace

bool Near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString CFixtureFolder::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

CCapturedMessages::CCapturedMessages()
{
    m_previous = SetPictureErrorHandler([this](const QString& text) { m_texts << text; });
}

CCapturedMessages::~CCapturedMessages()
{
    SetPictureErrorHandler(std::move(m_previous));
}

} // namespace potflow::test

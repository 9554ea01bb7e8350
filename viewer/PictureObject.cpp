/*
 * Turns picture bytes into an object that knows its natural size and can draw itself. Bytes that
 * start like a metafile go first to the installed converter or, without one, to the decoder, and
 * come back as SVG. Other bytes, and metafiles that did not convert, are tried as a raster image
 * and then once more as a bitmap lacking its file header. A finished object holds either an SVG
 * renderer or an image, and drawing uses whichever it has.
 */
#include "viewer/PictureObject.h"

#include "viewer/MetafileDecoder.h"
#include "viewer/MetafileSvg.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>

namespace potflow {

namespace {

// Raster pictures have no size of their own on paper: a pixel is taken at 96 dots per inch, so
// that measuring at 96 gives back the pixel size exactly.
int PixelsToHimetric(int pixels)
{
    // Adding 48, half of 96, rounds to the nearest unit. 851 pixels give 22516 units, and 22516 x
    // 96 / 2540 is 850.998, which rounds back to 851.
    return static_cast<int>((int64_t(pixels) * 2540 + 48) / 96);
}

uint32_t U32(const QByteArray& data, qsizetype offset)
{
    // Lowest byte first, as bitmap headers store it: 28 00 00 00 gives 40. The caller must make
    // sure that offset + 4 lies within the data.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
    return value;
}

uint16_t U16(const QByteArray& data, qsizetype offset)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(data[offset]) |
                                 (static_cast<unsigned char>(data[offset + 1]) << 8));
}

void PutU32(QByteArray& data, uint32_t value)
{
    for (int i = 0; i < 4; ++i) data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A device-independent bitmap without its file header starts with its info header. Give it the
// 14-byte file header a bitmap file has, so that the bitmap reader takes it.
QByteArray WithBitmapFileHeader(const QByteArray& data)
{
    if (data.size() < 16) return {};
    const uint32_t headerSize = U32(data, 0);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
        headerSize != 108 && headerSize != 124)
        return {};
    if (data.size() < qsizetype(headerSize)) return {};
    uint32_t bitCount = 0, colours = 0, masks = 0, paletteEntry = 4;
    if (headerSize == 12) {
        if (U16(data, 8) != 1) return {};
        bitCount = U16(data, 10);
        paletteEntry = 3;
    } else {
        if (U16(data, 12) != 1) return {};
        bitCount = U16(data, 14);
        const uint32_t compression = U32(data, 16);
        colours = U32(data, 32);
        // Only the 40-byte header has its colour masks behind it, three or four of 4 bytes each;
        // the longer ones hold them inside.
        if (headerSize == 40 && (compression == 3 || compression == 6)) masks = compression == 3 ? 12 : 16;
    }
    if (bitCount == 0 || bitCount > 32) return {};
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    if (colours > 256) return {};
    // The pixels follow both headers, the masks and the palette: for a 40-byte header and 8 bits
    // with no colour count that is 14 + 40 + 0 + 256 x 4 = 1078. A palette that would run past the
    // end of the data is refused.
    const uint64_t pixelOffset = 14 + uint64_t(headerSize) + masks + uint64_t(colours) * paletteEntry;
    if (pixelOffset > uint64_t(data.size()) + 14) return {};

    QByteArray file("BM");
    PutU32(file, static_cast<uint32_t>(data.size() + 14));
    PutU32(file, 0);
    PutU32(file, static_cast<uint32_t>(pixelOffset));
    file.append(data);
    return file;
}

bool IsRasterFormat(const QByteArray& format)
{
    return format == "bmp" || format == "gif" || format == "ico" || format == "jpeg" ||
           format == "jpg" || format == "png";
}

CPictureObject::MetafileConverter& Converter()
{
    static CPictureObject::MetafileConverter converter;
    return converter;
}

} // namespace

// Defined here because the header only declares QSvgRenderer, and unique_ptr needs the whole type
// to delete it.
CPictureObject::~CPictureObject() = default;

CPictureObject::MetafileConverter CPictureObject::SetMetafileConverter(MetafileConverter converter)
{
    MetafileConverter previous = std::move(Converter());
    Converter() = std::move(converter);
    return previous;
}

std::unique_ptr<CPictureObject> CPictureObject::FromData(const QByteArray& data)
{
    if (data.isEmpty()) return nullptr;

    std::optional<CMetafileSvg> metafile;
    if (CMetafileSvg::StartsLikeMetafile(data))
        metafile = Converter() ? Converter()(data) : CMetafileDecoder::Decode(data);
    // A converted metafile whose SVG is unusable ends here with no picture; only a failed
    // conversion goes on to the raster attempts.
    if (metafile) return FromMetafileSvg(*metafile);

    if (auto picture = FromRaster(data)) return picture;
    const QByteArray bitmapFile = WithBitmapFileHeader(data);
    return bitmapFile.isEmpty() ? nullptr : FromRaster(bitmapFile);
}

std::unique_ptr<CPictureObject> CPictureObject::FromMetafileSvg(const CMetafileSvg& metafile)
{
    if (metafile.himetricWidth <= 0 || metafile.himetricHeight <= 0) return nullptr;
    auto svg = std::make_unique<QSvgRenderer>(metafile.svg);
    if (!svg->isValid()) return nullptr;
    svg->setViewBox(metafile.viewBox);
    // Without this the SVG would keep its proportions inside the target, while an image is
    // stretched over all of it.
    svg->setAspectRatioMode(Qt::IgnoreAspectRatio);
    std::unique_ptr<CPictureObject> picture(new CPictureObject);
    picture->m_svg = std::move(svg);
    picture->m_himetricWidth = metafile.himetricWidth;
    picture->m_himetricHeight = metafile.himetricHeight;
    return picture;
}

std::unique_ptr<CPictureObject> CPictureObject::FromRaster(const QByteArray& data)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    // The format is told by the content, never by a file name, and only the formats the viewer
    // offers are taken.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsRasterFormat(format)) return nullptr;
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;

    std::unique_ptr<CPictureObject> picture(new CPictureObject);
    // The sizes have to be taken before the image is moved away below.
    picture->m_himetricWidth = PixelsToHimetric(image.width());
    picture->m_himetricHeight = PixelsToHimetric(image.height());
    picture->m_image = std::move(image);
    return picture;
}

bool CPictureObject::Render(QPainter& painter, const QRectF& target) const
{
    if (!painter.isActive()) return false;
    // An empty target counts as drawn, since CPicture::Render shows an error for false.
    if (target.width() == 0 || target.height() == 0) return true; // nothing to cover
    if (m_svg) {
        m_svg->render(&painter, target);
    } else {
        painter.drawImage(target, m_image);
    }
    return true;
}

} // namespace potflow

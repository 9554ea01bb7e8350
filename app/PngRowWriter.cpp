/*
 * Collects picture rows as PNG-filtered bytes and turns them into a complete PNG file in memory.
 * The constructor reserves space for the whole filtered picture, AddRows fills it from the top
 * over as many calls as needed, and Finish compresses it and wraps it in chunks. m_rowsDone
 * carries the position between calls and must reach the height before Finish gives anything.
 */
#include "app/PngRowWriter.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace potflow {

namespace {

// The CRC of a PNG chunk (ISO 3309, as the PNG format defines it).
uint32_t Crc32(const char* data, qsizetype size, uint32_t crc = 0)
{
    // Built once, at the first call. Each entry is its index after eight shift steps: 128 is
    // shifted seven times down to 1, and the eighth step turns that into 0xedb88320.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverted on the way in and out, so a returned CRC can be passed back as crc to continue over
    // more data.
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i) crc = table[(crc ^ static_cast<uint8_t>(data[i])) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void AppendBigEndian(QByteArray& out, uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char* type, const char* data, qsizetype size)
{
    AppendBigEndian(out, static_cast<uint32_t>(size));
    // The CRC covers the type and the data but not the length, so its range starts after the
    // length.
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    AppendBigEndian(out, Crc32(out.constData() + start, out.size() - start));
}

} // namespace

CPngRowWriter::CPngRowWriter(int width, int height, int dotsPerMeter)
    : m_width(width), m_height(height), m_dotsPerMeter(dotsPerMeter)
{
    if (width <= 0 || height <= 0) return;
    try {
        // One filter byte and three colour bytes a pixel. Widened before multiplying, since 30000
        // x 30000 pixels need 2,700,030,000 bytes, more than an int holds.
        m_filtered.resize(qsizetype(height) * (1 + 3 * qsizetype(width)));
        m_previous.assign(std::size_t(width), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_valid = m_filtered.size() == qsizetype(height) * (1 + 3 * qsizetype(width));
}

void CPngRowWriter::AddRows(const QImage& rows, int first, int count)
{
    if (!m_valid || rows.width() != m_width) return;
    uint32_t* previous = m_previous.data();
    const std::size_t rowBytes = std::size_t(m_width) * 4;
    for (int r = 0; r < count && m_rowsDone < m_height; ++r, ++m_rowsDone) {
        const auto* row = reinterpret_cast<const uint32_t*>(rows.constScanLine(first + r));
        auto* out = reinterpret_cast<uint8_t*>(m_filtered.data()) + qsizetype(m_rowsDone) * (1 + 3 * qsizetype(m_width));
        *out++ = 2; // Up: each byte less the one above it (nothing above the first row)
        // An equal row differs by zeros only, and previous already holds its pixels, so no copy is
        // needed.
        if (std::memcmp(row, previous, rowBytes) == 0) {
            std::memset(out, 0, std::size_t(m_width) * 3);
            continue;
        }
        for (int x = 0; x < m_width; ++x) {
            const uint32_t now = row[x];
            const uint32_t above = previous[x];
            // Differences wrap modulo 256: 5 below 16 is stored as 245, and a reader gets 245 + 16
            // = 261, which is 5 again.
            out[0] = static_cast<uint8_t>((now >> 16) - (above >> 16));
            out[1] = static_cast<uint8_t>((now >> 8) - (above >> 8));
            out[2] = static_cast<uint8_t>(now - above);
            out += 3;
        }
        std::memcpy(previous, row, rowBytes);
    }
}

QByteArray CPngRowWriter::Finish()
{
    if (!m_valid || m_rowsDone != m_height) return {};
    // qCompress puts the length in four bytes before the zlib stream, which is the PNG's data.
    QByteArray deflated = qCompress(m_filtered, kCompression);
    // Freed before the file is assembled, to keep the peak memory down. AddRows cannot write here
    // afterwards, as m_rowsDone has reached the height.
    m_filtered = QByteArray();
    if (deflated.size() <= 4) return {};

    QByteArray png;
    png.reserve(deflated.size() + 128);
    png.append("\x89PNG\r\n\x1a\n", 8);
    char header[13];
    qToBigEndian(static_cast<uint32_t>(m_width), header);
    qToBigEndian(static_cast<uint32_t>(m_height), header + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    header[10] = 0; // deflate
    header[11] = 0; // adaptive filtering, one filter type a row
    header[12] = 0; // not interlaced
    AppendChunk(png, "IHDR", header, sizeof header);
    if (m_dotsPerMeter > 0) {
        char resolution[9];
        qToBigEndian(static_cast<uint32_t>(m_dotsPerMeter), resolution);
        qToBigEndian(static_cast<uint32_t>(m_dotsPerMeter), resolution + 4);
        resolution[8] = 1; // per metre
        AppendChunk(png, "pHYs", resolution, sizeof resolution);
    }
    // In chunks of at most a megabyte, as readers expect.
    constexpr qsizetype kChunk = 1 << 20;
    // Starts at 4 to leave out qCompress's length prefix. A stream of 2,500,000 bytes becomes
    // chunks of 1,048,576, 1,048,576 and 402,848.
    for (qsizetype at = 4; at < deflated.size(); at += kChunk)
        AppendChunk(png, "IDAT", deflated.constData() + at, std::min(kChunk, deflated.size() - at));
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace potflow

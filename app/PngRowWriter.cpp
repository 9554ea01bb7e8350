#include "app/PngRowWriter.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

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

constexpr std::size_t kWindow = 32768;

// One piece of the picture data as raw deflate, primed with the window of bytes before it so that
// it compresses about as well as one stream would. A piece that is not the last ends on a byte
// boundary without ending the stream, so the pieces joined are one stream. Not ok when zlib fails.
CPngRowWriter::CPiece DeflatePiece(const uint8_t* window, std::size_t windowSize, const uint8_t* data,
                                   std::size_t size, bool last, int level)
{
    CPngRowWriter::CPiece piece;
    piece.length = size;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return piece;
    bool ok = windowSize == 0 || deflateSetDictionary(&stream, window, uInt(windowSize)) == Z_OK;
    // The output grows as it comes: a drawing's rows deflate to a small part of their size.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    constexpr std::size_t kOutputStep = 64 * 1024;
    int result = Z_OK;
    while (ok) {
        const std::size_t written = piece.deflated.size();
        try {
            piece.deflated.resize(written + kOutputStep);
        } catch (const std::bad_alloc&) {
            ok = false;
            break;
        }
        stream.next_out = reinterpret_cast<Bytef*>(piece.deflated.data() + written);
        stream.avail_out = uInt(kOutputStep);
        result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        piece.deflated.resize(written + kOutputStep - stream.avail_out);
        if (result == Z_STREAM_ERROR) ok = false;
        // Done once all was taken and the output had room to spare (the flush is then complete).
        if (last ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0) break;
    }
    ok = ok && stream.avail_in == 0;
    piece.deflated.shrink_to_fit();
    deflateEnd(&stream);
    piece.adler = uint32_t(adler32_z(1, data, size));
    piece.ok = ok;
    return piece;
}

// The zlib stream of the pieces: its header, the pieces, the checksum of all the data.
QByteArray JoinPieces(const std::vector<CPngRowWriter::CPiece>& pieces, int level)
{
    std::size_t total = 6;
    for (const CPngRowWriter::CPiece& piece : pieces) {
        if (!piece.ok) return {};
        total += piece.deflated.size();
    }
    QByteArray stream;
    try {
        stream.reserve(qsizetype(total));
    } catch (const std::bad_alloc&) {
        return {};
    }
    // Deflate with a 32 KB window, the level's class, no dictionary, and the header's check.
    const int levelClass = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 || level < 0 ? 2 : 3;
    int header = (0x78 << 8) | (levelClass << 6);
    header += (31 - header % 31) % 31;
    stream.append(char(header >> 8));
    stream.append(char(header & 0xff));
    uLong adler = adler32(0, nullptr, 0);
    for (const CPngRowWriter::CPiece& piece : pieces) {
        stream.append(piece.deflated.data(), qsizetype(piece.deflated.size()));
        adler = adler32_combine(adler, piece.adler, z_off_t(piece.length));
    }
    char check[4];
    qToBigEndian(static_cast<uint32_t>(adler), check);
    stream.append(check, 4);
    return stream;
}

std::size_t ThreadsToUse(unsigned threads)
{
    if (threads == 0) threads = std::thread::hardware_concurrency();
    return std::max(1u, threads);
}

} // namespace

CPngRowWriter::CPngRowWriter(int width, int height, int dotsPerMeter, std::size_t pieceBytes, unsigned threads)
    : m_width(width), m_height(height), m_dotsPerMeter(dotsPerMeter), m_threads(ThreadsToUse(threads))
{
    if (width <= 0 || height <= 0) return;
    const std::size_t rowBytes = 1 + 3 * std::size_t(width);
    m_rowsPerPiece = std::max<std::size_t>(1, pieceBytes / rowBytes);
    try {
        m_piece.reserve(kWindow + m_rowsPerPiece * rowBytes);
        m_previous.assign(std::size_t(width), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_valid = true;
}

CPngRowWriter::~CPngRowWriter()
{
    for (auto& job : m_sent) job.wait();
}

void CPngRowWriter::SendPiece(bool last)
{
    while (m_sent.size() >= m_threads) TakeOldest();
    // The piece goes to its thread whole; this one keeps the window of its last bytes for the next.
    std::string piece = std::move(m_piece);
    const std::size_t window = m_pieceWindow;
    auto deflate = [window, last](const std::string& bytes) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        return DeflatePiece(data, window, data + window, bytes.size() - window, last, kCompression);
    };
    m_piece = std::string();
    m_pieceWindow = std::min(kWindow, piece.size());
    m_pieceRows = 0;
    try {
        m_piece.reserve(kWindow + m_rowsPerPiece * (1 + 3 * std::size_t(m_width)));
        m_piece.assign(piece, piece.size() - m_pieceWindow, m_pieceWindow);
    } catch (const std::bad_alloc&) {
        m_valid = false;
        return;
    }
    auto bytes = std::make_shared<const std::string>(std::move(piece));
    try {
        m_sent.push_back(std::async(std::launch::async, [deflate, bytes] { return deflate(*bytes); }));
    } catch (const std::system_error&) {
        std::promise<CPiece> here; // no thread to be had: the piece is deflated here
        here.set_value(deflate(*bytes));
        m_sent.push_back(here.get_future());
    }
}

void CPngRowWriter::TakeOldest()
{
    m_pieces.push_back(m_sent.front().get());
    m_sent.pop_front();
    if (!m_pieces.back().ok) m_valid = false;
}

void CPngRowWriter::AddRows(const QImage& rows, int first, int count)
{
    if (!m_valid || rows.width() != m_width) return;
    uint32_t* previous = m_previous.data();
    const std::size_t rowBytes = std::size_t(m_width) * 4;
    for (int r = 0; r < count && m_rowsDone < m_height; ++r, ++m_rowsDone) {
        if (m_pieceRows == m_rowsPerPiece) {
            SendPiece(false);
            if (!m_valid) return;
        }
        const auto* row = reinterpret_cast<const uint32_t*>(rows.constScanLine(first + r));
        const std::size_t at = m_piece.size();
        m_piece.resize(at + 1 + 3 * std::size_t(m_width));
        auto* out = reinterpret_cast<uint8_t*>(m_piece.data()) + at;
        ++m_pieceRows;
        *out++ = 2; // Up: each byte less the one above it (nothing above the first row)
        if (std::memcmp(row, previous, rowBytes) == 0) {
            std::memset(out, 0, std::size_t(m_width) * 3);
            continue;
        }
        for (int x = 0; x < m_width; ++x) {
            const uint32_t now = row[x];
            const uint32_t above = previous[x];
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
    SendPiece(true);
    while (!m_sent.empty()) TakeOldest();
    if (!m_valid) return {};
    QByteArray deflated = JoinPieces(m_pieces, kCompression);
    m_pieces.clear();
    if (deflated.isEmpty()) return {};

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
    for (qsizetype at = 0; at < deflated.size(); at += kChunk)
        AppendChunk(png, "IDAT", deflated.constData() + at, std::min(kChunk, deflated.size() - at));
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace potflow

/*
 * Builds a white bitmap file in memory, field by field, and hands it out as the program's one
 * built-in resource. The Put helpers append the low byte first whatever the machine's byte order,
 * and the calls must keep the order of the header fields. The bitmap is made on the first matching
 * request and kept for the rest of the run.
 */
#include "viewer/DefaultPicture.h"

#include "viewer/Resource.h"

#include <cstdint>
#include <cstring>

namespace potflow {

namespace {

constexpr int32_t kWidth = 851;
constexpr int32_t kHeight = 519;
constexpr int32_t kBitsPerPixel = 24;

void Put16(QByteArray& data, uint16_t value)
{
    data.append(static_cast<char>(value & 0xFF));
    data.append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& data, uint32_t value)
{
    for (int i = 0; i < 4; ++i) data.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

QByteArray MakeWhiteBitmap()
{
    // 851 pixels take 2553 bytes, which round up to a stride of 2556; 519 such rows make 1326564
    // pixel bytes.
    const int32_t stride = ((kWidth * kBitsPerPixel + 31) / 32) * 4; // rows are padded to 4 bytes
    const uint32_t pixelBytes = static_cast<uint32_t>(stride) * kHeight;
    constexpr uint32_t kHeaders = 14 + 40;

    QByteArray data;
    data.reserve(static_cast<qsizetype>(kHeaders + pixelBytes));
    // File header.
    data.append("BM", 2);
    Put32(data, kHeaders + pixelBytes);
    Put32(data, 0);
    Put32(data, kHeaders);
    // Info header: bottom-up rows, no compression, 96 dots per inch.
    Put32(data, 40);
    Put32(data, static_cast<uint32_t>(kWidth));
    Put32(data, static_cast<uint32_t>(kHeight));
    Put16(data, 1);
    Put16(data, kBitsPerPixel);
    Put32(data, 0);
    Put32(data, pixelBytes);
    Put32(data, 3780);
    Put32(data, 3780);
    Put32(data, 0);
    Put32(data, 0);
    // Pixels: every colour byte white, the row padding zero.
    QByteArray row(stride, '\0');
    std::memset(row.data(), 0xFF, static_cast<size_t>(kWidth) * 3);
    for (int32_t y = 0; y < kHeight; ++y) data.append(row);
    return data;
}

} // namespace

const QByteArray* FindProgramResource(int id, const char* type)
{
    // The comparison is case-sensitive, so "jpg" finds nothing; a null type is refused before
    // strcmp reads it.
    if (id != IDR_DEFAULT_PICTURE || !type || std::strcmp(type, "JPG") != 0) return nullptr;
    static const QByteArray defaultPicture = MakeWhiteBitmap();
    return &defaultPicture;
}

} // namespace potflow

#include "domain/GifWriter.h"

#include <algorithm>

namespace potflow {

namespace {

// Codes 0 ... 127 are the pixels themselves; 128 clears the table, 129 ends the data.
constexpr int kMinimumCodeSize = 7;
constexpr uint8_t kClearCode = 1 << kMinimumCodeSize;
constexpr uint8_t kEndCode = kClearCode + 1;
// Pixels between two clear codes. Each code after the first adds an entry to the decoder's table;
// this many keep the table below 256 entries, so every code stays 8 bits wide, with room to spare
// for decoders that widen the codes one entry early.
constexpr int kPixelsPerClear = 120;

void PutWord(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

std::string EncodeGif(const CGifImage& image)
{
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) return "";
    if (image.pixels.size() != count) return "";
    if (image.palette.empty() || image.palette.size() > kClearCode) return "";
    for (uint8_t index : image.pixels)
        if (index >= image.palette.size()) return "";
    if (image.transparentIndex >= static_cast<int>(image.palette.size())) return "";

    // The colour table holds a power of two entries, at least two.
    int tableBits = 1;
    while ((1u << tableBits) < image.palette.size()) ++tableBits;

    std::string out = "GIF89a";
    PutWord(out, image.width);
    PutWord(out, image.height);
    out += static_cast<char>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)); // global table, its size
    out += '\0';                                                                 // background colour
    out += '\0';                                                                 // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const COLORREF color = i < static_cast<int>(image.palette.size()) ? image.palette[i] : 0;
        out += static_cast<char>(GetRValue(color));
        out += static_cast<char>(GetGValue(color));
        out += static_cast<char>(GetBValue(color));
    }

    if (image.transparentIndex >= 0) {
        out += "\x21\xF9\x04";
        out += '\x01'; // a transparent colour, no disposal, no user input
        PutWord(out, 0);
        out += static_cast<char>(image.transparentIndex);
        out += '\0';
    }

    out += '\x2C';
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, image.width);
    PutWord(out, image.height);
    out += '\0'; // no local table, not interlaced

    std::string codes;
    codes.reserve(count + count / kPixelsPerClear + 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % kPixelsPerClear == 0) codes += static_cast<char>(kClearCode);
        codes += static_cast<char>(image.pixels[i]);
    }
    codes += static_cast<char>(kEndCode);

    out += static_cast<char>(kMinimumCodeSize);
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, codes.size() - at);
        out += static_cast<char>(length);
        out.append(codes, at, length);
    }
    out += '\0';
    out += '\x3B';
    return out;
}

} // namespace potflow

/*
 * Packs palette-indexed frames into the bytes of a looping GIF, built up in one string from
 * signature to trailer. Encode checks all its input first, then writes the palette and, for each
 * frame, its delay, its rectangle and the pixels that Lzw compresses. Lzw hands codes of growing
 * width to a CBitWriter, which cuts them into length-prefixed blocks. A frame after the first is
 * stored as a change to the one before, so the order of the frames matters.
 */
#include "share/AnimatedGif.h"

#include <algorithm>

namespace potflow {

namespace {

// Low byte first, as GIF stores its 16-bit numbers: 300 (0x012C) becomes 2C 01.
void Word(std::string& out, int value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Codes packed from the lowest bit up, cut into sub-blocks of at most 255 bytes.
class CBitWriter {
public:
    void Code(unsigned code, int width)
    {
        m_bits |= static_cast<std::uint64_t>(code) << m_count;
        m_count += width;
        // Fewer than 8 bits stay behind after this loop, so even a 12-bit code fills the 64-bit
        // buffer to no more than 19 bits.
        while (m_count >= 8) {
            m_bytes += static_cast<char>(m_bits & 0xff);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    std::string Blocks()
    {
        // The last partial byte goes out with zeros in its unused high bits, so this has to come
        // after the final Code call.
        if (m_count > 0) m_bytes += static_cast<char>(m_bits & 0xff);
        m_count = 0;
        std::string blocks;
        // 600 bytes become blocks of 255, 255 and 90, each led by its length.
        for (std::size_t at = 0; at < m_bytes.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, m_bytes.size() - at);
            blocks += static_cast<char>(size);
            blocks.append(m_bytes, at, size);
        }
        return blocks + '\0';
    }

private:
    std::uint64_t m_bits = 0;
    int m_count = 0;
    std::string m_bytes;
};

} // namespace

std::string CAnimatedGif::Lzw(const std::vector<std::uint8_t>& pixels, int minimumCodeSize)
{
    const unsigned clear = 1u << minimumCodeSize;
    const unsigned end = clear + 1;
    // The code of each string plus one more pixel: next[code * 256 + pixel], 0 for none (no string
    // ever gets a code below end + 1).
    std::vector<std::uint16_t> next(4096 * 256, 0);
    CBitWriter writer;
    int width = minimumCodeSize + 1;
    unsigned last = end; // the highest code given
    writer.Code(clear, width);
    int current = -1;
    for (const std::uint8_t pixel : pixels) {
        if (current < 0) {
            current = pixel;
            continue;
        }
        // `current` is the code of the string matched so far. While the table knows that string
        // plus this pixel, the match grows and nothing is written.
        const std::size_t slot = static_cast<std::size_t>(current) * 256 + pixel;
        if (next[slot] != 0) {
            current = next[slot];
            continue;
        }
        writer.Code(static_cast<unsigned>(current), width);
        // The longer string gets its number only after its prefix is written. With a minimum size
        // of 2 the first number is 6, and giving out 8 widens the following codes from 3 to 4
        // bits.
        next[slot] = static_cast<std::uint16_t>(++last);
        if (last >= (1u << width) && width < 12) ++width;
        if (last == 4095) {
            // The table is full: start again, as the reader will on the clear code.
            writer.Code(clear, width);
            std::fill(next.begin(), next.end(), 0);
            width = minimumCodeSize + 1;
            last = end;
        }
        // The code just written does not cover this pixel, so it starts the next string, also
        // after a clear code.
        current = pixel;
    }
    if (current >= 0) writer.Code(static_cast<unsigned>(current), width);
    writer.Code(end, width);
    return static_cast<char>(minimumCodeSize) + writer.Blocks();
}

std::string CAnimatedGif::Encode(int width, int height, const std::vector<std::uint32_t>& palette,
                                 const std::vector<CFrame>& frames)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || frames.empty() || palette.empty() ||
        palette.size() > 256)
        return "";
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (const CFrame& frame : frames) {
        if (frame.pixels.size() != count || frame.delay < 0 || frame.delay > 65535) return "";
        for (const std::uint8_t index : frame.pixels)
            if (index >= palette.size()) return "";
    }
    // Five colours give 3 bits, and so a table of 8 entries; the entries past the palette are
    // written as black.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    // GIF's LZW needs a minimum code size of 2, even for a palette of two colours.
    const int minimumCodeSize = std::max(2, bits);

    std::string gif = "GIF89a";
    Word(gif, width);
    Word(gif, height);
    gif += static_cast<char>(0x80 | 0x70 | (bits - 1)); // a global palette of 2^bits colours
    gif += '\0';                                         // background colour
    gif += '\0';                                         // square pixels
    for (std::size_t i = 0; i < (1u << bits); ++i) {
        const std::uint32_t colour = i < palette.size() ? palette[i] : 0;
        gif += static_cast<char>((colour >> 16) & 0xff);
        gif += static_cast<char>((colour >> 8) & 0xff);
        gif += static_cast<char>(colour & 0xff);
    }
    // Played in a loop, for ever.
    gif += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    const std::vector<std::uint8_t>* previous = nullptr;
    for (const CFrame& frame : frames) {
        int left = 0, top = 0, right = width - 1, bottom = height - 1;
        if (previous) {
            // Only the rectangle that changed; a frame like the one before keeps one pixel.
            left = width;
            // The bounds start inside out, so that the first differing pixel sets all four.
            top = height;
            right = -1;
            bottom = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * width + x;
                    if (frame.pixels[at] == (*previous)[at]) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            if (right < 0) left = right = top = bottom = 0;
        }
        // Graphic control: the frame is left in place under the next one, for its delay.
        gif += std::string("\x21\xf9\x04\x04", 4);
        Word(gif, frame.delay);
        gif += std::string("\x00\x00", 2);
        gif += '\x2c';
        Word(gif, left);
        Word(gif, top);
        Word(gif, right - left + 1);
        Word(gif, bottom - top + 1);
        gif += '\0';
        std::vector<std::uint8_t> part;
        part.reserve(static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(bottom - top + 1));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) part.push_back(frame.pixels[static_cast<std::size_t>(y) * width + x]);
        gif += Lzw(part, minimumCodeSize);
        // The next frame is compared with this whole frame, not with the stored part, because the
        // whole frame is what the viewer then has on screen.
        previous = &frame.pixels;
    }
    return gif + '\x3b';
}

} // namespace potflow

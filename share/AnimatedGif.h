#pragma once
// CAnimatedGif: an animated GIF89a file, as every browser, forum and picture viewer plays it: one
// palette of up to 256 colours for all frames, each frame shown for its own time, the whole played
// in a loop. Each frame after the first is stored as the rectangle in which it differs from the one
// before (kept underneath), and the pixels are coded with variable-width LZW, so that a replay of
// a hand stays small enough to post.

#include <cstdint>
#include <string>
#include <vector>

namespace potflow {

class CAnimatedGif {
public:
    struct CFrame {
        int delay = 100;                // hundredths of a second
        std::vector<std::uint8_t> pixels; // width x height palette indices, row by row from the top
    };

    // The bytes of the file; empty when the frames are not well formed (no frame, a size of 0 or
    // beyond 65535, a pixel count that does not match, no palette or more than 256 colours, an
    // index outside the palette, a delay outside 0..65535).
    static std::string Encode(int width, int height, const std::vector<std::uint32_t>& palette /* 0xRRGGBB */,
                              const std::vector<CFrame>& frames);

    // The pixels coded with GIF's LZW at that minimum code size (2..8), as data sub-blocks ended
    // by an empty one.
    static std::string Lzw(const std::vector<std::uint8_t>& pixels, int minimumCodeSize);
};

} // namespace potflow

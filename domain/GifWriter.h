#pragma once
// GIF files for the small pictures of the web page. The writer keeps to the plain GIF89a form that
// every browser and picture viewer reads: one image, one global colour table, an optional
// transparent colour, and image data coded with 8-bit codes and a clear code often enough that the
// code width never grows. The files come out larger than a compressing coder would make them,
// which does not matter at the pictures' sizes.

#include "platform/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace potflow {

struct CGifImage {
    int width = 0;
    int height = 0;
    // At most 128 colours (the 8-bit codes leave the upper half for the coder's own codes).
    std::vector<COLORREF> palette;
    // The palette index that shows what lies under the picture; -1 for none.
    int transparentIndex = -1;
    // width x height palette indices, row by row from the top.
    std::vector<uint8_t> pixels;
};

// The bytes of the GIF file; empty when the image is not well formed (no size, sizes beyond the
// format's 65535, a pixel count that does not match, no palette or too large a one, an index
// outside the palette).
std::string EncodeGif(const CGifImage& image);

} // namespace potflow

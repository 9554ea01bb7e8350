// Fuzz target: arbitrary bytes through the picture decoders that run inside the viewer: raster
// pictures, the metafile converter's answer and the SVG it carries.

#include "fuzz/FuzzPictureChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    potflow::fuzz::PreparePictureChecks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault =
        potflow::fuzz::CheckPicture(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "picture check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

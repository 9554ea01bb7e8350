#pragma once
// Properties that must hold for whatever bytes reach the viewer's picture decoders in the viewer's
// own process: a picture file's bytes (raster pictures are decoded there), the answer of the child
// process that converts metafiles, and the SVG text such an answer carries. The metafile
// converters themselves run only in that child, where a crash or a hang costs nothing but the
// picture; they are not called here.
//
// CheckPicture returns "" when everything held, else a description of the first thing that broke:
//   - the bytes decode the same way twice (the same size, or no picture both times);
//   - a decoded picture has a positive natural size and its size at 96 dots per inch fits an int;
//   - it draws on a small canvas, stretched, zoomed in and out, without failing;
//   - an answer of the child is read only when it names a positive view box and size, and the
//     SVG it carries is drawn the same way.
// A crash, a hang or a sanitizer report while doing so is a finding too.

#include <string>
#include <string_view>

namespace potflow::fuzz {

// Makes what the checks need once: without one, an application object on the offscreen platform.
// The checks start no child process: metafiles are left unconverted, as when the child fails.
void PreparePictureChecks();

std::string CheckPicture(std::string_view bytes);

} // namespace potflow::fuzz

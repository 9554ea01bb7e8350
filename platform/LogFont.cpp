/*
 * Cuts a font face name to its character limit without splitting a multi-byte UTF-8 character.
 */
#include "platform/LogFont.h"

#include <algorithm>

namespace potflow {

void LOGFONT::SetFaceName(const std::string& face)
{
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < face.size() && chars < kMaxFaceName) {
        unsigned char c = static_cast<unsigned char>(face[i]);
        // The lead byte gives the length; a stray continuation byte counts as one character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i += len;
        ++chars;
    }
    // A sequence broken off at the end can carry i past the text.
    lfFaceName = face.substr(0, std::min(i, face.size()));
}

} // namespace potflow

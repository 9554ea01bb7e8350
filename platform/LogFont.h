#pragma once
// A logical font description: what the user picks in a font dialog and what a surface creates
// fonts from. Height follows the usual sign rule: negative is the character height in pixels,
// positive the cell height, zero a default size.

#include <cstdint>
#include <string>

namespace potflow {

constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr int32_t FW_BLACK = 900;

constexpr uint8_t DEFAULT_CHARSET = 1;

struct LOGFONT {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName; // at most 31 characters (see SetFaceName)

    static constexpr std::size_t kMaxFaceName = 31;

    // Stores the face name cut to 31 characters (counted in UTF-8 code points).
    void SetFaceName(const std::string& face);

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

} // namespace potflow

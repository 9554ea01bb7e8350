#pragma once
// Colours as 0x00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23.

#include <cstdint>

namespace potflow {

using COLORREF = uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

// The system colours the core asks for; the platform answers with its own palette.
enum class SystemColor { Window, ButtonShadow, ButtonFace, WindowText, Highlight };

} // namespace potflow

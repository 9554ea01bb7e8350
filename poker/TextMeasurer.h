#pragma once
// CTextMeasurer: how wide and how high a text comes out, for whoever places boxes by their texts.
// It measures on the surface it is given (the screen, so that a drawing made here looks right on
// it); without one (tests, command-line tools before a screen exists) it estimates with an average
// advance that is generous for Arial, so that a box sized by the estimate is never too narrow where
// it is measured later.

#include "platform/LogFont.h"

#include <string>

namespace potflow {

class CDrawingSurface;

class CTextMeasurer {
public:
    // Measures on `surface`; null estimates.
    explicit CTextMeasurer(CDrawingSurface* surface) : m_surface(surface) {}

    // Whether texts are measured rather than estimated.
    bool Measures() const { return m_surface != nullptr; }
    // The width of a one-line text in the font.
    int Width(const std::string& text, const LOGFONT& font) const;
    // The height the text needs word-wrapped to `width` in the font; 0 when there is no surface.
    int WrappedHeight(const std::string& text, const LOGFONT& font, int width) const;

private:
    CDrawingSurface* m_surface;
};

} // namespace potflow

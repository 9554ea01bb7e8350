/*
 * Measures texts on the surface when there is one, selecting the font for the call and putting the
 * previous one back; without a surface a width is estimated from the character count.
 */
#include "poker/TextMeasurer.h"

#include "platform/DrawingSurface.h"

#include <cmath>
#include <cstdlib>

namespace potflow {

namespace {

int CodePoints(const std::string& text)
{
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so an accented letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

int CTextMeasurer::Width(const std::string& text, const LOGFONT& font) const
{
    if (m_surface) {
        const LOGFONT previous = m_surface->SelectFont(font);
        const int width = m_surface->GetTextExtent(text).cx;
        m_surface->SelectFont(previous);
        return width;
    }
    const double height = std::abs(font.lfHeight);
    const double advance = height * (font.lfWeight >= FW_BOLD ? 0.72 : 0.62);
    // Five characters at height -12, not bold: 5 * 12 * 0.62 = 37.2, rounded up to 38.
    return static_cast<int>(std::ceil(CodePoints(text) * advance));
}

int CTextMeasurer::WrappedHeight(const std::string& text, const LOGFONT& font, int width) const
{
    if (!m_surface) return 0;
    const LOGFONT previous = m_surface->SelectFont(font);
    CRect r(0, 0, width, 0);
    m_surface->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_TOP);
    m_surface->SelectFont(previous);
    return r.Height();
}

} // namespace potflow

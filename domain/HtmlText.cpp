/*
 * Turns drawing values into text ready for HTML and measures text against the screen surface. The
 * escaping functions share one character-by-character pass, HtmlEscapeChars, and add their own
 * step before or after it.
 */
#include "domain/HtmlText.h"

#include "platform/DrawingSurface.h"
#include "platform/LogFont.h"
#include "platform/Shell.h"
#include "platform/Text.h"

namespace potflow {

std::string ColorToHex(COLORREF color)
{
    return Format("%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

std::string HtmlEscapeChars(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Line breaks are replaced after escaping; the other order would turn each "<br>" into
// "&lt;br&gt;".
std::string HtmlEscapeText(const std::string& text) { return ReplaceAll(HtmlEscapeChars(text), "\r\n", "<br>"); }

std::string HtmlFontName(const std::string& fontName)
{
    // Semicolons go first because the references themselves end in one: "A;&B" becomes "A&amp;B".
    std::string name;
    for (char c : fontName)
        if (c != ';') name += c;
    return HtmlEscapeChars(name);
}

int MeasureScreenTextWidth(const std::string& text, int height, int weight, const std::string& face)
{
    CDrawingSurface* dc = Shell().GetScreenSurface();
    if (!dc) return 0;
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.SetFaceName(face);
    // The surface is shared, so its earlier font is put back after measuring.
    const LOGFONT previous = dc->SelectFont(font);
    const int width = dc->GetTextExtent(text).cx;
    dc->SelectFont(previous);
    return width;
}

} // namespace potflow

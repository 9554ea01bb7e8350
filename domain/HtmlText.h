#pragma once
// The texts of the web page of a drawing: colours as the page writes them, escaping of the texts a
// drawing puts into the page, and the width a text takes on the screen (to place it on the page as
// the editor places it).
//
// Every text that comes from the drawing (titles, rows, labels, font names, the page title) goes
// through one of the escapes before it is put into the page, so that a drawing cannot bring markup
// or script into it.

#include "platform/Color.h"

#include <string>

namespace potflow {

// Six lower-case hexadecimal digits, red, green, blue (0x008AFFBC gives "bcff8a").
std::string ColorToHex(COLORREF color);

// Note and label texts: "&", "<", ">", '"' and "'" become character references ("&amp;", "&lt;",
// "&gt;", "&quot;", "&#39;"), then every carriage-return line-feed pair becomes "<br>".
std::string HtmlEscapeText(const std::string& text);

// Every other text of the page: the same character references, line ends left as they are.
std::string HtmlEscapeChars(const std::string& text);

// A font name as the page puts it into a style attribute: escaped, and without ";", which would
// end the font declaration and let the name add declarations of its own.
std::string HtmlFontName(const std::string& fontName);

// The pixel width of a one-line text in a font of this height, weight and face, measured on the
// screen; 0 when there is no screen.
int MeasureScreenTextWidth(const std::string& text, int height, int weight, const std::string& face);

} // namespace potflow

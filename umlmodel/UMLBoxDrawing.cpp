#include "umlmodel/UMLBoxDrawing.h"

#include "platform/DrawingSurface.h"
#include "platform/Text.h"
#include "poker/BoxSizing.h"

#include <algorithm>
#include <vector>

namespace potflow::umlbox {

namespace {

// Splits at every occurrence of the separator, keeping empty parts.
std::vector<std::string> SplitAll(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

int Scaled(double value, double zoom) { return static_cast<int>(value * zoom + 0.5); }

int MeasureScreenWrappedWidth(const std::string& text, const LOGFONT& font, int width)
{
    CDrawingSurface* screen = GetMeasureSurface();
    if (!screen) return 0;
    const LOGFONT previous = screen->SelectFont(font);
    // Break the text the way word-wrapped drawing does: at blanks, greedily, a line break also
    // ending a line; the result is the widest line.
    int widest = 0;
    for (const std::string& paragraph : SplitAll(ReplaceAll(text, "\r\n", "\n"), '\n')) {
        std::string current;
        for (const std::string& word : SplitAll(paragraph, ' ')) {
            if (word.empty()) continue;
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (!current.empty() && screen->GetTextExtent(candidate).cx > width) {
                widest = std::max(widest, screen->GetTextExtent(current).cx);
                current = word;
            } else {
                current = candidate;
            }
        }
        widest = std::max(widest, screen->GetTextExtent(current).cx);
    }
    screen->SelectFont(previous);
    return widest;
}

} // namespace potflow::umlbox

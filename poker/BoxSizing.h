#pragma once
// Minimum-size rules shared by the poker boxes: boxes keep room for the attach offsets of their
// links, snap their minimum to the 8-unit grid and grow to it, taking their links along.

#include "platform/Geometry.h"
#include "platform/LogFont.h"

#include <string>

namespace potflow {

class CDrawingSurface;
class CDiagramEntity;
class CUMLEntity;

// value / 8 rounded half up, times 8.
int RoundToGrid(int value);

// Raises the height to the largest attach offset of the box's horizontal links and the width to
// that of its vertical links, when the box belongs to a domain container.
CSize RaiseToAttachOffsets(const CUMLEntity& box, CSize size);

// Makes `minimum` the box's minimum size when it differs from the current one; a box that is then
// narrower or lower grows (right and bottom only) and its links follow.
void GrowToMinimumSize(CUMLEntity& box, CSize minimum);

// Gives a freshly copied text box its source's rectangle back. Copying sets the title before the
// rectangle and the font, so the text was measured in a 0 x 0 box and the copy came out taller;
// repeated undo made notes and labels grow each time. The content is measured again afterwards.
void TakeSourceRect(CUMLEntity& copy, const CDiagramEntity& source);

// The screen surface that text is measured on; null when there is no main window.
CDrawingSurface* GetMeasureSurface();

// The width of a one-line text in a font, 0 without a screen.
int MeasureTextWidth(const std::string& text, const LOGFONT& font);
// The height a text needs word-wrapped to `width` in a font, 0 without a screen.
int MeasureWrappedHeight(const std::string& text, const LOGFONT& font, int width, unsigned extraFlags);

// A font's character height times the zoom, rounded half up, kept within +-kMaxFontHeight pixels:
// a damaged file can give any height, and text that tall is never drawn or measured anyway.
constexpr int kMaxFontHeight = 2000;
int ScaleFontHeight(double height, double zoom);

// A font of a face, a character height in pixels and a weight (everything else 0).
LOGFONT MakeFont(const std::string& face, int height, int weight, bool italic = false, bool underline = false);

} // namespace potflow

#pragma once
// What notes and picture boxes share: the page with the folded corner and the room its text needs.

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/LogFont.h"

namespace potflow {

class CDrawingSurface;
class CUMLEntity;

// The page (L, T), (R - cut, T), (R, T + cut), (R, B), (L, B) filled with the background colour, the
// fold, and the title word-wrapped on an opaque background in the given font and colour, with "&"
// prefix processing.
void DrawPage(CDrawingSurface& dc, CRect rect, const CUMLEntity& box, const LOGFONT& font, COLORREF textColor);

// The minimum a page's text needs at the box's width, measured in the font it is drawn with at zoom
// 1, at least the default size and the links' attach offsets, snapped to the grid; the box grows to
// it. An empty text changes nothing.
void UpdatePageMinimumSize(CUMLEntity& box, const LOGFONT& font);

} // namespace potflow

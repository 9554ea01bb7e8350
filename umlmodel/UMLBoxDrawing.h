#pragma once
// Small helpers shared by the class-model boxes: zoomed pixel sizes and the width a title needs
// when it is word-wrapped.

#include "platform/LogFont.h"

#include <string>

namespace potflow::umlbox {

// A size in paper units at a zoom, in whole device pixels (rounded half up).
int Scaled(double value, double zoom);

// The width a text needs when word-wrapped at blanks into the given width: the widest line, where a
// word wider than the width stands on its own line (and so widens the text). Measured on the
// screen; 0 without one.
int MeasureScreenWrappedWidth(const std::string& text, const LOGFONT& font, int width);

} // namespace potflow::umlbox

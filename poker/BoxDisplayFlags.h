#pragma once
// Display flags of the boxes with row sections (a bit set in the domain entity's display flags).

namespace potflow {

constexpr int DISPLAY_ALL = 0;
constexpr int DISPLAY_ONLY_PUBLIC = 1;          // show only rows whose access is public
constexpr int DISPLAY_NO_MARKERS = 2;           // no access markers before the rows
constexpr int DISPLAY_NO_ATTRIBUTES = 4;        // hide the upper rows
constexpr int DISPLAY_NO_OPERATIONS = 8;        // hide the lower rows
constexpr int DISPLAY_NO_PARAMETER_NAMES = 16;  // lower rows without parameter names

} // namespace potflow

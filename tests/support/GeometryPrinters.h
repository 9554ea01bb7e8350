#pragma once
// How a failing comparison prints points and rectangles: "(x, y)" and "(left, top, right, bottom)"
// rather than their bytes. GoogleTest finds these beside the types.

#include "platform/Geometry.h"

#include <ostream>

namespace potflow {

inline void PrintTo(const CPoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

inline void PrintTo(const CSize& size, std::ostream* out) { *out << "(" << size.cx << " x " << size.cy << ")"; }

inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

} // namespace potflow

#pragma once
// Integer geometry in device pixels: points, sizes and rectangles.

#include <algorithm>
#include <cstdint>

namespace potflow {

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int32_t px, int32_t py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int32_t w, int32_t h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    static constexpr int32_t Clamp32(int64_t v)
    {
        return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
    }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    // Differences are taken in 64 bits and kept within int32, so rectangles far out on the paper
    // (a damaged file can place them anywhere) never overflow.
    constexpr int32_t Width() const { return Clamp32(int64_t(right) - left); }
    constexpr int32_t Height() const { return Clamp32(int64_t(bottom) - top); }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty: no area (width or height not positive).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

    // Swap edges so that left <= right and top <= bottom.
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // Half-open: left <= x < right, top <= y < bottom.
    constexpr bool PtInRect(const CPoint& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    // Both keep the edges within int32: a rectangle of a damaged file may lie at its limit.
    constexpr void InflateRect(int64_t dx, int64_t dy)
    {
        left = Clamp32(left - dx);
        top = Clamp32(top - dy);
        right = Clamp32(right + dx);
        bottom = Clamp32(bottom + dy);
    }
    constexpr void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-int64_t(dx), -int64_t(dy)); }

    constexpr void OffsetRect(int64_t dx, int64_t dy)
    {
        left = Clamp32(left + dx);
        right = Clamp32(right + dx);
        top = Clamp32(top + dy);
        bottom = Clamp32(bottom + dy);
    }

    constexpr void SetRectEmpty() { left = top = right = bottom = 0; }

    // Intersection of a and b into *this; returns false (and an empty rectangle) when they do not
    // overlap with a positive area.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }

    // Smallest rectangle holding both (empty rectangles are ignored).
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        if (a.IsRectEmpty()) {
            *this = b;
        } else if (b.IsRectEmpty()) {
            *this = a;
        } else {
            *this = CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom)};
        }
        return !IsRectEmpty();
    }
};

// A sum of pixel values taken in 64 bits and kept within int32, for edges plus margins of
// rectangles that a damaged file can place anywhere on the paper.
constexpr int32_t SaturatingAdd(int64_t a, int64_t b) { return CRect::Clamp32(a + b); }

} // namespace potflow

/*
 * Works out where a drawing lands on paper: its bounds first, then a scale, then a grid of pages.
 * PrintedArea widens what DrawingBounds finds, and Plan turns such an area into a layout. Plan
 * does not apply the page limit itself, so a caller asks WhyNotPrinted before walking the pages
 * with GetOrigin.
 */
#include "app/PrintLayout.h"

#include "domain/UMLEntityContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace potflow {

namespace {

// A paper coordinate in printer dots, rounded to the nearest dot.
int Scaled(int value, double scale) { return static_cast<int>(std::floor(value * scale + 0.5)); }

// Rounds up, in 64 bits because length + page can pass the int range: 2500 dots on pages of 1000
// give 3499 / 1000 = 3. A page without size counts as one.
int PagesFor(int length, int page)
{
    if (page <= 0) return 1;
    return static_cast<int>(std::max<int64_t>(1, (int64_t(length) + page - 1) / page));
}

} // namespace

CPrintLayout CPrintLayout::Plan(const CRect& area, double wholeScale, CSize page)
{
    CPrintLayout layout;
    layout.m_page = page;
    // At least 1, so that an empty area does not divide by zero below.
    const double width = std::max(1, area.Width());
    const double height = std::max(1, area.Height());
    double scale = wholeScale;
    if (page.cx > 0 && page.cy > 0) scale = std::min({wholeScale, page.cx / width, page.cy / height});
    // Rounding to dots must not push the fitted drawing a dot past the page.
    const double readable = wholeScale * kSmallestReadableShare;
    // With a whole scale of 6 and a page 2400 dots wide, an area 1000 wide would fit at 2.4;
    // raised to 3, it makes 3000 dots and takes two columns.
    if (scale < readable) scale = readable;
    layout.m_scale = scale;
    layout.m_target = CRect(Scaled(area.left, scale), Scaled(area.top, scale), Scaled(area.right, scale),
                            Scaled(area.bottom, scale));
    if (layout.m_target.Width() > page.cx || layout.m_target.Height() > page.cy) {
        layout.m_columns = PagesFor(layout.m_target.Width(), page.cx);
        layout.m_rows = PagesFor(layout.m_target.Height(), page.cy);
    }
    return layout;
}

std::string CPrintLayout::WhyNotPrinted() const
{
    if (GetPagesNeeded() <= kMostPages) return "";
    return "it would take " + std::to_string(GetPagesNeeded()) + " pages, more than the " + std::to_string(kMostPages) +
           " a print may have (a box lies far from the others)";
}

CPoint CPrintLayout::GetOrigin(int page) const
{
    if (m_page.cx <= 0 || m_page.cy <= 0) return m_target.TopLeft();
    if (GetPageCount() == 1) {
        // One page: the drawing in the middle of it.
        return CPoint(m_target.left - (m_page.cx - m_target.Width()) / 2,
                      m_target.top - (m_page.cy - m_target.Height()) / 2);
    }
    // With 3 columns, page 4 is column 1 of row 1.
    const int column = page % m_columns;
    const int row = page / m_columns;
    return CPoint(m_target.left + column * m_page.cx, m_target.top + row * m_page.cy);
}

CRect CPrintLayout::PrintedArea(const CUMLEntityContainer& container)
{
    CRect area = DrawingBounds(container);
    area.InflateRect(kMargin, kMargin);
    return area;
}

CRect CPrintLayout::DrawingBounds(const CUMLEntityContainer& container)
{
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i) {
        if (container.IsPlaceholder(entity)) continue;
        const double l = std::min(entity->GetLeft(), entity->GetRight());
        const double r = std::max(entity->GetLeft(), entity->GetRight());
        const double t = std::min(entity->GetTop(), entity->GetBottom());
        const double b = std::max(entity->GetTop(), entity->GetBottom());
        // The first box sets the bounds; starting from the zeros would pull the paper's origin
        // into them.
        if (!any) {
            left = l, top = t, right = r, bottom = b;
            any = true;
        } else {
            left = std::min(left, l), top = std::min(top, t);
            right = std::max(right, r), bottom = std::max(bottom, b);
        }
    }
    // Kept well inside the int range, so that a damaged file cannot overflow the page's sums.
    constexpr double kLimit = 1e8;
    // Left and top round down, right and bottom up, so the whole units still enclose the boxes:
    // 10.4 to 20.2 becomes 10 to 21. NaN and infinity become 0 before the clamp.
    auto whole = [kLimit](double v, bool up) {
        if (!std::isfinite(v)) return 0;
        v = std::clamp(v, -kLimit, kLimit);
        return static_cast<int>(up ? std::ceil(v) : std::floor(v));
    };
    if (!any) return CRect();
    return CRect(whole(left, false), whole(top, false), whole(right, true), whole(bottom, true));
}

} // namespace potflow

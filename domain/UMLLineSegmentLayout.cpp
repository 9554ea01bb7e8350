// Where a segment's end labels and decorations stand: worked out once, here, for the editor's
// drawing (and so the page's pictures) and for the web page.

#include "domain/UMLLineSegment.h"

#include <cstdint>

namespace potflow {

bool CUMLLineSegment::AreEndDecorationsAtStart() const { return !IsBoxSide(m_endSide) && IsBoxSide(m_startSide); }

bool CUMLLineSegment::IsArrowAtEnd() const { return !IsBoxSide(m_startSide) && IsBoxSide(m_endSide); }

std::vector<CUMLLineSegment::SLabelPlace> CUMLLineSegment::GetLabelPlaces(
    CRect rect, int hm, int lh, const std::function<int(const std::string&)>& textWidth) const
{
    // Sums in 64 bits, each edge clamped to the int range: a segment near the integer limits
    // overflows int.
    const int64_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, m = hm, h = lh;
    const bool horizontal = IsHorizontal();
    const bool runsDown = T < B;

    struct Label {
        const std::string& text;
        bool atStart;
        bool secondary;
    };
    const Label labels[] = {{m_startLabel, true, false},
                            {m_secondaryStartLabel, true, true},
                            {m_endLabel, false, false},
                            {m_secondaryEndLabel, false, true}};

    std::vector<SLabelPlace> places;
    for (const Label& label : labels) {
        if (label.text.empty()) continue;
        int64_t left = 0, top = 0, right = 0, bottom = 0;
        bool alignRight = true;
        if (horizontal) {
            // Primary labels above the line, secondary ones below; each spans from its own end inwards.
            top = label.secondary ? T + m : T - (h + m);
            bottom = label.secondary ? T + h + m : T - m;
            if (L < R) {
                left = L + m;
                right = R - m;
                alignRight = !label.atStart;
            } else {
                left = R + m;
                right = L - m;
                alignRight = label.atStart;
            }
        } else {
            // Primary labels left of the line, secondary ones right, one line next to their end.
            const int64_t tw = textWidth(label.text);
            left = label.secondary ? L + m : L - 2 * m - tw;
            right = label.secondary ? L + tw + 2 * m : L - m;
            if (label.atStart) {
                top = runsDown ? T : T - h;
                bottom = runsDown ? T + h : T;
            } else {
                top = runsDown ? B - h : B;
                bottom = runsDown ? B : B + h;
            }
        }
        const CRect r(CRect::Clamp32(left), CRect::Clamp32(top), CRect::Clamp32(right), CRect::Clamp32(bottom));
        places.push_back({&label.text, r, alignRight});
    }
    return places;
}

} // namespace potflow

// Where a segment's end labels and decorations stand: worked out once, here, for the editor's
// drawing (and so the page's pictures) and for the web page.

#include "domain/UMLLineSegment.h"

namespace potflow {

bool CUMLLineSegment::AreEndDecorationsAtStart() const { return !IsBoxSide(m_endSide) && IsBoxSide(m_startSide); }

bool CUMLLineSegment::IsArrowAtEnd() const { return !IsBoxSide(m_startSide) && IsBoxSide(m_endSide); }

std::vector<CUMLLineSegment::SLabelPlace> CUMLLineSegment::GetLabelPlaces(
    CRect rect, int hm, int lh, const std::function<int(const std::string&)>& textWidth) const
{
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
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
        CRect r;
        bool alignRight = true;
        if (horizontal) {
            // Primary labels above the line, secondary ones below; each spans from its own end inwards.
            r.top = label.secondary ? T + hm : T - (lh + hm);
            r.bottom = label.secondary ? T + lh + hm : T - hm;
            if (L < R) {
                r.left = L + hm;
                r.right = R - hm;
                alignRight = !label.atStart;
            } else {
                r.left = R + hm;
                r.right = L - hm;
                alignRight = label.atStart;
            }
        } else {
            // Primary labels left of the line, secondary ones right, one line next to their end.
            const int tw = textWidth(label.text);
            r.left = label.secondary ? L + hm : L - 2 * hm - tw;
            r.right = label.secondary ? L + tw + 2 * hm : L - hm;
            if (label.atStart) {
                r.top = runsDown ? T : T - lh;
                r.bottom = runsDown ? T + lh : T;
            } else {
                r.top = runsDown ? B - lh : B;
                r.bottom = runsDown ? B : B + lh;
            }
        }
        places.push_back({&label.text, r, alignRight});
    }
    return places;
}

} // namespace potflow

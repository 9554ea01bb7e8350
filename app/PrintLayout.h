#pragma once
// CPrintLayout: where a drawing goes on printed pages. What is printed is what the drawing uses,
// the rectangle around its boxes with a margin, not the whole paper: on a page that holds it at
// whole printer dots per screen dot it is printed at that scale, centred; on a smaller page it is
// scaled down until it fits, never up. A drawing that would then print at less than half its size
// on screen, too small to read, is printed at half its size instead, across as many pages as it
// needs, in rows from the top left.

#include "platform/Geometry.h"

#include <algorithm>
#include <climits>
#include <string>

namespace potflow {

class CUMLEntityContainer;

class CPrintLayout {
public:
    // Paper units printed around the drawing's boxes, as around an exported picture.
    static constexpr int kMargin = 16;
    // The smallest share of its screen size a drawing is printed at; smaller, it spans pages.
    static constexpr double kSmallestReadableShare = 0.5;
    // The most pages a print may have. A drawing spread wider (a box far from all others, in a
    // damaged file) is not printed: its pages would not end.
    static constexpr long long kMostPages = 10000;

    // The drawing's rectangle (paper units), the whole-number print scale and the printable part
    // of a page in printer dots.
    static CPrintLayout Plan(const CRect& area, double wholeScale, CSize page);
    // The rectangle around every entity but placeholders, in paper units (a segment counts with
    // its line); an empty rectangle at the origin when there is none.
    static CRect DrawingBounds(const CUMLEntityContainer& container);
    // The part of the paper that is printed: the drawing bounds with the margin on every side.
    static CRect PrintedArea(const CUMLEntityContainer& container);

    double GetScale() const { return m_scale; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // The pages the drawing needs, and (those beyond the int range left out) the pages of the print.
    long long GetPagesNeeded() const { return static_cast<long long>(m_columns) * m_rows; }
    int GetPageCount() const { return static_cast<int>(std::min<long long>(GetPagesNeeded(), INT_MAX)); }
    // Why the drawing is not printed (more pages than kMostPages), to follow "The drawing could not
    // be printed: "; empty when it is.
    std::string WhyNotPrinted() const;
    // The printed area at the scale, in printer dots from the paper's origin: the rectangle the
    // editor prints into.
    CRect GetTarget() const { return m_target; }
    // The window origin that puts a page's part of the target at the page's top left (pages
    // counted from 0, a row at a time).
    CPoint GetOrigin(int page) const;

private:
    double m_scale = 1.0;
    int m_columns = 1;
    int m_rows = 1;
    CRect m_target;
    CSize m_page;
};

} // namespace potflow

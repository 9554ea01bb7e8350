/*
 * Draws a page with a folded corner and its title, and works out the minimum height that title
 * needs. Both paths take the text area from PageTextRect, so the wrap width measured is the one
 * drawn with; a change to the margins belongs there.
 */
#include "poker/PageLayout.h"

#include "domain/UMLEntity.h"
#include "platform/DrawingSurface.h"
#include "poker/BoxSizing.h"

#include <algorithm>

namespace potflow {

namespace {

// Has to round as DrawPage does: a marker width of 16 at zoom 1.1 is 17.6, rounded to 18, half 9.
int HalfCut(const CUMLEntity& box) { return static_cast<int>(box.GetMarkerSize().cx * box.GetZoom() + 0.5) / 2; }

// Where the text of a page goes: inside the frame, below the fold's reach.
CRect PageTextRect(CRect r, int half)
{
    // The extra 1 makes up for halving an odd cut: 17 gives half 8, and 8 + 8 + 1 is 17 again.
    return CRect(SaturatingAdd(r.left, half), SaturatingAdd(r.top, int64_t(half) + half + 1),
                 SaturatingAdd(r.right, -int64_t(half)), SaturatingAdd(r.bottom, -int64_t(half)));
}

} // namespace

void DrawPage(CDrawingSurface& dc, CRect rect, const CUMLEntity& box, const LOGFONT& font, COLORREF textColor)
{
    const int cut = static_cast<int>(box.GetMarkerSize().cx * box.GetZoom() + 0.5);
    const int half = cut / 2;

    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectBrush(CBrush::Solid(box.GetBackgroundColor()));
    // The fold's corners, kept within int32 for pages far out on the paper.
    const int foldLeft = SaturatingAdd(rect.right, -int64_t(cut));
    const int foldBottom = SaturatingAdd(rect.top, cut);
    dc.Polygon({CPoint(rect.left, rect.top), CPoint(foldLeft, rect.top), CPoint(rect.right, foldBottom),
                CPoint(rect.right, rect.bottom), CPoint(rect.left, rect.bottom)});
    dc.MoveTo(CPoint(foldLeft, rect.top));
    dc.LineTo(CPoint(foldLeft, foldBottom));
    dc.LineTo(CPoint(rect.right, foldBottom));

    const std::string text = box.GetTitle();
    if (!text.empty()) {
        CRect textRect = PageTextRect(rect, half);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(box.GetBackgroundColor());
        // The previous font is kept so that it can be selected back after drawing.
        const LOGFONT previous = dc.SelectFont(font);
        dc.SetTextColor(textColor);
        dc.DrawText(text, textRect, DT_WORDBREAK | DT_LEFT | DT_TOP);
        dc.SelectFont(previous);
    }
    dc.SelectStockBrush(StockObject::WhiteBrush);
}

void UpdatePageMinimumSize(CUMLEntity& box, const LOGFONT& font)
{
    const std::string text = box.GetTitle();
    // An empty title leaves the current minimum size as it is.
    if (text.empty()) return;

    const CRect r = box.GetRect();
    const int half = HalfCut(box);
    const CRect textRect = PageTextRect(r, half);
    const int textHeight = MeasureWrappedHeight(text, font, textRect.Width(), 0);
    // Top margin, text and bottom margin: with half 8 and a text height of 40 this is 17 + 40 + 8
    // = 65.
    const int needed = CRect::Clamp32(int64_t(textRect.top) + textHeight + half - r.top);

    const CSize defaultSize = box.GetDefaultSize();
    const CSize raised = RaiseToAttachOffsets(box, CSize(defaultSize.cx, std::max(needed, defaultSize.cy)));
    // The text's room rounds up to the grid, never below what the last line needs.
    const int height = std::max(RoundToGrid(raised.cy), CRect::Clamp32((int64_t(needed) + 7) / 8 * 8));
    GrowToMinimumSize(box, CSize(RoundToGrid(raised.cx), height));
}

} // namespace potflow

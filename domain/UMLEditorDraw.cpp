// CUMLEditor: drawing one package level. The path header, the entities of the level, and the small
// arcs on which a segment hops over an earlier one it crosses.

#include "domain/UMLEditor.h"

#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/DrawingSurface.h"
#include "platform/LogFont.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace potflow {

namespace {

// The colours of the package symbol in the header: the fill of package boxes, with a dark outline.
constexpr COLORREF kPackageIconFill = 0x00FFDDDD;
constexpr COLORREF kPackageIconOutline = RGB(64, 64, 64);

} // namespace

void CUMLEditor::DrawObjects(CDrawingSurface& dc, double zoom)
{
    CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return;
    DrawPackageHeader(dc, zoom);
    CRect clip;
    const bool clipped = dc.GetClipBox(clip);
    // The list itself, in its order: what GetAt hides at other package levels IsShown leaves out.
    // The index knows which of them may draw into the part being painted.
    const CDrawnBoundsIndex* index = clipped ? GetPaintIndex(dc, zoom) : nullptr;
    if (index) {
        std::vector<int>& positions = m_arcPositions;
        index->Query(clip, positions);
        const CDiagramEntityArray& entities = container->GetData();
        for (int position : positions) entities[static_cast<std::size_t>(position)]->DrawAtZoomIfShown(dc, zoom, &clip);
    } else {
        const CShownTest shown = ShownTest();
        for (const auto& entity : container->GetData())
            if (shown(entity.get())) entity->DrawAtZoomIfShown(dc, zoom, clipped ? &clip : nullptr);
    }
    DrawCrossingArcs(dc, zoom, index);
    dc.SelectBrush(CBrush::White());
    dc.SelectPen(CPen::Black());
}

void CUMLEditor::DrawPackageHeader(CDrawingSurface& dc, double zoom)
{
    if (GetCurrentPackage().empty()) return;
    const int s = Truncate(zoom * 4 + 0.5);
    if (!dc.IsPrinting()) {
        const int size = Truncate(zoom * 32 + 0.5);
        DrawPackageIcon(dc, CRect(s, s, s + size, s + size));
    }

    LOGFONT font;
    font.lfHeight = -Truncate(zoom * 12 + 0.5);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.SetFaceName("Arial");
    const LOGFONT oldFont = dc.SelectFont(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
    const std::string path = GetPackagePath();
    const CSize extent = dc.GetTextExtent(path);
    CRect rect(7 * s, s, 7 * s + extent.cx, s + extent.cy);
    dc.DrawText(path, rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
}

void CUMLEditor::DrawPackageIcon(CDrawingSurface& dc, const CRect& rect) const
{
    // A folder with a tab, the way package boxes look, built from two rectangles. It keeps to the
    // upper left of its square so that the path beside it stays clear of it.
    const int w = rect.Width();
    const int h = rect.Height();
    if (w < 8 || h < 8) return;
    const CPen oldPen = dc.SelectPen(CPen::Create(PS_SOLID, 1, kPackageIconOutline));
    const CBrush oldBrush = dc.SelectBrush(CBrush::Solid(kPackageIconFill));
    dc.Rectangle(CRect(rect.left, rect.top, rect.left + w / 4, rect.top + h / 8 + 1));
    dc.Rectangle(CRect(rect.left, rect.top + h / 8, rect.left + w * 5 / 8, rect.top + h / 2));
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CUMLEditor::DrawCrossingArcs(CDrawingSurface& dc, double zoom, const CDrawnBoundsIndex* index)
{
    const CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return;
    std::vector<const CUMLLineSegment*> segments;
    CRect near;
    if (index && dc.GetClipBox(near)) {
        // An arc that shows lies round a crossing near the part being painted, and a crossing lies
        // on both of its segments: only segments whose bounds come that near can have one. They
        // keep their list order, and so do the crossings among them.
        const CSize reach = GetCrossingArcReach(zoom);
        near.NormalizeRect();
        near = CRect(CRect::Clamp32(int64_t(near.left) - reach.cx - 3), CRect::Clamp32(int64_t(near.top) - reach.cy - 3),
                     CRect::Clamp32(int64_t(near.right) + reach.cx + 3),
                     CRect::Clamp32(int64_t(near.bottom) + reach.cy + 3));
        index->Query(near, m_arcPositions);
        const CDiagramEntityArray& entities = container->GetData();
        for (int position : m_arcPositions)
            if (const auto* segment =
                    dynamic_cast<const CUMLLineSegment*>(entities[static_cast<std::size_t>(position)].get()))
                segments.push_back(segment);
    } else {
        const CShownTest shown = ShownTest();
        for (const auto& entity : container->GetData())
            if (const auto* segment = dynamic_cast<const CUMLLineSegment*>(entity.get()))
                if (shown(segment)) segments.push_back(segment);
    }
    if (segments.size() < 2) return;

    const CPen gridPen = CPen::Create(PS_SOLID, 1, GetGridColor());
    const CPen paperPen = CPen::Create(PS_SOLID, 1, GetPaperColor());
    // The gap takes the colour of what shows behind the line; paper has no grid.
    const CPen& erasePen = IsGridVisible() && !dc.IsPrinting() ? gridPen : paperPen;
    dc.SelectBrush(CBrush::Null());

    const CSize marker = GetMarkerSize();
    auto zoomed = [zoom](double v) { return Truncate(v * zoom + 0.5); };

    // The crossings, each as the pair of its two positions in the list, earlier first. A segment
    // crosses only segments of the other direction: each horizontal one is met with the vertical
    // ones whose column lies strictly inside it, found among the vertical ones ordered by column.
    std::vector<std::size_t> verticals;
    for (std::size_t i = 0; i < segments.size(); ++i)
        // A column that is not a number lies inside nothing.
        if (!segments[i]->IsHorizontal() && !std::isnan(segments[i]->GetLeft())) verticals.push_back(i);
    std::stable_sort(verticals.begin(), verticals.end(), [&segments](std::size_t a, std::size_t b) {
        return segments[a]->GetLeft() < segments[b]->GetLeft();
    });
    std::vector<std::pair<std::size_t, std::size_t>> crossings;
    for (std::size_t h = 0; h < segments.size(); ++h) {
        const CUMLLineSegment* horizontal = segments[h];
        if (!horizontal->IsHorizontal()) continue;
        const double y = horizontal->GetTop();
        const double hl = std::min(horizontal->GetLeft(), horizontal->GetRight());
        const double hr = std::max(horizontal->GetLeft(), horizontal->GetRight());
        auto it = std::upper_bound(verticals.begin(), verticals.end(), hl, [&segments](double value, std::size_t v) {
            return value < segments[v]->GetLeft();
        });
        for (; it != verticals.end() && segments[*it]->GetLeft() < hr; ++it) {
            const CUMLLineSegment* vertical = segments[*it];
            const double vt = std::min(vertical->GetTop(), vertical->GetBottom());
            const double vb = std::max(vertical->GetTop(), vertical->GetBottom());
            if (!(vt < y && y < vb)) continue;
            crossings.emplace_back(std::min(h, *it), std::max(h, *it));
        }
    }
    // Drawn in list order of the earlier segment, then of the later one.
    std::sort(crossings.begin(), crossings.end());
    // Arcs outside the part being painted are not drawn.
    CRect clip;
    const bool clipped = dc.GetClipBox(clip);

    for (const auto& [i, j] : crossings) {
        const CUMLLineSegment* a = segments[i];
        const CUMLLineSegment* b = segments[j];
        const CUMLLineSegment* horizontal = a->IsHorizontal() ? a : b;
        const CUMLLineSegment* vertical = a->IsHorizontal() ? b : a;
        const double x = vertical->GetLeft();
        const double y = horizontal->GetTop();

        // The later segment b hops over a on a small half ellipse round the crossing.
        const double halfWidth = marker.cx * zoom;
        const double halfHeight = marker.cy * zoom;
        const CRect r(zoomed(x - halfWidth + 1), zoomed(y - halfHeight + 1), zoomed(x + halfWidth - 1),
                      zoomed(y + halfHeight - 1));
        const int midX = int((int64_t(r.left) + r.right) / 2);
        const int midY = int((int64_t(r.top) + r.bottom) / 2);
        if (clipped) {
            CRect reach = r;
            reach.NormalizeRect();
            if (int64_t(reach.right) + 2 <= clip.left || int64_t(reach.left) - 2 >= clip.right ||
                int64_t(reach.bottom) + 2 <= clip.top || int64_t(reach.top) - 2 >= clip.bottom)
                continue;
        }

        // b is taken out under the arc, except for the one pixel where it meets a, so that a runs
        // on unbroken.
        dc.SelectPen(erasePen);
        if (b->IsHorizontal()) {
            const int row = zoomed(b->GetTop());
            dc.MoveTo(CPoint(r.left, row));
            dc.LineTo(CPoint(midX, row));
            dc.MoveTo(CPoint(midX + 1, row));
            dc.LineTo(CPoint(r.right, row));
        } else {
            const int column = zoomed(b->GetLeft());
            dc.MoveTo(CPoint(column, r.top));
            dc.LineTo(CPoint(column, midY));
            dc.MoveTo(CPoint(column, midY + 1));
            dc.LineTo(CPoint(column, r.bottom));
        }

        dc.SelectPen(CPen::Black());
        dc.SetClipRect(b->IsHorizontal() ? CRect(r.left, r.top, r.right, midY) : CRect(r.left, r.top, midX, r.bottom));
        dc.Ellipse(r);
        dc.ClearClipRect();
    }
}

} // namespace potflow

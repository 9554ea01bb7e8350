// CDiagramEditor: painting a frame and printing.

#include "diagram/DiagramEditor.h"

#include "diagram/DiagramEntityContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace potflow {

void CDiagramEditor::OnPaint(CDrawingSurface& dc)
{
    // The host hands over a surface of the client size that it shows in one piece afterwards, so
    // the whole frame is built before anything appears and the canvas never flickers.
    CRect client = GetClientRect();
    CPoint scroll = GetScrollPosition();
    CSize size = GetVirtualSize();
    double zoom = GetAppliedZoom();
    // A paper as large as a file may state (2147483647) keeps its edge within int.
    CRect total(0, 0, SaturatingAdd(Truncate(size.cx * zoom + 0.5), 1), SaturatingAdd(Truncate(size.cy * zoom + 0.5), 1));

    EraseBackground(dc, client);
    // Zoomed paper coordinates land where they belong with the origin at the scroll position.
    CPoint oldOrigin = dc.SetWindowOrg(scroll);
    // A paint of the whole window checks where every entity draws; a paint of a part trusts
    // what the index knows (see DrawnBoundsIndex.h).
    CRect clip;
    m_paintingWholeWindow = !dc.GetClipBox(clip) ||
                            (int64_t(clip.left) <= scroll.x && int64_t(clip.top) <= scroll.y &&
                             int64_t(clip.right) >= int64_t(scroll.x) + client.Width() &&
                             int64_t(clip.bottom) >= int64_t(scroll.y) + client.Height());
    m_paintingWindow = true;
    struct CEnd {
        bool& painting;
        ~CEnd() { painting = false; }
    } end{m_paintingWindow};
    Draw(dc, total);
    dc.SetWindowOrg(oldOrigin);
}

const CDrawnBoundsIndex* CDiagramEditor::GetPaintIndex(CDrawingSurface& dc, double zoom)
{
    if (!m_container) return nullptr;
    if (m_printing && dc.IsPrinting()) {
        // Every page of a print draws the same drawing at the same zoom: the first page measures
        // every entity, the others only check that the list is the one measured (a shared print,
        // whose drawing does not change, not even that: other threads read the index meanwhile).
        if (m_sharedPrintIndex) return m_sharedPrintIndex;
        if (!m_printIndex) {
            m_printIndex = std::make_shared<CDrawnBoundsIndex>();
        } else if (m_printShared) {
            return m_printIndex.get();
        }
        m_printIndex->Update(*m_container, dc, zoom, false, GetDrawnFilter());
        return m_printIndex.get();
    }
    if (m_drawingPicture && !dc.IsPrinting()) {
        if (!m_pictureIndex) {
            m_pictureIndex = std::make_unique<CDrawnBoundsIndex>();
            m_pictureIndex->Update(*m_container, dc, zoom, false, GetDrawnFilter());
        }
        return m_pictureIndex.get();
    }
    if (!m_paintingWindow || dc.IsPrinting()) return nullptr;
    if (!m_drawnIndex) m_drawnIndex = std::make_unique<CDrawnBoundsIndex>();
    m_drawnIndex->Update(*m_container, dc, zoom, m_paintingWholeWindow, GetDrawnFilter());
    return m_drawnIndex.get();
}

CSize CDiagramEditor::GetMovedAreaMargin(double /*zoom*/) const { return CSize(); }

void CDiagramEditor::RedrawMoved()
{
    CWindowHost* host = GetHost();
    CDrawingSurface* measure = host ? host->GetMeasureSurface() : nullptr;
    const bool scrolled = m_moveScrolled;
    m_moveScrolled = false;
    CRect area;
    bool moved = false;
    const CSize margin = GetMovedAreaMargin(GetAppliedZoom());
    const CPoint scroll = GetScrollPosition();
    const CRect client = GetClientRect();
    // The window shows this much of the zoomed paper; beyond it an area need not grow.
    const CRect shown(CRect::Clamp32(int64_t(client.left) + scroll.x + margin.cx),
                      CRect::Clamp32(int64_t(client.top) + scroll.y + margin.cy),
                      CRect::Clamp32(int64_t(client.right) + scroll.x - margin.cx),
                      CRect::Clamp32(int64_t(client.bottom) + scroll.y - margin.cy));
    if (!m_container || !m_drawnIndex || !measure || scrolled ||
        !m_drawnIndex->GetMovedArea(*m_container, *measure, GetAppliedZoom(), area, moved, GetDrawnFilter(), &shown)) {
        Redraw();
        return;
    }
    // Nothing moved: nothing looks different.
    if (!moved) return;
    // From zoomed paper to client pixels, held within the window.
    const int64_t left = std::max<int64_t>(int64_t(area.left) - margin.cx - scroll.x, client.left);
    const int64_t top = std::max<int64_t>(int64_t(area.top) - margin.cy - scroll.y, client.top);
    const int64_t right = std::min<int64_t>(int64_t(area.right) + margin.cx - scroll.x, client.right);
    const int64_t bottom = std::min<int64_t>(int64_t(area.bottom) + margin.cy - scroll.y, client.bottom);
    if (left >= right || top >= bottom) return;
    RedrawWindow(CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)));
}

void CDiagramEditor::Draw(CDrawingSurface& dc, CRect rect)
{
    double zoom = GetAppliedZoom();
    DrawBackground(dc, rect, zoom);
    if (m_gridVisible) DrawGrid(dc, rect, zoom);
    if (m_marginsVisible) DrawMargins(dc, rect, zoom);
    DrawObjects(dc, zoom);
    if (m_panning) DrawPanningMarker(dc);
}

void CDiagramEditor::Print(CDrawingSurface& dc, CRect rect, double zoom)
{
    // Within one print nothing selects anything between pages: the first page unselects for all.
    if (!m_printing || !m_printUnselected) UnselectAll();
    m_printUnselected = m_printing;
    zoom = std::max(zoom, SMALLEST_APPLIED_ZOOM);
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
}

void CDiagramEditor::BeginPrint(bool shared, const CDrawnBoundsIndex* index)
{
    m_printing = true;
    m_printShared = shared;
    m_printUnselected = shared;
    m_printIndex.reset();
    m_sharedPrintIndex = shared ? index : nullptr;
}

void CDiagramEditor::BeginPicture()
{
    m_drawingPicture = true;
    m_pictureIndex.reset();
}

void CDiagramEditor::EndPicture()
{
    m_drawingPicture = false;
    m_pictureIndex.reset();
}

void CDiagramEditor::EndPrint()
{
    m_printing = false;
    m_printShared = false;
    m_printUnselected = false;
    m_printIndex.reset();
    m_sharedPrintIndex = nullptr;
}

void CDiagramEditor::EraseBackground(CDrawingSurface& dc, CRect rect) { dc.FillSolidRect(rect, m_outsideColor); }

void CDiagramEditor::DrawBackground(CDrawingSurface& dc, CRect rect, double /*zoom*/)
{
    dc.FillSolidRect(rect, m_paperColor);
}

void CDiagramEditor::DrawGrid(CDrawingSurface& dc, CRect rect, double zoom)
{
    CSize size = GetVirtualSize();
    dc.SelectPen(CPen::Create(m_gridPenStyle, 1, m_gridColor));

    // A grid dimension of no size has no lines (and would divide by zero). Lines left of or above
    // what is painted are not drawn: a paper of a damaged file may hold hundreds of millions.
    CRect clip;
    bool clipped = dc.GetClipBox(clip);
    if (!clipped && !dc.IsPrinting()) {
        // Without a clip box, the window's part of the paper.
        const CPoint scroll = GetScrollPosition();
        const CRect client = GetClientRect();
        clip = CRect(scroll.x, scroll.y, SaturatingAdd(scroll.x, client.Width()), SaturatingAdd(scroll.y, client.Height()));
        clipped = true;
    }
    auto firstLine = [&](int edge, int grid) {
        if (!clipped || grid * zoom <= 0) return 0;
        return std::max(1, Truncate(std::floor(edge / (grid * zoom)))) - 1;
    };
    if (m_gridSize.cx > 0) {
        int columns = size.cx / m_gridSize.cx;
        for (int i = firstLine(clip.left, m_gridSize.cx); i <= columns; ++i) {
            int x = Truncate(static_cast<double>(m_gridSize.cx) * i * zoom + 0.5);
            if (clipped && x > clip.right) break;
            dc.MoveTo(CPoint(x, 0));
            dc.LineTo(CPoint(x, rect.Height()));
        }
    }
    if (m_gridSize.cy > 0) {
        int rows = size.cy / m_gridSize.cy;
        for (int j = firstLine(clip.top, m_gridSize.cy); j <= rows; ++j) {
            int y = Truncate(static_cast<double>(m_gridSize.cy) * j * zoom + 0.5);
            if (clipped && y > clip.bottom) break;
            dc.MoveTo(CPoint(0, y));
            dc.LineTo(CPoint(rect.Width(), y));
        }
    }
    dc.SelectPen(CPen::Black());
}

void CDiagramEditor::DrawMargins(CDrawingSurface& dc, CRect rect, double zoom)
{
    dc.SelectPen(CPen::Create(PS_SOLID, 0, m_marginColor));
    int xl = SaturatingAdd(rect.left, Truncate(m_marginLeft * zoom + 0.5));
    int yt = SaturatingAdd(rect.top, Truncate(m_marginTop * zoom + 0.5));
    int xr = SaturatingAdd(int64_t(rect.right) - Truncate(m_marginRight * zoom + 0.5), -1);
    int yb = SaturatingAdd(int64_t(rect.bottom) - Truncate(m_marginBottom * zoom + 0.5), -1);
    if (m_marginLeft != 0) {
        dc.MoveTo(CPoint(xl, yt));
        dc.LineTo(CPoint(xl, yb));
    }
    if (m_marginRight != 0) {
        dc.MoveTo(CPoint(xr, yt));
        dc.LineTo(CPoint(xr, yb));
    }
    if (m_marginTop != 0) {
        dc.MoveTo(CPoint(xl, yt));
        dc.LineTo(CPoint(xr, yt));
    }
    if (m_marginBottom != 0) {
        dc.MoveTo(CPoint(xl, yb));
        dc.LineTo(CPoint(xr, yb));
    }
    dc.SelectPen(CPen::Black());
}

void CDiagramEditor::DrawObjects(CDrawingSurface& dc, double zoom)
{
    if (!m_container) return;
    CRect clip;
    const bool clipped = dc.GetClipBox(clip);
    if (clipped) {
        if (const CDrawnBoundsIndex* index = GetPaintIndex(dc, zoom)) {
            index->Query(clip, m_paintPositions);
            const CDiagramEntityArray& entities = m_container->GetData();
            for (int position : m_paintPositions)
                entities[static_cast<std::size_t>(position)]->DrawAtZoomIfShown(dc, zoom, &clip);
            return;
        }
    }
    for (const auto& entity : m_container->GetData()) entity->DrawAtZoomIfShown(dc, zoom, clipped ? &clip : nullptr);
}

void CDiagramEditor::DrawPanningMarker(CDrawingSurface& dc)
{
    CPoint scroll = GetScrollPosition();
    int px = m_panningOrigin.x + scroll.x;
    int py = m_panningOrigin.y + scroll.y;

    dc.SelectPen(CPen::Create(PS_SOLID, 0, RGB(128, 128, 128)));
    dc.SelectBrush(CBrush::White());
    CRect ring(px - PANNING_STEP, py - PANNING_STEP, px + PANNING_STEP, py + PANNING_STEP);
    dc.Ellipse(ring);

    CRect dot = ring;
    dot.DeflateRect(12, 12);
    dc.SelectBrush(CBrush::LightGray());
    dc.Ellipse(dot);
    dc.SelectBrush(CBrush::White());
    dc.SelectPen(CPen::Black());
}

} // namespace potflow

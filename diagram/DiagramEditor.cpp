// CDiagramEditor: construction, binding to a container, settings, coordinates, scroll bars,
// restraints and selection queries. Painting, the mouse and the commands live in their own files.

#include "diagram/DiagramEditor.h"

#include "diagram/EntityChangeLog.h"

#include "diagram/DiagramEntityContainer.h"
#include "diagram/DiagramMenu.h"
#include "platform/Shell.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace potflow {

// Keeps an editor's view of a drawing consistent: which container it shows, how paper coordinates
// map to window pixels, and how far things may move. Paper positions are multiplied by the applied
// zoom and shifted by the scroll position, so zooming, scrolling and hit positions share the same
// two values. The container holds the entities and the paper size; the window host holds the
// scroll state, and most window work is skipped while there is no host. Setters store a value and
// redraw, while selection queries go through a cache that is rebuilt when the change stamps or the
// entity list differ.
CDiagramEditor::CDiagramEditor()
    : m_paperColor(Shell().GetSysColor(SystemColor::Window)),
      m_outsideColor(Shell().GetSysColor(SystemColor::ButtonShadow))
{
}

CDiagramEditor::~CDiagramEditor() = default;

int CDiagramEditor::Truncate(double value)
{
    // Converting a NaN or an out-of-range double to int is undefined in C++, so NaN becomes 0 and
    // anything beyond the int limits stops at the limit. NaN needs its own test because it fails
    // both comparisons below.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// ---- Binding and reset ------------------------------------------------------------------------

bool CDiagramEditor::Create(CDiagramEntityContainer* container, const CRect& rect)
{
    // With no container given the editor makes and owns one. A foreign container is only pointed
    // at, and the editor's own is deleted after m_container has moved off it. Passing the editor's
    // own container back in matches neither branch, since resetting it there would delete the
    // container in use.
    if (!container) {
        auto own = std::make_unique<CDiagramEntityContainer>();
        m_container = own.get();
        m_ownContainer = std::move(own);
    } else if (container != m_ownContainer.get()) {
        m_container = container;
        m_ownContainer.reset();
    }

    if (IsWindow()) {
        // A container whose paper is 0 x 0 follows the window; only when the window has no size
        // either does the paper take the size it was created with.
        CSize size = GetVirtualSize();
        if (size.cx == 0 && size.cy == 0) size = rect.Size();
        // SetVirtualSize compares against the resolved size, so a 0 x 0 paper in a sized window is
        // left at 0 x 0 and goes on following the window. In that case it returns early, which is
        // why the scroll bars are set up separately afterwards.
        SetVirtualSize(size);
        SetupScrollbars();
    }
    return true;
}

// Resets the view and any gesture under way, not the drawing: the container and its entities stay
// as they are. The pointers to the move reference and the drawing object are dropped without being
// followed.
void CDiagramEditor::Clear()
{
    m_rubberBand = CRect();
    m_mode = MODE_NONE;
    m_subMode = 0;
    m_drawing = false;
    m_grabOffset = CPoint();
    m_zoom = 1.0;
    m_moveReference = nullptr;
    StopPanning();
    m_drawingObject = nullptr;

    // The zoom is already back at 1 here, so the scroll bar ranges are worked out for the unzoomed
    // paper before both positions return to 0.
    if (CWindowHost* host = GetHost()) {
        host->HideRubberBand();
        SetupScrollbars();
        SetHScroll(0);
        SetVScroll(0);
        Redraw();
    }
}

// ---- Settings ---------------------------------------------------------------------------------

void CDiagramEditor::SetZoom(double zoom)
{
    // The lower limit is applied first, and a zoom that lands on it skips the upper test. With
    // limits 1 and 4, a request for 0.5 gives 1 and a request for 8 gives 4.
    double applied = std::max(zoom, m_zoomMin);
    if (applied != m_zoomMin) applied = std::min(zoom, m_zoomMax);
    m_zoom = applied;
    SetupScrollbars();
    Redraw();
}

void CDiagramEditor::ZoomKeepingCentre(double zoom)
{
    // The paper point at the window's centre has to be worked out before SetZoom changes the
    // scale. In a window 800 wide, scrolled by 100 at zoom 1, it is 500; at zoom 2 CentreOn then
    // scrolls to 500 * 2 - 400 = 600.
    const CRect client = GetClientRect();
    const CPoint scroll = GetScrollPosition();
    const double before = GetAppliedZoom();
    const double centreX = (client.Width() / 2.0 + scroll.x) / before;
    const double centreY = (client.Height() / 2.0 + scroll.y) / before;
    SetZoom(zoom);
    CentreOn(centreX, centreY);
}

void CDiagramEditor::ZoomKeepingPoint(double zoom, CPoint client)
{
    // Finds the paper point under the given window point at the old zoom, then scrolls so that it
    // lies there again. With client.x 200 and scroll 100 at zoom 1 the point is 300; at zoom 2 the
    // scroll becomes 600 - 200 = 400.
    const CPoint scroll = GetScrollPosition();
    const double before = GetAppliedZoom();
    const double paperX = (client.x + double(scroll.x)) / before;
    const double paperY = (client.y + double(scroll.y)) / before;
    SetZoom(zoom);
    // Read back rather than taken from the argument, because SetZoom may have limited the request.
    const double after = GetAppliedZoom();
    SetHScroll(Truncate(paperX * after - client.x + 0.5));
    SetVScroll(Truncate(paperY * after - client.y + 0.5));
    Redraw();
}

void CDiagramEditor::CentreOn(double paperX, double paperY)
{
    const CRect client = GetClientRect();
    const double zoom = GetAppliedZoom();
    // Adding 0.5 before truncating rounds a positive position to the nearest pixel. A point near
    // the paper's left or top edge gives a negative position, which the scroll setters raise to 0,
    // so such a point ends up off centre.
    SetHScroll(Truncate(paperX * zoom - client.Width() / 2.0 + 0.5));
    SetVScroll(Truncate(paperY * zoom - client.Height() / 2.0 + 0.5));
    Redraw();
}

void CDiagramEditor::ZoomToFit()
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Tells whether the bounds hold a real entity yet. Without it the initial zeros would count as
    // a point and stretch the bounds to the paper's origin.
    bool any = false;
    if (m_container) {
        for (const auto& entity : m_container->GetData()) {
            // An entity may be stored mirrored, with left greater than right or top greater than
            // bottom, so each pair is sorted before it joins the bounds.
            const double l = std::min(entity->GetLeft(), entity->GetRight());
            const double r = std::max(entity->GetLeft(), entity->GetRight());
            const double t = std::min(entity->GetTop(), entity->GetBottom());
            const double b = std::max(entity->GetTop(), entity->GetBottom());
            left = any ? std::min(left, l) : l;
            top = any ? std::min(top, t) : t;
            right = any ? std::max(right, r) : r;
            bottom = any ? std::max(bottom, b) : b;
            any = true;
        }
    }
    // An empty drawing, or no container, fits the whole paper instead.
    if (!any) {
        const CSize paper = GetVirtualSize();
        right = paper.cx;
        bottom = paper.cy;
    }
    const CRect client = GetClientRect();
    // A margin of a twentieth of the window on every side, so no box touches the edge.
    const double width = std::max(right - left, 1.0) * 1.1;
    // The extent counts as at least 1, so a flat line or a single point does not lead to a
    // division by zero below.
    const double height = std::max(bottom - top, 1.0) * 1.1;
    // A window without area has nothing to fit into, so zoom and scroll stay as they were.
    if (client.Width() <= 0 || client.Height() <= 0) return;
    // The smaller ratio makes both directions fit. A drawing of 1000 x 500 counts as 1100 x 550,
    // so an 800 x 600 window gives 0.727 across and 1.09 down, and 0.727 is used. SetZoom still
    // applies its limits, so a very large drawing may not fit entirely.
    SetZoom(std::min(client.Width() / width, client.Height() / height));
    CentreOn((left + right) / 2.0, (top + bottom) / 2.0);
}

// The stored zoom can lie below this floor when the minimum permits it. Scroll bars and coordinate
// conversions use this value instead of m_zoom, so they agree on one scale.
double CDiagramEditor::GetAppliedZoom() const { return std::max(m_zoom, SMALLEST_APPLIED_ZOOM); }

void CDiagramEditor::SetZoomStep(double step)
{
    m_zoomStep = step;
    Redraw();
}

// Only stores the limit, as SetZoomMin does: the current zoom is not adjusted until the next
// SetZoom.
void CDiagramEditor::SetZoomMax(double zoom)
{
    m_zoomMax = zoom;
    Redraw();
}

void CDiagramEditor::SetZoomMin(double zoom)
{
    m_zoomMin = zoom;
    Redraw();
}

void CDiagramEditor::SetPaperColor(COLORREF color)
{
    m_paperColor = color;
    Redraw();
}

void CDiagramEditor::SetOutsideColor(COLORREF color)
{
    m_outsideColor = color;
    Redraw();
}

void CDiagramEditor::SetSnapToGrid(bool snap)
{
    m_snapToGrid = snap;
    Redraw();
}

void CDiagramEditor::ShowGrid(bool visible)
{
    m_gridVisible = visible;
    Redraw();
}

void CDiagramEditor::SetGridPenStyle(int style)
{
    m_gridPenStyle = style;
    Redraw();
}

void CDiagramEditor::SetGridSize(const CSize& size)
{
    m_gridSize = size;
    Redraw();
}

void CDiagramEditor::SetGridColor(COLORREF color)
{
    m_gridColor = color;
    Redraw();
}

void CDiagramEditor::ShowMargins(bool visible)
{
    m_marginsVisible = visible;
    Redraw();
}

void CDiagramEditor::SetMarginColor(COLORREF color)
{
    m_marginColor = color;
    Redraw();
}

void CDiagramEditor::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    left = m_marginLeft;
    top = m_marginTop;
    right = m_marginRight;
    bottom = m_marginBottom;
}

void CDiagramEditor::SetMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
    Redraw();
}

void CDiagramEditor::SetRestraints(int restraint)
{
    m_restraint = restraint;
    Redraw();
}

void CDiagramEditor::SetMarkerSize(const CSize& size)
{
    m_markerSize = size;
    Redraw();
}

void CDiagramEditor::SetKeyMask(int mask)
{
    m_keyMask = mask;
    Redraw();
}

void CDiagramEditor::SetWheelMode(int mode)
{
    m_wheelMode = mode;
    Redraw();
}

void CDiagramEditor::SetInteractMode(int mode, int subMode)
{
    m_mode = mode;
    m_subMode = subMode;
}

int CDiagramEditor::GetInteractMode() const { return m_mode; }

CDiagramEntity* CDiagramEditor::GetDrawingObject() const { return m_drawingObject; }

// ---- Virtual size and scroll bars -------------------------------------------------------------

CSize CDiagramEditor::GetVirtualSize() const
{
    // Each direction falls back on the window separately: a paper of 0 x 500 in an 800 x 600
    // window counts as 800 x 500.
    CSize paper = m_container ? m_container->GetVirtualSize() : CSize();
    CRect client = GetClientRect();
    return CSize(paper.cx != 0 ? paper.cx : client.Width(), paper.cy != 0 ? paper.cy : client.Height());
}

void CDiagramEditor::SetVirtualSize(const CSize& size)
{
    if (!m_container) return;
    // Compared with the resolved size, so asking for the size the window already supplies does not
    // turn a following paper into a fixed one.
    if (size == GetVirtualSize()) return;
    m_container->SetVirtualSize(size);
    SetupScrollbars();
    Redraw();
}

// Recomputes both bars from paper size, zoom and window size. It has to run after any of these
// change, and it does not redraw.
void CDiagramEditor::SetupScrollbars()
{
    CWindowHost* host = GetHost();
    if (!host) return;

    CSize size = GetVirtualSize();
    double zoom = GetAppliedZoom();
    int zoomedWidth = Truncate(size.cx * zoom + 0.5);
    int zoomedHeight = Truncate(size.cy * zoom + 0.5);
    CRect client = host->GetClientRect();

    bool needH = client.Width() < zoomedWidth;
    bool needV = client.Height() < zoomedHeight;

    // The current state is read first so that the scroll position is handed back along with the
    // new range and page. A bar that is not needed gets an empty range.
    CScrollInfo h = host->GetScrollInfo(ScrollBar::Horizontal);
    h.min = 0;
    h.max = needH ? zoomedWidth : 0;
    h.page = needH ? static_cast<unsigned>(client.Width()) : 0;
    host->SetScrollInfo(ScrollBar::Horizontal, h, true);

    CScrollInfo v = host->GetScrollInfo(ScrollBar::Vertical);
    v.min = 0;
    v.max = needV ? zoomedHeight : 0;
    v.page = needV ? static_cast<unsigned>(client.Height()) : 0;
    host->SetScrollInfo(ScrollBar::Vertical, v, true);

    // Visibility is changed only when it differs. Showing or hiding a bar may change the client
    // area, and if the host reports that through OnSize, this method runs again; the test lets
    // such a repeat settle.
    if (host->IsScrollBarVisible(ScrollBar::Horizontal) != needH) host->ShowScrollBar(ScrollBar::Horizontal, needH);
    if (host->IsScrollBarVisible(ScrollBar::Vertical) != needV) host->ShowScrollBar(ScrollBar::Vertical, needV);
}

CPoint CDiagramEditor::GetScrollPosition() const
{
    CWindowHost* host = GetHost();
    if (!host) return CPoint();
    CPoint pos;
    // A hidden bar counts as position 0 whatever position the host still holds for it, so a paper
    // that fits the window is placed at its origin.
    if (host->IsScrollBarVisible(ScrollBar::Horizontal)) pos.x = host->GetScrollInfo(ScrollBar::Horizontal).pos;
    if (host->IsScrollBarVisible(ScrollBar::Vertical)) pos.y = host->GetScrollInfo(ScrollBar::Vertical).pos;
    return pos;
}

// Keeps the position from going negative but applies no upper limit, and does not redraw; callers
// do that once both directions are set.
void CDiagramEditor::SetHScroll(int position)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    CScrollInfo info = host->GetScrollInfo(ScrollBar::Horizontal);
    info.pos = std::max(position, 0);
    host->SetScrollInfo(ScrollBar::Horizontal, info, true);
}

void CDiagramEditor::SetVScroll(int position)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    CScrollInfo info = host->GetScrollInfo(ScrollBar::Vertical);
    info.pos = std::max(position, 0);
    host->SetScrollInfo(ScrollBar::Vertical, info, true);
}

CSize CDiagramEditor::ScrollBy(int dx, int dy)
{
    CWindowHost* host = GetHost();
    CSize moved;
    if (!host) return moved;

    // Measured against the unzoomed paper, so a zoomed-in paper that only just fits the window
    // does not run away under the mouse.
    CSize size = GetVirtualSize();
    CRect client = host->GetClientRect();

    if (dx != 0 && client.Width() < size.cx && host->IsScrollBarVisible(ScrollBar::Horizontal)) {
        int before = host->GetScrollInfo(ScrollBar::Horizontal).pos;
        SetHScroll(before + dx);
        // The position is read back, so the result is the distance really scrolled. From position
        // 5, a dx of -10 stops at 0 and reports -5.
        moved.cx = host->GetScrollInfo(ScrollBar::Horizontal).pos - before;
    }
    if (dy != 0 && client.Height() < size.cy && host->IsScrollBarVisible(ScrollBar::Vertical)) {
        int before = host->GetScrollInfo(ScrollBar::Vertical).pos;
        SetVScroll(before + dy);
        moved.cy = host->GetScrollInfo(ScrollBar::Vertical).pos - before;
    }
    if (moved.cx != 0 || moved.cy != 0) Redraw();
    return moved;
}

CSize CDiagramEditor::AutoScroll(CPoint point)
{
    // The point is in window coordinates, and scrolling starts only once it has left the client
    // area: a point exactly on an edge does nothing. The result is what ScrollBy really moved,
    // which may be less than 10 or nothing.
    CRect client = GetClientRect();
    int dx = 0;
    int dy = 0;
    if (point.x > client.right)
        dx = 10;
    else if (point.x < 0)
        dx = -10;
    if (point.y > client.bottom)
        dy = 10;
    else if (point.y < 0)
        dy = -10;
    if (dx == 0 && dy == 0) return CSize();
    return ScrollBy(dx, dy);
}

// ---- Coordinates ------------------------------------------------------------------------------

CPoint CDiagramEditor::ClientToPaper(CPoint client) const
{
    CPoint scroll = GetScrollPosition();
    double zoom = GetAppliedZoom();
    // The inverse of PaperToClient, with half a unit added for rounding. With client.x 110, scroll
    // 50 and zoom 2 the paper position is 80; with 111 it is 80.5, which becomes 81.
    return CPoint(Truncate((client.x + scroll.x) / zoom + 0.5), Truncate((client.y + scroll.y) / zoom + 0.5));
}

CRect CDiagramEditor::PaperToClient(double left, double top, double right, double bottom) const
{
    // The result is always normalised, so mirrored input loses its orientation here;
    // GetClientRectOf puts it back for entities.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    CPoint scroll = GetScrollPosition();
    double zoom = GetAppliedZoom();
    return CRect(Truncate(left * zoom - scroll.x + 0.5), Truncate(top * zoom - scroll.y + 0.5),
                 Truncate(right * zoom - scroll.x + 0.5), Truncate(bottom * zoom - scroll.y + 0.5));
}

CRect CDiagramEditor::GetClientRectOf(const CDiagramEntity& entity) const
{
    CRect rect = PaperToClient(entity.GetLeft(), entity.GetTop(), entity.GetRight(), entity.GetBottom());
    // Restores the entity's own orientation. Stored edges of left 100 and right 40, at zoom 1 and
    // unscrolled, come back as left 100 and right 40, not 40 and 100, so callers must expect a
    // rectangle with negative width or height.
    if (entity.GetLeft() > entity.GetRight()) std::swap(rect.left, rect.right);
    if (entity.GetTop() > entity.GetBottom()) std::swap(rect.top, rect.bottom);
    return rect;
}

CPoint CDiagramEditor::GetCornerOf(const CDiagramEntity& entity) const
{
    // In the entity's own orientation the stored left and top edges are the corner, whichever
    // side of the normalised rectangle they fall on.
    return GetClientRectOf(entity).TopLeft();
}

int CDiagramEditor::Snap(int value, int grid) const
{
    // A grid of no size has no lines to snap to.
    if (grid <= 0) return value;
    // In 64 bits: a box near the int limit snaps to the last grid line within it.
    int64_t snapped = int64_t(Truncate(static_cast<double>(value) / grid + 0.5)) * grid;
    // Rounding up can pass the int limit, so the result steps back one grid line. With grid 10,
    // the value 2147483647 rounds to 2147483650 and ends at 2147483640.
    if (snapped > std::numeric_limits<int>::max()) snapped -= grid;
    if (snapped < std::numeric_limits<int>::min()) snapped += grid;
    return CRect::Clamp32(snapped);
}

// The fraction is dropped before snapping: with grid 8, 11.9 becomes 11 and snaps to 8, while 12
// snaps to 16. Neither this nor SnapY looks at m_snapToGrid, so whether to snap is the caller's
// decision.
int CDiagramEditor::SnapX(double x) const { return Snap(Truncate(x), m_gridSize.cx); }

int CDiagramEditor::SnapY(double y) const { return Snap(Truncate(y), m_gridSize.cy); }

// ---- Restraints -------------------------------------------------------------------------------

bool CDiagramEditor::GetRestraintArea(CRect& area) const
{
    // Margins are measured inwards from the paper's edges: a 1000 x 800 paper with left and top
    // margins of 50 and right and bottom margins of 20 gives 50, 50, 980, 780. With no restraint
    // the result is false, and the empty area must not be used as a limit.
    CSize size = GetVirtualSize();
    switch (m_restraint) {
    case RESTRAINT_VIRTUAL:
        area = CRect(0, 0, size.cx, size.cy);
        return true;
    case RESTRAINT_MARGIN:
        area = CRect(m_marginLeft, m_marginTop, size.cx - m_marginRight, size.cy - m_marginBottom);
        return true;
    default:
        area = CRect();
        return false;
    }
}

void CDiagramEditor::RestrainPoint(double& x, double& y) const
{
    CRect area;
    if (!GetRestraintArea(area)) return;
    x = std::max<double>(x, area.left);
    x = std::min<double>(x, area.right);
    y = std::max<double>(y, area.top);
    y = std::min<double>(y, area.bottom);
}

void CDiagramEditor::RestrainRect(double& left, double& top, double& right, double& bottom) const
{
    CRect area;
    if (!GetRestraintArea(area)) return;
    // The size is taken before any edge moves, because each correction below sets one edge on the
    // limit and rebuilds the opposite one from it. The rectangle is shifted, not shrunk.
    double width = std::fabs(right - left);
    double height = std::fabs(bottom - top);
    if (left < area.left) {
        left = area.left;
        right = area.left + width;
    }
    if (top < area.top) {
        top = area.top;
        bottom = area.top + height;
    }
    // This case serves mirrored rectangles, where right is the smaller edge. With a limit of 0,
    // left 30 and right -20 become left 50 and right 0, still mirrored and still 50 wide.
    if (right < area.left) {
        right = area.left;
        left = area.left + width;
    }
    if (bottom < area.top) {
        bottom = area.top;
        top = area.top + height;
    }
    // With a limit of 1000, a rectangle from 900 to 1040 moves to 860 to 1000.
    if (right > area.right) {
        right = area.right;
        left = area.right - width;
    }
    if (bottom > area.bottom) {
        bottom = area.bottom;
        top = area.bottom - height;
    }
    if (left > area.right) {
        left = area.right;
        right = area.right - width;
    }
    if (top > area.bottom) {
        top = area.bottom;
        bottom = area.bottom - height;
    }
}

// Shortens a move so that the selected entities stay inside the area as a group. The bounds are
// taken over the whole selection at its moved position and one correction applies to all, so the
// distances between entities are kept.
void CDiagramEditor::RestrainMove(double& dx, double& dy) const
{
    CRect area;
    if (!GetRestraintArea(area) || !m_container) return;

    // Starts above any int coordinate so that the first selected entity replaces it. Without a
    // selection it stays there and the left and top tests below cannot fire.
    double left = 4294967295.0;
    double top = 4294967295.0;
    double right = 0.0;
    double bottom = 0.0;
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        double l = entity->GetLeft() + dx;
        double r = entity->GetRight() + dx;
        double t = entity->GetTop() + dy;
        double b = entity->GetBottom() + dy;
        left = std::min({left, l, r});
        right = std::max({right, l, r});
        top = std::min({top, t, b});
        bottom = std::max({bottom, t, b});
    }
    // The overshoot is taken off the move. A selection whose left edge is at 30, moved by -50,
    // would reach -20; with a limit of 0, dx becomes -30.
    if (left < area.left) dx += area.left - left;
    if (top < area.top) dy += area.top - top;
    if (right > area.right) dx -= right - area.right;
    if (bottom > area.bottom) dy -= bottom - area.bottom;
}

bool CDiagramEditor::OutsideRestraints(double x, double y) const
{
    CRect area;
    if (!GetRestraintArea(area)) return false;
    // A point exactly on the border still counts as inside.
    return x < area.left || y < area.top || x > area.right || y > area.bottom;
}

// ---- Selection --------------------------------------------------------------------------------

const std::vector<CDiagramEntity*>& CDiagramEditor::GetSelectedEntities() const
{
    // The returned list belongs to the cache and is refilled by a later call once something has
    // changed. Code that changes the selection or the drawing while walking it needs its own copy.
    CSelectionCache& cache = m_selectionCache;
    static const std::vector<CDiagramEntity*> none;
    if (!m_container) return none;
    const CDiagramEntityArray& entities = m_container->GetData();
    // No selection changed anywhere and no entity was made (which could take the address of one
    // that was deleted): the same addresses in the same order are the same list.
    bool same = cache.valid && cache.container == m_container &&
                cache.selectionStamp == CEntityChangeLog::SelectionStamp() &&
                cache.creationStamp == CEntityChangeLog::CreationStamp() && cache.list.size() == entities.size();
    // Comparing addresses catches entities removed or reordered without following a cached
    // pointer, which may belong to a deleted entity.
    for (std::size_t i = 0; same && i < entities.size(); ++i) same = cache.list[i] == entities[i].get();
    if (same) return cache.selected;

    cache.container = m_container;
    cache.selectionStamp = CEntityChangeLog::SelectionStamp();
    cache.creationStamp = CEntityChangeLog::CreationStamp();
    cache.list.clear();
    cache.selected.clear();
    cache.list.reserve(entities.size());
    for (const auto& entity : entities) {
        cache.list.push_back(entity.get());
        if (entity->IsSelected()) cache.selected.push_back(entity.get());
    }
    // Counts rebuilds, not real differences: while a container is bound, an unchanged number means
    // an unchanged list, but a new number may come with the same selection.
    ++cache.generation;
    cache.valid = true;
    return cache.selected;
}

std::uint64_t CDiagramEditor::GetSelectionGeneration() const
{
    // Brings the cache up to date first; otherwise the number could describe an outdated
    // selection.
    GetSelectedEntities();
    return m_selectionCache.generation;
}

CDiagramEntity* CDiagramEditor::GetSelectedObject() const
{
    const std::vector<CDiagramEntity*>& selected = GetSelectedEntities();
    // The last selected entity in the container's list order, which need not be the one selected
    // most recently.
    return selected.empty() ? nullptr : selected.back();
}

bool CDiagramEditor::IsAnyObjectSelected() const { return GetSelectedObject() != nullptr; }

int CDiagramEditor::GetSelectCount() const { return static_cast<int>(GetSelectedEntities().size()); }

void CDiagramEditor::UnselectAll()
{
    if (m_container) m_container->UnselectAll();
}

void CDiagramEditor::Snapshot()
{
    if (m_container) m_container->Snapshot();
}

CDiagramEntity* CDiagramEditor::GetLiveMoveReference() const
{
    // The drawing may have changed under a drag (a key, a command from elsewhere); a reference
    // that is no longer in the container must not be touched.
    if (!m_moveReference || !m_container) return nullptr;
    // Only addresses are compared until a match is found, so a reference to a deleted entity is
    // never followed.
    for (const auto& entity : m_container->GetData())
        if (entity.get() == m_moveReference) return m_moveReference;
    return nullptr;
}

CDiagramMenu& CDiagramEditor::GetContextMenu()
{
    // Made on first use and then kept; the editor owns it, so the reference must not outlive the
    // editor.
    if (!m_contextMenu) m_contextMenu = std::make_unique<CDiagramMenu>();
    return *m_contextMenu;
}

// ---- Window messages of the frame -------------------------------------------------------------

void CDiagramEditor::OnSize(unsigned /*type*/, int /*cx*/, int /*cy*/) { SetupScrollbars(); }

namespace {

// Turns a scroll code into a new position for either direction. Line and page steps stop at the
// range's ends: from 950 with page 100 and maximum 1000, a page right gives 1000. A thumb position
// is passed on as it comes, and an unlisted code leaves the position unchanged.
int NextScrollPosition(const CScrollInfo& info, unsigned code, unsigned thumb)
{
    int pos = info.pos;
    switch (code) {
    case SB_LINELEFT: return std::max(pos - 1, info.min);
    case SB_LINERIGHT: return std::min(pos + 1, info.max);
    case SB_PAGELEFT: return std::max(pos - static_cast<int>(info.page), info.min);
    case SB_PAGERIGHT: return std::min(pos + static_cast<int>(info.page), info.max);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(thumb);
    case SB_LEFT: return info.min;
    case SB_RIGHT: return info.max;
    default: return pos;
    }
}

} // namespace

void CDiagramEditor::OnHScroll(unsigned code, unsigned pos)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    SetHScroll(NextScrollPosition(host->GetScrollInfo(ScrollBar::Horizontal), code, pos));
    // SetHScroll only moves the bar, so the drawing has to be repainted at its new offset here.
    Redraw();
}

void CDiagramEditor::OnVScroll(unsigned code, unsigned pos)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    SetVScroll(NextScrollPosition(host->GetScrollInfo(ScrollBar::Vertical), code, pos));
    Redraw();
}

} // namespace potflow

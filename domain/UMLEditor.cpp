// CUMLEditor: construction, binding to a container, package levels, the commands it changes,
// selection queries and the link cursors. The mouse and keys live in UMLEditorMouse.cpp, drawing
// in UMLEditorDraw.cpp.

#include "domain/UMLEditor.h"

#include "domain/LinkSettings.h"
#include "platform/Keys.h"

#include "diagram/EntityChangeLog.h"

#include "domain/LinkIndex.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace potflow {

CUMLEditor::CUMLEditor()
{
    // A hand is drawn on cream paper, boxes land on the grid without showing it, and nothing may
    // be dragged past the margins.
    SetPaperColor(RGB(250, 250, 230));
    SetSnapToGrid(true);
    ShowGrid(false);
    SetMarginColor(RGB(128, 128, 128));
    SetRestraints(RESTRAINT_MARGIN);
}

CUMLEditor::~CUMLEditor() = default;

bool CUMLEditor::Create(CDiagramEntityContainer* container, const CRect& rect)
{
    if (!container) {
        // The base would make a plain container; links, packages and the type factory need a
        // domain one.
        auto own = std::make_unique<CUMLEntityContainer>();
        const bool created = CDiagramEditor::Create(own.get(), rect);
        m_ownContainer = std::move(own);
        return created;
    }
    const bool created = CDiagramEditor::Create(container, rect);
    // A container given later replaces the one the editor made for itself.
    if (container != m_ownContainer.get()) m_ownContainer.reset();
    return created;
}

CUMLEntityContainer* CUMLEditor::GetUMLEntityContainer() const
{
    return dynamic_cast<CUMLEntityContainer*>(GetDiagramEntityContainer());
}

std::string CUMLEditor::GetPicturePathOf(const CDiagramEntity& entity) const
{
    const auto* domainEntity = dynamic_cast<const CUMLEntity*>(&entity);
    return domainEntity ? domainEntity->GetAttachedText() : std::string();
}

// ---- The level shown ----------------------------------------------------------------------------

std::string CUMLEditor::GetCurrentPackage() const
{
    const CUMLEntityContainer* container = GetUMLEntityContainer();
    return container ? container->GetPackage() : std::string();
}

CUMLEditor::CShownTest::CShownTest(const CUMLEntityContainer* container)
    : m_container(container), m_level(container ? &container->GetPackage() : nullptr)
{
}

bool CUMLEditor::CShownTest::operator()(const CDiagramEntity* entity) const
{
    if (!entity) return false;
    if (!m_container) return true;
    if (m_container->IsPlaceholder(entity)) return false;
    const auto* domainEntity = dynamic_cast<const CUMLEntity*>(entity);
    return domainEntity ? domainEntity->GetPackage() == *m_level : m_level->empty();
}

bool CUMLEditor::IsShown(const CDiagramEntity* entity) const
{
    return ShownTest()(entity);
}

bool CUMLEditor::IsInContainer(const CDiagramEntity* entity) const
{
    const CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!entity || !container) return false;
    for (const auto& candidate : container->GetData())
        if (candidate.get() == entity) return true;
    return false;
}

void CUMLEditor::UnselectHidden() const
{
    const CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return;
    const CShownTest shown = ShownTest();
    for (const auto& entity : container->GetData())
        if (entity->IsSelected() && !shown(entity.get())) entity->Select(false);
}

void CUMLEditor::SetPackageLevel(const std::string& package)
{
    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return;
    // Nothing stays selected behind the level left: what cannot be seen must not move or count.
    for (const auto& entity : container->GetData()) entity->Select(false);
    // A link half drawn on the level left is not continued on another one; it is tidied away
    // like any loose link when that level is next worked on.
    if (m_linking) {
        m_linking = false;
        SetInteractMode(MODE_NONE);
    }
    container->SetPackage(package);
    Redraw();
}

CUMLEntity* CUMLEditor::FindPackageEntity(const std::string& name) const
{
    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return nullptr;
    const std::string shown = container->GetPackage();
    container->SetPackage(kAllPackages);
    CUMLEntity* found = container->FindEntityByName(name);
    container->SetPackage(shown);
    return found;
}

std::string CUMLEditor::GetPackagePath() const
{
    std::string path;
    std::string name = GetCurrentPackage();
    // Packages read from a file may name each other in a circle; each is visited once.
    std::vector<std::string> visited;
    while (!name.empty()) {
        for (const std::string& seen : visited)
            if (seen == name) return path;
        visited.push_back(name);
        const CUMLEntity* package = FindPackageEntity(name);
        if (!package) break;
        path = package->GetTitle() + (path.empty() ? "" : ":") + path;
        name = package->GetPackage();
    }
    return path;
}

int CUMLEditor::GetPackageCornerSize() const { return Truncate(GetAppliedZoom() * 20 + 0.5); }

bool CUMLEditor::IsInPackageCorner(CPoint point) const
{
    if (GetCurrentPackage().empty()) return false;
    const int corner = GetPackageCornerSize();
    return point.x < corner && point.y < corner;
}

// ---- Commands -----------------------------------------------------------------------------------

void CUMLEditor::StartDrawingObject(CDiagramEntity* entity)
{
    m_keepLinkArmed = false;
    if (CDiagramEntityContainer* container = GetDiagramEntityContainer()) container->UnselectAll();
    if (auto* domainEntity = dynamic_cast<CUMLEntity*>(entity)) {
        const CUMLEntityContainer* container = GetUMLEntityContainer();
        domainEntity->SetPackage(container ? container->GetPackage() : std::string());
        domainEntity->SetDisplayFlags(container ? container->GetDefaultDisplayFlags() : 0);
        domainEntity->UpdateMinimumSize();
    }
    CDiagramEditor::StartDrawingObject(entity);
}

void CUMLEditor::KeepLinkToolArmed()
{
    m_keepLinkArmed = GetInteractMode() == MODE_DRAWING && dynamic_cast<CUMLLineSegment*>(GetDrawingObject());
}

void CUMLEditor::SelectAll()
{
    CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return;
    const CShownTest shown = ShownTest();
    for (int i = 0; CDiagramEntity* entity = container->GetAt(i); ++i)
        if (shown(entity)) entity->Select(true);
    Redraw();
}

void CUMLEditor::OnObjectCommand(unsigned id)
{
    const auto* selected = dynamic_cast<const CUMLEntity*>(GetSelectedObject());
    if (id == ID_OPEN_PACKAGE && selected && selected->IsPackage() && GetUMLEntityContainer()) {
        SetPackageLevel(selected->GetName());
        return;
    }
    CDiagramEditor::OnObjectCommand(id);
}

// ---- Selection and links ------------------------------------------------------------------------

bool CUMLEditor::IsAttachedAtBothEnds(const CUMLLineSegment* segment) const
{
    return segment && !segment->GetAttachedName(ATTACH_START).empty() &&
           !segment->GetAttachedName(ATTACH_END).empty();
}

const CUMLEditor::CShownSelection& CUMLEditor::GetShownSelection() const
{
    CShownSelection& cache = m_shownSelection;
    const CUMLEntityContainer* container = GetUMLEntityContainer();
    const std::uint64_t generation = GetSelectionGeneration();
    // What is shown follows the packages of the entities (a naming change) and the level.
    if (cache.valid && cache.container == container && cache.generation == generation &&
        cache.namingStamp == CEntityChangeLog::NamingStamp() && container && cache.level == container->GetPackage())
        return cache;
    cache = CShownSelection();
    cache.container = container;
    cache.generation = generation;
    cache.namingStamp = CEntityChangeLog::NamingStamp();
    if (!container) return cache;
    cache.level = container->GetPackage();
    // The list itself, in its order: what GetAt hides at other package levels IsShown leaves out.
    const CShownTest isShown = ShownTest();
    for (const auto& entity : container->GetData())
        if (isShown(entity.get())) ++cache.shown;
    for (CDiagramEntity* entity : GetSelectedEntities())
        if (isShown(entity)) cache.selected.push_back(entity);
    cache.valid = true;
    return cache;
}

bool CUMLEditor::IsPartialLinkSelected() const
{
    const CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return false;
    const CShownSelection& selection = GetShownSelection();
    if (selection.partialLink >= 0) return selection.partialLink != 0;
    const int selected = static_cast<int>(selection.selected.size());
    bool partial = false;
    if (selected > 1 && selected != selection.shown) {
        std::unique_ptr<CLinkIndex> index; // made at the first selected segment
        for (const CDiagramEntity* entity : selection.selected) {
            const auto* segment = dynamic_cast<const CUMLLineSegment*>(entity);
            if (!segment) continue;
            if (!index) index = std::make_unique<CLinkIndex>(*container);
            if (!container->IsWholeLinkSelected(segment, *index)) {
                partial = true;
                break;
            }
        }
    }
    m_shownSelection.partialLink = partial ? 1 : 0;
    return partial;
}

void CUMLEditor::PropagateSelectedMoves(bool dragBoxes)
{
    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return;
    // A copy: the propagation moves entities, which must not gather the selection anew under it.
    const std::vector<CDiagramEntity*> moved = GetShownSelection().selected;
    if (dragBoxes)
        container->PropagateMoves(moved);
    else
        container->KeepLinksAttached(moved);
}

bool CUMLEditor::DragsLinkedBoxes(unsigned flags)
{
    return GetLinkedBoxesFollow() || (flags & MK_SHIFT) != 0;
}

const CDrawnBoundsIndex::CFilter* CUMLEditor::GetDrawnFilter() const
{
    const CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return nullptr;
    const CShownTest shown = ShownTest();
    m_drawnFilter.shown = [shown](const CDiagramEntity* entity) { return shown(entity); };
    m_drawnFilter.level = container->GetPackage();
    return &m_drawnFilter;
}

CSize CUMLEditor::GetCrossingArcReach(double zoom) const
{
    // An arc runs from zoomed(x - half + 1) to zoomed(x + half - 1) round zoomed(x), half being
    // the marker size at the zoom; each rounding adds at most a pixel.
    const CSize marker = GetMarkerSize();
    auto reach = [zoom](int size) {
        const double half = std::abs(size * zoom - 1.0) * zoom;
        return static_cast<int>(std::min(half, 1e8)) + 2;
    };
    return CSize(reach(marker.cx), reach(marker.cy));
}

CSize CUMLEditor::GetMovedAreaMargin(double zoom) const
{
    // The arc and the two pixels round it that the drawing of arcs counts as theirs.
    const CSize reach = GetCrossingArcReach(zoom);
    return CSize(reach.cx + 3, reach.cy + 3);
}

int CUMLEditor::SidesFacing(const CUMLLineSegment& segment)
{
    return segment.IsHorizontal() ? (ATTACH_LEFT | ATTACH_RIGHT) : (ATTACH_TOP | ATTACH_BOTTOM);
}

CUMLEntity* CUMLEditor::FindBoxSide(CPoint paper, const CDiagramEntity* except, int fits, int& side) const
{
    side = 0;
    const CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return nullptr;
    const CShownTest shown = ShownTest();
    for (int i = 0; CDiagramEntity* entity = container->GetAt(i); ++i) {
        if (entity == except || !shown(entity)) continue;
        auto* box = dynamic_cast<CUMLEntity*>(entity);
        if (!box) continue;
        const int found = box->FindAttachSide(paper);
        if ((found & fits) != 0) {
            side = found;
            return box;
        }
    }
    return nullptr;
}

CUMLEntity* CUMLEditor::FindLinkStart(CPoint paper, int& side, CPoint* start) const
{
    if (start) *start = paper;
    if (CUMLEntity* box = FindBoxSide(paper, nullptr, ATTACH_BOX_SIDES, side)) return box;
    // With snapping on, the first stroke begins at the snapped point: a press that snaps onto a
    // box side starts the link there, so the side need not be hit to the pixel.
    if (GetSnapToGrid()) {
        const CPoint snapped(SnapX(paper.x), SnapY(paper.y));
        if (CUMLEntity* box = FindBoxSide(snapped, nullptr, ATTACH_BOX_SIDES, side)) {
            if (start) *start = snapped;
            return box;
        }
    }
    // A press inside a box starts on its nearest side, at the press's height or column.
    const CDiagramEntityContainer* container = GetDiagramEntityContainer();
    if (!container) return nullptr;
    CUMLEntity* inside = nullptr;
    for (int i = 0; CDiagramEntity* entity = container->GetAt(i); ++i) {
        if (!IsShown(entity) || dynamic_cast<CUMLLineSegment*>(entity)) continue;
        auto* box = dynamic_cast<CUMLEntity*>(entity);
        if (!box) continue;
        CRect r = box->GetRect();
        r.NormalizeRect();
        if (paper.x >= r.left && paper.x <= r.right && paper.y >= r.top && paper.y <= r.bottom) inside = box;
    }
    if (!inside) return nullptr;
    CRect r = inside->GetRect();
    r.NormalizeRect();
    const long long toLeft = static_cast<long long>(paper.x) - r.left;
    const long long toRight = static_cast<long long>(r.right) - paper.x;
    const long long toTop = static_cast<long long>(paper.y) - r.top;
    const long long toBottom = static_cast<long long>(r.bottom) - paper.y;
    CPoint point = paper;
    if (std::min(toLeft, toRight) <= std::min(toTop, toBottom)) {
        side = toLeft <= toRight ? ATTACH_LEFT : ATTACH_RIGHT;
        point.x = side == ATTACH_LEFT ? r.left : r.right;
    } else {
        side = toTop <= toBottom ? ATTACH_TOP : ATTACH_BOTTOM;
        point.y = side == ATTACH_TOP ? r.top : r.bottom;
    }
    if (start) *start = point;
    return inside;
}

void CUMLEditor::KeepWholeLinksSelected()
{
    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (!container) return;
    const CLinkIndex index(*container);
    std::vector<CUMLLineSegment*> selected;
    for (int i = 0; CDiagramEntity* entity = container->GetAt(i); ++i) {
        if (!IsShown(entity) || !entity->IsSelected()) continue;
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) selected.push_back(segment);
    }
    for (CUMLLineSegment* segment : selected) {
        const std::vector<CUMLLineSegment*> link = index.Link(segment);
        if (link.empty()) continue;
        const CUMLEntity* from = index.Find(link.front()->GetAttachedName(ATTACH_START));
        const CUMLEntity* to = index.Find(link.back()->GetAttachedName(ATTACH_END));
        const bool whole = from && to && from->IsSelected() && to->IsSelected() &&
                           !dynamic_cast<const CUMLLineSegment*>(from) && !dynamic_cast<const CUMLLineSegment*>(to);
        for (CUMLLineSegment* part : link) part->Select(whole);
    }
}

void CUMLEditor::Cut()
{
    if (IsPartialLinkSelected()) KeepWholeLinksSelected();
    CDiagramEditor::Cut();
}

void CUMLEditor::Copy()
{
    if (IsPartialLinkSelected()) KeepWholeLinksSelected();
    CDiagramEditor::Copy();
}

int CUMLEditor::AttachOffset(CUMLEntity& box, int side, CPoint paper)
{
    const bool alongTopOrBottom = side == ATTACH_TOP || side == ATTACH_BOTTOM;
    const CRect r = box.GetRect();
    int offset = alongTopOrBottom ? paper.x - r.left : paper.y - r.top;
    if (GetSnapToGrid()) {
        const int step = alongTopOrBottom ? GetGridSize().cx : GetGridSize().cy;
        if (step > 0) offset = Truncate(static_cast<double>(offset) / step + 0.5) * step;
    }
    // The box may not shrink past the point a link is attached to.
    CSize minimum = box.GetMinimumSize();
    if (alongTopOrBottom && minimum.cx < offset) {
        minimum.cx = offset;
        box.SetMinimumSize(minimum);
    } else if (!alongTopOrBottom && minimum.cy < offset) {
        minimum.cy = offset;
        box.SetMinimumSize(minimum);
    }
    return offset;
}

CUMLEditor::CHeldSegment CUMLEditor::HoldLoneSegment() const
{
    CHeldSegment held;
    if (GetSelectCount() != 1) return held;
    auto* segment = dynamic_cast<CUMLLineSegment*>(GetSelectedObject());
    if (!segment || !IsAttachedAtBothEnds(segment)) return held;
    held.segment = segment;
    held.left = segment->GetLeft();
    held.top = segment->GetTop();
    held.right = segment->GetRight();
    held.bottom = segment->GetBottom();
    return held;
}

void CUMLEditor::RestoreHeldSegment(const CHeldSegment& held) const
{
    // The move may have deleted or replaced the segment (a cut, an undo).
    if (!held.segment || !IsInContainer(held.segment)) return;
    if (held.top == held.bottom) {
        held.segment->SetLeft(held.left);
        held.segment->SetRight(held.right);
    } else {
        held.segment->SetTop(held.top);
        held.segment->SetBottom(held.bottom);
    }
}

// ---- Cursors ------------------------------------------------------------------------------------

void CUMLEditor::UpdateLinkCursor(CPoint point)
{
    m_currentLinkCursor = CursorId::None;
    const int mode = GetInteractMode();
    auto* segment = dynamic_cast<CUMLLineSegment*>(GetSelectedObject());
    int side = 0;
    if (segment && mode == MODE_RESIZING) {
        const CPoint end = segment->GetAttachPoint(ATTACH_END);
        m_currentLinkCursor =
            FindBoxSide(end, segment, SidesFacing(*segment), side) ? CursorId::Attach : CursorId::Link;
    } else if (mode == MODE_DRAWING) {
        // Placing a box keeps the base's cross; only the link tool tells where a link can start.
        if (dynamic_cast<CUMLLineSegment*>(GetDrawingObject()))
            m_currentLinkCursor =
                FindLinkStart(ClientToPaper(point), side) ? CursorId::Attach : CursorId::Arrow;
    } else if ((mode == MODE_NONE || mode == MODE_RUBBERBANDING) && IsInPackageCorner(point)) {
        m_currentLinkCursor = CursorId::Up;
    }
    if (m_currentLinkCursor != CursorId::None)
        if (CWindowHost* host = GetHost()) host->SetCursor(m_currentLinkCursor);
}

bool CUMLEditor::OnSetCursor()
{
    if (m_currentLinkCursor != CursorId::None) {
        if (CWindowHost* host = GetHost()) host->SetCursor(m_currentLinkCursor);
        return true;
    }
    return CDiagramEditor::OnSetCursor();
}

} // namespace potflow

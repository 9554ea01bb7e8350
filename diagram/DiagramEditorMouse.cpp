// CDiagramEditor: the mouse. Selecting by click, Ctrl-click and rubber band, moving and resizing
// the selection, placing copies of an armed entity, the right-button menus, the double click and
// the cursor over handles.
//
// Every handler walks the entities a fixed number of times, so a mouse move costs no more than
// the drawing has entities.

#include "diagram/DiagramEditor.h"

#include "diagram/DiagramEntityContainer.h"
#include "diagram/DiagramMenu.h"
#include "platform/Keys.h"
#include "platform/Shell.h"

namespace potflow {

namespace {

// Which edges a handle moves.
bool MovesLeft(int handle) { return handle == HIT_TOP_LEFT || handle == HIT_BOTTOM_LEFT || handle == HIT_LEFT; }
// A corner handle passes one horizontal and one vertical test, so the resize code needs no case of
// its own for corners: HIT_BOTTOM_RIGHT passes MovesRight and MovesBottom.
bool MovesRight(int handle) { return handle == HIT_TOP_RIGHT || handle == HIT_BOTTOM_RIGHT || handle == HIT_RIGHT; }
bool MovesTop(int handle) { return handle == HIT_TOP_LEFT || handle == HIT_TOP || handle == HIT_TOP_RIGHT; }
bool MovesBottom(int handle)
{
    return handle == HIT_BOTTOM_LEFT || handle == HIT_BOTTOM || handle == HIT_BOTTOM_RIGHT;
}

} // namespace

// Takes ownership in either case: without a container the entity is destroyed when this returns.
void CDiagramEditor::AddObject(std::unique_ptr<CDiagramEntity> entity)
{
    if (m_container && entity) m_container->Add(std::move(entity));
}

void CDiagramEditor::MoveObject(CDiagramEntity* entity, const CRect& rect)
{
    if (entity) entity->SetRect(rect);
}

// Arms a template, or disarms with null. No copy is made here: the next left press clones the
// entity through this pointer, so it must still exist then. The release sets MODE_NONE, so placing
// another copy needs arming again.
void CDiagramEditor::StartDrawingObject(CDiagramEntity* entity)
{
    m_drawingObject = entity;
    CWindowHost* host = GetHost();
    if (entity) {
        m_drawing = true;
        m_mode = MODE_DRAWING;
        if (host) host->SetCursor(CursorId::Cross);
    } else {
        m_drawing = false;
        m_mode = MODE_NONE;
        if (host) host->SetCursor(CursorId::Arrow);
    }
}

// ---- Left button ------------------------------------------------------------------------------

void CDiagramEditor::OnLButtonDown(unsigned flags, CPoint point)
{
    // The capture keeps moves and the release coming when the pointer leaves the window during a
    // drag; OnLButtonUp gives it back.
    StopPanning();
    CWindowHost* host = GetHost();
    if (host) {
        host->SetFocus();
        host->SetCapture();
    }

    // MODE_DRAWING was set by StartDrawingObject before this press and has to survive it; any
    // other mode is a leftover from an earlier press.
    if (m_mode != MODE_DRAWING) {
        m_mode = MODE_NONE;
        m_subMode = 0;
    }
    // OnMouseMoveMoving chooses between moving a block and moving one entity by this pointer, so
    // each press starts without one.
    m_moveReference = nullptr;
    if (!m_container) return;

    const bool ctrl = (flags & MK_CONTROL) != 0;
    const CPoint paper = ClientToPaper(point);
    const auto& entities = m_container->GetData();

    // A press on any of several selected entities drags them all.
    if (GetSelectCount() > 1 && !ctrl) {
        // The walk goes on after a match, so the last match wins. That is the topmost entity, the
        // same one the backward search further down would find first.
        for (const auto& entity : entities) {
            if (entity->IsSelected() && entity->GetHitCode(paper) == HIT_BODY) {
                m_moveReference = entity.get();
                m_mode = MODE_MOVING;
                // The offset is in client pixels; OnMouseMoveMoving divides it by the zoom.
                m_grabOffset = point - GetCornerOf(*entity);
            }
        }
        if (m_mode == MODE_MOVING) {
            if (host) host->SetCursor(m_moveReference->GetCursor(HIT_BODY));
            // Taken before anything moves, so that undo returns to the placement at the press.
            SnapshotForPress();
        }
    }

    if (m_mode == MODE_DRAWING) {
        // A press outside the allowed area disarms and places nothing. It returns before the
        // snapshot, so it leaves no undo step.
        if (!m_drawingObject || OutsideRestraints(paper.x, paper.y)) {
            m_mode = MODE_NONE;
            return;
        }
        // The step is not recorded in m_pressStep as SnapshotForPress would do: adding a copy is a
        // change even if the pointer never moves.
        Snapshot();
        UnselectAll();
        std::unique_ptr<CDiagramEntity> entity = m_drawingObject->Clone();
        int x = paper.x;
        int y = paper.y;
        if (m_snapToGrid) {
            x = SnapX(x);
            y = SnapY(y);
        }
        // The integer rectangle gives the new entity at least its minimum size.
        entity->SetRect(CRect(x, y, x, y));
        // OnMouseMoveResizing works on the selected object, so the new entity has to be selected,
        // and alone, for the drag to size it.
        entity->Select(true);
        AddObject(std::move(entity));
        // Dragging now sizes the new entity from its bottom-right handle.
        m_mode = MODE_RESIZING;
        m_subMode = HIT_BOTTOM_RIGHT;
    }

    if (m_mode == MODE_NONE) {
        if (!ctrl) UnselectAll();

        // The top entity first; handles count even on unselected entities.
        CDiagramEntity* hit = nullptr;
        int code = HIT_NONE;
        for (int i = m_container->GetSize() - 1; i >= 0; --i) {
            CDiagramEntity* entity = m_container->GetAt(i);
            // Handles are tested in client pixels against the zoomed rectangle, unlike the body
            // tests in paper units above.
            code = entity->GetHitCode(point, GetClientRectOf(*entity));
            if (code != HIT_NONE) {
                hit = entity;
                break;
            }
        }

        if (hit) {
            if (!ctrl) {
                UnselectAll();
                hit->Select(true);
            } else {
                hit->Select(!hit->IsSelected());
            }
            // With Ctrl a press only toggles the entity. The mode stays MODE_NONE, so no drag
            // follows and no undo step is taken.
            if (!ctrl) {
                if (code == HIT_BODY) {
                    if (host) host->SetCursor(hit->GetCursor(HIT_BODY));
                    m_mode = MODE_MOVING;
                    m_grabOffset = point - GetCornerOf(*hit);
                    // A grouped entity brings its group along.
                    if (GetSelectCount() > 1) m_moveReference = hit;
                } else {
                    m_mode = MODE_RESIZING;
                    m_subMode = code;
                }
            }
        }
        if (m_mode != MODE_NONE) SnapshotForPress();
    }

    // The band starts only when nothing is selected, so a Ctrl press on empty paper keeps an
    // existing selection and draws no band. Toggling off the last selected entity does start one.
    // The band is kept in client pixels, not paper units.
    if (m_mode == MODE_NONE && !IsAnyObjectSelected()) {
        m_rubberBand = CRect(point.x, point.y, point.x, point.y);
        m_mode = MODE_RUBBERBANDING;
    }

    for (const auto& entity : entities)
        if (!entity->IsSelected()) entity->ShowPropertyDialog(this, false);

    // Comes after a new copy was added, so the remembered list has the same length as the
    // container's and PlacementChanged can compare them pairwise.
    if (m_mode == MODE_MOVING || m_mode == MODE_RESIZING)
        RememberPlacement();
    else
        m_pressPlacement.clear();
    if (m_mode != MODE_NONE) Redraw();
}

// Records every entity in list order, not just the selected ones. The stored pointers serve only
// for comparing identity and are not followed.
void CDiagramEditor::RememberPlacement()
{
    m_pressPlacement.clear();
    if (!m_container) return;
    m_pressPlacement.reserve(m_container->GetData().size());
    for (const auto& entity : m_container->GetData())
        m_pressPlacement.push_back(
            {entity.get(), entity->GetLeft(), entity->GetTop(), entity->GetRight(), entity->GetBottom()});
}

// Compares coordinates exactly, so an entity dragged from 10 to 25 and back to 10 counts as
// unchanged. With nothing remembered, or a list of another length, the answer is true, which errs
// towards marking the drawing modified. A changed order also counts as a change. The caller must
// have checked m_container.
bool CDiagramEditor::PlacementChanged() const
{
    const auto& entities = m_container->GetData();
    if (m_pressPlacement.empty() || m_pressPlacement.size() != entities.size()) return true;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const SPlacement& was = m_pressPlacement[i];
        const CDiagramEntity& now = *entities[i];
        if (was.entity != &now || was.left != now.GetLeft() || was.top != now.GetTop() ||
            was.right != now.GetRight() || was.bottom != now.GetBottom())
            return true;
    }
    return false;
}

void CDiagramEditor::OnMouseMove(unsigned flags, CPoint point)
{
    if (PanByMiddleDrag(flags, point)) return;
    switch (m_mode) {
    case MODE_RESIZING:
    case MODE_MOVING: {
        if (m_mode == MODE_RESIZING)
            OnMouseMoveResizing(ClientToPaper(point));
        else
            OnMouseMoveMoving(ClientToPaper(point));
        // Scrolling follows the move because the pointer was converted to paper with the scroll
        // position from before it.
        const CSize scrolled = AutoScroll(point);
        // RedrawMoved reads and clears this flag: after a scroll all pixels have shifted, so it
        // redraws the whole window instead of the moved area.
        if (scrolled.cx != 0 || scrolled.cy != 0) m_moveScrolled = true;
        // While redrawing is held, m_moveScrolled stays set, so the next RedrawMoved still learns
        // of the scroll.
        if (!m_moveRedrawHeld) RedrawMoved();
        break;
    }
    case MODE_RUBBERBANDING: OnMouseMoveRubberBand(point); break;
    default: break;
    }
}

// Moves the edges that belong to the pressed handle and leaves the opposite ones in place. Size
// limits are applied first and the allowed area last, so the area has the final word.
void CDiagramEditor::OnMouseMoveResizing(CPoint paper)
{
    CDiagramEntity* entity = GetSelectedObject();
    if (!entity) return;

    double x = paper.x;
    double y = paper.y;
    if (m_snapToGrid) {
        x = SnapX(x);
        y = SnapY(y);
    }

    double left = entity->GetLeft();
    double top = entity->GetTop();
    double right = entity->GetRight();
    double bottom = entity->GetBottom();
    // A limit of -1 in either dimension means there is none.
    const CSize minimum = entity->GetMinimumSize();
    const CSize maximum = entity->GetMaximumSize();
    const int handle = m_subMode;

    if (MovesRight(handle)) {
        double r = x;
        // With left 100 and a minimum width of 40, a pointer at 120 would give a width of 20, so
        // right stops at 140. The pointer cannot pull the edge past its opposite and turn the
        // rectangle over.
        if (minimum.cx != -1 && r - left < minimum.cx) r = left + minimum.cx;
        if (maximum.cx != -1 && r - left > maximum.cx) r = left + maximum.cx;
        right = r;
    }
    if (MovesLeft(handle)) {
        double l = x;
        // Mirrored: right is fixed here. With right 300 and a maximum width of 150, a pointer at
        // 100 leaves left at 150.
        if (minimum.cx != -1 && right - l < minimum.cx) l = right - minimum.cx;
        if (maximum.cx != -1 && right - l > maximum.cx) l = right - maximum.cx;
        left = l;
    }
    if (MovesBottom(handle)) {
        double b = y;
        if (minimum.cy != -1 && b - top < minimum.cy) b = top + minimum.cy;
        if (maximum.cy != -1 && b - top > maximum.cy) b = top + maximum.cy;
        bottom = b;
    }
    if (MovesTop(handle)) {
        double t = y;
        if (minimum.cy != -1 && bottom - t < minimum.cy) t = bottom - minimum.cy;
        if (maximum.cy != -1 && bottom - t > maximum.cy) t = bottom - maximum.cy;
        top = t;
    }

    // Only the moving coordinates are held in the allowed area.
    double rx = MovesLeft(handle) ? left : right;
    double ry = MovesTop(handle) ? top : bottom;
    RestrainPoint(rx, ry);
    // RestrainPoint needs two coordinates even if the handle moves one. For HIT_TOP, rx holds the
    // right edge as a filler, and these tests keep its restrained value from being written back.
    if (MovesLeft(handle)) left = rx;
    if (MovesRight(handle)) right = rx;
    if (MovesTop(handle)) top = ry;
    if (MovesBottom(handle)) bottom = ry;

    entity->SetRect(left, top, right, bottom);
}

// Works from the pointer's absolute position, not from the step since the last move, so rounding
// does not add up over a long drag.
void CDiagramEditor::OnMouseMoveMoving(CPoint paper)
{
    const double zoom = GetAppliedZoom();
    // From pixels to paper units, rounded: a grab 31 pixels from the corner at zoom 2 gives 15.5 +
    // 0.5, so 16 units.
    const int ox = Truncate(m_grabOffset.x / zoom + 0.5);
    const int oy = Truncate(m_grabOffset.y / zoom + 0.5);

    if (CDiagramEntity* reference = GetLiveMoveReference()) {
        double targetX = paper.x - ox;
        double targetY = paper.y - oy;
        if (m_snapToGrid) {
            targetX = SnapX(targetX);
            targetY = SnapY(targetY);
        }
        // One offset is worked out from the reference and applied to the whole selection, which
        // keeps the distances between entities. When snapping, only the reference is aligned
        // during the drag; OnLButtonUp then snaps each entity by itself.
        double dx = targetX - reference->GetLeft();
        double dy = targetY - reference->GetTop();
        // The selection stops as one block at the edge of the allowed area.
        RestrainMove(dx, dy);
        reference->SetRect(reference->GetLeft() + dx, reference->GetTop() + dy, reference->GetRight() + dx,
                           reference->GetBottom() + dy);
        // A copy: moving never changes the selection, but the list must not be gathered anew
        // under the walk.
        const std::vector<CDiagramEntity*> selected = GetSelectedEntities();
        for (CDiagramEntity* entity : selected)
            if (entity != reference) entity->MoveRect(dx, dy);
        return;
    }

    CDiagramEntity* entity = GetSelectedObject();
    if (!entity) return;
    // The size is taken before the move, and right and bottom are derived from it, so that
    // snapping left and top cannot stretch the entity.
    const double width = entity->GetRight() - entity->GetLeft();
    const double height = entity->GetBottom() - entity->GetTop();
    double left = paper.x - ox;
    double top = paper.y - oy;
    if (m_snapToGrid) {
        left = SnapX(left);
        top = SnapY(top);
    }
    double right = left + width;
    double bottom = top + height;
    RestrainRect(left, top, right, bottom);
    entity->SetRect(left, top, right, bottom);
}

void CDiagramEditor::OnMouseMoveRubberBand(CPoint point)
{
    CWindowHost* host = GetHost();
    if (!host) return;

    // If the view scrolls by 20 to the right, an anchor at x = 100 goes to 80. The offset also
    // shifts right and bottom, but these are overwritten with the pointer next.
    CSize scrolled = AutoScroll(point);
    // The anchor stays on the same paper point while the drawing scrolls under it.
    m_rubberBand.OffsetRect(-scrolled.cx, -scrolled.cy);
    m_rubberBand.right = point.x;
    m_rubberBand.bottom = point.y;

    // A copy is normalized because left and top of m_rubberBand must remain the anchor, even when
    // the pointer is above or left of it.
    CRect band = m_rubberBand;
    band.NormalizeRect();
    if (band.left == band.right && band.top == band.bottom)
        host->HideRubberBand();
    else
        host->ShowRubberBand(band);
}

// Completes what the press began, according to m_mode, which is therefore reset only afterwards.
// Placement is compared after the final rounding and snapping, so what is judged is where the
// entities really end up.
void CDiagramEditor::OnLButtonUp(unsigned /*flags*/, CPoint /*point*/)
{
    CWindowHost* host = GetHost();
    if (host) host->ReleaseCapture();

    if (m_container) {
        const auto& entities = m_container->GetData();
        if (m_mode == MODE_MOVING) {
            // Dropped entities stand on whole units (and on the grid when snapping).
            for (const auto& entity : entities) {
                if (!entity->IsSelected()) continue;
                CRect rect = entity->GetRect();
                // The whole rectangle is shifted, so the size is kept and just the top-left corner
                // is sure to lie on the grid.
                if (m_snapToGrid) rect.OffsetRect(SnapX(rect.left) - rect.left, SnapY(rect.top) - rect.top);
                MoveObject(entity.get(), rect);
            }
            if (PlacementChanged()) m_container->SetModified(true);
        } else if (m_mode == MODE_RESIZING) {
            if (m_snapToGrid) {
                for (const auto& entity : entities) {
                    if (!entity->IsSelected()) continue;
                    CRect rect = entity->GetRect();
                    // Only the edges that were dragged are snapped; the fixed ones may lie off the
                    // grid and must stay there.
                    if (MovesLeft(m_subMode)) rect.left = SnapX(rect.left);
                    if (MovesRight(m_subMode)) rect.right = SnapX(rect.right);
                    if (MovesTop(m_subMode)) rect.top = SnapY(rect.top);
                    if (MovesBottom(m_subMode)) rect.bottom = SnapY(rect.bottom);
                    entity->SetRect(rect);
                }
            }
            if (PlacementChanged()) m_container->SetModified(true);
        } else if (m_mode == MODE_RUBBERBANDING) {
            if (host) host->HideRubberBand();
            UnselectAll();
            CRect band = m_rubberBand;
            // The band may have been drawn in any direction; the corners are ordered before they
            // are converted to paper.
            band.NormalizeRect();
            CPoint topLeft = ClientToPaper(band.TopLeft());
            CPoint bottomRight = ClientToPaper(band.BottomRight());
            // Corners are whole paper units, so when zoomed in, a very short drag can also
            // collapse to one point and be treated as a click.
            CRect paper(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
            // A click without a drag selects what lies within one unit of the point.
            if (paper.left == paper.right && paper.top == paper.bottom) paper.InflateRect(1, 1);
            for (const auto& entity : entities)
                if (entity->IntersectsRect(paper)) entity->Select(true);
        }
    } else if (m_mode == MODE_RUBBERBANDING && host) {
        // The container can be gone by the time of the release; the band on the screen still has
        // to disappear.
        host->HideRubberBand();
    }

    Redraw();
    m_pressPlacement.clear();
    m_mode = MODE_NONE;
    m_subMode = 0;
    m_drawing = false;
    DropPressStepIfUnchanged();
}

// Remembers the serial of the undo step just taken, so that the release can name exactly this
// step. Zero stands for no step.
void CDiagramEditor::SnapshotForPress()
{
    Snapshot();
    m_pressStep = m_container ? m_container->GetUndoSerial() : 0;
}

// Lets a press that altered nothing, such as a plain click to select, leave no undo step behind.
// It must run after OnLButtonUp has settled the final rectangles.
void CDiagramEditor::DropPressStepIfUnchanged()
{
    if (m_container && m_pressStep != 0 && m_container->DropSnapshotIfUnchanged(m_pressStep)) m_pressStep = 0;
}

// ---- Right button -----------------------------------------------------------------------------

void CDiagramEditor::OnRButtonDown(unsigned /*flags*/, CPoint point)
{
    StopPanning();
    if (m_container) {
        const CPoint paper = ClientToPaper(point);
        // Walks from bottom to top, each unselected hit replacing the selection, so the topmost of
        // overlapping entities ends up selected. Where the only entities hit are already selected,
        // the selection stays whole for the menu; a press on empty paper keeps it too.
        for (int i = 0; i < m_container->GetSize(); ++i) {
            CDiagramEntity* entity = m_container->GetAt(i);
            if (entity->GetHitCode(paper) == HIT_BODY && !entity->IsSelected()) {
                UnselectAll();
                entity->Select(true);
            }
        }
    }
    Redraw();
    m_mode = MODE_NONE;
    m_drawing = false;
}

void CDiagramEditor::OnRButtonUp(unsigned /*flags*/, CPoint point)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    const CPoint screen = host->ClientToScreen(point);

    // An only selected entity under the pointer shows its own menu. Several selected entities, or
    // a pointer off the body, lead to the editor's menu.
    if (GetSelectCount() == 1) {
        CDiagramEntity* entity = GetSelectedObject();
        if (entity->GetHitCode(ClientToPaper(point)) == HIT_BODY) {
            entity->ShowContextMenu(screen, this);
            return;
        }
    }

    CMenu* menu = GetContextMenu().GetPopupMenu(this);
    if (!menu) return;
    // The chosen command comes back as the result and is run from here; zero means that nothing
    // was chosen.
    unsigned command = host->TrackPopupMenu(*menu, screen);
    if (command != 0) OnCommand(command);
}

// ---- Double click and activation --------------------------------------------------------------

void CDiagramEditor::OnLButtonDblClk(unsigned /*flags*/, CPoint /*point*/) { ActivateSelectedObject(); }

// Acts on a single selected entity only, so GetSelectedObject can be used without a null test.
void CDiagramEditor::ActivateSelectedObject()
{
    if (GetSelectCount() != 1) return;
    CDiagramEntity* entity = GetSelectedObject();
    if (entity->NamesPicture() && Shell().IsViewerMode())
        StartPictureViewer(*entity);
    else
        entity->ShowPropertyDialog(this, true);
}

// The empty path makes StartPictureViewer ask for an image path instead of starting anything.
std::string CDiagramEditor::GetPicturePathOf(const CDiagramEntity& /*entity*/) const { return {}; }

void CDiagramEditor::StartPictureViewer(const CDiagramEntity& entity)
{
    const std::string path = GetPicturePathOf(entity);
    if (path.empty()) {
        Shell().MessageBox("Glimpser checked! Please, enter the correct image path!", "Potflow",
                           MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    // The viewer lives beside the editor and runs on its own, so nothing waits for it. It gets the
    // picture as an absolute path: a relative one such as "-stylesheet=x.qss" would reach it as an
    // option.
    const std::string picture = Shell().GetAbsolutePath(path);
    // The check uses the same absolute path that is handed over, so it does not depend on the
    // folder the viewer runs in.
    if (!Shell().FileExists(picture)) {
        const std::string text = "The picture " + picture + " cannot be found";
        // The sink is optional; the message box appears with or without it.
        if (m_messageSink) m_messageSink(text);
        Shell().MessageBox(text, "Potflow", MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const std::string program = GetFolderOfPath(Shell().GetProgramPath()) + "/Glimpser";
    Shell().StartDetached(program, picture);
}

// ---- Cursor -----------------------------------------------------------------------------------

CPoint CDiagramEditor::GetMousePosition() const
{
    CWindowHost* host = GetHost();
    if (!host) return CPoint();
    return host->ScreenToClient(host->GetCursorPos());
}

// Panning outranks an armed entity, and both outrank the handles. None means the editor has no
// cursor of its own for this spot.
CursorId CDiagramEditor::GetCursor()
{
    if (m_panning) return GetPanningCursor();
    if (m_mode == MODE_DRAWING) return CursorId::Cross;
    if (!m_container) return CursorId::None;

    const CPoint mouse = GetMousePosition();
    CursorId cursor = CursorId::None;
    // There is no early exit, so where handles of selected entities overlap, the one later in the
    // list decides.
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        CRect rect = GetClientRectOf(*entity);
        rect.NormalizeRect();
        int code = entity->GetHitCode(mouse, rect);
        // Relies on the handle codes being numbered without gaps from HIT_TOP_LEFT to HIT_RIGHT; a
        // handle code outside that range would get no cursor.
        if (code >= HIT_TOP_LEFT && code <= HIT_RIGHT) cursor = entity->GetCursor(code);
    }
    return cursor;
}

// Returning false reports that no cursor was set and leaves the choice to the caller.
bool CDiagramEditor::OnSetCursor()
{
    CursorId cursor = GetCursor();
    if (cursor == CursorId::None) return false;
    if (CWindowHost* host = GetHost()) host->SetCursor(cursor);
    return true;
}

} // namespace potflow

// CDiagramEditor: edit commands, the keyboard, the wheel and middle-button panning.

#include "diagram/DiagramEditor.h"

#include "diagram/DiagramEntityContainer.h"
#include "diagram/WheelAccumulator.h"
#include "platform/Keys.h"

namespace potflow {

// ---- Commands ---------------------------------------------------------------------------------

void CDiagramEditor::SelectAll()
{
    if (!m_container) return;
    m_container->SelectAll();
    Redraw();
}

// The snapshot has to come before the removal, or undo would have no state holding the deleted
// entities. The Delete key and Cut both end up here.
void CDiagramEditor::DeleteAllSelected()
{
    if (!m_container) return;
    Snapshot();
    m_container->RemoveAllSelected();
    Redraw();
}

void CDiagramEditor::Cut()
{
    if (!m_container) return;
    Snapshot();
    // The copy must be made while the entities are still in the container and selected, because
    // the delete that follows takes them out.
    m_container->CopyAllSelected();
    DeleteAllSelected();
}

void CDiagramEditor::Copy()
{
    if (!m_container) return;
    Snapshot();
    m_container->CopyAllSelected();
}

void CDiagramEditor::Paste()
{
    if (!m_container) return;
    // Painting stays off while the selection and the list change, so no half-finished state is
    // shown. The container check comes before this line and nothing returns before
    // SetRedraw(true), so the window cannot be left with painting off. The explicit Redraw then
    // shows what was held back.
    SetRedraw(false);
    Snapshot();
    UnselectAll();
    m_container->Paste();
    SetRedraw(true);
    Redraw();
}

// Unlike the other commands that change the drawing, this one takes no snapshot: it steps back
// through those the others took.
void CDiagramEditor::Undo()
{
    if (!m_container) return;
    m_container->Undo();
    Redraw();
}

void CDiagramEditor::GroupSelection()
{
    if (!m_container) return;
    SetRedraw(false);
    Snapshot();
    m_container->Group();
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::UngroupSelection()
{
    if (!m_container) return;
    SetRedraw(false);
    Snapshot();
    m_container->Ungroup();
    SetRedraw(true);
    Redraw();
}

void CDiagramEditor::OnObjectCommand(unsigned id)
{
    if (!m_container) return;
    // Taken before the broadcast because a handler may change its entity; it is taken even when no
    // selected entity reacts to the id.
    Snapshot();
    m_container->BroadcastCommand(id, true, nullptr, this);
    Redraw();
}

// True means the id belongs to the editor, not that something changed: without a container the
// commands return early and the answer is still true.
bool CDiagramEditor::OnCommand(unsigned id)
{
    switch (id) {
    case ID_COMMAND_CUT: Cut(); return true;
    case ID_COMMAND_COPY: Copy(); return true;
    case ID_COMMAND_PASTE: Paste(); return true;
    case ID_COMMAND_GROUP: GroupSelection(); return true;
    case ID_COMMAND_UNGROUP: UngroupSelection(); return true;
    default: break;
    }
    // Both ends are included, so 100 and 200 are broadcast while 99 and 201 are left to the
    // caller.
    if (id >= ID_OBJECT_COMMAND_FIRST && id <= ID_OBJECT_COMMAND_LAST) {
        OnObjectCommand(id);
        return true;
    }
    return false;
}

// ---- Keyboard ---------------------------------------------------------------------------------

void CDiagramEditor::MoveSelection(double dx, double dy)
{
    if (!m_container) return;
    // Both amounts are passed by reference and may come back changed, so this must run before the
    // loop; all selected entities then start from the same restrained step.
    RestrainMove(dx, dy);
    Snapshot();
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        double left = entity->GetLeft() + dx;
        double top = entity->GetTop() + dy;
        if (m_snapToGrid) {
            left = SnapX(left);
            top = SnapY(top);
        }
        // The far edges are derived from the moved and possibly snapped near edges, so snapping
        // shifts the entity without changing its size.
        double right = left + (entity->GetRight() - entity->GetLeft());
        double bottom = top + (entity->GetBottom() - entity->GetTop());
        // Snapping happens after RestrainMove and can shift the rectangle again, so each result is
        // held to the allowed area once more.
        RestrainRect(left, top, right, bottom);
        // CRect holds integers, so adding 0.5 before truncating rounds positive coordinates to the
        // nearest unit: 12.4 gives 12 and 12.6 gives 13.
        MoveObject(entity.get(), CRect(Truncate(left + 0.5), Truncate(top + 0.5), Truncate(right + 0.5),
                                       Truncate(bottom + 0.5)));
    }
    // Repainting is left to the caller; OnKeyDown does it once after the whole selection has
    // moved.
    m_container->SetModified(true);
}

void CDiagramEditor::ResizeSelection(double dx, double dy)
{
    if (!m_container) return;
    Snapshot();
    RestrainMove(dx, dy);
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        // Only the right and bottom edges move, the top-left corner stays put. With snapping on,
        // it is the edge that lands on the grid, not the width or height.
        double right = entity->GetRight() + dx;
        double bottom = entity->GetBottom() + dy;
        if (m_snapToGrid) {
            right = SnapX(right);
            bottom = SnapY(bottom);
        }
        entity->SetRect(entity->GetLeft(), entity->GetTop(), right, bottom);
    }
    m_container->SetModified(true);
}

void CDiagramEditor::OnKeyDown(unsigned key)
{
    // Done before the mask is looked at, so a key ends panning even when the keyboard is switched
    // off.
    StopPanning();
    if (m_keyMask == 0) return;

    CWindowHost* host = GetHost();
    // Without a host both modifiers count as released, so the plain action of a key is taken.
    const bool shift = host && host->IsShiftDown();
    const bool ctrl = host && host->IsCtrlDown();

    // For a key with a row for a modifier and a plain row, the plain row is taken whenever that
    // modifier is not held.
    if (m_container) {
        const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
        // Virtual-key codes for letters equal the capitals, whether or not Shift is held. Listing
        // the keys here keeps Ctrl+Page Up and Ctrl+Page Down out of the Ctrl branch, so they
        // reach the stacking branch below.
        const bool ctrlLetter = key == VK_RETURN || key == 'A' || key == 'X' || key == 'V' || key == 'C' || key == 'Z';

        if ((m_keyMask & KEY_ARROW) && arrow) {
            // One step is one device pixel, or one grid step when snapping.
            const double zoom = GetAppliedZoom();
            // Dividing by the zoom turns pixels into paper units: without snapping, one pixel at
            // zoom 0.5 is 1 / 0.5 = 2 units, so an entity at 10 moves to 12.
            const double stepX = (m_snapToGrid ? m_gridSize.cx : 1) / zoom;
            const double stepY = (m_snapToGrid ? m_gridSize.cy : 1) / zoom;
            double dx = 0;
            double dy = 0;
            if (key == VK_LEFT) dx = -stepX;
            if (key == VK_RIGHT) dx = stepX;
            if (key == VK_UP) dy = -stepY;
            if (key == VK_DOWN) dy = stepY;
            if (shift)
                ResizeSelection(dx, dy);
            else
                MoveSelection(dx, dy);
        } else if ((m_keyMask & KEY_DELETE) && key == VK_DELETE) {
            if (shift)
                Cut();
            else
                DeleteAllSelected();
        } else if ((m_keyMask & KEY_INSERT) && key == VK_INSERT) {
            if (shift) {
                Paste();
            } else if (GetSelectCount() == 1) {
                // The copy arrives selected; the selection moves to it.
                CDiagramEntity* entity = GetSelectedObject();
                // The entity pointer is fetched before this call and used after it and after
                // Duplicate, so neither may replace the live entities.
                Snapshot();
                m_container->Duplicate(entity);
                entity->Select(false);
            }
        } else if ((m_keyMask & KEY_CTRL) && ctrl && ctrlLetter) {
            switch (key) {
            case VK_RETURN: ActivateSelectedObject(); break;
            case 'A': SelectAll(); break;
            case 'X': Cut(); break;
            case 'V': Paste(); break;
            case 'C': Copy(); break;
            case 'Z': Undo(); break;
            default: break;
            }
        } else if ((m_keyMask & KEY_PGUPDOWN) && (key == VK_PRIOR || key == VK_NEXT)) {
            // Restacking needs exactly one selected entity; with none or several the key only
            // causes the repaint below.
            if (GetSelectCount() == 1) {
                CDiagramEntity* entity = GetSelectedObject();
                if (key == VK_NEXT)
                    ctrl ? m_container->MoveToBack(entity) : m_container->MoveDown(entity);
                else
                    ctrl ? m_container->MoveToFront(entity) : m_container->MoveUp(entity);
            }
        }
        // Moving, resizing, duplicating and restacking do not repaint by themselves, so this line
        // shows their result.
        Redraw();
    }

    if ((m_keyMask & KEY_ESCAPE) && key == VK_ESCAPE) {
        // Escape and the zoom keys work without a container too. The armed template pointer is
        // left alone; only the mode and the drawing flag are reset.
        m_mode = MODE_NONE;
        m_drawing = false;
    }
    if (m_keyMask & KEY_PLUSMINUS) {
        // SetZoom keeps the result within the zoom limits, so no check is needed here.
        if (key == VK_ADD) SetZoom(m_zoom + m_zoomStep);
        if (key == VK_SUBTRACT) SetZoom(m_zoom - m_zoomStep);
    }
}

// ---- Wheel ------------------------------------------------------------------------------------

bool CDiagramEditor::OnMouseWheel(unsigned /*flags*/, int delta, CPoint /*point*/)
{
    if (m_wheelMode == WHEEL_ZOOM) {
        // One message is one zoom step however large its delta, and the wheel accumulator is not
        // used in this mode.
        SetZoom(delta < 0 ? m_zoom + m_zoomStep : m_zoom - m_zoomStep);
        return true;
    }

    const int total = AddToWheelAccumulator(delta);
    // Integer division keeps whole notches only. With WHEEL_DELTA at 120 and a total of 180, one
    // notch is used and 60 remains; a total of 60 scrolls nothing yet.
    const int notches = total / WHEEL_DELTA;
    CWindowHost* host = GetHost();
    if (host && host->IsScrollBarVisible(ScrollBar::Vertical)) {
        CScrollInfo info = host->GetScrollInfo(ScrollBar::Vertical);
        if (info.max != 0) {
            // One notch scrolls one pixel; what is left of a notch waits for the next delta.
            TakeFromWheelAccumulator(notches * WHEEL_DELTA);
            // A positive delta, the wheel turned away from the user, lowers the position and so
            // moves towards the top of the paper.
            SetVScroll(info.pos - notches);
            Redraw();
        }
    }
    return true;
}

// ---- Middle-button panning --------------------------------------------------------------------

void CDiagramEditor::OnMButtonDown(unsigned /*flags*/, CPoint point)
{
    CWindowHost* host = GetHost();
    if (!host) return;
    // The button works as a toggle: one press starts panning and the next one ends it.
    if (!m_panning) {
        // Without a scroll bar there is nothing to pan.
        if (host->IsScrollBarVisible(ScrollBar::Horizontal) || host->IsScrollBarVisible(ScrollBar::Vertical)) {
            m_panningOrigin = point;
            m_panning = true;
            host->SetTimer(m_panningTimer, PANNING_TIMER_PERIOD);
        }
    } else {
        host->KillTimer(m_panningTimer);
        m_panning = false;
    }
    Redraw();
}

void CDiagramEditor::OnTimer(unsigned id)
{
    CWindowHost* host = GetHost();
    // The m_panning test also drops a tick that was already queued when panning stopped.
    if (!host || id != m_panningTimer || !m_panning) return;

    // The timer is stopped during the step and started again after the repaint, so slow painting
    // cannot make ticks pile up.
    host->KillTimer(m_panningTimer);
    // The further the mouse is from where panning started, the faster the drawing scrolls.
    const CPoint distance = GetMousePosition() - m_panningOrigin;
    // The division truncates toward zero: 40 pixels to the right scroll 2 pixels per tick, 40 to
    // the left scroll -2, and anything under 16 leaves this axis still.
    SetHScroll(host->GetScrollInfo(ScrollBar::Horizontal).pos + distance.x / PANNING_STEP);
    SetVScroll(host->GetScrollInfo(ScrollBar::Vertical).pos + distance.y / PANNING_STEP);
    Redraw();
    host->SetTimer(m_panningTimer, PANNING_TIMER_PERIOD);
}

// A window without the focus gets no key presses to end panning, so the timer would go on
// scrolling it.
void CDiagramEditor::OnKillFocus() { StopPanning(); }

void CDiagramEditor::StopPanning()
{
    // This runs on every key press, so the early return spares a repaint when nothing is being
    // panned.
    if (!m_panning) return;
    m_panning = false;
    if (CWindowHost* host = GetHost()) host->KillTimer(m_panningTimer);
    // The marker goes with the next frame.
    Invalidate();
}

CursorId CDiagramEditor::GetPanningCursor() const
{
    // Client y grows downward, so an offset of (20, 20) is down and right and gives SizeNWSE, (20,
    // -20) gives SizeNESW and (20, 5) gives SizeWE.
    const CPoint d = GetMousePosition() - m_panningOrigin;
    if (d.x > PANNING_STEP) {
        if (d.y > PANNING_STEP) return CursorId::SizeNWSE;
        if (d.y < -PANNING_STEP) return CursorId::SizeNESW;
        return CursorId::SizeWE;
    }
    if (d.x < -PANNING_STEP) {
        if (d.y > PANNING_STEP) return CursorId::SizeNESW;
        if (d.y < -PANNING_STEP) return CursorId::SizeNWSE;
        return CursorId::SizeWE;
    }
    // Reached when the mouse is at most PANNING_STEP pixels left or right of the origin, whatever
    // its vertical distance.
    return CursorId::SizeNS;
}

} // namespace potflow

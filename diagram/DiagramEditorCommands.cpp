// CDiagramEditor: edit commands, the keyboard, the wheel and middle-button panning.

#include "diagram/DiagramEditor.h"

#include <algorithm>
#include <cmath>

#include "diagram/DiagramEntityContainer.h"
#include "diagram/WheelAccumulator.h"
#include "platform/Keys.h"

#include <cstdlib>

namespace potflow {

// ---- Commands ---------------------------------------------------------------------------------

void CDiagramEditor::SelectAll()
{
    if (!m_container) return;
    m_container->SelectAll();
    Redraw();
}

void CDiagramEditor::DeleteAllSelected()
{
    if (!m_container) return;
    // The undo step has to be taken before the removal, since it records the drawing as it stands
    // at the call.
    Snapshot();
    m_container->RemoveAllSelected();
    Redraw();
}

void CDiagramEditor::Cut()
{
    if (!m_container) return;
    Snapshot();
    m_container->CopyAllSelected();
    DeleteAllSelected();
}

void CDiagramEditor::Copy()
{
    // Copying changes nothing of the drawing, so it takes no undo step.
    if (!m_container) return;
    m_container->CopyAllSelected();
}

void CDiagramEditor::Paste()
{
    if (!m_container) return;
    // Painting is held back until the copies have been placed, so they are not shown first where
    // the buffer had them.
    SetRedraw(false);
    Snapshot();
    // PlacePasted recognises the new entities by their selection alone. An older entity left
    // selected here would be counted in their bounds and moved along with them.
    UnselectAll();
    m_container->Paste();
    PlacePasted();
    SetRedraw(true);
    Redraw();
}

// Takes the bounding box of the selection, derives one offset from it and moves every selected
// entity by that offset, so the copies keep their arrangement. It takes no snapshot of its own:
// the step Paste took covers the move too.
void CDiagramEditor::PlacePasted()
{
    // The pasted entities are the selected ones; their bounds as they came from the buffer.
    double left = 0, top = 0, right = 0, bottom = 0;
    // Until the first selected entity is met the four bounds are only placeholders. Taking its
    // edges as they are, instead of merging them with the zeros, keeps the paper origin out of the
    // box.
    bool any = false;
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        // An entity may be stored with left beyond right or top beyond bottom, so the edges are
        // put in order before they are compared.
        const double l = std::min(entity->GetLeft(), entity->GetRight());
        const double t = std::min(entity->GetTop(), entity->GetBottom());
        const double r = std::max(entity->GetLeft(), entity->GetRight());
        const double b = std::max(entity->GetTop(), entity->GetBottom());
        left = any ? std::min(left, l) : l;
        top = any ? std::min(top, t) : t;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    if (!any) return;

    double dx = 0;
    double dy = 0;
    CWindowHost* host = GetHost();
    // Without a host there is no pointer to ask for, and the test below then chooses the placement
    // beside the originals.
    const CPoint pointer = host ? host->ScreenToClient(host->GetCursorPos()) : CPoint(-1, -1);
    const CRect client = GetClientRect();
    if (host && pointer.x >= client.left && pointer.y >= client.top && pointer.x < client.right &&
        pointer.y < client.bottom) {
        // Over the drawing: the copies' top left corner goes to the pointer.
        CPoint at = ClientToPaper(pointer);
        if (m_snapToGrid) at = CPoint(SnapX(at.x), SnapY(at.y));
        dx = at.x - left;
        dy = at.y - top;
    } else {
        // Elsewhere: to the right of the entities copied (the buffer holds them 10 right and 10
        // down of those), a grid step clear of them, level with them.
        const double originalRight = right - 10;
        // The gap is at least 8 units, even with a finer grid. Originals spanning 100 to 180 with
        // top 50 lie in the buffer at 110 to 190 with top 60. With a grid of 8 and no snapping x
        // is 180 + 8 = 188, so dx is 78 and dy is -10, and the copies start at (188, 50).
        double x = originalRight + std::max(m_gridSize.cx, 8);
        // SnapX truncates a double, so a fraction is rounded up first: 188.3 goes in as 189, not
        // 188.
        if (m_snapToGrid) x = SnapX(static_cast<int>(std::ceil(x)));
        dx = x - left;
        dy = -10;
    }
    if (dx == 0 && dy == 0) return;
    for (const auto& entity : m_container->GetData())
        if (entity->IsSelected()) entity->MoveRect(dx, dy);
}

void CDiagramEditor::Undo()
{
    if (!m_container || !m_container->IsUndoPossible()) return;
    m_container->Undo();
    // Back at the saved drawing, it has no unsaved changes.
    m_container->SetModified(!m_container->IsAtSavedState());
    Redraw();
}

void CDiagramEditor::Redo()
{
    if (!m_container || !m_container->IsRedoPossible()) return;
    m_container->Redo();
    // Redoing can arrive at the saved drawing as well as leave it, so the flag is worked out again
    // instead of simply being set.
    m_container->SetModified(!m_container->IsAtSavedState());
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
    // One step covers the whole broadcast, however many entities answer the command.
    Snapshot();
    m_container->BroadcastCommand(id, true, nullptr, this);
    Redraw();
}

// Returns true when the id belongs to the editor, whether or not the command found anything to do,
// and false for ids it does not know.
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
    // Both ends belong to the range: 100 and 200 are still sent to the entities.
    if (id >= ID_OBJECT_COMMAND_FIRST && id <= ID_OBJECT_COMMAND_LAST) {
        OnObjectCommand(id);
        return true;
    }
    return false;
}

// ---- Keyboard ---------------------------------------------------------------------------------

void CDiagramEditor::MoveSelection(double dx, double dy)
{
    // Nudging nothing changes nothing: no step, no modified drawing.
    if (!m_container || GetSelectCount() == 0) return;
    // Both steps go in by reference, so the loop below works with whatever the restraint leaves of
    // them.
    RestrainMove(dx, dy);
    // The test must come before anything moves, and RememberNudge after. While nudges of one
    // selection follow each other no new snapshot is taken, so a single undo takes back the whole
    // run.
    if (!ContinuesNudge()) Snapshot();
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        double left = entity->GetLeft() + dx;
        double top = entity->GetTop() + dy;
        if (m_snapToGrid) {
            left = SnapX(left);
            top = SnapY(top);
        }
        // Width and height are added to the new corner instead of snapping the far edges
        // separately, so snapping cannot change the size.
        double right = left + (entity->GetRight() - entity->GetLeft());
        double bottom = top + (entity->GetBottom() - entity->GetTop());
        RestrainRect(left, top, right, bottom);
        MoveObject(entity.get(), CRect(Truncate(left + 0.5), Truncate(top + 0.5), Truncate(right + 0.5),
                                       Truncate(bottom + 0.5)));
    }
    m_container->SetModified(true);
    RememberNudge();
}

// Two things must hold: the undo serial is the one noted after the last nudge, so no other step
// came between, and the selected entities are the same ones in the same list order. The remembered
// pointers are only compared, never followed.
bool CDiagramEditor::ContinuesNudge() const
{
    if (!m_container || m_nudged.empty() || m_container->GetUndoSerial() != m_nudgeSerial) return false;
    std::size_t k = 0;
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        // After nudging A and B, selecting C as well ends here, either because the list is used up
        // or because the entities differ.
        if (k == m_nudged.size() || m_nudged[k] != entity.get()) return false;
        ++k;
    }
    // A selection that has become smaller matches all the way but leaves k short: with B
    // unselected k is 1 and the list holds 2.
    return k == m_nudged.size();
}

void CDiagramEditor::RememberNudge()
{
    m_nudged.clear();
    for (const auto& entity : m_container->GetData())
        if (entity->IsSelected()) m_nudged.push_back(entity.get());
    // The serial is read after any snapshot of this nudge, so it stays equal until some other
    // command takes a step.
    m_nudgeSerial = m_container->GetUndoSerial();
}

void CDiagramEditor::ResizeSelection(double dx, double dy)
{
    if (!m_container) return;
    Snapshot();
    RestrainMove(dx, dy);
    for (const auto& entity : m_container->GetData()) {
        if (!entity->IsSelected()) continue;
        // Only the right and bottom edges move; left and top stay as the anchor. Unlike
        // MoveSelection, the result is passed on as doubles, without rounding to whole units.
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
    // Any key ends panning, even when the mask has switched the keyboard off.
    StopPanning();
    if (m_keyMask == 0) return;

    CWindowHost* host = GetHost();
    // Without a host both modifiers count as released, so the plain meaning of a key applies.
    const bool shift = host && host->IsShiftDown();
    const bool ctrl = host && host->IsCtrlDown();

    // For a key with a row for a modifier and a plain row, the plain row is taken whenever that
    // modifier is not held.
    if (m_container) {
        const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
        const bool ctrlLetter =
            key == VK_RETURN || key == 'A' || key == 'X' || key == 'V' || key == 'C' || key == 'Z' || key == 'Y';

        if ((m_keyMask & KEY_ARROW) && arrow) {
            // One step is one device pixel, or one grid step when snapping.
            const double zoom = GetAppliedZoom();
            // Dividing by the zoom turns pixels into paper units: without snapping, at zoom 0.5,
            // the step is 1 / 0.5 = 2 units, which is drawn as one pixel.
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
                // The entity was fetched before duplicating because afterwards the original and
                // the copy are both selected, and GetSelectedObject would return whichever comes
                // last in the list.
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
            case 'Z': shift ? Redo() : Undo(); break;
            case 'Y': Redo(); break;
            default: break;
            }
        } else if ((m_keyMask & KEY_PGUPDOWN) && (key == VK_PRIOR || key == VK_NEXT)) {
            // Changing the stacking order works on exactly one entity; with none or several
            // selected the key does nothing here.
            if (GetSelectCount() == 1) {
                CDiagramEntity* entity = GetSelectedObject();
                if (key == VK_NEXT)
                    ctrl ? m_container->MoveToBack(entity) : m_container->MoveDown(entity);
                else
                    ctrl ? m_container->MoveToFront(entity) : m_container->MoveUp(entity);
            }
        }
        // MoveSelection, ResizeSelection and the branches for duplicating and stacking do not
        // repaint by themselves; they rely on this call.
        Redraw();
    }

    if ((m_keyMask & KEY_ESCAPE) && key == VK_ESCAPE) {
        m_mode = MODE_NONE;
        m_drawing = false;
    }
    // Zooming and Escape stand outside the container block, so they also work without a container.
    // SetZoom applies the zoom limits.
    if (m_keyMask & KEY_PLUSMINUS) {
        if (key == VK_ADD) SetZoom(m_zoom + m_zoomStep);
        if (key == VK_SUBTRACT) SetZoom(m_zoom - m_zoomStep);
    }
}

// ---- Wheel ------------------------------------------------------------------------------------

bool CDiagramEditor::OnMouseWheel(unsigned flags, int delta, CPoint point)
{
    if (m_wheelMode == WHEEL_SCROLL_CTRL_ZOOM) {
        // Whole notches only; a fine wheel's small deltas add up to one.
        const int notches = AddToWheelAccumulator(delta) / WHEEL_DELTA;
        if (notches == 0) return true;
        // Only the whole notches are taken out. With deltas of 50 the total reaches 150 at the
        // third one: one notch of 120 is used and 30 remains for the next.
        TakeFromWheelAccumulator(notches * WHEEL_DELTA);
        if (flags & MK_CONTROL) {
            // From the zoom in whole percent, as the status bar shows it, ten points a notch.
            const double percent = std::round(m_zoom * 100.0) + 10.0 * notches;
            // Here the wheel stops at ten percent even when the minimum zoom is lower.
            const double zoom = std::clamp(percent / 100.0, std::max(m_zoomMin, 0.1), m_zoomMax);
            if (zoom != m_zoom) ZoomKeepingPoint(zoom, point);
            return true;
        }
        CWindowHost* host = GetHost();
        const bool sideways = (flags & MK_SHIFT) != 0;
        const ScrollBar bar = sideways ? ScrollBar::Horizontal : ScrollBar::Vertical;
        if (host && host->IsScrollBarVisible(bar)) {
            const CPoint scroll = GetScrollPosition();
            // Wheel-up gives positive notches, which are subtracted from the position: two notches
            // up scroll 96 pixels towards the top, or towards the left with Shift.
            const int step = notches * kWheelScrollPixels;
            if (sideways)
                SetHScroll(scroll.x - step);
            else
                SetVScroll(scroll.y - step);
            Redraw();
        }
        return true;
    }
    if (m_wheelMode == WHEEL_ZOOM) {
        SetZoom(delta < 0 ? m_zoom + m_zoomStep : m_zoom - m_zoomStep);
        return true;
    }

    const int total = AddToWheelAccumulator(delta);
    const int notches = total / WHEEL_DELTA;
    CWindowHost* host = GetHost();
    if (host && host->IsScrollBarVisible(ScrollBar::Vertical)) {
        CScrollInfo info = host->GetScrollInfo(ScrollBar::Vertical);
        if (info.max != 0) {
            // One notch scrolls one pixel; what is left of a notch waits for the next delta.
            TakeFromWheelAccumulator(notches * WHEEL_DELTA);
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
    // The press may become a drag that pans directly; until the mouse moves it is a click.
    m_middleDown = true;
    m_middleDragged = false;
    m_middlePress = point;
    // PanByMiddleDrag measures the whole drag from this position and the press point, so both are
    // kept unchanged until the next press.
    m_middleScroll = GetScrollPosition();
    if (!m_panning) {
        // Without a scroll bar there is nothing to pan.
        if (host->IsScrollBarVisible(ScrollBar::Horizontal) || host->IsScrollBarVisible(ScrollBar::Vertical)) {
            m_panningOrigin = point;
            m_panning = true;
            host->SetTimer(m_panningTimer, PANNING_TIMER_PERIOD);
        }
    } else {
        // A second press while panning is running switches it off, so one click starts it and the
        // next one ends it.
        host->KillTimer(m_panningTimer);
        m_panning = false;
    }
    Redraw();
}

void CDiagramEditor::OnMButtonUp(unsigned /*flags*/, CPoint /*point*/)
{
    m_middleDown = false;
    m_middleDragged = false;
}

bool CDiagramEditor::PanByMiddleDrag(unsigned flags, CPoint point)
{
    // The button state in the flags is checked too. If the release never reached this window, the
    // first move without the button ends the press, and the move is left to the ordinary mouse
    // handling.
    if (!m_middleDown || !(flags & MK_MBUTTON)) {
        m_middleDown = false;
        return false;
    }
    const CPoint moved = point - m_middlePress;
    if (!m_middleDragged) {
        // A few pixels of tremble are still a click.
        if (std::abs(moved.x) <= MIDDLE_DRAG_SLOP && std::abs(moved.y) <= MIDDLE_DRAG_SLOP) return true;
        m_middleDragged = true;
        // A drag pans by itself: the panning the press started (or ended) gives way.
        StopPanning();
    }
    // The position follows from the total distance, not from the last move, so nothing adds up:
    // pressed at scroll 200, a mouse 30 pixels to the right gives 170, and back at the press point
    // gives 200 again.
    SetHScroll(m_middleScroll.x - moved.x);
    SetVScroll(m_middleScroll.y - moved.y);
    Redraw();
    return true;
}

void CDiagramEditor::OnTimer(unsigned id)
{
    CWindowHost* host = GetHost();
    // A tick that arrives after panning has stopped is ignored, so it cannot start the timer
    // again.
    if (!host || id != m_panningTimer || !m_panning) return;

    // The timer is stopped during the step and started again after the repaint, so the next period
    // counts from the end of this frame and a slow repaint does not let ticks pile up.
    host->KillTimer(m_panningTimer);
    // The further the mouse is from where panning started, the faster the drawing scrolls.
    const CPoint distance = GetMousePosition() - m_panningOrigin;
    // The division drops the remainder: 40 pixels from the origin scroll 2 pixels per tick, and
    // anything under 16 scrolls none on that axis.
    SetHScroll(host->GetScrollInfo(ScrollBar::Horizontal).pos + distance.x / PANNING_STEP);
    SetVScroll(host->GetScrollInfo(ScrollBar::Vertical).pos + distance.y / PANNING_STEP);
    Redraw();
    host->SetTimer(m_panningTimer, PANNING_TIMER_PERIOD);
}

void CDiagramEditor::OnKillFocus() { StopPanning(); }

void CDiagramEditor::StopPanning()
{
    if (!m_panning) return;
    // The flag is cleared along with the timer because OnTimer checks it, and OnMButtonDown uses
    // it to tell a starting press from an ending one.
    m_panning = false;
    if (CWindowHost* host = GetHost()) host->KillTimer(m_panningTimer);
    // The marker goes with the next frame.
    Invalidate();
}

// Picks the cursor from the side of the panning origin the mouse is on. An axis counts only beyond
// 16 pixels, so exactly 16 is still the middle: (40, -20) gives the diagonal to the upper right,
// (40, 5) the horizontal cursor.
CursorId CDiagramEditor::GetPanningCursor() const
{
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
    // Neither far left nor far right: the vertical cursor serves above and below, and also close
    // to the origin.
    return CursorId::SizeNS;
}

} // namespace potflow

// CUMLEditor: the mouse and the keys. Links are drawn stroke by stroke: a press on a box side in
// link mode starts the first segment, every release either ends the link on a side the stroke meets
// head-on or turns a corner with a new segment whose end follows the mouse. Moves of any kind are
// followed by the links of what moved.

#include "domain/UMLEditor.h"

#include "domain/LinkSettings.h"

#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "platform/Keys.h"

#include <memory>

namespace potflow {

namespace {

// Lifts a segment's size constraints while the base editor resizes it, and puts them back. The
// resizing rule of the base keeps widths and heights between an entity's minimum and maximum,
// which for a segment would stop a stroke from growing, or from running left or up.
class CUnlimitedSegment {
public:
    explicit CUnlimitedSegment(CUMLLineSegment* segment) : m_segment(segment)
    {
        if (!m_segment) return;
        m_minimum = m_segment->GetMinimumSize();
        m_maximum = m_segment->GetMaximumSize();
        m_segment->SetConstraints(CSize(-1, -1), CSize(-1, -1));
    }
    ~CUnlimitedSegment()
    {
        if (m_segment) m_segment->SetConstraints(m_minimum, m_maximum);
    }
    CUnlimitedSegment(const CUnlimitedSegment&) = delete;
    CUnlimitedSegment& operator=(const CUnlimitedSegment&) = delete;

private:
    CUMLLineSegment* m_segment;
    CSize m_minimum;
    CSize m_maximum;
};

} // namespace

void CUMLEditor::OnLButtonDown(unsigned flags, CPoint point)
{
    // The corner of a package level leads one level up, and does nothing else.
    if (IsInPackageCorner(point)) {
        const CUMLEntity* package = FindPackageEntity(GetCurrentPackage());
        SetPackageLevel(package ? package->GetPackage() : std::string());
        return;
    }

    const CPoint paper = ClientToPaper(point);

    // A link drawn by clicks: the stroke whose end follows the mouse.
    CUMLLineSegment* previous = nullptr;
    if (m_linking && GetInteractMode() == MODE_RESIZING)
        previous = dynamic_cast<CUMLLineSegment*>(GetSelectedObject());

    CUMLEntity* startBox = nullptr;
    int startSide = 0;
    CPoint startPoint = paper;
    if (GetInteractMode() == MODE_DRAWING) {
        m_linking = false;
        if (dynamic_cast<CUMLLineSegment*>(GetDrawingObject())) {
            startBox = FindLinkStart(paper, startSide, &startPoint);
            if (startBox)
                m_linking = true;
            else
                SetInteractMode(MODE_NONE, 0); // a link starts on a box side or not at all
        }
    }

    CDiagramEditor::OnLButtonDown(flags, point);

    if (GetInteractMode() == MODE_RESIZING && m_linking && startBox) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(GetSelectedObject())) {
            // A press inside the box starts on its side, not where the button went down.
            if (startPoint != paper) segment->SetRect(startPoint.x, startPoint.y, startPoint.x, startPoint.y);
            segment->SetAttachedName(ATTACH_START, startBox->GetName());
            segment->SetAttachedSide(ATTACH_START, startSide);
            segment->SetStartOffset(AttachOffset(*startBox, startSide, startPoint));
        }
    }

    if (GetInteractMode() == MODE_RUBBERBANDING && m_linking) {
        if (!previous || !IsInContainer(previous)) {
            m_linking = false;
        } else {
            // A click on empty paper ends the stroke there and the next one follows the mouse.
            if (previous->IsHorizontal())
                previous->SetRight(paper.x);
            else
                previous->SetBottom(paper.y);
            previous->Select(true);
            SetInteractMode(MODE_RESIZING, HIT_BOTTOM_RIGHT);
        }
    }

    UpdateLinkCursor(point);
}

void CUMLEditor::OnLButtonUp(unsigned flags, CPoint point)
{
    auto* stroke = dynamic_cast<CUMLLineSegment*>(GetSelectedObject());
    const int mode = GetInteractMode();
    const bool dragging = (mode == MODE_MOVING || mode == MODE_RESIZING) && !IsPartialLinkSelected();
    const CHeldSegment held = dragging ? HoldLoneSegment() : CHeldSegment();

    CDiagramEditor::OnLButtonUp(flags, point);

    // Dropping puts each dragged entity on the grid on its own, which can move it a little off
    // where its links were left: they follow once more, and a lone segment still keeps to its
    // boxes.
    if (dragging) {
        RestoreHeldSegment(held);
        PropagateSelectedMoves(DragsLinkedBoxes(flags));
        // Bends a drag made and then took back go again.
        if (CUMLEntityContainer* container = GetUMLEntityContainer()) {
            const std::vector<CDiagramEntity*> moved = GetShownSelection().selected;
            if (container->StraightenLinks(moved)) Redraw();
        }
    }

    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (stroke && m_linking && container) {
        if (stroke->GetLeft() == stroke->GetRight() && stroke->GetTop() == stroke->GetBottom()) {
            // Nothing drawn yet: the stroke goes on.
            SetInteractMode(MODE_RESIZING, HIT_BOTTOM_RIGHT);
        } else {
            container->UnselectAll();
            const CPoint end = stroke->GetAttachPoint(ATTACH_END);
            int side = 0;
            CUMLEntity* endBox = FindBoxSide(end, stroke, SidesFacing(*stroke), side);
            if (endBox) {
                // Met head-on: the link ends here.
                stroke->SetAttachedName(ATTACH_END, endBox->GetName());
                stroke->SetAttachedSide(ATTACH_END, side);
                stroke->SetEndOffset(AttachOffset(*endBox, side, end));
                container->MergeWithPrevious(stroke);
                container->ApplyEndStyle(stroke);
                Redraw();
                m_linking = false;
            } else if (CDiagramEntity* tool = GetDrawingObject(); dynamic_cast<CUMLLineSegment*>(tool)) {
                // Anywhere else the link turns a corner: a new stroke starts at the end of this one.
                std::unique_ptr<CDiagramEntity> clone = tool->Clone();
                auto* corner = dynamic_cast<CUMLLineSegment*>(clone.get());
                corner->SetRect(CRect(end.x, end.y, end.x, end.y));
                corner->Select(true);
                stroke->SetAttachedSide(ATTACH_END, ATTACH_START);
                stroke->SetAttachedName(ATTACH_END, corner->GetName());
                corner->SetAttachedName(ATTACH_START, stroke->GetName());
                corner->SetAttachedSide(ATTACH_START, ATTACH_END);
                container->MergeWithPrevious(stroke);
                container->Add(std::move(clone));
                SetInteractMode(MODE_RESIZING, HIT_BOTTOM_RIGHT);
            } else {
                // The link tool was put away meanwhile: the unfinished link is tidied away below.
                m_linking = false;
            }
        }
    }

    if (container && (GetInteractMode() == MODE_NONE || GetInteractMode() == MODE_RUBBERBANDING)) {
        // The base selects through the whole list; a band must not reach into other levels.
        UnselectHidden();
        container->RemoveLooseLinks();
        Redraw();
    }

    // A click that only selected, or a drag that came back to where it started, is no step.
    if (GetInteractMode() == MODE_NONE) DropPressStepIfUnchanged();

    // The link tool kept armed takes the next link straight away.
    if (m_keepLinkArmed && !m_linking && GetInteractMode() == MODE_NONE &&
        dynamic_cast<CUMLLineSegment*>(GetDrawingObject()))
        CDiagramEditor::StartDrawingObject(GetDrawingObject());

    UpdateLinkCursor(point);
}

void CUMLEditor::OnMouseMove(unsigned flags, CPoint point)
{
    if (PanByMiddleDrag(flags, point)) return;
    UpdateLinkCursor(point);
    // Part of a link cannot be dragged away from the rest of it.
    if (IsPartialLinkSelected()) return;

    const int mode = GetInteractMode();
    const bool dragging = mode == MODE_MOVING || mode == MODE_RESIZING;
    // Inside the window the drag cannot scroll it, and only what moved is repainted, once the
    // links have followed. Outside it the window may scroll: it is repainted whole, once.
    const CRect client = GetClientRect();
    const bool inside = point.x >= 0 && point.y >= 0 && point.x <= client.right && point.y <= client.bottom;
    CHeldSegment held;
    if (dragging) {
        if (!inside) SetRedraw(false);
        HoldMoveRedraw(true);
        held = HoldLoneSegment();
    }

    {
        // A segment has no size limits of its own: a stroke runs any length either way.
        const CUnlimitedSegment unlimited(mode == MODE_RESIZING ? dynamic_cast<CUMLLineSegment*>(GetSelectedObject())
                                                               : nullptr);
        CDiagramEditor::OnMouseMove(flags, point);
    }

    if (dragging) {
        // A lone segment between two boxes only moves across its own direction.
        RestoreHeldSegment(held);
        PropagateSelectedMoves(DragsLinkedBoxes(flags));
        HoldMoveRedraw(false);
        if (inside) {
            RedrawMoved();
        } else {
            SetRedraw(true);
            Redraw();
        }
    }
}

void CUMLEditor::OnKeyDown(unsigned key)
{
    // Part of a link can be deleted (its whole link goes) but not moved away from the rest: for
    // every other key the selection keeps the links whose boxes are both in it and lets go of the
    // others, so the keys act on the boxes and the links follow.
    if (key != VK_DELETE && IsPartialLinkSelected()) KeepWholeLinksSelected();
    // Escape puts the tool away, the link tool kept armed or not, with a link half drawn, here and
    // (through the observer) in every other drawing.
    if (key == VK_ESCAPE) {
        PutToolAway();
        CDiagramEditor::OnKeyDown(key);
        if (m_toolPutAway) m_toolPutAway();
        Redraw();
        return;
    }

    SetRedraw(false);
    const CHeldSegment held = HoldLoneSegment();

    CDiagramEditor::OnKeyDown(key);

    if (key != VK_DELETE) RestoreHeldSegment(held);
    PropagateSelectedMoves(GetLinkedBoxesFollow());
    if (key != VK_DELETE)
        if (CUMLEntityContainer* container = GetUMLEntityContainer()) {
            const std::vector<CDiagramEntity*> moved = GetShownSelection().selected;
            container->StraightenLinks(moved);
        }
    SetRedraw(true);
    Redraw();
}

void CUMLEditor::PutToolAway()
{
    m_keepLinkArmed = false;
    CUMLEntityContainer* container = GetUMLEntityContainer();
    if (m_linking && container) {
        // The strokes drawn so far hang free at one end: the unfinished link goes.
        container->UnselectAll();
        container->RemoveLooseLinks();
    }
    const bool armed = m_linking || GetInteractMode() == MODE_DRAWING;
    m_linking = false;
    if (armed) CDiagramEditor::StartDrawingObject(nullptr);
}

void CUMLEditor::OnRButtonDown(unsigned flags, CPoint point)
{
    // The right button cancels a link being drawn: its last segment hangs free at one end.
    if (GetSelectCount() == 1) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(GetSelectedObject());
        CDiagramEntityContainer* container = GetDiagramEntityContainer();
        if (segment && container && !IsAttachedAtBothEnds(segment)) container->Remove(segment);
    }
    CDiagramEditor::OnRButtonDown(flags, point);
}

void CUMLEditor::OnRButtonUp(unsigned flags, CPoint point)
{
    // No menu after cancelling a link.
    if (m_linking) {
        m_linking = false;
        return;
    }
    CDiagramEditor::OnRButtonUp(flags, point);
    m_linking = false;
}

} // namespace potflow

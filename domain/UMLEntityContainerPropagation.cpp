// Links follow moved boxes. When a box moves or changes size, the first segment of each of its
// links slides with the attach point, the next segment's start follows that segment's end, and so
// on along the chain; when a chain arrives at the far box off the point it is attached to, along
// the side it is attached to, the far box itself is moved by the difference and its own links follow
// in turn.
//
// Two links between the same boxes can ask for different moves of the same box (two straight links
// at offsets that do not agree). Followed blindly, such a drawing moves the two boxes back and forth
// without end. So within one propagation the box the user moved is never moved by it, and every
// other box is moved at most once along each axis. Straight links pass on only the part of a move
// along their attach side, unchanged, so in a drawing whose links agree every box moved sideways
// moves by the one sideways amount the move started with, and likewise up or down: a second move of
// a box along the same axis can only come from links that disagree. Such a link is left off its
// attach point at one end. (Visiting each entity only once would be too strict: a box can rightly be
// moved sideways through one link and then up or down through another, and a segment can rightly be
// reached at each of its two ends.)

#include "domain/UMLEntityContainer.h"

#include "domain/LinkIndex.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace potflow {

namespace {

// One entity whose move is being passed on, with how far it has got: a segment passes it on at its
// end and then at its start, a box to each attached segment at its start and then at its end. The
// frames stand on an explicit stack, in exactly the order a recursive walk would take, so a long
// row of boxes cannot exhaust the call stack.
struct CFrame {
    CDiagramEntity* moved;
    CDiagramEntity* cameFrom;
    CUMLEntity* entity;               // moved, as a domain entity
    CUMLLineSegment* segment;         // moved, when it is a segment
    std::vector<CUMLLineSegment*> attached; // a box's segments, in list order
    std::size_t next = 0;             // the attached segment being handled
    int phase = 0;                    // segment: 0 end, 1 start; box: 0 start, 1 end of attached[next]
};

// What a step hands on: the entity to follow next and the one it follows.
struct CHandOn {
    CDiagramEntity* moved = nullptr;
    CDiagramEntity* cameFrom = nullptr;
};

} // namespace

struct CUMLEntityContainer::CPropagation {
    CPropagation(const CUMLEntityContainer& owner, const CDiagramEntity* moved)
        : container(owner), origin(moved), stepBudget(16 * (static_cast<long long>(owner.GetSize()) + 1))
    {
    }

    // The container's shared index: it stays valid while the propagation only moves entities;
    // should anything change the list or the package level shown meanwhile, it is built again.
    const CLinkIndex& Index() { return container.SharedIndex(); }

    // The frame for an entity whose move is to be passed on. The entity itself may well be selected
    // (the editor moved it); the entities it passes the move on to are only touched when they are
    // not selected and not where the move came from.
    bool Open(CDiagramEntity* moved, CDiagramEntity* cameFrom, std::vector<CFrame>& stack)
    {
        if (!moved || moved == cameFrom || container.IsPlaceholder(moved)) return false;
        if (++steps > stepBudget) return false;
        auto* entity = dynamic_cast<CUMLEntity*>(moved);
        if (!entity) return false;
        CFrame frame{moved, cameFrom, entity, dynamic_cast<CUMLLineSegment*>(entity), {}, 0, 0};
        if (!frame.segment) {
            // A box without a name has no links: "" names nothing.
            const std::string name = entity->GetName();
            if (name.empty()) return false;
            frame.attached = Index().SegmentsNaming(name);
        }
        stack.push_back(std::move(frame));
        return true;
    }

    // Does the frame's next piece of work; what it hands on, if anything. A frame with nothing left
    // to do hands on nothing and is done.
    CHandOn Advance(CFrame& frame, bool& done)
    {
        done = false;
        if (frame.segment) {
            while (frame.phase < 2) {
                const int end = frame.phase == 0 ? ATTACH_END : ATTACH_START;
                ++frame.phase;
                CHandOn handOn = FollowSegmentEnd(frame, end);
                if (handOn.moved) return handOn;
            }
        } else {
            while (frame.next < frame.attached.size()) {
                CUMLLineSegment* segment = frame.attached[frame.next];
                const int end = frame.phase == 0 ? ATTACH_START : ATTACH_END;
                if (frame.phase == 0) {
                    frame.phase = 1;
                } else {
                    frame.phase = 0;
                    ++frame.next;
                }
                CHandOn handOn = FollowBox(frame, segment, end);
                if (handOn.moved) return handOn;
            }
        }
        done = true;
        return {};
    }

    // A segment has moved: what is joined to one of its ends follows.
    CHandOn FollowSegmentEnd(CFrame& frame, int end)
    {
        CUMLLineSegment* segment = frame.segment;
        const std::string name = segment->GetAttachedName(end);
        if (name.empty() || name == segment->GetName()) return {};
        CUMLEntity* target = Index().Find(name);
        if (!target || target == frame.cameFrom || target->IsSelected()) return {};
        const CPoint p = segment->GetAttachPoint(end);
        if (container.m_offEnds && IsBoxSide(segment->GetAttachedSide(end))) {
            // The box stays; an end off its attach point is bent to it afterwards.
            if (p != container.GetAttachPointOnBox(target, segment)) container.m_offEnds->push_back({segment, end});
            return {};
        }
        switch (segment->GetAttachedSide(end)) {
        case ATTACH_TOP:
        case ATTACH_BOTTOM: {
            const CPoint q = container.GetAttachPointOnBox(target, segment);
            const int dx = SaturatingAdd(p.x, -int64_t(q.x));
            if (dx != 0 && MoveBox(target, dx, 0)) return {target, segment};
            return {};
        }
        case ATTACH_LEFT:
        case ATTACH_RIGHT: {
            const CPoint q = container.GetAttachPointOnBox(target, segment);
            const int dy = SaturatingAdd(p.y, -int64_t(q.y));
            if (dy != 0 && MoveBox(target, 0, dy)) return {target, segment};
            return {};
        }
        case ATTACH_START: {
            // The joined segment's start follows this end; it keeps its direction.
            const CRect before = target->GetRect();
            target->SetLeft(p.x);
            target->SetTop(p.y);
            if (target->GetTop() == target->GetBottom())
                target->SetBottom(target->GetTop());
            else
                target->SetRight(target->GetLeft());
            if (target->GetRect() != before) return {target, segment};
            return {};
        }
        case ATTACH_END: {
            const CRect before = target->GetRect();
            target->SetRight(p.x);
            target->SetBottom(p.y);
            if (target->GetTop() == target->GetBottom())
                target->SetTop(target->GetBottom());
            else
                target->SetLeft(target->GetRight());
            if (target->GetRect() != before) return {target, segment};
            return {};
        }
        default:
            return {};
        }
    }

    // A box has moved: one end of an attached segment slides with its attach point. Only links of
    // the package level shown take part.
    CHandOn FollowBox(CFrame& frame, CUMLLineSegment* segment, int end)
    {
        if (segment == frame.moved || segment == frame.cameFrom || segment->IsSelected()) return {};
        if (segment->GetPackage() != container.GetPackage()) return {};
        if (segment->GetAttachedName(end) != frame.entity->GetName()) return {};
        const int side = segment->GetAttachedSide(end);
        const CPoint q = container.GetAttachPointOnBox(frame.entity, segment);
        const CRect before = segment->GetRect();
        const bool acrossSide = side == ATTACH_LEFT || side == ATTACH_RIGHT;
        const bool alongSide = side == ATTACH_TOP || side == ATTACH_BOTTOM;
        if (end == ATTACH_START) {
            if (acrossSide) {
                // Horizontal at the attach height, starting at the side.
                segment->SetTop(q.y);
                segment->SetLeft(q.x);
                segment->SetBottom(q.y);
            } else if (alongSide) {
                // Vertical at the attach column.
                segment->SetTop(q.y);
                segment->SetLeft(q.x);
                segment->SetRight(q.x);
            }
        } else {
            if (acrossSide) {
                segment->SetBottom(q.y);
                segment->SetRight(q.x);
                segment->SetTop(q.y);
            } else if (alongSide) {
                segment->SetBottom(q.y);
                segment->SetRight(q.x);
                segment->SetLeft(q.x);
            }
        }
        if (segment->GetRect() != before) return {segment, frame.moved};
        return {};
    }

    // A far box is moved by the difference between where the link arrives and where it is attached;
    // false when it must stay (see the top of this file).
    bool MoveBox(CUMLEntity* box, int dx, int dy)
    {
        if (box == origin) return false;
        if (dx != 0 && !movedAcross.insert(box).second) return false;
        if (dy != 0 && !movedAlong.insert(box).second) return false;
        box->MoveRect(dx, dy);
        return true;
    }

    // Follows the move of one entity to its end.
    void Run(CDiagramEntity* moved, CDiagramEntity* cameFrom)
    {
        std::vector<CFrame> stack;
        Open(moved, cameFrom, stack);
        while (!stack.empty()) {
            bool done = false;
            const CHandOn handOn = Advance(stack.back(), done);
            if (done) {
                stack.pop_back();
                continue;
            }
            Open(handOn.moved, handOn.cameFrom, stack);
        }
    }

    const CUMLEntityContainer& container;
    const CDiagramEntity* origin;
    std::unordered_set<const CDiagramEntity*> movedAcross; // moved sideways by this propagation
    std::unordered_set<const CDiagramEntity*> movedAlong;  // moved up or down by this propagation
    // A last guard for chains that run round in circles without any box in them: no drawing whose
    // links agree comes anywhere near this many steps.
    long long steps = 0;
    long long stepBudget;
};

void CUMLEntityContainer::PropagateMove(CDiagramEntity* moved, CDiagramEntity* cameFrom)
{
    if (m_propagation) {
        // Called again from inside a propagation (a box that grew while it was being moved): part of
        // the same move.
        PropagateStep(moved, cameFrom);
        return;
    }
    WithSharedIndex([&] {
        CPropagation propagation(*this, moved);
        struct CEnd {
            CPropagation*& current;
            ~CEnd() { current = nullptr; }
        } end{m_propagation};
        m_propagation = &propagation;
        PropagateStep(moved, cameFrom);
    });
}

void CUMLEntityContainer::PropagateMoves(const std::vector<CDiagramEntity*>& moved)
{
    // A move is handed on only to entities that are not selected: with everything selected (the
    // whole drawing dragged) it has nowhere to go.
    const CDiagramEntityArray& entities = GetData();
    if (std::all_of(entities.begin(), entities.end(), [](const auto& entity) { return entity->IsSelected(); }))
        return;
    WithSharedIndex([&] {
        for (CDiagramEntity* entity : moved) PropagateMove(entity, nullptr);
    });
}

void CUMLEntityContainer::PropagateStep(CDiagramEntity* moved, CDiagramEntity* cameFrom)
{
    m_propagation->Run(moved, cameFrom);
}

} // namespace potflow

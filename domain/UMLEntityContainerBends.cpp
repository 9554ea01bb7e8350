// Links that bend instead of pushing boxes. When the user moves a box, a straight link to another box
// can no longer stay straight. Moving the far box to keep it straight (what PropagateMove does) moves
// a box the user never touched, which moves the next one, and so on down a whole column of a hand.
// In the editor the link bends instead: the links follow the moved boxes as before, every end that
// then arrives off its box is noted, and each gets the strokes that bring it back to its attach point.
//
// A new stroke is a copy of the stroke it is cut from (package, colour, width, dashes), joined on
// both halves of each joint as the editor joins strokes it draws. What belongs to the link's ends
// stays at the ends: the box name, side and offset, the end labels, the filled arrow on the first
// stroke and the end decorations on the last.

#include "domain/UMLEntityContainer.h"

#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace potflow {

namespace {

constexpr unsigned kStartStyles = LS_FILLED_ARROW;
constexpr unsigned kEndStyles = LS_HOLLOW_TRIANGLE | LS_CIRCLE_PLUS | LS_FILLED_DIAMOND;

int Halfway(int a, int b) { return static_cast<int>((int64_t(a) + int64_t(b)) / 2); }

// Where the end of the segment is attached on the box it names: side and offset of that end (a link
// from a box to itself has two, one at each end).
CPoint AttachPointOfEnd(const CUMLEntity& box, const CUMLLineSegment& segment, int end)
{
    const int side = segment.GetAttachedSide(end);
    const int offset = segment.GetOffset(end);
    const CRect r = box.GetRect();
    const CPoint p = box.GetAttachPoint(side);
    switch (side) {
    case ATTACH_LEFT:
    case ATTACH_RIGHT: return CPoint(p.x, SaturatingAdd(r.top, offset));
    case ATTACH_TOP:
    case ATTACH_BOTTOM: return CPoint(SaturatingAdd(r.left, offset), p.y);
    default: return CPoint(-1, -1);
    }
}

void Join(CUMLLineSegment& first, CUMLLineSegment& second)
{
    first.SetAttachedName(ATTACH_END, second.GetName());
    first.SetAttachedSide(ATTACH_END, ATTACH_START);
    second.SetAttachedName(ATTACH_START, first.GetName());
    second.SetAttachedSide(ATTACH_START, ATTACH_END);
}

void Place(CUMLLineSegment& segment, CPoint from, CPoint to)
{
    segment.SetLeft(from.x);
    segment.SetTop(from.y);
    segment.SetRight(to.x);
    segment.SetBottom(to.y);
}

} // namespace

void CUMLEntityContainer::KeepLinksAttached(const std::vector<CDiagramEntity*>& moved)
{
    std::vector<COffEnd> offEnds;
    {
        std::vector<COffEnd>* outer = m_offEnds;
        struct CEnd {
            std::vector<COffEnd>*& current;
            std::vector<COffEnd>* outer;
            ~CEnd() { current = outer; }
        } end{m_offEnds, outer};
        m_offEnds = &offEnds;
        PropagateMoves(moved);
    }
    // An end is bent once, however often the propagation met it.
    std::set<std::pair<const CUMLLineSegment*, int>> seen;
    for (const COffEnd& off : offEnds) {
        if (!seen.insert({off.segment, off.end}).second) continue;
        BendToAttachPoint(off.segment, off.end);
    }
}

void CUMLEntityContainer::BendToAttachPoint(CUMLLineSegment* segment, int end)
{
    // Bending adds to the list; the segment is looked for among the entities first, so that one
    // that went meanwhile is never touched.
    const CDiagramEntityArray& entities = GetData();
    if (std::none_of(entities.begin(), entities.end(), [&](const auto& e) { return e.get() == segment; })) return;
    const CUMLEntity* box = FindEntityByName(segment->GetAttachedName(end));
    if (!box || dynamic_cast<const CUMLLineSegment*>(box)) return;
    const CPoint target = AttachPointOfEnd(*box, *segment, end);
    const CPoint off = segment->GetAttachPoint(end);
    if (target == CPoint(-1, -1) || target == off) return;

    const int other = end == ATTACH_END ? ATTACH_START : ATTACH_END;
    const CPoint fixed = segment->GetAttachPoint(other);
    const bool horizontal = segment->IsHorizontal();
    const int side = segment->GetAttachedSide(end);
    const bool headOn = horizontal ? (side == ATTACH_LEFT || side == ATTACH_RIGHT)
                                   : (side == ATTACH_TOP || side == ATTACH_BOTTOM);

    // The points from the end that stays to the box, one stroke between each two.
    std::vector<CPoint> path{fixed};
    if (headOn) {
        if (horizontal ? fixed.y == target.y : fixed.x == target.x) {
            // Only the length is off: the stroke reaches the box as it is.
        } else if (horizontal) {
            const int x = Halfway(fixed.x, target.x);
            path.push_back(CPoint(x, fixed.y));
            path.push_back(CPoint(x, target.y));
        } else {
            const int y = Halfway(fixed.y, target.y);
            path.push_back(CPoint(fixed.x, y));
            path.push_back(CPoint(target.x, y));
        }
    } else {
        path.push_back(horizontal ? CPoint(target.x, fixed.y) : CPoint(fixed.x, target.y));
    }
    path.push_back(target);
    // In the direction of the link.
    if (end == ATTACH_START) std::reverse(path.begin(), path.end());

    const std::size_t strokes = path.size() - 1;
    const std::size_t kept = end == ATTACH_END ? 0 : strokes - 1; // the stroke the segment becomes
    std::vector<CUMLLineSegment*> chain(strokes, nullptr);
    chain[kept] = segment;
    for (std::size_t i = 0; i < strokes; ++i) {
        if (i == kept) continue;
        std::unique_ptr<CDiagramEntity> copy = segment->Clone();
        auto* stroke = static_cast<CUMLLineSegment*>(copy.get());
        stroke->Select(false);
        stroke->SetCopiedFromName("");
        stroke->SetLineWidth(segment->GetLineWidth());
        stroke->SetLineColor(segment->GetLineColor());
        stroke->SetStyle(segment->GetStyle() & ~(kStartStyles | kEndStyles));
        stroke->SetStartLabel("");
        stroke->SetSecondaryStartLabel("");
        stroke->SetEndLabel("");
        stroke->SetSecondaryEndLabel("");
        stroke->SetAttachedName(ATTACH_START, "");
        stroke->SetAttachedName(ATTACH_END, "");
        chain[i] = stroke;
        Add(std::move(copy));
    }

    CUMLLineSegment* first = chain.front();
    CUMLLineSegment* last = chain.back();
    if (first != segment) {
        // The box end was the segment's start: it goes to the new first stroke.
        first->SetAttachedName(ATTACH_START, segment->GetAttachedName(ATTACH_START));
        first->SetAttachedSide(ATTACH_START, segment->GetAttachedSide(ATTACH_START));
        first->SetStartOffset(segment->GetStartOffset());
        first->SetStartLabel(segment->GetStartLabel());
        first->SetSecondaryStartLabel(segment->GetSecondaryStartLabel());
        first->AddStyle(segment->GetStyle() & kStartStyles);
        segment->SetStartLabel("");
        segment->SetSecondaryStartLabel("");
        segment->RemoveStyle(kStartStyles);
    }
    if (last != segment) {
        last->SetAttachedName(ATTACH_END, segment->GetAttachedName(ATTACH_END));
        last->SetAttachedSide(ATTACH_END, segment->GetAttachedSide(ATTACH_END));
        last->SetEndOffset(segment->GetEndOffset());
        last->SetEndLabel(segment->GetEndLabel());
        last->SetSecondaryEndLabel(segment->GetSecondaryEndLabel());
        last->AddStyle(segment->GetStyle() & kEndStyles);
        segment->SetEndLabel("");
        segment->SetSecondaryEndLabel("");
        segment->RemoveStyle(kEndStyles);
    }
    for (std::size_t i = 0; i < strokes; ++i) {
        Place(*chain[i], path[i], path[i + 1]);
        if (i + 1 < strokes) Join(*chain[i], *chain[i + 1]);
    }
    SetModified(true);
}

bool CUMLEntityContainer::StraightenLinks(const std::vector<CDiagramEntity*>& entities)
{
    // The links of the entities: those attached to a box among them and the segments among them.
    std::vector<CUMLLineSegment*> seeds;
    for (CDiagramEntity* entity : entities) {
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) {
            seeds.push_back(segment);
            continue;
        }
        const auto* box = dynamic_cast<const CUMLEntity*>(entity);
        if (!box || box->GetName().empty()) continue;
        for (int i = 0; CDiagramEntity* candidate = GetAt(i); ++i) {
            auto* segment = dynamic_cast<CUMLLineSegment*>(candidate);
            if (segment && (segment->GetAttachedName(ATTACH_START) == box->GetName() ||
                            segment->GetAttachedName(ATTACH_END) == box->GetName()))
                seeds.push_back(segment);
        }
    }
    bool changed = false;
    std::set<const CUMLLineSegment*> done;
    for (CUMLLineSegment* seed : seeds) {
        if (done.count(seed)) continue;
        std::vector<CUMLLineSegment*> link = GetLinkSegments(seed);
        for (const CUMLLineSegment* segment : link) done.insert(segment);
        // Only the strokes in the middle: the ones at the boxes carry the link's ends.
        for (std::size_t i = 1; i + 1 < link.size();) {
            CUMLLineSegment* empty = link[i];
            if (empty->GetLeft() != empty->GetRight() || empty->GetTop() != empty->GetBottom()) {
                ++i;
                continue;
            }
            CUMLLineSegment* before = link[i - 1];
            CUMLLineSegment* after = link[i + 1];
            if (before->IsHorizontal() != after->IsHorizontal()) {
                ++i;
                continue;
            }
            // `before` runs on to where `after` ends and takes over its end; both go.
            before->SetRight(after->GetRight());
            before->SetBottom(after->GetBottom());
            before->SetAttachedName(ATTACH_END, after->GetAttachedName(ATTACH_END));
            before->SetAttachedSide(ATTACH_END, after->GetAttachedSide(ATTACH_END));
            before->SetEndOffset(after->GetEndOffset());
            before->SetEndLabel(after->GetEndLabel());
            before->SetSecondaryEndLabel(after->GetSecondaryEndLabel());
            before->AddStyle(after->GetStyle() & kEndStyles);
            CUMLLineSegment* next = i + 2 < link.size() ? link[i + 2] : nullptr;
            if (next) next->SetAttachedName(ATTACH_START, before->GetName());
            // Out of the list as they are: a removal through the container would take the link.
            for (CUMLLineSegment* gone : {empty, after}) {
                const CDiagramEntityArray& list = GetData();
                for (std::size_t k = 0; k < list.size(); ++k)
                    if (list[k].get() == gone) {
                        TakeAt(static_cast<int>(k));
                        break;
                    }
            }
            link.erase(link.begin() + static_cast<std::ptrdiff_t>(i), link.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            changed = true;
        }
    }
    if (changed) SetModified(true);
    return changed;
}

} // namespace potflow

// The link operations that walk chains of segments: neighbours and ends of a chain, where a segment
// meets a box, the attach offsets a box must leave room for, joining parallel strokes, default
// styles, whole-link selection and flipping.

#include "domain/UMLEntityContainer.h"

#include "domain/LinkIndex.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace potflow {

namespace {

// The box a chain end names; "" names nothing, and a chain that closes on itself has no ends.
CUMLEntity* BoxAtEnd(const CLinkIndex& index, const CUMLLineSegment* end, int side, bool circular)
{
    if (!end || circular) return nullptr;
    const std::string name = end->GetAttachedName(side);
    return name.empty() ? nullptr : index.Find(name);
}

} // namespace

// Lives on the stack of the outermost WithSharedIndex call. The package is the level the index was
// built for, so that SharedIndex can tell when the level has changed.
struct CUMLEntityContainer::CIndexCache {
    std::unique_ptr<CLinkIndex> index;
    std::string package;
};

// Nothing is indexed up front: this only points m_indexCache at an empty cache, and the first
// SharedIndex call inside the operation fills it. An operation that never asks pays for no index.
void CUMLEntityContainer::WithSharedIndex(const std::function<void()>& operation)
{
    // A nested call joins the outer one, as when PropagateMoves calls PropagateMove for each
    // entity. Setting up a second cache here would null m_indexCache on return, while the outer
    // operation still needs it.
    if (m_indexCache) {
        operation();
        return;
    }
    CIndexCache cache;
    // A destructor does the clean-up, so m_indexCache is not left pointing at a dead local even if
    // the operation throws. It is declared after the cache and so destroyed before it, which keeps
    // current->index valid while it is moved out.
    struct CEnd {
        CIndexCache*& current;
        std::unique_ptr<CLinkIndex>& kept;
        std::string& keptPackage;
        ~CEnd()
        {
            // Kept for the next operation, which uses it again as long as it still matches: a drag
            // moves boxes and links many times over without changing a name.
            if (current->index) {
                kept = std::move(current->index);
                keptPackage = current->package;
            }
            current = nullptr;
        }
    } end{m_indexCache, m_keptIndex, m_keptIndexPackage};
    m_indexCache = &cache;
    operation();
}

// May be called only inside WithSharedIndex, as m_indexCache is dereferenced unchecked. The
// reference lasts until the index is rebuilt or the outermost operation ends, so ask again after
// anything that could change the list.
const CLinkIndex& CUMLEntityContainer::SharedIndex() const
{
    CIndexCache& cache = *m_indexCache;
    if (!cache.index && m_keptIndex) {
        // Checked against the list once per operation; within it, as before, only moves happen.
        if (m_keptIndexPackage == GetPackage() && m_keptIndex->Matches(*this)) {
            cache.index = std::move(m_keptIndex);
            cache.index->ClearRemoved();
            cache.package = m_keptIndexPackage;
        }
        // Emptied whether it matched or not: after a match the pointer is already moved from, and
        // after a mismatch the stale index must not be tried again.
        m_keptIndex.reset();
    }
    // Within an operation only a different entity count or package level triggers a rebuild. A
    // rename or a changed attachment leaves both alone and goes unnoticed, so operations that
    // share an index must not make such changes.
    if (!cache.index || cache.index->GetListSize() != GetSize() || cache.package != GetPackage()) {
        cache.index = std::make_unique<CLinkIndex>(*this);
        cache.package = GetPackage();
    }
    return *cache.index;
}

// A recorded end name settles the answer: if it names a box, the cast gives null and the chain
// stops there. The list is searched only when no end name is recorded, and the first match in list
// order wins.
CUMLLineSegment* CUMLEntityContainer::FindNextSegment(const CUMLLineSegment* segment) const
{
    if (!segment) return nullptr;
    const std::string end = segment->GetAttachedName(ATTACH_END);
    if (!end.empty()) return dynamic_cast<CUMLLineSegment*>(FindEntityByName(end));
    // Only the other half of the joint may be recorded: the segment whose start names this one.
    // A segment without a name is joined to nothing.
    const std::string name = segment->GetName();
    if (name.empty()) return nullptr;
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        auto* candidate = dynamic_cast<CUMLLineSegment*>(entity);
        if (candidate && candidate->GetAttachedName(ATTACH_START) == name) return candidate;
    }
    return nullptr;
}

CUMLLineSegment* CUMLEntityContainer::FindPreviousSegment(const CUMLLineSegment* segment) const
{
    if (!segment) return nullptr;
    const std::string start = segment->GetAttachedName(ATTACH_START);
    if (!start.empty()) return dynamic_cast<CUMLLineSegment*>(FindEntityByName(start));
    const std::string name = segment->GetName();
    // Without this test, "" would equal the empty end name of an unattached segment and join two
    // unrelated links.
    if (name.empty()) return nullptr;
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        auto* candidate = dynamic_cast<CUMLLineSegment*>(entity);
        if (candidate && candidate->GetAttachedName(ATTACH_END) == name) return candidate;
    }
    return nullptr;
}

// Builds an index for this one call. Code that asks about many segments should make one CLinkIndex
// and query that, as RemoveLooseLinksOnce does.
CUMLLineSegment* CUMLEntityContainer::GetFirstSegment(const CUMLLineSegment* segment) const
{
    return CLinkIndex(*this).First(segment);
}

CUMLLineSegment* CUMLEntityContainer::GetLastSegment(const CUMLLineSegment* segment) const
{
    return CLinkIndex(*this).Last(segment);
}

std::vector<CUMLLineSegment*> CUMLEntityContainer::GetLinkSegments(const CUMLLineSegment* segment) const
{
    if (!segment) return {};
    return CLinkIndex(*this).Link(segment);
}

CUMLEntity* CUMLEntityContainer::GetStartBox(const CUMLLineSegment* segment) const
{
    CLinkIndex index(*this);
    bool circular = false;
    // The walk fills in the circular flag, so it has to finish before the flag is handed to
    // BoxAtEnd.
    const CUMLLineSegment* first = index.First(segment, &circular);
    return BoxAtEnd(index, first, ATTACH_START, circular);
}

CUMLEntity* CUMLEntityContainer::GetEndBox(const CUMLLineSegment* segment) const
{
    CLinkIndex index(*this);
    bool circular = false;
    const CUMLLineSegment* last = index.Last(segment, &circular);
    return BoxAtEnd(index, last, ATTACH_END, circular);
}

// The side fixes one coordinate and the offset gives the other, measured from the box's top or
// left. For a box with top 50, a segment on its left side at offset 20 meets it at y = 70. The
// point (-1, -1) means there is no answer.
CPoint CUMLEntityContainer::GetAttachPointOnBox(const CUMLEntity* box, const CUMLLineSegment* segment) const
{
    if (!box || !segment) return CPoint(-1, -1);
    int side = 0;
    int offset = 0;
    if (segment->GetAttachedName(ATTACH_START) == box->GetName()) {
        side = segment->GetAttachedSide(ATTACH_START);
        offset = segment->GetStartOffset();
    } else if (segment->GetAttachedName(ATTACH_END) == box->GetName()) {
        side = segment->GetAttachedSide(ATTACH_END);
        offset = segment->GetEndOffset();
    }
    const CRect r = box->GetRect();
    const CPoint p = box->GetAttachPoint(side);
    switch (side) {
    case ATTACH_LEFT:
    case ATTACH_RIGHT:
        return CPoint(p.x, SaturatingAdd(r.top, offset));
    case ATTACH_TOP:
    case ATTACH_BOTTOM:
        return CPoint(SaturatingAdd(r.left, offset), p.y);
    default:
        return CPoint(-1, -1);
    }
}

// The result is keyed by segment direction, not by box dimension: cx comes from horizontal
// segments, whose offsets run down the box's left or right side, and cy from vertical ones.
// Horizontal segments at offsets 10 and 40 with no vertical one give (40, -1), where -1 means
// none.
CSize CUMLEntityContainer::GetLargestAttachOffsets(const std::string& name) const
{
    CSize largest(-1, -1);
    if (name.empty()) return largest;
    // Inside an operation that shares an index, only the segments naming the box are looked at;
    // their offsets and directions are read as they are now.
    std::vector<const CUMLLineSegment*> segments;
    if (m_indexCache) {
        for (const CUMLLineSegment* segment : SharedIndex().SegmentsNaming(name)) segments.push_back(segment);
    } else {
        for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i)
            if (const auto* segment = dynamic_cast<const CUMLLineSegment*>(entity)) segments.push_back(segment);
    }
    for (const CUMLLineSegment* segment : segments) {
        bool attached = false;
        int offset = 0;
        if (segment->GetAttachedName(ATTACH_START) == name) {
            offset = segment->GetStartOffset();
            attached = true;
        }
        if (segment->GetAttachedName(ATTACH_END) == name) {
            offset = segment->GetEndOffset();
            attached = true;
        }
        // The unshared path collects segments that have nothing to do with this box. Counting one
        // would turn a -1 into offset 0.
        if (!attached) continue;
        int& value = segment->IsHorizontal() ? largest.cx : largest.cy;
        value = value == -1 ? offset : std::max(value, offset);
    }
    return largest;
}

// The segment absorbs the one before it and keeps its own name, so whatever follows it stays
// joined. Horizontal strokes from (10,50) to (60,50) and from (60,50) to (120,50) become one from
// (10,50) to (120,50).
void CUMLEntityContainer::MergeWithPrevious(CUMLLineSegment* segment)
{
    if (!segment) return;
    // Runs before the early returns, so the style is applied even when there is nothing to merge.
    ApplyEndStyle(segment);
    CUMLLineSegment* previous = FindPreviousSegment(segment);
    if (!previous || previous == segment) return;
    if (segment->IsHorizontal() != previous->IsHorizontal()) return;

    // The segment now starts where the previous one started, and takes over its start record.
    segment->SetLeft(previous->GetLeft());
    segment->SetTop(previous->GetTop());
    segment->SetAttachedName(ATTACH_START, previous->GetAttachedName(ATTACH_START));
    segment->SetAttachedSide(ATTACH_START, previous->GetAttachedSide(ATTACH_START));
    segment->SetStartOffset(previous->GetStartOffset());
    // Looked up while the previous segment is still in the list with its records intact. The
    // segment before it must be pointed at the survivor, or its end would name something removed.
    // In a loop of two that segment is the survivor itself, which must not be joined to itself.
    CUMLLineSegment* beforePrevious = FindPreviousSegment(previous);
    if (beforePrevious && beforePrevious != previous && beforePrevious != segment)
        beforePrevious->SetAttachedName(ATTACH_END, segment->GetName());

    const int index = Find(previous);
    if (index == -1) return;
    // TakeAt and not RemoveAt, which goes through RemoveWithLinks and would delete the whole link,
    // survivor included. The taken segment is destroyed when this function returns.
    std::unique_ptr<CDiagramEntity> merged = TakeAt(index);
    SetModified(true);
}

// A note at either end wins over a package and adds dashes to the existing styles. A package
// counts only at the end box, and there the old styles are replaced. With other boxes the styles
// stay as they are.
void CUMLEntityContainer::ApplyEndStyle(CUMLLineSegment* segment)
{
    if (!segment) return;
    CLinkIndex index(*this);
    bool backwardsCircular = false;
    bool forwardsCircular = false;
    const CUMLLineSegment* first = index.First(segment, &backwardsCircular);
    const CUMLLineSegment* last = index.Last(segment, &forwardsCircular);
    const CUMLEntity* startBox = BoxAtEnd(index, first, ATTACH_START, backwardsCircular);
    const CUMLEntity* endBox = BoxAtEnd(index, last, ATTACH_END, forwardsCircular);

    std::vector<CUMLLineSegment*> link;
    // A segment not yet in a container is styled alone.
    if (segment->GetContainer())
        link = index.Link(segment);
    else
        link.push_back(segment);

    if ((startBox && startBox->IsNote()) || (endBox && endBox->IsNote())) {
        for (CUMLLineSegment* member : link) member->AddStyle(LS_DASHED);
    } else if (endBox && endBox->IsPackage()) {
        // Clearing comes first, since SetStyle(0) afterwards would wipe the new decoration.
        for (CUMLLineSegment* member : link) member->SetStyle(0);
        segment->SetStyleOnLink(LS_CIRCLE_PLUS);
    }
}

bool CUMLEntityContainer::IsWholeLinkSelected(const CUMLLineSegment* segment) const
{
    // Tested here as well as in the overload, so that an unselected segment costs no index.
    if (!segment || !segment->IsSelected()) return false;
    return IsWholeLinkSelected(segment, CLinkIndex(*this));
}

// Takes the index from the caller, so many segments can be tested against one. A link without a
// box at both ends never counts as whole, even with all its segments selected.
bool CUMLEntityContainer::IsWholeLinkSelected(const CUMLLineSegment* segment, const CLinkIndex& index) const
{
    if (!segment || !segment->IsSelected()) return false;
    bool backwardsCircular = false;
    bool forwardsCircular = false;
    const CUMLEntity* startBox =
        BoxAtEnd(index, index.First(segment, &backwardsCircular), ATTACH_START, backwardsCircular);
    const CUMLEntity* endBox = BoxAtEnd(index, index.Last(segment, &forwardsCircular), ATTACH_END, forwardsCircular);
    if (!startBox || !startBox->IsSelected() || !endBox || !endBox->IsSelected()) return false;
    const std::vector<CUMLLineSegment*> link = index.Link(segment);
    return std::all_of(link.begin(), link.end(), [](const CUMLLineSegment* member) { return member->IsSelected(); });
}

void CUMLEntityContainer::FlipLink()
{
    CDiagramEntity* selected = nullptr;
    int count = 0;
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        if (!entity->IsSelected()) continue;
        selected = entity;
        ++count;
    }
    auto* segment = dynamic_cast<CUMLLineSegment*>(selected);
    // With several entities selected, the pointer holds just the last one found, so the count has
    // to be checked too.
    if (count != 1 || !segment) return;

    // Only a segment with both ends on box sides is a complete link by itself. In the other case
    // no geometry or attachment changes, and if first and last are the same segment the swap has
    // no effect.
    if (!IsBoxSide(segment->GetAttachedSide(ATTACH_START)) || !IsBoxSide(segment->GetAttachedSide(ATTACH_END))) {
        // One segment of a longer link: the decorations change ends with the styles of the first
        // and last segments.
        CLinkIndex index(*this);
        CUMLLineSegment* first = index.First(segment);
        CUMLLineSegment* last = index.Last(segment);
        const unsigned firstStyle = first->GetStyle();
        first->SetStyle(last->GetStyle());
        last->SetStyle(firstStyle);
        return;
    }

    // A one-segment link is turned round: its ends change places.
    const std::string startName = segment->GetAttachedName(ATTACH_START);
    // Name, side and offset have to change ends together: GetAttachPointOnBox picks the end by
    // name and then reads that end's side and offset.
    segment->SetAttachedName(ATTACH_START, segment->GetAttachedName(ATTACH_END));
    segment->SetAttachedName(ATTACH_END, startName);
    const int startSide = segment->GetAttachedSide(ATTACH_START);
    segment->SetAttachedSide(ATTACH_START, segment->GetAttachedSide(ATTACH_END));
    segment->SetAttachedSide(ATTACH_END, startSide);
    const int startOffset = segment->GetStartOffset();
    segment->SetStartOffset(segment->GetEndOffset());
    segment->SetEndOffset(startOffset);
    const CRect r = segment->GetRect();
    // Left and top hold the start point, right and bottom the end, so swapping corners reverses
    // the direction: (10,50,90,50) becomes (90,50,10,50). Left may then exceed right, and
    // normalizing the rectangle would undo the flip.
    segment->SetRect(CRect(r.right, r.bottom, r.left, r.top));
}

} // namespace potflow

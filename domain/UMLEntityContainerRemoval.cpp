// Removal that keeps links whole: a segment never goes alone, and a box takes the links that end on
// it with it, so that no link is left naming something that is gone.

#include "domain/UMLEntityContainer.h"

#include "domain/LinkIndex.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <unordered_set>

namespace potflow {

void CUMLEntityContainer::RemoveAt(int index)
{
    CDiagramEntity* entity = GetAt(index);
    if (!entity || IsPlaceholder(entity)) return;
    RemoveWithLinks({entity});
}

void CUMLEntityContainer::RemoveAllSelected()
{
    // Back to front, as the list is scanned from its last index down. One round removes every
    // selected entity with what it takes along; another round only runs when a removal left a
    // selected segment behind (a chain joined in more than one place).
    for (;;) {
        std::vector<CDiagramEntity*> seeds;
        for (int i = GetSize() - 1; i >= 0; --i) {
            CDiagramEntity* entity = GetAt(i);
            if (entity && !IsPlaceholder(entity) && entity->IsSelected()) seeds.push_back(entity);
        }
        if (seeds.empty() || !RemoveWithLinks(seeds)) return;
    }
}

void CUMLEntityContainer::DeleteWholeLink(CUMLLineSegment* segment)
{
    if (!segment) return;
    RemoveWithLinks({segment});
}

bool CUMLEntityContainer::RemoveWithLinks(const std::vector<CDiagramEntity*>& seeds)
{
    CLinkIndex index(*this);
    std::unordered_set<const CDiagramEntity*> doomed;
    std::vector<CUMLEntity*> endBoxes; // to recompute their minimum sizes, in the order met

    auto takeLink = [&](CUMLLineSegment* segment) {
        if (doomed.count(segment)) return;
        std::vector<CUMLLineSegment*> link = index.Link(segment);
        if (link.empty()) return;
        const std::string startName = link.front()->GetAttachedName(ATTACH_START);
        const std::string endName = link.back()->GetAttachedName(ATTACH_END);
        CUMLEntity* startBox = startName.empty() ? nullptr : index.Find(startName);
        CUMLEntity* endBox = endName.empty() ? nullptr : index.Find(endName);
        for (CUMLLineSegment* member : link) {
            doomed.insert(member);
            index.MarkRemoved(member);
        }
        if (startBox) endBoxes.push_back(startBox);
        if (endBox) endBoxes.push_back(endBox);
    };

    for (CDiagramEntity* seed : seeds) {
        if (!seed || IsPlaceholder(seed) || doomed.count(seed)) continue;
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(seed)) {
            takeLink(segment);
            continue;
        }
        // A box: every link with a segment that names it, scanned from the back. A box without a
        // name has no links: "" names nothing.
        const std::string name = seed->GetName();
        if (!name.empty()) {
            std::vector<CUMLLineSegment*> naming = index.SegmentsNaming(name);
            for (auto it = naming.rbegin(); it != naming.rend(); ++it) takeLink(*it);
        }
        doomed.insert(seed);
        index.MarkRemoved(seed);
    }

    // One sweep of the list. The removed entities are out of the list before any of them is
    // deleted, so nothing reached from a destructor sees a half-removed drawing.
    CDiagramEntityArray removed;
    CDiagramEntityArray& list = GetEntityList();
    CDiagramEntityArray kept;
    kept.reserve(list.size());
    for (auto& entity : list) {
        if (doomed.count(entity.get()))
            removed.push_back(std::move(entity));
        else
            kept.push_back(std::move(entity));
    }
    list.swap(kept);
    if (removed.empty()) return false;
    SetModified(true);

    // The boxes that lost links may shrink now that those attach offsets are gone. They ask for
    // their attach offsets through one index of the drawing as it is now.
    WithSharedIndex([&] {
        std::unordered_set<const CUMLEntity*> updated;
        for (CUMLEntity* box : endBoxes) {
            if (doomed.count(box) || !updated.insert(box).second) continue;
            box->UpdateMinimumSize();
        }
    });
    removed.clear();
    return true;
}

void CUMLEntityContainer::RemoveLooseLinks()
{
    // A removal never takes a box, so in a sound drawing the second round finds nothing; further
    // rounds only run when removing one chain cut another that shared segments with it.
    while (RemoveLooseLinksOnce()) {
    }
}

bool CUMLEntityContainer::RemoveLooseLinksOnce()
{
    CLinkIndex index(*this);
    std::unordered_set<const CUMLLineSegment*> attached;
    std::unordered_set<const CUMLLineSegment*> loose;
    std::vector<CDiagramEntity*> seeds;

    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(entity);
        if (!segment || attached.count(segment)) continue;
        if (loose.count(segment)) {
            seeds.push_back(segment);
            continue;
        }
        bool backwardsCircular = false;
        bool forwardsCircular = false;
        const CUMLLineSegment* first = index.First(segment, &backwardsCircular);
        const CUMLLineSegment* last = index.Last(segment, &forwardsCircular);
        const std::string startName = first->GetAttachedName(ATTACH_START);
        const std::string endName = last->GetAttachedName(ATTACH_END);
        // A chain that closes on itself reaches no box at all.
        const bool circular = backwardsCircular || forwardsCircular;
        const bool isLoose =
            circular || startName.empty() || endName.empty() || !index.Find(startName) || !index.Find(endName);
        if (isLoose) seeds.push_back(segment);

        // The other segments of the chain share the answer when their own walks lead to the same
        // two ends: those on the way forward from the first segment, as long as each one's
        // previous segment is the one before it on that way.
        if (circular) continue;
        std::vector<CUMLLineSegment*> link = index.Link(first);
        if (std::find(link.begin(), link.end(), segment) == link.end()) continue;
        auto& shared = isLoose ? loose : attached;
        for (std::size_t k = 0; k < link.size(); ++k) {
            if (k > 0 && index.Previous(link[k]) != link[k - 1]) break;
            shared.insert(link[k]);
        }
    }
    if (seeds.empty()) return false;
    return RemoveWithLinks(seeds);
}

} // namespace potflow

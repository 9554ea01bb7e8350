/*
 * Takes a snapshot of a container's visible entities and answers name lookups from it by binary
 * search. The constructor fills arrays that all share the list position as their subscript, plus
 * three key lists sorted by hash and position. Positions and FirstPosition search those keys,
 * Find, Next and Previous build on FirstPosition, and First, Last and Link repeat those single
 * steps along a chain. Removal only hides entities at lookup time, so the arrays and keys stay as
 * built until the index is discarded.
 */
#include "domain/LinkIndex.h"

#include "diagram/EntityChangeLog.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"

#include <algorithm>
#include <functional>

namespace potflow {

namespace {

// Equal hashes do not prove equal names, so the lookups compare the text as well.
std::size_t HashOf(const std::string& text)
{
    return std::hash<std::string>{}(text);
}

} // namespace

CLinkIndex::CLinkIndex(const CUMLEntityContainer& container)
{
    m_namingStamp = CEntityChangeLog::NamingStamp();
    const int size = container.GetSize();
    // Every position gets a slot, even one that holds a placeholder; its pointers stay null and
    // its strings empty, which keeps the subscripts of all the arrays in step.
    m_entities.assign(static_cast<std::size_t>(size), nullptr);
    m_types.assign(static_cast<std::size_t>(size), nullptr);
    m_segments.assign(static_cast<std::size_t>(size), nullptr);
    m_names.resize(static_cast<std::size_t>(size));
    m_starts.resize(static_cast<std::size_t>(size));
    m_ends.resize(static_cast<std::size_t>(size));
    m_nameKeys.reserve(static_cast<std::size_t>(size));
    // This list also holds the entities hidden at the current level, unlike m_entities, so Matches
    // can compare addresses without asking the container about each position.
    m_listed.reserve(container.GetData().size());
    for (const auto& entity : container.GetData()) m_listed.push_back(entity.get());

    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i) {
        m_listSize = i + 1;
        // A placeholder gets no key, so no lookup can return its position.
        if (container.IsPlaceholder(entity)) continue;
        const auto at = static_cast<std::size_t>(i);
        m_entities[at] = entity;
        m_types[at] = &typeid(*entity);
        m_names[at] = entity->GetName();
        m_nameKeys.push_back(CKey{HashOf(m_names[at]), i});
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(entity)) {
            m_segments[at] = segment;
            m_starts[at] = segment->GetAttachedName(ATTACH_START);
            m_ends[at] = segment->GetAttachedName(ATTACH_END);
            m_startKeys.push_back(CKey{HashOf(m_starts[at]), i});
            m_endKeys.push_back(CKey{HashOf(m_ends[at]), i});
        }
    }
    // The binary searches need sorted keys, and the position as tie-breaker makes the first entity
    // in the list win when several share a name.
    std::sort(m_nameKeys.begin(), m_nameKeys.end());
    std::sort(m_startKeys.begin(), m_startKeys.end());
    std::sort(m_endKeys.begin(), m_endKeys.end());
}

// With an unchanged naming stamp, comparing addresses is enough. Otherwise each position is
// compared in full, so a naming change that touched nothing in this index still lets it match.
bool CLinkIndex::Matches(const CUMLEntityContainer& container) const
{
    if (container.GetSize() != m_listSize) return false;
    if (m_namingStamp == CEntityChangeLog::NamingStamp()) {
        // No name, package or link end has changed anywhere, and no entity was made that could
        // have taken the address of one in the list: the same addresses at the same positions
        // are the same entities as they were, and each shows on the level as it did.
        const CDiagramEntityArray& entities = container.GetData();
        if (entities.size() != m_listed.size()) return false;
        for (std::size_t i = 0; i < m_listed.size(); ++i)
            if (entities[i].get() != m_listed[i]) return false;
        return true;
    }
    for (int i = 0; i < m_listSize; ++i) {
        const CDiagramEntity* entity = container.GetAt(i);
        const auto at = static_cast<std::size_t>(i);
        if (!entity) return false;
        if (container.IsPlaceholder(entity)) {
            // A position that was visible when the index was built and is hidden now makes the
            // index stale; one hidden both times is no difference.
            if (m_entities[at]) return false;
            continue;
        }
        // The class too: another entity may since have taken the same address.
        if (entity != m_entities[at] || typeid(*entity) != *m_types[at] || entity->GetName() != m_names[at])
            return false;
        // The stored segment pointer is read only after the address and class at this position
        // have been found unchanged.
        if (const CUMLLineSegment* segment = m_segments[at]) {
            if (segment->GetAttachedName(ATTACH_START) != m_starts[at] ||
                segment->GetAttachedName(ATTACH_END) != m_ends[at])
                return false;
        }
    }
    return true;
}

const std::vector<CLinkIndex::CKey>& CLinkIndex::KeysOf(Field field) const
{
    switch (field) {
    case Field::Start:
        return m_startKeys;
    case Field::End:
        return m_endKeys;
    default:
        return m_nameKeys;
    }
}

const std::string& CLinkIndex::FieldOf(Field field, int position) const
{
    const auto at = static_cast<std::size_t>(position);
    switch (field) {
    case Field::Start:
        return m_starts[at];
    case Field::End:
        return m_ends[at];
    default:
        return m_names[at];
    }
}

std::vector<int> CLinkIndex::Positions(Field field, const std::string& name) const
{
    std::vector<int> positions;
    const std::vector<CKey>& keys = KeysOf(field);
    const std::size_t hash = HashOf(name);
    // Position -1 sorts before every real one, so the search lands on the first key with this
    // hash. With keys (7,2), (7,5), (9,0) and hash 7 it starts at (7,2), and the loop ends at
    // (9,0).
    auto it = std::lower_bound(keys.begin(), keys.end(), CKey{hash, -1});
    for (; it != keys.end() && it->hash == hash; ++it) {
        if (FieldOf(field, it->position) != name) continue;
        if (IsRemoved(m_entities[static_cast<std::size_t>(it->position)])) continue;
        positions.push_back(it->position);
    }
    return positions;
}

// The same walk as Positions, but it stops at the first hit and builds no vector; -1 means that no
// entity remains under the name.
int CLinkIndex::FirstPosition(Field field, const std::string& name) const
{
    const std::vector<CKey>& keys = KeysOf(field);
    const std::size_t hash = HashOf(name);
    auto it = std::lower_bound(keys.begin(), keys.end(), CKey{hash, -1});
    for (; it != keys.end() && it->hash == hash; ++it) {
        if (FieldOf(field, it->position) != name) continue;
        if (IsRemoved(m_entities[static_cast<std::size_t>(it->position)])) continue;
        return it->position;
    }
    return -1;
}

CUMLEntity* CLinkIndex::Find(const std::string& name) const
{
    const int position = FirstPosition(Field::Name, name);
    return position < 0 ? nullptr : dynamic_cast<CUMLEntity*>(m_entities[static_cast<std::size_t>(position)]);
}

// A recorded end name decides alone: if it names a box or nothing visible, the result is null and
// the chain ends here, without trying the search by start name.
CUMLLineSegment* CLinkIndex::Next(const CUMLLineSegment* segment) const
{
    if (!segment) return nullptr;
    const std::string end = segment->GetAttachedName(ATTACH_END);
    if (!end.empty()) return dynamic_cast<CUMLLineSegment*>(Find(end));
    // Only the other half of the joint may be recorded: the segment whose start names this one.
    // A segment without a name is joined to nothing ("" names nothing).
    const std::string name = segment->GetName();
    if (name.empty()) return nullptr;
    const int position = FirstPosition(Field::Start, name);
    return position < 0 ? nullptr : m_segments[static_cast<std::size_t>(position)];
}

// Mirrors Next: the recorded start name decides, and only when it is empty is a segment sought
// whose end names this one.
CUMLLineSegment* CLinkIndex::Previous(const CUMLLineSegment* segment) const
{
    if (!segment) return nullptr;
    const std::string start = segment->GetAttachedName(ATTACH_START);
    if (!start.empty()) return dynamic_cast<CUMLLineSegment*>(Find(start));
    const std::string name = segment->GetName();
    if (name.empty()) return nullptr;
    const int position = FirstPosition(Field::End, name);
    return position < 0 ? nullptr : m_segments[static_cast<std::size_t>(position)];
}

// In a circle A, B, C asked from A, the walk goes back to C and then B, meets A again and returns
// B with the flag set. Following the chain forward from B then covers all three.
CUMLLineSegment* CLinkIndex::First(const CUMLLineSegment* segment, bool* circular) const
{
    if (circular) *circular = false;
    if (!segment) return nullptr;
    auto* current = const_cast<CUMLLineSegment*>(segment);
    std::unordered_set<const CUMLLineSegment*> seen{current};
    while (CUMLLineSegment* previous = Previous(current)) {
        if (!seen.insert(previous).second) {
            if (circular) *circular = true;
            break;
        }
        current = previous;
    }
    return current;
}

// In the same circle asked from A, the walk goes forward to B and C, meets A and returns C.
CUMLLineSegment* CLinkIndex::Last(const CUMLLineSegment* segment, bool* circular) const
{
    if (circular) *circular = false;
    if (!segment) return nullptr;
    auto* current = const_cast<CUMLLineSegment*>(segment);
    std::unordered_set<const CUMLLineSegment*> seen{current};
    while (CUMLLineSegment* next = Next(current)) {
        if (!seen.insert(next).second) {
            if (circular) *circular = true;
            break;
        }
        current = next;
    }
    return current;
}

std::vector<CUMLLineSegment*> CLinkIndex::Link(const CUMLLineSegment* segment, bool* circular) const
{
    std::vector<CUMLLineSegment*> link;
    bool backwardsCircular = false;
    CUMLLineSegment* current = First(segment, &backwardsCircular);
    bool forwardsCircular = false;
    // The forward walk needs its own set, because a chain can close on itself ahead without being
    // circular backwards. If A leads to B, B to C, and C names B as its end, First(A) finds no
    // circle, yet this loop meets B twice and returns A, B, C. A null segment gives an empty link.
    std::unordered_set<const CUMLLineSegment*> seen;
    while (current) {
        if (!seen.insert(current).second) {
            forwardsCircular = true;
            break;
        }
        link.push_back(current);
        current = Next(current);
    }
    if (circular) *circular = backwardsCircular || forwardsCircular;
    return link;
}

std::vector<CUMLLineSegment*> CLinkIndex::SegmentsNaming(const std::string& name) const
{
    std::vector<int> positions = Positions(Field::Start, name);
    const std::vector<int> ends = Positions(Field::End, name);
    positions.insert(positions.end(), ends.begin(), ends.end());
    // A segment naming the same entity at both ends is found twice. Starts 2, 5 and ends 3, 5 sort
    // to 2, 3, 5, 5 and leave 2, 3, 5; unique drops only neighbouring duplicates, so the sort must
    // come first.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

    std::vector<CUMLLineSegment*> segments;
    segments.reserve(positions.size());
    // Start and end keys are made for segments alone, so none of these pointers is null.
    for (int position : positions) segments.push_back(m_segments[static_cast<std::size_t>(position)]);
    return segments;
}

} // namespace potflow

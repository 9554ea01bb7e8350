#pragma once
// CLinkIndex: the visible entities of a domain container looked up by name, for the length of one
// operation on links. Every answer is the one a search through the container's visible entities in
// list order would give; the index only saves walking the list again for every step of a chain.
//
// It is built from the list as it stands and stays valid while the operation only moves entities:
// names, packages and the list itself must not change while it is in use, except through
// MarkRemoved, which hides an entity the operation is about to delete.

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CUMLEntity;
class CUMLEntityContainer;
class CUMLLineSegment;

class CLinkIndex {
public:
    explicit CLinkIndex(const CUMLEntityContainer& container);

    // The first visible entity with this name, as FindEntityByName answers it.
    CUMLEntity* Find(const std::string& name) const;
    // FindNextSegment / FindPreviousSegment.
    CUMLLineSegment* Next(const CUMLLineSegment* segment) const;
    CUMLLineSegment* Previous(const CUMLLineSegment* segment) const;

    // The ends of the segment's chain. A chain that runs round in a circle has no end; the walk
    // stops before it would meet a segment a second time and reports the circle.
    CUMLLineSegment* First(const CUMLLineSegment* segment, bool* circular = nullptr) const;
    CUMLLineSegment* Last(const CUMLLineSegment* segment, bool* circular = nullptr) const;
    // From First forward to the end (or to where the chain would close on itself).
    std::vector<CUMLLineSegment*> Link(const CUMLLineSegment* segment, bool* circular = nullptr) const;

    // The visible segments whose start name or end name is this name, in list order.
    std::vector<CUMLLineSegment*> SegmentsNaming(const std::string& name) const;

    // The number of entities of the list when the index was built.
    int GetListSize() const { return m_listSize; }

    // Whether the index still answers for the container as it is now: the same entities at the
    // same positions, with the same names and segment ends. Nothing marked removed is forgotten:
    // an index that still matches is as good as a new one.
    bool Matches(const CUMLEntityContainer& container) const;
    void ClearRemoved() { m_removed.clear(); }

    void MarkRemoved(const CDiagramEntity* entity) { m_removed.insert(entity); }
    bool IsRemoved(const CDiagramEntity* entity) const { return !m_removed.empty() && m_removed.count(entity) != 0; }

private:
    // One name at one list position, ordered by the hash of the name and then by position, so that
    // the entries of a name lie together in list order.
    struct CKey {
        std::size_t hash;
        int position;
        friend bool operator<(const CKey& a, const CKey& b)
        {
            return a.hash != b.hash ? a.hash < b.hash : a.position < b.position;
        }
    };
    enum class Field { Name, Start, End };

    // The list positions holding this name in the field, in list order, removed entities left out.
    std::vector<int> Positions(Field field, const std::string& name) const;
    // The first of them.
    int FirstPosition(Field field, const std::string& name) const;
    const std::string& FieldOf(Field field, int position) const;
    const std::vector<CKey>& KeysOf(Field field) const;

    std::vector<CDiagramEntity*> m_entities;      // by list position; null for the placeholder
    std::vector<const std::type_info*> m_types;   // by list position: each entity's class
    std::vector<CUMLLineSegment*> m_segments;     // by list position; null unless a segment
    std::vector<std::string> m_names;             // by list position
    std::vector<std::string> m_starts;            // by list position, segments only
    std::vector<std::string> m_ends;              // by list position, segments only
    std::vector<CKey> m_nameKeys;
    std::vector<CKey> m_startKeys;
    std::vector<CKey> m_endKeys;
    std::unordered_set<const CDiagramEntity*> m_removed;
    int m_listSize = 0;
    std::uint64_t m_namingStamp = 0;              // CEntityChangeLog::NamingStamp() when built
    std::vector<const CDiagramEntity*> m_listed;  // the container's own list when built
};

} // namespace potflow

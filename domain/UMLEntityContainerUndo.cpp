// Snapshots, undo and the relinking of copies. Every copy of a domain entity has a new name, so
// whenever a set of entities is copied together the links among the copies are made to name the
// copies again.

#include "domain/UMLEntityContainer.h"

#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"
#include "domain/UMLUndoItem.h"

#include <array>
#include <list>
#include <new>
#include <unordered_map>

namespace potflow {

std::unique_ptr<CDiagramEntity> CUMLEntityContainer::CloneDetached(CDiagramEntity& source)
{
    struct CRestore {
        CDiagramEntity& entity;
        CDiagramEntityContainer* container;
        ~CRestore() { entity.SetContainer(container); }
    } restore{source, source.GetContainer()};
    source.SetContainer(nullptr);
    return source.Clone();
}

std::unique_ptr<CUndoItem> CUMLEntityContainer::CaptureState()
{
    auto item = std::make_unique<CUMLUndoItem>();
    item->m_paperSize = GetVirtualSize();
    item->m_thirdPaperValue = m_thirdPaperValue;
    item->m_package = m_package;
    // Every entity, whatever its package: undo restores the whole drawing.
    for (const auto& entity : GetData()) item->m_entities.push_back(CloneDetached(*entity));
    RelinkCopies(item->m_entities);
    return item;
}

void CUMLEntityContainer::RestoreState(const CUndoItem& item)
{
    RemoveAll();
    for (const auto& entity : item.m_entities) Add(entity->Clone());
    RelinkCopies(GetData());
    SetVirtualSize(item.m_paperSize);
    if (const auto* domainItem = dynamic_cast<const CUMLUndoItem*>(&item)) {
        m_thirdPaperValue = domainItem->m_thirdPaperValue;
        m_package = domainItem->m_package;
    }
}

void CUMLEntityContainer::Duplicate(CDiagramEntity* entity)
{
    const int before = GetSize();
    CDiagramEntityContainer::Duplicate(entity);
    if (GetSize() == before) return;
    // The copy is not one of a set copied together: its links stay where its source's are, and it
    // must not pull its source's links over to itself at the next relinking (after a paste).
    if (auto* copy = dynamic_cast<CUMLEntity*>(CDiagramEntityContainer::GetAt(GetSize() - 1)))
        copy->SetCopiedFromName("");
}

void CUMLEntityContainer::RelinkCopies(const CDiagramEntityArray& entities)
{
    // Each entity o with a copied-from name renames, in every other segment of the set, the ends
    // that name o's source. Done in array order, so a name renamed by one copy can be renamed again
    // by a later one, exactly as a walk over every segment for every copy would. The ends are kept
    // grouped by the name they hold, so each renaming touches only the ends it renames.
    struct CEnd {
        CUMLLineSegment* segment;
        int end;
    };
    using CEnds = std::list<CEnd>;
    std::unordered_map<std::string, CEnds> endsByName;
    // Where each segment's own two ends are kept, so a copy never renames itself.
    std::unordered_map<const CUMLLineSegment*, std::array<CEnds::iterator, 2>> ownEnds;

    for (const auto& entity : entities) {
        auto* segment = dynamic_cast<CUMLLineSegment*>(entity.get());
        if (!segment) continue;
        std::array<CEnds::iterator, 2> own;
        const std::array<int, 2> ends{ATTACH_START, ATTACH_END};
        for (std::size_t k = 0; k < ends.size(); ++k) {
            CEnds& list = endsByName[segment->GetAttachedName(ends[k])];
            own[k] = list.insert(list.end(), CEnd{segment, ends[k]});
        }
        ownEnds[segment] = own;
    }

    for (const auto& entity : entities) {
        auto* copy = dynamic_cast<CUMLEntity*>(entity.get());
        if (!copy) continue;
        const std::string source = copy->GetCopiedFromName();
        if (source.empty()) continue;
        const std::string name = copy->GetName();
        auto found = endsByName.find(source);
        if (found != endsByName.end() && source != name) {
            CEnds& renamed = found->second;
            // The copy's own ends stay as they are.
            CEnds kept;
            if (auto* segment = dynamic_cast<CUMLLineSegment*>(copy)) {
                for (CEnds::iterator own : ownEnds[segment])
                    if (own->segment->GetAttachedName(own->end) == source) kept.splice(kept.end(), renamed, own);
            }
            for (const CEnd& end : renamed) end.segment->SetAttachedName(end.end, name);
            CEnds& target = endsByName[name];
            target.splice(target.end(), renamed);
            renamed.splice(renamed.end(), kept);
        }
        copy->SetCopiedFromName("");
    }
}

} // namespace potflow

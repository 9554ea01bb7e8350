// Snapshots, undo and the relinking of copies. A snapshot keeps exact copies, names and all, so
// restoring one gives back the drawing as it was. Every other copy of a domain entity has a new
// name, so whenever a set of entities is copied together the links among the copies are made to
// name the copies again.

#include "domain/UMLEntityContainer.h"

#include "domain/EntityFactory.h"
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
    CaptureEntities(*item);
    return item;
}

void CUMLEntityContainer::RestoreState(const CUndoItem& item)
{
    RestoreEntities(item);
    SetVirtualSize(item.m_paperSize);
    if (const auto* domainItem = dynamic_cast<const CUMLUndoItem*>(&item)) {
        m_thirdPaperValue = domainItem->m_thirdPaperValue;
        m_package = domainItem->m_package;
    }
}

std::unique_ptr<CDiagramEntity> CUMLEntityContainer::MakeExactCopy(const CDiagramEntity& entity) const
{
    // A frozen copy is in no container already; a live entity is cloned detached, as the clipboard
    // does, so that the copy does not walk the drawing for its links.
    std::unique_ptr<CDiagramEntity> copy = entity.GetContainer()
                                               ? CloneDetached(const_cast<CDiagramEntity&>(entity))
                                               : entity.Clone();
    copy->SetContainer(nullptr);
    // What a clone takes anew for a copy of its own: the copy is the entity itself once more.
    copy->SetName(entity.GetName());
    copy->SetGroup(entity.GetGroup());
    auto* uml = dynamic_cast<CUMLEntity*>(copy.get());
    const auto* source = dynamic_cast<const CUMLEntity*>(&entity);
    if (!uml || !source) return copy;
    uml->SetCopiedFromName("");
    if (typeid(*uml) == typeid(*source) && !HoldSameState(*uml, *source)) {
        // A clone takes over only what a copy of its own should (a pasted box starts without the
        // source's picture, a pasted link with the default pen); a snapshot takes everything.
        uml->SetFontDescription(source->GetFontDescription());
        uml->SetFontRecord(source->GetFontRecord());
        uml->SetTextColor(source->GetTextColor());
        uml->SetAttachedText(source->GetAttachedText());
        uml->SetStereotype(source->GetStereotype());
        uml->SetDefaultSize(source->GetDefaultSize());
        uml->SetDisplayFlags(source->GetDisplayFlags());
        uml->SetBackgroundColor(source->GetBackgroundColor());
        uml->SetFontName(source->GetFontName());
        uml->SetPackage(source->GetPackage());
        if (auto* segment = dynamic_cast<CUMLLineSegment*>(uml)) {
            const auto& from = static_cast<const CUMLLineSegment&>(*source);
            segment->SetLineWidth(from.GetLineWidth());
            segment->SetLineColor(from.GetLineColor());
        }
        uml->UpdateMinimumSize();
        if (!HoldSameState(*uml, *source)) {
            // Still not the same: the entity's own line read back is.
            std::unique_ptr<CDiagramEntity> read = CreateEntityFromLine(entity.GetString());
            if (read && HoldSameState(*read, entity)) return read;
        }
    }
    return copy;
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

bool CUMLEntityContainer::IsSameState(const CUndoItem& a, const CUndoItem& b) const
{
    const auto* first = dynamic_cast<const CUMLUndoItem*>(&a);
    const auto* second = dynamic_cast<const CUMLUndoItem*>(&b);
    if (!first || !second) return false;
    return first->m_package == second->m_package && first->m_thirdPaperValue == second->m_thirdPaperValue &&
           CDiagramEntityContainer::IsSameState(a, b);
}

} // namespace potflow

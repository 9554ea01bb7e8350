#include "domain/UMLClipboardHandler.h"

#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"

namespace potflow {

CUMLClipboardHandler::~CUMLClipboardHandler() = default;

void CUMLClipboardHandler::Copy(CDiagramEntity* entity)
{
    CDiagramClipboardHandler::Copy(entity);
    CUMLEntityContainer::RelinkCopies(*GetData());
}

void CUMLClipboardHandler::CopyAllSelected(CDiagramEntityContainer* container)
{
    ClearPaste();
    if (!container) return;
    CDiagramEntityArray& buffer = *GetData();
    // The whole list, not just the package shown: a selection never spans packages in the editor,
    // but a selected entity hidden at the moment is still part of what was selected.
    for (const auto& entity : container->GetData()) {
        if (!entity->IsSelected()) continue;
        // Detached: the buffer outlives the drawing it was copied from.
        std::unique_ptr<CDiagramEntity> clone = CUMLEntityContainer::CloneDetached(*entity);
        clone->Select(true);
        clone->MoveRect(10, 10);
        clone->SetGroup(entity->GetGroup());
        buffer.push_back(std::move(clone));
    }
    CUMLEntityContainer::RelinkCopies(buffer);
}

void CUMLClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (!container) return;
    auto* domain = dynamic_cast<CUMLEntityContainer*>(container);
    if (domain) {
        for (const auto& entity : *GetData())
            if (auto* domainEntity = dynamic_cast<CUMLEntity*>(entity.get())) domainEntity->SetPackage(domain->GetPackage());
    }
    CDiagramClipboardHandler::Paste(container);
    if (!domain) return;
    CUMLEntityContainer::RelinkCopies(domain->GetData());
    domain->RemoveLooseLinks();
}

} // namespace potflow

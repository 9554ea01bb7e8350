#include "diagram/DiagramClipboardHandler.h"

#include "diagram/DiagramEntityContainer.h"
#include "diagram/GroupCounter.h"

#include <map>

namespace potflow {

CDiagramClipboardHandler::~CDiagramClipboardHandler()
{
    // Not the virtual call: a derived handler is already gone here.
    CDiagramClipboardHandler::ClearPaste();
}

void CDiagramClipboardHandler::Copy(CDiagramEntity* entity)
{
    if (!entity) return;
    ClearPaste();
    std::unique_ptr<CDiagramEntity> clone = entity->Clone();
    // The buffer outlives the drawing it was copied from (the handler is shared by every open
    // drawing), so a buffered copy must not point back at that drawing's container.
    clone->SetContainer(nullptr);
    clone->Select(true);
    clone->MoveRect(10, 10);
    m_paste.push_back(std::move(clone));
}

void CDiagramClipboardHandler::Paste(CDiagramEntityContainer* container)
{
    if (!container) return;

    // Fresh numbers for the groups in the buffer, in the order they are first met.
    std::map<int, int> renumbered;
    for (const auto& entity : m_paste) {
        const int group = entity->GetGroup();
        if (group != 0 && renumbered.find(group) == renumbered.end()) renumbered[group] = NextGroupNumber();
    }

    // Walk by index: a container could hand the buffer back to us while adding.
    for (std::size_t i = 0; i < m_paste.size(); ++i) {
        const CDiagramEntity& entity = *m_paste[i];
        std::unique_ptr<CDiagramEntity> clone = entity.Clone();
        clone->SetGroup(entity.GetGroup() == 0 ? 0 : renumbered[entity.GetGroup()]);
        container->Add(std::move(clone));
    }
}

void CDiagramClipboardHandler::CopyAllSelected(CDiagramEntityContainer* container)
{
    ClearPaste();
    if (!container) return;
    for (int i = 0; CDiagramEntity* entity = container->GetAt(i); ++i) {
        if (!entity->IsSelected()) continue;
        std::unique_ptr<CDiagramEntity> clone = entity->Clone();
        clone->SetContainer(nullptr);
        clone->Select(true);
        clone->MoveRect(10, 10);
        clone->SetGroup(entity->GetGroup());
        m_paste.push_back(std::move(clone));
    }
}

int CDiagramClipboardHandler::GetPasteCount() const
{
    return static_cast<int>(m_paste.size());
}

void CDiagramClipboardHandler::ClearPaste()
{
    while (!m_paste.empty()) m_paste.pop_back();
}

CDiagramEntityArray* CDiagramClipboardHandler::GetData()
{
    return &m_paste;
}

} // namespace potflow

#pragma once
// CDiagramClipboardHandler: the paste buffer. One handler can be shared by several containers, so
// entities copied in one drawing can be pasted into another.

#include "diagram/DiagramEntity.h"

namespace potflow {

class CDiagramEntityContainer;

class CDiagramClipboardHandler {
public:
    CDiagramClipboardHandler() = default;
    virtual ~CDiagramClipboardHandler();
    CDiagramClipboardHandler(const CDiagramClipboardHandler&) = delete;
    CDiagramClipboardHandler& operator=(const CDiagramClipboardHandler&) = delete;

    // Buffers a selected copy of one entity, 10 right and 10 down, in no group.
    virtual void Copy(CDiagramEntity* entity);
    // Adds a clone of every buffered entity to the container. Groups are renumbered from the
    // program-wide counter, so pasted copies never join the groups they were copied from. The
    // buffer stays as it is and can be pasted again.
    virtual void Paste(CDiagramEntityContainer* container);
    // Buffers a selected copy, 10 right and 10 down, of every selected entity of the container in
    // list order, keeping their group numbers.
    virtual void CopyAllSelected(CDiagramEntityContainer* container);
    virtual int GetPasteCount() const;
    // Deletes every buffered entity, last first.
    virtual void ClearPaste();
    // The buffer itself.
    virtual CDiagramEntityArray* GetData();

private:
    CDiagramEntityArray m_paste;
};

} // namespace potflow

#pragma once
// CUndoItem: one undo snapshot of a drawing, the clones of every entity (back to front) and the
// paper size at the time it was taken. It owns its clones.

#include "diagram/DiagramEntity.h"
#include "platform/Geometry.h"

namespace potflow {

class CUndoItem {
public:
    CUndoItem() = default;
    virtual ~CUndoItem();
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    CDiagramEntityArray m_entities; // owned clones, in list order
    CSize m_paperSize;
};

} // namespace potflow

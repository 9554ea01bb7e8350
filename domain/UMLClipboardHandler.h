#pragma once
// CUMLClipboardHandler: the program's clipboard handler, shared by every open drawing. Copies and
// pastes are clones with new names, so after each copy and paste the links among the copies are made
// to name the copied boxes again. Pasted entities go into the package being shown, and links that a
// paste leaves without a box at either end are removed.

#include "diagram/DiagramClipboardHandler.h"

namespace potflow {

class CUMLClipboardHandler : public CDiagramClipboardHandler {
public:
    CUMLClipboardHandler() = default;
    ~CUMLClipboardHandler() override;

    void Copy(CDiagramEntity* entity) override;
    // Every selected entity of the container, whatever its package.
    void CopyAllSelected(CDiagramEntityContainer* container) override;
    void Paste(CDiagramEntityContainer* container) override;
};

} // namespace potflow

#pragma once
// CDiagramMenu: the editor's own popup menu, shown on a right click that meets no single selected
// entity. It is built once and its items are greyed afresh each time it is shown, from the state of
// the editor and its container at that moment.

#include "platform/Menu.h"

namespace potflow {

class CDiagramEditor;

class CDiagramMenu {
public:
    CDiagramMenu() = default;
    virtual ~CDiagramMenu() = default;
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // Cut, Copy, Paste, -, Group, Ungroup. Cut and Copy need a selection, Paste something copied,
    // Group and Ungroup at least two selected entities.
    virtual CMenu* GetPopupMenu(CDiagramEditor* editor);

private:
    CMenu m_menu;
};

} // namespace potflow

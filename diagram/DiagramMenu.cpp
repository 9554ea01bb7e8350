/*
 * Builds the popup once and, on each call, greys its items from the number of selected entities
 * and the container's paste count.
 */
#include "diagram/DiagramMenu.h"

#include "diagram/DiagramEditor.h"
#include "diagram/DiagramEntityContainer.h"

namespace potflow {

CMenu* CDiagramMenu::GetPopupMenu(CDiagramEditor* editor)
{
    // Items are appended only while the menu is empty, so later calls just reset the enabled
    // states and never duplicate entries.
    if (m_menu.IsEmpty()) {
        m_menu.AppendItem(CDiagramEditor::ID_COMMAND_CUT, "Cut");
        m_menu.AppendItem(CDiagramEditor::ID_COMMAND_COPY, "Copy");
        m_menu.AppendItem(CDiagramEditor::ID_COMMAND_PASTE, "Paste");
        m_menu.AppendSeparator();
        m_menu.AppendItem(CDiagramEditor::ID_COMMAND_GROUP, "Group");
        m_menu.AppendItem(CDiagramEditor::ID_COMMAND_UNGROUP, "Ungroup");
    }

    // Without an editor the count is 0 and the container null, which greys all five commands.
    int selected = editor ? editor->GetSelectCount() : 0;
    CDiagramEntityContainer* container = editor ? editor->GetDiagramEntityContainer() : nullptr;
    bool pasteReady = container && container->GetPasteCount() > 0;

    m_menu.EnableItem(CDiagramEditor::ID_COMMAND_CUT, selected > 0);
    m_menu.EnableItem(CDiagramEditor::ID_COMMAND_COPY, selected > 0);
    m_menu.EnableItem(CDiagramEditor::ID_COMMAND_PASTE, pasteReady);
    m_menu.EnableItem(CDiagramEditor::ID_COMMAND_GROUP, selected > 1);
    m_menu.EnableItem(CDiagramEditor::ID_COMMAND_UNGROUP, selected > 1);
    // The menu stays owned by this object; callers must not delete it.
    return &m_menu;
}

} // namespace potflow

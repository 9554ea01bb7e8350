/*
 * Builds the popup menus in code, chosen by resource id: each case adds its own command and a
 * separator, then lets CDiagramEntity append the commands common to entities.
 */
#include "poker/SystemMenus.h"

#include "diagram/DiagramEntity.h"

namespace potflow {

CMenu LoadSystemMenu(unsigned id)
{
    CMenu menu;
    switch (id) {
    case IDR_MENU_IMPORT:
        menu.AppendItem(ID_ENTITY_IMPORT, "Import...");
        menu.AppendSeparator();
        CDiagramEntity::AppendEntityCommands(menu);
        break;
    case IDR_MENU_PACKAGE:
        menu.AppendItem(ID_PACKAGE_OPEN, "Open");
        menu.AppendSeparator();
        CDiagramEntity::AppendEntityCommands(menu);
        break;
    default:
        break;
    }
    return menu;
}

} // namespace potflow

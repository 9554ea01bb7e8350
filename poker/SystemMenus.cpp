#include "poker/SystemMenus.h"

#include "diagram/DiagramEntity.h"

namespace potflow {

namespace {

// Cut, Copy, Duplicate, -, Up, Down, To front, To back, -, Properties.
void AppendEntityCommands(CMenu& menu)
{
    menu.AppendItem(ID_ENTITY_CUT, "Cut");
    menu.AppendItem(ID_ENTITY_COPY, "Copy");
    menu.AppendItem(ID_ENTITY_DUPLICATE, "Duplicate");
    menu.AppendSeparator();
    menu.AppendItem(ID_ENTITY_UP, "Up");
    menu.AppendItem(ID_ENTITY_DOWN, "Down");
    menu.AppendItem(ID_ENTITY_TO_FRONT, "To front");
    menu.AppendItem(ID_ENTITY_TO_BACK, "To back");
    menu.AppendSeparator();
    menu.AppendItem(ID_ENTITY_PROPERTIES, "Properties");
}

} // namespace

CMenu LoadSystemMenu(unsigned id)
{
    CMenu menu;
    switch (id) {
    case IDR_MENU_IMPORT:
        menu.AppendItem(ID_ENTITY_IMPORT, "Import...");
        menu.AppendSeparator();
        AppendEntityCommands(menu);
        break;
    case IDR_MENU_PACKAGE:
        menu.AppendItem(ID_PACKAGE_OPEN, "Open");
        menu.AppendSeparator();
        AppendEntityCommands(menu);
        break;
    default:
        break;
    }
    return menu;
}

} // namespace potflow

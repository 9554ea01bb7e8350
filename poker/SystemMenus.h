#pragma once
// The popup menus of the boxes that have a menu of their own, by their resource ids: the boxes with
// "Import..." (street, action, player, class and template boxes) and the package box with "Open".
// Every other entity uses the plain entity menu of the diagram layer.

#include "platform/Menu.h"

namespace potflow {

constexpr unsigned IDR_MENU_IMPORT = 325;  // "Import...", then the entity commands
constexpr unsigned IDR_MENU_PACKAGE = 322; // "Open", then the entity commands

constexpr unsigned ID_ENTITY_IMPORT = 198; // "Import..."
constexpr unsigned ID_PACKAGE_OPEN = 199;  // "Open": the package becomes the current level

// The menu of a resource id; an empty menu for an id the table does not hold.
CMenu LoadSystemMenu(unsigned id);

} // namespace potflow

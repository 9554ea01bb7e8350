#pragma once
// Every id the program's commands, panes and dialog controls are known by, in one checked list.
// The ids are defined next to the code that answers them (the editor's, the boxes', the box kinds'
// table, the program's own); they share one number space because the window hands a command to
// whichever of them answers it. Two equal ids here stop the build: an id taken twice would
// otherwise silently make one command do another's work. A new id goes into this list.

#include "app/Resource.h"
#include "diagram/DiagramEditor.h"
#include "diagram/DiagramEntity.h"
#include "diagram/EditCommands.h"
#include "domain/UMLEditor.h"
#include "domain/UMLLineSegment.h"
#include "poker/BoxKind.h"
#include "poker/SystemMenus.h"

#include <array>
#include <cstddef>
#include <span>

namespace potflow {

// The recent-file commands ID_FILE_MRU_FILE1 and the ones after it.
constexpr unsigned kRecentFileCommandCount = 16;

namespace command_ids_detail {

inline constexpr unsigned kFixedIds[] = {
    // Framework commands.
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT,
    ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_EDIT_CLEAR, ID_EDIT_UNDO, ID_EDIT_REDO, ID_WINDOW_NEW,
    ID_APP_ABOUT, ID_APP_EXIT, ID_VIEW_STATUS_BAR,
    // The editor's edit commands (copy, cut and paste are the same ids under the editor's names).
    ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, CDiagramEditor::ID_COMMAND_GROUP, CDiagramEditor::ID_COMMAND_UNGROUP,
    // The entity commands the editor hands to the selected boxes and links.
    ID_ENTITY_CUT, ID_ENTITY_COPY, ID_ENTITY_DUPLICATE, ID_ENTITY_PROPERTIES, ID_ENTITY_UP, ID_ENTITY_DOWN,
    ID_ENTITY_TO_FRONT, ID_ENTITY_TO_BACK, ID_ENTITY_SELECT_GROUP, ID_LINK_FLIP_DIRECTION, ID_ENTITY_IMPORT,
    ID_PACKAGE_OPEN,
    // The program's own commands.
    ID_WINDOW_MANAGER, ID_VIEW_OUTPUTWND, ID_VIEW_CLASSWND, ID_VIEW_FILEWND, ID_PROPERTIES, ID_BUTTON_LINK,
    ID_REMARK_LABEL, ID_REMARK_NOTE, ID_SETTINGS_LINKS, ID_STREET_MANAGER, ID_ACTION_MANAGER, ID_SETTINGS_NOTES,
    ID_SETTINGS_ACTIONS_ALL, ID_GLIMPSER, ID_FILE_EXPORT_WEB_PAGE, ID_FILE_IMPORT_HAND_HISTORY, ID_EDIT_PASTE_HAND,
    ID_HAND_SIZES_IN_BIG_BLINDS, ID_HAND_ANONYMISE, ID_HAND_FOLD_RUNS, ID_HAND_TWO_COLOUR_SUITS,
    ID_HAND_COMPACT_LAYOUT, ID_HAND_ALL_IN_EQUITIES, ID_HAND_COPY_FOR_FORUM, ID_FILE_EXPORT_ANY, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT,
    ID_VIEW_ZOOM_ACTUAL, ID_VIEW_ZOOM_FIT, ID_SETTINGS_LINKED_BOXES_FOLLOW,
    // Looks.
    ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_OFF_XP, ID_VIEW_APPLOOK_WIN_XP, ID_VIEW_APPLOOK_OFF_2003,
    ID_VIEW_APPLOOK_VS_2005, ID_VIEW_APPLOOK_VS_2008, ID_VIEW_APPLOOK_OFF_2007_BLUE, ID_VIEW_APPLOOK_OFF_2007_BLACK,
    ID_VIEW_APPLOOK_OFF_2007_SILVER, ID_VIEW_APPLOOK_OFF_2007_AQUA, ID_VIEW_APPLOOK_WINDOWS_7,
    // Panes and dialog controls.
    ID_STATUSBAR_PANE1, ID_FILE_VIEW_PANE, ID_CLASS_VIEW_PANE, ID_OUTPUT_PANE, IDC_LINK_WIDTH, IDC_LINK_COLOR,
    IDC_ABOUT_VERSION, IDC_ABOUT_LINK,
};

constexpr std::size_t kIdCount = std::size(kFixedIds) + kRecentFileCommandCount + 3 * std::size(kBoxKinds);

constexpr std::array<unsigned, kIdCount> CollectIds()
{
    std::array<unsigned, kIdCount> ids{};
    std::size_t n = 0;
    for (unsigned id : kFixedIds) ids[n++] = id;
    for (unsigned i = 0; i < kRecentFileCommandCount; ++i) ids[n++] = ID_FILE_MRU_FILE1 + i;
    // Each box kind's insert, colour and "Change to" commands, from the kind table.
    for (const SBoxKind& kind : kBoxKinds) {
        ids[n++] = kind.insertCommand;
        ids[n++] = kind.colorCommand;
        ids[n++] = ChangeKindCommand(kind);
    }
    return ids;
}

} // namespace command_ids_detail

inline constexpr std::array<unsigned, command_ids_detail::kIdCount> kCommandIds = command_ids_detail::CollectIds();

// The first id that appears twice in a list, or 0 when every id is there once.
constexpr unsigned FirstRepeatedId(std::span<const unsigned> ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if (ids[i] == ids[j]) return ids[i];
    return 0;
}

static_assert(FirstRepeatedId(kCommandIds) == 0,
              "two commands, panes or controls share an id: give the newer one a free id");
// The package's "Open" is one command under the menu's name and the editor's.
static_assert(ID_PACKAGE_OPEN == CUMLEditor::ID_OPEN_PACKAGE);
// The "Change to" commands go to the selected boxes only while they lie among the entity commands.
static_assert(ChangeKindCommand(kBoxKinds[std::size(kBoxKinds) - 1]) <= CDiagramEditor::ID_OBJECT_COMMAND_LAST);

} // namespace potflow

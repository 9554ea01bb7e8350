#pragma once
// Command, string and resource ids of the editor program. They keep their values: the ribbon, the
// menus and the editor's own command handlers all speak in these numbers. Every id is also in the
// checked list of app/CommandIds.h, which refuses two equal ids.

#include "diagram/EditCommands.h"
#include "poker/BoxKind.h"

namespace potflow {

// Framework commands.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608; // Quick Print
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616; // .. 57619 for the four recent files
constexpr unsigned ID_EDIT_CLEAR = 57632;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_WINDOW_NEW = 57648;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// Our own commands.
constexpr unsigned ID_WINDOW_MANAGER = 131;
constexpr unsigned ID_VIEW_OUTPUTWND = 149;
constexpr unsigned ID_VIEW_CLASSWND = 33491;
constexpr unsigned ID_VIEW_FILEWND = 33492;
constexpr unsigned ID_PROPERTIES = 135;          // the folder pane's folder picker

// The box kinds' insert and colour commands are numbered in the kind table; the names below are
// those of the kinds the program started with.
constexpr unsigned ID_BUTTON_LINK = 32772;
constexpr unsigned ID_REMARK_LABEL = 33474;
constexpr unsigned ID_REMARK_NOTE = 33475;
constexpr unsigned ID_SETTINGS_LINKS = 33478;
constexpr unsigned ID_STREETS_FLOP = BoxKindOf("FLOP").insertCommand;
constexpr unsigned ID_STREETS_TURN = BoxKindOf("TURN").insertCommand;
constexpr unsigned ID_UML_PLAYER1 = BoxKindOf("PLAYER").insertCommand;
constexpr unsigned ID_STREET_MANAGER = 33494;
constexpr unsigned ID_ACTION_MANAGER = 33495;
constexpr unsigned ID_STREETS_PREFLOP = BoxKindOf("PREFLOP").insertCommand;
constexpr unsigned ID_STREETS_RIVER = BoxKindOf("RIVER").insertCommand;
constexpr unsigned ID_ACTIONS_CHECK = BoxKindOf("CHECK").insertCommand;
constexpr unsigned ID_ACTIONS_BET = BoxKindOf("BET").insertCommand;
constexpr unsigned ID_ACTIONS_CALL = BoxKindOf("CALL").insertCommand;
constexpr unsigned ID_ACTIONS_RAISE = BoxKindOf("RAISE").insertCommand;
constexpr unsigned ID_ACTIONS_FOLD = BoxKindOf("FOLD").insertCommand;
constexpr unsigned ID_SETTINGS_PLAYERS = BoxKindOf("PLAYER").colorCommand;
constexpr unsigned ID_SETTINGS_NOTES = 33504;
constexpr unsigned ID_SETTINGS_STREETS_PREFLOP = BoxKindOf("PREFLOP").colorCommand;
constexpr unsigned ID_SETTINGS_STREETS_FLOP = BoxKindOf("FLOP").colorCommand;
constexpr unsigned ID_SETTINGS_STREETS_RIVER = BoxKindOf("RIVER").colorCommand;
constexpr unsigned ID_SETTINGS_ACTIONS_BET = BoxKindOf("BET").colorCommand;
constexpr unsigned ID_SETTINGS_ACTIONS_ALL = 33515;
constexpr unsigned ID_GLIMPSER = 33523;

// Looks (window themes).
constexpr unsigned ID_VIEW_APPLOOK_WIN_2000 = 205;
constexpr unsigned ID_VIEW_APPLOOK_OFF_XP = 206;
constexpr unsigned ID_VIEW_APPLOOK_WIN_XP = 207;
constexpr unsigned ID_VIEW_APPLOOK_OFF_2003 = 208;
constexpr unsigned ID_VIEW_APPLOOK_VS_2005 = 209;
constexpr unsigned ID_VIEW_APPLOOK_VS_2008 = 210;
constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
constexpr unsigned ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
constexpr unsigned ID_VIEW_APPLOOK_WINDOWS_7 = 219;

// Panes and controls.
constexpr unsigned ID_STATUSBAR_PANE1 = 120;
constexpr unsigned ID_FILE_VIEW_PANE = 133;
constexpr unsigned ID_CLASS_VIEW_PANE = 134;
constexpr unsigned ID_OUTPUT_PANE = 137; // not 149, the Output command's id
constexpr unsigned IDC_LINK_WIDTH = 1101;
constexpr unsigned IDC_LINK_COLOR = 1102;
constexpr unsigned IDC_ABOUT_VERSION = 1111;
constexpr unsigned IDC_ABOUT_LINK = 1001;

// Export (our own addition to the File menu).
constexpr unsigned ID_FILE_EXPORT_WEB_PAGE = 33600;

// Hand histories (our own additions): the import command of the File menu, the paste command and
// the settings that word an imported hand.
constexpr unsigned ID_FILE_IMPORT_HAND_HISTORY = 33601;
constexpr unsigned ID_EDIT_PASTE_HAND = 33602;
constexpr unsigned ID_HAND_SIZES_IN_BIG_BLINDS = 33603;
constexpr unsigned ID_HAND_ANONYMISE = 33604;
constexpr unsigned ID_HAND_FOLD_RUNS = 33605;
constexpr unsigned ID_HAND_TWO_COLOUR_SUITS = 33606;
constexpr unsigned ID_HAND_COMPACT_LAYOUT = 33607;
constexpr unsigned ID_HAND_ALL_IN_EQUITIES = 33608;
// "Copy for Forum": the active drawing's hand as forum text on the clipboard.
constexpr unsigned ID_HAND_COPY_FOR_FORUM = 33690;
// File > Export...: every form of a drawing and of its hand, in one dialog.
constexpr unsigned ID_FILE_EXPORT_ANY = 33691;
// The zoom commands of the "View" panel.
constexpr unsigned ID_VIEW_ZOOM_IN = 33610;
constexpr unsigned ID_VIEW_ZOOM_OUT = 33611;
constexpr unsigned ID_VIEW_ZOOM_ACTUAL = 33612;
constexpr unsigned ID_VIEW_ZOOM_FIT = 33613;
// The link setting of the "Settings" panel: a moved box drags the boxes linked to it along.
constexpr unsigned ID_SETTINGS_LINKED_BOXES_FOLLOW = 33620;

} // namespace potflow

#pragma once
// Command, string and resource ids of the picture viewer. They keep their values so that menus,
// toolbar and handlers speak in the same numbers.

namespace potflow {

// Framework commands.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608; // Quick Print
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// The viewer's own commands.
constexpr unsigned ID_ZOOM_IN = 32771;
constexpr unsigned ID_ZOOM_OUT = 32772;
constexpr unsigned ID_ZOOM_ACTUAL = 32773;
constexpr unsigned ID_WINDOW_MANAGER = 131;

// Looks (window themes); the ids between 210 and 215 are not offered.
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

// Resources.
constexpr int IDR_DEFAULT_PICTURE = 119; // of type "JPG", though it holds a Windows bitmap
constexpr int IDD_ABOUTBOX = 100;

} // namespace potflow

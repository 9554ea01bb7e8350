#pragma once
// The ids of the edit commands the editor window answers, and that the program's menus and panes
// send: defined once here, where the editor lives.

namespace potflow {

constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;

} // namespace potflow

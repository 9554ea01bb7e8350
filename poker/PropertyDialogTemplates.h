#pragma once
// The templates of the property dialogs of boxes and links, as data: every control with its id,
// its text and its place in dialog units. The dialogs' logic addresses the controls by the ids
// below; the platform builds the windows from the templates.

#include "platform/Dialog.h"

namespace potflow {

// Template ids.
constexpr unsigned IDD_LINK_PROPERTIES = 311;
constexpr unsigned IDD_NOTE_PROPERTIES = 313;
constexpr unsigned IDD_LABEL_PROPERTIES = 323;
constexpr unsigned IDD_PLAYER_PROPERTIES = 337;
constexpr unsigned IDD_ELEMENT_PROPERTIES = 339;
constexpr unsigned IDD_IMAGE_PROPERTIES = 497;

// Buttons shared by several dialogs.
constexpr int IDC_PROPERTY_COLOR = 1009;
constexpr int IDC_PROPERTY_FONT = 1008;

// Street and action dialog.
constexpr int IDC_ELEMENT_FIRST_LABEL = 1109;  // "Cards:", or "Size" for BET, CALL and RAISE
constexpr int IDC_ELEMENT_FIRST_VALUE = 1105;  // cards or size
constexpr int IDC_ELEMENT_SECOND_LABEL = 1110; // "Pot:"
constexpr int IDC_ELEMENT_SECOND_VALUE = 1106; // pot

// Player dialog.
constexpr int IDC_PLAYER_NAME = 1098;
constexpr int IDC_PLAYER_POSITION = 1108;
constexpr int IDC_PLAYER_STACK = 1103;
constexpr int IDC_PLAYER_RANGE = 1104;

// Note, label and picture box dialogs.
constexpr int IDC_REMARK_TEXT = 1006;
constexpr int IDC_NOTE_OPEN_PICTURE = 1029;
constexpr int IDC_IMAGE_OPEN_PICTURE = 1002;

// Link dialog.
constexpr int IDC_LINK_TITLE = 1000;
constexpr int IDC_LINK_UNIDIRECTIONAL = 1011;
// The link type radio group, in index order 0 to 6.
constexpr int IDC_LINK_ASSOCIATION = 1010;
constexpr int IDC_LINK_DEPENDENCY = 1014;
constexpr int IDC_LINK_INHERITANCE = 1015;
constexpr int IDC_LINK_COMPOSITION = 1016;
constexpr int IDC_LINK_PART_OF = 1051;
constexpr int IDC_LINK_INVISIBLE = 1058;
constexpr int IDC_LINK_INTERFACE = 1093;
constexpr int IDC_LINK_START_LABEL = 1012;
constexpr int IDC_LINK_END_LABEL = 1013;
constexpr int IDC_LINK_SECOND_START_LABEL = 1017;
constexpr int IDC_LINK_SECOND_END_LABEL = 1018;

// The template with this id; an empty template (id 0, no controls) for an id that is none of the
// above.
const CDialogTemplate& GetPropertyDialogTemplate(unsigned id);

} // namespace potflow

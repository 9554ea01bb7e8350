#pragma once
// The texts the boxes take their first titles from, by their string ids. One table for the whole
// core, so that a box and its prototype always start with the same words.

#include <string>

namespace potflow {

constexpr unsigned IDS_SELECT_FILE_PICTURE = 101; // "Select file picture"
constexpr unsigned IDS_UML_CLASS = 33445;         // "CLASS"
constexpr unsigned IDS_UML_PLAYER = 33446;        // "PLAYER"
constexpr unsigned IDS_UML_ELEMENT = 33447;       // "ELEMENT"
constexpr unsigned IDS_UML_NOTE = 33449;          // "Note"
constexpr unsigned IDS_UML_LABEL = 33450;         // "Label"

// The text of a string id, "" for an id the table does not hold.
std::string LoadSystemText(unsigned id);

} // namespace potflow

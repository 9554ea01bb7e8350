/*
 * Looks up a fixed text by id in one switch; CUMLEntityElement's constructor takes its first title
 * from here.
 */
#include "poker/SystemTexts.h"

namespace potflow {

std::string LoadSystemText(unsigned id)
{
    switch (id) {
    case IDS_SELECT_FILE_PICTURE: return "Select file picture";
    case IDS_UML_CLASS: return "CLASS";
    case IDS_UML_PLAYER: return "PLAYER";
    case IDS_UML_ELEMENT: return "ELEMENT";
    case IDS_UML_NOTE: return "Note";
    case IDS_UML_LABEL: return "Label";
    default: return "";
    }
}

} // namespace potflow

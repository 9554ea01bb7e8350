/*
 * Makes the short texts that mark a row's access level and stereotype.
 */
#include "poker/RowAccess.h"

namespace potflow {

std::string GetAccessMarker(int access)
{
    switch (access) {
    case ROW_ACCESS_PROTECTED: return "#";
    case ROW_ACCESS_PUBLIC: return "+";
    default: return "";
    }
}

std::string GetStereotypeText(const std::string& stereotype)
{
    // The escapes are the UTF-8 bytes of the two guillemets, independent of the source file's
    // encoding.
    return "\xC2\xAB " + stereotype + " \xC2\xBB";
}

} // namespace potflow

#include "hands/HandMessage.h"

namespace potflow {

std::string CHandMessage::Describe() const
{
    std::string out = file.empty() ? std::string("(no name)") : file;
    if (hand > 0) {
        out += ": hand " + std::to_string(hand);
        // A PHH table "[580]" is named as a table; a site's hand by its number, "#1234".
        if (handId.size() > 2 && handId.front() == '[' && handId.back() == ']') {
            const std::string table = handId.substr(1, handId.size() - 2);
            if (table != std::to_string(hand)) out += " (table " + table + ")";
        } else if (!handId.empty()) {
            out += " (#" + handId + ")";
        }
    }
    if (line > 0) out += ", line " + std::to_string(line);
    out += ": ";
    out += severity == Severity::Warning ? "warning: " : "";
    out += text;
    return out;
}

} // namespace potflow

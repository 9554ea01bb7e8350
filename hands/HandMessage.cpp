/*
 * Joins the known parts of a message into one line, leaving out the hand with its id, or the line,
 * when the number is 0.
 */
#include "hands/HandMessage.h"

namespace potflow {

std::string CHandMessage::Describe() const
{
    std::string out = file.empty() ? std::string("(no name)") : file;
    if (hand > 0) {
        out += ": hand " + std::to_string(hand);
        if (!handId.empty()) out += " (#" + handId + ")";
    }
    if (line > 0) out += ", line " + std::to_string(line);
    out += ": ";
    out += severity == Severity::Warning ? "warning: " : "";
    out += text;
    return out;
}

} // namespace potflow

#pragma once
// Reads hand history files: the format is found from the content, never from the file name.
// Text files may be UTF-8 (with or without a byte-order mark) or Windows-1252, with LF, CR LF or
// CR line ends, one or many hands separated by blank lines; PHH files are TOML (".phh" one hand,
// ".phhs" tables [1], [2]... read in numeric order).

#include "hands/Hand.h"
#include "hands/HandListing.h"
#include "hands/HandMessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

enum class HandFormat { Unknown, PokerStars, GGPoker, FullTilt, Phh };

struct CHandReadResult {
    HandFormat format = HandFormat::Unknown;
    std::vector<CHand> hands;              // every hand that could be read, in file order
    std::vector<CHandMessage> messages;    // errors (a hand not read) and warnings (read, but
                                           // the history contradicts itself), in file order
    bool HasErrors() const;
};

struct CHandListResult {
    HandFormat format = HandFormat::Unknown;
    std::vector<CHandListing> hands;
    std::vector<CHandMessage> messages;
};

class CHandReader {
public:
    static HandFormat DetectFormat(std::string_view bytes);
    // "PokerStars", "GGPoker", "Full Tilt", "PHH", "unknown".
    static const char* FormatName(HandFormat format);

    // Every hand of the file. `fileName` only names the file in messages.
    static CHandReadResult Read(std::string_view bytes, const std::string& fileName);

    // The hands of the file in brief. Text hands are scanned line by line without replaying them.
    static CHandListResult List(std::string_view bytes, const std::string& fileName);
};

} // namespace potflow

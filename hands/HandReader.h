#pragma once
// Reads hand history files: the format is found from the content, never from the file name.
// Text files may be UTF-8 (with or without a byte-order mark) or Windows-1252, with LF, CR LF or
// CR line ends, one or many hands separated by blank lines; PHH files are TOML (".phh" one hand,
// ".phhs" tables [1], [2]... read in numeric order).

#include "hands/Hand.h"
#include "hands/HandListing.h"
#include "hands/HandMessage.h"
#include "hands/Site.h"

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

// The format of a file is the site whose hands it holds (or PHH).
using HandFormat = Site;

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
    // "PokerStars", "GGPoker", "Full Tilt", "PHH", "unknown" (CSiteFormat::NameOf).
    static const char* FormatName(HandFormat format);
    // "this is not a hand history Potflow can read (PokerStars, GGPoker or Full Tilt text, or PHH)".
    static std::string NotAHandHistory();

    // Every hand of the file. `fileName` only names the file in messages. The hands of a big file
    // are read on `threads` threads (0: as many as the machine runs at once); the result is the
    // same whatever their number.
    static CHandReadResult Read(std::string_view bytes, const std::string& fileName, unsigned threads = 0);

    // The hands of the file in brief, from the same reading as Read: a hand lists as it draws, and
    // a hand Read refuses is listed with the reason.
    static CHandListResult List(std::string_view bytes, const std::string& fileName, unsigned threads = 0);
};

} // namespace potflow

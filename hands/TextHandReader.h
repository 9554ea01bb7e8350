#pragma once
// The site text formats. Each site's header, game names, words and layout come from its entry in
// CSiteFormat; a hand in another language, or in a site's own words, is put into the reader's
// words line by line first. One hand is a run of lines starting at its header line.

#include "hands/Hand.h"
#include "hands/HandText.h"
#include "hands/SiteFormat.h"

#include <string>
#include <vector>

namespace potflow {

class CTextHandReader {
public:
    struct CRange {                  // one hand: lines [begin, end) of the file
        std::size_t begin = 0, end = 0;
        const CSiteFormat* site = nullptr;
        const CSiteLanguage* language = nullptr; // the header's language, nullptr for the reader's own
    };

    // Each hand runs from its header line to the next header (or the end), so that a hand cut
    // short, or one not followed by a blank line, does not swallow the next. Many lines are looked
    // through on `threads` threads (0: as many as the machine has), with the same ranges.
    static std::vector<CRange> Split(const std::vector<CHandText::CLine>& lines, unsigned threads = 0);

    // Reads one hand. Throws CHandReadError naming the line at fault; `warnings` receives
    // contradictions that do not stop the hand.
    static CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range,
                      std::vector<std::pair<int, std::string>>& warnings);

    // As much of the header as can be read (id, time, table, stakes), for a hand that cannot be
    // read as a whole.
    static CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range);
};

} // namespace potflow

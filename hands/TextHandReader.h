#pragma once
// The site text formats: PokerStars, GGPoker (PokerStars' layout with its own words) and Full Tilt
// (no colon after names, the button on a line of its own). One hand is a run of lines starting at
// its header line.

#include "hands/Hand.h"
#include "hands/HandListing.h"
#include "hands/HandText.h"

#include <string>
#include <vector>

namespace potflow {

class CTextHandReader {
public:
    enum class Dialect { PokerStars, GGPoker, FullTilt };

    // Which dialect's header this line is, if any.
    static bool IsHeader(const std::string& line, Dialect& dialect);

    // Reads the hand of lines [begin, end). Throws CHandReadError naming the line at fault;
    // `warnings` receives contradictions that do not stop the hand.
    static CHand Read(const std::vector<CHandText::CLine>& lines, std::size_t begin, std::size_t end,
                      Dialect dialect, std::vector<std::pair<int, std::string>>& warnings);

    // The hand in brief, from its header, seat, "Dealt to", "collected" and summary lines only.
    static CHandListing List(const std::vector<CHandText::CLine>& lines, std::size_t begin, std::size_t end,
                             Dialect dialect);
};

} // namespace potflow

#pragma once
// CHandRecord: the hand a drawing was made from, as one line of the drawing's file, so that a
// drawing opened again can still be shared as forum text, a replay, a GIF or PHH. The line holds
// every fact of the hand, exactly: `FromLine(Line(hand))` is the same hand, its texts byte for byte
// (whatever they hold), its board runs, blinds and lines of the history included.
//
//   hand:v=1,site=PokerStars,game=Hold'em%20No%20Limit/0/0/0/0,...,seat=1/Ann/1000/1/0/AhKd/0/0,...;
//
// Items are "key=value", separated by ","; the parts of a value by "/"; every text is
// percent-encoded (any byte that is not printable ASCII, and the separators), so the line never
// holds a line end, a ";" or anything the drawing's other readers would take for their own.
// A reader that meets a key it does not know passes over it, so later versions may add items.
//
// Reading checks what it reads as a hand reader does: a number out of range, a player, pot or
// card that is not there, or a hand that could not have been played (CHandLegality) refuses the
// line with the reason; it never gives a hand that is wrong.

#include "hands/Hand.h"

#include <optional>
#include <string>
#include <string_view>

namespace potflow {

class CHandRecord {
public:
    // Whether the drawing's line is a hand line ("hand:"), whether or not it can be read.
    static bool IsLine(std::string_view line);
    // The line of the hand, ending with ";" (without a line end).
    static std::string Line(const CHand& hand);
    // The hand of the line; nothing with the reason in `error` when the line is damaged.
    static std::optional<CHand> FromLine(std::string_view line, std::string& error);
};

} // namespace potflow

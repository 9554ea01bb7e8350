#pragma once
// Money of a hand history, kept exact: an amount is a whole number of the hand's smallest unit
// (cents, or one chip), never a floating-point number. CMoneyFormat is how one site writes the
// amounts of one hand ("$1,234.50", "€0.05", "1,200", "$25"), so that an amount read can be
// written back exactly as the site wrote it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace potflow {

// An amount in the hand's smallest unit: 1234 is "$12.34" in a cash hand with cents, 1234 chips
// in a tournament.
using HandAmount = std::int64_t;

// The largest amount a reader accepts: beyond it an amount is absurd (and sums could overflow).
constexpr HandAmount kMaxHandAmount = 1'000'000'000'000'000LL; // 10^15 units

// The stack of a player whose stack the history does not know: more than any amount a reader
// accepts, so that the player is never all-in, and small enough that sums of a few cannot overflow.
constexpr HandAmount kUnknownStack = 4 * kMaxHandAmount;

class CMoneyFormat {
public:
    std::string symbol;          // "$", "€", "£", "₹", "¥"... or "" (chips)
    std::string currency;        // "USD", "EUR"... or "" when the history names none
    int decimals = 0;            // digits of the smallest unit: 2 for cents, 0 for chips
    bool thousands = false;      // the site groups thousands with "," ("1,200", "$2,094.70")
    bool wholeWithoutDecimals = true; // the site writes "$25" where it could write "$25.00"
    bool groupFromTenThousand = false; // with thousands: "9500" stays ungrouped, "12,000" is grouped

    // The amount as the site writes it: symbol, grouped digits, decimals. Negative amounts get a
    // leading "-" before the symbol.
    std::string Format(HandAmount amount) const;

    // Reads one amount as a site writes it, with or without this format's symbol (any of the
    // symbols above is passed over too), thousands separators and up to `decimals` decimals. Returns
    // nothing for text that is not an amount, for more decimals than the unit has, and for amounts
    // beyond kMaxHandAmount.
    std::optional<HandAmount> Parse(std::string_view text) const;

    // The number of decimals a written amount shows ("$0.05" 2, "1,200" 0, "2.5" 1), or -1 when
    // the text is not an amount. Readers use it to find the hand's unit.
    static int DecimalsOf(std::string_view text);

    friend bool operator==(const CMoneyFormat&, const CMoneyFormat&) = default;
};

} // namespace potflow

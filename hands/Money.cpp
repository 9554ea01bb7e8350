/*
 * Converts between the written text of an amount and its whole number of smallest units, using
 * integers alone so that nothing is rounded. Format splits the number by a power of ten and writes
 * the two halves; Parse gathers the same halves digit by digit and joins them with that power.
 * DecimalsOf needs no format object, so a reader can call it first to settle the decimals the
 * other two depend on.
 */
#include "hands/Money.h"

#include <array>

namespace potflow {

namespace {

// The currency symbols sites write before an amount, longest first is not needed: none is a
// prefix of another.
constexpr std::array<std::string_view, 6> kSymbols = {"$", "\xe2\x82\xac" /* € */, "\xc2\xa3" /* £ */,
                                                      "\xe2\x82\xb9" /* ₹ */, "\xc2\xa5" /* ¥ */,
                                                      "\xe2\x82\xa9" /* ₩ */};

std::string_view SkipSymbol(std::string_view text)
{
    for (std::string_view s : kSymbols)
        if (text.substr(0, s.size()) == s) return text.substr(s.size());
    return text;
}

// Callers clamp n to 0..9 first, so the result stays far inside 64 bits.
HandAmount Power10(int n)
{
    HandAmount p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

} // namespace

std::string CMoneyFormat::Format(HandAmount amount) const
{
    std::string out;
    if (amount < 0) {
        out += '-';
        // Negating INT64_MIN would overflow, so that one value is written with the magnitude of
        // INT64_MAX.
        amount = amount == INT64_MIN ? INT64_MAX : -amount;
    }
    out += symbol;
    const int places = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    const HandAmount unit = Power10(places);
    const HandAmount whole = amount / unit;
    const HandAmount fraction = amount % unit;
    std::string digits = std::to_string(whole);
    if (thousands && (!groupFromTenThousand || whole >= 10000)) {
        std::string grouped;
        const std::size_t n = digits.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A comma goes in where a multiple of three digits is left: for 12000, n is 5 and the
            // comma falls at i = 2, giving 12,000.
            if (i && (n - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        digits = grouped;
    }
    out += digits;
    if (places > 0 && (fraction != 0 || !wholeWithoutDecimals)) {
        std::string f = std::to_string(fraction);
        out += '.';
        // As a number the fraction has lost its leading zeros: 1205 with two places leaves 5,
        // which is padded to 05 and gives 12.05.
        out += std::string(static_cast<std::size_t>(places) - f.size(), '0') + f;
    }
    return out;
}

std::optional<HandAmount> CMoneyFormat::Parse(std::string_view text) const
{
    if (!symbol.empty() && text.substr(0, symbol.size()) == symbol) text.remove_prefix(symbol.size());
    else text = SkipSymbol(text);
    if (text.empty()) return std::nullopt;
    const int places = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    HandAmount whole = 0;
    HandAmount fraction = 0;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    int groupDigits = -1; // digits since the last thousands separator, -1 before the first one
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (inFraction) {
                if (++fractionDigits > places) {
                    if (c != '0') return std::nullopt; // more precision than the unit has
                    continue;
                }
                fraction = fraction * 10 + (c - '0');
            } else {
                // Tested before multiplying, so whole stays at or below 10^15 + 9 and cannot
                // overflow; the exact limit is applied once the unit is known.
                if (whole > kMaxHandAmount / 10) return std::nullopt;
                whole = whole * 10 + (c - '0');
                if (groupDigits >= 0) ++groupDigits;
            }
        } else if (c == ',' && !inFraction && anyDigit) {
            if (groupDigits >= 0 && groupDigits != 3) return std::nullopt;
            groupDigits = 0;
        } else if (c == '.' && !inFraction) {
            if (groupDigits >= 0 && groupDigits != 3) return std::nullopt;
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit || (groupDigits >= 0 && !inFraction && groupDigits != 3)) return std::nullopt;
    // Decimals left out are filled up: "$1,234.5" with two places has whole 1234 and fraction 5,
    // which becomes 50, for an amount of 123450.
    for (int i = fractionDigits; i < places; ++i) fraction *= 10;
    const HandAmount unit = Power10(places);
    if (whole > kMaxHandAmount / unit) return std::nullopt;
    const HandAmount amount = whole * unit + fraction;
    if (amount > kMaxHandAmount) return std::nullopt;
    return amount;
}

// Looks at the characters but not at the grouping, so "1,2" gives 0 here while Parse turns it
// down.
int CMoneyFormat::DecimalsOf(std::string_view text)
{
    text = SkipSymbol(text);
    const auto dot = text.find('.');
    bool anyDigit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') anyDigit = true;
        else if (c != ',' && c != '.') return -1;
    }
    if (!anyDigit) return -1;
    if (dot == std::string_view::npos) return 0;
    if (text.find('.', dot + 1) != std::string_view::npos) return -1;
    return static_cast<int>(text.size() - dot - 1);
}

} // namespace potflow

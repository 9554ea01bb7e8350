#pragma once
// One playing card as hand histories write it: rank then suit, "Ah", "Td", "2c". A card the
// history hides ("??" in PHH, a folded hand) is kept as unknown, so that a player's card count
// stays right.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace potflow {

struct CCard {
    int rank = 0;   // 2..14 (11 jack, 12 queen, 13 king, 14 ace); 0 for an unknown card
    char suit = 0;  // 'c' 'd' 'h' 's'; 0 for an unknown card

    bool Known() const { return rank != 0; }
    // "Ah", "Td", or "??" for an unknown card.
    std::string ToString() const;

    // "Ah" / "AH" / "10h" / "??". Nothing for anything else.
    static std::optional<CCard> Parse(std::string_view text);
    // Cards written one after another, with or without blanks: "Ah Kd", "AhKd", "????".
    // Nothing when any of them is not a card.
    static std::optional<std::vector<CCard>> ParseList(std::string_view text);
    // "Ah Kd Qs".
    static std::string ListToString(const std::vector<CCard>& cards);

    friend bool operator==(const CCard&, const CCard&) = default;
};

} // namespace potflow

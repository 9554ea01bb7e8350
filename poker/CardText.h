#pragma once
// CCardText: cards as players read them. A box keeps its cards as the plain text they are typed and
// saved in ("Ks7d2c", "Ah Kd"); it shows them as rank and suit symbol ("K♠ 7♦ 2♣"), each card in
// its suit's colour: four colours by default (spades black, hearts red, diamonds blue, clubs
// green), or two (black and red) when the user prefers.

#include "platform/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CCardText {
public:
    struct CCard {
        std::string rank; // "K", "10", "T"
        char suit = 0;    // 'c' 'd' 'h' 's'
    };

    // The cards of a text of cards one after another, with or without blanks ("Ks7d2c",
    // "Ks 7d 2c", "10h Jh"); nothing for any other text, the empty one included.
    static std::optional<std::vector<CCard>> Parse(std::string_view text);
    // "K♠".
    static std::string Symbol(const CCard& card);
    // The text with suit symbols when it is cards ("K♠ 7♦ 2♣"), else the text as it is.
    static std::string WithSymbols(const std::string& text);

    // The colour a card of the suit is drawn in; `text` for black.
    static COLORREF SuitColor(char suit, COLORREF text);
    // Four colours (the default) or two, for every drawing.
    static void SetFourColours(bool four);
    static bool FourColours();
};

} // namespace potflow

/*
 * Turns typed card text into ranks and suits, and those into display text and colours. WithSymbols
 * builds its result from the cards Parse accepts and returns the text unchanged when it refuses.
 * Colour choice is separate and rests on one flag shared by all callers.
 */
#include "poker/CardText.h"

#include <atomic>
#include <cctype>

namespace potflow {

namespace {

// Atomic, so one thread may switch the setting while another reads it.
std::atomic<bool> g_fourColours{true};

bool IsRank(char c)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return (c >= '2' && c <= '9') || upper == 'T' || upper == 'J' || upper == 'Q' || upper == 'K' || upper == 'A';
}

} // namespace

// One bad character refuses the whole text; a card given twice is accepted.
std::optional<std::vector<CCardText::CCard>> CCardText::Parse(std::string_view text)
{
    std::vector<CCard> cards;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        CCard card;
        // Tested before IsRank, which refuses '1'; at the end of the text substr just comes out
        // shorter, so a lone "1" is refused.
        if (text.substr(i, 2) == "10") {
            card.rank = "10";
            i += 2;
        } else if (IsRank(text[i])) {
            card.rank = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
            ++i;
        } else {
            return std::nullopt;
        }
        // The suit must follow its rank directly: "K" and "K s" are both refused.
        if (i >= text.size()) return std::nullopt;
        const char suit = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (suit != 'c' && suit != 'd' && suit != 'h' && suit != 's') return std::nullopt;
        card.suit = suit;
        ++i;
        cards.push_back(card);
    }
    if (cards.empty()) return std::nullopt;
    return cards;
}

std::string CCardText::Symbol(const CCard& card)
{
    // Matches lower-case suits only, as Parse stores them.
    switch (card.suit) {
    case 's': return card.rank + "\u2660";
    case 'h': return card.rank + "\u2665";
    case 'd': return card.rank + "\u2666";
    case 'c': return card.rank + "\u2663";
    }
    return card.rank;
}

std::string CCardText::WithSymbols(const std::string& text)
{
    const auto cards = Parse(text);
    if (!cards) return text;
    std::string shown;
    for (const CCard& card : *cards) shown += (shown.empty() ? "" : " ") + Symbol(card);
    return shown;
}

COLORREF CCardText::SuitColor(char suit, COLORREF text)
{
    // Only diamonds and clubs depend on the flag.
    const bool four = FourColours();
    switch (suit) {
    case 'h': return RGB(204, 0, 0);
    case 'd': return four ? RGB(0, 85, 204) : RGB(204, 0, 0);
    case 'c': return four ? RGB(0, 136, 0) : text;
    default: return text;
    }
}

void CCardText::SetFourColours(bool four) { g_fourColours = four; }

bool CCardText::FourColours() { return g_fourColours; }

} // namespace potflow

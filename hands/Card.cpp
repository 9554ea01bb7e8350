/*
 * Turns cards into text and back. Reading accepts either letter case and ten as T or 10, while
 * writing has one spelling, so "10H" comes back as "Th". ParseList only cuts the text into pieces
 * and leaves judging them to Parse, which relies on RankOf and SuitOf giving 0 for characters they
 * do not know.
 */
#include "hands/Card.h"

namespace potflow {

namespace {

int RankOf(char c)
{
    switch (c) {
    case 'A': case 'a': return 14;
    case 'K': case 'k': return 13;
    case 'Q': case 'q': return 12;
    case 'J': case 'j': return 11;
    case 'T': case 't': return 10;
    default: return c >= '2' && c <= '9' ? c - '0' : 0;
    }
}

char SuitOf(char c)
{
    switch (c) {
    case 'c': case 'C': return 'c';
    case 'd': case 'D': return 'd';
    case 'h': case 'H': return 'h';
    case 's': case 'S': return 's';
    default: return 0;
    }
}

} // namespace

std::string CCard::ToString() const
{
    if (!Known()) return "??";
    static const char* const ranks = "23456789TJQKA";
    // The string starts at rank 2, hence the offset: an ace, rank 14, picks index 12.
    return std::string(1, ranks[rank - 2]) + suit;
}

std::optional<CCard> CCard::Parse(std::string_view text)
{
    if (text == "??") return CCard{};
    if (text.size() == 3 && text[0] == '1' && text[1] == '0') {
        const char suit = SuitOf(text[2]);
        if (!suit) return std::nullopt;
        return CCard{10, suit};
    }
    if (text.size() != 2) return std::nullopt;
    const int rank = RankOf(text[0]);
    const char suit = SuitOf(text[1]);
    if (!rank || !suit) return std::nullopt;
    return CCard{rank, suit};
}

std::optional<std::vector<CCard>> CCard::ParseList(std::string_view text)
{
    // Empty or blank text gives an empty list, not a failure.
    std::vector<CCard> cards;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // No two-character card starts with 1, so "10hKd" splits into "10h" and "Kd".
        std::size_t length = (text[i] == '1' && i + 1 < text.size() && text[i + 1] == '0') ? 3 : 2;
        if (i + length > text.size()) return std::nullopt;
        const auto card = Parse(text.substr(i, length));
        if (!card) return std::nullopt;
        cards.push_back(*card);
        i += length;
        // Bounds the list for overlong input: a 65th card fails the whole text.
        if (cards.size() > 64) return std::nullopt;
    }
    return cards;
}

std::string CCard::ListToString(const std::vector<CCard>& cards)
{
    std::string out;
    for (const CCard& c : cards) {
        if (!out.empty()) out += ' ';
        out += c.ToString();
    }
    return out;
}

} // namespace potflow

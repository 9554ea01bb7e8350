#pragma once
// CForumText: a hand as players post it on a forum, in one of the two layouts they use, as plain
// text or BBCode, with amounts in the hand's money or in big blinds.
//
//   "2+2"      a header (site, game, stakes, players), one line per seat "POS: stack (x bb)",
//              then per street "**Flop**: (pot) cards (N players)" and its actions separated by
//              commas, runs of folds collapsed ("3 folds"), and the "Results:" and "Final Board:"
//              lines;
//   "tracker"  a header "Site - stakes (6 max) - Game - N players", seats "POS: x BB", the blinds
//              on one line, "Pre Flop: (pot: 1.5 BB) Hero has Ac Ad", the actions, and
//              "Hero wins x BB".
//
// BBCode marks the hero in bold, the number of players still in, the suits in the colours of a
// four-colour deck, and calls and bets/raises in their own colours. Anonymised, players are named
// by their positions and the hero "Hero", and the hand number, table and time are left out.

#include "hands/Hand.h"

#include <optional>
#include <string>
#include <string_view>

namespace potflow {

class CForumText {
public:
    enum class Layout { TwoPlusTwo, Tracker };

    struct COptions {
        Layout layout = Layout::TwoPlusTwo;
        bool bbcode = false;
        bool bigBlinds = false;   // amounts in big blinds (the money when the hand has no big blind)
        bool anonymise = false;
    };

    static std::string Write(const CHand& hand, const COptions& options);

    // "2p2" and "tracker", as the command line names the layouts.
    static std::optional<Layout> LayoutNamed(std::string_view name);

    // amount / big blind with at most two decimals, rounded half up, no trailing zeros: "0.5",
    // "476.3", "12".
    static std::string BigBlindNumber(HandAmount amount, HandAmount bigBlind);
    // "No Limit Hold'em", "Pot Limit Omaha Hi/Lo"...
    static std::string GameName(const CHand& hand);
    // "PokerStars", "GGPoker", "Full Tilt"; "" when the history does not name a site.
    static std::string SiteName(const CHand& hand);
    // The stakes as the history writes them, with the ante of a cash game: "$0.05/$0.10 (ante $0.02)".
    static std::string Stakes(const CHand& hand);
};

} // namespace potflow

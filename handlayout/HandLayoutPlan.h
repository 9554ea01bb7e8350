#pragma once
// CHandLayoutPlan: the texts of a hand's drawing, box by box, before anything is placed. The
// hand's reading and its wording (amounts, positions, names) fill it; CHandLayout turns it into
// boxes and links. Keeping the two apart lets the placing be checked with hands written by hand
// and the wording with hands read from files.

#include <string>
#include <vector>

namespace potflow {

struct CHandLayoutPlan {
    struct CPlayer {
        std::string name;
        std::string position; // "BTN", "SB", "BTN/SB" ...
        std::string stack;    // the starting stack as written in the drawing
        std::string range;    // the hole cards where known, else ""
        bool hero = false;
    };
    struct CAction {
        std::string kind; // "CHECK", "BET", "CALL", "RAISE" or "FOLD"
        std::string size; // "BTN 2.5bb" for BET, CALL and RAISE; "" for CHECK and FOLD
    };
    struct CStreet {
        std::string title; // "PREFLOP", "FLOP", "TURN" or "RIVER"
        std::string cards; // "-" before the flop, else the board so far: "Ks 7d 2c"
        std::string pot;   // the pot at the start of the street
        std::vector<CAction> actions;
    };

    std::string title;
    // In the order of action after the flop: small blind first, button last.
    std::vector<CPlayer> players;
    std::vector<CStreet> streets;
    // The lines of the result note; no note when empty.
    std::vector<std::string> result;
};

} // namespace potflow

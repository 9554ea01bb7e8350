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
        std::string range;    // a range the user writes; the import leaves it empty
        std::string cards;    // the hole cards where known (shown, listed at a muck, the hero's)
        std::string made;     // at the showdown, the hand they made: "two pair, Kings and Sevens"
        bool hero = false;
    };
    struct CAction {
        std::string kind;   // "CHECK", "BET", "CALL", "RAISE" or "FOLD"
        std::string size;   // "2.5bb" for BET, CALL and RAISE ("... all-in"); "" for CHECK and FOLD
        std::string actor;  // "BTN"; for a run of folds shown as one box, "UTG, UTG+1, MP"
        std::string behind; // what the actor has behind after it; "" where not shown
        std::string equity; // at an all-in, the equities of the players still in: "AhKh 43 % · QdQc 57 %"
    };
    struct CStreet {
        std::string title; // "PREFLOP", "FLOP", "TURN" or "RIVER"
        std::string cards; // "-" before the flop, else the board so far: "Ks 7d 2c"
        std::string pot;   // the pot at the start of the street
        std::string stacks; // "eff. 94, SPR 14.5" at its start; "" when fewer than two have chips
        std::string posts;  // PREFLOP: the blinds, antes and straddles with their posters
        std::string run;    // "run 2" for a street of one run of a board run more than once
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

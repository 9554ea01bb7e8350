#pragma once
// CReplayPage: one self-contained HTML page (no network, no other file) that replays a hand action
// by action: the table with every seat's stack and bet, the board so far, the pot, the current
// action marked; the opponents' cards hidden until the showdown unless "Show all cards" is on;
// buttons and keys for the previous and next action, the previous and next street, the start and
// the end; and the switch between the hand's money and big blinds.
//
// The page's elements a reader (or a test) looks at: #pot, #board, #action, #step, and per player
// ".seat[data-player=K]" with ".stack", ".bet" and ".cards" (K the player's place in the order of
// action after the flop, from 0).

#include "hands/Hand.h"

#include <string>

namespace potflow {

class CReplayPage {
public:
    struct COptions {
        bool bigBlinds = false;   // the page opens in big blinds
        bool anonymise = false;   // positions and "Hero"; no hand number, table or time
    };

    static std::string Write(const CHand& hand, const COptions& options);

    // Text made safe inside a JSON string in a <script>: quotes, backslashes, control characters
    // and "<" escaped.
    static std::string JsonString(const std::string& text);
};

} // namespace potflow

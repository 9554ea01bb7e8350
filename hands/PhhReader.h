#pragma once
// PHH, the open poker hand history format: TOML with the variant, the stakes per player, the
// starting stacks and the actions in a compact notation ("d dh p1 AcKd", "d db Jc3d5c",
// "p2 cbr 600", "p1 cc", "p3 f", "p1 sm AcKd"). A ".phhs" file holds several hands as tables
// [1], [2]... read in numeric order.

#include "hands/Hand.h"
#include "hands/HandListing.h"
#include "hands/HandMessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CPhhReader {
public:
    // Whether the text looks like PHH (TOML with the keys a hand needs).
    static bool Looks(std::string_view text);

    // Every hand of the text; errors and warnings name `fileName` and the hand.
    // The tables of a big file are read on `threads` threads (0: as many as the machine has).
    static std::vector<CHand> Read(std::string_view text, const std::string& fileName,
                                   std::vector<CHandMessage>& messages, unsigned threads = 0);
    static std::vector<CHandListing> List(std::string_view text, const std::string& fileName,
                                          std::vector<CHandMessage>& messages);
};

} // namespace potflow

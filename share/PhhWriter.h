#pragma once
// CPhhWriter: a hand written as PHH, the open hand history format (TOML), so that another program
// (or Potflow) replays it to the same facts: the players in the order PHH deals them (the first
// after the button first, the button last), their starting stacks, antes, blinds and straddles,
// every card dealt or shown, every action, what each player won and the stacks at the end (after
// rake, the rake kept in "_rake", a field of Potflow's own that other readers pass over).
//
// A hand PHH cannot say refuses with the reason: a board run more than once, a blind posted out of
// position (PHH would take it for a straddle), a game PHH has no variant for, a hand PHH itself
// would not read back (a card dealt twice).

#include "hands/Hand.h"

#include <string>

namespace potflow {

class CPhhWriter {
public:
    // The PHH text of the hand; "" with `error` set when PHH cannot hold it. Anonymised, players
    // are named by position ("Hero" for the hero) and the hand number, table and time are left out.
    static std::string Write(const CHand& hand, bool anonymise, std::string& error);

    // An amount of the hand as a PHH number: "1000", "0.05", "2094.7".
    static std::string Number(const CHand& hand, HandAmount amount);
    // A TOML basic string: quoted, with backslash, quote and control characters escaped.
    static std::string Quoted(const std::string& text);
};

} // namespace potflow

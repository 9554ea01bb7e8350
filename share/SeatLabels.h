#pragma once
// CSeatLabels: how a shared hand names its players. Each player dealt in has a position at the
// table ("SB", "BB", "UTG" ... "CO", "BTN"; heads-up "BB" and "BTN/SB"), and a label: the name
// as the history writes it, or, when the hand is anonymised, the position, and "Hero" for the
// player whose cards the history's owner was dealt.

#include "hands/Hand.h"

#include <string>
#include <vector>

namespace potflow {

class CSeatLabels {
public:
    CSeatLabels(const CHand& hand, bool anonymise);

    // The players dealt in, as seat indices, from the first seat after the button to the button.
    // Without a known button the seats keep the table's order and the last one is the button.
    const std::vector<int>& Order() const { return m_order; }
    // "BTN", "SB"...; "?" for a player not dealt in.
    const std::string& Position(int player) const;
    // The name, or the position ("Hero" for the hero) when anonymised; "?" for no such player.
    const std::string& Label(int player) const;
    bool IsHero(int player) const { return player >= 0 && player == m_hero; }

private:
    std::vector<int> m_order;
    std::vector<std::string> m_positions; // by seat index
    std::vector<std::string> m_labels;    // by seat index
    int m_hero = -1;
    std::string m_unknown = "?";
};

} // namespace potflow

#include "share/SeatLabels.h"

#include <algorithm>

namespace potflow {

CSeatLabels::CSeatLabels(const CHand& hand, bool anonymise) : m_hero(hand.hero)
{
    for (std::size_t i = 0; i < hand.seats.size(); ++i)
        if (hand.seats[i].dealtIn) m_order.push_back(static_cast<int>(i));
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](int a, int b) { return hand.seats[a].seatNumber < hand.seats[b].seatNumber; });
    if (hand.buttonSeat > 0 && !m_order.empty()) {
        // Clockwise from the first seat after the button; the button (or the last seat before an
        // empty button seat) acts last.
        std::size_t first = 0;
        while (first < m_order.size() && hand.seats[m_order[first]].seatNumber <= hand.buttonSeat) ++first;
        if (first == m_order.size()) first = 0;
        std::rotate(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(first), m_order.end());
    }
    m_positions.assign(hand.seats.size(), "?");
    const std::vector<std::string> names = PositionNames(static_cast<int>(m_order.size()));
    for (std::size_t i = 0; i < m_order.size(); ++i) m_positions[m_order[i]] = names[i];
    m_labels.resize(hand.seats.size());
    for (std::size_t i = 0; i < hand.seats.size(); ++i) {
        if (!anonymise) m_labels[i] = hand.seats[i].name;
        else m_labels[i] = static_cast<int>(i) == m_hero ? std::string("Hero") : m_positions[i];
    }
}

const std::string& CSeatLabels::Position(int player) const
{
    if (player < 0 || player >= static_cast<int>(m_positions.size())) return m_unknown;
    return m_positions[player];
}

const std::string& CSeatLabels::Label(int player) const
{
    if (player < 0 || player >= static_cast<int>(m_labels.size())) return m_unknown;
    return m_labels[player];
}

std::vector<std::string> CSeatLabels::PositionNames(int players)
{
    if (players <= 0) return {};
    if (players == 1) return {"BTN"};
    if (players == 2) return {"BB", "BTN/SB"};
    // The seats between the big blind and the button, from the first to act to the cut-off.
    static const std::vector<std::vector<std::string>> middles = {
        {},
        {"UTG"},
        {"UTG", "CO"},
        {"UTG", "HJ", "CO"},
        {"UTG", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "MP", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "UTG+2", "MP", "LJ", "HJ", "CO"},
    };
    const int middle = players - 3;
    std::vector<std::string> names = {"SB", "BB"};
    if (middle < static_cast<int>(middles.size())) {
        names.insert(names.end(), middles[middle].begin(), middles[middle].end());
    } else {
        // Tables larger than any site deals: the early seats are counted on from UTG.
        names.push_back("UTG");
        for (int i = 1; i < middle - 4; ++i) names.push_back("UTG+" + std::to_string(i));
        names.insert(names.end(), {"MP", "LJ", "HJ", "CO"});
    }
    names.push_back("BTN");
    return names;
}

} // namespace potflow

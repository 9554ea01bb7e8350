/*
 * Both texts of every seat are worked out once, in the constructor; the two lookups then only
 * check the index and return a reference into these vectors, which lasts as long as the object.
 */
#include "share/SeatLabels.h"

#include "hands/TablePositions.h"

namespace potflow {

CSeatLabels::CSeatLabels(const CHand& hand, bool anonymise) : m_hero(hand.hero)
{
    m_order = CTablePositions::ActingOrder(hand);
    m_positions.assign(hand.seats.size(), "?");
    const std::vector<std::string> names = CTablePositions::Names(static_cast<int>(m_order.size()));
    // The names follow the acting order but m_positions goes by seat index: with an order of 2, 0,
    // 1, names[0] lands at seat 2. A seat missing from the order keeps its "?".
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

} // namespace potflow

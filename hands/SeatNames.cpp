/*
 * Finds the seat a text begins with: Sort builds a list of seat indices, and Match walks it, so
 * nothing matches until Sort has run.
 */
#include "hands/SeatNames.h"

#include <algorithm>
#include <numeric>

namespace potflow {

void CSeatNames::Sort()
{
    m_byLength.resize(m_hand.seats.size());
    std::iota(m_byLength.begin(), m_byLength.end(), 0);
    // Stable, so of two seats with equal names the lower index is found.
    std::stable_sort(m_byLength.begin(), m_byLength.end(),
                     [this](int a, int b) { return m_hand.seats[a].name.size() > m_hand.seats[b].name.size(); });
}

int CSeatNames::Match(std::string_view text, std::size_t& length, std::string_view after) const
{
    for (int i : m_byLength) {
        const std::string& name = m_hand.seats[static_cast<std::size_t>(i)].name;
        if (name.empty() || text.substr(0, name.size()) != name) continue;
        // With "Bob" seated, "Bobby folds" is refused here, as text[3] is 'b', not a space.
        if (text.size() == name.size() || after.find(text[name.size()]) != std::string_view::npos) {
            length = name.size();
            return i;
        }
    }
    // Here `length` is left as the caller set it.
    return -1;
}

} // namespace potflow

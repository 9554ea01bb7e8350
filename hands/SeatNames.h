#pragma once
// The seated player a line of a history begins with. Names may hold spaces and one may begin
// another ("Bob" and "Bob Jr"), so the longest name that fits is the one meant.

#include "hands/Hand.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace potflow {

class CSeatNames {
public:
    explicit CSeatNames(const CHand& hand) : m_hand(hand) {}

    // Orders the seats' names longest first; called once all the seats are read.
    void Sort();
    // The seat whose name begins `text` and is followed by the text's end or by one of the
    // characters of `after`; `length` receives the name's length. -1 where no name fits.
    int Match(std::string_view text, std::size_t& length, std::string_view after = " ") const;

private:
    const CHand& m_hand;
    std::vector<int> m_byLength;
};

} // namespace potflow

#include "hands/TablePositions.h"

#include <algorithm>

namespace potflow {

std::vector<int> CTablePositions::ActingOrder(const CHand& hand)
{
    std::vector<int> dealt;
    for (std::size_t i = 0; i < hand.seats.size(); ++i)
        if (hand.seats[i].dealtIn) dealt.push_back(static_cast<int>(i));
    std::stable_sort(dealt.begin(), dealt.end(),
                     [&](int a, int b) { return hand.seats[a].seatNumber < hand.seats[b].seatNumber; });
    if (hand.buttonSeat <= 0 || dealt.empty()) return dealt;
    // Clockwise from the first seat after the button; the button (or the last seat before an empty
    // button seat) acts last.
    std::size_t first = 0;
    while (first < dealt.size() && hand.seats[dealt[first]].seatNumber <= hand.buttonSeat) ++first;
    if (first == dealt.size()) first = 0;
    std::rotate(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(first), dealt.end());
    return dealt;
}

std::vector<std::string> CTablePositions::Names(int players)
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

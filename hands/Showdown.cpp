#include "hands/Showdown.h"

#include "hands/HandEvaluator.h"

#include <algorithm>

namespace potflow {

namespace {

// Players in the order odd chips go: starting with the first seat after the button.
std::vector<int> OddChipOrder(const CHand& hand, const std::vector<int>& players)
{
    // Seats at or before the button get 1000 added, so they sort after the seats beyond it and the
    // button comes last. With the button on 5, seats 2, 5 and 7 score 997, 1000 and 2, giving 7,
    // 2, 5.
    std::vector<int> order = players;
    auto distance = [&](int p) {
        const int seat = hand.seats[p].seatNumber;
        const int button = hand.buttonSeat;
        return seat > button ? seat - button : seat - button + 1000;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) < distance(b); });
    return order;
}

void Split(const CHand& hand, HandAmount amount, const std::vector<int>& winners, int pot, int run, bool low,
           std::vector<CHand::CCollection>& out)
{
    if (winners.empty() || amount <= 0) return;
    const std::vector<int> order = OddChipOrder(hand, winners);
    const HandAmount share = amount / static_cast<HandAmount>(order.size());
    HandAmount odd = amount % static_cast<HandAmount>(order.size());
    for (int p : order) {
        CHand::CCollection c;
        c.player = p;
        c.amount = share + (odd > 0 ? 1 : 0);
        if (odd > 0) --odd;
        // A tie for fewer chips than players: those after the last odd chip take nothing, and a
        // player who takes nothing has won nothing.
        if (c.amount == 0) continue;
        c.pot = pot;
        c.run = run;
        c.low = low;
        out.push_back(c);
    }
}

} // namespace

std::vector<CHand::CCollection> CShowdown::Award(const CHand& hand)
{
    std::vector<CHand::CCollection> out;
    const std::vector<CCard> board = hand.Board();
    // A player who mucks at the showdown gives up every pot he contests with another, whatever
    // cards were seen dealt to him; one who shows later has not mucked.
    std::vector<bool> mucked(hand.seats.size(), false);
    for (const CHand::CShow& show : hand.showdown) {
        if (show.player < 0 || show.player >= static_cast<int>(mucked.size())) continue;
        if (show.mucked) mucked[show.player] = true;
        else if (!show.cards.empty()) mucked[show.player] = false;
    }
    for (std::size_t k = 0; k < hand.pots.size(); ++k) {
        const CHand::CPot& pot = hand.pots[k];
        if (pot.eligible.empty()) continue;
        const int potIndex = static_cast<int>(k);
        if (pot.eligible.size() == 1) {
            Split(hand, pot.amount, pot.eligible, potIndex, 0, false, out);
            continue;
        }
        std::vector<int> contenders;
        for (int p : pot.eligible)
            if (!mucked[p]) contenders.push_back(p);
        if (contenders.size() == 1) {
            Split(hand, pot.amount, contenders, potIndex, 0, false, out);
            continue;
        }
        std::vector<int> high, low;
        std::uint32_t bestHigh = 0, bestLow = 0;
        bool anyHigh = false;
        for (int p : contenders) {
            const std::vector<CCard>& hole = hand.seats[p].holeCards;
            bool known = !hole.empty();
            for (const CCard& c : hole) known = known && c.Known();
            if (!known) continue;
            const auto value = CHandEvaluator::High(hand, hole, board);
            if (!anyHigh || value.score > bestHigh) {
                bestHigh = value.score;
                high = {p};
                anyHigh = true;
            } else if (value.score == bestHigh) {
                high.push_back(p);
            }
            if (hand.hiLo) {
                if (const auto l = CHandEvaluator::OmahaLow(hole, board)) {
                    if (low.empty() || l->score > bestLow) {
                        bestLow = l->score;
                        low = {p};
                    } else if (l->score == bestLow) {
                        low.push_back(p);
                    }
                }
            }
        }
        if (high.empty()) continue; // nobody eligible showed: the history cannot say who won
        if (hand.hiLo && !low.empty()) {
            const HandAmount lowHalf = pot.amount / 2;
            Split(hand, pot.amount - lowHalf, high, potIndex, 0, false, out);
            Split(hand, lowHalf, low, potIndex, 0, true, out);
        } else {
            Split(hand, pot.amount, high, potIndex, 0, false, out);
        }
    }
    return out;
}

} // namespace potflow

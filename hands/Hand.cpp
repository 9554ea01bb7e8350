#include "hands/Hand.h"

namespace potflow {

int CHand::PlayerIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (seats[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<CHand::CWinner> CHand::Winners() const
{
    std::vector<HandAmount> won(seats.size(), 0);
    std::vector<bool> any(seats.size(), false);
    for (const CCollection& c : collections) {
        if (c.player < 0 || c.player >= static_cast<int>(seats.size())) continue;
        won[c.player] += c.amount;
        any[c.player] = true;
    }
    std::vector<CWinner> winners;
    // A player who collects 0 chips (a history that says so, a tie for fewer chips than players)
    // has won nothing: he is no winner, as PHH, which states only amounts, has it too.
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (any[i] && won[i] != 0) winners.push_back({static_cast<int>(i), won[i]});
    return winners;
}

std::vector<CCard> CHand::Board(int run) const
{
    std::vector<CCard> board;
    for (const CStreet& s : streets) {
        // Streets of run 0 are shared by the runs. For run 2, a shared flop is taken first and
        // then replaced by that run's own turn and river boards.
        if (s.run != 0 && s.run != (run == 0 ? 1 : run)) continue;
        if (!s.board.empty()) board = s.board;
    }
    return board;
}

int CHand::PlayersDealtIn() const
{
    int n = 0;
    for (const CSeat& s : seats)
        if (s.dealtIn) ++n;
    return n;
}

} // namespace potflow

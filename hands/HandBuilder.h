#pragma once
// Builds a CHand event by event, for the readers of sites in a layout of their own: seats, posts,
// actions (as chips added, or as the street total a bet or raise comes to), boards, shows and
// collections. It keeps the replay of the street being read, so that every reader refuses the same
// impossible lines (an action after a fold, more than the stack, a call beyond the bet, a board
// that does not follow the one before it), and it finishes the hand with the one pot check.

#include "hands/Hand.h"

#include <string>
#include <utility>
#include <vector>

namespace potflow {

class CHandBuilder {
public:
    using Warnings = std::vector<std::pair<int, std::string>>;

    explicit CHandBuilder(CHand& hand) : m_hand(hand) {}

    // A seat; refuses a name or seat number taken twice and more seats than a table has.
    int AddSeat(int seatNumber, const std::string& name, HandAmount stack, bool dealtIn, int line);
    // After the seats, before the first post or action.
    void BeginPlay();

    void Post(int player, CHand::PostKind kind, HandAmount amount, int line);
    // `added` is the chips this action puts in (0 for fold and check).
    void Act(int player, CHand::ActionKind kind, HandAmount added, int line, bool allIn = false);
    // A bet or raise that brings the player's street total to `total`.
    void BetTo(int player, HandAmount total, int line, bool allIn = false);
    // All-in for `added` chips: a call when it does not go beyond the bet, else a bet or raise.
    void AllIn(int player, HandAmount added, int line);
    // The chips a player has left behind.
    HandAmount Behind(int player) const;
    bool Folded(int player) const { return m_folded[static_cast<std::size_t>(player)]; }
    // The next street; `board` is the whole board after it.
    void Street(CHand::StreetKind kind, const std::vector<CCard>& board, int line);
    // An uncalled bet the history says went back.
    void Return(int player, HandAmount amount, int line);
    void Show(int player, const std::vector<CCard>& cards, bool mucked, const std::string& description = "");
    void Collect(int player, HandAmount amount, int pot, bool low, int line);

    // The hand's pots and returns worked out and checked against what the history states. Where the
    // history states no rake, it is the pot less what the winners took.
    void Finish(bool rakeStated, int line, Warnings& warnings);

    const std::string& Name(int player) const { return m_hand.seats[static_cast<std::size_t>(player)].name; }
    [[noreturn]] static void Fail(int line, const std::string& text);

private:
    HandAmount CurrentBet() const;
    void Enter(int player, int line);
    void CheckStack(int player, int line) const;

    CHand& m_hand;
    std::vector<HandAmount> m_streetTotal, m_committed;
    std::vector<bool> m_folded;
    HandAmount m_collected = 0;
};

} // namespace potflow

#pragma once
// Builds a CHand from the events an XML history lists (seats, posts, actions, the board, what each
// winner takes) and finishes it with the same pot check as every other site. The XML sites write
// the amount each action adds, or the street total it raises to; the builder keeps each player's
// street total and makes the kind of every action (a "bet" into a bet is a raise, an all-in is a
// call, bet or raise by what it adds).

#include "hands/Hand.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace potflow {

class CXmlHandBuilder {
public:
    using Warnings = std::vector<std::pair<int, std::string>>;
    enum class Move { Fold, Check, Call, Bet, Raise, RaiseTo, AllIn };

    CXmlHandBuilder(CHand& hand, Warnings& warnings) : m_hand(hand), m_warnings(warnings) {}

    // The seat's index. Throws for a second seat of the same number or name, or too many seats.
    int AddSeat(int seatNumber, const std::string& name, HandAmount stack, int line);
    // The seat of this number, -1 when none.
    int BySeat(int seatNumber) const;

    void Post(int player, CHand::PostKind kind, HandAmount amount, int line);
    // `amount` is what the action adds; for RaiseTo the street total it raises to.
    void Act(int player, Move move, HandAmount amount, int line);
    // A street of the board: `cards` are the cards it adds.
    void Deal(CHand::StreetKind kind, const std::vector<CCard>& cards, int line);
    // An uncalled bet the history says was given back.
    void Return(int player, HandAmount amount, int line);
    void Collect(int player, HandAmount amount, bool low, int line);

    // An amount as the XML sites write it: "€1,230.55", "$25", "0.02", "1.230,55", in the hand's
    // money (its decimals); notes thousands separators. Throws for anything else.
    static HandAmount Amount(CHand& hand, std::string_view text, int line);
    // The digits after the decimal mark of such an amount, -1 when it is none.
    static int DecimalsOf(std::string_view text);

    // Everything the player put in so far (returns deducted).
    HandAmount Committed(int player) const;
    bool Folded(int player) const;

    // Whether what the site says a winner won holds his own bet that nobody called and that went
    // back unsaid (`back`), given all the winners' takes as stated and the pot.
    using WinHoldsReturn = std::function<bool(const CHand::CReturn& back, HandAmount collected, HandAmount pot)>;

    // Replays the hand and checks it. Where `winHoldsReturn` says so, the part of a take that went
    // back is taken out of it. `statedRake`: the site's rake, else the pot less what the winners
    // took. Throws when nobody wins.
    void Finish(const WinHoldsReturn& winHoldsReturn, std::optional<HandAmount> statedRake, int line);

private:
    [[noreturn]] void Fail(int line, const std::string& text) const;
    std::string Name(int player) const { return m_hand.seats[static_cast<std::size_t>(player)].name; }
    void CheckPlayer(int player, int line) const;
    void Commit(int player, HandAmount amount, int line);

    CHand& m_hand;
    Warnings& m_warnings;
    std::vector<HandAmount> m_streetTotal;
    std::vector<HandAmount> m_committed;
    std::vector<bool> m_folded;
};

} // namespace potflow

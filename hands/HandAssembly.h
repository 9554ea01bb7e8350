#pragma once
// The model of one hand built up line by line by a reader of a site in a layout of its own: the
// seats, the posts and actions with what each player has in on the street, the streets and their
// board, the showdown and what each player takes. It refuses what no hand can hold (an action by
// a folded player, more than a stack, a board that does not follow the one before) and, once the
// hand is read, turns the site's own totals into the one meaning the model has: the pot is the
// money that stayed in, before rake; each winner's amount is what he takes from it; the rake is
// stated or the pot less what the winners took.

#include "hands/Hand.h"
#include "hands/HandText.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace potflow {

class CHandAssembly {
public:
    using Line = CHandText::CLine;
    using Warnings = std::vector<std::pair<int, std::string>>;

    // What a site states about the hand's totals, and what its figures mean.
    struct CStated {
        std::optional<HandAmount> total;     // the site's total pot
        bool totalNetOfRake = false;         // that total is what the winners collect (after rake and fees)
        std::optional<HandAmount> rake;      // written rake ("No rake" is a rake of 0)
        std::optional<HandAmount> jackpot;   // written jackpot fee
        bool unwrittenFee = false;           // a jackpot table: a fee may be taken that is not written
    };

    explicit CHandAssembly(CHand& hand) : m_hand(hand) {}

    [[noreturn]] static void Fail(const Line& line, const std::string& why);
    [[noreturn]] static void Fail(int line, const std::string& why);

    // A seat of the table, in the order the history lists them.
    int AddSeat(const Line& line, int number, std::string name, HandAmount stack, bool dealtIn = true);
    // The seats are all known: the betting can start. A table whose seat numbers do not go round
    // the table in the order listed (a site numbering seats by some other id) is numbered 1, 2, ...
    // in that order, which is the order of play.
    void SeatsDone(const Line& line, bool listedInTableOrder);
    int Find(const std::string& name) const;
    // The seated player whose name starts `text` followed by `after` (the longest such name, for
    // names that start others), with the text after it in `rest`; -1 when none.
    int NameAt(std::string_view text, std::string_view after, std::string_view& rest) const;
    int Count() const { return static_cast<int>(m_hand.seats.size()); }

    // A blind, ante or straddle; `live` when it counts towards the street's bet.
    void Post(const Line& line, int player, CHand::PostKind kind, HandAmount amount, bool live);
    // A betting action: `added` chips put in now (0 for fold and check). Bet or raise is told by
    // the bet already made on the street, whatever word the site uses.
    void Act(const Line& line, int player, CHand::ActionKind kind, HandAmount added, bool allIn = false);
    // Raise or bet up to `to` on the street.
    void ActTo(const Line& line, int player, HandAmount to, bool allIn = false);
    // Put in `added` chips, whatever that amounts to (an all-in without a word for its kind).
    void ActAdding(const Line& line, int player, HandAmount added, bool allIn);
    HandAmount StreetTotal(int player) const { return m_streetTotal[static_cast<std::size_t>(player)]; }
    HandAmount CurrentBet() const;
    bool Folded(int player) const { return m_folded[static_cast<std::size_t>(player)]; }

    // A street with the whole board after it; the cards must follow the board before it.
    void Street(const Line& line, CHand::StreetKind kind, const std::vector<CCard>& board);
    // The uncalled part of a bet given back, as the site writes it.
    void Return(const Line& line, int player, HandAmount amount);
    void Show(int player, std::vector<CCard> cards, bool mucked, std::string description);
    void Collect(const Line& line, int player, HandAmount amount, int pot = -1, bool low = false);

    // The hand as read: checks that it was played and names a winner, converts the site's
    // totals, and works out the pots. A stated figure that cannot be explained is warned about
    // with both figures kept.
    void Finish(int lastLine, const CStated& stated, Warnings& warnings);

    // The cards of "[Ah Kd]" groups in `text`, all of them in order; nothing when there is no group
    // or one is not cards.
    static std::optional<std::vector<CCard>> Bracketed(std::string_view text);

private:
    void Commit(const Line& line, int player, HandAmount amount);

    CHand& m_hand;
    std::vector<HandAmount> m_committed, m_streetTotal;
    std::vector<bool> m_folded;
    HandAmount m_collected = 0;
    bool m_started = false;
};

} // namespace potflow

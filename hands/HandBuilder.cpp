/*
 * Fills a CHand step by step for a reader and refuses, with a CHandReadError, a step that the hand
 * so far cannot hold. The seats are added first, then BeginPlay sizes the per-player totals that
 * posts, actions and returns index. BetTo and AllIn choose between call, bet and raise and pass
 * the chips to Act, the one place that records an action. Street clears the street totals while
 * the totals of the hand run on for the stack check. Finish fills in a rake that was not stated
 * and has CPotAccounting work out the pots.
 */
#include "hands/HandBuilder.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"

#include <algorithm>
#include <set>

namespace potflow {

namespace {

// No table seats more; it also keeps every sum of a hand far from overflowing.
constexpr std::size_t kMaxSeats = 23;

} // namespace

void CHandBuilder::Fail(int line, const std::string& text) { throw CHandReadError(line, text); }

// Returns the index by which the other methods know the player. `dealtIn` is taken as given,
// whatever the stack, and Enter corrects it if the player acts after all.
int CHandBuilder::AddSeat(int seatNumber, const std::string& name, HandAmount stack, bool dealtIn, int line)
{
    if (name.empty()) Fail(line, "a seat without a player's name");
    if (m_hand.PlayerIndex(name) >= 0) Fail(line, "two seats hold the player " + name);
    if (m_hand.seats.size() >= kMaxSeats) Fail(line, "more seats than any table has");
    if (seatNumber < 1 || seatNumber > 99) Fail(line, "the seat number " + std::to_string(seatNumber) + " is no seat of a table");
    for (const CHand::CSeat& s : m_hand.seats)
        if (s.seatNumber == seatNumber) Fail(line, "seat " + std::to_string(seatNumber) + " is taken twice");
    if (stack < 0 || stack > kMaxHandAmount) Fail(line, "an absurd stack");
    CHand::CSeat seat;
    seat.seatNumber = seatNumber;
    seat.name = name;
    seat.stack = stack;
    seat.dealtIn = dealtIn;
    seat.sittingOut = !dealtIn;
    m_hand.seats.push_back(std::move(seat));
    return static_cast<int>(m_hand.seats.size()) - 1;
}

// Must come after the last seat and before the first post, since a seat added later would have no
// entry here. Calling it again forgets what was put in and who folded.
void CHandBuilder::BeginPlay()
{
    const std::size_t n = m_hand.seats.size();
    m_streetTotal.assign(n, 0);
    m_committed.assign(n, 0);
    m_folded.assign(n, false);
}

HandAmount CHandBuilder::CurrentBet() const
{
    HandAmount bet = 0;
    for (HandAmount t : m_streetTotal) bet = std::max(bet, t);
    return bet;
}

// The chips not yet put in: 600 for a stack of 1,000 with 400 committed. A Return raises it again.
HandAmount CHandBuilder::Behind(int player) const
{
    const std::size_t p = static_cast<std::size_t>(player);
    return std::max<HandAmount>(0, m_hand.seats[p].stack - m_committed[p]);
}

// Meant to be called after the new chips have been added to m_committed, as Post and Act do.
// Reaching the stack exactly is allowed and is an all-in.
void CHandBuilder::CheckStack(int player, int line) const
{
    const std::size_t p = static_cast<std::size_t>(player);
    if (m_committed[p] > m_hand.seats[p].stack)
        Fail(line, Name(player) + " puts in " + m_hand.money.Format(m_committed[p]) + ", more than the stack of " +
                       m_hand.money.Format(m_hand.seats[p].stack));
}

// A post of 0 is accepted and recorded. The hand's bigBlind must be set before a combined small
// and big blind is posted, because the split depends on it.
void CHandBuilder::Post(int player, CHand::PostKind kind, HandAmount amount, int line)
{
    const std::size_t p = static_cast<std::size_t>(player);
    if (m_hand.streets.size() > 1) Fail(line, "a blind posted after the flop");
    if (m_folded[p]) Fail(line, Name(player) + " posts after folding");
    if (amount < 0) Fail(line, "a post of less than nothing");
    CHand::CPost post;
    post.player = player;
    post.kind = kind;
    post.amount = amount;
    post.line = line;
    m_committed[p] += amount;
    CheckStack(player, line);
    // Without the test for an amount, a post of 0 by a player with nothing left would be marked
    // all-in.
    post.allIn = amount > 0 && m_committed[p] == m_hand.seats[p].stack;
    switch (kind) {
    case CHand::PostKind::SmallBlind:
    case CHand::PostKind::BigBlind:
    case CHand::PostKind::Straddle:
    case CHand::PostKind::ExtraBlind:
        m_streetTotal[p] += amount;
        break;
    case CHand::PostKind::SmallAndBigBlind:
        // At 50/100 a post of 150 counts 100 towards the bet and 50 as dead money, though all 150
        // is committed. If the big blind is unknown, or the post is smaller than it, the whole
        // amount counts.
        m_streetTotal[p] += m_hand.bigBlind > 0 && m_hand.bigBlind <= amount ? m_hand.bigBlind : amount;
        break;
    // Antes and dead blinds use up the stack but do not lower what the player has to call.
    default:
        break;
    }
    m_hand.posts.push_back(post);
}

// Act calls this first because it appends to the last street, which must exist by then.
void CHandBuilder::Enter(int player, int line)
{
    const std::size_t p = static_cast<std::size_t>(player);
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    if (m_folded[p]) Fail(line, Name(player) + " acts after folding");
    if (!m_hand.seats[p].dealtIn) {
        // A player who was sitting out when the hand began but acts in it was dealt in after all.
        m_hand.seats[p].dealtIn = true;
        m_hand.seats[p].sittingOut = false;
    }
}

void CHandBuilder::Act(int player, CHand::ActionKind kind, HandAmount added, int line, bool allIn)
{
    Enter(player, line);
    const std::size_t p = static_cast<std::size_t>(player);
    // Read before this action's chips go in, so that the action is compared with what the player
    // faced.
    const HandAmount bet = CurrentBet();
    switch (kind) {
    case CHand::ActionKind::Fold:
    case CHand::ActionKind::Check:
        added = 0;
        break;
    case CHand::ActionKind::Call:
        if (added <= 0) Fail(line, "a call of nothing");
        // A call may fall short of the bet, as an all-in for less does, but may not pass it.
        if (m_streetTotal[p] + added > bet) Fail(line, Name(player) + " calls more than the bet to call");
        break;
    case CHand::ActionKind::Bet:
    case CHand::ActionKind::Raise:
        if (added <= 0) Fail(line, "a bet of nothing");
        // An all-in that does not top the bet is let through here as a raise. BetTo and AllIn pass
        // such amounts as calls instead.
        if (m_streetTotal[p] + added <= bet && !allIn)
            Fail(line, Name(player) + " raises to " + m_hand.money.Format(m_streetTotal[p] + added) + ", no more than the bet");
        // The blinds count as a bet, so an opening "bet" of 300 over a blind of 100 is recorded as
        // a raise.
        if (bet > 0 && kind == CHand::ActionKind::Bet) kind = CHand::ActionKind::Raise;
        break;
    }
    CHand::CAction action;
    action.player = player;
    action.kind = kind;
    action.amount = added;
    action.line = line;
    m_streetTotal[p] += added;
    m_committed[p] += added;
    // Checked before the action is stored, so one that exceeds the stack never reaches the street.
    CheckStack(player, line);
    action.total = m_streetTotal[p];
    action.allIn = allIn || (added > 0 && m_committed[p] == m_hand.seats[p].stack);
    if (kind == CHand::ActionKind::Fold) m_folded[p] = true;
    m_hand.streets.back().actions.push_back(action);
}

// `total` is what the player has in on the street after the action, not the chips added.
void CHandBuilder::BetTo(int player, HandAmount total, int line, bool allIn)
{
    const std::size_t p = static_cast<std::size_t>(player);
    // Before BeginPlay the vectors are empty, and reading m_streetTotal[p] below would run past
    // the end.
    if (m_folded.size() <= p) Fail(line, "an action before the seats");
    const HandAmount bet = CurrentBet();
    if (total <= m_streetTotal[p] || (total <= bet && !allIn))
        Fail(line, Name(player) + " raises to " + m_hand.money.Format(total) + ", no more than the bet");
    const HandAmount added = total - m_streetTotal[p];
    // Facing 500 with 100 in, an all-in to 400 adds 300 and is a call for less; a raise to 800
    // adds 700.
    if (total <= bet) return Act(player, CHand::ActionKind::Call, added, line, true);
    Act(player, bet > 0 ? CHand::ActionKind::Raise : CHand::ActionKind::Bet, added, line, allIn);
}

// Unlike BetTo this takes the chips added. If they only reach or fall short of the bet the action
// is a call, else a raise, or a bet when nobody has bet yet.
void CHandBuilder::AllIn(int player, HandAmount added, int line)
{
    const std::size_t p = static_cast<std::size_t>(player);
    if (added <= 0) Fail(line, Name(player) + " is all-in for nothing");
    const HandAmount bet = CurrentBet();
    if (m_streetTotal[p] + added <= bet) return Act(player, CHand::ActionKind::Call, added, line, true);
    Act(player, bet > 0 ? CHand::ActionKind::Raise : CHand::ActionKind::Bet, added, line, true);
}

void CHandBuilder::Street(CHand::StreetKind kind, const std::vector<CCard>& board, int line)
{
    const std::size_t size = kind == CHand::StreetKind::Flop ? 3 : kind == CHand::StreetKind::Turn ? 4 : 5;
    // Preflop falls into the 5 of the line above, so it has to be refused before `size` is used.
    if (kind == CHand::StreetKind::Preflop) Fail(line, "a board before the flop");
    if (board.size() != size) Fail(line, "the board of this street should hold " + std::to_string(size) + " cards");
    // Rank and suit together identify a card, so a second insert of the same pair means a repeated
    // card.
    std::set<std::pair<int, char>> seen;
    for (const CCard& c : board) {
        if (!c.Known()) Fail(line, "a board card is unknown");
        if (!seen.insert({c.rank, c.suit}).second) Fail(line, "the card " + c.ToString() + " is on the board twice");
    }
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    // Board returns a copy, so `before` stays valid when the new street is pushed.
    const std::vector<CCard> before = m_hand.Board();
    // Three cards may follow only an empty board; otherwise the board grows by exactly one, 3 to 4
    // or 4 to 5.
    if (before.size() + 1 != size && !(before.empty() && size == 3))
        Fail(line, "the street does not follow the board before it");
    if (!std::equal(before.begin(), before.end(), board.begin())) Fail(line, "the board contradicts the streets before it");
    CHand::CStreet street;
    street.kind = kind;
    street.board = board;
    street.cards.assign(board.begin() + static_cast<std::ptrdiff_t>(before.size()), board.end());
    m_hand.streets.push_back(std::move(street));
    // The next street's betting starts from 0, but m_committed is kept, as the stack has to last
    // the whole hand.
    std::fill(m_streetTotal.begin(), m_streetTotal.end(), 0);
}

// Takes the chips back out of both totals: after a bet of 500 called for 300, a return of 200
// leaves 300 committed. The street total stops at 0, since the limit checked is the whole hand's
// and can be more than this street holds.
void CHandBuilder::Return(int player, HandAmount amount, int line)
{
    const std::size_t p = static_cast<std::size_t>(player);
    if (amount <= 0) Fail(line, "an uncalled bet of nothing returned to " + Name(player));
    if (amount > m_committed[p]) Fail(line, "more returned to " + Name(player) + " than they put in");
    m_committed[p] -= amount;
    m_streetTotal[p] = std::max<HandAmount>(0, m_streetTotal[p] - amount);
    CHand::CReturn r;
    r.player = player;
    r.amount = amount;
    m_hand.returns.push_back(r);
}

void CHandBuilder::Show(int player, const std::vector<CCard>& cards, bool mucked, const std::string& description)
{
    CHand::CShow show;
    show.player = player;
    // Cards a player mucked but the history still gives are his hole cards; the muck shows none.
    if (!mucked) show.cards = cards;
    show.mucked = mucked;
    show.description = description;
    // An empty list leaves hole cards that are already known in place.
    if (!cards.empty()) m_hand.seats[static_cast<std::size_t>(player)].holeCards = cards;
    m_hand.showdown.push_back(std::move(show));
}

// A collection of 0 is kept and is enough for Finish to accept the hand, although CHand::Winners
// leaves such a player out.
void CHandBuilder::Collect(int player, HandAmount amount, int pot, bool low, int line)
{
    if (amount < 0) Fail(line, Name(player) + " collects less than nothing");
    m_collected += amount;
    if (m_collected > 4 * kMaxHandAmount) Fail(line, "the players collect an absurd amount");
    CHand::CCollection c;
    c.player = player;
    c.amount = amount;
    c.pot = pot;
    c.low = low;
    m_hand.collections.push_back(c);
}

void CHandBuilder::Finish(bool rakeStated, int line, Warnings& warnings)
{
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    if (m_hand.collections.empty()) Fail(line, "the hand names no winner");
    if (!rakeStated) {
        // The pot stated by the history is preferred; the replay is used only when there is none.
        const HandAmount pot = m_hand.totalStated ? m_hand.totalPot : CPotAccounting::Replay(m_hand).total;
        // With a pot of 1,000, a jackpot of 10 and 950 collected, the rake is 40; with 995
        // collected it would be -5 and becomes 0. When more than the pot is collected the rake
        // keeps the value it had.
        if (m_collected <= pot) {
            m_hand.rake = pot - m_hand.jackpot - m_collected;
            if (m_hand.rake < 0) m_hand.rake = 0;
        }
    }
    // Comes last because the rake must be settled by then. Its messages are reported at the line
    // passed in, as they concern the hand as a whole.
    for (const std::string& w : CPotAccounting::Apply(m_hand)) warnings.emplace_back(line, w);
}

} // namespace potflow

/*
 * Builds one CHand from calls made in the order of the history's lines, and keeps beside it what
 * each player has put in on the street and in the whole hand. Seats come first; SeatsDone then
 * sizes the per-player totals, and the posts, actions, streets and returns call it themselves if
 * the reader has not. Post and Act both go through Commit, which holds a player to his stack,
 * while ActTo and ActAdding only work out an amount or a kind for Act. Finish replays the actions
 * and settles the site's collections, rake and total against that pot. A refused step throws
 * CHandReadError and leaves the hand half built.
 */
#include "hands/HandAssembly.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"

#include <algorithm>

namespace potflow {

namespace {

// No table seats more; it also keeps every sum of a hand far from overflowing.
constexpr std::size_t kMaxSeats = 23;

// Counts the whole board, not the cards a street adds. Preflop gives 0, which Street then refuses,
// because no street can follow with an empty board.
std::size_t BoardSize(CHand::StreetKind kind)
{
    switch (kind) {
    case CHand::StreetKind::Flop: return 3;
    case CHand::StreetKind::Turn: return 4;
    case CHand::StreetKind::River: return 5;
    default: return 0;
    }
}

} // namespace

void CHandAssembly::Fail(const Line& line, const std::string& why) { throw CHandReadError(line.number, why); }

void CHandAssembly::Fail(int line, const std::string& why) { throw CHandReadError(line, why); }

// The index returned is the `player` every other method takes. Names must be unique because Find
// and NameAt tell players apart by nothing else.
int CHandAssembly::AddSeat(const Line& line, int number, std::string name, HandAmount stack, bool dealtIn)
{
    // The per-player totals were sized when the hand began, so a later seat would have no entry in
    // them.
    if (m_started) Fail(line, "a seat after the hand began");
    if (name.empty()) Fail(line, "a seat without a player's name");
    if (m_hand.seats.size() >= kMaxSeats) Fail(line, "more seats than any table has");
    for (const CHand::CSeat& s : m_hand.seats) {
        if (s.name == name) Fail(line, "\"" + name + "\" is seated twice");
        if (s.seatNumber == number) Fail(line, "seat " + std::to_string(number) + " is taken twice");
    }
    if (stack < 0 || stack > kMaxHandAmount) Fail(line, "the stack cannot be read");
    CHand::CSeat seat;
    seat.seatNumber = number;
    seat.name = std::move(name);
    seat.stack = stack;
    // A seat without chips is out of the hand even when the reader says it was dealt in.
    seat.dealtIn = dealtIn && stack > 0;
    seat.sittingOut = !seat.dealtIn;
    m_hand.seats.push_back(std::move(seat));
    return static_cast<int>(m_hand.seats.size()) - 1;
}

// Only the first call does anything, so totals already running are never cleared. A reader that
// wants seats renumbered must call this before the first post or action, since those start the
// hand with listedInTableOrder false.
void CHandAssembly::SeatsDone(const Line& line, bool listedInTableOrder)
{
    if (m_started) return;
    if (m_hand.seats.empty()) Fail(line, "the hand has no seats");
    bool rising = true;
    for (std::size_t k = 1; k < m_hand.seats.size(); ++k)
        if (m_hand.seats[k].seatNumber <= m_hand.seats[k - 1].seatNumber) rising = false;
    // Seats listed as 7, 2, 5 become 1, 2, 3, while 2, 5, 7 keep their numbers. Only seatNumber
    // changes here, not buttonSeat.
    if (listedInTableOrder && !rising)
        for (std::size_t k = 0; k < m_hand.seats.size(); ++k) m_hand.seats[k].seatNumber = static_cast<int>(k) + 1;
    const std::size_t n = m_hand.seats.size();
    m_committed.assign(n, 0);
    m_streetTotal.assign(n, 0);
    m_folded.assign(n, false);
    m_started = true;
}

int CHandAssembly::Find(const std::string& name) const { return m_hand.PlayerIndex(name); }

// With "Al" and "Al B" seated, the text "Al B Raise" and a blank as `after`, both names fit, but
// the longer one wins and leaves "Raise" in `rest`. When nobody fits, `rest` is not touched.
int CHandAssembly::NameAt(std::string_view text, std::string_view after, std::string_view& rest) const
{
    int best = -1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < m_hand.seats.size(); ++i) {
        const std::string& name = m_hand.seats[i].name;
        if (name.size() < length || text.substr(0, name.size()) != name) continue;
        // The name has matched by now, so the text is at least that long and this substr cannot
        // throw.
        if (text.substr(name.size(), after.size()) != after) continue;
        best = static_cast<int>(i);
        length = name.size();
    }
    if (best >= 0) rest = text.substr(length + after.size());
    return best;
}

// The highest live total on the street, 0 when nobody has bet. Antes and other dead posts are not
// in it, as Post leaves them out of m_streetTotal.
HandAmount CHandAssembly::CurrentBet() const
{
    HandAmount bet = 0;
    for (HandAmount t : m_streetTotal) bet = std::max(bet, t);
    return bet;
}

// Adds to the player's total for the whole hand, dead money included, and fails once that passes
// the starting stack: with 900 of 1,000 already in, another 200 is refused. The amount is checked
// before it is added, to keep the sum in range.
void CHandAssembly::Commit(const Line& line, int player, HandAmount amount)
{
    if (amount < 0 || amount > kMaxHandAmount) Fail(line, "the amount cannot be read");
    const CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    m_committed[static_cast<std::size_t>(player)] += amount;
    if (m_committed[static_cast<std::size_t>(player)] > seat.stack)
        Fail(line, seat.name + " puts in " + m_hand.money.Format(m_committed[static_cast<std::size_t>(player)]) +
                       ", more than the stack of " + m_hand.money.Format(seat.stack));
}

void CHandAssembly::Post(const Line& line, int player, CHand::PostKind kind, HandAmount amount, bool live)
{
    if (!m_started) SeatsDone(line, false);
    // The first street is preflop, so a post that comes after some preflop action still passes;
    // one after the flop does not.
    if (m_hand.streets.size() > 1) Fail(line, "a blind posted after the flop");
    if (m_folded[static_cast<std::size_t>(player)]) Fail(line, m_hand.seats[static_cast<std::size_t>(player)].name + " posts after folding");
    if (amount <= 0) Fail(line, "a post of nothing");
    CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    if (!seat.dealtIn) {
        // A player listed as out who posts is in the hand.
        if (seat.stack <= 0) Fail(line, seat.name + " posts without chips");
        seat.dealtIn = true;
        seat.sittingOut = false;
    }
    Commit(line, player, amount);
    CHand::CPost post;
    post.player = player;
    post.kind = kind;
    post.amount = amount;
    post.line = line.number;
    // Compared after Commit, so earlier posts count: with a stack of 100, an ante of 10 and then a
    // blind of 90 mark the blind as all-in.
    post.allIn = m_committed[static_cast<std::size_t>(player)] == seat.stack;
    // A dead ante of 10 and a live blind of 100 leave 110 committed but only 100 to call.
    if (live) m_streetTotal[static_cast<std::size_t>(player)] += amount;
    m_hand.posts.push_back(post);
}

void CHandAssembly::Act(const Line& line, int player, CHand::ActionKind kind, HandAmount added, bool allIn)
{
    if (!m_started) SeatsDone(line, false);
    const std::size_t p = static_cast<std::size_t>(player);
    CHand::CSeat& seat = m_hand.seats[p];
    if (m_folded[p]) Fail(line, seat.name + " acts after folding");
    if (!seat.dealtIn) {
        if (seat.stack <= 0) Fail(line, seat.name + " acts without being dealt in");
        seat.dealtIn = true;
        seat.sittingOut = false;
    }
    // The first action opens the preflop street, which has no cards of its own.
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    // Taken before the player's chips are added, or his own bet would be measured against itself.
    const HandAmount bet = CurrentBet();
    using K = CHand::ActionKind;
    if (kind == K::Fold || kind == K::Check) {
        added = 0;
    } else if (added <= 0) {
        Fail(line, "a bet or call of nothing");
    } else if (kind == K::Call) {
        // Less than the full call is accepted: facing 200 with 50 in, a player may add 150 or
        // fewer, as a short all-in does.
        if (m_streetTotal[p] + added > bet) Fail(line, seat.name + " calls more than the bet to call");
    } else {
        if (m_streetTotal[p] + added <= bet) Fail(line, seat.name + " raises to no more than the bet");
        // The bet already made decides the kind. Preflop the blinds count, so a "bet" to 300 over
        // a blind of 100 becomes a raise; on a street without a bet a "raise" becomes a bet.
        kind = bet > 0 ? K::Raise : K::Bet;
    }
    Commit(line, player, added);
    m_streetTotal[p] += added;
    CHand::CAction action;
    action.player = player;
    action.kind = kind;
    action.amount = added;
    action.total = m_streetTotal[p];
    // `added` must be above 0 so that a fold or check by a player with no chips left is not marked
    // all-in.
    action.allIn = allIn || (added > 0 && m_committed[p] == seat.stack);
    action.line = line.number;
    if (kind == K::Fold) m_folded[p] = true;
    m_hand.streets.back().actions.push_back(action);
}

// Turns a total for the street into chips added: with 50 in, a raise to 300 adds 250. Passing
// Raise is enough even for the first bet, as Act picks the right kind.
void CHandAssembly::ActTo(const Line& line, int player, HandAmount to, bool allIn)
{
    if (!m_started) SeatsDone(line, false);
    const HandAmount in = m_streetTotal[static_cast<std::size_t>(player)];
    if (to <= in) Fail(line, m_hand.seats[static_cast<std::size_t>(player)].name + " raises to no more than they have in");
    Act(line, player, CHand::ActionKind::Raise, to - in, allIn);
}

// Facing 300 with 100 in, adding 150 makes 250 and is a call, and adding 400 makes 500 and is a
// raise. Matching the bet exactly is a call.
void CHandAssembly::ActAdding(const Line& line, int player, HandAmount added, bool allIn)
{
    if (!m_started) SeatsDone(line, false);
    const HandAmount after = m_streetTotal[static_cast<std::size_t>(player)] + added;
    Act(line, player, after > CurrentBet() ? CHand::ActionKind::Raise : CHand::ActionKind::Call, added, allIn);
}

void CHandAssembly::Street(const Line& line, CHand::StreetKind kind, const std::vector<CCard>& board)
{
    if (!m_started) SeatsDone(line, false);
    const std::size_t size = BoardSize(kind);
    if (board.size() != size) Fail(line, "the board of this street should hold " + std::to_string(size) + " cards");
    // When the blinds put everyone all-in there is no preflop action, so the street is made here,
    // empty, for the flop to follow.
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    // This refers into the vector, so it must not be used after the push_back below, which may
    // move the streets.
    const CHand::CStreet& before = m_hand.streets.back();
    // An empty board must grow to 3 cards and any other by one, so a turn straight after preflop
    // (3 against 4) is refused.
    if (before.board.size() + (before.board.empty() ? 3 : 1) != size) Fail(line, "the street does not follow the one before it");
    if (!std::equal(before.board.begin(), before.board.end(), board.begin()))
        Fail(line, "the board contradicts the streets before it");
    CHand::CStreet street;
    street.kind = kind;
    street.board = board;
    street.cards.assign(board.begin() + static_cast<std::ptrdiff_t>(before.board.size()), board.end());
    m_hand.streets.push_back(std::move(street));
    // Betting starts again from 0 on each street, while m_committed runs on, as the stack limit
    // covers the whole hand.
    std::fill(m_streetTotal.begin(), m_streetTotal.end(), 0);
}

// The limit is what the player put in over the whole hand, not just on this street. The running
// totals stay as they are; the return is only recorded, with `inferred` false because the history
// wrote it.
void CHandAssembly::Return(const Line& line, int player, HandAmount amount)
{
    if (!m_started) SeatsDone(line, false);
    if (amount <= 0 || amount > m_committed[static_cast<std::size_t>(player)])
        Fail(line, "more is returned to " + m_hand.seats[static_cast<std::size_t>(player)].name + " than they put in");
    m_hand.returns.push_back({player, amount, false});
}

// The cards go into the showdown entry alone; the seat's holeCards are not changed here.
void CHandAssembly::Show(int player, std::vector<CCard> cards, bool mucked, std::string description)
{
    CHand::CShow show;
    show.player = player;
    show.cards = std::move(cards);
    show.mucked = mucked;
    show.description = std::move(description);
    m_hand.showdown.push_back(std::move(show));
}

void CHandAssembly::Collect(const Line& line, int player, HandAmount amount, int pot, bool low)
{
    if (amount < 0 || amount > kMaxHandAmount) Fail(line, "the amount cannot be read");
    // An amount of 0 leaves no entry, so a hand whose collections are all 0 names no winner for
    // Finish.
    if (amount == 0) return;
    // No pot holds more than every stack; it also keeps the sums far from overflowing.
    m_collected += amount;
    if (m_collected > 4 * kMaxHandAmount) Fail(line, "the players collect more than any pot holds");
    CHand::CCollection c;
    c.player = player;
    c.amount = amount;
    c.pot = pot;
    c.low = low;
    m_hand.collections.push_back(c);
}

// The order matters: the replay gives the pot, an unmatched bet then comes off the collections,
// the rake is worked out from what is left, and a total net of rake can only be converted once
// rake and fee are known.
void CHandAssembly::Finish(int lastLine, const CStated& stated, Warnings& warnings)
{
    if (!m_started) Fail(lastLine, "the hand has no seats");
    // A hand with posts but no action is accepted and gets an empty preflop street.
    if (m_hand.streets.empty()) {
        if (m_hand.posts.empty()) Fail(lastLine, "the hand has no betting");
        m_hand.streets.emplace_back();
    }
    if (m_hand.collections.empty()) Fail(lastLine, "the hand names no winner");

    const CPotAccounting::CResult replay = CPotAccounting::Replay(m_hand);
    const HandAmount pot = replay.total;
    HandAmount collected = 0;
    for (const CHand::CCollection& c : m_hand.collections) collected += c.amount;
    const HandAmount fee = stated.jackpot.value_or(0);

    // A bet nobody matched and the site gave back without a line: sites that write no such line
    // count it in what its owner collects. It is his own money, not a win, and comes off.
    HandAmount unsaid = 0;
    for (const CHand::CReturn& r : replay.returns) {
        if (!r.inferred) continue;
        unsaid = r.amount;
        HandAmount own = 0;
        for (const CHand::CCollection& c : m_hand.collections)
            if (c.player == r.player) own += c.amount;
        // Counted in: the collections come to more than the pot, or the site's total before
        // rake counts the bet too (where a rake above the bet would hide it from the sum).
        const bool inTotal = stated.total && !stated.totalNetOfRake && *stated.total - r.amount == pot;
        // With a pot of 400, an unmatched 100 and a rake of 10, a winner written at 490 makes 500,
        // above the pot, so the bet is counted in; at 390 the sum is just 400 and nothing comes
        // off. With a pot of 1,000, a bet of 10 and an unwritten rake of 50, he collects 960, and
        // only a stated total of 1,010 shows it.
        if (own < r.amount || (!inTotal && collected + stated.rake.value_or(0) + fee <= pot)) break;
        // It was above every other stack: it comes off his collection from the topmost pot first.
        std::vector<std::size_t> his;
        for (std::size_t k = 0; k < m_hand.collections.size(); ++k)
            if (m_hand.collections[k].player == r.player) his.push_back(k);
        // A collection without a pot (-1) sorts as the topmost: pots 0, 1 and -1 are taken in the
        // order -1, 1, 0. Equal ones keep the order of the history.
        std::stable_sort(his.begin(), his.end(), [&](std::size_t a, std::size_t b) {
            const int pa = m_hand.collections[a].pot, pb = m_hand.collections[b].pot;
            return (pa < 0 ? 1 << 20 : pa) > (pb < 0 ? 1 << 20 : pb);
        });
        HandAmount left = r.amount;
        // To take off 100 from 60 in a side pot and 300 in the main pot, the first drops to 0 and
        // the second to 260.
        for (std::size_t k : his) {
            CHand::CCollection& c = m_hand.collections[k];
            const HandAmount off = std::min(left, c.amount);
            c.amount -= off;
            left -= off;
        }
        // Emptied entries go only after the loop, because `his` holds indexes into this vector.
        m_hand.collections.erase(std::remove_if(m_hand.collections.begin(), m_hand.collections.end(),
                                                [](const CHand::CCollection& c) { return c.amount == 0; }),
                                 m_hand.collections.end());
        collected -= r.amount;
    }

    const CMoneyFormat& m = m_hand.money;
    m_hand.jackpot = fee;
    // For an unwritten fee, a pot of 1,000 with a rake of 40 and 950 collected leaves a jackpot of
    // 10.
    if (stated.rake) {
        m_hand.rake = *stated.rake;
        // At a jackpot table the site may take its fee without writing it: what is missing.
        if (stated.unwrittenFee && !stated.jackpot && pot - m_hand.rake - collected > 0)
            m_hand.jackpot = pot - m_hand.rake - collected;
    } else {
        m_hand.rake = pot - collected - fee;
        // Collecting 1,000 from a pot of 1,000 with a fee of 10 would give a rake of -10. It is
        // reported and set to 0, and the collections stay as written.
        if (m_hand.rake < 0) {
            warnings.emplace_back(lastLine, "the players collect " + m.Format(collected) + ", more than the pot of " +
                                                m.Format(pot - fee));
            m_hand.rake = 0;
        }
    }

    // A net total of 950 with a rake of 40 and a fee of 10 becomes 1,000. If the result still
    // exceeds the replayed pot by exactly the unmatched bet, that bet comes off too; any other
    // difference is kept as stated.
    if (stated.total) {
        HandAmount total = *stated.total;
        if (stated.totalNetOfRake) total += m_hand.rake + m_hand.jackpot;
        // The site's total may count the bet that went back.
        if (total != pot && unsaid > 0 && total - unsaid == pot) total -= unsaid;
        m_hand.totalPot = total;
        m_hand.totalStated = true;
    }
    for (const std::string& w : CPotAccounting::Apply(m_hand)) warnings.emplace_back(lastLine, w);
}

// Text outside the brackets is ignored, so "[Ah Kd] [2c]" gives three cards. One unreadable group
// or a missing "]" discards them all.
std::optional<std::vector<CCard>> CHandAssembly::Bracketed(std::string_view text)
{
    std::vector<CCard> all;
    std::size_t at = 0;
    bool any = false;
    while ((at = text.find('[', at)) != std::string_view::npos) {
        const std::size_t close = text.find(']', at);
        if (close == std::string_view::npos) return std::nullopt;
        const auto cards = CCard::ParseList(text.substr(at + 1, close - at - 1));
        if (!cards) return std::nullopt;
        all.insert(all.end(), cards->begin(), cards->end());
        any = true;
        at = close + 1;
    }
    if (!any) return std::nullopt;
    return all;
}

} // namespace potflow

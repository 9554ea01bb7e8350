/*
 * Records the seats, posts, actions, board cards and takes of one hand in a CHand, throwing
 * CHandReadError for an event that contradicts those before it. Seats come first, since the index
 * AddSeat returns is the `player` of the later calls. Post and Act both pay through Commit, which
 * holds a player's money within his stack, while the street totals decide whether an action is a
 * call, bet or raise. Deal opens the next street; Return and Collect record money going back out.
 * Finish comes last: it replays the hand, corrects the takes and settles the rake.
 */
#include "hands/XmlHandBuilder.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"

#include <algorithm>
#include <set>

namespace potflow {

namespace {

// No table seats more; it also keeps every sum of a hand far from overflowing.
constexpr std::size_t kMaxSeats = 23;

// The digits of an amount with "." as its decimal mark, without symbol, blanks or grouping; ""
// when the text is no amount. `grouped` tells whether it grouped thousands.
std::string Plain(std::string_view text, bool& grouped)
{
    // Symbols and letters before the first digit are skipped, but after it only blanks may stand:
    // "$25" gives "25", while "25 USD" gives "".
    grouped = false;
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because the two bytes of a UTF-8 no-break space are compared below and would
        // be negative in a signed char.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') s += static_cast<char>(c);
        else if (c == '-' || c == '+') return ""; // no stake, stack or bet is negative
        else if (!s.empty() && c != ' ' && c != 0xC2 && c != 0xA0) return ""; // letters after the digits
    }
    if (s.empty()) return "";
    // The decimal mark is the last "." or ",", when at most two digits follow it and it is the only
    // one of its kind or the other kind groups the thousands before it.
    const std::size_t mark = s.find_last_of(".,");
    // Stays 0 when no mark is decimal; no character of `s` equals it, so the loop below then takes
    // every mark for a separator.
    char decimal = 0;
    if (mark != std::string::npos) {
        const std::size_t after = s.size() - mark - 1;
        const char m = s[mark];
        // In "1,230.55" the point is single with two digits after it, so it is decimal. A lone
        // comma with three digits, "1,230", passes neither test and groups, while a lone point is
        // decimal at any length, as in "0.025".
        const bool single = s.find(m) == mark;
        if (after <= 2 && single) decimal = m;
        else if (m == '.' && single) decimal = m;
    }
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == decimal && i == mark) {
            out += '.';
        } else if (s[i] == '.' || s[i] == ',') {
            // A group of three digits must follow a thousands separator.
            std::size_t digits = 0;
            while (i + 1 + digits < s.size() && s[i + 1 + digits] >= '0' && s[i + 1 + digits] <= '9') ++digits;
            // The count stops at the next mark, so "1,230,550" passes with three digits twice,
            // while "12,34.56" is refused for the two after its comma.
            if (digits != 3 || i == 0) return "";
            grouped = true;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

HandAmount CXmlHandBuilder::Amount(CHand& hand, std::string_view text, int line)
{
    bool grouped = false;
    const std::string plain = Plain(text, grouped);
    // Only the decimals are taken over: Plain has already removed symbol and grouping, so the text
    // to parse no longer has the hand's own style.
    CMoneyFormat unit;
    unit.decimals = hand.money.decimals;
    const auto value = plain.empty() ? std::nullopt : unit.Parse(plain);
    if (!value) {
        // Both ways throw; this only picks the message. With two decimals in the hand's money, a
        // refused "0.025" counts three and gets the first one.
        if (!plain.empty() && DecimalsOf(text) > hand.money.decimals)
            throw CHandReadError(line, "\"" + std::string(text) + "\" has more decimals than the hand's money");
        throw CHandReadError(line, "\"" + std::string(text) + "\" is not an amount, or an absurd one");
    }
    // Noted only once the amount is accepted, and not cleared here, so one grouped amount marks
    // the whole hand.
    if (grouped) hand.money.thousands = true;
    return *value;
}

int CXmlHandBuilder::DecimalsOf(std::string_view text)
{
    bool grouped = false;
    const std::string plain = Plain(text, grouped);
    if (plain.empty()) return -1;
    const std::size_t dot = plain.find('.');
    // The decimal point is the only mark Plain leaves: "1.230,55" becomes "1230.55", which counts
    // 7 - 4 - 1 = 2.
    return dot == std::string::npos ? 0 : static_cast<int>(plain.size() - dot - 1);
}

void CXmlHandBuilder::Fail(int line, const std::string& text) const { throw CHandReadError(line, text); }

// The seats and the three vectors grow together and share one index, so the hand must come to the
// builder without seats and get them only from here.
int CXmlHandBuilder::AddSeat(int seatNumber, const std::string& name, HandAmount stack, int line)
{
    if (name.empty()) Fail(line, "a seat without a player's name");
    if (m_hand.seats.size() >= kMaxSeats) Fail(line, "more seats than any table has");
    for (const CHand::CSeat& s : m_hand.seats) {
        if (s.seatNumber == seatNumber) Fail(line, "seat " + std::to_string(seatNumber) + " is taken twice");
        if (s.name == name) Fail(line, "two seats hold the player " + name);
    }
    CHand::CSeat seat;
    seat.seatNumber = seatNumber;
    seat.name = name;
    seat.stack = stack;
    m_hand.seats.push_back(std::move(seat));
    m_streetTotal.push_back(0);
    m_committed.push_back(0);
    m_folded.push_back(false);
    return static_cast<int>(m_hand.seats.size()) - 1;
}

// A result of -1 may go straight into Post, Act, Return or Collect, where CheckPlayer turns it
// into a failure at the event's line.
int CXmlHandBuilder::BySeat(int seatNumber) const
{
    for (std::size_t i = 0; i < m_hand.seats.size(); ++i)
        if (m_hand.seats[i].seatNumber == seatNumber) return static_cast<int>(i);
    return -1;
}

void CXmlHandBuilder::CheckPlayer(int player, int line) const
{
    if (player < 0 || static_cast<std::size_t>(player) >= m_hand.seats.size()) Fail(line, "an action by a player without a seat");
}

// Keeps each player's sum over all streets. It is raised before the test, so a builder that has
// thrown cannot go on with the hand. With a stack of 100 and 80 already in, 30 more makes 110 and
// fails.
void CXmlHandBuilder::Commit(int player, HandAmount amount, int line)
{
    if (amount < 0) Fail(line, "a negative amount");
    m_committed[player] += amount;
    const CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    if (m_committed[player] > seat.stack)
        Fail(line, seat.name + " puts in " + m_hand.money.Format(m_committed[player]) + ", more than the stack of " +
                       m_hand.money.Format(seat.stack));
}

void CXmlHandBuilder::Post(int player, CHand::PostKind kind, HandAmount amount, int line)
{
    CheckPlayer(player, line);
    // The first street may already exist, made by Act, so a post between the first actions still
    // passes; a dealt board ends posting.
    if (m_hand.streets.size() > 1) Fail(line, "a blind posted after the flop");
    if (m_folded[player]) Fail(line, Name(player) + " posts after folding");
    if (amount <= 0) Fail(line, Name(player) + " posts nothing");
    Commit(player, amount, line);
    CHand::CPost post;
    post.player = player;
    post.kind = kind;
    post.amount = amount;
    post.line = line;
    // Must follow Commit, whose sum then includes this post: with a stack of 5, an ante of 1 and
    // then a blind of 4 make the blind all-in.
    post.allIn = m_committed[player] == m_hand.seats[static_cast<std::size_t>(player)].stack;
    // Antes and dead blinds do not count towards the bet to call: after an ante of 1 and a blind
    // of 2 the street total is 2, the committed sum 3.
    if (kind != CHand::PostKind::Ante && kind != CHand::PostKind::DeadBlind) m_streetTotal[player] += amount;
    m_hand.posts.push_back(post);
}

void CXmlHandBuilder::Act(int player, Move move, HandAmount amount, int line)
{
    CheckPlayer(player, line);
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    if (m_folded[player]) Fail(line, Name(player) + " acts after folding");
    const CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    if (!seat.dealtIn) Fail(line, Name(player) + " acts without being dealt in");
    // The bet to match is the highest street total. Blinds are part of it, so the first raise over
    // a blind becomes a Raise, not a Bet.
    HandAmount currentBet = 0;
    for (HandAmount t : m_streetTotal) currentBet = std::max(currentBet, t);
    CHand::CAction action;
    action.player = player;
    action.line = line;
    const HandAmount before = m_streetTotal[player];
    switch (move) {
    case Move::Fold:
        action.kind = CHand::ActionKind::Fold;
        break;
    case Move::Check:
        action.kind = CHand::ActionKind::Check;
        break;
    case Move::RaiseTo:
        if (amount <= before) Fail(line, Name(player) + " raises to " + m_hand.money.Format(amount) + ", no more than he has in");
        // Here the amount is a total, so what he already has in comes off: with 2 in, a raise to
        // 10 adds 8.
        action.amount = amount - before;
        action.kind = currentBet == 0 ? CHand::ActionKind::Bet : CHand::ActionKind::Raise;
        break;
    case Move::Call:
    case Move::Bet:
    case Move::Raise:
    case Move::AllIn:
        if (amount <= 0) Fail(line, Name(player) + (move == Move::Call ? " calls nothing" : " bets nothing"));
        action.amount = amount;
        // Facing 50 with 10 in, an all-in of 30 reaches 40 and is a Call; one of 60 reaches 70 and
        // is a Raise.
        if (move == Move::Call || (move == Move::AllIn && before + amount <= currentBet)) {
            if (before + amount > currentBet) Fail(line, Name(player) + " calls more than the bet to call");
            action.kind = CHand::ActionKind::Call;
        } else {
            if (before + amount <= currentBet)
                Fail(line, Name(player) + " raises by " + m_hand.money.Format(amount) + ", no more than the bet");
            action.kind = currentBet == 0 ? CHand::ActionKind::Bet : CHand::ActionKind::Raise;
        }
        break;
    }
    Commit(player, action.amount, line);
    m_streetTotal[player] += action.amount;
    action.total = m_streetTotal[player];
    // Needs the sum Commit has just raised. The test for an added amount keeps a check by a player
    // whose stack is already in from being marked all-in.
    action.allIn = move == Move::AllIn || (action.amount > 0 && m_committed[player] == seat.stack);
    if (action.kind == CHand::ActionKind::Fold) m_folded[player] = true;
    m_hand.streets.back().actions.push_back(action);
}

void CXmlHandBuilder::Deal(CHand::StreetKind kind, const std::vector<CCard>& cards, int line)
{
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    const CHand::StreetKind last = m_hand.streets.back().kind;
    // Relies on the StreetKind values following the order of play, one apart; a skipped or
    // repeated street fails.
    const bool follows = static_cast<int>(kind) == static_cast<int>(last) + 1;
    if (!follows) Fail(line, "the board's streets are out of order");
    const std::size_t adds = kind == CHand::StreetKind::Flop ? 3 : 1;
    if (cards.size() != adds) Fail(line, "the street should add " + std::to_string(adds) + (adds == 1 ? " card" : " cards"));
    CHand::CStreet street;
    street.kind = kind;
    street.cards = cards;
    // Each street holds the whole board so far, so the check below also finds a turn card that was
    // already on the flop.
    street.board = m_hand.streets.back().board;
    street.board.insert(street.board.end(), cards.begin(), cards.end());
    std::set<std::pair<int, char>> seen;
    for (const CCard& c : street.board) {
        if (!c.Known()) Fail(line, "a board card is unknown");
        if (!seen.insert({c.rank, c.suit}).second) Fail(line, "the card " + c.ToString() + " is on the board twice");
    }
    m_hand.streets.push_back(std::move(street));
    // Betting starts from zero on each street, while m_committed runs on. With the old totals left
    // in, the first bet on the flop would be taken for a raise.
    std::fill(m_streetTotal.begin(), m_streetTotal.end(), 0);
}

void CXmlHandBuilder::Return(int player, HandAmount amount, int line)
{
    CheckPlayer(player, line);
    // A zero amount is passed over without failing the hand, and leaves no entry.
    if (amount <= 0) return;
    if (amount > m_committed[player]) Fail(line, "more returned to " + Name(player) + " than they put in");
    m_committed[player] -= amount;
    m_hand.returns.push_back({player, amount, false});
}

void CXmlHandBuilder::Collect(int player, HandAmount amount, bool low, int line)
{
    CheckPlayer(player, line);
    if (amount <= 0) return;
    CHand::CCollection c;
    c.player = player;
    c.amount = amount;
    c.pot = -1;
    c.low = low;
    m_hand.collections.push_back(c);
    // Summed again after each take, so many large takes are stopped long before the sum could
    // overflow.
    HandAmount all = 0;
    for (const CHand::CCollection& k : m_hand.collections) all += k.amount;
    if (all > 4 * kMaxHandAmount) Fail(line, "the players collect an absurd amount");
}

// There is no range check here or in Folded: the cast would turn the -1 of BySeat into a huge
// index, so callers must rule it out first.
HandAmount CXmlHandBuilder::Committed(int player) const { return m_committed[static_cast<std::size_t>(player)]; }

bool CXmlHandBuilder::Folded(int player) const { return m_folded[static_cast<std::size_t>(player)]; }

void CXmlHandBuilder::Finish(const WinHoldsReturn& winHoldsReturn, std::optional<HandAmount> statedRake, int line)
{
    if (m_hand.streets.empty()) Fail(line, "the hand has no betting");
    if (m_hand.collections.empty()) Fail(line, "the hand names no winner");
    // This replay supplies the pot and the returns the history left unsaid, by which the takes are
    // corrected before Apply sees them.
    const CPotAccounting::CResult replay = CPotAccounting::Replay(m_hand);
    auto collected = [&] {
        HandAmount sum = 0;
        for (const CHand::CCollection& c : m_hand.collections) sum += c.amount;
        return sum;
    };
    // Fixed before the loop, so each return is judged against the takes as the site gave them,
    // even after one has been reduced.
    const HandAmount stated = collected();
    {
        // What the site says a winner won may hold his own bet that nobody called: that part went
        // back to him and was never in the pot.
        for (const CHand::CReturn& r : replay.returns) {
            if (!r.inferred || !winHoldsReturn(r, stated, replay.total)) continue;
            for (CHand::CCollection& c : m_hand.collections) {
                if (c.player != r.player) continue;
                // A stated take of 30 with an unsaid return of 20 becomes 10. The min stops at
                // zero, and a take emptied this way is erased below.
                c.amount -= std::min(c.amount, r.amount);
                break;
            }
        }
        m_hand.collections.erase(std::remove_if(m_hand.collections.begin(), m_hand.collections.end(),
                                                [](const CHand::CCollection& c) { return c.amount <= 0; }),
                                 m_hand.collections.end());
        if (m_hand.collections.empty()) Fail(line, "the hand names no winner beyond the bet that went back");
    }
    if (statedRake) {
        m_hand.rake = *statedRake;
    } else {
        // Summed anew, as takes may have shrunk since `stated`: a pot of 11 and a corrected take
        // of 10 give a rake of 1.
        const HandAmount rake = replay.total - collected();
        // The pot check below warns of winners who take more than the pot.
        m_hand.rake = std::max<HandAmount>(0, rake);
    }
    // Comes after the takes and the rake are settled. The warnings concern the whole hand, so they
    // share the one line passed in.
    for (const std::string& w : CPotAccounting::Apply(m_hand)) m_warnings.emplace_back(line, w);
}

} // namespace potflow

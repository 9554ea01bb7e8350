/*
 * Reads poker hands written as TOML tables and rebuilds each by replaying its actions. A big text
 * is cut into pieces parsed side by side, else it is scanned for deep nesting and parsed whole;
 * the tables are then ordered and read on worker threads. For each, CPhhHand fixes the money
 * format, builds seats and posts, replays the streets, has the pots worked out and settles the
 * winners, as each step uses the one before. A malformed field throws CHandReadError, which costs
 * that one hand and becomes a message. Tables point into the parsed TOML, which must outlive them.
 */
#include "hands/PhhReader.h"

#include "hands/HandLegality.h"
#include "hands/HandReadError.h"
#include "hands/HandWorkers.h"
#include "hands/PotAccounting.h"
#include "hands/Showdown.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace potflow {

namespace {

// Variants without a board are listed so that the refusal can name the game. Their game value is a
// filler that Read never copies, as it fails on board == false first.
struct CVariant {
    const char* code;
    const char* name;
    bool board;
    CHand::Game game;
    CHand::Limit limit;
    bool hiLo;
};

const CVariant kVariants[] = {
    {"NT", "no-limit Texas hold'em", true, CHand::Game::Holdem, CHand::Limit::NoLimit, false},
    {"FT", "fixed-limit Texas hold'em", true, CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
    {"PT", "pot-limit Texas hold'em", true, CHand::Game::Holdem, CHand::Limit::PotLimit, false},
    {"NS", "no-limit short-deck hold'em", true, CHand::Game::ShortDeckHoldem, CHand::Limit::NoLimit, false},
    {"PO", "pot-limit Omaha", true, CHand::Game::Omaha, CHand::Limit::PotLimit, false},
    {"NO", "no-limit Omaha", true, CHand::Game::Omaha, CHand::Limit::NoLimit, false},
    {"FO", "fixed-limit Omaha", true, CHand::Game::Omaha, CHand::Limit::FixedLimit, false},
    {"FO/8", "fixed-limit Omaha hi/lo eight or better", true, CHand::Game::Omaha, CHand::Limit::FixedLimit, true},
    {"PO/8", "pot-limit Omaha hi/lo eight or better", true, CHand::Game::Omaha, CHand::Limit::PotLimit, true},
    {"P5O", "pot-limit five-card Omaha", true, CHand::Game::FiveCardOmaha, CHand::Limit::PotLimit, false},
    {"F7S", "fixed-limit seven card stud", false, CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
    {"F7S/8", "fixed-limit seven card stud hi/lo eight or better", false, CHand::Game::Holdem,
     CHand::Limit::FixedLimit, true},
    {"FR", "fixed-limit razz", false, CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
    {"N2L1D", "no-limit 2-7 single draw", false, CHand::Game::Holdem, CHand::Limit::NoLimit, false},
    {"F2L3D", "fixed-limit 2-7 triple draw", false, CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
    {"FB", "fixed-limit badugi", false, CHand::Game::Holdem, CHand::Limit::FixedLimit, false},
    {"N5CD", "no-limit five card draw", false, CHand::Game::Holdem, CHand::Limit::NoLimit, false},
};

// The line is given as 0: ReadTable reports the line of the hand's table instead, and Replay puts
// the action's number and text in front of the reason.
[[noreturn]] void Fail(const std::string& text) { throw CHandReadError(0, text); }

// The decimal text of a TOML number as the file writes it: integers exactly; a float by the
// shortest decimal that reads back as the same double, which is the file's own text (less
// trailing zeros) whenever it has at most 15 significant digits. A float of more digits cannot be
// told from its neighbours, and is refused rather than read as another amount.
std::string NumberText(const toml::node& node, std::string_view field)
{
    if (node.is_integer()) return std::to_string(node.as_integer()->get());
    if (!node.is_floating_point()) Fail("\"" + std::string(field) + "\" holds a value that is not a number");
    // Infinity and NaN are both refused here, so fields where inf means unknown must be tested
    // with IsUnknown first.
    const double x = node.as_floating_point()->get();
    if (!std::isfinite(x)) Fail("\"" + std::string(field) + "\" holds a number that is not finite");
    if (std::fabs(x) > 1e18) Fail("\"" + std::string(field) + "\" holds an absurd amount");
    // Fixed notation keeps exponents out of the text, so that DecimalsOfNumber can count the
    // places after the point. 64 characters hold any whole part up to 1e18; a tiny value such as
    // 1e-300 needs some 300 places, does not fit and is refused through the error code.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (error != std::errc()) Fail("\"" + std::string(field) + "\" holds a number that cannot be written");
    std::string text(buffer, end);
    // Trailing zeros of a whole number are no digits of precision ("1000000000000000" is 1e15).
    std::string_view digits = text;
    if (digits.find('.') == std::string_view::npos)
        while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
    // Zeros before the first other digit are not counted: 0.0025 has two significant digits, 100.5
    // has four. 0.30000000000000004 has seventeen and is refused.
    int significant = 0;
    bool leading = true;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        if (c != '0') leading = false;
        if (!leading) ++significant;
    }
    if (significant > 15)
        Fail("\"" + std::string(field) + "\" holds " + text + ", a number of more digits than can be read exactly");
    return text;
}

// Decimals a TOML number is written with: integers none, floats their digits after the point.
int DecimalsOfNumber(const toml::node& node, std::string_view field)
{
    // A float's trailing zeros are already gone: 2.50 comes back as "2.5" and gives 1, 247.25
    // gives 2. Money makes up for this where a currency is written with cents.
    const std::string text = NumberText(node, field);
    const auto dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// Only positive infinity means unknown. -inf and nan give false here and are then refused by
// NumberText.
bool IsUnknown(const toml::node& node)
{
    return node.is_floating_point() && std::isinf(node.as_floating_point()->get()) && node.as_floating_point()->get() > 0;
}

// Reads one hand from one table. m_money is the state its methods share: Money fills it from the
// whole table and both Amount methods parse by it, so Money must run before any amount is
// converted.
class CPhhHand {
public:
    CPhhHand(const toml::table& table) : m_table(table) {}
    CHand Read(std::vector<std::string>& warnings);

private:
    HandAmount Amount(const toml::node& node, std::string_view field, bool negative = false) const;
    HandAmount Amount(std::string_view text) const;
    // The amounts of an array field, one per player; inf (unknown) where `unknown` allows it,
    // given as nothing.
    std::vector<std::optional<HandAmount>> Values(const char* key, std::size_t count, bool negative = false,
                                                  bool unknown = false) const;
    std::vector<HandAmount> Amounts(const char* key, std::size_t count, bool negative = false) const;
    const toml::array* Array(const char* key) const;
    std::optional<std::int64_t> Integer(const char* key) const;
    std::optional<std::string> Text(const char* key) const;
    int Player(std::string_view token, std::size_t count) const;
    void Money(std::size_t actions);
    void Replay(CHand& hand, const toml::array& actions, std::vector<std::string>& warnings);
    void Winners(CHand& hand, std::vector<std::string>& warnings);

    const toml::table& m_table;
    CMoneyFormat m_money;
};

HandAmount CPhhHand::Amount(const toml::node& node, std::string_view field, bool negative) const
{
    // The sign is taken off before the parse and put back after it. With negative set, -5 gives
    // minus the value of "5"; without it the same text fails the hand.
    std::string text = NumberText(node, field);
    const bool minus = !text.empty() && text[0] == '-';
    if (minus) text.erase(0, 1);
    const auto v = m_money.Parse(text);
    if (!v || (minus && !negative))
        Fail("\"" + std::string(field) + "\" holds " + (minus ? "-" : "") + text + ", an amount negative or absurd");
    return minus ? -*v : *v;
}

HandAmount CPhhHand::Amount(std::string_view text) const
{
    const auto v = m_money.Parse(text);
    if (!v) Fail("\"" + std::string(text) + "\" is not an amount, or an absurd one");
    return *v;
}

const toml::array* CPhhHand::Array(const char* key) const
{
    // An absent field gives null and leaves the decision to the caller, while a field of another
    // type refuses the hand.
    const toml::node* node = m_table.get(key);
    if (!node) return nullptr;
    const toml::array* array = node->as_array();
    if (!array) Fail(std::string("the field \"") + key + "\" is not an array");
    return array;
}

std::optional<std::int64_t> CPhhHand::Integer(const char* key) const
{
    const toml::node* node = m_table.get(key);
    if (!node) return std::nullopt;
    if (!node->is_integer()) Fail(std::string("the field \"") + key + "\" is not a whole number");
    return node->as_integer()->get();
}

std::optional<std::string> CPhhHand::Text(const char* key) const
{
    const toml::node* node = m_table.get(key);
    if (!node) return std::nullopt;
    if (!node->is_string()) Fail(std::string("the field \"") + key + "\" is not text");
    return node->as_string()->get();
}

std::vector<std::optional<HandAmount>> CPhhHand::Values(const char* key, std::size_t count, bool negative,
                                                        bool unknown) const
{
    const toml::array* array = Array(key);
    if (!array) return {};
    // The arrays run parallel to the players: entry i belongs to player i. Another length would
    // put amounts on the wrong player, so it fails. An absent field gives an empty vector, which
    // callers must not index.
    if (array->size() != count)
        Fail(std::string(key) + " holds " + std::to_string(array->size()) + " values for " + std::to_string(count) +
             " players");
    std::vector<std::optional<HandAmount>> values;
    for (const toml::node& n : *array) {
        // IsUnknown is asked first, since Amount would refuse the infinity. With unknown false an
        // inf goes on to Amount and fails the hand.
        if (unknown && IsUnknown(n)) values.push_back(std::nullopt);
        else values.push_back(Amount(n, key, negative));
    }
    return values;
}

std::vector<HandAmount> CPhhHand::Amounts(const char* key, std::size_t count, bool negative) const
{
    std::vector<HandAmount> amounts;
    // Values is called without its unknown flag, so no entry is empty and each can be
    // dereferenced.
    for (const auto& v : Values(key, count, negative)) amounts.push_back(*v);
    return amounts;
}

int CPhhHand::Player(std::string_view token, std::size_t count) const
{
    // At most three digits may follow the p, which keeps k far inside an int. "p3" gives 2, an
    // index into the seats; "p0" and numbers above count fail below.
    if (token.size() < 2 || token[0] != 'p' || token.size() > 4) Fail("\"" + std::string(token) + "\" is not a player");
    int k = 0;
    for (char c : token.substr(1)) {
        if (c < '0' || c > '9') Fail("\"" + std::string(token) + "\" is not a player");
        k = k * 10 + (c - '0');
    }
    if (k < 1 || static_cast<std::size_t>(k) > count) Fail("there is no player " + std::string(token));
    return k - 1;
}

// Fixes the scale before amounts are parsed: it goes over the amounts as text, takes the greatest
// number of decimals and sets m_money by it. A new field that holds money must be added to these
// lists, or its decimals do not count towards the unit.
void CPhhHand::Money(std::size_t)
{
    // The unit is the finest any amount of the hand is written in.
    int decimals = 0;
    for (const char* key : {"antes", "blinds_or_straddles", "starting_stacks", "finishing_stacks", "winnings"}) {
        if (const toml::array* a = Array(key))
            for (const toml::node& n : *a)
                if (!IsUnknown(n)) decimals = std::max(decimals, DecimalsOfNumber(n, key));
    }
    for (const char* key : {"min_bet", "small_bet", "big_bet", "bring_in", "_rake"})
        if (const toml::node* n = m_table.get(key)) decimals = std::max(decimals, DecimalsOfNumber(*n, key));
    if (const toml::array* actions = Array("actions")) {
        // Action text is scanned by shape, not by meaning: a word of digits and points only is
        // taken as an amount. Entries that are not text are passed over here, since Replay fails
        // on them with the action's number.
        for (const toml::node& n : *actions) {
            const auto s = n.value<std::string>();
            if (!s) continue;
            std::istringstream in(*s);
            std::string word;
            while (in >> word) {
                if (word[0] == '#') break;
                if (word.find_first_not_of("0123456789.") == std::string::npos)
                    decimals = std::max(decimals, CMoneyFormat::DecimalsOf(word));
            }
        }
    }
    if (decimals > 4) Fail("an amount has more than four decimals");
    m_money.thousands = true;
    // A stated symbol wins over the one looked up from the currency code. A code outside the map
    // leaves the symbol empty, but still marks the hand as money rather than chips.
    if (const auto symbol = Text("currency_symbol")) m_money.symbol = *symbol;
    if (const auto currency = Text("currency")) {
        m_money.currency = *currency;
        if (m_money.symbol.empty()) {
            static const std::map<std::string, std::string> kSymbols = {
                {"USD", "$"}, {"EUR", "\xe2\x82\xac"}, {"GBP", "\xc2\xa3"}, {"INR", "\xe2\x82\xb9"}};
            const auto it = kSymbols.find(*currency);
            if (it != kSymbols.end()) m_money.symbol = it->second;
        }
    }
    // Money of a currency is counted in cents and written with them: "$247.10", "$3.00", never
    // "$247.1"; chips are written whole where they are ("1,500", "2.5").
    const bool currency = !m_money.symbol.empty() || !m_money.currency.empty();
    // Stacks of 247.1 and 3 give decimals 1; with a currency this becomes 2, for chips it stays 1.
    // Three or four decimals are kept in either case.
    if (decimals == 1 && currency) decimals = 2;
    m_money.decimals = decimals;
    m_money.wholeWithoutDecimals = decimals == 0 || !currency;
    // Money is grouped in thousands as it is written everywhere ("$1,500.00"); chips from 10,000
    // up, as players read stacks ("9500", "2,275,000").
    m_money.groupFromTenThousand = !currency;
}

// Turns the action texts into streets, actions and shows. Two sums are kept for each player:
// streetTotal, what is in on this street, settles calls and raises, and committed, what is in over
// the whole hand, settles how much of the stack is left. The posts must already be in the hand,
// since both sums start from them.
void CPhhHand::Replay(CHand& hand, const toml::array& actions, std::vector<std::string>& warnings)
{
    const std::size_t n = hand.seats.size();
    std::vector<HandAmount> streetTotal(n, 0), committed(n, 0);
    std::vector<bool> folded(n, false);
    // An ante leaves the stack but is no part of the bet to match. With blinds of 1 and 2 and an
    // ante of 1 each, the big blind has committed 3 but a streetTotal of 2, and a player without a
    // blind owes 2 to call.
    for (const CHand::CPost& p : hand.posts) {
        committed[p.player] += p.amount;
        if (p.kind != CHand::PostKind::Ante && p.kind != CHand::PostKind::BigBlindAnte &&
            p.kind != CHand::PostKind::ButtonAnte)
            streetTotal[p.player] += p.amount;
    }
    // Actions are appended to the last street, so one must exist before any board card is dealt.
    hand.streets.emplace_back();
    std::size_t index = 0;
    for (const toml::node& node : actions) {
        // Entries holding only a comment are counted too, so that the number in an error is the
        // entry's place in the file's array, from 1.
        ++index;
        const auto text = node.value<std::string>();
        if (!text) Fail("action " + std::to_string(index) + " is not text");
        const std::string where = "action " + std::to_string(index) + " \"" + *text + "\": ";
        std::vector<std::string> words;
        {
            std::istringstream in(*text);
            std::string w;
            while (in >> w) {
                if (w[0] == '#') break;
                words.push_back(w);
            }
        }
        if (words.empty()) continue;
        try {
            if (words[0] == "d") {
                if (words.size() < 2) Fail("a deal without what is dealt");
                if (words[1] == "dh") {
                    if (words.size() < 3) Fail("hole cards dealt to nobody");
                    const int p = Player(words[2], n);
                    const auto cards = CCard::ParseList(words.size() > 3 ? words[3] : "");
                    if (!cards) Fail("the hole cards cannot be read");
                    // Cards are appended, so that several deals to one player add up.
                    auto& hole = hand.seats[p].holeCards;
                    hole.insert(hole.end(), cards->begin(), cards->end());
                    hand.seats[p].dealtIn = true;
                } else if (words[1] == "db") {
                    const auto cards = CCard::ParseList(words.size() > 2 ? words[2] : "");
                    if (!cards || cards->empty()) Fail("the board cards cannot be read");
                    for (const CCard& c : *cards)
                        if (!c.Known()) Fail("a board card is unknown");
                    // The street follows from the number of cards already out and the number now
                    // dealt: 0 and 3 make the flop, 3 and 1 the turn, 4 and 1 the river. Any other
                    // pair fails, such as a flop dealt in parts or a sixth card.
                    std::vector<CCard> board = hand.Board();
                    CHand::CStreet street;
                    if (board.empty() && cards->size() == 3) street.kind = CHand::StreetKind::Flop;
                    else if (board.size() == 3 && cards->size() == 1) street.kind = CHand::StreetKind::Turn;
                    else if (board.size() == 4 && cards->size() == 1) street.kind = CHand::StreetKind::River;
                    else Fail("the board does not follow the streets before it");
                    street.cards = *cards;
                    board.insert(board.end(), cards->begin(), cards->end());
                    street.board = board;
                    hand.streets.push_back(std::move(street));
                    // Betting starts anew on each street, so the totals to match go back to zero.
                    // committed stays as it is, since chips from earlier streets have left the
                    // stack.
                    std::fill(streetTotal.begin(), streetTotal.end(), 0);
                } else {
                    Fail("unknown deal \"" + words[1] + "\"");
                }
                continue;
            }
            const int p = Player(words[0], n);
            if (words.size() < 2) Fail("an action without a verb");
            const std::string& verb = words[1];
            if (verb == "sm") {
                // "pN sm CARDS" shows those cards, "pN sm -" the cards dealt; "pN sm" alone mucks.
                CHand::CShow show;
                show.player = p;
                if (words.size() > 2 && words[2] != "-") {
                    const auto cards = CCard::ParseList(words[2]);
                    if (!cards) Fail("the shown cards cannot be read");
                    show.cards = *cards;
                    bool known = true;
                    // Shown cards replace the hole cards only when all of them are known, so that
                    // a show with an unknown card does not wipe out what the deal gave.
                    for (const CCard& c : *cards) known = known && c.Known();
                    if (known) hand.seats[p].holeCards = *cards;
                } else if (words.size() > 2) {
                    show.cards = hand.seats[p].holeCards;
                } else {
                    show.mucked = true;
                }
                hand.showdown.push_back(show);
                continue;
            }
            if (verb == "sd") Fail("a draw, in a game with a board");
            if (folded[p]) Fail(hand.seats[p].name + " acts after folding");
            // The bet to match is the largest street total, blinds included. left is reckoned from
            // committed, so antes and earlier streets are taken off as well.
            HandAmount currentBet = 0;
            for (HandAmount t : streetTotal) currentBet = std::max(currentBet, t);
            const HandAmount left = hand.seats[p].stack - committed[p];
            CHand::CAction action;
            action.player = p;
            if (verb == "f") {
                action.kind = CHand::ActionKind::Fold;
                folded[p] = true;
            } else if (verb == "cc") {
                // With 6 to match, 2 in and 3 left, the player owes 4, puts in 3 and is all-in.
                // Owing nothing makes the same verb a check, which is not marked all-in.
                const HandAmount owed = std::max<HandAmount>(0, currentBet - streetTotal[p]);
                action.amount = std::min(owed, left);
                action.kind = action.amount > 0 ? CHand::ActionKind::Call : CHand::ActionKind::Check;
                action.allIn = action.amount > 0 && action.amount == left;
            } else if (verb == "cbr") {
                if (words.size() < 3) Fail("a bet without its amount");
                // The file gives the total for the street, not the chips added: "cbr 12" by a
                // player with 2 in adds 10. A total no higher than the player's own would add
                // nothing, and fails.
                const HandAmount to = Amount(words[2]);
                if (to <= streetTotal[p]) Fail("a raise to no more than the player has in");
                action.amount = to - streetTotal[p];
                if (action.amount > left)
                    Fail(hand.seats[p].name + " bets more than the stack of " + m_money.Format(hand.seats[p].stack));
                // Blinds count as a bet, so with blinds posted the first cbr before the flop is a
                // raise. On a later street the totals start at zero and the first one is a bet.
                action.kind = currentBet > 0 ? CHand::ActionKind::Raise : CHand::ActionKind::Bet;
                action.allIn = action.amount == left;
            } else {
                Fail("unknown action \"" + verb + "\"");
            }
            streetTotal[p] += action.amount;
            committed[p] += action.amount;
            // Taken after the sums have moved, so it is what the player has in on this street once
            // the action is done.
            action.total = streetTotal[p];
            hand.streets.back().actions.push_back(action);
        } catch (const CHandReadError& e) {
            throw CHandReadError(0, where + e.what());
        }
    }
    (void)warnings;
}

// Settles who took the pot from three accounts in turn: finishing stacks, stated winnings and last
// the showdown. A stated account is adopted only if it fits hand.totalPot and hand.pots, which
// have to be worked out before this is called.
void CPhhHand::Winners(CHand& hand, std::vector<std::string>& warnings)
{
    const std::size_t n = hand.seats.size();
    const CPotAccounting::CResult replay = CPotAccounting::Replay(hand);
    // What a player took from the pot, from finishing stacks (stack left plus takings) or from the
    // winnings the file states: the table's own account, believed when it shares out the whole
    // pot. Takings of less are believed as the pot after a rake when only players still in take
    // chips.
    auto explained = [&](const std::vector<HandAmount>& takings, HandAmount& rake) {
        HandAmount sum = 0;
        bool takersStillIn = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (takings[i] < 0) return false;
            sum += takings[i];
            if (takings[i] == 0) continue;
            bool in = false;
            // Being eligible for one pot of several is enough: a short stack that is all-in may be
            // in the main pot only and still takes chips from it.
            for (const CHand::CPot& pot : hand.pots)
                in = in || std::find(pot.eligible.begin(), pot.eligible.end(), static_cast<int>(i)) != pot.eligible.end();
            takersStillIn = takersStillIn && in;
        }
        if (sum == hand.totalPot) {
            rake = 0;
            return true;
        }
        // With a pot of 100, takings of 95 by players still in leave a rake of 5. Takings of 0 or
        // of more than the pot explain nothing, and neither do 95 of which a player no longer in
        // has a share.
        if (sum == 0 || sum > hand.totalPot || !takersStillIn) return false;
        rake = hand.totalPot - sum;
        return true;
    };
    auto adopt = [&](const std::vector<HandAmount>& takings, HandAmount rake) {
        // Replaces a rake read from the file by the one that the adopted takings imply.
        hand.rake = rake;
        for (std::size_t i = 0; i < n; ++i)
            if (takings[i] > 0) hand.collections.push_back({static_cast<int>(i), takings[i], -1, 0, false});
    };
    HandAmount rake = 0;
    std::string stated;
    if (m_table.get("finishing_stacks")) {
        stated = "finishing stacks";
        const auto finishing = Values("finishing_stacks", n, false, true);
        std::vector<HandAmount> takings(n);
        bool known = true;
        for (std::size_t i = 0; i < n; ++i) {
            // One unknown figure spoils the whole account, since the sum over all players is what
            // gets tested. A player who began with 100, put in 40 and finished with 140 took 140 -
            // 60 = 80.
            known = known && finishing[i] && !hand.seats[i].stackUnknown;
            if (known) takings[i] = *finishing[i] - (hand.seats[i].stack - replay.committed[i]);
        }
        if (known && explained(takings, rake)) return adopt(takings, rake);
    }
    if (m_table.get("winnings")) {
        stated += stated.empty() ? "winnings" : " and winnings";
        // Winnings are taken as gross amounts collected, with no stack to subtract; a list of net
        // results with negative entries fails the hand in Amounts.
        const auto winnings = Amounts("winnings", n);
        if (explained(winnings, rake)) return adopt(winnings, rake);
    }
    if (!stated.empty())
        warnings.push_back("the " + stated + " the file states agree neither with the actions nor with a rake taken "
                           "from the pot of " + m_money.Format(hand.totalPot) + "; the winners are worked out from the showdown");
    hand.collections = CShowdown::Award(hand);
    if (hand.collections.empty()) warnings.push_back("nobody eligible showed cards: the winner cannot be told");
}

// The order of the steps matters: Money before the first amount, seats before posts, posts before
// Replay, and the pots before Winners. A field that breaks a rule throws, and the half-built hand
// is dropped.
CHand CPhhHand::Read(std::vector<std::string>& warnings)
{
    const auto variant = Text("variant");
    if (!variant) Fail("the hand names no variant");
    const CVariant* v = nullptr;
    for (const CVariant& candidate : kVariants)
        if (*variant == candidate.code) v = &candidate;
    if (!v) Fail("the variant \"" + *variant + "\" is not one Potflow knows");
    if (!v->board)
        Fail("the variant \"" + *variant + "\" (" + v->name +
             ") is a game without a board; Potflow draws games with a board");

    const toml::array* actions = Array("actions");
    if (!actions) Fail("the hand has no actions");
    const toml::array* stacks = Array("starting_stacks");
    if (!stacks || stacks->size() < 2 || stacks->size() > 23) Fail("the hand needs starting stacks for 2 to 23 players");
    const std::size_t n = stacks->size();
    Money(actions->size());

    CHand hand;
    hand.site = CHand::Site::Phh;
    hand.gameText = *variant;
    hand.game = v->game;
    hand.limit = v->limit;
    hand.hiLo = v->hiLo;
    hand.money = m_money;

    // Stacks written inf are unknown: such a player is never all-in.
    const auto stackValues = Values("starting_stacks", n, false, true);
    std::vector<HandAmount> stackOf(n);
    // An unknown stack becomes kUnknownStack, so that the arithmetic on stacks needs no special
    // case. stackUnknown on the seat records it for Winners, which must not reckon takings from
    // such a figure.
    for (std::size_t i = 0; i < n; ++i) stackOf[i] = stackValues[i] ? *stackValues[i] : kUnknownStack;
    std::vector<HandAmount> antes = Amounts("antes", n);
    // A negative entry is a blind posted that is no straddle (a missed blind posted, a new
    // player's blind): live money of that size.
    std::vector<HandAmount> blinds = Amounts("blinds_or_straddles", n, true);
    // An absent field means that nobody posts. The vectors are filled up to n because they are
    // indexed by player and searched for a maximum below, which an empty one does not have.
    if (antes.empty()) antes.assign(n, 0);
    if (blinds.empty()) blinds.assign(n, 0);
    // Heads-up, the button (the second player) posts the small blind and the first the big, and
    // the antes are reversed as the blinds are.
    if (n == 2) {
        // Written blinds of 1 and 2 become 2 for p1 and 1 for p2. From here on entry i is what
        // player i posts, and rank below follows the same reversal.
        std::swap(blinds[0], blinds[1]);
        std::swap(antes[0], antes[1]);
    }

    std::vector<std::string> names;
    if (const toml::array* players = Array("players")) {
        if (players->size() != n) Fail("players holds " + std::to_string(players->size()) + " names for " +
                                        std::to_string(n) + " players");
        for (const toml::node& p : *players) {
            const auto name = p.value<std::string>();
            if (!name || !p.is_string()) Fail("the field \"players\" holds a name that is not text");
            names.push_back(*name);
        }
    }
    std::vector<int> seatNumbers;
    if (const toml::array* seats = Array("seats")) {
        // A list of another length is ignored rather than refused, and the players are numbered 1
        // to n instead. The number 0 may occur more than once; only numbers above 0 must differ.
        if (seats->size() == n) {
            for (const toml::node& s : *seats) {
                if (!s.is_integer() || s.as_integer()->get() < 0 || s.as_integer()->get() > 1000)
                    Fail("the field \"seats\" holds a value that is not a seat number");
                const int number = static_cast<int>(s.as_integer()->get());
                // Two players in one seat: the order of play, the button and the blinds would be
                // worked out from a table that cannot be.
                if (number > 0 && std::find(seatNumbers.begin(), seatNumbers.end(), number) != seatNumbers.end())
                    Fail("the field \"seats\" gives seat " + std::to_string(number) + " to two players");
                seatNumbers.push_back(number);
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        CHand::CSeat seat;
        seat.seatNumber = seatNumbers.empty() ? static_cast<int>(i) + 1 : seatNumbers[i];
        seat.name = names.empty() ? "p" + std::to_string(i + 1) : names[i];
        seat.stack = stackOf[i];
        seat.stackUnknown = !stackValues[i];
        hand.seats.push_back(seat);
    }
    const std::int64_t seatCount = Integer("seat_count").value_or(static_cast<std::int64_t>(n));
    if (seatCount < 0 || seatCount > 1000) Fail("the field \"seat_count\" is not a number of seats");
    hand.seatCount = static_cast<int>(seatCount);
    // The last player listed is the button, heads-up as well.
    hand.buttonSeat = hand.seats.back().seatNumber;

    // Tells one ante for the table from an ante by each player. With blinds 1, 2, 0 and antes 0,
    // 2, 0 the second player's post is a BigBlindAnte; with antes 0, 0, 2 the third player, last
    // and without a blind, posts a ButtonAnte.
    int nonZeroAntes = 0;
    for (HandAmount a : antes) nonZeroAntes += a > 0;
    const HandAmount biggestBlind = *std::max_element(blinds.begin(), blinds.end());
    for (std::size_t i = 0; i < n; ++i) {
        if (antes[i] > 0) {
            // A stack shorter than the ante puts in what it has and is all-in, while hand.ante and
            // the last value of the post keep the full size asked.
            const HandAmount amount = std::min(antes[i], stackOf[i]);
            // One ante for the table, posted by the big blind or by the button.
            CHand::PostKind kind = CHand::PostKind::Ante;
            if (nonZeroAntes == 1 && blinds[i] > 0 && blinds[i] == biggestBlind) kind = CHand::PostKind::BigBlindAnte;
            else if (nonZeroAntes == 1 && n > 2 && i == n - 1) kind = CHand::PostKind::ButtonAnte;
            hand.posts.push_back({static_cast<int>(i), kind, amount, amount == stackOf[i], 0, antes[i]});
            hand.ante = std::max(hand.ante, antes[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (blinds[i] == 0) continue;
        const HandAmount due = blinds[i] < 0 ? -blinds[i] : blinds[i];
        // The ante goes in first and shortens what is left for the blind: a stack of 3 with an
        // ante of 1 and a blind of 5 posts 2 and is all-in.
        HandAmount anteIn = 0;
        for (const CHand::CPost& p : hand.posts)
            if (p.player == static_cast<int>(i)) anteIn += p.amount;
        const HandAmount amount = std::min(due, stackOf[i] - anteIn);
        // Rank 0 is the small blind, 1 the big, and higher ranks are straddles. Heads-up the
        // second player has rank 0. A negative entry is an extra blind whatever its place.
        const std::size_t rank = n == 2 ? (i == 1 ? 0 : 1) : i;
        const CHand::PostKind kind = blinds[i] < 0 ? CHand::PostKind::ExtraBlind
                                     : rank == 0   ? CHand::PostKind::SmallBlind
                                     : rank == 1   ? CHand::PostKind::BigBlind
                                                   : CHand::PostKind::Straddle;
        // The stakes take the full size due, and take it before an empty post is skipped, so that
        // a short stack in the blinds does not lower the stakes shown.
        if (kind == CHand::PostKind::SmallBlind) hand.smallBlind = due;
        if (kind == CHand::PostKind::BigBlind) hand.bigBlind = due;
        // A player all-in on the ante posts no blind at all.
        if (amount <= 0) continue;
        hand.posts.push_back({static_cast<int>(i), kind, amount, amount == stackOf[i] - anteIn, 0, due});
    }
    hand.stakesText = m_money.Format(hand.smallBlind) + "/" + m_money.Format(hand.bigBlind);

    if (const toml::node* id = m_table.get("hand")) {
        if (id->is_integer()) hand.handId = std::to_string(id->as_integer()->get());
        else if (id->is_string()) hand.handId = id->as_string()->get();
        else Fail("the field \"hand\" is neither a whole number nor text");
    }
    if (const toml::node* t = m_table.get("table")) {
        if (t->is_integer()) hand.table = std::to_string(t->as_integer()->get());
        else if (t->is_string()) hand.table = t->as_string()->get();
        else Fail("the field \"table\" is neither a whole number nor text");
    }
    if (const auto e = Text("event")) hand.tournamentId = *e;
    {
        // The date is built from the largest part down: a month counts only with a year and a day
        // only with both, so that a lone number cannot be taken for another part. A time of day
        // may stand without a date.
        std::string time;
        const auto year = Integer("year");
        const auto month = Integer("month");
        const auto day = Integer("day");
        auto two = [](std::int64_t x) { return (x >= 0 && x < 10 ? "0" : "") + std::to_string(x); };
        if (year) time = std::to_string(*year);
        if (year && month) time += "/" + two(*month);
        if (year && month && day) time += "/" + two(*day);
        if (const toml::node* clock = m_table.get("time")) {
            const auto* t = clock->as_time();
            if (!t) Fail("the field \"time\" is not a time of day");
            const toml::time v = t->get();
            time += (time.empty() ? "" : " ") + two(v.hour) + ":" + two(v.minute) + ":" + two(v.second);
        }
        if (const auto zone = Text("time_zone_abbreviation")) time += " " + *zone;
        hand.time = time;
    }

    // Potflow's own field: the rake of a hand it wrote, so that winnings after rake add up.
    if (const toml::node* rake = m_table.get("_rake")) hand.rake = Amount(*rake, "_rake");
    // The posts must be complete here, and Replay must have filled the streets before the pots are
    // worked out, as Winners measures the stated takings against those pots.
    Replay(hand, *actions, warnings);
    for (const std::string& w : CPotAccounting::Apply(hand)) warnings.push_back(w);
    Winners(hand, warnings);
    return hand;
}

// The key is empty when the file itself is the hand. The pointer does not own the table, so the
// root it points into has to stay alive and in place.
struct CTable {
    std::string key;
    const toml::table* table;
};

// Tables numbered (up to 17 digits) come first, by number, then the others by name.
bool TableOrder(long long numberA, const std::string& keyA, long long numberB, const std::string& keyB)
{
    // A number below 0 means that the key is no number; when just one of the two is such, the
    // other goes first. Equal numbers fall back to the key as text, so "01" goes before "1".
    if ((numberA < 0) != (numberB < 0)) return numberA >= 0;
    return numberA != numberB ? numberA < numberB : keyA < keyB;
}

long long TableNumber(const std::string& k)
{
    long long number = 0;
    // Seventeen digits fit a long long, so the sum below cannot overflow. An empty, longer or
    // partly non-digit key gives -1, which a key of digits cannot give.
    bool digits = !k.empty() && k.size() < 18;
    for (char c : k) {
        if (c < '0' || c > '9') digits = false;
        else if (digits) number = number * 10 + (c - '0');
    }
    return digits ? number : -1;
}

bool TableBefore(const std::string& a, const std::string& b) { return TableOrder(TableNumber(a), a, TableNumber(b), b); }

// The hands of a parsed file: the file itself, or its tables [1], [2]... in numeric order.
std::vector<CTable> HandTables(const toml::table& root)
{
    std::vector<CTable> tables;
    // A variant or actions at the top level make the whole file one hand; tables inside it are
    // then its parts and not further hands.
    if (root.contains("actions") || root.contains("variant")) {
        tables.push_back({"", &root});
        return tables;
    }
    std::vector<std::pair<long long, CTable>> numbered;
    for (const auto& [key, node] : root) {
        const toml::table* t = node.as_table();
        // Values that are no table are passed over. A table that holds no hand is kept, and Read
        // refuses it with a message of its own.
        if (!t) continue;
        const std::string k(key.str());
        // Tables numbered beyond 17 digits sort after the numbered ones, by name.
        numbered.push_back({TableNumber(k), {k, t}});
    }
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) {
        return TableOrder(a.first, a.second.key, b.first, b.second.key);
    });
    for (auto& [number, t] : numbered) tables.push_back(t);
    return tables;
}

// Keys of a hand are one word; a TOML parser makes a table for each part of a dotted key or table
// header, one inside the other, and parts by the thousand exhaust its stack. The text is scanned
// for keys (outside strings and comments) before it is parsed: a key of more than kMaxKeyParts
// parts, or keys and brackets nested deeper than kMaxNesting, refuse the file with the line.
constexpr int kMaxKeyParts = 64;
constexpr int kMaxNesting = 256;

struct CDepthProblem {
    int line = 0;
    std::string text;
};

// Walks the text once: key tells whether a key or a value is being read, open holds the brackets
// not yet closed, and nesting is the depth they add up to. It does not judge whether the TOML is
// valid: a bracket that closes nothing is passed over and left to the parser.
std::optional<CDepthProblem> NestingProblem(std::string_view text)
{
    int line = 1;
    bool key = true;      // reading a key (else a value)
    int parts = 1;        // parts of the key being read
    int keyParts = 0;     // parts of the last key, for the inline table that may be its value
    std::vector<char> open;
    std::vector<int> depthOf; // nesting that each open bracket adds
    int nesting = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            // A line break starts a new key only outside brackets; inside an array or inline table
            // the state carries over to the next line.
            if (open.empty()) {
                key = true;
                parts = 1;
            }
            continue;
        }
        if (c == '#') {
            while (i + 1 < size && text[i + 1] != '\n') ++i;
            continue;
        }
        // Strings are skipped in keys as in values, since points, brackets and # inside them are
        // plain text. Three quotes in a row open a string that may span lines.
        if (c == '"' || c == '\'') {
            const bool multi = i + 2 < size && text[i + 1] == c && text[i + 2] == c;
            i += multi ? 3 : 1;
            for (; i < size; ++i) {
                if (text[i] == '\n') ++line;
                // In a double-quoted string a backslash takes the next character with it, so an
                // escaped quote does not end the string; between single quotes it is an ordinary
                // character. The character skipped may be a line break, which still has to be
                // counted.
                if (c == '"' && text[i] == '\\') {
                    if (i + 1 < size && text[i + 1] == '\n') ++line;
                    ++i;
                    continue;
                }
                if (text[i] == c && (!multi || (i + 2 < size && text[i + 1] == c && text[i + 2] == c))) {
                    if (multi) {
                        i += 2;
                        while (i + 1 < size && text[i + 1] == c) ++i; // up to two quotes end the string's text
                    }
                    break;
                }
                if (!multi && text[i] == '\n') break; // an unended string: left to the parser
            }
            continue;
        }
        if (key) {
            if (c == '.') {
                if (++parts > kMaxKeyParts)
                    return CDepthProblem{line, "a key of more than " + std::to_string(kMaxKeyParts) + " parts"};
                if (nesting + parts > kMaxNesting)
                    return CDepthProblem{line, "tables nested more than " + std::to_string(kMaxNesting) + " deep"};
            } else if (c == '=') {
                key = false;
                keyParts = parts;
                parts = 1;
            } else if (c == '}' && !open.empty() && open.back() == '{') {
                // A closing brace where a key is expected ends an inline table such as an empty
                // one. Its depth is taken off here, or it would count for the rest of the text.
                nesting -= depthOf.back();
                open.pop_back();
                depthOf.pop_back();
                key = false;
            }
            continue;
        }
        if (c == '[' || c == '{') {
            // An inline table weighs one more than the parts of the key it belongs to: "a.b = {"
            // adds 3, while "[" adds 1. depthOf keeps the amount, so that closing takes off
            // exactly what opening added.
            const int depth = c == '{' ? keyParts + 1 : 1;
            if (nesting + depth > kMaxNesting)
                return CDepthProblem{line, "values nested more than " + std::to_string(kMaxNesting) + " deep"};
            open.push_back(c);
            depthOf.push_back(depth);
            nesting += depth;
            // The parts of a key are charged once: in "a.b = [{" the brace inside the array adds
            // just 1.
            keyParts = 0;
            if (c == '{') {
                key = true;
                parts = 1;
            }
        } else if ((c == ']' || c == '}') && !open.empty() && open.back() == (c == ']' ? '[' : '{')) {
            nesting -= depthOf.back();
            open.pop_back();
            depthOf.pop_back();
        } else if (c == ',') {
            keyParts = 0;
            // After a comma an inline table expects a key again, an array another value.
            if (!open.empty() && open.back() == '{') {
                key = true;
                parts = 1;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// A test on the text without parsing it, where one of the two keys is enough. The word must begin
// a line and be followed by = with only blanks between, so "variants =" does not match.
bool CPhhReader::Looks(std::string_view text)
{
    // TOML keys at the start of a line: a PHH hand has its variant and its actions.
    auto hasKey = [&](const char* key) {
        const std::string_view k(key);
        std::size_t at = 0;
        while ((at = text.find(k, at)) != std::string_view::npos) {
            const bool lineStart = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
            std::size_t after = at + k.size();
            while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) ++after;
            if (lineStart && after < text.size() && text[after] == '=') return true;
            at += k.size();
        }
        return false;
    };
    return hasKey("variant") || hasKey("actions");
}

namespace {

// A big file of many tables is parsed in pieces side by side, each piece starting at a table's
// header line. The pieces are the file's own reading only when each parses on its own and no
// name is used in two of them (a table defined twice, a table and its sub-table apart): a piece
// cut inside a string or an array does not parse. Otherwise the file is parsed whole.
struct CPiece {
    std::string_view text;
    int lineBefore = 0;      // lines of the file before the piece
    toml::table root;
    bool parsed = false;
};

constexpr std::size_t kPieceBytes = 1 << 20;

// Returns the parsed pieces, or none when the file is to be read whole. Whatever casts doubt on
// the cutting may return none, since the caller then parses the text in one go.
std::vector<CPiece> Pieces(std::string_view text, unsigned threads)
{
    const unsigned workers = CHandWorkers::Count(text.size(), kPieceBytes, threads);
    std::vector<CPiece> pieces;
    if (workers <= 1) return pieces;
    // A few pieces a thread, so that a slow piece does not hold the others up.
    const std::size_t target = text.size() / (workers * 4) + 1;
    // For 8,000,000 bytes and 2 workers the target is 1,000,001 bytes. Each cut is made at the
    // first suitable header line from there on, and searching again from at + target keeps every
    // piece before the last at least that long.
    std::size_t begin = 0;
    std::size_t at = text.find("\n[", target);
    while (at != std::string_view::npos) {
        if (at + 2 < text.size() && text[at + 2] == '[') { // an array of tables is not cut before
            at = text.find("\n[", at + 2);
            continue;
        }
        pieces.emplace_back().text = text.substr(begin, at + 1 - begin);
        begin = at + 1;
        at = text.find("\n[", at + target);
    }
    if (pieces.empty()) return pieces;
    pieces.emplace_back().text = text.substr(begin);
    // Each worker writes only to its own pieces, so no lock is needed. A piece nested too deep or
    // failing to parse stays unparsed, which sends the file to the whole parse, where the problem
    // is reported with the file's own line.
    CHandWorkers::ForEach(workers, pieces.size(), 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            CPiece& piece = pieces[k];
            if (NestingProblem(piece.text)) continue;
            try {
                piece.root = toml::parse(piece.text);
                piece.parsed = true;
            } catch (const toml::parse_error&) {
            }
        }
    });
    // [1] in one piece and [1.x] in the next are one table to a whole parse but would be two hands
    // here, so a name found twice gives the pieces up.
    std::vector<std::string_view> names;
    for (const CPiece& piece : pieces) {
        if (!piece.parsed) return {};
        for (const auto& [key, node] : piece.root) names.push_back(key.str());
    }
    // Top-level keys can stand only before the first header, hence in the first piece. If they
    // make the file one hand, the tables after them are its parts and must not be read apart.
    if (pieces.front().root.contains("actions") || pieces.front().root.contains("variant")) return {};
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) return {};
    int lines = 0;
    for (CPiece& piece : pieces) {
        piece.lineBefore = lines;
        lines += static_cast<int>(std::count(piece.text.begin(), piece.text.end(), '\n'));
    }
    return pieces;
}

// One table read on its own, on whichever thread.
struct CTableOutcome {
    bool read = false;
    CHand hand;
    std::vector<CHandMessage> messages;
};

CTableOutcome ReadTable(const CTable& t, int number, int line, const std::string& fileName)
{
    CTableOutcome outcome;
    const std::string id = t.key.empty() ? "" : "[" + t.key + "]";
    std::vector<std::string> warnings;
    try {
        CPhhHand reader(*t.table);
        CHand hand = reader.Read(warnings);
        if (const CHandLegality::CFault fault = CHandLegality::Check(hand)) {
            // Thrown so that a refusal leaves by the same way as a misread field. The warnings
            // gathered so far are then dropped, as they become messages only after this check.
            if (fault.refused) throw CHandReadError(fault.line, "the hand cannot have been played: " + fault.text);
            warnings.push_back(fault.text);
        }
        // A hand without an id takes its table's key; where the file itself is the hand that key
        // is empty, and so the id stays empty.
        if (hand.handId.empty()) hand.handId = t.key;
        for (const std::string& w : warnings)
            outcome.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, id, line, w));
        outcome.hand = std::move(hand);
        outcome.read = true;
    } catch (const CHandReadError& e) {
        outcome.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, line, e.what()));
    } catch (const std::exception& e) {
        // A fault of the reader itself: the hand is lost, never the file or the program.
        outcome.messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, line,
                                                      std::string("the hand cannot be read (internal fault: ") +
                                                          e.what() + ")"));
    }
    return outcome;
}

} // namespace

// A text that does not parse gives one message and no hands, while a refused table costs only its
// own hand.
std::vector<CHand> CPhhReader::Read(std::string_view text, const std::string& fileName,
                                    std::vector<CHandMessage>& messages, unsigned threads)
{
    std::vector<CHand> hands;
    std::vector<CPiece> pieces = Pieces(text, threads);
    toml::table root;
    // The tables of the file with the line of each: of the pieces, or of the file parsed whole.
    std::vector<CTable> tables;
    std::vector<int> lineBefore;
    if (!pieces.empty()) {
        // Sorting mixes the tables of different pieces, so the line offset of each is remembered
        // by the table's address, which sorting does not change.
        std::map<const toml::table*, int> offsetOf;
        std::vector<CTable> all;
        for (const CPiece& piece : pieces)
            for (const CTable& t : HandTables(piece.root)) {
                all.push_back(t);
                offsetOf[t.table] = piece.lineBefore;
            }
        // In the order the whole file's tables are read: by number, then by name.
        std::stable_sort(all.begin(), all.end(), [](const CTable& a, const CTable& b) { return TableBefore(a.key, b.key); });
        tables = std::move(all);
        for (const CTable& t : tables) lineBefore.push_back(offsetOf[t.table]);
    } else {
        // This has to come before the parse: a stack exhausted by deep nesting cannot be caught
        // and turned into a message.
        if (const auto problem = NestingProblem(text)) {
            messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "", problem->line,
                                                  "not valid PHH: " + problem->text + ", deeper than any hand"));
            return hands;
        }
        try {
            root = toml::parse(text, fileName);
        } catch (const toml::parse_error& e) {
            messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "",
                                       static_cast<int>(e.source().begin.line),
                                       "not valid PHH: " + std::string(e.description())));
            return hands;
        }
        tables = HandTables(root);
        lineBefore.assign(tables.size(), 0);
    }
    // The slots are sized beforehand, so workers fill different ones without a lock. The loop
    // after them collects in table order, so hands and messages come out in the same order for one
    // thread or many.
    std::vector<CTableOutcome> outcomes(tables.size());
    CHandWorkers::ForEach(CHandWorkers::Count(tables.size(), 64, threads), tables.size(), 16,
                          [&](std::size_t begin, std::size_t end) {
                              for (std::size_t k = begin; k < end; ++k)
                                  outcomes[k] = ReadTable(tables[k], static_cast<int>(k) + 1,
                                                          static_cast<int>(tables[k].table->source().begin.line) +
                                                              lineBefore[k],
                                                          fileName);
                          });
    hands.reserve(outcomes.size());
    for (CTableOutcome& outcome : outcomes) {
        for (CHandMessage& m : outcome.messages) messages.push_back(std::move(m));
        if (outcome.read) hands.push_back(std::move(outcome.hand));
    }
    if (tables.empty())
        messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "", 0, "the file holds no PHH hand"));
    // The parsed pieces are given back on the threads as well.
    CHandWorkers::ForEach(CHandWorkers::Count(pieces.size(), 1, threads), pieces.size(), 1,
                          [&](std::size_t from, std::size_t to) {
                              // Must come after the hands are read, since the tables point into
                              // these roots; none of those pointers may be followed past here.
                              for (std::size_t k = from; k < to; ++k) pieces[k].root = toml::table();
                          });
    return hands;
}

// Runs the full Read with its messages kept aside, then sorts them: those of the file go to the
// caller, errors of a hand become the reason in its listing, and warnings of a hand are left out.
std::vector<CHandListing> CPhhReader::List(std::string_view text, const std::string& fileName,
                                           std::vector<CHandMessage>& messages)
{
    // PHH states no winner, so listing one means replaying it: the hands are read in full.
    std::vector<CHandListing> listings;
    std::vector<CHandMessage> all;
    const std::vector<CHand> hands = Read(text, fileName, all);
    std::size_t next = 0;
    int number = 0;
    // Hands refused are listed too, with the reason, so that the chooser shows every hand.
    std::map<int, std::string> refused;
    for (const CHandMessage& m : all) {
        if (m.severity == CHandMessage::Severity::Error && m.hand > 0) refused[m.hand] = m.text;
        if (m.hand == 0) messages.push_back(m);
    }
    // Each table gives either a hand or an error, so the two counts add up to the number of
    // tables.
    int total = static_cast<int>(hands.size() + refused.size());
    for (number = 1; number <= total; ++number) {
        CHandListing l;
        l.number = number;
        // hands holds only the hands that were read, so next moves on only at a number that was
        // not refused. With three tables and the second refused, number 1 takes hands[0], 2 takes
        // the reason and 3 takes hands[1].
        if (refused.count(number)) {
            l.refused = refused[number];
        } else if (next < hands.size()) {
            const CHand& h = hands[next++];
            l.handId = h.handId;
            l.time = h.time;
            l.table = h.table;
            l.stakes = h.stakesText;
            l.totalPot = h.totalPot;
            l.money = h.money;
            if (h.hero >= 0) {
                l.hero = h.seats[h.hero].name;
                l.heroCards = h.seats[h.hero].holeCards;
            }
            for (const CHand::CWinner& w : h.Winners()) l.winners.push_back({h.seats[w.player].name, w.amount});
        }
        listings.push_back(std::move(l));
    }
    return listings;
}

} // namespace potflow

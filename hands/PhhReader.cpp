#include "hands/PhhReader.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"
#include "hands/Showdown.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace potflow {

namespace {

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

[[noreturn]] void Fail(const std::string& text) { throw CHandReadError(0, text); }

// Decimals a TOML number needs: integers none, floats as few as make them whole (at most 4).
int DecimalsOfNumber(const toml::node& node)
{
    if (node.is_integer()) return 0;
    if (!node.is_floating_point()) Fail("a number was expected");
    const double x = node.as_floating_point()->get();
    if (!std::isfinite(x)) Fail("a number is not finite");
    double scaled = x;
    for (int d = 0; d <= 4; ++d) {
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, std::fabs(scaled))) return d;
        scaled *= 10;
    }
    Fail("a number has more than four decimals");
}

class CPhhHand {
public:
    CPhhHand(const toml::table& table) : m_table(table) {}
    CHand Read(std::vector<std::string>& warnings);

private:
    HandAmount Amount(const toml::node& node) const;
    HandAmount Amount(std::string_view text) const;
    std::vector<HandAmount> Amounts(const char* key, std::size_t count, bool required) const;
    int Player(std::string_view token, std::size_t count) const;
    void Money(std::size_t actions);
    void Replay(CHand& hand, const toml::array& actions, std::vector<std::string>& warnings);
    void Winners(CHand& hand, std::vector<std::string>& warnings);

    const toml::table& m_table;
    CMoneyFormat m_money;
};

HandAmount CPhhHand::Amount(const toml::node& node) const
{
    const int d = DecimalsOfNumber(node);
    if (d > m_money.decimals) Fail("a number has more decimals than the hand's other amounts");
    double scale = 1;
    for (int i = 0; i < m_money.decimals; ++i) scale *= 10;
    if (node.is_integer()) {
        const std::int64_t v = node.as_integer()->get();
        if (v < 0 || v > kMaxHandAmount / static_cast<std::int64_t>(scale)) Fail("an amount is negative or absurd");
        return v * static_cast<std::int64_t>(scale);
    }
    const double x = node.as_floating_point()->get() * scale;
    if (!(x >= 0) || x > static_cast<double>(kMaxHandAmount)) Fail("an amount is negative or absurd");
    return static_cast<HandAmount>(std::llround(x));
}

HandAmount CPhhHand::Amount(std::string_view text) const
{
    const auto v = m_money.Parse(text);
    if (!v) Fail("\"" + std::string(text) + "\" is not an amount, or an absurd one");
    return *v;
}

std::vector<HandAmount> CPhhHand::Amounts(const char* key, std::size_t count, bool required) const
{
    const toml::array* array = m_table[key].as_array();
    if (!array) {
        if (required) Fail(std::string("the hand has no ") + key);
        return {};
    }
    if (array->size() != count)
        Fail(std::string(key) + " holds " + std::to_string(array->size()) + " values for " + std::to_string(count) +
             " players");
    std::vector<HandAmount> values;
    for (const toml::node& n : *array) values.push_back(Amount(n));
    return values;
}

int CPhhHand::Player(std::string_view token, std::size_t count) const
{
    if (token.size() < 2 || token[0] != 'p' || token.size() > 4) Fail("\"" + std::string(token) + "\" is not a player");
    int k = 0;
    for (char c : token.substr(1)) {
        if (c < '0' || c > '9') Fail("\"" + std::string(token) + "\" is not a player");
        k = k * 10 + (c - '0');
    }
    if (k < 1 || static_cast<std::size_t>(k) > count) Fail("there is no player " + std::string(token));
    return k - 1;
}

void CPhhHand::Money(std::size_t)
{
    // The unit is the finest any amount of the hand is written in.
    int decimals = 0;
    for (const char* key : {"antes", "blinds_or_straddles", "starting_stacks", "finishing_stacks", "winnings"}) {
        if (const toml::array* a = m_table[key].as_array())
            for (const toml::node& n : *a) decimals = std::max(decimals, DecimalsOfNumber(n));
    }
    for (const char* key : {"min_bet", "small_bet", "big_bet", "bring_in", "_rake"})
        if (const toml::node* n = m_table.get(key)) decimals = std::max(decimals, DecimalsOfNumber(*n));
    if (const toml::array* actions = m_table["actions"].as_array()) {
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
    m_money.decimals = std::min(decimals, 4);
    m_money.wholeWithoutDecimals = decimals == 0;
    if (const auto symbol = m_table["currency_symbol"].value<std::string>()) m_money.symbol = *symbol;
    if (const auto currency = m_table["currency"].value<std::string>()) {
        m_money.currency = *currency;
        if (m_money.symbol.empty()) {
            static const std::map<std::string, std::string> kSymbols = {
                {"USD", "$"}, {"EUR", "\xe2\x82\xac"}, {"GBP", "\xc2\xa3"}, {"INR", "\xe2\x82\xb9"}};
            const auto it = kSymbols.find(*currency);
            if (it != kSymbols.end()) m_money.symbol = it->second;
        }
    }
}

void CPhhHand::Replay(CHand& hand, const toml::array& actions, std::vector<std::string>& warnings)
{
    const std::size_t n = hand.seats.size();
    std::vector<HandAmount> streetTotal(n, 0), committed(n, 0);
    std::vector<bool> folded(n, false);
    for (const CHand::CPost& p : hand.posts) {
        committed[p.player] += p.amount;
        if (p.kind != CHand::PostKind::Ante && p.kind != CHand::PostKind::BigBlindAnte) streetTotal[p.player] += p.amount;
    }
    hand.streets.emplace_back();
    std::size_t index = 0;
    for (const toml::node& node : actions) {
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
                    auto& hole = hand.seats[p].holeCards;
                    hole.insert(hole.end(), cards->begin(), cards->end());
                    hand.seats[p].dealtIn = true;
                } else if (words[1] == "db") {
                    const auto cards = CCard::ParseList(words.size() > 2 ? words[2] : "");
                    if (!cards || cards->empty()) Fail("the board cards cannot be read");
                    for (const CCard& c : *cards)
                        if (!c.Known()) Fail("a board card is unknown");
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
                CHand::CShow show;
                show.player = p;
                if (words.size() > 2 && words[2] != "-") {
                    const auto cards = CCard::ParseList(words[2]);
                    if (!cards) Fail("the shown cards cannot be read");
                    show.cards = *cards;
                    bool known = true;
                    for (const CCard& c : *cards) known = known && c.Known();
                    if (known) hand.seats[p].holeCards = *cards;
                } else {
                    show.mucked = true;
                }
                hand.showdown.push_back(show);
                continue;
            }
            if (verb == "sd") Fail("a draw, in a game with a board");
            if (folded[p]) Fail(hand.seats[p].name + " acts after folding");
            HandAmount currentBet = 0;
            for (HandAmount t : streetTotal) currentBet = std::max(currentBet, t);
            const HandAmount left = hand.seats[p].stack - committed[p];
            CHand::CAction action;
            action.player = p;
            if (verb == "f") {
                action.kind = CHand::ActionKind::Fold;
                folded[p] = true;
            } else if (verb == "cc") {
                const HandAmount owed = std::max<HandAmount>(0, currentBet - streetTotal[p]);
                action.amount = std::min(owed, left);
                action.kind = action.amount > 0 ? CHand::ActionKind::Call : CHand::ActionKind::Check;
                action.allIn = action.amount > 0 && action.amount == left;
            } else if (verb == "cbr") {
                if (words.size() < 3) Fail("a bet without its amount");
                const HandAmount to = Amount(words[2]);
                if (to <= streetTotal[p]) Fail("a raise to no more than the player has in");
                action.amount = to - streetTotal[p];
                if (action.amount > left)
                    Fail(hand.seats[p].name + " bets more than the stack of " + m_money.Format(hand.seats[p].stack));
                action.kind = currentBet > 0 ? CHand::ActionKind::Raise : CHand::ActionKind::Bet;
                action.allIn = action.amount == left;
            } else {
                Fail("unknown action \"" + verb + "\"");
            }
            streetTotal[p] += action.amount;
            committed[p] += action.amount;
            action.total = streetTotal[p];
            hand.streets.back().actions.push_back(action);
        } catch (const CHandReadError& e) {
            throw CHandReadError(0, where + e.what());
        }
    }
    (void)warnings;
}

void CPhhHand::Winners(CHand& hand, std::vector<std::string>& warnings)
{
    const std::size_t n = hand.seats.size();
    const CPotAccounting::CResult replay = CPotAccounting::Replay(hand);
    // What a player took from the pot, from finishing stacks (stack left plus takings) or from the
    // winnings the file states; either must account for the whole pot to be believed.
    auto plausible = [&](const std::vector<HandAmount>& takings) {
        HandAmount sum = 0;
        for (HandAmount t : takings) {
            if (t < 0) return false;
            sum += t;
        }
        return sum == hand.totalPot - hand.rake;
    };
    auto adopt = [&](const std::vector<HandAmount>& takings) {
        for (std::size_t i = 0; i < n; ++i)
            if (takings[i] > 0) hand.collections.push_back({static_cast<int>(i), takings[i], -1, 0, false});
    };
    if (m_table.get("finishing_stacks")) {
        const auto finishing = Amounts("finishing_stacks", n, false);
        std::vector<HandAmount> takings(n);
        for (std::size_t i = 0; i < n; ++i) takings[i] = finishing[i] - (hand.seats[i].stack - replay.committed[i]);
        if (plausible(takings)) return adopt(takings);
        warnings.push_back("the finishing stacks do not agree with the actions; the winners are worked out from the showdown");
    } else if (m_table.get("winnings")) {
        const auto winnings = Amounts("winnings", n, false);
        if (plausible(winnings)) return adopt(winnings);
        warnings.push_back("the winnings the file states do not agree with the actions; the winners are worked out from the showdown");
    }
    hand.collections = CShowdown::Award(hand);
    if (hand.collections.empty()) warnings.push_back("nobody eligible showed cards: the winner cannot be told");
}

CHand CPhhHand::Read(std::vector<std::string>& warnings)
{
    const auto variant = m_table["variant"].value<std::string>();
    if (!variant) Fail("the hand names no variant");
    const CVariant* v = nullptr;
    for (const CVariant& candidate : kVariants)
        if (*variant == candidate.code) v = &candidate;
    if (!v) Fail("the variant \"" + *variant + "\" is not one Potflow knows");
    if (!v->board)
        Fail("the variant \"" + *variant + "\" (" + v->name +
             ") is a game without a board; Potflow draws games with a board");

    const toml::array* actions = m_table["actions"].as_array();
    if (!actions) Fail("the hand has no actions");
    const toml::array* stacks = m_table["starting_stacks"].as_array();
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

    const auto stackValues = Amounts("starting_stacks", n, true);
    std::vector<HandAmount> antes = Amounts("antes", n, false);
    std::vector<HandAmount> blinds = Amounts("blinds_or_straddles", n, false);
    if (antes.empty()) antes.assign(n, 0);
    if (blinds.empty()) blinds.assign(n, 0);
    // Heads-up, the button (the second player) posts the small blind and the first the big.
    if (n == 2) std::swap(blinds[0], blinds[1]);

    std::vector<std::string> names;
    if (const toml::array* players = m_table["players"].as_array()) {
        if (players->size() != n) Fail("players holds " + std::to_string(players->size()) + " names for " +
                                        std::to_string(n) + " players");
        for (const toml::node& p : *players) {
            const auto name = p.value<std::string>();
            if (!name) Fail("a player's name is not text");
            names.push_back(*name);
        }
    }
    std::vector<int> seatNumbers;
    if (const toml::array* seats = m_table["seats"].as_array()) {
        if (seats->size() == n)
            for (const toml::node& s : *seats) seatNumbers.push_back(static_cast<int>(s.value<std::int64_t>().value_or(0)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        CHand::CSeat seat;
        seat.seatNumber = seatNumbers.empty() ? static_cast<int>(i) + 1 : seatNumbers[i];
        seat.name = names.empty() ? "p" + std::to_string(i + 1) : names[i];
        seat.stack = stackValues[i];
        hand.seats.push_back(seat);
    }
    hand.seatCount = static_cast<int>(m_table["seat_count"].value<std::int64_t>().value_or(static_cast<std::int64_t>(n)));
    hand.buttonSeat = hand.seats.back().seatNumber;

    int nonZeroAntes = 0;
    for (HandAmount a : antes) nonZeroAntes += a > 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (antes[i] > 0) {
            const HandAmount amount = std::min(antes[i], stackValues[i]);
            const bool bigBlindAnte = nonZeroAntes == 1 && n > 2 && blinds[i] > 0 && blinds[i] == *std::max_element(blinds.begin(), blinds.end());
            hand.posts.push_back({static_cast<int>(i), bigBlindAnte ? CHand::PostKind::BigBlindAnte : CHand::PostKind::Ante,
                                  amount, amount == stackValues[i], 0});
            hand.ante = std::max(hand.ante, antes[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (blinds[i] <= 0) continue;
        HandAmount anteIn = 0;
        for (const CHand::CPost& p : hand.posts)
            if (p.player == static_cast<int>(i)) anteIn += p.amount;
        const HandAmount amount = std::min(blinds[i], stackValues[i] - anteIn);
        const std::size_t rank = n == 2 ? (i == 1 ? 0 : 1) : i;
        const CHand::PostKind kind = rank == 0 ? CHand::PostKind::SmallBlind
                                     : rank == 1 ? CHand::PostKind::BigBlind
                                                 : CHand::PostKind::Straddle;
        hand.posts.push_back({static_cast<int>(i), kind, amount, amount == stackValues[i] - anteIn, 0});
        if (kind == CHand::PostKind::SmallBlind) hand.smallBlind = blinds[i];
        if (kind == CHand::PostKind::BigBlind) hand.bigBlind = blinds[i];
    }
    hand.stakesText = m_money.Format(hand.smallBlind) + "/" + m_money.Format(hand.bigBlind);

    if (const auto id = m_table["hand"].value<std::int64_t>()) hand.handId = std::to_string(*id);
    else if (const auto sid = m_table["hand"].value<std::string>()) hand.handId = *sid;
    if (const auto t = m_table["table"].value<std::string>()) hand.table = *t;
    else if (const auto ti = m_table["table"].value<std::int64_t>()) hand.table = std::to_string(*ti);
    if (const auto e = m_table["event"].value<std::string>()) hand.tournamentId = *e;
    {
        std::string time;
        const auto year = m_table["year"].value<std::int64_t>();
        const auto month = m_table["month"].value<std::int64_t>();
        const auto day = m_table["day"].value<std::int64_t>();
        auto two = [](std::int64_t x) { return (x < 10 ? "0" : "") + std::to_string(x); };
        if (year) time = std::to_string(*year);
        if (year && month) time += "/" + two(*month);
        if (year && month && day) time += "/" + two(*day);
        if (const toml::node* clock = m_table.get("time")) {
            if (const auto* t = clock->as_time()) {
                const toml::time v = t->get();
                time += (time.empty() ? "" : " ") + two(v.hour) + ":" + two(v.minute) + ":" + two(v.second);
            }
        }
        if (const auto zone = m_table["time_zone_abbreviation"].value<std::string>()) time += " " + *zone;
        hand.time = time;
    }

    // Potflow's own field: the rake of a hand it wrote, so that winnings after rake add up.
    if (const toml::node* rake = m_table.get("_rake")) hand.rake = Amount(*rake);
    Replay(hand, *actions, warnings);
    for (const std::string& w : CPotAccounting::Apply(hand)) warnings.push_back(w);
    Winners(hand, warnings);
    return hand;
}

struct CTable {
    std::string key;
    const toml::table* table;
};

// The hands of a parsed file: the file itself, or its tables [1], [2]... in numeric order.
std::vector<CTable> HandTables(const toml::table& root)
{
    std::vector<CTable> tables;
    if (root.contains("actions") || root.contains("variant")) {
        tables.push_back({"", &root});
        return tables;
    }
    std::vector<std::pair<long long, CTable>> numbered;
    for (const auto& [key, node] : root) {
        const toml::table* t = node.as_table();
        if (!t) continue;
        const std::string k(key.str());
        long long number = 0;
        // Tables numbered beyond 17 digits sort after the numbered ones, by name.
        bool digits = !k.empty() && k.size() < 18;
        for (char c : k) {
            if (c < '0' || c > '9') digits = false;
            else if (digits) number = number * 10 + (c - '0');
        }
        numbered.push_back({digits ? number : -1, {k, t}});
    }
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) {
        if ((a.first < 0) != (b.first < 0)) return a.first >= 0;
        return a.first != b.first ? a.first < b.first : a.second.key < b.second.key;
    });
    for (auto& [number, t] : numbered) tables.push_back(t);
    return tables;
}

} // namespace

bool CPhhReader::Looks(const std::string& text)
{
    // TOML keys at the start of a line: a PHH hand has its variant and its actions.
    auto hasKey = [&](const char* key) {
        const std::string k(key);
        std::size_t at = 0;
        while ((at = text.find(k, at)) != std::string::npos) {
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

std::vector<CHand> CPhhReader::Read(const std::string& text, const std::string& fileName,
                                    std::vector<CHandMessage>& messages)
{
    std::vector<CHand> hands;
    toml::table root;
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "",
                                   static_cast<int>(e.source().begin.line),
                                   "not valid PHH: " + std::string(e.description())));
        return hands;
    }
    int number = 0;
    for (const CTable& t : HandTables(root)) {
        ++number;
        const std::string id = t.key.empty() ? "" : "[" + t.key + "]";
        const int line = static_cast<int>(t.table->source().begin.line);
        std::vector<std::string> warnings;
        try {
            CPhhHand reader(*t.table);
            CHand hand = reader.Read(warnings);
            if (hand.handId.empty()) hand.handId = t.key;
            for (const std::string& w : warnings)
                messages.push_back(CHandMessage::Make(CHandMessage::Severity::Warning, fileName, number, id, line, w));
            hands.push_back(std::move(hand));
        } catch (const CHandReadError& e) {
            messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, line, e.what()));
        } catch (const std::exception& e) {
            // A fault of the reader itself: the hand is lost, never the file or the program.
            messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, number, id, line,
                                       std::string("the hand cannot be read (internal fault: ") + e.what() + ")"));
        }
    }
    if (number == 0)
        messages.push_back(CHandMessage::Make(CHandMessage::Severity::Error, fileName, 0, "", 0, "the file holds no PHH hand"));
    return hands;
}

std::vector<CHandListing> CPhhReader::List(const std::string& text, const std::string& fileName,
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
    int total = static_cast<int>(hands.size() + refused.size());
    for (number = 1; number <= total; ++number) {
        CHandListing l;
        l.number = number;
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

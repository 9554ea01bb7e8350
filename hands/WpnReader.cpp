#include "hands/WpnReader.h"

#include "hands/HandAssembly.h"
#include "hands/TextScan.h"

#include <memory>

namespace potflow {

namespace {

using Line = CHandText::CLine;
using S = CTextScan;
using K = CHand::ActionKind;
using P = CHand::PostKind;
using Warnings = CHandAssembly::Warnings;

constexpr std::string_view kClassic = "Game started at: ";

bool IsClassicHeader(std::string_view line, std::string_view next)
{
    return S::StartsWith(line, kClassic) && S::StartsWith(next, "Game ID: ");
}

// "Hand #240462066 - Omaha(Pot Limit) - ..." or "Game Hand #624749910 - Tournament #...", with the
// table line after it.
bool IsLaterHeader(std::string_view line, std::string_view next)
{
    if (S::StartsWith(line, "Game ")) line.remove_prefix(5);
    if (!S::StartsWith(line, "Hand #")) return false;
    const std::size_t end = line.find(' ', 6);
    if (end == std::string_view::npos || end == 6 || line.substr(end, 3) != " - ") return false;
    for (char c : line.substr(6, end - 6))
        if (c < '0' || c > '9') return false;
    return S::Contains(next, " is the button");
}

std::string Lower(std::string_view s)
{
    std::string out;
    for (char c : s) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// The game as either layout names it: "Hold'em", "Omaha", "Holdem(No Limit)", "Omaha Hi-Lo(Pot
// Limit)"; a game without a board is refused.
void SetGame(CHand& hand, std::string_view text, const Line& line)
{
    hand.gameText = std::string(text);
    const std::string lower = Lower(text);
    if (S::Contains(lower, "omaha")) hand.game = CHand::Game::Omaha;
    else if (S::Contains(lower, "hold")) hand.game = CHand::Game::Holdem;
    else CHandAssembly::Fail(line, "the game \"" + hand.gameText + "\" has no board, or is not one Potflow reads");
    if (S::Contains(lower, "5 card") || S::Contains(lower, "5-card") || S::Contains(lower, "5card"))
        hand.game = CHand::Game::FiveCardOmaha;
    hand.hiLo = S::Contains(lower, "hi-lo") || S::Contains(lower, "hi/lo") || S::Contains(lower, "h/l") ||
                S::Contains(lower, "8 or better");
    // The older layout names no limit: its hold'em is no limit, its Omaha pot limit.
    if (S::Contains(lower, "no limit")) hand.limit = CHand::Limit::NoLimit;
    else if (S::Contains(lower, "pot limit")) hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(lower, "limit")) hand.limit = CHand::Limit::FixedLimit;
    else hand.limit = hand.game == CHand::Game::Holdem ? CHand::Limit::NoLimit : CHand::Limit::PotLimit;
}

// The parts both layouts share: the lines of the hand, the model being built, the amounts.
class CWpnParser {
public:
    CWpnParser(const std::vector<Line>& lines, std::size_t begin, std::size_t end)
        : m_lines(lines), m_begin(begin), m_end(end), m_build(m_hand)
    {
        m_hand.site = Site::Wpn;
    }
    virtual ~CWpnParser() = default;

    virtual void ReadHeader() = 0;
    virtual void ReadBody(Warnings& warnings) = 0;
    CHand& Hand() { return m_hand; }

protected:
    HandAmount Amount(std::string_view text, const Line& line) const
    {
        text = S::TrimView(text);
        if (S::StartsWith(text, "(") && S::EndsWith(text, ")")) text = text.substr(1, text.size() - 2);
        const auto v = m_hand.money.Parse(text);
        if (!v) CHandAssembly::Fail(line, "\"" + std::string(text) + "\" is not an amount");
        return *v;
    }
    void Unknown(const Line& line, Warnings& warnings) const
    {
        warnings.emplace_back(line.number, "the line \"" + line.text + "\" is not understood and is passed over");
    }
    int LastLine() const
    {
        for (std::size_t i = m_end; i > m_begin; --i)
            if (!m_lines[i - 1].text.empty()) return m_lines[i - 1].number;
        return m_lines[m_begin].number;
    }

    const std::vector<Line>& m_lines;
    std::size_t m_begin, m_end, m_body = 0;
    CHand m_hand;
    CHandAssembly m_build;
    CHandAssembly::CStated m_stated;
};

// The older layout.
class CClassicParser : public CWpnParser {
public:
    using CWpnParser::CWpnParser;
    void ReadHeader() override;
    void ReadBody(Warnings& warnings) override;

private:
    void Summary(const Line& line, std::string_view text);
};

void CClassicParser::ReadHeader()
{
    const Line& first = m_lines[m_begin];
    m_hand.time = std::string(first.text.substr(kClassic.size()));
    if (m_begin + 1 >= m_end) CHandAssembly::Fail(first, "the hand is cut short after its header");
    // "Game ID: 261641541 0.10/0.25 Tantalite   (JP) - CAP - 6-Max (Hold'em)": id, stakes, the
    // table with what kind of table it is, the game.
    const Line& idLine = m_lines[m_begin + 1];
    std::string_view t = S::TrimView(std::string_view(idLine.text).substr(9));
    const std::size_t open = t.rfind(" (");
    if (open == std::string_view::npos || !S::EndsWith(t, ")")) CHandAssembly::Fail(idLine, "the hand's game cannot be read");
    SetGame(m_hand, t.substr(open + 2, t.size() - open - 3), idLine);
    t = t.substr(0, open);
    m_hand.handId = std::string(S::FirstWord(t));
    t = S::TrimView(t.substr(m_hand.handId.size()));
    const std::string_view stakes = S::FirstWord(t);
    m_hand.stakesText = std::string(stakes);
    std::string table(S::TrimView(t.substr(stakes.size())));
    while (table.find("  ") != std::string::npos) table.erase(table.find("  "), 1);
    m_hand.table = table;
    const std::string lower = Lower(table);
    m_hand.cap = S::Contains(lower, "- cap -") || S::EndsWith(lower, "- cap");
    m_stated.unwrittenFee = S::Contains(table, "JP)");
    if (const std::size_t max = lower.find("-max"); max != std::string::npos && max > 0) {
        std::size_t from = max;
        while (from > 0 && lower[from - 1] >= '0' && lower[from - 1] <= '9') --from;
        if (auto n = S::SmallNumber(lower.substr(from, max - from))) m_hand.seatCount = *n;
    }
    // Real money in dollars, in cents.
    m_hand.money.symbol = "$";
    m_hand.money.currency = "USD";
    m_hand.money.decimals = 2;
    m_hand.money.wholeWithoutDecimals = true;
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() != 2) CHandAssembly::Fail(idLine, "the hand's stakes cannot be read");
    m_hand.smallBlind = Amount(blinds[0], idLine);
    m_hand.bigBlind = Amount(blinds[1], idLine);

    std::size_t i = m_begin + 2;
    for (; i < m_end; ++i) {
        const std::string_view s = m_lines[i].text;
        if (S::StartsWith(s, "Seat ") && S::EndsWith(s, " is the button")) {
            if (auto n = S::SmallNumber(S::FirstWord(s.substr(5)))) m_hand.buttonSeat = *n;
            continue;
        }
        // "Seat 1: ((((??????!!!!!!)))) (243.65)." The stack is the last group in brackets.
        if (!S::StartsWith(s, "Seat ") || !S::EndsWith(s, ").")) break;
        const std::size_t colon = s.find(": ");
        const std::size_t stack = s.rfind(" (");
        if (colon == std::string_view::npos || stack == std::string_view::npos || stack < colon)
            CHandAssembly::Fail(m_lines[i], "the seat cannot be read");
        const auto number = S::SmallNumber(s.substr(5, colon - 5));
        if (!number) CHandAssembly::Fail(m_lines[i], "the seat's number cannot be read");
        m_build.AddSeat(m_lines[i], *number, std::string(s.substr(colon + 2, stack - colon - 2)),
                        Amount(s.substr(stack + 1, s.size() - stack - 2), m_lines[i]));
    }
    m_body = i;
    m_build.SeatsDone(m_lines[std::min(i, m_end - 1)], false);
}

void CClassicParser::ReadBody(Warnings& warnings)
{
    bool summary = false, ended = false;
    for (std::size_t i = m_body; i < m_end; ++i) {
        const Line& line = m_lines[i];
        const std::string_view t = line.text;
        if (t.empty()) continue;
        if (S::StartsWith(t, "Game ended at:")) {
            ended = true;
            continue;
        }
        if (t == "------ Summary ------") {
            summary = true;
            continue;
        }
        if (summary) {
            Summary(line, t);
            continue;
        }
        if (S::StartsWith(t, "*** ")) {
            // "*** FLOP ***: [3h 4c 2c]", "*** TURN ***: [3h 4c 2c] [6h]".
            const std::size_t close = t.find(" ***", 4);
            if (close == std::string_view::npos) CHandAssembly::Fail(line, "a street line without its closing stars");
            const std::string_view marker = t.substr(4, close - 4);
            const auto board = CHandAssembly::Bracketed(t.substr(close + 4));
            if (marker != "FLOP" && marker != "TURN" && marker != "RIVER")
                CHandAssembly::Fail(line, "unknown street \"" + std::string(marker) + "\"");
            if (!board) CHandAssembly::Fail(line, "the street's cards cannot be read");
            m_build.Street(line, marker == "FLOP" ? CHand::StreetKind::Flop
                                 : marker == "TURN" ? CHand::StreetKind::Turn
                                                    : CHand::StreetKind::River,
                           *board);
            continue;
        }
        if (S::StartsWith(t, "Uncalled bet (")) {
            // "Uncalled bet (15.67) returned to 10speed".
            const std::size_t close = t.find(") returned to ");
            if (close == std::string_view::npos) CHandAssembly::Fail(line, "the returned bet cannot be read");
            const int p = m_build.Find(std::string(t.substr(close + 14)));
            if (p < 0) CHandAssembly::Fail(line, "the bet is returned to a player without a seat");
            m_build.Return(line, p, Amount(t.substr(13, close - 12), line));
            continue;
        }
        std::string_view verb;
        const int p = S::StartsWith(t, "Player ") ? m_build.NameAt(t.substr(7), " ", verb) : -1;
        if (p < 0) {
            Unknown(line, warnings);
            continue;
        }
        const std::string_view word = S::FirstWord(verb);
        const std::string_view args = S::TrimView(verb.substr(word.size()));
        CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(p)];
        if (verb == "received a card.") continue;
        if (S::StartsWith(verb, "received card: ")) {
            // The cards of the player the history belongs to.
            const auto cards = CHandAssembly::Bracketed(verb);
            if (!cards) CHandAssembly::Fail(line, "the dealt card cannot be read");
            m_hand.hero = p;
            seat.holeCards.insert(seat.holeCards.end(), cards->begin(), cards->end());
        } else if (verb == "sitting out" || verb == "wait BB" || verb == "is sitting out") {
            seat.dealtIn = false;
            seat.sittingOut = true;
        } else if (S::StartsWith(verb, "has small blind ")) {
            m_build.Post(line, p, P::SmallBlind, Amount(verb.substr(16), line), true);
        } else if (S::StartsWith(verb, "has big blind ")) {
            m_build.Post(line, p, P::BigBlind, Amount(verb.substr(14), line), true);
        } else if (S::StartsWith(verb, "has ante ") || S::StartsWith(verb, "posts ante ")) {
            m_build.Post(line, p, P::Ante, Amount(verb.substr(verb.find("ante ") + 5), line), false);
        } else if (word == "straddle") {
            m_build.Post(line, p, P::Straddle, Amount(args, line), true);
        } else if (word == "posts") {
            // "posts (0.25) as a dead bet": dead money; "posts (0.50)": a live blind.
            const bool dead = S::EndsWith(args, " as a dead bet");
            m_build.Post(line, p, dead ? P::DeadBlind : P::ExtraBlind,
                         Amount(dead ? args.substr(0, args.size() - 14) : args, line), !dead);
        } else if (word == "folds" && args.empty()) {
            m_build.Act(line, p, K::Fold, 0);
        } else if (word == "checks" && args.empty()) {
            m_build.Act(line, p, K::Check, 0);
        } else if (word == "calls") {
            m_build.Act(line, p, K::Call, Amount(args, line));
        } else if (word == "bets") {
            m_build.Act(line, p, K::Bet, Amount(args, line));
        } else if (word == "raises") {
            m_build.Act(line, p, K::Raise, Amount(args, line));
        } else if (word == "allin") {
            m_build.ActAdding(line, p, Amount(args, line), true);
        } else if (verb == "mucks cards" || S::StartsWith(verb, "shows") || S::StartsWith(verb, "is timed out") ||
                   S::StartsWith(verb, "is disconnected") || S::StartsWith(verb, "is connected") ||
                   S::StartsWith(verb, "has joined") || S::StartsWith(verb, "has left")) {
            // The summary says what was shown; the rest is the table's news.
        } else {
            Unknown(line, warnings);
        }
    }
    if (!ended && !summary) CHandAssembly::Fail(LastLine(), "the hand is cut short: it has no summary");
    m_build.Finish(LastLine(), m_stated, warnings);
}

// "Pot: 7.73. Rake 0.41[. JP fee 0.08]", "Board: [...]", and a line per player:
// "*Player name shows: One pair of Js [Jd Js]. Bets: 4.07. Collects: 7.73. Wins: 3.66."
void CClassicParser::Summary(const Line& line, std::string_view t)
{
    if (S::StartsWith(t, "Pot: ")) {
        for (std::string_view part : S::SplitOn(t.substr(5), ". ")) {
            part = S::TrimView(part);
            if (S::EndsWith(part, ".")) part.remove_suffix(1);
            if (S::StartsWith(part, "Rake ")) m_stated.rake = Amount(part.substr(5), line);
            else if (S::StartsWith(part, "JP fee ")) m_stated.jackpot = Amount(part.substr(7), line);
            else if (!m_stated.total) m_stated.total = Amount(part, line);
        }
        m_stated.totalNetOfRake = true;
        return;
    }
    if (S::StartsWith(t, "*")) t.remove_prefix(1);
    std::string_view rest;
    const int p = S::StartsWith(t, "Player ") ? m_build.NameAt(t.substr(7), " ", rest) : -1;
    if (p < 0) return;
    const std::size_t collects = rest.find("Collects: ");
    if (collects != std::string_view::npos) {
        std::string_view amount = rest.substr(collects + 10);
        amount = amount.substr(0, amount.find(". "));
        if (S::EndsWith(amount, ".")) amount.remove_suffix(1);
        m_build.Collect(line, p, Amount(amount, line));
    }
    if (S::StartsWith(rest, "shows: ")) {
        // "shows: Two pairs. Js and 7s [5c Jh 8c Jd]. Bets: ..."
        const std::size_t bets = rest.find(" Bets: ");
        std::string_view shown = rest.substr(7, bets == std::string_view::npos ? std::string_view::npos : bets - 7);
        const std::size_t open = shown.rfind(" [");
        if (open != std::string_view::npos) {
            if (auto cards = CHandAssembly::Bracketed(shown.substr(open))) {
                m_hand.seats[static_cast<std::size_t>(p)].holeCards = *cards;
                m_build.Show(p, *cards, false, std::string(shown.substr(0, open)));
            }
        }
    }
}

// The later layout.
class CLaterParser : public CWpnParser {
public:
    using CWpnParser::CWpnParser;
    void ReadHeader() override;
    void ReadBody(Warnings& warnings) override;

private:
    void PlayerLine(const Line& line, int player, std::string_view verb, Warnings& warnings);
    bool m_anyCollected = false;
    std::vector<std::pair<const Line*, std::string_view>> m_won; // summary "won" of each seat
};

void CLaterParser::ReadHeader()
{
    const Line& first = m_lines[m_begin];
    std::string_view t = first.text;
    if (S::StartsWith(t, "Game ")) t.remove_prefix(5);
    // "Hand #1 - Omaha(Pot Limit) - $50.00/$100.00 - 2020/03/04 21:59:35 UTC",
    // "Hand #1 - Tournament #2 - Holdem(No Limit) - Level 13 (4500.00/9000.00)- 2020/12/15 22:05:21 UTC".
    const std::size_t idEnd = t.find(' ', 6);
    m_hand.handId = std::string(t.substr(6, idEnd - 6));
    const std::size_t timeAt = t.rfind("- ");
    if (timeAt == std::string_view::npos || timeAt < idEnd) CHandAssembly::Fail(first, "the hand's header cannot be read");
    m_hand.time = std::string(S::TrimView(t.substr(timeAt + 2)));
    std::string_view stakes;
    for (std::string_view part : S::SplitOn(t.substr(idEnd, timeAt - idEnd), " - ")) {
        part = S::TrimView(part);
        if (S::EndsWith(part, "-")) part = S::TrimView(part.substr(0, part.size() - 1));
        if (part.empty()) continue;
        if (S::StartsWith(part, "Tournament #")) {
            m_hand.tournament = true;
            m_hand.tournamentId = std::string(part.substr(12));
        } else if (S::StartsWith(part, "Level ")) {
            m_hand.tournamentLevel = std::string(part);
            const std::size_t open = part.find('(');
            if (open != std::string_view::npos && S::EndsWith(part, ")"))
                stakes = part.substr(open + 1, part.size() - open - 2);
        } else if (S::Contains(part, "(") && S::EndsWith(part, ")")) {
            SetGame(m_hand, part, first);
        } else if (S::Contains(part, "/")) {
            stakes = part;
        }
    }
    if (m_hand.gameText.empty()) CHandAssembly::Fail(first, "the hand's game cannot be read");
    m_hand.stakesText = std::string(stakes);
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() < 2) CHandAssembly::Fail(first, "the hand's stakes cannot be read");
    CMoneyFormat& money = m_hand.money;
    if (S::Contains(stakes, "$")) {
        money.symbol = "$";
        money.currency = "USD";
    }
    money.decimals = std::max(0, CMoneyFormat::DecimalsOf(blinds[0]));
    money.wholeWithoutDecimals = money.decimals == 0;
    money.thousands = S::Contains(stakes, ",");
    m_hand.smallBlind = Amount(blinds[0], first);
    m_hand.bigBlind = Amount(blinds[1], first);

    // "Table '1' 9-max Seat #1 is the button" or, for a cash table, "7 Day No Rathole 50/100 PLO
    // 9-max Seat #3 is the button".
    std::size_t i = m_begin + 1;
    if (i < m_end && S::EndsWith(m_lines[i].text, " is the button")) {
        std::string_view tl = m_lines[i].text;
        const std::size_t seatAt = tl.rfind(" Seat #");
        if (seatAt != std::string_view::npos) {
            if (auto n = S::SmallNumber(S::FirstWord(tl.substr(seatAt + 7)))) m_hand.buttonSeat = *n;
            tl = tl.substr(0, seatAt);
        }
        const std::size_t maxAt = tl.rfind(' ');
        if (maxAt != std::string_view::npos && S::EndsWith(tl, "-max")) {
            if (auto n = S::SmallNumber(tl.substr(maxAt + 1, tl.size() - maxAt - 5))) m_hand.seatCount = *n;
            tl = tl.substr(0, maxAt);
        }
        if (S::StartsWith(tl, "Table '") && S::EndsWith(tl, "'")) tl = tl.substr(7, tl.size() - 8);
        m_hand.table = std::string(tl);
        ++i;
    }
    for (; i < m_end && S::StartsWith(m_lines[i].text, "Seat "); ++i) {
        const Line& line = m_lines[i];
        std::string_view s = line.text;
        // "Seat 3: name (100.00) is sitting out": seated, not dealt in.
        const bool out = S::EndsWith(s, ") is sitting out");
        if (out) s.remove_suffix(15);
        const std::size_t colon = s.find(": ");
        const std::size_t open = s.rfind(" (");
        // "Seat 2: name will be allowed to play after the button": nobody dealt in yet.
        if (colon == std::string_view::npos || open == std::string_view::npos || open < colon || !S::EndsWith(s, ")"))
            continue;
        const auto number = S::SmallNumber(s.substr(5, colon - 5));
        if (!number) CHandAssembly::Fail(line, "the seat's number cannot be read");
        m_build.AddSeat(line, *number, std::string(s.substr(colon + 2, open - colon - 2)),
                        Amount(s.substr(open + 1), line), !out);
    }
    m_body = i;
    m_build.SeatsDone(m_lines[std::min(i, m_end - 1)], false);
}

void CLaterParser::ReadBody(Warnings& warnings)
{
    bool summary = false;
    for (std::size_t i = m_body; i < m_end; ++i) {
        const Line& line = m_lines[i];
        const std::string_view t = line.text;
        if (t.empty()) continue;
        if (S::StartsWith(t, "*** ")) {
            const std::size_t close = t.find(" ***", 4);
            if (close == std::string_view::npos) CHandAssembly::Fail(line, "a street line without its closing stars");
            const std::string_view marker = t.substr(4, close - 4);
            if (summary) CHandAssembly::Fail(line, "a street after the summary");
            if (marker == "FLOP" || marker == "TURN" || marker == "RIVER") {
                const auto board = CHandAssembly::Bracketed(t.substr(close + 4));
                if (!board) CHandAssembly::Fail(line, "the street's cards cannot be read");
                m_build.Street(line, marker == "FLOP" ? CHand::StreetKind::Flop
                                     : marker == "TURN" ? CHand::StreetKind::Turn
                                                        : CHand::StreetKind::River,
                               *board);
            } else if (marker == "SUMMARY") {
                summary = true;
            } else if (marker != "HOLE CARDS" && marker != "SHOW DOWN") {
                CHandAssembly::Fail(line, "unknown street \"" + std::string(marker) + "\"");
            }
            continue;
        }
        if (summary) {
            // "Total pot $722.00 | Rake $2.76 | JP Fee $0.24"; "Seat 9: name did not show and won 7850.00".
            if (S::StartsWith(t, "Total pot ")) {
                const auto parts = S::SplitOn(t.substr(10), " | ");
                m_stated.total = Amount(parts[0], line);
                m_stated.totalNetOfRake = true;
                for (std::size_t k = 1; k < parts.size(); ++k) {
                    if (S::StartsWith(parts[k], "Rake ")) m_stated.rake = Amount(parts[k].substr(5), line);
                    else if (S::StartsWith(parts[k], "JP Fee ")) m_stated.jackpot = Amount(parts[k].substr(7), line);
                }
            } else if (S::StartsWith(t, "Seat ") && S::Contains(t, " won ")) {
                m_won.emplace_back(&line, t);
            }
            continue;
        }
        // Pot sizes between the streets ("Main pot 7200.00", "Side pot(1) 14300.00") are the site's
        // running count, worked out again from the actions.
        if (S::StartsWith(t, "Main pot ") || S::StartsWith(t, "Side pot")) continue;
        if (S::StartsWith(t, "Dealt to ")) {
            std::string_view rest;
            const int p = m_build.NameAt(t.substr(9), " [", rest);
            const auto cards = p < 0 ? std::nullopt : CHandAssembly::Bracketed("[" + std::string(rest));
            if (!cards) CHandAssembly::Fail(line, "the dealt cards cannot be read");
            m_hand.hero = p;
            m_hand.seats[static_cast<std::size_t>(p)].holeCards = *cards;
            continue;
        }
        if (S::StartsWith(t, "Uncalled bet (")) {
            const std::size_t close = t.find(") returned to ");
            if (close == std::string_view::npos) CHandAssembly::Fail(line, "the returned bet cannot be read");
            const int p = m_build.Find(std::string(t.substr(close + 14)));
            if (p < 0) CHandAssembly::Fail(line, "the bet is returned to a player without a seat");
            m_build.Return(line, p, Amount(t.substr(14, close - 14), line));
            continue;
        }
        std::string_view verb;
        const int p = m_build.NameAt(t, " ", verb);
        if (p < 0) {
            Unknown(line, warnings);
            continue;
        }
        PlayerLine(line, p, verb, warnings);
    }
    if (!summary) CHandAssembly::Fail(LastLine(), "the hand is cut short: it has no summary");
    // A winner who does not show has no "collected" line: the summary says what he won.
    if (!m_anyCollected) {
        for (const auto& [line, t] : m_won) {
            const std::size_t colon = t.find(": ");
            const auto number = colon == std::string_view::npos ? std::nullopt : S::SmallNumber(t.substr(5, colon - 5));
            int p = -1;
            for (std::size_t k = 0; number && k < m_hand.seats.size(); ++k)
                if (m_hand.seats[k].seatNumber == *number) p = static_cast<int>(k);
            if (p < 0) CHandAssembly::Fail(*line, "a winner without a seat");
            const std::size_t won = t.find(" won ");
            m_build.Collect(*line, p, Amount(S::FirstWord(t.substr(won + 5)), *line));
        }
    }
    m_build.Finish(LastLine(), m_stated, warnings);
}

void CLaterParser::PlayerLine(const Line& line, int player, std::string_view verb, Warnings& warnings)
{
    bool allIn = false;
    if (S::EndsWith(verb, " and is all-in")) {
        verb.remove_suffix(14);
        allIn = true;
    }
    const std::string_view word = S::FirstWord(verb);
    const std::string_view args = S::TrimView(verb.substr(word.size()));
    CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    struct CPostWords {
        std::string_view words;
        P kind;
        bool live;
    };
    static const CPostWords kPosts[] = {
        {"posts ante ", P::Ante, false},
        {"posts the small blind ", P::SmallBlind, true},
        {"posts the big blind ", P::BigBlind, true},
        {"posts dead blind ", P::DeadBlind, false},
        {"posts dead small blind ", P::DeadBlind, false},
        {"posts straddle ", P::Straddle, true},
        {"straddle ", P::Straddle, true},
        {"posts a straddle ", P::Straddle, true},
        {"posts big blind ", P::ExtraBlind, true},
        {"posts small blind ", P::SmallBlind, true},
        {"posts ", P::ExtraBlind, true},
    };
    for (const CPostWords& w : kPosts) {
        if (!S::StartsWith(verb, w.words)) continue;
        m_build.Post(line, player, w.kind, Amount(verb.substr(w.words.size()), line), w.live);
        return;
    }
    if (word == "folds" && args.empty()) return m_build.Act(line, player, K::Fold, 0);
    if (word == "checks" && args.empty()) return m_build.Act(line, player, K::Check, 0);
    if (word == "calls") return m_build.Act(line, player, K::Call, Amount(args, line), allIn);
    if (word == "bets") return m_build.Act(line, player, K::Bet, Amount(args, line), allIn);
    if (word == "raises") {
        const std::size_t to = args.find(" to ");
        if (to == std::string_view::npos) CHandAssembly::Fail(line, "a raise without the total it raises to");
        return m_build.ActTo(line, player, Amount(args.substr(to + 4), line), allIn);
    }
    if (word == "shows" || word == "mucks") {
        const std::size_t close = args.find(']');
        auto cards = close == std::string_view::npos ? std::nullopt : CHandAssembly::Bracketed(args.substr(0, close + 1));
        std::string description;
        if (close != std::string_view::npos) {
            std::string_view d = S::TrimView(args.substr(close + 1));
            if (S::StartsWith(d, "(") && S::EndsWith(d, ")")) d = d.substr(1, d.size() - 2);
            description = std::string(d);
        }
        if (cards) seat.holeCards = *cards;
        m_build.Show(player, cards.value_or(std::vector<CCard>{}), word == "mucks", description);
        return;
    }
    if (word == "collected") {
        // "collected 12750.00 from main pot", "from side pot-1", "from pot".
        const std::size_t from = args.find(" from ");
        if (from == std::string_view::npos) CHandAssembly::Fail(line, "a collection without its pot");
        const std::string_view pot = args.substr(from + 6);
        int index = -1;
        if (pot == "main pot") index = 0;
        else if (S::StartsWith(pot, "side pot-"))
            if (auto n = S::SmallNumber(pot.substr(9))) index = *n;
        m_build.Collect(line, player, Amount(args.substr(0, from), line), index);
        m_anyCollected = true;
        return;
    }
    if (verb == "waits for big blind" || verb == "is sitting out" || verb == "sits out") {
        seat.dealtIn = false;
        seat.sittingOut = true;
        return;
    }
    if (verb == "does not show" || verb == "doesn't show hand" || verb == "mucks hand" || verb == "sits in" ||
        verb == "is connected" || verb == "is disconnected" || S::StartsWith(verb, "said, "))
        return;
    Unknown(line, warnings);
}

} // namespace

const CWpnReader& CWpnReader::Instance()
{
    static const CWpnReader kReader;
    return kReader;
}

bool CWpnReader::IsHeader(std::string_view line, std::string_view next) const
{
    return IsClassicHeader(line, next) || IsLaterHeader(line, next);
}

namespace {

std::unique_ptr<CWpnParser> ParserFor(const std::vector<CHandText::CLine>& lines, const CSiteReader::CRange& range)
{
    const std::string_view next = range.begin + 1 < range.end ? std::string_view(lines[range.begin + 1].text) : "";
    if (IsClassicHeader(lines[range.begin].text, next)) return std::make_unique<CClassicParser>(lines, range.begin, range.end);
    return std::make_unique<CLaterParser>(lines, range.begin, range.end);
}

} // namespace

CHand CWpnReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    auto parser = ParserFor(lines, range);
    parser->ReadHeader();
    parser->ReadBody(warnings);
    return std::move(parser->Hand());
}

CHand CWpnReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    auto parser = ParserFor(lines, range);
    try {
        parser->ReadHeader();
    } catch (const std::exception&) {
        // What was read before the fault is kept.
    }
    return std::move(parser->Hand());
}

} // namespace potflow

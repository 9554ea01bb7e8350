/*
 * Turns the lines of one Winamax hand into a CHand. The reader makes a fresh parser for each range
 * and runs its header pass, then its body pass; the order matters, because the header pass sets
 * the money format that amounts are parsed with, the seats that names are matched against, and the
 * line where the body starts. The body pass sends streets, posts, actions and collections to the
 * hand assembly, then gives it the totals stated in the summary to finish with. A line that breaks
 * the expected form ends the reading, while an unknown line of a seated player only adds a
 * warning.
 */
#include "hands/WinamaxReader.h"

#include "hands/HandAssembly.h"
#include "hands/HandReadError.h"
#include "hands/TextScan.h"

namespace potflow {

namespace {

using Line = CHandText::CLine;
using S = CTextScan;
using K = CHand::ActionKind;

constexpr std::string_view kHeader = "Winamax Poker - ";
// The sign takes three bytes in UTF-8, so code that strips it must remove kEuro.size() characters,
// not one.
constexpr std::string_view kEuro = "\xe2\x82\xac";

// Holds the state of one hand and is used once. It keeps a reference to the lines, so they must
// outlive it.
class CWinamaxParser {
public:
    CWinamaxParser(const std::vector<Line>& lines, std::size_t begin, std::size_t end)
        : m_lines(lines), m_begin(begin), m_end(end), m_build(m_hand)
    {
    }

    void ReadHeader();
    void ReadBody(CHandAssembly::Warnings& warnings);
    CHand& Hand() { return m_hand; }

private:
    HandAmount Amount(std::string_view text, const Line& line) const;
    int Player(std::string_view text, std::string_view& rest) const;
    void Seat(const Line& line);
    void PlayerLine(const Line& line, int player, std::string_view verb, CHandAssembly::Warnings& warnings);

    const std::vector<Line>& m_lines;
    std::size_t m_begin, m_end, m_body = 0;
    // Must stay declared before m_build: members are constructed in declaration order, and m_build
    // is given this hand.
    CHand m_hand;
    CHandAssembly m_build;
    // Both are set at the SUMMARY marker: m_summary switches how later lines are read,
    // m_sawSummary is checked once the lines run out.
    bool m_summary = false, m_sawSummary = false;
    CHandAssembly::CStated m_stated;
};

// "2.50€", "€4.50", "1,234": the currency after or before the digits.
HandAmount CWinamaxParser::Amount(std::string_view text, const Line& line) const
{
    text = S::TrimView(text);
    if (S::EndsWith(text, kEuro)) text.remove_suffix(kEuro.size());
    if (S::EndsWith(text, "$")) text.remove_suffix(1);
    // Parses by the hand's own money format, so ReadHeader has to fill in m_hand.money before the
    // first amount is read.
    const auto v = m_hand.money.Parse(text);
    if (!v) CHandAssembly::Fail(line, "\"" + std::string(text) + "\" is not an amount");
    return *v;
}

// The seated player whose name starts the text (the longest, for names that start others), with
// the words after it.
int CWinamaxParser::Player(std::string_view text, std::string_view& rest) const
{
    int best = -1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < m_hand.seats.size(); ++i) {
        const std::string& name = m_hand.seats[i].name;
        // The blank required after the name keeps "Bob" from matching "Bobby folds". With both
        // "Bob" and "Bob folds" seated, the longer name wins wherever it fits, as names may
        // contain blanks themselves.
        if (name.size() >= length && text.size() > name.size() && S::StartsWith(text, name) && text[name.size()] == ' ') {
            best = static_cast<int>(i);
            length = name.size();
        }
    }
    // Set on a match only; callers must test for -1 before they use rest.
    if (best >= 0) rest = text.substr(length + 1);
    return best;
}

// Fields are filled in from left to right, so a fault further on leaves the earlier ones set. The
// reader's ReadHeader relies on this to return a partial hand.
void CWinamaxParser::ReadHeader()
{
    const Line& first = m_lines[m_begin];
    const std::string_view text = first.text;
    m_hand.site = Site::Winamax;
    // "Winamax Poker - CashGame - HandId: #..." or "Winamax Poker - Tournament "name" buyIn: ...
    // level: 4 - HandId: #...".
    const std::size_t idAt = text.find(" - HandId: #");
    if (!S::StartsWith(text, kHeader) || idAt == std::string_view::npos) CHandAssembly::Fail(first, "the hand's header cannot be read");
    const std::string_view kind = text.substr(kHeader.size(), idAt - kHeader.size());
    m_hand.tournament = S::StartsWith(kind, "Tournament") || S::Contains(kind, "buyIn:");
    if (m_hand.tournament) {
        const std::size_t level = kind.rfind("level: ");
        // "level: 4" becomes "Level 4".
        if (level != std::string_view::npos) m_hand.tournamentLevel = "Level " + std::string(kind.substr(level + 7));
    }
    // The separator includes its blanks, so the dashes inside an id such as "1-2-3" do not split
    // it. The pieces are id, game with stakes, and time.
    const auto parts = S::SplitOn(text.substr(idAt + 12), " - ");
    if (parts.size() < 3) CHandAssembly::Fail(first, "the hand's header cannot be read");
    m_hand.handId = std::string(parts[0]);
    // The part of the hand's id before its first dash: "1-2-3" gives "1". Without a dash the whole
    // id is taken.
    if (m_hand.tournament) m_hand.tournamentId = std::string(parts[0].substr(0, parts[0].find('-')));
    std::string_view game = parts[1];
    m_hand.time = std::string(parts[2]);
    // A time that itself contains " - " was split above and is joined again here.
    for (std::size_t k = 3; k < parts.size(); ++k) m_hand.time += " - " + std::string(parts[k]);

    // "Holdem no limit (0.25€/0.50€)", "5 Card Omaha pot limit (30/60)", "(25/150/300)": ante,
    // small and big blind.
    const std::size_t open = game.rfind(" (");
    if (open == std::string_view::npos || !S::EndsWith(game, ")")) CHandAssembly::Fail(first, "the hand's stakes cannot be read");
    // The 3 dropped characters are the blank and bracket before the stakes and the bracket after
    // them, so " (30/60)" gives "30/60".
    const std::string_view stakes = game.substr(open + 2, game.size() - open - 3);
    game = game.substr(0, open);
    m_hand.gameText = std::string(game);
    m_hand.stakesText = std::string(stakes);
    std::string lower;
    for (char c : game) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The five and six card names also contain "omaha", so they must be tested before the plain
    // game.
    if (S::Contains(lower, "5 card omaha")) m_hand.game = CHand::Game::FiveCardOmaha;
    else if (S::Contains(lower, "6 card omaha")) m_hand.game = CHand::Game::SixCardOmaha;
    else if (S::Contains(lower, "omaha")) m_hand.game = CHand::Game::Omaha;
    else if (S::Contains(lower, "holdem") || S::Contains(lower, "hold'em")) m_hand.game = CHand::Game::Holdem;
    else CHandAssembly::Fail(first, "the game \"" + m_hand.gameText + "\" has no board, or is not one Potflow reads");
    m_hand.hiLo = S::Contains(lower, "hi/lo") || S::Contains(lower, "hi-lo") || S::Contains(lower, "omaha8");
    // Pot limit is tested first because that name also ends in " limit". A name that ends so
    // without "no limit" is fixed limit; anything left, even a name with no limit in it, counts as
    // no limit.
    m_hand.limit = S::Contains(lower, "pot limit") ? CHand::Limit::PotLimit
                   : S::Contains(lower, "fixed limit") || (S::EndsWith(lower, " limit") && !S::Contains(lower, "no limit"))
                       ? CHand::Limit::FixedLimit
                       : CHand::Limit::NoLimit;

    CMoneyFormat& money = m_hand.money;
    const bool euro = S::Contains(stakes, kEuro), dollar = S::Contains(stakes, "$");
    money.symbol = euro ? std::string(kEuro) : dollar ? "$" : "";
    money.currency = euro ? "EUR" : dollar ? "USD" : "";
    // Stakes with a currency get at least two decimals, even when written "1€/2€"; chips start
    // from none. A piece written with more decimals raises the count for the whole hand.
    int decimals = money.symbol.empty() ? 0 : 2;
    for (std::string_view piece : S::SplitOn(stakes, "/")) {
        std::string p(S::TrimView(piece));
        // The euro sign is cut off first so that its bytes do not stand behind the digits being
        // counted.
        if (S::EndsWith(p, kEuro)) p.resize(p.size() - kEuro.size());
        decimals = std::max(decimals, CMoneyFormat::DecimalsOf(p));
    }
    money.decimals = decimals;
    money.wholeWithoutDecimals = true;
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() < 2 || blinds.size() > 3) CHandAssembly::Fail(first, "the hand's stakes cannot be read");
    std::size_t k = 0;
    // Three pieces put the ante first and move the blinds along: "25/150/300" gives ante 25, small
    // blind 150, big blind 300. With two pieces k stays 0 and the ante is not touched.
    if (blinds.size() == 3) m_hand.ante = Amount(blinds[k++], first);
    m_hand.smallBlind = Amount(blinds[k++], first);
    m_hand.bigBlind = Amount(blinds[k], first);

    // "Table: 'name' 5-max (real money) Seat #4 is the button", then the seats.
    std::size_t i = m_begin + 1;
    if (i < m_end && S::StartsWith(m_lines[i].text, "Table: '")) {
        const std::string_view t = m_lines[i].text;
        // The last quote followed by a blank ends the name, so a table name may contain quotes
        // itself. The name starts at 8, after "Table: '", and an empty one is not accepted.
        const std::size_t close = t.rfind("' ");
        if (close != std::string_view::npos && close > 8) {
            m_hand.table = std::string(t.substr(8, close - 8));
            const std::string_view after = t.substr(close + 2);
            const std::size_t max = after.find("-max");
            // A count that is not a small number leaves the seat count as it was; it does not stop
            // the hand. The button below is treated alike.
            if (max != std::string_view::npos)
                if (auto n = S::SmallNumber(after.substr(0, max))) m_hand.seatCount = *n;
            const std::size_t hash = after.find("Seat #");
            if (hash != std::string_view::npos)
                if (auto n = S::SmallNumber(S::FirstWord(after.substr(hash + 6)))) m_hand.buttonSeat = *n;
        }
        // The table line is passed even if its details could not be read, or the seat loop would
        // stop on it at once.
        ++i;
    }
    for (; i < m_end && S::StartsWith(m_lines[i].text, "Seat ") && !m_sawSummary; ++i) Seat(m_lines[i]);
    m_body = i;
    // When the seats run to the end of the range, i equals m_end, so the last line of the hand is
    // named instead.
    m_build.SeatsDone(m_lines[std::min(i, m_end - 1)], false);
}

// "Seat 4: fanf4K UR0 (66.55€)", "Seat 1: Player1 ()" for a seat with nothing before it, which
// sits out; a tournament may add the bounty: "(20000, 5€ bounty)".
void CWinamaxParser::Seat(const Line& line)
{
    const std::string_view t = line.text;
    // The first ": " ends the seat number and the last " (" starts the stack, so a name may
    // contain either. In "Seat 1: Player1 ()" they are at 6 and 15, which gives number 1, a name
    // of 7 characters and empty brackets, hence a stack of 0.
    const std::size_t colon = t.find(": ");
    const std::size_t open = t.rfind(" (");
    if (colon == std::string_view::npos || open == std::string_view::npos || open < colon || !S::EndsWith(t, ")"))
        CHandAssembly::Fail(line, "the seat cannot be read");
    const auto number = S::SmallNumber(t.substr(5, colon - 5));
    if (!number) CHandAssembly::Fail(line, "the seat's number cannot be read");
    std::string_view inside = t.substr(open + 2, t.size() - open - 3);
    // Drops what follows the stack: "20000, 5€ bounty" leaves "20000".
    inside = inside.substr(0, inside.find(','));
    const HandAmount stack = S::TrimView(inside).empty() ? 0 : Amount(inside, line);
    m_build.AddSeat(line, *number, std::string(t.substr(colon + 2, open - colon - 2)), stack);
}

void CWinamaxParser::ReadBody(CHandAssembly::Warnings& warnings)
{
    // Follows the last line that is not blank, so that faults about the hand's end point at real
    // text.
    int lastLine = m_lines[m_begin].number;
    for (std::size_t i = m_body; i < m_end; ++i) {
        const Line& line = m_lines[i];
        const std::string_view t = line.text;
        if (t.empty()) continue;
        lastLine = line.number;
        if (S::StartsWith(t, "*** ")) {
            // The search starts at 4, behind the opening stars. In "*** FLOP *** [...]" it finds
            // 8, so the marker is the 4 characters from 4 on, and the cards follow from 12.
            const std::size_t close = t.find(" ***", 4);
            if (close == std::string_view::npos) CHandAssembly::Fail(line, "a street line without its closing stars");
            const std::string_view marker = t.substr(4, close - 4);
            const std::string_view rest = t.substr(close + 4);
            if (m_summary) CHandAssembly::Fail(line, "a street after the summary");
            if (marker == "FLOP" || marker == "TURN" || marker == "RIVER") {
                const auto board = CHandAssembly::Bracketed(rest);
                if (!board) CHandAssembly::Fail(line, "the street's cards cannot be read");
                m_build.Street(line, marker == "FLOP" ? CHand::StreetKind::Flop
                                     : marker == "TURN" ? CHand::StreetKind::Turn
                                                        : CHand::StreetKind::River,
                               *board);
            } else if (marker == "SUMMARY") {
                m_summary = m_sawSummary = true;
            } else if (marker != "ANTE/BLINDS" && marker != "PRE-FLOP" && marker != "SHOW DOWN") {
                CHandAssembly::Fail(line, "unknown street \"" + std::string(marker) + "\"");
            }
            continue;
        }
        if (m_summary) {
            // "Total pot 11.24€ | Rake 0.46€" or "| No rake"; the seat lines repeat the hand.
            if (S::StartsWith(t, "Total pot ")) {
                // "11.24€ | Rake 0.46€" gives a total of 11.24 and a rake of 0.46. The total is
                // marked as net of rake, and "No rake" states a rake of 0 outright.
                const auto parts = S::SplitOn(t.substr(10), " | ");
                m_stated.total = Amount(parts[0], line);
                m_stated.totalNetOfRake = true;
                for (std::size_t k = 1; k < parts.size(); ++k) {
                    if (parts[k] == "No rake") m_stated.rake = 0;
                    else if (S::StartsWith(parts[k], "Rake ")) m_stated.rake = Amount(parts[k].substr(5), line);
                }
            }
            continue;
        }
        if (S::StartsWith(t, "Dealt to ")) {
            std::string_view rest;
            const int p = Player(t.substr(9), rest);
            // Without a seated player rest was never set, so the cards are not looked for and the
            // line fails below.
            const auto cards = p < 0 ? std::nullopt : CHandAssembly::Bracketed(rest);
            if (!cards) CHandAssembly::Fail(line, "the dealt cards cannot be read");
            m_hand.hero = p;
            m_hand.seats[static_cast<std::size_t>(p)].holeCards = *cards;
            continue;
        }
        std::string_view verb;
        const int p = Player(t, verb);
        if (p < 0) continue; // table talk of somebody not seated, or a line about the table
        PlayerLine(line, p, verb, warnings);
    }
    // Checked before Finish, because without a summary there are no stated totals to finish with.
    if (!m_sawSummary) CHandAssembly::Fail(lastLine, "the hand is cut short: it has no summary");
    m_build.Finish(lastLine, m_stated, warnings);
}

void CWinamaxParser::PlayerLine(const Line& line, int player, std::string_view verb, CHandAssembly::Warnings& warnings)
{
    bool allIn = false;
    // Removed before anything else is parsed, or the words would end up in the amount. The flag is
    // passed on for calls, bets and raises only.
    if (S::EndsWith(verb, " and is all-in")) {
        verb.remove_suffix(14);
        allIn = true;
    }
    const std::string_view word = S::FirstWord(verb);
    const std::string_view args = S::TrimView(verb.substr(word.size()));
    if (word == "posts") {
        // "posts ante 25", "posts small blind 0.25€", "posts big blind 0.10€ out of position".
        using P = CHand::PostKind;
        std::string_view what = args;
        bool outOfPosition = false;
        if (S::EndsWith(what, " out of position")) {
            what.remove_suffix(16);
            outOfPosition = true;
        }
        struct CPostWords {
            std::string_view words;
            P kind;
            bool live;
        };
        // Each entry ends in a blank, so what follows the matched words is the amount alone.
        static const CPostWords kPosts[] = {
            {"ante ", P::Ante, false},
            {"small blind ", P::SmallBlind, true},
            {"big blind ", P::BigBlind, true},
            {"straddle ", P::Straddle, true},
        };
        for (const CPostWords& w : kPosts) {
            if (!S::StartsWith(what, w.words)) continue;
            P kind = w.kind;
            bool live = w.live;
            // A blind owed for a seat missed: the big blind plays, a small blind is dead.
            if (outOfPosition) {
                // "big blind 0.10€" posted out of position becomes a live ExtraBlind of 0.10; a
                // small blind becomes a DeadBlind that is not live.
                kind = kind == P::SmallBlind ? P::DeadBlind : P::ExtraBlind;
                live = kind != P::DeadBlind;
            }
            m_build.Post(line, player, kind, Amount(what.substr(w.words.size()), line), live);
            return;
        }
        // Unlike an unknown line, an unknown post stops the hand: money put in would be missing
        // from the pot.
        CHandAssembly::Fail(line, "the post cannot be read");
    }
    // Folds and checks must stand alone. With further words the line falls through to the warning
    // at the end.
    if (word == "folds" && args.empty()) return m_build.Act(line, player, K::Fold, 0);
    if (word == "checks" && args.empty()) return m_build.Act(line, player, K::Check, 0);
    if (word == "calls") return m_build.Act(line, player, K::Call, Amount(args, line), allIn);
    if (word == "bets") return m_build.Act(line, player, K::Bet, Amount(args, line), allIn);
    if (word == "raises") {
        // Only the total is used: "raises 1.50€ to 2.50€" hands 2.50 to ActTo, and the 1.50 is
        // ignored.
        const std::size_t to = args.find(" to ");
        if (to == std::string_view::npos) CHandAssembly::Fail(line, "a raise without the total it raises to");
        return m_build.ActTo(line, player, Amount(args.substr(to + 4), line), allIn);
    }
    if (word == "shows" || word == "mucks") {
        // "shows [Kh Ah] (high card : Ace)".
        const std::size_t close = args.find(']');
        // Without a closing bracket an empty text is passed, so no cards are found. Otherwise the
        // cut ends at the bracket, which keeps the description out of the cards.
        auto cards = CHandAssembly::Bracketed(args.substr(0, close == std::string_view::npos ? 0 : close + 1));
        std::string description;
        if (close != std::string_view::npos) {
            std::string_view d = S::TrimView(args.substr(close + 1));
            if (S::StartsWith(d, "(") && S::EndsWith(d, ")")) d = d.substr(1, d.size() - 2);
            description = std::string(d);
        }
        // Cards known from an earlier line are kept when this one shows none.
        if (cards) m_hand.seats[static_cast<std::size_t>(player)].holeCards = *cards;
        m_build.Show(player, cards.value_or(std::vector<CCard>{}), word == "mucks", description);
        return;
    }
    if (word == "collected") {
        // "collected 11.24€ from pot", "from main pot", "from side pot 1".
        const std::size_t from = args.find(" from ");
        if (from == std::string_view::npos) CHandAssembly::Fail(line, "a collection without its pot");
        const std::string_view pot = args.substr(from + 6);
        // -1 stands for a pot not told apart, as in "from pot" or a side pot whose number cannot
        // be read; the main pot is 0 and "side pot 1" is 1.
        int index = -1;
        if (pot == "main pot") index = 0;
        else if (S::StartsWith(pot, "side pot "))
            if (auto n = S::SmallNumber(pot.substr(9))) index = *n;
        m_build.Collect(line, player, Amount(args.substr(0, from), line), index);
        return;
    }
    // The table's news about a player, of no account for the betting.
    static const std::string_view kNews[] = {"sits out", "is sitting out", "is disconnected", "is connected",
                                             "has timed out", "is back", "joins the table", "leaves the table",
                                             "doesn't show", "does not show", "will be allowed to play", "said"};
    // Matched as prefixes, so "said" covers whatever the player typed after it.
    for (std::string_view news : kNews)
        if (S::StartsWith(verb, news)) return;
    // Any other line of a seated player may be an action this reader does not know: said.
    warnings.emplace_back(line.number, "the line \"" + line.text + "\" is not understood and is passed over");
}

} // namespace

// One instance serves all callers, as the state of a hand lives in the parser that each call
// makes. The language ensures that concurrent first calls construct it once.
const CWinamaxReader& CWinamaxReader::Instance()
{
    static const CWinamaxReader kReader;
    return kReader;
}

// The header is recognised by its own line, so the next line goes unused. ReadHeader insists on
// the same two pieces of text.
bool CWinamaxReader::IsHeader(std::string_view line, std::string_view) const
{
    return S::StartsWith(line, kHeader) && S::Contains(line, " - HandId: #");
}

CHand CWinamaxReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    CWinamaxParser parser(lines, range.begin, range.end);
    parser.ReadHeader();
    parser.ReadBody(warnings);
    // Hand() returns a reference, so the move takes the hand out of the parser, which is not used
    // again.
    return std::move(parser.Hand());
}

// For a hand that Read refuses. If the stakes cannot be read, for example, site, id and time are
// already set and are returned; seats read before a later fault are kept too.
CHand CWinamaxReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    CWinamaxParser parser(lines, range.begin, range.end);
    try {
        parser.ReadHeader();
    } catch (const std::exception&) {
        // What was read before the fault is kept.
    }
    return std::move(parser.Hand());
}

} // namespace potflow

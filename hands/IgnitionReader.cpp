/*
 * Turns the text of one Ignition, Bovada or Bodog hand into a CHand. A parser object is made for
 * each hand: its ReadHeader must run first, because it sets the money format, the seats and the
 * index where the body starts, all of which ReadBody needs. ReadBody then walks the remaining
 * lines and hands each seated player's line to PlayerLine, which reports posts, actions, shows and
 * winnings to the shared m_build. Finish closes the hand once the summary has been seen. The
 * reader itself has no state, so one instance serves all callers.
 */
#include "hands/IgnitionReader.h"

#include "hands/HandAssembly.h"
#include "hands/TextScan.h"

namespace potflow {

namespace {

using Line = CHandText::CLine;
using S = CTextScan;
using K = CHand::ActionKind;
using P = CHand::PostKind;
using Warnings = CHandAssembly::Warnings;

// Each prefix ends at its '#', so the character just after it must be the first digit of the
// hand's number; IsHeader relies on this.
constexpr std::string_view kSites[] = {"Ignition Hand #", "Bovada Hand #", "Bodog Hand #"};
constexpr std::string_view kMe = "[ME]";

// "Big Blind  [ME]" or "Big Blind [ME]": the position, and whether it is the owner's.
std::string_view Position(std::string_view text, bool& me)
{
    text = S::TrimView(text);
    me = S::EndsWith(text, kMe);
    // Trimmed again once the tag is gone, so one space or two before it give the same name. Seats
    // and body lines both pass through here, which is what lets Find match them.
    if (me) text = S::TrimView(text.substr(0, text.size() - kMe.size()));
    return text;
}

// Parses the lines from begin up to, but not including, end. It refers to the caller's lines
// without copying them, so they must outlive it.
class CIgnitionParser {
public:
    CIgnitionParser(const std::vector<Line>& lines, std::size_t begin, std::size_t end)
        : m_lines(lines), m_begin(begin), m_end(end), m_build(m_hand)
    {
        m_hand.site = Site::Ignition;
    }

    void ReadHeader();
    void ReadBody(Warnings& warnings);
    // Not const, so that the reader can move the hand out; the parser is spent after that.
    CHand& Hand() { return m_hand; }

private:
    // Reads by the format in m_hand.money, so nothing may call this before ReadHeader has set it.
    // The line serves only to place the error. Fail must not return, or the empty value would be
    // dereferenced.
    HandAmount Amount(std::string_view text, const Line& line) const
    {
        text = S::TrimView(text);
        const auto v = m_hand.money.Parse(text);
        if (!v) CHandAssembly::Fail(line, "\"" + std::string(text) + "\" is not an amount");
        return *v;
    }
    void PlayerLine(const Line& line, int player, std::string_view verb, Warnings& warnings);
    // The number of the last line with text, for errors that concern the hand as a whole. The
    // index stays one past the line looked at, so the unsigned count never drops below m_begin; a
    // range of blank lines gives its first line.
    int LastLine() const
    {
        for (std::size_t i = m_end; i > m_begin; --i)
            if (!m_lines[i - 1].text.empty()) return m_lines[i - 1].number;
        return m_lines[m_begin].number;
    }

    const std::vector<Line>& m_lines;
    std::size_t m_begin, m_end, m_body = 0;
    // Must stay declared before m_build, which is constructed from it.
    CHand m_hand;
    CHandAssembly m_build;
    CHandAssembly::CStated m_stated;
};

// Fills m_hand field by field as it goes, so a failure part way leaves the earlier fields set; the
// reader's own ReadHeader depends on that.
void CIgnitionParser::ReadHeader()
{
    const Line& first = m_lines[m_begin];
    const std::string_view t = first.text;
    // "Ignition Hand #3549249421: HOLDEM Tournament #18094253 TBL#34, Normal- Level 7 (100/200) - 2017-07-23 21:42:38"
    // "Ignition Hand #3372762461  Zone Poker ID#875 HOLDEMZonePoker No Limit - 2016-10-16 13:55:35"
    // "Bovada Hand #4304661864 TBL#26953916 OMAHA HiLo Pot Limit - 2022-06-26 16:46:42"
    const std::size_t hash = t.find('#');
    // The first '#' is the hand's own; those of "Tournament #" and "TBL#" come later in the line.
    std::size_t idEnd = hash + 1;
    while (idEnd < t.size() && t[idEnd] >= '0' && t[idEnd] <= '9') ++idEnd;
    if (idEnd == hash + 1) CHandAssembly::Fail(first, "the hand's number cannot be read");
    m_hand.handId = std::string(t.substr(hash + 1, idEnd - hash - 1));
    // The last " - " stands before the time; the dashes within the date have no spaces round them.
    // The check against idEnd keeps the length taken for the body from wrapping below zero.
    const std::size_t timeAt = t.rfind(" - ");
    if (timeAt == std::string_view::npos || timeAt < idEnd) CHandAssembly::Fail(first, "the hand's header cannot be read");
    m_hand.time = std::string(t.substr(timeAt + 3));
    std::string_view body = S::TrimView(t.substr(idEnd, timeAt - idEnd));
    if (S::StartsWith(body, ":")) body = S::TrimView(body.substr(1));

    if (const std::size_t at = body.find("Tournament #"); at != std::string_view::npos) {
        m_hand.tournament = true;
        m_hand.tournamentId = std::string(S::FirstWord(body.substr(at + 12)));
    }
    // "TBL#34, Normal-" gives the table "34" without its comma. A zone hand has no table number,
    // so "Zone Poker ID#875" becomes "Zone Poker 875".
    if (const std::size_t at = body.find("TBL#"); at != std::string_view::npos) {
        std::string_view table = S::FirstWord(body.substr(at + 4));
        if (S::EndsWith(table, ",")) table.remove_suffix(1);
        m_hand.table = std::string(table);
    } else if (const std::size_t zone = body.find("Zone Poker ID#"); zone != std::string_view::npos) {
        m_hand.table = "Zone Poker " + std::string(S::FirstWord(body.substr(zone + 14)));
    }
    std::string_view level;
    // Runs to the end of the body, so the level keeps its blinds: "Level 7 (100/200)".
    if (const std::size_t at = body.find("Level "); at != std::string_view::npos) {
        level = body.substr(at);
        m_hand.tournamentLevel = std::string(level);
    }
    // The game: the words before "Tournament", "TBL#" or after the zone's id.
    std::string_view game = body;
    // Where the id comes first it is cut away: "TBL#26953916 OMAHA HiLo Pot Limit" leaves "OMAHA
    // HiLo Pot Limit". In a tournament the game comes first and the cuts below drop the rest,
    // leaving "HOLDEM". With no tournament, find gives npos, the largest value, so the TBL#
    // comparison holds.
    if (const std::size_t zone = game.find("Zone Poker ID#"); zone != std::string_view::npos) {
        game = game.substr(zone + 14);
        game = S::TrimView(game.substr(S::FirstWord(game).size()));
    } else if (const std::size_t tbl = game.find("TBL#"); tbl != std::string_view::npos && tbl < game.find("Tournament #")) {
        game = game.substr(tbl);
        game = S::TrimView(game.substr(S::FirstWord(game).size()));
    }
    if (const std::size_t cut = game.find(" Tournament #"); cut != std::string_view::npos) game = game.substr(0, cut);
    if (const std::size_t cut = game.find(" TBL#"); cut != std::string_view::npos) game = game.substr(0, cut);
    m_hand.gameText = std::string(S::TrimView(game));
    std::string upper;
    // Upper case is for matching only; gameText keeps the spelling of the history.
    for (char c : game) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (S::Contains(upper, "OMAHA")) m_hand.game = CHand::Game::Omaha;
    else if (S::Contains(upper, "HOLDEM") || S::Contains(upper, "HOLD'EM")) m_hand.game = CHand::Game::Holdem;
    else CHandAssembly::Fail(first, "the game \"" + m_hand.gameText + "\" has no board, or is not one Potflow reads");
    m_hand.hiLo = S::Contains(upper, "HILO") || S::Contains(upper, "HI/LO") || S::Contains(upper, "HI-LO");
    // "LIMIT" is part of the other two phrases, so it must be tested last. A header that names no
    // limit, as the tournament one above, falls to no limit for hold'em and pot limit for Omaha.
    if (S::Contains(upper, "NO LIMIT")) m_hand.limit = CHand::Limit::NoLimit;
    else if (S::Contains(upper, "POT LIMIT")) m_hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(upper, "LIMIT")) m_hand.limit = CHand::Limit::FixedLimit;
    else m_hand.limit = m_hand.game == CHand::Game::Holdem ? CHand::Limit::NoLimit : CHand::Limit::PotLimit;

    // Seats: "Seat 1: Big Blind [ME] ($100 in chips)", "Seat 240: Dealer (25,825 in chips)".
    std::size_t i = m_begin + 1;
    // One "($" among the seats makes the whole hand a dollar hand; otherwise amounts are whole
    // chips. This needs a pass of its own, since the stacks and the blinds below are parsed by the
    // format it chooses.
    bool dollars = false;
    for (std::size_t k = i; k < m_end && S::StartsWith(m_lines[k].text, "Seat "); ++k)
        if (S::Contains(m_lines[k].text, "($")) dollars = true;
    CMoneyFormat& money = m_hand.money;
    money.symbol = dollars ? "$" : "";
    money.currency = dollars ? "USD" : "";
    money.decimals = dollars ? 2 : 0;
    money.thousands = true;
    money.groupFromTenThousand = false;
    money.wholeWithoutDecimals = true;
    // "Level 7 (100/200)" gives a small blind of 100 and a big blind of 200. Without a level the
    // blinds stay unset here and are taken from the posts in PlayerLine.
    if (!level.empty()) {
        const std::size_t open = level.find('('), close = level.find(')');
        if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
            const std::string_view stakes = level.substr(open + 1, close - open - 1);
            m_hand.stakesText = std::string(stakes);
            const auto blinds = S::SplitOn(stakes, "/");
            if (blinds.size() == 2) {
                m_hand.smallBlind = Amount(blinds[0], first);
                m_hand.bigBlind = Amount(blinds[1], first);
            }
        }
    }
    int dealer = -1;
    for (; i < m_end && S::StartsWith(m_lines[i].text, "Seat "); ++i) {
        const Line& line = m_lines[i];
        const std::string_view s = line.text;
        // For "Seat 1: Big Blind [ME] ($100 in chips)" the number lies between "Seat " and the
        // colon, the position between the colon and the last " (". The 12 taken off the length
        // below is 2 for " (" and 10 for " in chips)", which leaves "$100".
        const std::size_t colon = s.find(": ");
        const std::size_t open = s.rfind(" (");
        if (colon == std::string_view::npos || open == std::string_view::npos || open < colon ||
            !S::EndsWith(s, " in chips)"))
            CHandAssembly::Fail(line, "the seat cannot be read");
        const auto number = S::SmallNumber(s.substr(5, colon - 5));
        if (!number) CHandAssembly::Fail(line, "the seat's number cannot be read");
        bool me = false;
        const std::string_view name = Position(s.substr(colon + 2, open - colon - 2), me);
        const int p = m_build.AddSeat(line, *number, std::string(name), Amount(s.substr(open + 2, s.size() - open - 12), line));
        // AddSeat's result is used as an index into m_hand.seats, not as the seat number printed
        // in the line.
        if (me) m_hand.hero = p;
        if (name == "Dealer") dealer = p;
    }
    // ReadBody starts here. If nothing follows the seats, i equals m_end, hence the clamp in the
    // next call.
    m_body = i;
    // The seats are listed round the table; their numbers may be ids of the site's own.
    m_build.SeatsDone(m_lines[std::min(i, m_end - 1)], true);
    // With no seat called "Dealer" the button is left as it was.
    if (dealer >= 0) m_hand.buttonSeat = m_hand.seats[static_cast<std::size_t>(dealer)].seatNumber;
}

// Needs ReadHeader to have run. Lines come in three sorts: star markers, the summary's lines, and
// the players' own lines between them.
void CIgnitionParser::ReadBody(Warnings& warnings)
{
    bool summary = false;
    for (std::size_t i = m_body; i < m_end; ++i) {
        const Line& line = m_lines[i];
        const std::string_view t = line.text;
        if (t.empty()) continue;
        if (S::StartsWith(t, "*** ")) {
            // In "*** FLOP *** [...]" the search starts after the opening stars and finds position
            // 8, so the marker is the four characters from 4, and the cards follow the closing
            // stars.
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
            } else if (marker != "HOLE CARDS") {
                // HOLE CARDS needs no step, as the cards come from the players' own lines; any
                // other marker stops the hand.
                CHandAssembly::Fail(line, "unknown street \"" + std::string(marker) + "\"");
            }
            continue;
        }
        // Only the total is taken, to be passed to Finish: "Total Pot($1.50)" loses the 10
        // characters before the amount and the closing bracket, leaving "$1.50".
        if (summary) {
            // "Total Pot($1.50)"; the seat lines repeat the hand.
            if (S::StartsWith(t, "Total Pot(") && S::EndsWith(t, ")"))
                m_stated.total = Amount(t.substr(10, t.size() - 11), line);
            continue;
        }
        const std::size_t colon = t.find(" : ");
        // Lines without a position are the table's own ("Table enter user", "Enter(Auto)").
        if (colon == std::string_view::npos) continue;
        bool me = false;
        // The flag is not used here; the owner was settled when the seats were read.
        const int p = m_build.Find(std::string(Position(t.substr(0, colon), me)));
        // A position not dealt in comes and goes ("Table enter user" of a new player).
        if (p < 0) continue;
        PlayerLine(line, p, S::TrimView(t.substr(colon + 3)), warnings);
    }
    if (!summary) CHandAssembly::Fail(LastLine(), "the hand is cut short: it has no summary");
    // Only possible after the loop, since a cash hand's blinds become known from its posts. A
    // tournament keeps the text of its level.
    if (m_hand.stakesText.empty() && m_hand.bigBlind > 0)
        m_hand.stakesText = m_hand.money.Format(m_hand.smallBlind) + "/" + m_hand.money.Format(m_hand.bigBlind);
    m_build.Finish(LastLine(), m_stated, warnings);
}

// Prefixes are tried in turn and the first match ends the call. A line that matches none adds a
// warning and does not stop the hand.
void CIgnitionParser::PlayerLine(const Line& line, int player, std::string_view verb, Warnings& warnings)
{
    CHand::CSeat& seat = m_hand.seats[static_cast<std::size_t>(player)];
    // Leaves cards untouched if there is no readable bracket. Without a bracket all of args counts
    // as the description; the outer parentheses are dropped, giving "Two pair".
    auto cardsAndWords = [&](std::string_view args, std::vector<CCard>& cards) {
        // "[Kh Ks 9d 3h 3c] (Two pair)": the cards, then what they make.
        const std::size_t close = args.find(']');
        if (close != std::string_view::npos)
            if (auto c = CHandAssembly::Bracketed(args.substr(0, close + 1))) cards = *c;
        std::string_view rest = S::TrimView(close == std::string_view::npos ? args : args.substr(close + 1));
        if (S::StartsWith(rest, "(") && S::EndsWith(rest, ")")) rest = rest.substr(1, rest.size() - 2);
        return std::string(rest);
    };
    struct CPostWords {
        std::string_view words;
        P kind;
        bool live;
    };
    // Both spellings of the blinds are listed because the match is exact. Each entry ends in a
    // space, and its length is where the amount begins: "Ante chip 25" leaves "25".
    static const CPostWords kPosts[] = {
        {"Small Blind ", P::SmallBlind, true},   {"Small blind ", P::SmallBlind, true},
        {"Big blind ", P::BigBlind, true},       {"Big Blind ", P::BigBlind, true},
        {"Ante chip ", P::Ante, false},          {"Posts dead chip ", P::DeadBlind, false},
        {"Posts chip ", P::ExtraBlind, true},    {"Straddle ", P::Straddle, true},
    };
    for (const CPostWords& w : kPosts) {
        if (!S::StartsWith(verb, w.words)) continue;
        const HandAmount amount = Amount(verb.substr(w.words.size()), line);
        m_build.Post(line, player, w.kind, amount, w.live);
        // A cash table names its stakes nowhere but in its blinds.
        if (w.kind == P::SmallBlind && m_hand.smallBlind == 0) m_hand.smallBlind = amount;
        // Only an unset blind is filled, so the header's figure stands: at 100/200, a big blind
        // posted short with 150 leaves it at 200.
        if (w.kind == P::BigBlind && m_hand.bigBlind == 0) m_hand.bigBlind = amount;
        return;
    }
    const std::string_view word = S::FirstWord(verb);
    const std::string_view args = S::TrimView(verb.substr(word.size()));
    if (S::StartsWith(verb, "Card dealt to a spot ")) {
        const auto cards = CHandAssembly::Bracketed(verb);
        if (!cards) CHandAssembly::Fail(line, "the dealt cards cannot be read");
        // Kept for every player dealt to, not just the owner, and read again at showdown.
        seat.holeCards = *cards;
        return;
    }
    if (S::StartsWith(word, "Fold")) return m_build.Act(line, player, K::Fold, 0); // "Folds(timeout)"
    if (S::StartsWith(word, "Check")) return m_build.Act(line, player, K::Check, 0);
    if (word == "Calls" || word == "Call") return m_build.Act(line, player, K::Call, Amount(args, line));
    if (word == "Bets" || word == "Bet") return m_build.Act(line, player, K::Bet, Amount(args, line));
    if (word == "Raises" || word == "All-in(raise)") {
        // "Raises $0.65 to $0.75": by, and to.
        const std::size_t to = args.find(" to ");
        if (to == std::string_view::npos) CHandAssembly::Fail(line, "a raise without the total it raises to");
        // Only the total after " to " is used, here $0.75. The last argument is true for
        // "All-in(raise)", marking the player all-in.
        return m_build.ActTo(line, player, Amount(args.substr(to + 4), line), word != "Raises");
    }
    // These lines carry a single amount, passed on as chips added rather than as a total raised
    // to, which is why they do not go through ActTo.
    if (word == "All-in" || word == "All-in(bet)" || word == "All-in(call)")
        return m_build.ActAdding(line, player, Amount(args, line), true);
    if (S::StartsWith(verb, "Return uncalled portion of bet ")) return m_build.Return(line, player, Amount(verb.substr(31), line));
    if (S::StartsWith(verb, "Showdown") || word == "Mucks") {
        // The showdown line shows the best five cards; the player's own are those dealt.
        std::vector<CCard> best;
        // 5 and 8 are the lengths of "Mucks" and "Showdown". Of the result only the description is
        // used.
        std::string description = cardsAndWords(S::TrimView(verb.substr(word == "Mucks" ? 5 : 8)), best);
        // A muck shows nothing at the table, though the history knows the cards dealt.
        const bool mucked = word == "Mucks";
        m_build.Show(player, mucked ? std::vector<CCard>{} : seat.holeCards, mucked, description);
        return;
    }
    // Both spellings have 11 characters, so one offset fits. "-Side Pot 1962" then loses 10 more
    // and leaves "1962". Each such line is a separate Collect, so a player can win several pots.
    if (S::StartsWith(verb, "Hand result") || S::StartsWith(verb, "Hand Result")) {
        // "Hand result $8.89", "Hand Result-Side Pot 1962": a side pot, which one unsaid.
        std::string_view amount = verb.substr(11);
        if (S::StartsWith(amount, "-Side Pot ")) amount.remove_prefix(10);
        m_build.Collect(line, player, Amount(amount, line));
        return;
    }
    // Table events that change nothing in the hand, matched as prefixes. They are passed over
    // without a warning.
    static const std::string_view kTable[] = {"Set dealer", "Does not show", "Ranking", "Stand", "Leave(Auto)",
                                              "Enter(Auto)", "Seat sit out", "Seat stand", "Seat sit down",
                                              "Seat re-join", "Table leave user", "Table enter user", "Sit out",
                                              "Re-join", "Table deposit", "Draw for dealer", "Seat Re-join",
                                              "Chat", "Leave", "Enter"};
    for (std::string_view w : kTable)
        if (S::StartsWith(verb, w)) return;
    warnings.emplace_back(line.number, "the line \"" + line.text + "\" is not understood and is passed over");
}

} // namespace

// Built on the first call and shared from then on; the language makes that construction happen
// once even across threads.
const CIgnitionReader& CIgnitionReader::Instance()
{
    static const CIgnitionReader kReader;
    return kReader;
}

// Asks for a digit after the '#' and for a " - " because the parser's ReadHeader fails without
// them. The next line is not needed to decide.
bool CIgnitionReader::IsHeader(std::string_view line, std::string_view) const
{
    for (std::string_view site : kSites) {
        if (!S::StartsWith(line, site)) continue;
        const std::size_t at = site.size();
        return at < line.size() && line[at] >= '0' && line[at] <= '9' && S::Contains(line, " - ");
    }
    return false;
}

// Errors from either step go to the caller, and no partial hand is returned.
CHand CIgnitionReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    CIgnitionParser parser(lines, range.begin, range.end);
    parser.ReadHeader();
    parser.ReadBody(warnings);
    // Hand() gives a reference, so without the move the whole hand would be copied.
    return std::move(parser.Hand());
}

// Never fails on a bad header: if the game cannot be read, for example, the hand still carries its
// number, time and table, but no seats.
CHand CIgnitionReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    CIgnitionParser parser(lines, range.begin, range.end);
    try {
        parser.ReadHeader();
    } catch (const std::exception&) {
        // What was read before the fault is kept.
    }
    return std::move(parser.Hand());
}

} // namespace potflow

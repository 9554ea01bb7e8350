/*
 * Turns the lines of one OnGame hand into a CHand. The header pass takes the id, time, table,
 * button and seats and stops at the first line of another kind; the body pass goes on from there,
 * through posts, deals and betting to the summary with its pots, rake and shown cards. Both passes
 * fill one hand, mostly through a CHandBuilder, and the body needs the seats and the money format
 * that the header has set. Text that would leave the betting or the pots in doubt ends the reading
 * with an error that carries the line number, while lines without a known form are passed over.
 */
#include "hands/OnGameReader.h"

#include "hands/HandBuilder.h"
#include "hands/SeatNames.h"
#include "hands/HandReadError.h"
#include "hands/TextHandHeader.h"
#include "hands/TextScan.h"

#include <algorithm>
#include <optional>

namespace potflow {

namespace {

using S = CTextScan;
using Line = CHandText::CLine;

constexpr std::string_view kHeader = "***** History for hand ";

// Holds the state of one hand's reading, so a new parser is made for each hand. ReadHeader has to
// run before ReadBody, which relies on m_body, the seats and the sorted names.
class COnGameParser {
public:
    COnGameParser(const std::vector<Line>& lines, const CSiteReader::CRange& range, CSiteReader::Warnings& warnings)
        : m_lines(lines), m_range(range), m_warnings(warnings), m_build(m_hand)
    {
        m_hand.site = Site::OnGame;
    }

    void ReadHeader();
    void ReadBody();
    CHand& Hand() { return m_hand; }

private:
    HandAmount Amount(std::string_view text, int line) { return CTextHandHeader::Amount(m_hand, text, line); }
    void TableLine(const Line& line);
    void SeatLine(const Line& line);
    void PlayerLine(const Line& line, int player, std::string_view verb);
    void PotLine(const Line& line, std::string_view rest);
    static std::optional<std::vector<CCard>> Cards(std::string_view text);
    // Needs a range of at least one line, as end is one past the last.
    int LastLine() const { return m_lines[m_range.end - 1].number; }

    // The lines and the warnings are references to the caller's objects, which must outlive the
    // parser.
    const std::vector<Line>& m_lines;
    CSiteReader::CRange m_range;
    CSiteReader::Warnings& m_warnings;
    // Has to stay declared before m_build and m_names: members are initialised in order of
    // declaration, and both are constructed from this hand.
    CHand m_hand;
    CHandBuilder m_build;
    CSeatNames m_names{m_hand};
    std::size_t m_body = 0;
    // Tells a rake written as zero from a rake that was not written at all; Finish is given the
    // difference.
    bool m_rakeStated = false;
    std::size_t m_potCount = 0;
};

// "[5c, 9s, Js]" or "[Kc Kh]".
std::optional<std::vector<CCard>> COnGameParser::Cards(std::string_view text)
{
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    std::string inside(text.substr(open + 1, close - open - 1));
    // With the commas turned into spaces, both ways of writing a list reach ParseList in the same
    // form.
    std::replace(inside.begin(), inside.end(), ',', ' ');
    return CCard::ParseList(inside);
}

void COnGameParser::TableLine(const Line& line)
{
    // "Table: Fairbanks [244303234] (NO_LIMIT TEXAS_HOLDEM $0.50/$1, Real money)"
    std::string_view rest = std::string_view(line.text).substr(7);
    // Searched from the end, so a table name may itself hold brackets.
    const std::size_t open = rest.rfind(" (");
    const std::size_t close = rest.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        CHandBuilder::Fail(line.number, "the table line states no game");
    std::string_view name = S::TrimView(rest.substr(0, open));
    // Takes off the bracketed id, but only when it ends the name: "Fairbanks [244303234]" becomes
    // "Fairbanks".
    if (const std::size_t id = name.rfind(" ["); id != std::string_view::npos && S::EndsWith(name, "]")) name = name.substr(0, id);
    m_hand.table = std::string(name);
    const std::string_view inside = rest.substr(open + 2, close - open - 2);
    const auto pieces = S::SplitOn(inside, ", ");
    for (std::size_t k = 1; k < pieces.size(); ++k)
        if (S::Contains(pieces[k], "ournament")) m_hand.tournament = true;
    // The first piece is read from both ends: limit first, stakes last, and whatever lies between
    // is the game. "NO_LIMIT TEXAS_HOLDEM $0.50/$1" gives exactly the three words needed at least.
    std::vector<std::string_view> words = S::SplitOn(S::TrimView(pieces[0]), " ");
    if (words.size() < 3) CHandBuilder::Fail(line.number, "the table line states no game");
    const std::string_view stakes = words.back();
    words.pop_back();
    std::string game;
    for (std::string_view w : words) game += (game.empty() ? "" : " ") + std::string(w);
    m_hand.gameText = game;
    const std::string_view limit = words[0];
    if (limit == "NO_LIMIT") m_hand.limit = CHand::Limit::NoLimit;
    else if (limit == "POT_LIMIT") m_hand.limit = CHand::Limit::PotLimit;
    else if (limit == "LIMIT" || limit == "FIXED_LIMIT") m_hand.limit = CHand::Limit::FixedLimit;
    else CHandBuilder::Fail(line.number, "the limit \"" + std::string(limit) + "\" is not one Potflow knows");
    std::string kind;
    // Joining with underscores makes "OMAHA HI" and "OMAHA_HI" the same kind, so the comparisons
    // below need one spelling of each.
    for (std::size_t k = 1; k < words.size(); ++k) kind += (kind.empty() ? "" : "_") + std::string(words[k]);
    if (kind == "TEXAS_HOLDEM" || kind == "HOLDEM") m_hand.game = CHand::Game::Holdem;
    else if (kind == "OMAHA" || kind == "OMAHA_HI") m_hand.game = CHand::Game::Omaha;
    else if (kind == "OMAHA_HI_LO" || kind == "OMAHA_HILO") m_hand.game = CHand::Game::Omaha, m_hand.hiLo = true;
    else if (kind == "FIVE_CARD_OMAHA" || kind == "5_CARD_OMAHA") m_hand.game = CHand::Game::FiveCardOmaha;
    else if (S::Contains(kind, "STUD") || S::Contains(kind, "DRAW") || S::Contains(kind, "RAZZ"))
        CHandBuilder::Fail(line.number, game + " is a game without a board; Potflow draws games with a board");
    else CHandBuilder::Fail(line.number, "the game \"" + game + "\" is not one Potflow knows");
    // "$0.50/$1": the money of the hand, in cents where the site writes a currency.
    m_hand.stakesText = std::string(stakes);
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() != 2) CHandBuilder::Fail(line.number, "the stakes \"" + std::string(stakes) + "\" cannot be read");
    for (std::string_view symbol : {"$", "\xe2\x82\xac", "\xc2\xa3"})
        if (S::StartsWith(stakes, symbol)) m_hand.money.symbol = std::string(symbol);
    m_hand.money.currency = m_hand.money.symbol == "$" ? "USD" : m_hand.money.symbol.empty() ? "" : m_hand.money.symbol == "\xc2\xa3" ? "GBP" : "EUR";
    // A currency gets at least two decimals even if the blinds show none, since later amounts may
    // have cents. "$0.50/$1" gives the largest of 2, 2 and 0; chips at "0.5/1" give 1. A blind
    // that is no amount yields -1 and changes nothing here. The decimals must be stored before the
    // Amount calls below, which are handed this hand.
    int decimals = m_hand.money.symbol.empty() ? 0 : 2;
    for (std::string_view b : blinds) decimals = std::max(decimals, CMoneyFormat::DecimalsOf(b));
    m_hand.money.decimals = std::min(decimals, 4);
    m_hand.smallBlind = Amount(blinds[0], line.number);
    m_hand.bigBlind = Amount(blinds[1], line.number);
}

void COnGameParser::SeatLine(const Line& line)
{
    // "Seat 10: dtyhewhre ($100.00)"
    const std::string_view text = line.text;
    // The first ": " ends the seat number, and the last " (" starts the stack, so a name may
    // contain either. In "Seat 10: dtyhewhre ($100.00)" they stand at 7 and 18, which leaves the
    // nine characters from position 9 as the name. ReadHeader calls this only for lines that
    // contain ": ".
    const std::size_t colon = text.find(": ");
    const auto number = S::SmallNumber(text.substr(5, colon - 5));
    const std::size_t open = text.rfind(" (");
    const std::size_t close = text.rfind(')');
    if (!number || open == std::string_view::npos || close == std::string_view::npos || open < colon || close < open)
        CHandBuilder::Fail(line.number, "the seat line cannot be read");
    const std::string name(text.substr(colon + 2, open - colon - 2));
    const HandAmount stack = Amount(text.substr(open + 2, close - open - 2), line.number);
    // Only the text after the closing bracket is searched, so a player's name cannot mark him as
    // sitting out.
    const bool out = S::Contains(text.substr(close), "sitting out") || S::Contains(text.substr(close), "sit out");
    m_build.AddSeat(*number, name, stack, !out, line.number);
}

void COnGameParser::ReadHeader()
{
    const Line& header = m_lines[m_range.begin];
    // The prefix is cut off without a check, so the range must begin on a line that IsHeader
    // accepts.
    std::string_view id = std::string_view(header.text).substr(kHeader.size());
    if (const std::size_t end = id.find(" *****"); end != std::string_view::npos) id = id.substr(0, end);
    m_hand.handId = std::string(S::TrimView(id));
    std::size_t i = m_range.begin + 1;
    bool table = false;
    // The known header lines may come in a different order, except that a seat needs the table
    // line before it, because its stack is read in the money format set there. The first line of
    // an unknown kind ends the loop and is left for ReadBody.
    for (; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        if (text.empty()) continue;
        if (S::StartsWith(text, "Start hand: ")) m_hand.time = text.substr(12);
        else if (S::StartsWith(text, "Table: ")) TableLine(line), table = true;
        else if (S::StartsWith(text, "Button: seat ")) {
            if (auto k = S::SmallNumber(std::string_view(text).substr(13))) m_hand.buttonSeat = *k;
        } else if (S::StartsWith(text, "Players in round: ")) continue;
        else if (S::StartsWith(text, "Seat ") && S::Contains(text, ": ")) {
            if (!table) CHandBuilder::Fail(line.number, "a seat before the table line");
            SeatLine(line);
        } else break;
    }
    m_body = i;
    if (!table) CHandBuilder::Fail(header.number, "the hand has no table line");
    // When the hand ends inside its header, i equals the end of the range, so the line reported is
    // held to the last one.
    if (m_hand.seats.empty()) CHandBuilder::Fail(m_lines[std::min(i, m_range.end - 1)].number, "the hand has no seats");
    // Done once the seats are complete and before ReadBody makes its first call to Match.
    m_names.Sort();
}

void COnGameParser::PlayerLine(const Line& line, int player, std::string_view verb)
{
    const int n = line.number;
    bool allIn = false;
    // The mark is cut off before the verb is split, so that it cannot end up among the arguments;
    // the flag goes along with calls, bets and raises.
    if (S::EndsWith(verb, "[all in]")) {
        allIn = true;
        verb = S::TrimView(verb.substr(0, verb.size() - 8));
    }
    const std::string_view word = S::FirstWord(verb);
    const std::string_view args = S::TrimView(verb.substr(word.size()));
    if (word == "posts") {
        // "posts small blind ($0.50)", "posts big blind ($1)", "posts ante ($0.10)"
        const std::size_t open = args.rfind('(');
        if (open == std::string_view::npos) CHandBuilder::Fail(n, "a post without its amount");
        const std::string_view what = S::TrimView(args.substr(0, open));
        const HandAmount amount = Amount(args.substr(open), n);
        // The order of the tests decides the kind: exact names come first, then "ante", then
        // "dead", so a text with "dead" is a dead blind even if it names both blinds. "small"
        // alone within a longer text also counts as dead, "small" together with "big" as both
        // blinds, and anything else stays an extra blind.
        CHand::PostKind kind = CHand::PostKind::ExtraBlind;
        if (what == "small blind") kind = CHand::PostKind::SmallBlind;
        else if (what == "big blind") kind = CHand::PostKind::BigBlind;
        else if (S::Contains(what, "ante")) kind = CHand::PostKind::Ante;
        else if (S::Contains(what, "dead") || (S::Contains(what, "small") && !S::Contains(what, "big")))
            kind = CHand::PostKind::DeadBlind;
        else if (S::Contains(what, "small") && S::Contains(what, "big")) kind = CHand::PostKind::SmallAndBigBlind;
        // The largest ante counts as the hand's ante, so a player who can post only $0.04 of a
        // $0.10 ante does not lower it.
        if (kind == CHand::PostKind::Ante) m_hand.ante = std::max(m_hand.ante, amount);
        m_build.Post(player, kind, amount, n);
    } else if (word == "folds") {
        m_build.Act(player, CHand::ActionKind::Fold, 0, n);
    } else if (word == "checks") {
        m_build.Act(player, CHand::ActionKind::Check, 0, n);
    } else if (word == "calls") {
        m_build.Act(player, CHand::ActionKind::Call, Amount(S::FirstWord(args), n), n, allIn);
    } else if (word == "bets") {
        // A bet is handed to BetTo as the street total, just as a raise is below.
        m_build.BetTo(player, Amount(S::FirstWord(args), n), n, allIn);
    } else if (word == "raises") {
        // "raises $10.00 to $10.50": the chips added, then the street total; the total rules.
        const std::size_t to = args.find(" to ");
        if (to == std::string_view::npos) CHandBuilder::Fail(n, "a raise without the total it raises to");
        // For "raises $10.00 to $10.50" the text after " to " gives 1050 in cents, and the $10.00
        // is not used.
        m_build.BetTo(player, Amount(S::FirstWord(args.substr(to + 4)), n), n, allIn);
    } else if (word == "shows" || word == "mucks") {
        // A line without readable cards is passed over here; the summary may still supply them.
        if (auto cards = Cards(args)) m_build.Show(player, *cards, word == "mucks");
    } else if (word == "bet" || word == "call" || word == "raise" || word == "fold" || word == "check" ||
               word == "all-in" || word == "allin") {
        // These words look like betting in a form not handled above. Skipping them would leave a
        // gap in the action, so the hand is refused.
        CHandBuilder::Fail(n, "the action \"" + std::string(verb) + "\" cannot be read");
    }
    // Anything else after a name (sitting out, coming back, talk) plays no part in the betting.
}

void COnGameParser::PotLine(const Line& line, std::string_view rest)
{
    // "$229.82 won by fyabcf ($226.82)", "$710.00 won by A ($354.50), B ($354.50)"
    const int n = line.number;
    const std::size_t by = rest.find(" won by ");
    // A pot line that names no winner adds nothing to the total and takes no pot number.
    if (by == std::string_view::npos) {
        if (S::Contains(rest, "won by")) CHandBuilder::Fail(n, "a pot whose winners cannot be read");
        return;
    }
    // Main and side pots add up to the hand's total. The amount before " won by " is used, not the
    // sum of the wins: in the second example above that is $710.00, though the two winners take
    // $709.00 together.
    m_hand.totalPot += Amount(S::TrimView(rest.substr(0, by)), n);
    m_hand.totalStated = true;
    std::string_view winners = rest.substr(by + 8);
    const int pot = static_cast<int>(m_potCount++);
    while (!winners.empty()) {
        std::size_t length = 0;
        // Names are matched against the seats instead of being cut at a comma or bracket, since a
        // name may contain both. For "A ($354.50), B ($354.50)" the match removes "A", the bracket
        // then has to stand at position 1, after a single space, and the ", " leads on to "B".
        const int player = m_names.Match(winners, length);
        if (player < 0) CHandBuilder::Fail(n, "a pot won by \"" + std::string(winners) + "\", who has no seat");
        winners.remove_prefix(length);
        const std::size_t open = winners.find('(');
        const std::size_t close = winners.find(')');
        if (open != 1 || close == std::string_view::npos) CHandBuilder::Fail(n, "a win without its amount");
        m_build.Collect(player, Amount(winners.substr(open + 1, close - open - 1), n), pot, false, n);
        winners.remove_prefix(close + 1);
        if (S::StartsWith(winners, ", ")) winners.remove_prefix(2);
        else if (!S::TrimView(winners).empty()) CHandBuilder::Fail(n, "the winners of a pot cannot be read");
        else break;
    }
}

void COnGameParser::ReadBody()
{
    m_build.BeginPlay();
    bool summary = false, ended = false;
    for (std::size_t i = m_body; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        const int n = line.number;
        if (text.empty() || text == "---") continue;
        if (S::StartsWith(text, "***** End of hand")) {
            ended = true;
            break;
        }
        if (text == "Summary:") {
            summary = true;
            continue;
        }
        // Once the summary has begun, its lines end in this branch and cannot be taken for play.
        // Seat lines are tested before pots, so a player with "pot" in his name does not turn his
        // seat line into a pot line.
        if (summary) {
            const std::string_view t = text;
            if (S::StartsWith(t, "Rake taken: ")) {
                m_hand.rake = Amount(t.substr(12), n);
                m_rakeStated = true;
            } else if (S::StartsWith(t, "Seat ")) {
                // "Seat 8: fyabcf ($350.06), net: +$113.91, [Kc, Kh]": the cards shown down.
                const std::size_t colon = t.find(": ");
                if (colon == std::string_view::npos || !S::EndsWith(t, "]")) continue;
                std::size_t length = 0;
                const int player = m_names.Match(t.substr(colon + 2), length);
                const std::size_t open = t.rfind('[');
                if (player < 0 || open == std::string_view::npos) continue;
                const auto cards = Cards(t.substr(open));
                if (!cards) CHandBuilder::Fail(n, "the shown cards cannot be read");
                // A player who folded did not show: the cards are his own, known to the history's owner.
                bool shown = false;
                // Cards already shown during play are not passed to Show a second time.
                for (const CHand::CShow& s : m_hand.showdown) shown = shown || s.player == player;
                if (m_build.Folded(player)) m_hand.seats[player].holeCards = *cards;
                else if (!shown) m_build.Show(player, *cards, false);
            } else if (const std::size_t colon = t.find("pot"); colon != std::string_view::npos && t.find(": ") != std::string_view::npos) {
                PotLine(line, t.substr(t.find(": ") + 2));
            }
            continue;
        }
        if (text == "Dealing pocket cards") {
            // The first street is added only if none exists yet, so this line cannot create a
            // second one.
            if (m_hand.streets.empty()) m_hand.streets.emplace_back();
            continue;
        }
        if (S::StartsWith(text, "--- Dealing ")) {
            // "--- Dealing flop [5c, 9s, Js]": the cards the street adds.
            const std::string_view rest = std::string_view(text).substr(12);
            const std::string_view word = S::FirstWord(rest);
            // Left unset for an unknown word, so this relies on Fail not returning, as do the uses
            // of cards further down.
            CHand::StreetKind kind;
            if (word == "flop") kind = CHand::StreetKind::Flop;
            else if (word == "turn") kind = CHand::StreetKind::Turn;
            else if (word == "river") kind = CHand::StreetKind::River;
            else CHandBuilder::Fail(n, "unknown street \"" + std::string(word) + "\"");
            const auto cards = Cards(rest);
            if (!cards) CHandBuilder::Fail(n, "the street's cards cannot be read");
            std::vector<CCard> board = m_hand.Board();
            const std::size_t size = kind == CHand::StreetKind::Flop ? 3 : kind == CHand::StreetKind::Turn ? 4 : 5;
            // Street is given the board so far, not just the new cards. A turn written as one card
            // is added to the flop's three to make four; a turn written as four cards replaces the
            // board, so that the flop is not counted twice.
            if (cards->size() == size) board = *cards; // the whole board
            else board.insert(board.end(), cards->begin(), cards->end());
            m_build.Street(kind, board, n);
            continue;
        }
        if (S::StartsWith(text, "Dealt to ") || S::StartsWith(text, "Dealing to ")) {
            // "Dealt to name [Ah, Kd]": the cards of the history's owner.
            std::string_view rest = std::string_view(text).substr(S::StartsWith(text, "Dealt to ") ? 9 : 11);
            const std::size_t open = rest.rfind(" [");
            if (open == std::string_view::npos) continue;
            std::string name(rest.substr(0, open));
            if (!name.empty() && name.back() == ':') name.pop_back();
            const int player = m_hand.PlayerIndex(name);
            const auto cards = Cards(rest.substr(open));
            if (player < 0) CHandBuilder::Fail(n, "cards dealt to \"" + name + "\", who has no seat");
            if (!cards) CHandBuilder::Fail(n, "the dealt cards cannot be read");
            m_hand.seats[player].holeCards = *cards;
            // The first player with dealt cards becomes the hero; a later line of this kind still
            // sets hole cards but does not change him.
            if (m_hand.hero < 0) m_hand.hero = player;
            continue;
        }
        std::size_t length = 0;
        // Tried after the fixed forms above. A line that begins with no seated player's name is
        // dropped without a warning.
        const int player = m_names.Match(text, length);
        if (player >= 0) {
            PlayerLine(line, player, S::TrimView(std::string_view(text).substr(length)));
            continue;
        }
    }
    // Without a summary there are no pots or winners to read, so the hand is refused; a missing
    // end line alone brings only a warning, because the summary was reached.
    if (!summary) CHandBuilder::Fail(LastLine(), "the hand is cut short: it has no summary");
    if (!ended) m_warnings.emplace_back(LastLine(), "the hand has no end line; it may be cut short");
    m_build.Finish(m_rakeStated, LastLine(), m_warnings);
}

} // namespace

const COnGameReader& COnGameReader::Instance()
{
    static const COnGameReader kReader;
    return kReader;
}

bool COnGameReader::IsHeader(std::string_view line, std::string_view) const
{
    // The end line also starts with asterisks, but it lacks the rest of the prefix and so does not
    // open a hand.
    return S::StartsWith(line, kHeader) && S::EndsWith(line, "*****");
}

CHand COnGameReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    return ReadWhole(COnGameParser(lines, range, warnings));
}

CHand COnGameReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    // A header reading has no list to report to, so its warnings go into a local one and are
    // dropped on return.
    Warnings ignored;
    return ReadHeaderOnly(COnGameParser(lines, range, ignored));
}

} // namespace potflow

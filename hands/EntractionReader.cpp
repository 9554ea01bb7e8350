/*
 * Reads one text hand that opens with "Game # " and must close with a "Game ended " line. A parser
 * is built per hand and works in two steps: ReadHeader takes the title, stakes and seats and notes
 * in m_body where it stopped, and ReadBody goes on from there. The title comes first because its
 * currency and decimals belong to the money every later amount is read with. Seats, posts,
 * actions, shown cards and wins go through m_build into the shared m_hand, while m_names finds
 * which player a line starts with. Unreadable essentials throw; lines that merely make no sense
 * become warnings.
 */
#include "hands/EntractionReader.h"

#include "hands/HandBuilder.h"
#include "hands/SeatNames.h"
#include "hands/TextHandHeader.h"
#include "hands/TextScan.h"

#include <algorithm>
#include <optional>

namespace potflow {

namespace {

using S = CTextScan;
using Line = CHandText::CLine;

// HeaderLine cuts this many characters off without checking, so the first line of a range must
// already have passed IsHeader.
constexpr std::string_view kHeader = "Game # ";

class CEntractionParser {
public:
    CEntractionParser(const std::vector<Line>& lines, const CSiteReader::CRange& range, CSiteReader::Warnings& warnings)
        : m_lines(lines), m_range(range), m_warnings(warnings), m_build(m_hand)
    {
        m_hand.site = Site::Entraction;
    }

    void ReadHeader();
    void ReadBody();
    CHand& Hand() { return m_hand; }

private:
    // "EUR 2,950.00", "(1,209.76)", "5.00": an amount with or without the currency's name.
    HandAmount Amount(std::string_view text, int line)
    {
        text = S::TrimView(text);
        // Nothing is stripped for chip games, whose currency is empty, nor from a bracketed
        // "(0.10)", which goes on with its brackets.
        if (!m_hand.money.currency.empty() && S::StartsWith(text, m_hand.money.currency + " "))
            text.remove_prefix(m_hand.money.currency.size() + 1);
        return CTextHandHeader::Amount(m_hand, text, line);
    }
    void HeaderLine(const Line& line);
    void SeatLine(const Line& line);
    // "name (0.10)" after a label: the player and the amount.
    int NameAndAmount(const Line& line, std::string_view rest, HandAmount& amount);
    static std::optional<std::vector<CCard>> Cards(std::string_view text);
    // The number of the hand's last line with text, for errors about the hand as a whole; trailing
    // blank lines are passed over, and a range of blanks gives its first line.
    int LastLine() const
    {
        for (std::size_t i = m_range.end; i > m_range.begin; --i)
            if (!m_lines[i - 1].text.empty()) return m_lines[i - 1].number;
        return m_lines[m_range.begin].number;
    }

    const std::vector<Line>& m_lines;
    CSiteReader::CRange m_range;
    CSiteReader::Warnings& m_warnings;
    // Declared before m_build and m_names because both are constructed from it and members are
    // initialised in declaration order.
    CHand m_hand;
    CHandBuilder m_build;
    CSeatNames m_names{m_hand};
    std::size_t m_body = 0;
};

// "7d - 3d - Qd": cards joined with " - ".
std::optional<std::vector<CCard>> CEntractionParser::Cards(std::string_view text)
{
    // The dashes become blanks, so "7d - 3d - Qd" reaches ParseList as "7d 3d Qd ".
    std::string joined;
    for (std::string_view piece : S::SplitOn(S::TrimView(text), "-")) joined += std::string(S::TrimView(piece)) + " ";
    auto cards = CCard::ParseList(joined);
    // An empty list counts as unreadable too, so a caller gets at least one card or nothing.
    if (!cards || cards->empty()) return std::nullopt;
    return cards;
}

void CEntractionParser::HeaderLine(const Line& line)
{
    // "Game # 2646515969 - Omaha Hi/Lo Fixed Limit EUR 100.00/200.00 - Table "Portland""
    const int n = line.number;
    std::string_view rest = std::string_view(line.text).substr(kHeader.size());
    const std::size_t dash = rest.find(" - ");
    // The id ends at the first " - " and the table starts at the last " - Table ", so dashes
    // inside the game's name stay with the game. In the example above the id is "2646515969" and
    // the game "Omaha Hi/Lo Fixed Limit EUR 100.00/200.00".
    const std::size_t table = rest.rfind(" - Table ");
    if (dash == std::string_view::npos || table == std::string_view::npos || table < dash)
        CHandBuilder::Fail(n, "the hand's header cannot be read");
    m_hand.handId = std::string(S::TrimView(rest.substr(0, dash)));
    std::string_view name = S::TrimView(rest.substr(table + 9));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    m_hand.table = std::string(name);
    std::string_view game = S::TrimView(rest.substr(dash + 3, table - dash - 3));
    m_hand.gameText = std::string(game);
    // Without its first letter the word matches both "Tournament" and "tournament".
    if (S::Contains(game, "ournament")) m_hand.tournament = true;
    // The stakes last, after the currency's name when the game is played for money.
    const std::size_t space = game.rfind(' ');
    if (space == std::string_view::npos) CHandBuilder::Fail(n, "the hand's header states no stakes");
    const std::string_view stakes = game.substr(space + 1);
    game = S::TrimView(game.substr(0, space));
    const std::size_t before = game.rfind(' ');
    const std::string_view currency = before == std::string_view::npos ? game : game.substr(before + 1);
    // Only three capital letters pass for a currency. "... Fixed Limit EUR" gives "EUR", which is
    // then cut from the game; "... Fixed Limit" gives "Limit", which fails the test and stays in
    // the game for the limit check below. A code other than the three listed is kept, but no
    // symbol is set for it.
    if (currency.size() == 3 && std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        m_hand.money.currency = std::string(currency);
        if (currency == "EUR") m_hand.money.symbol = "\xe2\x82\xac";
        else if (currency == "USD") m_hand.money.symbol = "$";
        else if (currency == "GBP") m_hand.money.symbol = "\xc2\xa3";
        game = S::TrimView(game.substr(0, before == std::string_view::npos ? 0 : before));
        m_hand.stakesText = std::string(currency) + " " + std::string(stakes);
    } else {
        m_hand.stakesText = std::string(stakes);
    }
    if (S::Contains(game, "Stud") || S::Contains(game, "Draw") || S::Contains(game, "Razz") || S::Contains(game, "Badugi"))
        CHandBuilder::Fail(n, std::string(game) + " is a game without a board; Potflow draws games with a board");
    // The five- and six-card names contain "Omaha" as well, so they must be tested before the
    // plain one.
    if (S::Contains(game, "5-Card Omaha") || S::Contains(game, "5 Card Omaha")) m_hand.game = CHand::Game::FiveCardOmaha;
    else if (S::Contains(game, "6-Card Omaha") || S::Contains(game, "6 Card Omaha")) m_hand.game = CHand::Game::SixCardOmaha;
    else if (S::Contains(game, "Omaha")) m_hand.game = CHand::Game::Omaha;
    else if (S::Contains(game, "Hold'em") || S::Contains(game, "Holdem")) m_hand.game = CHand::Game::Holdem;
    else CHandBuilder::Fail(n, "the game \"" + std::string(game) + "\" is not one Potflow knows");
    m_hand.hiLo = S::Contains(game, "Hi/Lo") || S::Contains(game, "Hi-Lo") || S::Contains(game, "8 or Better");
    // "No Limit" and "Pot Limit" both contain "Limit"; the bare word comes last and so means fixed
    // limit.
    if (S::Contains(game, "No Limit")) m_hand.limit = CHand::Limit::NoLimit;
    else if (S::Contains(game, "Pot Limit")) m_hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(game, "Limit")) m_hand.limit = CHand::Limit::FixedLimit;
    else CHandBuilder::Fail(n, "the game \"" + std::string(game) + "\" names no limit");
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() != 2) CHandBuilder::Fail(n, "the stakes \"" + std::string(stakes) + "\" cannot be read");
    // Money games start from two decimals, so "EUR 1/2" still gets 2, and chip games from none. A
    // blind written with more raises the figure, up to 4. This has to be settled before the blinds
    // are read as amounts.
    int decimals = m_hand.money.currency.empty() ? 0 : 2;
    for (std::string_view b : blinds) decimals = std::max(decimals, CMoneyFormat::DecimalsOf(b));
    m_hand.money.decimals = std::min(decimals, 4);
    m_hand.money.wholeWithoutDecimals = false;
    m_hand.smallBlind = Amount(blinds[0], n);
    m_hand.bigBlind = Amount(blinds[1], n);
}

void CEntractionParser::SeatLine(const Line& line)
{
    // "zinzan 71                   (EUR 6.00 in seat 1)"
    const std::string_view text = line.text;
    // Searched from the right, so a player's name that itself contains " (" stays whole.
    const std::size_t open = text.rfind(" (");
    const std::size_t in = text.rfind(" in seat ");
    if (open == std::string_view::npos || in == std::string_view::npos || in < open || !S::EndsWith(text, ")"))
        CHandBuilder::Fail(line.number, "the seat line cannot be read");
    // The 9 skips " in seat " and the 10 also drops the closing bracket: " in seat 1)" leaves "1".
    const auto seat = S::SmallNumber(text.substr(in + 9, text.size() - in - 10));
    if (!seat) CHandBuilder::Fail(line.number, "the seat line names no seat");
    const std::string name(S::TrimView(text.substr(0, open)));
    const HandAmount stack = Amount(text.substr(open + 2, in - open - 2), line.number);
    m_build.AddSeat(*seat, name, stack, true, line.number);
}

void CEntractionParser::ReadHeader()
{
    HeaderLine(m_lines[m_range.begin]);
    std::size_t i = m_range.begin + 1;
    bool players = false;
    for (; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        // Blank lines before the first seat are skipped; the first one after a seat ends the list.
        // Between the "Players(max " line and that blank, every line with text must read as a
        // seat, or SeatLine throws.
        if (text.empty()) {
            if (players && !m_hand.seats.empty()) break;
            continue;
        }
        if (S::StartsWith(text, "Players(max ")) {
            // The number starts at 12: in "Players(max 10)" the bracket is at 14, which leaves the
            // two characters "10". If it cannot be read, seatCount keeps its value.
            if (auto k = S::SmallNumber(std::string_view(text).substr(12, text.find(')') - 12))) m_hand.seatCount = *k;
            players = true;
            continue;
        }
        if (!players) break;
        SeatLine(line);
    }
    m_body = i;
    // The loop may have run to the end of the range, where i is one past the hand's last line; the
    // minimum keeps the index inside it.
    if (m_hand.seats.empty()) CHandBuilder::Fail(m_lines[std::min(i, m_range.end - 1)].number, "the hand has no seats");
    // Done once the seats are complete and before ReadBody looks up any name.
    m_names.Sort();
}

// Match also reports the length of the name, since names may hold blanks: "zinzan 71 (0.10)"
// matches 9 characters and leaves "(0.10)" for the amount.
int CEntractionParser::NameAndAmount(const Line& line, std::string_view rest, HandAmount& amount)
{
    rest = S::TrimView(rest);
    std::size_t length = 0;
    const int player = m_names.Match(rest, length);
    if (player < 0) CHandBuilder::Fail(line.number, "\"" + std::string(rest) + "\" names no seated player");
    amount = Amount(S::TrimView(rest.substr(length)), line.number);
    return player;
}

// Tries each line as the closing line, then as a labelled line, then as a street, and only then as
// a player's line. Needs the seats and sorted names from ReadHeader.
void CEntractionParser::ReadBody()
{
    m_build.BeginPlay();
    bool ended = false, rakeStated = false, summary = false;
    for (std::size_t i = m_body; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string_view text = line.text;
        const int n = line.number;
        if (text.empty()) continue;
        if (S::StartsWith(text, "Game ended ")) {
            // Whatever follows the label is kept as written, and nothing after this line is read.
            m_hand.time = std::string(text.substr(11));
            ended = true;
            break;
        }
        if (S::StartsWith(text, "Dealer:")) {
            std::size_t length = 0;
            const int player = m_names.Match(S::TrimView(text.substr(7)), length);
            if (player < 0) CHandBuilder::Fail(n, "the dealer has no seat");
            // Match gives an index into seats, while the button is recorded by seat number.
            m_hand.buttonSeat = m_hand.seats[player].seatNumber;
            continue;
        }
        if (S::StartsWith(text, "Small Blind:") || S::StartsWith(text, "Big Blind:") || S::StartsWith(text, "Ante:")) {
            const bool small = text[0] == 'S', ante = text[0] == 'A';
            HandAmount amount = 0;
            const int player = NameAndAmount(line, text.substr(text.find(':') + 1), amount);
            // The largest ante posted is the hand's ante, so a player who posts less does not
            // lower it: 5.00 followed by 2.00 stays 5.00.
            if (ante) m_hand.ante = std::max(m_hand.ante, amount);
            m_build.Post(player, ante ? CHand::PostKind::Ante : small ? CHand::PostKind::SmallBlind : CHand::PostKind::BigBlind,
                         amount, n);
            continue;
        }
        if (S::StartsWith(text, "Rake:")) {
            m_hand.rake = Amount(text.substr(5), n);
            // Lets Finish tell a stated rake of zero from a hand without a rake line.
            rakeStated = true;
            continue;
        }
        for (const auto& [word, kind] : {std::pair{"Flop ", CHand::StreetKind::Flop}, std::pair{"Turn ", CHand::StreetKind::Turn},
                                         std::pair{"River ", CHand::StreetKind::River}}) {
            if (!S::StartsWith(text, word) || m_hand.PlayerIndex(std::string(S::FirstWord(text))) >= 0) continue;
            const auto cards = Cards(text.substr(std::string_view(word).size()));
            if (!cards) CHandBuilder::Fail(n, "the street's cards cannot be read");
            // Set by the first shown, mucked or won line; board cards after that mean the lines
            // are out of order.
            if (summary) CHandBuilder::Fail(n, "a street after the showdown");
            m_build.Street(kind, *cards, n);
            // A continue here would only try the next street word; the jump leaves the inner loop
            // and goes on to the next line.
            goto next;
        }
        {
            std::size_t length = 0;
            const int player = m_names.Match(text, length);
            if (player < 0) {
                // A bracket or colon hints at an amount or a label, so such a line is reported;
                // other text without a player is passed over silently.
                if (S::Contains(text, "(") || S::Contains(text, ":"))
                    m_warnings.emplace_back(n, "the line \"" + std::string(text) + "\" names no seated player and is passed over");
                continue;
            }
            const std::string_view rest = S::TrimView(text.substr(length));
            const std::string_view word = S::FirstWord(rest);
            const std::string_view args = S::TrimView(rest.substr(word.size()));
            auto amount = [&] {
                // Chips missing from an action would falsify the pot, so "Call" without a bracket
                // fails the hand.
                if (!S::StartsWith(args, "(")) CHandBuilder::Fail(n, "the action \"" + std::string(rest) + "\" states no amount");
                return Amount(args, n);
            };
            if (word == "Fold") m_build.Act(player, CHand::ActionKind::Fold, 0, n);
            else if (word == "Check") m_build.Act(player, CHand::ActionKind::Check, 0, n);
            else if (word == "Call") m_build.Act(player, CHand::ActionKind::Call, amount(), n);
            else if (word == "Bet" || word == "Raise")
                m_build.Act(player, word == "Bet" ? CHand::ActionKind::Bet : CHand::ActionKind::Raise, amount(), n);
            else if (word == "All-In") m_build.AllIn(player, amount(), n);
            else if (word == "Payback") m_build.Return(player, amount(), n);
            else if (word == "shows:" || word == "didn't" || word == "mucks") {
                summary = true;
                const bool mucked = word != "shows:";
                // Shown cards follow the word directly, mucked ones stand in brackets: "mucks (7d
                // - 3d)" gives "7d - 3d". Without brackets the view stays empty, which is an error
                // for "shows:" but normal for a player who keeps the cards hidden.
                std::string_view cards = mucked ? rest.substr(rest.find(word) + word.size()) : args;
                if (mucked) {
                    const std::size_t open = cards.find('(');
                    const std::size_t close = cards.rfind(')');
                    cards = open == std::string_view::npos || close == std::string_view::npos || close < open
                                ? std::string_view{}
                                : cards.substr(open + 1, close - open - 1);
                }
                if (cards.empty()) {
                    if (!mucked) CHandBuilder::Fail(n, "the shown cards cannot be read");
                    continue;
                }
                const auto list = Cards(cards);
                if (!list) CHandBuilder::Fail(n, "the shown cards cannot be read");
                m_build.Show(player, *list, mucked);
            } else if (word == "wins:" || (word == "wins" && S::Contains(args, ":"))) {
                summary = true;
                // In the longer form the words before the colon name the share won: "wins low:
                // (5.00)" gives the amount "(5.00)" with low set.
                const std::string_view what = word == "wins:" ? args : S::TrimView(args.substr(args.find(':') + 1));
                const bool low = word == "wins" && (S::Contains(args.substr(0, args.find(':')), "low") ||
                                                    S::Contains(args.substr(0, args.find(':')), "Low"));
                m_build.Collect(player, Amount(what, n), -1, low, n);
            } else if (word == "Bets" || word == "Raises" || word == "Calls" || word == "Folds" || word == "Checks" ||
                       word == "All-in" || word == "Allin") {
                CHandBuilder::Fail(n, "the action \"" + std::string(rest) + "\" cannot be read");
            } else {
                m_warnings.emplace_back(n, "the line \"" + std::string(text) + "\" is not understood and is passed over");
            }
        }
    next:;
    }
    // Checked before Finish, so that no figures are worked out from part of a hand.
    if (!ended) CHandBuilder::Fail(LastLine(), "the hand is cut short: it has no \"Game ended\" line");
    m_build.Finish(rakeStated, LastLine(), m_warnings);
}

} // namespace

const CEntractionReader& CEntractionReader::Instance()
{
    // Created on the first call and shared from then on; it can be, since the state of a hand
    // lives in the parser and not in the reader.
    static const CEntractionReader kReader;
    return kReader;
}

bool CEntractionReader::IsHeader(std::string_view line, std::string_view) const
{
    // The table part is required too, as HeaderLine fails without it.
    return S::StartsWith(line, kHeader) && S::Contains(line, " - Table ");
}

CHand CEntractionReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    return ReadWhole(CEntractionParser(lines, range, warnings));
}

CHand CEntractionReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    // Only the body's reading adds warnings; the list is here because the parser's constructor
    // takes a reference to one.
    Warnings ignored;
    return ReadHeaderOnly(CEntractionParser(lines, range, ignored));
}

} // namespace potflow

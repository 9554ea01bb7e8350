/*
 * Turns the lines of a text file of poker hands into CHand objects, one range of lines per hand.
 * Split finds the header lines and cuts the text into ranges. Read and ReadHeader take one range,
 * put its lines into the reader's words where a language or site asks for it, and run a parser
 * over them. The parser reads header, table and seats first, then replays the body line by line,
 * keeping running totals per player so that a bet, call or board that contradicts earlier lines is
 * refused with its line number. Read finishes with the pot accounting; ReadHeader stops after the
 * seats and keeps whatever was read.
 */
#include "hands/TextHandReader.h"

#include "hands/HandReadError.h"
#include "hands/HandWorkers.h"
#include "hands/PotAccounting.h"
#include "hands/TextHandHeader.h"
#include "hands/TextScan.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

namespace potflow {

namespace {

using Line = CHandText::CLine;
using S = CTextScan;


// "[Qh Jc 3h] [9s]" gives the cards of every bracket group, and the last group alone.
bool BracketCards(std::string_view s, std::vector<CCard>& all, std::vector<CCard>& last)
{
    // Both outputs start empty, but a failure partway leaves the cards of the earlier groups in
    // them, so a caller may use them only after a true result.
    all.clear();
    last.clear();
    std::size_t at = 0;
    bool any = false;
    while ((at = s.find('[', at)) != std::string_view::npos) {
        const std::size_t close = s.find(']', at);
        if (close == std::string_view::npos) return false;
        const auto cards = CCard::ParseList(s.substr(at + 1, close - at - 1));
        if (!cards) return false;
        all.insert(all.end(), cards->begin(), cards->end());
        last = *cards;
        any = true;
        at = close + 1;
    }
    // False when the text has no bracket at all, which lets callers tell "no cards stated" from a
    // list that was read.
    return any;
}

// "Dealt to NAME [Ah Kd]" or "Dealt to NAME": the name ends at the " [" that opens cards.
std::string_view DealtTo(std::string_view rest, std::vector<CCard>& cards)
{
    cards.clear();
    // Without a closing bracket at the end the whole rest is the name, and no cards are known.
    if (!S::EndsWith(rest, "]")) return rest;
    std::vector<CCard> last;
    // A name may hold " [" itself, so each such place is tried from the left. The first one from
    // which every bracket group reads as cards ends the name.
    for (std::size_t at = rest.find(" ["); at != std::string_view::npos; at = rest.find(" [", at + 1))
        if (BracketCards(rest.substr(at), cards, last)) return rest.substr(0, at);
    cards.clear();
    return rest;
}


} // namespace



namespace {

// No table seats more; it also keeps every sum of a hand far from overflowing.
constexpr std::size_t kMaxSeats = 23;

// Reads one hand and is then done with. ReadHeader must come first: it fills the seats, the name
// order and the start of the body, and ReadBody sizes its totals by those seats. Players are
// passed around as indices into m_hand.seats, not as seat numbers. The lines, the site and the
// warnings are held by reference and must outlive the parser.
class CTextHandParser {
public:
    // The hand is lines[begin] up to but not including lines[end]. The range must hold at least
    // the header line, since ReadHeader reads lines[begin] without a check.
    CTextHandParser(const std::vector<Line>& lines, std::size_t begin, std::size_t end, const CSiteFormat& site,
                    std::vector<std::pair<int, std::string>>& warnings)
        : m_lines(lines), m_begin(begin), m_end(end), m_site(site), m_tilt(site.layout == CSiteFormat::Layout::Tilt),
          m_warnings(warnings)
    {
    }

    // Header, table and seats: enough to list the hand. Returns a refusal text for games without
    // a board ("" otherwise).
    std::string ReadHeader();
    void ReadBody();
    CHand& Hand() { return m_hand; }
    std::size_t BodyStart() const { return m_body; }
    // The hand's last line that is not blank.
    int LastLine() const
    {
        // Blank lines after a hand belong to its range, as the range runs to the next header, so
        // they are stepped over from the end. Errors about the hand as a whole are reported at
        // this line.
        for (std::size_t i = m_end; i > m_begin; --i)
            if (!m_lines[i - 1].text.empty()) return m_lines[i - 1].number;
        return m_begin < m_lines.size() ? m_lines[m_begin].number : 0;
    }

    // Shared by the listing's quick scan.
    HandAmount Amount(std::string_view text, int line);
    // Gives the seat index of the player whose name begins the text, and the name's length.
    // Without a match it returns -1 and leaves `length` as it was.
    int MatchName(std::string_view text, std::size_t& length) const;
    bool ParseTotalLine(std::string_view text, int line);

private:
    bool ParseTableLine(const Line& line);
    bool ParseSeatLine(const Line& line);
    void SortNames();

    void StreetMarker(const Line& line, std::string_view marker);
    void PlayerLine(const Line& line, int player, std::string_view verb, bool colon);
    bool Post(const Line& line, int player, std::string_view verb);
    bool Act(const Line& line, int player, std::string_view verb);
    void Collect(const Line& line, int player, std::string_view rest);
    void Show(const Line& line, int player, std::string_view rest, bool mucked);
    void EnsureStreet(const Line& line);
    void CheckStack(const Line& line, int player);
    [[noreturn]] void Fail(const Line& line, const std::string& text) { throw CHandReadError(line.number, text); }
    void Warn(const Line& line, const std::string& text) { m_warnings.emplace_back(line.number, text); }
    std::string Name(int player) const { return m_hand.seats[player].name; }

    const std::vector<Line>& m_lines;
    std::size_t m_begin, m_end;
    // Index of the first line that is not part of the header block; ReadHeader sets it and
    // ReadBody starts there.
    std::size_t m_body = 0;
    const CSiteFormat& m_site;
    bool m_tilt;                 // names without a colon before their actions; "name: text" is chat
    std::vector<std::pair<int, std::string>>& m_warnings;
    CHand m_hand;
    std::vector<int> m_byLength; // seat indices, longest name first

    // Replay state of the street being read.
    std::vector<HandAmount> m_streetTotal;
    // What each player has put in over the whole hand, antes and dead blinds included, less
    // uncalled bets returned. Unlike m_streetTotal it is not cleared at a new street, because it
    // is held against the starting stack.
    std::vector<HandAmount> m_committed;
    // By seat index. Once set it stays set for the rest of the hand, and later posts or actions by
    // that player are errors.
    std::vector<bool> m_folded;
    // The run of the board named by the latest showdown marker, 0 if that marker had no number.
    // Shows and collections that follow are stamped with it.
    int m_showRun = 0;
    bool m_summary = false;
    bool m_sawSummary = false;
    bool m_sawHoleCards = false;
    // Sum of all collections of the hand, kept only to refuse absurd totals.
    HandAmount m_collected = 0;
};

HandAmount CTextHandParser::Amount(std::string_view text, int line)
{
    return CTextHandHeader::Amount(m_hand, text, line);
}

// Longest first, because one name can begin another. With players "Al" and "Al Ba", the line "Al
// Ba folds" also fits "Al" followed by a space; trying "Al Ba" first gives the right player. Must
// run again if the seats change.
void CTextHandParser::SortNames()
{
    m_byLength.clear();
    for (std::size_t i = 0; i < m_hand.seats.size(); ++i) m_byLength.push_back(static_cast<int>(i));
    std::stable_sort(m_byLength.begin(), m_byLength.end(), [this](int a, int b) {
        return m_hand.seats[a].name.size() > m_hand.seats[b].name.size();
    });
}

int CTextHandParser::MatchName(std::string_view text, std::size_t& length) const
{
    for (int i : m_byLength) {
        const std::string& name = m_hand.seats[i].name;
        if (name.empty() || !S::StartsWith(text, name)) continue;
        // The name has to end where the text ends or before a space or colon, so "Bob" is not
        // found in "Bobby folds".
        if (text.size() == name.size() || text[name.size()] == ' ' || text[name.size()] == ':') {
            length = name.size();
            return i;
        }
    }
    return -1;
}




// Returns false for a line that does not open with the table's name in quotes, so that ReadHeader
// can try it as something else.
bool CTextHandParser::ParseTableLine(const Line& line)
{
    const std::string& text = line.text;
    if (!S::StartsWith(text, "Table '")) return false;
    // The last quote on the line closes the name, so a table name may contain apostrophes. Index 6
    // is the opening quote itself: finding that one means there is no other.
    const std::size_t close = text.rfind('\'');
    if (close <= 6) Fail(line, "the table line has no closing quote");
    m_hand.table = text.substr(7, close - 7);
    std::string_view rest = std::string_view(text).substr(close + 1);
    // The digits just before "-max" are collected backwards. In " 6-max Seat #3 is the button",
    // "-max" is at 2, start moves back to 1, and the seat count is 6. A line without it leaves the
    // count alone.
    const std::size_t max = rest.find("-max");
    if (max != std::string_view::npos) {
        std::size_t start = max;
        while (start > 0 && rest[start - 1] >= '0' && rest[start - 1] <= '9') --start;
        if (auto n = S::SmallNumber(rest.substr(start, max - start))) m_hand.seatCount = *n;
    }
    const std::size_t seat = rest.find("Seat #");
    if (seat != std::string_view::npos) {
        // The number runs to the next space, or to the end of the line if there is none: "Seat #3
        // is the button" gives 3.
        std::string_view digits = rest.substr(seat + 6);
        digits = digits.substr(0, digits.find(' '));
        if (auto n = S::SmallNumber(digits)) m_hand.buttonSeat = *n;
    }
    return true;
}

// False means the line is not a seat line. Once it has the form "Seat N: ", a missing stack is an
// error rather than a reason to try something else.
bool CTextHandParser::ParseSeatLine(const Line& line)
{
    const std::string& text = line.text;
    if (!S::StartsWith(text, "Seat ")) return false;
    // The first ": " ends the seat number; a later one belongs to the player's name.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) return false;
    const auto number = S::SmallNumber(std::string_view(text).substr(5, colon - 5));
    if (!number) return false;
    const std::string_view rest = std::string_view(text).substr(colon + 2);
    // The name is everything up to the " (" that opens the stack: try from the right.
    std::size_t at = rest.size();
    // Example: in "Al (x) ($1,200 in chips)" the last " (" opens "$1,200", which reads as an
    // amount, so the name is "Al (x)". In "Al ($50) (sitting out)" the last group is no amount, so
    // the search moves left to "$50" and the name is "Al".
    while (at > 0) {
        const std::size_t open = rest.rfind(" (", at - 1);
        // An opening at position 0 would leave an empty name, so it ends the search and the line
        // is refused below.
        if (open == std::string_view::npos || open == 0) break;
        std::string_view inside = rest.substr(open + 2);
        const std::size_t close = inside.find(')');
        if (close != std::string_view::npos) {
            std::string_view stack = inside.substr(0, close);
            // Anything after ", " goes first, so that " in chips" is then at the end and can be
            // cut: "1500 in chips, $5 bounty" becomes "1500". The space in ", " matters, since
            // "1,200" must keep its thousands separator.
            const std::size_t comma = stack.find(", ");
            if (comma != std::string_view::npos) stack = stack.substr(0, comma);
            if (S::EndsWith(stack, " in chips")) stack.remove_suffix(9);
            // A text that is not an amount has negative decimals; this is what tells the stack
            // from other words in brackets.
            if (CMoneyFormat::DecimalsOf(stack) >= 0) {
                CHand::CSeat seat;
                seat.seatNumber = *number;
                seat.name = std::string(rest.substr(0, open));
                seat.stack = Amount(stack, line.number);
                // Only the text behind the stack is searched, so a player whose name contains
                // these words is not marked by it. The two marks differ later: Act lets a player
                // who was sitting out come back into the hand, but refuses an action by one marked
                // only as out of the hand.
                const std::string_view after = inside.substr(close + 1);
                if (S::Contains(after, "sitting out")) {
                    seat.sittingOut = true;
                    seat.dealtIn = false;
                } else if (S::Contains(after, "out of hand")) {
                    seat.dealtIn = false;
                }
                // Names must be unique because every later line finds its player by name alone.
                if (m_hand.PlayerIndex(seat.name) >= 0) Fail(line, "two seats hold the player " + seat.name);
                if (m_hand.seats.size() >= kMaxSeats) Fail(line, "more seats than any table has");
                for (const auto& s : m_hand.seats)
                    if (s.seatNumber == seat.seatNumber) Fail(line, "seat " + std::to_string(seat.seatNumber) + " is taken twice");
                m_hand.seats.push_back(std::move(seat));
                return true;
            }
        }
        // Continue left of this opening; each pass moves `at` down, so the loop ends.
        at = open;
    }
    Fail(line, "the seat line states no stack");
}

// A refused game returns at once, before its seats are read. Otherwise blank, table and seat lines
// are consumed until the first line that is none of these, and that line starts the body.
std::string CTextHandParser::ReadHeader()
{
    const std::string refusal = CTextHandHeader::Read(m_lines[m_begin], m_site, m_hand);
    if (!refusal.empty()) return refusal;
    std::size_t i = m_begin + 1;
    for (; i < m_end; ++i) {
        const Line& line = m_lines[i];
        if (line.text.empty()) continue;
        if (ParseTableLine(line)) continue;
        if (S::StartsWith(line.text, "Seat ") && line.text.find(": ") != std::string::npos) {
            if (ParseSeatLine(line)) continue;
        }
        // In this layout a line starting "Table " without the quoted name does not end the header
        // block.
        if (m_tilt && S::StartsWith(line.text, "Table ")) continue;
        break;
    }
    m_body = i;
    // The loop may have run to m_end, which is past the hand's last line, so the line named in the
    // error is held to m_end - 1.
    if (m_hand.seats.empty()) Fail(m_lines[std::min(i, m_end - 1)], "the hand has no seats");
    // Only now are the seats complete; MatchName finds nobody until this has run.
    SortNames();
    return "";
}

// An action may come before any street marker. It then opens the first street itself, so that Act
// has a street to append to.
void CTextHandParser::EnsureStreet(const Line& line)
{
    if (m_summary) Fail(line, "an action after the summary");
    if (m_hand.streets.empty()) {
        CHand::CStreet preflop;
        m_hand.streets.push_back(preflop);
    }
}

// Called after the new chips are added to m_committed, by both Post and Act. Putting in exactly
// the stack is allowed: that is an all-in.
void CTextHandParser::CheckStack(const Line& line, int player)
{
    const CHand::CSeat& seat = m_hand.seats[player];
    if (m_committed[player] > seat.stack)
        Fail(line, seat.name + " puts in " + m_hand.money.Format(m_committed[player]) + ", more than the stack of " +
                       m_hand.money.Format(seat.stack));
}

// Takes the run number off the words first, then handles the marker by what is left. "FIRST FLOP"
// gives run 1 and "FLOP"; "RIVER 1/2" gives run 1, "RIVER" and a run count of 2; "SHOW DOWN 2"
// gives run 2 and "SHOW DOWN". Run 0 means the marker named none.
void CTextHandParser::StreetMarker(const Line& line, std::string_view marker)
{
    // marker: the words between "*** " and " ***".
    std::string_view words = marker;
    int run = 0;
    static constexpr std::pair<std::string_view, int> kRuns[] = {{"FIRST ", 1}, {"SECOND ", 2}, {"THIRD ", 3}};
    for (const auto& [word, n] : kRuns) {
        if (S::StartsWith(words, word)) {
            run = n;
            words.remove_prefix(std::string_view(word).size());
        }
    }
    // "RIVER 1/2", "SHOW DOWN 2": a run of the board by number, after the street's words.
    const std::size_t space = words.rfind(' ');
    // The last word is taken off only if it is a number from 1 to 3, so "HOLE CARDS" stays whole.
    if (space != std::string_view::npos) {
        std::string_view tail = words.substr(space + 1);
        const std::size_t slash = tail.find('/');
        if (auto n = S::SmallNumber(tail.substr(0, slash))) {
            if (*n >= 1 && *n <= 3) {
                run = *n;
                words = words.substr(0, space);
                if (slash != std::string_view::npos)
                    if (auto total = S::SmallNumber(tail.substr(slash + 1))) m_hand.runCount = std::clamp(*total, 1, 3);
            }
        }
    }
    // A numbered run proves at least that many runs, even without a stated total: "SECOND TURN"
    // raises the count to 2.
    if (run > 0) m_hand.runCount = std::max(m_hand.runCount, run);

    if (words == "HOLE CARDS" || words == "DEALING HANDS") {
        // Actions read without a marker have already opened the first street, so a deal marker now
        // is out of order.
        if (!m_hand.streets.empty() && !m_sawHoleCards && !m_hand.streets[0].actions.empty())
            Fail(line, "the hole cards are dealt after the first action");
        if (m_sawHoleCards) {
            // Old clients may write the line twice in a row; a deal after the betting began is
            // another hand run into this one.
            if (m_hand.streets.size() == 1 && m_hand.streets[0].actions.empty()) return;
            Fail(line, "the hole cards are dealt twice");
        }
        m_sawHoleCards = true;
        if (m_hand.streets.empty()) m_hand.streets.emplace_back();
        return;
    }
    if (words == "SHOW DOWN" || words == "SHOWDOWN") {
        // A marker without a number sets this back to 0.
        m_showRun = run;
        return;
    }
    // From here on ReadBody takes only the total, the number of runs and a cancellation from the
    // hand's lines.
    if (words == "SUMMARY") {
        m_summary = true;
        m_sawSummary = true;
        return;
    }
    CHand::StreetKind kind;
    std::size_t boardSize;
    // boardSize counts the whole board after the street, not the cards it adds.
    if (words == "FLOP") kind = CHand::StreetKind::Flop, boardSize = 3;
    else if (words == "TURN") kind = CHand::StreetKind::Turn, boardSize = 4;
    else if (words == "RIVER") kind = CHand::StreetKind::River, boardSize = 5;
    else if (words == "3rd STREET" || words == "DRAW" || words == "FIRST DRAW")
        Fail(line, "a street of a game without a board");
    else
        Fail(line, "unknown street \"" + std::string(marker) + "\"");
    if (m_summary) Fail(line, "a street after the summary");
    // The first entry stands for the betting before the flop, even if nobody acted there. Post
    // relies on this: more than one street means the flop has been dealt.
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();

    CHand::CStreet street;
    street.kind = kind;
    street.run = run;
    std::vector<CCard> all, last;
    // The cards follow the closing stars, so they are read from the whole line and not from
    // `marker`.
    if (!BracketCards(line.text, all, last)) Fail(line, "the street's cards cannot be read");
    if (all.size() != boardSize) Fail(line, "the board of this street should hold " + std::to_string(boardSize) + " cards");
    for (const CCard& c : all)
        if (!c.Known()) Fail(line, "a board card is unknown");
    // The street must follow the one before it on the same run of the board (a run starts from
    // the board the runs share).
    const std::vector<CCard> before = m_hand.Board(run);
    if (before.size() >= boardSize) Fail(line, "the street does not follow the board before it");
    // Two ways of writing are accepted. For a turn "[Qh Jc 3h] [9s]" over a board of 3, the last
    // group has 1 card, and 3 + 1 = 4 fits. If all four stand in one group, the last group is as
    // big as the board, so 4 - 3 = 1 card is new. A flop has one group of 3 and nothing before it,
    // so 3 are new.
    const std::size_t added = last.size() == boardSize ? boardSize - before.size() : last.size();
    if (before.size() + added != boardSize || added == 0)
        Fail(line, "the street does not follow the board before it");
    // The board before is known to be shorter than `all` here, so the comparison stays inside it.
    if (!std::equal(before.begin(), before.end(), all.begin()))
        Fail(line, "the board contradicts the streets before it");
    street.board = all;
    // The new cards are the tail of the board: for the turn above, `board` holds four cards and
    // `cards` only the 9s.
    street.cards.assign(all.end() - static_cast<std::ptrdiff_t>(added), all.end());
    std::set<std::pair<int, char>> seen;
    for (const CCard& c : all)
        if (!seen.insert({c.rank, c.suit}).second) Fail(line, "the card " + c.ToString() + " is on the board twice");
    m_hand.streets.push_back(std::move(street));
    // Betting starts from nothing on the new street. m_committed is left alone, since the stack
    // has to cover the whole hand.
    std::fill(m_streetTotal.begin(), m_streetTotal.end(), 0);
}

// Returns false, with nothing changed, when the words are not a post; PlayerLine then tries them
// as an action. A recognised post adds its amount to the hand's total for the player, and its live
// part to the street's bet.
bool CTextHandParser::Post(const Line& line, int player, std::string_view verb)
{
    bool allIn = false;
    for (std::string_view suffix : {" and is all-in", ", and is all in", " and is all in"})
        if (S::EndsWith(verb, suffix)) {
            verb.remove_suffix(suffix.size());
            allIn = true;
        }
    // Lengths known when compiled: the words are tried on every line a player says.
    struct CPostWords {
        std::string_view words;
        CHand::PostKind kind;
    };
    // The first prefix that fits wins, so the order counts. The bare "posts " must stay last: it
    // begins most of the entries above it and would take them all as extra blinds.
    static constexpr CPostWords kPosts[] = {
        {"posts small & big blinds ", CHand::PostKind::SmallAndBigBlind},
        {"posts small & big blind ", CHand::PostKind::SmallAndBigBlind},
        {"posts the small blind of ", CHand::PostKind::SmallBlind},
        {"posts the big blind of ", CHand::PostKind::BigBlind},
        {"posts a dead small blind of ", CHand::PostKind::DeadBlind},
        {"posts dead small blind ", CHand::PostKind::DeadBlind},
        {"posts dead blind ", CHand::PostKind::DeadBlind},
        {"posts small blind ", CHand::PostKind::SmallBlind},
        {"posts big blind ", CHand::PostKind::BigBlind},
        {"posts the ante ", CHand::PostKind::Ante},
        {"posts ante ", CHand::PostKind::Ante},
        {"antes ", CHand::PostKind::Ante},
        {"posts button ante ", CHand::PostKind::ButtonAnte},
        {"posts the button ante ", CHand::PostKind::ButtonAnte},
        {"posts big blind ante ", CHand::PostKind::BigBlindAnte},
        {"posts straddle ", CHand::PostKind::Straddle},
        {"posts missed blind ", CHand::PostKind::ExtraBlind},
        {"posts button blind ", CHand::PostKind::ExtraBlind},
        {"straddle ", CHand::PostKind::Straddle},
        {"posts ", CHand::PostKind::ExtraBlind},
    };
    for (const CPostWords& p : kPosts) {
        if (!S::StartsWith(verb, p.words)) continue;
        // Posts are allowed while only the first street exists, on either side of the hole cards
        // marker.
        if (!m_hand.streets.empty() && m_hand.streets.size() > 1) Fail(line, "a blind posted after the flop");
        if (m_folded[player]) Fail(line, Name(player) + " posts after folding");
        CHand::CPost post;
        post.player = player;
        post.kind = p.kind;
        post.amount = Amount(S::FirstWord(verb.substr(std::string_view(p.words).size())), line.number);
        // A missed blind less than the big blind is the small blind owed: dead money. One of the
        // big blind plays as the player's blind.
        if (S::StartsWith(p.words, "posts missed blind") && post.amount < m_hand.bigBlind) post.kind = CHand::PostKind::DeadBlind;
        post.allIn = allIn;
        post.line = line.number;
        // The whole post leaves the stack, live or dead. The switch below decides how much of it
        // also counts as a bet on this street; what falls to the default, such as antes and dead
        // blinds, does not reduce what the player must call.
        m_committed[player] += post.amount;
        CheckStack(line, player);
        switch (post.kind) {
        case CHand::PostKind::SmallBlind:
        case CHand::PostKind::BigBlind:
        case CHand::PostKind::Straddle:
        case CHand::PostKind::ExtraBlind:
            m_streetTotal[player] += post.amount;
            break;
        case CHand::PostKind::SmallAndBigBlind: {
            // The big blind is live, the small blind part is dead money.
            const HandAmount live = m_hand.bigBlind > 0 && m_hand.bigBlind <= post.amount ? m_hand.bigBlind : post.amount;
            // With a big blind of $2, a post of $3 adds 3 to m_committed but only 2 to the street,
            // so the player has nothing to call until someone raises. If the big blind is unknown
            // or larger than the post, the whole post is live.
            m_streetTotal[player] += live;
            break;
        }
        default:
            break;
        }
        m_hand.posts.push_back(post);
        return true;
    }
    return false;
}

// Returns false for words that are no action, before any state is touched. Otherwise the amount is
// checked against the bets so far, the action is added to the current street and the running
// totals move with it.
bool CTextHandParser::Act(const Line& line, int player, std::string_view verb)
{
    bool allIn = false;
    for (std::string_view suffix : {" and is all-in", ", and is all in", " and is all in"})
        if (S::EndsWith(verb, suffix)) {
            verb.remove_suffix(suffix.size());
            allIn = true;
        }
    // A closing remark about a betting cap is cut off, leaving the plain action.
    const std::size_t capAt = verb.find(" and has reached the ");
    if (capAt != std::string_view::npos) verb = verb.substr(0, capAt);
    CHand::CAction action;
    action.player = player;
    action.allIn = allIn;
    action.line = line.number;
    HandAmount currentBet = 0;
    // The bet to match is the highest street total, so before the flop the live blinds count: with
    // 1 and 2 posted it is 2.
    for (HandAmount t : m_streetTotal) currentBet = std::max(currentBet, t);
    const std::string_view word = S::FirstWord(verb);
    const std::string_view args = S::TrimView(verb.substr(word.size()));
    if (word == "folds") {
        action.kind = CHand::ActionKind::Fold;
        // Cards shown with the fold are kept as the player's hole cards; a fold without them is
        // just as good.
        std::vector<CCard> all, last;
        if (BracketCards(args, all, last)) m_hand.seats[player].holeCards = all;
    } else if (word == "checks") {
        // "checks" followed by more words is a remark, not an action.
        if (!args.empty()) return false;
        action.kind = CHand::ActionKind::Check;
    } else if (word == "calls") {
        action.kind = CHand::ActionKind::Call;
        // A call states the chips added, not the total. With a bet of 10 and 4 already in, a call
        // of 6 fits and 7 is refused. A smaller call passes here, as a short stack may not cover
        // the bet.
        action.amount = Amount(S::FirstWord(args), line.number);
        if (action.amount <= 0) Fail(line, "a call of nothing");
        if (m_streetTotal[player] + action.amount > currentBet)
            Fail(line, Name(player) + " calls more than the bet to call");
    } else if (word == "bets") {
        action.kind = CHand::ActionKind::Bet;
        action.amount = Amount(S::FirstWord(args), line.number);
        if (action.amount <= 0) Fail(line, "a bet of nothing");
    } else if (word == "raises") {
        action.kind = CHand::ActionKind::Raise;
        HandAmount to = 0;
        // Only the total after "to " is used, not the amount before it. With 2 already in against
        // a bet of 6, "raises $8 to $14" gives to = 14 and an amount of 14 - 2 = 12: the chips
        // that leave the stack, not the 8 of the text.
        const std::size_t toAt = args.find("to ");
        if (toAt == std::string_view::npos) Fail(line, "a raise without the total it raises to");
        to = Amount(S::FirstWord(args.substr(toAt + 3)), line.number);
        if (to <= m_streetTotal[player] || to <= currentBet)
            Fail(line, Name(player) + " raises to " + m_hand.money.Format(to) + ", no more than the bet");
        action.amount = to - m_streetTotal[player];
    } else {
        return false;
    }
    // Done only once the words are known to be an action, so that a remark does not open a street.
    EnsureStreet(line);
    if (m_folded[player]) Fail(line, Name(player) + " acts after folding");
    if (!m_hand.seats[player].dealtIn) {
        // A player who sat out when the hand began but came back in time was dealt in (old
        // tournament files write it so); one who joined after the deal was not.
        if (!m_hand.seats[player].sittingOut) Fail(line, Name(player) + " acts without being dealt in");
        m_hand.seats[player].sittingOut = false;
        m_hand.seats[player].dealtIn = true;
    }
    m_streetTotal[player] += action.amount;
    m_committed[player] += action.amount;
    // The player's street total after this action; for a raise it equals the amount raised to.
    action.total = m_streetTotal[player];
    CheckStack(line, player);
    if (action.kind == CHand::ActionKind::Fold) m_folded[player] = true;
    m_hand.streets.back().actions.push_back(action);
    return true;
}

// Records cards shown or mucked. Without a bracket in the text the entry is still added, with no
// cards; a bracket that cannot be read as cards is an error.
void CTextHandParser::Show(const Line& line, int player, std::string_view rest, bool mucked)
{
    CHand::CShow show;
    show.player = player;
    show.mucked = mucked;
    show.run = m_showRun;
    std::vector<CCard> all, last;
    // The cards come before the description, which may hold brackets of its own: "[Js Jc]
    // (тройку [валеты])".
    std::string_view cards = rest;
    if (const std::size_t close = rest.find(']'); close != std::string_view::npos) {
        const std::size_t described = rest.find(" (", close);
        if (described != std::string_view::npos) cards = rest.substr(0, described);
    }
    if (BracketCards(cards, all, last)) {
        show.cards = all;
        m_hand.seats[player].holeCards = all;
        // `cards` is a front part of `rest`, so a position in one is valid in the other. "[Ah Ad]
        // (a pair of Aces)" leaves "a pair of Aces" once the outer brackets are taken off.
        const std::size_t close = cards.rfind(']');
        std::string_view description = S::TrimView(rest.substr(close + 1));
        if (S::StartsWith(description, "(") && S::EndsWith(description, ")"))
            description = description.substr(1, description.size() - 2);
        show.description = std::string(description);
    } else if (S::Contains(rest, "[")) {
        Fail(line, "the shown cards cannot be read");
    }
    m_hand.showdown.push_back(std::move(show));
}

// Works out amount and pot from either wording. "collected $1.21 from side pot-1" gives $1.21 and
// pot 1. "ties for the main pot ($5)" gives $5, loses "ties for " and "the ", and ends as pot 0.
void CTextHandParser::Collect(const Line& line, int player, std::string_view rest)
{
    // PokerStars: "collected $1.21 from side pot-1"; Full Tilt: "wins side pot #1 ($7.50) with ...".
    CHand::CCollection c;
    c.player = player;
    c.run = m_showRun;
    std::string_view potName;
    if (S::StartsWith(rest, "collected ")) {
        const std::string_view after = rest.substr(10);
        c.amount = Amount(S::FirstWord(after), line.number);
        const std::size_t from = after.find(" from ");
        if (from != std::string_view::npos) potName = S::TrimView(after.substr(from + 6));
    } else {
        const std::size_t open = rest.find('(');
        const std::size_t close = rest.find(')', open);
        if (open == std::string_view::npos || close == std::string_view::npos) Fail(line, "a win without its amount");
        c.amount = Amount(rest.substr(open + 1, close - open - 1), line.number);
        potName = S::TrimView(rest.substr(0, open));
        // One pass in this order is enough because the verb stands before "the ".
        for (std::string_view w : {"wins ", "ties for ", "the "})
            if (S::StartsWith(potName, w)) potName.remove_prefix(w.size());
    }
    if (S::StartsWith(potName, "the ")) potName.remove_prefix(4);
    if (S::Contains(potName, "low")) c.low = true;
    if (S::StartsWith(potName, "side pot")) {
        std::string_view n = potName.substr(8);
        while (!n.empty() && (n.front() == '-' || n.front() == ' ' || n.front() == '#')) n.remove_prefix(1);
        const auto k = S::SmallNumber(S::FirstWord(n));
        // A side pot without a readable number counts as the first. Any other name, or none at
        // all, means the main pot, 0.
        c.pot = k ? *k : 1;
    } else {
        c.pot = 0;
    }
    m_collected += c.amount;
    if (m_collected > 4 * kMaxHandAmount) Fail(line, "the players collect an absurd amount");
    m_hand.collections.push_back(c);
}

// Returns false if the line is not the total. The part before the first "|" holds the total and
// perhaps the single pots; the parts after it hold rake and fees.
bool CTextHandParser::ParseTotalLine(std::string_view text, int line)
{
    if (!S::StartsWith(text, "Total pot ")) return false;
    const auto pieces = S::SplitOn(text, "|");
    // Nine characters are cut, not ten: trimming a line with nothing after "Total pot " also takes
    // its last space, and the text is then exactly nine long.
    std::string_view first = S::TrimView(S::TrimView(pieces[0]).substr(9)); // after "Total pot"
    if (first.empty()) throw CHandReadError(line, "the total pot states no amount");
    m_hand.totalPot = Amount(S::FirstWord(first), line);
    m_hand.totalStated = true;
    // "Main pot $3007. Side pot-1 $20." after the total.
    std::vector<CHand::CPot> stated;
    std::size_t at = 0;
    // `first` is trimmed, so " pot" is not found at 0 and at - 1 does not wrap. The name runs from
    // the word before " pot" to the next space after it, which gives "Main pot" and, with the
    // number attached, "Side pot-1".
    while ((at = first.find(" pot", at)) != std::string_view::npos) {
        std::size_t start = first.rfind(' ', at - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view name = first.substr(start, first.find(' ', at + 4) - start);
        std::string_view amount = S::FirstWord(first.substr(first.find(' ', at + 4) == std::string_view::npos
                                                             ? first.size()
                                                             : first.find(' ', at + 4)));
        if (name.empty() || amount.empty()) break;
        CHand::CPot pot;
        pot.name = std::string(name);
        pot.statedAmount = Amount(amount, line);
        stated.push_back(pot);
        at += 4;
    }
    // Pots already in the hand are replaced only if this line names some.
    if (!stated.empty()) m_hand.pots = stated;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        std::string_view piece = S::TrimView(pieces[k]);
        const std::string_view word = S::FirstWord(piece);
        const std::string_view value = S::TrimView(piece.substr(word.size()));
        if (value.empty()) continue;
        if (word == "Rake") m_hand.rake = Amount(S::FirstWord(value), line);
        else if (word == "Jackpot" || word == "Bingo" || word == "Fortune" || word == "Tax" || word == "Fee") {
            // Several fees may stand on one line, so they are added up, whereas the rake is one
            // figure. Words not listed here are passed over.
            m_hand.jackpot += Amount(S::FirstWord(value), line);
            if (m_hand.jackpot > kMaxHandAmount) throw CHandReadError(line, "absurd fees taken from the pot");
        }
    }
    return true;
}

// Sorts out what a named player did, by trying each kind in turn. Money lines come first, the
// known remarks after them, because some remarks are as short as "is " or "has ". What is left
// over is either ignored or refused, depending on whether the line's form marks it as an action.
void CTextHandParser::PlayerLine(const Line& line, int player, std::string_view verb, bool colon)
{
    if (Post(line, player, verb)) return;
    if (Act(line, player, verb)) return;
    if (S::StartsWith(verb, "shows")) return Show(line, player, verb.substr(5), false);
    if (S::StartsWith(verb, "mucks")) return Show(line, player, verb.substr(5), true);
    if (S::StartsWith(verb, "collected ") || S::StartsWith(verb, "wins ") || S::StartsWith(verb, "ties for "))
        return Collect(line, player, verb);
    // Kept apart from the collections, so a cash-out does not count as winning a pot. The fee is
    // optional.
    if (S::StartsWith(verb, "cashed out the hand for ")) {
        CHand::CCashOut cash;
        cash.player = player;
        cash.amount = Amount(S::FirstWord(verb.substr(24)), line.number);
        const std::size_t fee = verb.find("Cash Out Fee ");
        if (fee != std::string_view::npos) cash.fee = Amount(S::FirstWord(verb.substr(fee + 13)), line.number);
        m_hand.cashOuts.push_back(cash);
        return;
    }
    static constexpr std::string_view kQuiet[] = {
        "sits out", "is sitting out", "sitting out", "has returned", "is away", "timed out", "has timed out",
        "doesn't show", "is disconnected", "is connected", "has reconnected", "leaves the table", "stands pat",
        "discards", "Pays Cashout Risk", "Chooses to EV Cashout", "Receives Cashout", "re-buys", "adds on",
        "joins the table", "will be allowed", "said,", "has ", "is ", "was ", "finished the tournament",
        "wins the tournament", "stands up", "sits down", "requests", "seconds left", "Receives", "shows ",
        "is feeling", "out of hand",
    };
    for (std::string_view q : kQuiet)
        if (S::StartsWith(verb, q)) return;
    if (m_tilt && !colon) {
        // Full Tilt writes many remarks after a name; only the betting words must be understood.
        static constexpr std::string_view kBetting[] = {"folds", "checks", "calls", "bets", "raises", "posts", "antes"};
        for (std::string_view b : kBetting)
            if (S::StartsWith(verb, b)) Fail(line, "the action \"" + std::string(verb) + "\" cannot be read");
        return;
    }
    // In the layouts that write "name: action", a line without the colon is only talk that starts
    // with a player's name. With the colon, unknown words are an error, so that no bet is silently
    // lost.
    if (!colon) return;
    Fail(line, "unknown action \"" + std::string(verb) + "\" by " + Name(player));
}

// Replays the lines after the seats. Fixed phrases are tested before player names, and the summary
// test stands before both, so the summary's repeated seat lines do not count twice. At the end it
// checks that the hand is complete.
void CTextHandParser::ReadBody()
{
    const std::size_t n = m_hand.seats.size();
    // One entry per seat, all indexed like m_hand.seats, so no seat may be added from here on.
    m_streetTotal.assign(n, 0);
    m_committed.assign(n, 0);
    m_folded.assign(n, false);
    for (std::size_t i = m_body; i < m_end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        if (text.empty()) continue;
        if (S::StartsWith(text, "*** ")) {
            const std::size_t close = text.find(" ***", 4);
            if (close == std::string::npos) Fail(line, "a street line without its closing stars");
            StreetMarker(line, std::string_view(text).substr(4, close - 4));
            continue;
        }
        // Reading goes on, but the checks for completeness at the end are dropped.
        if (text == "Hand cancelled" || S::StartsWith(text, "Hand cancelled")) {
            m_hand.cancelled = true;
            continue;
        }
        if (m_summary) {
            if (ParseTotalLine(text, line.number)) continue;
            if (S::StartsWith(text, "Hand was run ")) {
                if (S::Contains(text, "twice")) m_hand.runCount = std::max(m_hand.runCount, 2);
                if (S::Contains(text, "three")) m_hand.runCount = std::max(m_hand.runCount, 3);
            }
            continue; // the seat-by-seat summary repeats what the hand said
        }
        // A site without such a line has an empty text here. An empty prefix fits every line, so
        // without the first test the whole body would be skipped.
        if (*m_site.buttonLine && S::StartsWith(text, m_site.buttonLine)) {
            if (auto k = S::SmallNumber(std::string_view(text).substr(std::string_view(m_site.buttonLine).size())))
                m_hand.buttonSeat = *k;
            continue;
        }
        if (S::StartsWith(text, "Dealt to ")) {
            std::vector<CCard> all;
            const std::string_view name = DealtTo(std::string_view(text).substr(9), all);
            const int player = m_hand.PlayerIndex(std::string(name));
            if (player < 0) Fail(line, "cards dealt to \"" + std::string(name) + "\", who has no seat");
            // Being dealt cards settles it, whatever the seat line said about sitting out.
            m_hand.seats[player].dealtIn = true;
            if (!all.empty()) {
                m_hand.seats[player].holeCards = all;
                // The hero is the first player whose cards are shown in a deal line; later ones
                // keep their cards but do not replace them.
                if (m_hand.hero < 0) m_hand.hero = player;
            }
            continue;
        }
        if (S::StartsWith(text, "Uncalled bet ")) {
            const std::size_t to = text.find(" returned to ");
            if (to == std::string::npos) Fail(line, "an uncalled bet returned to nobody");
            // "Uncalled bet ($5) returned to Al" gives "($5)" and "Al"; the form "of $5" loses its
            // "of ".
            std::string_view amount = std::string_view(text).substr(13, to - 13);
            if (S::StartsWith(amount, "of ")) amount.remove_prefix(3);
            const std::string name = text.substr(to + 13);
            const int player = m_hand.PlayerIndex(name);
            if (player < 0) Fail(line, "an uncalled bet returned to \"" + name + "\", who has no seat");
            CHand::CReturn r;
            r.player = player;
            r.amount = Amount(amount, line.number);
            // The chips go back to the player, so they no longer count against the stack. Falling
            // below zero means the text returns more than was ever put in.
            m_committed[player] -= r.amount;
            if (m_committed[player] < 0) Fail(line, "more returned to " + name + " than they put in");
            m_hand.returns.push_back(r);
            continue;
        }
        std::size_t length = 0;
        const int player = MatchName(text, length);
        if (player >= 0) {
            std::string_view after = std::string_view(text).substr(length);
            const bool colon = S::StartsWith(after, ": ") || after == ":";
            if (colon && m_tilt) continue; // chat
            after = S::TrimView(colon ? after.substr(1) : after);
            PlayerLine(line, player, after, colon);
            continue;
        }
        // A line naming nobody seated: table talk ("joins the table", "will be allowed to play"),
        // unless it is an action by someone without a seat.
        const std::size_t colon = text.find(": ");
        if (colon != std::string::npos) {
            // The first word must equal the verb exactly, so talk that merely starts with similar
            // letters is let through.
            const std::string_view verb = S::FirstWord(std::string_view(text).substr(colon + 2));
            for (std::string_view w : {"folds", "checks", "calls", "bets", "raises", "collected"})
                if (verb == w) Fail(line, "\"" + text.substr(0, colon) + "\" acts without a seat");
        }
    }
    // One ante posted for the whole table by the big blind is a big-blind ante.
    int antes = 0, antePost = -1, bigBlind = -1;
    for (std::size_t k = 0; k < m_hand.posts.size(); ++k) {
        if (m_hand.posts[k].kind == CHand::PostKind::Ante) {
            ++antes;
            antePost = static_cast<int>(k);
        }
        if (m_hand.posts[k].kind == CHand::PostKind::BigBlind) bigBlind = m_hand.posts[k].player;
    }
    // With exactly one ante, antePost points at it. Two-handed hands are left out, and without a
    // big blind the index stays -1, which no player has.
    if (antes == 1 && m_hand.PlayersDealtIn() > 2 && m_hand.posts[antePost].player == bigBlind)
        m_hand.posts[antePost].kind = CHand::PostKind::BigBlindAnte;
    // A cancelled hand may lack a summary, betting or a winner; Read reports it by itself.
    if (m_hand.cancelled) return;
    // Tested first, since a hand that breaks off often has no winner either, and the missing
    // summary is the better reason to give.
    if (!m_sawSummary) throw CHandReadError(LastLine(), "the hand is cut short: it has no summary");
    if (m_hand.streets.empty()) throw CHandReadError(LastLine(), "the hand has no betting");
    if (m_hand.collections.empty()) throw CHandReadError(LastLine(), "the hand names no winner");
}

} // namespace

namespace {

// The hand's lines in the reader's words: those of its header's language, then the site's own.
// Lines already in the reader's words are read where they are, without a copy.
struct CWords {
    std::vector<Line> translated;
    const std::vector<Line>* lines = nullptr;
    std::size_t begin = 0, end = 0;
};

CWords InReadersWords(const std::vector<Line>& lines, const CTextHandReader::CRange& range)
{
    CWords words;
    // Both must be absent: either one alone changes the text of the lines.
    if (!range.language && !range.site->words) {
        words.lines = &lines;
        words.begin = range.begin;
        words.end = range.end;
        return words;
    }
    std::vector<Line>& out = words.translated;
    // Only this hand's lines are copied, so the range now starts at 0. Each line keeps its number,
    // and errors still point at the place in the file.
    out.assign(lines.begin() + static_cast<std::ptrdiff_t>(range.begin),
               lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The flag tells the translation that this is the hand's header line.
        if (range.language) out[k].text = range.language->Translate(out[k].text, k == 0);
        if (range.site->words) out[k].text = range.site->words->Translate(out[k].text, k == 0);
    }
    words.lines = &out;
    words.end = out.size();
    return words;
}

} // namespace

// Returns one range per header, in file order. A hand ends where the next begins: headers at 0 and
// 40 in 90 lines give 0 to 40 and 40 to 90. Lines before the first header belong to no hand.
std::vector<CTextHandReader::CRange> CTextHandReader::Split(const std::vector<CHandText::CLine>& lines, unsigned threads)
{
    // The headers are looked for in slices of the lines side by side, then joined in order.
    const unsigned workers = CHandWorkers::Count(lines.size(), 1 << 15, threads);
    // Each worker writes only to its own list, so no lock is needed, and joining the lists by
    // index keeps the file's order.
    std::vector<std::vector<CRange>> found(workers);
    CHandWorkers::Run(workers, [&](unsigned k) {
        // The slices meet without gap or overlap: 100 lines for 3 workers are cut at 33 and 66.
        const std::size_t from = lines.size() * k / workers, to = lines.size() * (k + 1) / workers;
        for (std::size_t i = from; i < to; ++i) {
            const CSiteLanguage* language = nullptr;
            // The following line is looked up in all the lines, not just the slice, so a header at
            // the end of a slice is judged like any other.
            const CSiteFormat* site =
                CSiteFormat::ByHeader(lines[i].text, &language, i + 1 < lines.size() ? lines[i + 1].text : "");
            if (site) found[k].push_back({i, lines.size(), site, language});
        }
    });
    std::vector<CRange> hands;
    for (const std::vector<CRange>& slice : found)
        for (const CRange& range : slice) {
            // Each range was made to run to the end of the text; the next header shortens it, and
            // the last one stays as it is.
            if (!hands.empty()) hands.back().end = range.begin;
            hands.push_back(range);
        }
    return hands;
}

// Reads one whole hand or throws. `range` should come from Split over the same lines, as it holds
// indices into them. Warnings are appended to those already there.
CHand CTextHandReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range,
                            std::vector<std::pair<int, std::string>>& warnings)
{
    const CWords words = InReadersWords(lines, range);
    // The header's line number, used for errors that concern the whole hand.
    const int first = (*words.lines)[words.begin].number;
    CTextHandParser parser(*words.lines, words.begin, words.end, *range.site, warnings);
    const std::string refusal = parser.ReadHeader();
    if (!refusal.empty()) throw CHandReadError(first, refusal);
    parser.ReadBody();
    CHand& hand = parser.Hand();
    if (hand.cancelled) throw CHandReadError(first, "the hand was cancelled: nothing was played to draw");
    const int last = parser.LastLine();
    // The accounting needs the complete body, so it comes last. Its warnings have no line of their
    // own and are put at the hand's last line that is not blank.
    for (const std::string& w : CPotAccounting::Apply(hand)) warnings.emplace_back(last, w);
    // `hand` is a reference into the parser, so without the move the whole hand would be copied.
    return std::move(hand);
}

// For listing hands: a fault or a refusal is not reported, and the caller gets a hand that may be
// only partly filled. Streets, posts and pots are not read at all.
CHand CTextHandReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range)
{
    const CWords words = InReadersWords(lines, range);
    std::vector<std::pair<int, std::string>> ignored;
    // The parser needs somewhere to put warnings; these are dropped with the list.
    CTextHandParser parser(*words.lines, words.begin, words.end, *range.site, ignored);
    try {
        parser.ReadHeader();
    } catch (const std::exception&) {
        // What was read before the fault is kept.
    }
    return parser.Hand();
}

} // namespace potflow

/*
 * Turns the lines of one hand, written in the starred layout shared by 888poker and partypoker,
 * into the hand held in m_hand. ReadHeader has to run first: it reads title, game, table, stakes
 * and seats and leaves in m_body the line where play begins. ReadBody then sends each remaining
 * line to the street, player or tournament code and closes with Finish, which settles returned
 * bets, pots and rake. Per-player totals sit in vectors indexed like m_hand.seats, so the seats
 * may not change once the body is being read. Text that breaks the rules of play ends the reading
 * with a CHandReadError; milder disagreements become warnings.
 */
#include "hands/BracketHandParser.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"
#include "hands/SiteFormat.h"
#include "hands/TextScan.h"

#include <algorithm>
#include <cctype>

namespace potflow {

namespace {

using S = CTextScan;

// No table seats more; it also keeps every sum of a hand far from overflowing.
constexpr std::size_t kMaxSeats = 23;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// the bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "Hand History for Game 280083902 *****": the words of every header of the layout.
constexpr std::string_view kHistoryFor = "Hand History for Game ";
// The trailing blank is part of the prefix, so a line that opens with a longer run of stars does
// not pass for a header.
constexpr std::string_view kStars = "***** ";

// Cards written "[ 3d, 8h, Kd ]" or "[  Th Kh ]": the commas are no part of a card.
std::optional<std::vector<CCard>> CardsIn(std::string_view text)
{
    // A copy, since the view cannot be written to. Commas become blanks instead of being dropped,
    // so "3d,8h" still falls into two cards.
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), ',', ' ');
    return CCard::ParseList(plain);
}

// The text inside the first "[...]", and what follows the "]".
bool Bracket(std::string_view text, std::string_view& inside, std::string_view& after)
{
    // Returns false when either bracket is missing and leaves both outputs untouched then. An
    // empty pair "[]" succeeds with an empty `inside`, so callers that need content must test for
    // it.
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) return false;
    // Searching from the opening bracket keeps a stray "]" earlier in the text from giving a
    // negative length.
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) return false;
    inside = S::TrimView(text.substr(open + 1, close - open - 1));
    after = text.substr(close + 1);
    return true;
}

// The word at `at` stands alone: blanks or the text's ends around it.
bool WholeWord(std::string_view text, std::size_t at, std::size_t length)
{
    // The test for the text's start has to come first: it keeps text[at - 1] from reading before
    // the view. The line below guards the other end in the same way.
    const bool before = at == 0 || text[at - 1] == ' ';
    const bool after = at + length == text.size() || text[at + length] == ' ';
    return before && after;
}

} // namespace

// The range is clamped to the lines that exist, end first and then begin, so begin <= end <=
// m_lines.size() holds from here on. An empty range is accepted here and refused by ReadHeader.
CBracketHandParser::CBracketHandParser(const std::vector<Line>& lines, const CSiteReader::CRange& range,
                                       Dialect dialect, CSiteReader::Warnings& warnings)
    : m_lines(lines), m_range(range), m_dialect(dialect), m_warnings(warnings)
{
    m_range.end = std::min(m_range.end, m_lines.size());
    m_range.begin = std::min(m_range.begin, m_range.end);
}

// Tells the two dialects apart by the text between the opening stars and "Hand History": "*****
// 888poker Hand History for Game 123 *****" leaves "888poker" and belongs to the named skins,
// while an empty rest belongs to partypoker.
bool CBracketHandParser::IsHeader(std::string_view line, Dialect dialect)
{
    if (!S::StartsWith(line, kStars)) return false;
    const std::size_t at = line.find(kHistoryFor);
    // The second test keeps the subtraction that cuts out the skin's name from wrapping around.
    if (at == std::string_view::npos || at < kStars.size()) return false;
    // The game's number, then the closing stars.
    std::string_view rest = line.substr(at + kHistoryFor.size());
    const std::size_t space = rest.find(' ');
    // Without a blank after the number the substr starts at the end and gives an empty view, which
    // fails the test for the stars. A blank in first place means that there is no number.
    if (space == 0 || !S::StartsWith(S::TrimView(rest.substr(space == std::string_view::npos ? rest.size() : space)), "*****"))
        return false;
    for (char c : rest.substr(0, space))
        if (c < '0' || c > '9') return false;
    // 888poker and its skins name themselves before "Hand History"; partypoker names nothing.
    const std::string_view skin = S::TrimView(line.substr(kStars.size(), at - kStars.size()));
    // More stars before "Hand History" are no name, so such a line is refused for both dialects.
    if (skin.find('*') != std::string_view::npos) return false;
    return dialect == Dialect::PartyPoker ? skin.empty() : !skin.empty();
}

// Recognises the lines that announce a game around the hand itself. ReadBody skips them, so they
// are never matched against player names.
bool CBracketHandParser::IsFrame(std::string_view line)
{
    line = S::TrimView(line);
    if (S::StartsWith(line, "#Game No :") || S::StartsWith(line, "#Game No:")) return true;
    return S::StartsWith(line, "Game #") && S::EndsWith(line, " starts.");
}

// Always throws. Callers rely on that and go on without a return, for example by dereferencing an
// optional right after the check that calls this.
void CBracketHandParser::Fail(const Line& line, const std::string& text) const
{
    throw CHandReadError(line.number, text);
}

// Gives the errors and warnings about the hand as a whole a place to point to: its last line with
// text. If all its lines are blank the first one serves, and 0 stands for a range that begins past
// the last line.
int CBracketHandParser::LastLine() const
{
    // Counting one above the index lets the unsigned loop stop at m_range.begin without passing
    // below zero.
    for (std::size_t i = m_range.end; i > m_range.begin; --i)
        if (!m_lines[i - 1].text.empty()) return m_lines[i - 1].number;
    return m_range.begin < m_lines.size() ? m_lines[m_range.begin].number : 0;
}

// Reads an amount into the smallest unit of the hand's money, by integers throughout. With two
// decimals "$1,234.5" gives whole 1234 and fraction 5, the fraction is padded to 50, and the
// result is 123450. Any character that fits no rule, a minus sign included, gives nullopt, so a
// result is never negative.
std::optional<HandAmount> CBracketHandParser::ParseAmount(std::string_view text) const
{
    std::string_view t = S::TrimView(text);
    while (!t.empty() && (t.back() == '.' || t.back() == ',' || t.back() == ')')) t.remove_suffix(1);
    while (!t.empty() && t.front() == '(') t.remove_prefix(1);
    // A currency's code or "chips" after the amount.
    for (std::string_view word : {" USD", " EUR", " GBP", " CAD", " chips", "USD", "EUR", "GBP"})
        if (S::EndsWith(t, word)) {
            // One word is taken off at most. The spellings with a blank stand first in the list,
            // and a blank left behind is trimmed after the loop.
            t.remove_suffix(word.size());
            break;
        }
    t = S::TrimView(t);
    // "25 $": the symbol after the amount.
    for (std::string_view symbol : {"$", "\xe2\x82\xac", "\xc2\xa3"})
        if (S::EndsWith(t, symbol)) {
            t = S::TrimView(t.substr(0, t.size() - symbol.size()));
            break;
        }
    HandAmount whole = 0, fraction = 0;
    int fractionDigits = 0, digits = 0;
    bool inFraction = false;
    // Set by SetMoney: 0 for a tournament, 2 for a cash game. No amount may therefore be read
    // before SetMoney has run.
    const int decimals = m_hand.money.decimals;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Unsigned, so that the bytes of a currency sign do not turn into negative numbers in the
        // comparisons.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= '0' && c <= '9') {
            if (inFraction) {
                // Digits beyond the money's decimals are accepted only if they are zeros: with two
                // decimals "1.500" is 150, while "1.505" is refused instead of being rounded. For
                // chips "10.00" is 10.
                if (++fractionDigits > decimals) {
                    if (c != '0') return std::nullopt;
                    continue;
                }
                fraction = fraction * 10 + (c - '0');
            } else {
                // Tested before multiplying, so `whole` can pass kMaxHandAmount by 9 at most,
                // however many digits follow. The exact limit is applied after the loop.
                if (whole > kMaxHandAmount / 10) return std::nullopt;
                whole = whole * 10 + (c - '0');
                // Counts digits before the point only. An amount such as ".50", with nothing in
                // front of the point, is therefore refused.
                ++digits;
            }
            continue;
        }
        const std::string_view here = t.substr(i);
        if (c == '$') continue;
        if (S::StartsWith(here, "\xe2\x82\xac")) { // the euro sign
            // The loop's own ++i passes the last byte of the sign, so the step here is one less
            // than its length. The same holds for the other multi-byte cases below.
            i += 2;
            continue;
        }
        if (S::StartsWith(here, "\xc2\xa3")) { // the pound sign
            i += 1;
            continue;
        }
        // Thousands set apart by a blank, a no-break space, or that space read twice over as
        // Windows-1252 ("\xc3\x82\xc2\xa0").
        if (S::StartsWith(here, "\xc3\x82\xc2\xa0")) {
            // Blanks group thousands, which cannot happen after the point; there a blank would
            // join two separate numbers, as in "1.50 3".
            if (inFraction) return std::nullopt;
            i += 3;
            continue;
        }
        if (S::StartsWith(here, "\xc2\xa0")) {
            if (inFraction) return std::nullopt;
            i += 1;
            continue;
        }
        if (c == ' ') {
            if (inFraction) return std::nullopt;
            continue;
        }
        // The two marks swap roles with m_decimalComma. The flag matters: "0,50" is 50 cents when
        // it is set, but without it the comma is a group mark and the text reads as 50 whole
        // units.
        const char point = m_decimalComma ? ',' : '.';
        const char group = m_decimalComma ? '.' : ',';
        // Group marks are skipped without checking that three digits follow; they need a digit
        // before them and no fraction yet.
        if (c == static_cast<unsigned char>(group) && !inFraction && digits > 0) continue;
        if (c == static_cast<unsigned char>(point) && !inFraction && digits > 0) {
            inFraction = true;
            continue;
        }
        return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    // Pads a short fraction to full width: "0.5" has one digit, so 5 becomes 50. The min is needed
    // because fractionDigits also counts the surplus zeros accepted above.
    for (int k = std::min(fractionDigits, decimals); k < decimals; ++k) fraction *= 10;
    HandAmount unit = 1;
    for (int k = 0; k < decimals; ++k) unit *= 10;
    // Dividing the limit instead of multiplying the amount checks the product before it is formed.
    if (whole > kMaxHandAmount / unit) return std::nullopt;
    const HandAmount amount = whole * unit + fraction;
    // The fraction can still carry a whole part that just fits over the limit.
    if (amount > kMaxHandAmount) return std::nullopt;
    return amount;
}

// ParseAmount for the places where an amount must stand: a failure ends the reading with the
// offending text in the message.
HandAmount CBracketHandParser::Amount(std::string_view text, const Line& line) const
{
    const auto amount = ParseAmount(text);
    if (!amount) Fail(line, "\"" + std::string(S::TrimView(text)) + "\" is not an amount, or an absurd one");
    return *amount;
}

// Takes the first bracket in the text, so "raises [$5]" gives 500 with two decimals, and whatever
// follows the bracket is ignored.
HandAmount CBracketHandParser::BracketAmount(std::string_view text, const Line& line) const
{
    std::string_view inside, after;
    if (!Bracket(text, inside, after)) Fail(line, "the action states no amount");
    return Amount(inside, line);
}

// Takes the game's number as text, up to the next blank. It does not check the dialect or the
// closing stars; that is the work of IsHeader.
void CBracketHandParser::ParseTitle(const Line& line)
{
    const std::size_t at = line.text.find(kHistoryFor);
    if (!S::StartsWith(line.text, kStars) || at == std::string::npos) Fail(line, "the hand's header cannot be read");
    std::string_view rest = std::string_view(line.text).substr(at + kHistoryFor.size());
    m_hand.handId = std::string(rest.substr(0, rest.find(' ')));
    m_hand.site = m_range.site ? m_range.site->site : Site::Unknown;
}

// Cuts the line at its last " - " into game and time, then looks for a limit word and a game name.
// What stands before them can be stakes, what stands after them belongs to a tournament. Amounts
// are kept as text in m_stakes and m_blindsText, because the money format is not known until the
// table line has been read too.
void CBracketHandParser::ParseGameLine(const Line& line)
{
    // 888poker: "$0.50/$1 Blinds No Limit Holdem - *** 06 01 2014 13:39:55".
    // partypoker: "$0.05/$0.10 USD NL Texas Hold'em - Monday, January 06, 04:15:12 EST 2014",
    // "$100 USD PL Omaha Hi-Lo - ..." (a table's buy-in, no stakes), "NL Texas Hold'em $215 USD
    // Buy-in Trny:128730277 Level:12  Blinds-Antes(1 200/2 400 -400) - ...".
    std::string_view text = line.text;
    // The last separator, so that an earlier " - " stays with the game. The minus before an ante,
    // as in "2 400 -400", has no blank after it and does not count.
    const std::size_t dash = text.rfind(" - ");
    std::string_view left = text, right;
    if (dash != std::string_view::npos) {
        left = text.substr(0, dash);
        right = S::TrimView(text.substr(dash + 3));
    }
    if (S::StartsWith(right, "*** ")) right.remove_prefix(4);
    m_hand.time = std::string(S::TrimView(right));
    left = S::TrimView(left);

    // Tested before the limit and the game are looked up, so such a hand gets this message and not
    // the one about an unknown game.
    const std::string lower = Lower(left);
    for (const char* boardless : {"stud", "razz", "draw", "badugi", "2-7", "triple"})
        if (lower.find(boardless) != std::string::npos)
            throw CHandReadError(line.number, "\"" + std::string(left) + "\" is a game without a board, which Potflow does not draw");

    // The limit: the first of the site's words for it.
    struct CLimitWord {
        const char* text;
        CHand::Limit limit;
    };
    static const CLimitWord kLimits[] = {
        {"No Limit", CHand::Limit::NoLimit},  {"Pot Limit", CHand::Limit::PotLimit},
        {"Fix Limit", CHand::Limit::FixedLimit}, {"Fixed Limit", CHand::Limit::FixedLimit},
        {"NL", CHand::Limit::NoLimit},        {"PL", CHand::Limit::PotLimit},
        {"FL", CHand::Limit::FixedLimit},     {"Limit", CHand::Limit::FixedLimit},
    };
    std::size_t limitAt = std::string_view::npos;
    // The earliest whole word wins, whatever its place in the table. In "No Limit Holdem" both "No
    // Limit" at 0 and "Limit" at 3 are found, and the strict comparison keeps the first, so the
    // hand is not taken for fixed limit.
    for (const CLimitWord& w : kLimits) {
        const std::string_view word = w.text;
        for (std::size_t at = left.find(word); at != std::string_view::npos; at = left.find(word, at + 1)) {
            // A match inside a longer word does not count, and the search goes on behind it, so a
            // table entry's first free-standing occurrence is the one compared.
            if (!WholeWord(left, at, word.size())) continue;
            if (at < limitAt) {
                limitAt = at;
                m_hand.limit = w.limit;
            }
            break;
        }
    }
    // The game: the first of the site's own names, in the order of its table, after the limit.
    const CSiteFormat::CGameName* game = nullptr;
    std::size_t gameAt = std::string_view::npos;
    if (m_range.site)
        for (const CSiteFormat::CGameName& g : m_range.site->games) {
            // The order of the table decides here, not the place in the text. A name that is part
            // of a longer one hides it if it stands first in the table.
            const std::size_t at = left.find(g.text, limitAt == std::string_view::npos ? 0 : limitAt);
            if (at == std::string_view::npos) continue;
            game = &g;
            gameAt = at;
            break;
        }
    if (!game) Fail(line, "the game \"" + std::string(left) + "\" is not one Potflow knows");
    m_hand.game = game->game;
    // No limit word in the line: the table's entry says which limit the game is played with.
    // Setting limitAt to the game's place keeps the cuts below right, since gameText and the
    // stakes are both measured from it.
    if (limitAt == std::string_view::npos) {
        limitAt = gameAt;
        m_hand.limit = game->potLimit ? CHand::Limit::PotLimit : CHand::Limit::NoLimit;
    }
    std::size_t gameEnd = gameAt + std::string_view(game->text).size();
    // "OmahaHL", "Omaha Hi-Lo", "Omaha Hi/Lo": eight or better.
    for (std::string_view hiLo : {" Hi-Lo", " Hi/Lo", " H/L", " HL", "HL", "Hi-Lo", "8"}) {
        // Past the end of the text substr gives a shorter piece, which equals none of the
        // suffixes. Moving gameEnd on keeps the suffix in gameText and out of the tournament's
        // part.
        if (left.substr(gameEnd, hiLo.size()) == hiLo) {
            m_hand.hiLo = true;
            gameEnd += hiLo.size();
            break;
        }
    }
    // From the limit word to the end of the game: "$0.50/$1 Blinds No Limit Holdem" gives "No
    // Limit Holdem" and leaves "$0.50/$1 Blinds" for the stakes.
    m_hand.gameText = std::string(left.substr(limitAt, gameEnd - limitAt));

    // Before the game, the stakes (888poker "... Blinds"); after it, a tournament's buy-in, number,
    // level and blinds.
    std::string_view before = S::TrimView(left.substr(0, limitAt));
    if (S::EndsWith(before, " Blinds")) before = S::TrimView(before.substr(0, before.size() - 7));
    else if (before == "Blinds") before = {};
    // A lone amount has no slash, as partypoker's buy-in "$100 USD", and is no stakes. m_stakes
    // stays empty then, and Finish falls back on the blinds posted.
    if (before.find('/') != std::string_view::npos) m_stakes = std::string(before);
    const std::string_view after = left.substr(gameEnd);
    if (S::Contains(after, "Buy-in") || S::Contains(after, "Trny")) m_hand.tournament = true;
    if (const std::size_t t = after.find("Trny:"); t != std::string_view::npos)
        m_hand.tournamentId = std::string(S::FirstWord(after.substr(t + 5)));
    if (const std::size_t l = after.find("Level:"); l != std::string_view::npos)
        m_hand.tournamentLevel = "Level " + std::string(S::FirstWord(after.substr(l + 6)));
    // Kept for ReadHeader, which parses it after SetMoney.
    if (const std::size_t b = after.find("Blinds"); b != std::string_view::npos) m_blindsText = std::string(after.substr(b));
    // "25 $/50 $": the symbol after the amount, a comma before the cents.
    const std::size_t symbol = before.find(" $");
    // A digit right before " $" shows that the symbol trails: in "25 $/50 $" the match is at 2 and
    // the character at 1 is "5". In "$0.05/$0.10 USD" there is no " $", and the point stays the
    // decimal mark.
    if (symbol != std::string_view::npos && symbol > 0 && std::isdigit(static_cast<unsigned char>(before[symbol - 1])))
        m_decimalComma = true;
    if (S::Contains(before, " \xe2\x82\xac")) m_decimalComma = true;
}

// Reads the table's name and its number of seats, and for tournaments the number. It can turn the
// hand into a tournament on its own, which is why SetMoney has to wait for it.
void CBracketHandParser::ParseTableLine(const Line& line)
{
    std::string_view text = line.text;
    for (std::string_view money : {" (Real Money)", " (Play Money)"})
        if (S::EndsWith(text, money)) text.remove_suffix(money.size());
    // 888poker's tournament: "Tournament #83728678 $18.30 + $1.70 - Table #1 9 Max".
    if (S::StartsWith(text, "Tournament #")) {
        m_hand.tournament = true;
        m_hand.tournamentId = std::string(S::FirstWord(text.substr(12)));
        const std::size_t table = text.find(" - Table ");
        // Leaves what follows " - Table ". For "... - Table #1 9 Max" that is "#1 9 Max", which
        // the step below splits into table "#1" and 9 seats.
        text = table == std::string_view::npos ? std::string_view{} : text.substr(table + 9);
    } else if (S::StartsWith(text, "Table ")) {
        text.remove_prefix(6);
    } else {
        Fail(line, "the hand has no table line");
    }
    // "Alcorcon 6 Max": the seats of the table.
    if (S::EndsWith(text, " Max")) {
        std::string_view head = text.substr(0, text.size() - 4);
        const std::size_t space = head.rfind(' ');
        // If the word before " Max" is no number, the text is kept whole as the table's name and
        // the seat count stays as it was.
        if (space != std::string_view::npos)
            if (auto n = S::SmallNumber(head.substr(space + 1))) {
                m_hand.seatCount = *n;
                text = head.substr(0, space);
            }
    }
    m_hand.table = std::string(S::TrimView(text));
    // A partypoker tournament's table names it: "Sit & Go Hero (128487129) Table #1".
    if (m_hand.tournament && m_hand.tournamentId.empty()) {
        // The last opening parenthesis, so that one earlier in the tournament's name does no harm.
        const std::size_t open = m_hand.table.rfind('(');
        const std::size_t close = m_hand.table.find(')', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && close != std::string::npos)
            m_hand.tournamentId = m_hand.table.substr(open + 1, close - open - 1);
    }
}

// Depends on ParseGameLine and ParseTableLine both having run, since either can mark the hand as a
// tournament. ParseAmount and every formatted message use the result.
void CBracketHandParser::SetMoney()
{
    CMoneyFormat& m = m_hand.money;
    // Tournament amounts are chips, whatever symbol the site writes before them.
    if (m_hand.tournament) {
        m.symbol.clear();
        m.currency.clear();
        m.decimals = 0;
    } else {
        const std::string& game = m_gameLine ? m_gameLine->text : m_lines[m_range.begin].text;
        // The euro and the pound are looked for before the dollar, so a line that holds one of
        // them and a "$" as well is not read as dollars. With none of them the symbol and currency
        // are left as they are.
        if (S::Contains(game, "\xe2\x82\xac") || S::Contains(game, "EUR")) m.symbol = "\xe2\x82\xac", m.currency = "EUR";
        else if (S::Contains(game, "\xc2\xa3") || S::Contains(game, "GBP")) m.symbol = "\xc2\xa3", m.currency = "GBP";
        else if (S::Contains(game, "$")) m.symbol = "$", m.currency = "USD";
        m.decimals = 2;
    }
    m.thousands = true;
    m.wholeWithoutDecimals = true;
}

// Sets blinds and ante from the parentheses. For "Blinds-Antes(1 200/2 400 -400)" the part after "
// -" gives the ante 400, and the rest gives 1200 and 2400. Text without a closed pair of
// parentheses changes nothing; without a slash only an ante can be set.
void CBracketHandParser::ParseBlindsText(std::string_view text, int lineNumber)
{
    // "Blinds(10/20)", "Blinds-Antes(1 200/2 400 -400)".
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    // Amount wants a line to blame, so one is made up with the number of the line the text came
    // from.
    const Line line{std::string(text), lineNumber};
    const std::size_t minus = inside.find(" -");
    if (minus != std::string_view::npos) {
        m_hand.ante = Amount(inside.substr(minus + 2), line);
        inside = inside.substr(0, minus);
    }
    const std::size_t slash = inside.find('/');
    if (slash == std::string_view::npos) return;
    m_hand.smallBlind = Amount(inside.substr(0, slash), line);
    m_hand.bigBlind = Amount(inside.substr(slash + 1), line);
    m_hand.stakesText = std::string(S::TrimView(inside));
}

// Returns false if the line does not look like a seat, which ends the seat list in ReadHeader.
// Once the number is read, a line without a stack is an error and not the end of the list.
bool CBracketHandParser::ParseSeatLine(const Line& line)
{
    // "Seat 4: dr. spaz ( $10 USD )": the name runs up to the last " ( ".
    const std::string& text = line.text;
    if (!S::StartsWith(text, "Seat ")) return false;
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) return false;
    const auto number = S::SmallNumber(std::string_view(text).substr(5, colon - 5));
    if (!number) return false;
    const std::string_view rest = std::string_view(text).substr(colon + 2);
    // Searched from the right, because a player's name may hold parentheses itself. An `open` of 0
    // would mean an empty name and is refused.
    const std::size_t open = rest.rfind(" (");
    const std::size_t close = rest.rfind(')');
    if (open == std::string_view::npos || open == 0 || close == std::string_view::npos || close < open)
        Fail(line, "the seat line states no stack");
    CHand::CSeat seat;
    seat.seatNumber = *number;
    seat.name = std::string(rest.substr(0, open));
    seat.stack = Amount(rest.substr(open + 2, close - open - 2), line);
    // A seat left with nothing was not dealt in, nor one sitting out (until he acts).
    if (seat.stack == 0) seat.dealtIn = false;
    // Looked for behind the stack's parenthesis, so a name holding these words does not count.
    if (S::Contains(rest.substr(close + 1), "sitting out")) {
        seat.sittingOut = true;
        seat.dealtIn = false;
    }
    // Names must be unique, since the moves in the body find their player by name alone.
    if (m_hand.PlayerIndex(seat.name) >= 0) Fail(line, "two seats hold the player " + seat.name);
    if (m_hand.seats.size() >= kMaxSeats) Fail(line, "more seats than any table has");
    for (const auto& s : m_hand.seats)
        if (s.seatNumber == seat.seatNumber) Fail(line, "seat " + std::to_string(seat.seatNumber) + " is taken twice");
    m_hand.seats.push_back(std::move(seat));
    return true;
}

// Reads down to the first line of play. The order is fixed: game line and table line decide what
// the money is, SetMoney settles its decimals, and only then are stakes, blinds and stacks turned
// into amounts.
void CBracketHandParser::ReadHeader()
{
    if (m_range.begin >= m_range.end) throw CHandReadError(0, "the hand is empty");
    ParseTitle(m_lines[m_range.begin]);
    std::size_t i = m_range.begin + 1;
    // Hands out the next line with text and steps past it. The range is known not to be empty
    // here, so the line before its end exists for the error.
    auto next = [&]() -> const Line& {
        while (i < m_range.end && m_lines[i].text.empty()) ++i;
        if (i >= m_range.end) Fail(m_lines[m_range.end - 1], "the hand is cut short after its header");
        return m_lines[i++];
    };
    const Line& game = next();
    m_gameLine = &game;
    ParseGameLine(game);
    ParseTableLine(next());
    SetMoney();
    if (!m_stakes.empty()) {
        const std::size_t slash = m_stakes.find('/');
        m_hand.stakesText = m_stakes;
        const HandAmount first = Amount(std::string_view(m_stakes).substr(0, slash), game);
        const HandAmount second = Amount(std::string_view(m_stakes).substr(slash + 1), game);
        // partypoker's fixed-limit stakes are its bets: the small bet is the big blind.
        if (m_dialect == Dialect::PartyPoker && m_hand.limit == CHand::Limit::FixedLimit) {
            // Stakes of "$1/$2" give a big blind of $1 and a small blind of $0.50. The halving
            // drops a remainder, 25 cents giving 12, and the value is provisional: Finish puts the
            // small blind actually posted in its place.
            m_hand.bigBlind = first;
            m_hand.smallBlind = first / 2;
        } else {
            m_hand.smallBlind = first;
            m_hand.bigBlind = second;
        }
    }
    // Runs after the stakes, so blinds written in the tournament part win over them.
    if (!m_blindsText.empty()) ParseBlindsText(m_blindsText, game.number);
    // Button, player count and seats may come in any order. The first other line with text ends
    // the header and becomes the start of the body.
    for (; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        if (text.empty()) continue;
        if (S::StartsWith(text, "Seat ") && S::EndsWith(text, " is the button")) {
            // 5 is the length of "Seat " and 14 that of " is the button"; the number lies between
            // them. The test stands before ParseSeatLine so that this line never reaches it.
            if (auto n = S::SmallNumber(std::string_view(text).substr(5, text.size() - 5 - 14))) m_hand.buttonSeat = *n;
            continue;
        }
        if (S::StartsWith(text, "Total number of players")) {
            const std::size_t slash = text.find('/');
            // The number after the slash is the size of the table, and it replaces one taken from
            // the "Max" of the table line.
            if (slash != std::string::npos)
                if (auto n = S::SmallNumber(S::TrimView(std::string_view(text).substr(slash + 1)))) m_hand.seatCount = *n;
            continue;
        }
        if (ParseSeatLine(line)) continue;
        break;
    }
    m_body = i;
    // The index may have run to the end of the range, so the min keeps the error on a line that
    // exists.
    if (m_hand.seats.empty()) Fail(m_lines[std::min(i, m_range.end - 1)], "the hand has no seats");
    // Done once all seats are known and before ReadBody starts matching names at the beginning of
    // lines.
    m_names.Sort();
}

// Opens the first street on demand, since the first action may come without a "dealing down cards"
// line. Blinds do not open it, so they can be read while the list of streets is still empty. After
// the summary it refuses, which bars late actions.
void CBracketHandParser::EnsurePreflop(const Line& line)
{
    if (m_summary) Fail(line, "an action after the summary");
    if (m_hand.streets.empty()) m_hand.streets.emplace_back();
}

// Books one forced bet. m_committed counts all a player has put into the hand and is checked
// against the stack, while m_streetTotal counts what is matched in the current round and takes
// live money only.
void CBracketHandParser::AddPost(const Line& line, int player, CHand::PostKind kind, HandAmount amount)
{
    if (m_hand.streets.size() > 1) Fail(line, "a blind posted after the flop");
    if (m_folded[player]) Fail(line, Name(player) + " posts after folding");
    CHand::CPost post;
    post.player = player;
    post.kind = kind;
    post.amount = amount;
    post.line = line.number;
    m_committed[player] += amount;
    const CHand::CSeat& seat = m_hand.seats[player];
    if (m_committed[player] > seat.stack)
        Fail(line, seat.name + " posts more than the stack of " + m_hand.money.Format(seat.stack));
    post.allIn = m_committed[player] == seat.stack;
    // Antes and dead blinds go into the pot without counting towards the bet to call. After "[$1 +
    // $2]" the player has committed $3, yet only $2 stands against the current bet.
    switch (kind) {
    case CHand::PostKind::SmallBlind:
    case CHand::PostKind::BigBlind:
    case CHand::PostKind::Straddle:
    case CHand::PostKind::ExtraBlind:
        m_streetTotal[player] += amount;
        break;
    default:
        break;
    }
    m_hand.posts.push_back(post);
}

// Returns false if the verb is no post, so that PlayerLine tries the other moves. A post that
// cannot be read is an error, not a false.
bool CBracketHandParser::Post(const Line& line, int player, std::string_view verb)
{
    if (!S::StartsWith(verb, "posts ")) return false;
    const std::string_view what = verb.substr(6);
    std::string_view inside, after;
    if (!Bracket(what, inside, after)) Fail(line, "the blind states no amount");
    // 888poker: "posts dead blind [$1 + $2]", the dead small blind and the live big blind.
    if (const std::size_t plus = inside.find('+'); plus != std::string_view::npos) {
        // Either part may be zero, which adds no post; the live part is what counts towards the
        // bet to call.
        const HandAmount dead = Amount(inside.substr(0, plus), line);
        const HandAmount live = Amount(inside.substr(plus + 1), line);
        if (dead > 0) AddPost(line, player, CHand::PostKind::DeadBlind, dead);
        if (live > 0) AddPost(line, player, CHand::PostKind::ExtraBlind, live);
        return true;
    }
    const HandAmount amount = Amount(inside, line);
    if (amount <= 0) Fail(line, "a blind of nothing");
    if (S::StartsWith(what, "small blind")) {
        AddPost(line, player, CHand::PostKind::SmallBlind, amount);
    } else if (S::StartsWith(what, "big blind + dead") || S::StartsWith(what, "big blind plus dead")) {
        // partypoker: "posts big blind + dead [$3]", the big blind live and the small blind dead.
        const HandAmount live = m_hand.bigBlind > 0 && m_hand.bigBlind < amount ? m_hand.bigBlind : amount;
        AddPost(line, player, CHand::PostKind::ExtraBlind, live);
        if (amount > live) AddPost(line, player, CHand::PostKind::DeadBlind, amount - live);
    } else if (S::StartsWith(what, "big blind")) {
        // A second big blind is one posted out of turn by a player who joins.
        bool first = true;
        // Looks through the posts already booked, so it has to run before AddPost appends this
        // one.
        for (const CHand::CPost& p : m_hand.posts)
            if (p.kind == CHand::PostKind::BigBlind) first = false;
        AddPost(line, player, first ? CHand::PostKind::BigBlind : CHand::PostKind::ExtraBlind, amount);
    } else if (S::StartsWith(what, "dead blind") || S::StartsWith(what, "dead small blind")) {
        // One amount: the big blind's worth plays, less is the small blind owed, dead money.
        AddPost(line, player, m_hand.bigBlind > 0 && amount >= m_hand.bigBlind ? CHand::PostKind::ExtraBlind
                                                                             : CHand::PostKind::DeadBlind,
                amount);
    } else if (S::StartsWith(what, "ante")) {
        AddPost(line, player, CHand::PostKind::Ante, amount);
        // The header's ante is kept if there was one; otherwise the first ante posted stands for
        // the hand.
        if (m_hand.ante == 0) m_hand.ante = amount;
    } else if (S::StartsWith(what, "straddle")) {
        AddPost(line, player, CHand::PostKind::Straddle, amount);
    } else {
        AddPost(line, player, CHand::PostKind::ExtraBlind, amount);
    }
    return true;
}

// Reads a move, checks it against the bets so far and books it. The amounts in brackets are the
// chips added, not the total reached. A verb it does not know returns false before anything has
// changed, so PlayerLine can try other readings.
bool CBracketHandParser::Act(const Line& line, int player, std::string_view verb)
{
    CHand::CAction action;
    action.player = player;
    action.line = line.number;
    HandAmount currentBet = 0;
    // The bet to match is the highest street total of any player, live blinds included.
    for (HandAmount t : m_streetTotal) currentBet = std::max(currentBet, t);
    const std::string lower = Lower(verb);
    if (verb == "folds" || S::StartsWith(verb, "folds ")) {
        action.kind = CHand::ActionKind::Fold;
    } else if (verb == "checks") {
        action.kind = CHand::ActionKind::Check;
        if (m_streetTotal[player] < currentBet) Fail(line, Name(player) + " checks facing a bet");
    } else if (S::StartsWith(verb, "calls ")) {
        action.kind = CHand::ActionKind::Call;
        action.amount = BracketAmount(verb, line);
        if (action.amount <= 0) Fail(line, "a call of nothing");
        // With blinds of $1 and $2 the small blind may call at most $1, since 1 + 1 reaches the
        // current bet of 2. Calling less is accepted.
        if (m_streetTotal[player] + action.amount > currentBet) Fail(line, Name(player) + " calls more than the bet to call");
    } else if (S::StartsWith(verb, "bets ")) {
        action.kind = CHand::ActionKind::Bet;
        action.amount = BracketAmount(verb, line);
        if (action.amount <= 0) Fail(line, "a bet of nothing");
        // Equality is let through: a big blind nobody raised has matched the bet and may still
        // bet.
        if (currentBet > m_streetTotal[player]) Fail(line, Name(player) + " bets facing a bet");
    } else if (S::StartsWith(verb, "raises ")) {
        action.kind = CHand::ActionKind::Raise;
        action.amount = BracketAmount(verb, line);
        // The total reached has to pass the current bet. A player with $1 in who raises [$5] comes
        // to $6.
        if (m_streetTotal[player] + action.amount <= currentBet)
            Fail(line, Name(player) + " raises to " + m_hand.money.Format(m_streetTotal[player] + action.amount) +
                           ", no more than the bet");
    } else if (S::StartsWith(lower, "is all-in") || S::StartsWith(lower, "goes all-in")) {
        // partypoker: "is all-In  [$4.90 USD]", the chips added; a bet, call or raise by what
        // they come to.
        action.amount = BracketAmount(verb, line);
        if (action.amount <= 0) Fail(line, "an all-in of nothing");
        const HandAmount to = m_streetTotal[player] + action.amount;
        // Facing $10 with $2 already in, an all-in of $4.90 comes to $6.90 and is a call; one of
        // $9 comes to $11 and is a raise. With no bet on the street it is a bet.
        action.kind = to <= currentBet ? CHand::ActionKind::Call
                      : currentBet == 0 ? CHand::ActionKind::Bet
                                        : CHand::ActionKind::Raise;
        action.allIn = true;
    } else {
        return false;
    }
    // Has to come before the action is stored, since it makes sure that there is a street to store
    // it in.
    EnsurePreflop(line);
    if (m_folded[player]) Fail(line, Name(player) + " acts after folding");
    // A move proves that a player marked as sitting out was in the hand after all, so the seat
    // line is corrected. With an empty stack that cannot be.
    if (!m_hand.seats[player].dealtIn) {
        if (m_hand.seats[player].stack == 0) Fail(line, Name(player) + " acts without chips");
        m_hand.seats[player].dealtIn = true;
        m_hand.seats[player].sittingOut = false;
    }
    m_streetTotal[player] += action.amount;
    m_committed[player] += action.amount;
    // Taken after the addition, so it holds what the player has in on this street, this move
    // included.
    action.total = m_streetTotal[player];
    const CHand::CSeat& seat = m_hand.seats[player];
    if (m_committed[player] > seat.stack)
        Fail(line, seat.name + " puts in " + m_hand.money.Format(m_committed[player]) + ", more than the stack of " +
                       m_hand.money.Format(seat.stack));
    // Marks a move that uses up the stack even if the site does not say so. The test for an amount
    // keeps a fold or check from being marked.
    if (action.amount > 0 && m_committed[player] == seat.stack) action.allIn = true;
    if (action.kind == CHand::ActionKind::Fold) m_folded[player] = true;
    m_hand.streets.back().actions.push_back(action);
    return true;
}

// Books the cards of a player at the end, or adds a low hand in words to an earlier entry. The
// cards also become the seat's hole cards, whether shown or mucked.
void CBracketHandParser::Show(const Line& line, int player, std::string_view rest, bool mucked)
{
    std::string_view inside, after;
    if (!Bracket(rest, inside, after)) {
        // "shows7,5,4,2,A  for low.": partypoker's low hand in words, after its cards; it joins
        // the words of the high hand, so that a low half is told with its own hand.
        if (S::Contains(rest, "[")) Fail(line, "the shown cards cannot be read");
        std::string_view low = S::TrimView(rest);
        while (!low.empty() && low.back() == '.') low.remove_suffix(1);
        // From the back, so the words join the player's latest entry. If there is none, or no
        // words are left, the line has no effect.
        for (auto it = m_hand.showdown.rbegin(); it != m_hand.showdown.rend(); ++it)
            if (it->player == player && !low.empty()) {
                std::string words;
                // Splitting and joining again folds double blanks: "7,5,4,2,A  for low." is added
                // as "7,5,4,2,A for low", with " and " before it if the high hand has words
                // already.
                for (std::string_view w : S::SplitOn(low, " "))
                    if (!w.empty()) words += (words.empty() ? "" : " ") + std::string(w);
                it->description += (it->description.empty() ? "" : " and ") + words;
                break;
            }
        return;
    }
    const auto cards = CardsIn(inside);
    if (!cards || cards->empty()) Fail(line, "the shown cards cannot be read");
    CHand::CShow show;
    show.player = player;
    show.mucked = mucked;
    // A mucked hand whose cards the site shows anyway stays mucked: its cards are the player's,
    // as for a hand seen, not a hand shown down.
    if (!mucked) show.cards = *cards;
    std::string_view description = S::TrimView(after);
    while (!description.empty() && description.back() == '.') description.remove_suffix(1);
    show.description = std::string(description);
    m_hand.seats[player].holeCards = *cards;
    m_hand.showdown.push_back(std::move(show));
}

// Reads one win with its amount, its pot and whether it is the low half. The amounts are booked as
// written here; Finish later takes out money that was the player's own bet going back.
void CBracketHandParser::Win(const Line& line, int player, std::string_view rest)
{
    CHand::CCollection c;
    c.player = player;
    if (S::StartsWith(rest, "collected ")) {
        // 888poker: "collected [ $34.30 ]".
        c.amount = BracketAmount(rest, line);
    } else {
        // partypoker: "wins $0.53 USD", "wins 90 chips", "wins $1.87 USD from the side pot 1 with
        // ...", "wins Lo ($28.75 USD) from the main pot with ...".
        std::string_view what = rest.substr(5);
        // 5 is the length of "wins ", the one other beginning that PlayerLine sends here.
        std::string_view amount;
        if (S::StartsWith(what, "Lo (") || S::StartsWith(what, "Hi (")) {
            c.low = what[0] == 'L';
            const std::size_t close = what.find(')');
            if (close == std::string_view::npos) Fail(line, "a win without its amount");
            amount = what.substr(4, close - 4);
            what = what.substr(close + 1);
        } else {
            // The amount ends at the pot's name or, failing that, at the hand's description. In
            // "$1.87 USD from the side pot 1 with ..." it is "$1.87 USD", and `what` keeps the
            // rest for the pot.
            std::size_t end = what.find(" from ");
            if (end == std::string_view::npos) end = what.find(" with ");
            amount = what.substr(0, end);
            what = end == std::string_view::npos ? std::string_view{} : what.substr(end);
        }
        c.amount = Amount(amount, line);
        const std::size_t side = what.find("from the side pot");
        if (side != std::string_view::npos) {
            const auto k = S::SmallNumber(S::FirstWord(what.substr(side + 17)));
            // 0 is the main pot and k the side pot of that number. A side pot without a readable
            // number counts as the first.
            c.pot = k ? *k : 1;
        } else if (S::Contains(what, "from the main pot")) {
            c.pot = 0;
        }
    }
    m_collected += c.amount;
    // Each amount has passed the limit of ParseAmount, so the sum is caught before it can exceed
    // five times kMaxHandAmount.
    if (m_collected > 4 * kMaxHandAmount) Fail(line, "the players collect an absurd amount");
    m_hand.collections.push_back(c);
}

// Acts on the words between the stars, compared without regard to case. A new street is checked to
// follow the last one, gets its cards and the growing board, and starts a fresh round of bets.
void CBracketHandParser::StreetLine(const Line& line, std::string_view words)
{
    const std::string w = Lower(words);
    if (w == "dealing down cards") {
        if (m_dealt) Fail(line, "the hole cards are dealt twice");
        // An action read earlier has already opened the first street, so this line would come too
        // late. Blinds posted before it are fine.
        if (!m_hand.streets.empty() && !m_hand.streets[0].actions.empty()) Fail(line, "the hole cards are dealt after the first action");
        m_dealt = true;
        EnsurePreflop(line);
        return;
    }
    if (w == "summary") {
        // From here on EnsurePreflop refuses actions; shown hands and wins are still read.
        m_summary = true;
        return;
    }
    CHand::StreetKind kind;
    std::size_t added;
    if (w == "dealing flop") kind = CHand::StreetKind::Flop, added = 3;
    else if (w == "dealing turn") kind = CHand::StreetKind::Turn, added = 1;
    else if (w == "dealing river") kind = CHand::StreetKind::River, added = 1;
    else Fail(line, "unknown street \"" + std::string(words) + "\"");
    if (m_summary) Fail(line, "a street after the summary");
    EnsurePreflop(line);
    // Relies on the values of StreetKind following each other in the order of play. A turn right
    // after the first round, or a second flop, is refused.
    if (m_hand.streets.back().kind != static_cast<CHand::StreetKind>(static_cast<int>(kind) - 1))
        Fail(line, "the street does not follow the one before it");
    std::string_view inside, after;
    // Starting at 3 steps over the opening "** " and finds the closing stars, so the cards are
    // looked for behind the street's name.
    const std::size_t close = line.text.find("**", 3);
    if (close == std::string::npos || !Bracket(std::string_view(line.text).substr(close), inside, after))
        Fail(line, "the street's cards cannot be read");
    const auto cards = CardsIn(inside);
    if (!cards || cards->size() != added) Fail(line, "the street should add " + std::to_string(added) + (added == 1 ? " card" : " cards"));
    for (const CCard& c : *cards)
        if (!c.Known()) Fail(line, "a board card is unknown");
    CHand::CStreet street;
    street.kind = kind;
    street.cards = *cards;
    // Each street holds its own cards and the whole board so far: 3 cards on the flop, 4 on the
    // turn, 5 on the river.
    street.board = m_hand.streets.back().board;
    street.board.insert(street.board.end(), cards->begin(), cards->end());
    m_hand.streets.push_back(std::move(street));
    // A new round starts with nothing to call. m_committed is left alone, since the stack limit
    // runs over the whole hand.
    std::fill(m_streetTotal.begin(), m_streetTotal.end(), 0);
}

// Tries the readings in turn, forced bets and actions first; each of those two says whether the
// line was its own.
void CBracketHandParser::PlayerLine(const Line& line, int player, std::string_view verb)
{
    if (Post(line, player, verb)) return;
    if (Act(line, player, verb)) return;
    // Compared without a trailing blank, because a low hand in words can follow directly, as in
    // "shows7,5,4,2,A".
    if (S::StartsWith(verb, "shows")) return Show(line, player, verb.substr(5), false);
    if (S::StartsWith(verb, "mucks")) return Show(line, player, verb.substr(5), true);
    // partypoker's "doesn't show [ Jc, Jd ]a pair of Jacks.": the cards of a loser, seen.
    if (S::StartsWith(verb, "doesn't show")) return Show(line, player, verb.substr(12), true);
    if (S::StartsWith(verb, "collected ") || S::StartsWith(verb, "wins ")) return Win(line, player, verb);
    // Anything else a site writes after a name (the time bank, leaving, sitting out, not showing)
    // is a remark; one with an amount or cards in brackets would be a move not understood.
    if (S::Contains(verb, "[")) Fail(line, "the action \"" + std::string(verb) + "\" by " + Name(player) + " cannot be read");
}

// Needs ReadHeader to have filled the seats and set m_body. Each line is tried as frame, street,
// dealt cards, tournament line and then player's line, and Finish runs after the last.
void CBracketHandParser::ReadBody()
{
    const std::size_t n = m_hand.seats.size();
    // Sized now that the seats are final; the player indexes used by the posts and moves point
    // into these vectors.
    m_streetTotal.assign(n, 0);
    m_committed.assign(n, 0);
    m_folded.assign(n, false);
    for (std::size_t i = m_body; i < m_range.end; ++i) {
        const Line& line = m_lines[i];
        const std::string& text = line.text;
        if (text.empty() || IsFrame(text)) continue;
        if (S::StartsWith(text, "** ")) {
            const std::size_t close = text.find(" **", 2);
            if (close == std::string::npos) Fail(line, "a street line without its closing stars");
            StreetLine(line, std::string_view(text).substr(3, close - 3));
            continue;
        }
        if (S::StartsWith(text, "Dealt to ")) {
            std::string_view rest = std::string_view(text).substr(9);
            // The last " [" parts name and cards, so a name with a bracket in it stays whole. A
            // line without one carries no cards and is passed over.
            const std::size_t open = rest.rfind(" [");
            if (open == std::string_view::npos) continue;
            const std::string name(rest.substr(0, open));
            const int player = m_hand.PlayerIndex(name);
            if (player < 0) Fail(line, "cards dealt to \"" + name + "\", who has no seat");
            std::string_view inside, after;
            if (!Bracket(rest.substr(open), inside, after)) Fail(line, "the dealt cards cannot be read");
            const auto cards = CardsIn(inside);
            if (!cards) Fail(line, "the dealt cards cannot be read");
            m_hand.seats[player].holeCards = *cards;
            m_hand.seats[player].dealtIn = true;
            // The first player dealt cards that can be read is the hero, and later lines do not
            // change that.
            if (m_hand.hero < 0 && !cards->empty()) m_hand.hero = player;
            continue;
        }
        // partypoker's tournament lines after the seats: "Trny: 128487129 Level: 1", "Blinds(10/20)".
        if (S::StartsWith(text, "Trny:")) {
            // A number found in the header is kept, while the level below is replaced by the one
            // written here.
            if (m_hand.tournamentId.empty()) m_hand.tournamentId = std::string(S::FirstWord(std::string_view(text).substr(5)));
            if (const std::size_t l = text.find("Level:"); l != std::string::npos)
                m_hand.tournamentLevel = "Level " + std::string(S::FirstWord(std::string_view(text).substr(l + 6)));
            continue;
        }
        if (S::StartsWith(text, "Blinds(") || S::StartsWith(text, "Blinds-Antes(")) {
            // Once a blind or ante has been posted, the blinds of the hand stand and a later line
            // of this kind is ignored.
            if (m_hand.posts.empty()) ParseBlindsText(text, line.number);
            continue;
        }
        // 888poker's hi/lo showdown: "(Hi: 5c, 5d, Th, Kd, As)", the hand each half is won with.
        if (S::StartsWith(text, "(Hi:") || S::StartsWith(text, "(Lo:")) continue;
        std::size_t length = 0;
        const int player = m_names.Match(text, length, " :");
        if (player >= 0) {
            const std::string_view after = std::string_view(text).substr(length);
            // Has to stand before PlayerLine: a chat message with a "[" in it would otherwise fail
            // the hand as a move that cannot be read.
            if (S::StartsWith(after, ":")) continue; // chat
            PlayerLine(line, player, S::TrimView(after));
            continue;
        }
        // A line naming nobody seated is the table's talk ("Player X finished in 4.", "Your time
        // bank will be activated"), unless it is a move by someone without a seat.
        for (std::string_view move : {" calls [", " bets [", " raises [", " posts ", " collected [", " is all-In"})
            if (S::Contains(text, move) && !S::StartsWith(text, "Player ") && !S::StartsWith(text, "Congratulations"))
                Fail(line, "\"" + text.substr(0, text.find(move)) + "\" acts without a seat");
    }
    Finish();
}

// Checks that the hand is complete, fills in missing stakes, and turns the winnings written by the
// site into winnings from the pots. The replay of the actions decides what went back to whom; wins
// are corrected by it first, and the rake is worked out from what remains.
void CBracketHandParser::Finish()
{
    if (m_hand.streets.empty()) throw CHandReadError(LastLine(), "the hand has no betting");
    // A summary is demanded of 888poker alone; a partypoker hand needs betting and a winner.
    if (m_dialect == Dialect::Pacific888 && !m_summary)
        throw CHandReadError(LastLine(), "the hand is cut short: it has no summary");
    if (m_hand.collections.empty()) throw CHandReadError(LastLine(), "the hand names no winner");
    const std::size_t n = m_hand.seats.size();
    // Stakes the header leaves out (partypoker writes a table's buy-in) are the blinds posted.
    // partypoker's fixed-limit stakes are its bets: its small blind is as posted.
    const bool postedSmall = m_dialect == Dialect::PartyPoker && m_hand.limit == CHand::Limit::FixedLimit;
    for (const CHand::CPost& p : m_hand.posts) {
        // For partypoker's fixed limit the posted small blind replaces the halved one from
        // ReadHeader. In the other cases posts only fill a blind that is still zero.
        if (p.kind == CHand::PostKind::SmallBlind && (m_hand.smallBlind == 0 || postedSmall)) m_hand.smallBlind = p.amount;
        if (p.kind == CHand::PostKind::BigBlind && m_hand.bigBlind == 0) m_hand.bigBlind = p.amount;
    }
    if (m_hand.stakesText.empty() && m_hand.bigBlind > 0)
        m_hand.stakesText = m_hand.money.Format(m_hand.smallBlind) + "/" + m_hand.money.Format(m_hand.bigBlind);

    const int lastLine = LastLine();
    // Summed before any winnings are corrected: the tests further down need the amounts as the
    // site wrote them.
    HandAmount collected = 0;
    for (const CHand::CCollection& c : m_hand.collections) collected += c.amount;

    // Nobody but the winner put a chip in (the small blind alone, everyone folding to it): nothing
    // was matched, and the site pays him back his own money as the pot, which is kept so.
    int payers = 0, payer = -1;
    for (std::size_t p = 0; p < n; ++p)
        if (m_committed[p] > 0) ++payers, payer = static_cast<int>(p);
    // With no payer at all the first test fails, which keeps m_folded from being read at -1.
    bool onlyHis = payers == 1 && !m_folded[payer];
    for (const CHand::CCollection& c : m_hand.collections)
        if (c.player != payer) onlyHis = false;
    if (onlyHis) {
        CHand::CPot pot;
        pot.name = "Main pot";
        // The whole pot is what he put in. A small blind of $1 that collects $1 gives a pot of $1
        // and no rake, with nothing listed as returned.
        pot.amount = m_committed[payer];
        pot.eligible = {payer};
        m_hand.pots = {pot};
        m_hand.returns.clear();
        m_hand.totalPot = m_hand.computedPot = m_committed[payer];
        m_hand.rake = std::max<HandAmount>(0, m_hand.totalPot - collected);
        for (CHand::CCollection& c : m_hand.collections) c.pot = 0;
        if (collected > m_hand.totalPot)
            Warn(lastLine, Name(payer) + " collects " + m_hand.money.Format(collected) + ", more than the " +
                               m_hand.money.Format(m_hand.totalPot) + " he put in");
        // Leaves before the replay, which would turn the unmatched money into a return instead of
        // a pot.
        return;
    }

    // What goes back to whom, whatever the site writes of it.
    const CPotAccounting::CResult replay = CPotAccounting::Replay(m_hand);
    // A player's returns are added up, so each is set off against his winnings once.
    std::vector<HandAmount> back(n, 0);
    for (const CHand::CReturn& r : replay.returns)
        if (r.player >= 0 && r.player < static_cast<int>(n)) back[r.player] += r.amount;
    auto won = [&](int p) {
        HandAmount sum = 0;
        for (const CHand::CCollection& c : m_hand.collections)
            if (c.player == p) sum += c.amount;
        return sum;
    };
    // Takes `amount` off a player's winnings: a win of that very amount first (partypoker writes
    // the bet that goes back as a side pot of its own), then the pot highest up.
    auto takeOff = [&](int p, HandAmount amount) {
        // With wins of 30 from the main pot and 10 from side pot 1, taking off 15 finds no equal
        // win, empties the side pot's 10 first and leaves 25 in the main pot.
        auto& cs = m_hand.collections;
        for (std::size_t k = 0; k < cs.size(); ++k)
            if (cs[k].player == p && cs[k].amount == amount) {
                cs.erase(cs.begin() + static_cast<std::ptrdiff_t>(k));
                return;
            }
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < cs.size(); ++k)
            if (cs[k].player == p) order.push_back(k);
        // Sorts indexes, not the wins themselves, so the order in which the site wrote them is
        // kept. Nothing may be erased until the loop below is done, as that would shift the
        // indexes.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cs[a].pot > cs[b].pot; });
        for (std::size_t k : order) {
            const HandAmount part = std::min(amount, cs[k].amount);
            cs[k].amount -= part;
            amount -= part;
        }
        // A win brought down to nothing is dropped, so that no empty collection is left in the
        // hand.
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const CHand::CCollection& c) { return c.amount == 0; }), cs.end());
    };
    const std::string site = m_range.site ? m_range.site->name : "";
    if (m_dialect == Dialect::PartyPoker) {
        // partypoker's winnings hold the bet that goes back to its owner.
        for (std::size_t p = 0; p < n; ++p) {
            if (back[p] == 0) continue;
            const HandAmount his = won(static_cast<int>(p));
            // The bet that goes back should be contained in the winnings. If they are smaller,
            // nothing is taken off and the disagreement is reported.
            if (his < back[p]) {
                Warn(lastLine, site + " writes winnings of " + m_hand.money.Format(his) + " for " + Name(static_cast<int>(p)) +
                                   ", less than the " + m_hand.money.Format(back[p]) +
                                   " of his bet that goes back; the winnings written are kept");
                continue;
            }
            takeOff(static_cast<int>(p), back[p]);
        }
    } else if (collected > replay.total) {
        // 888poker's "collected" leaves out the bet that goes back, except in a walk, where the big
        // blind collects his own unmatched part too.
        HandAmount excess = collected - replay.total;
        for (std::size_t p = 0; p < n && excess > 0; ++p) {
            // Bounded three ways: by what goes back to the player, by the excess still unexplained
            // and by what he won. If he collects $3 from a total of $2 and $1 goes back to him,
            // that $1 is taken off and the excess is gone.
            const HandAmount part = std::min({back[p], excess, won(static_cast<int>(p))});
            if (part <= 0) continue;
            takeOff(static_cast<int>(p), part);
            excess -= part;
        }
    }
    // The pots the site names that the actions do not make are the bets that went back.
    for (CHand::CCollection& c : m_hand.collections)
        if (c.pot >= static_cast<int>(replay.pots.size())) c.pot = -1;
    // Added up anew, because `collected` still holds the sum before the corrections.
    HandAmount taken = 0;
    for (const CHand::CCollection& c : m_hand.collections) taken += c.amount;
    // Neither site writes its rake: it is what the pot keeps of what the winners do not take.
    m_hand.rake = std::max<HandAmount>(0, replay.total - taken);
    // Comes last, when the wins, their pots and the rake are final; each message it returns
    // becomes a warning on the hand's last line.
    for (const std::string& w : CPotAccounting::Apply(m_hand)) Warn(lastLine, w);
}

} // namespace potflow

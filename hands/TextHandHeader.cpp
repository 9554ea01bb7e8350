/*
 * Fills the header fields of a CHand from a hand's first line, in the PokerStars or the Full Tilt
 * layout. Read first has ParseHeaderLine cut the line into id, game text, stakes and time, then
 * has RecogniseGame turn the stored game text into a game and a limit. A malformed line or amount
 * throws CHandReadError, while a game that is not supported comes back as a message, with the
 * other fields already filled. Both layouts share SetStakes, which needs the tournament flag set
 * before it is called and settles currency and decimals before it reads an amount.
 */
#include "hands/TextHandHeader.h"

#include "hands/HandReadError.h"
#include "hands/TextScan.h"

#include <algorithm>
#include <cstring>

namespace potflow {

namespace {

using S = CTextScan;

// A game name common to several sites, looked for anywhere in the game text, unlike a site's own
// names, which must start it.
struct CGameWords {
    const char* text;
    CHand::Game game;
};

// Recognises the game of a header's game text. Returns "" when it is a game with a board, else the
// refusal.
std::string RecogniseGame(std::string_view text, const CSiteFormat& site, CHand& hand)
{
    // Tested before anything is written, so a refusal here leaves the hand's game and limit as
    // they were.
    static const char* const kWithoutBoard[] = {"Razz", "Stud", "Badugi", "Draw", "2-7", "Lowball", "Badeucy",
                                                "Badacey"};
    for (const char* word : kWithoutBoard)
        if (S::Contains(text, word))
            return std::string(S::TrimView(text)) +
                   " is a game without a board; Potflow draws games with a board";
    // The first name found wins, so the longer ones stand first: "5 Card Omaha" also contains
    // "Omaha", and "6+ Hold'em" contains "Hold'em".
    static const CGameWords kGames[] = {
        {"6 Card Omaha", CHand::Game::SixCardOmaha}, {"6-Card Omaha", CHand::Game::SixCardOmaha},
        {"5 Card Omaha", CHand::Game::FiveCardOmaha}, {"5-Card Omaha", CHand::Game::FiveCardOmaha},
        {"Omaha", CHand::Game::Omaha},               {"6+ Hold'em", CHand::Game::ShortDeckHoldem},
        {"Short Deck", CHand::Game::ShortDeckHoldem}, {"Short-Deck", CHand::Game::ShortDeckHoldem},
        {"Hold'em", CHand::Game::Holdem},            {"Holdem", CHand::Game::Holdem},
    };
    bool found = false;
    bool potLimit = false;
    for (const CSiteFormat::CGameName& g : site.games) {
        const std::string_view t = S::TrimView(text);
        // The name must end at a blank or at the end of the text, so "PLO" does not take "PLO-5".
        if (S::StartsWith(t, g.text) && (t.size() == std::strlen(g.text) || t[std::strlen(g.text)] == ' ')) {
            hand.game = g.game;
            potLimit = g.potLimit;
            found = true;
            break;
        }
    }
    for (const CGameWords& g : kGames) {
        if (found) break;
        if (S::Contains(text, g.text)) {
            hand.game = g.game;
            found = true;
            break;
        }
    }
    if (!found) return "the game \"" + std::string(S::TrimView(text)) + "\" is not one Potflow knows";
    // "Hold'em No Limit 6+": the mark of the short deck may follow the game's words.
    if (hand.game == CHand::Game::Holdem && S::Contains(text, " 6+")) hand.game = CHand::Game::ShortDeckHoldem;
    hand.hiLo = S::Contains(text, "Hi/Lo") || S::Contains(text, "H/L") || S::Contains(text, "8 or Better") ||
                S::Contains(text, "Hi-Lo");
    // "No Limit" and "Pot Limit" both contain "Limit", so the bare word is tried last. A site's
    // name that implies pot limit outranks the text, and a text with none of these words leaves
    // the limit unchanged.
    if (potLimit)
        hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(text, "No Limit") || S::StartsWith(S::TrimView(text), "NL ") || S::Contains(text, " NL "))
        hand.limit = CHand::Limit::NoLimit;
    else if (S::Contains(text, "Pot Limit") || S::StartsWith(S::TrimView(text), "PL ") || S::Contains(text, " PL "))
        hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(text, "Limit") || S::StartsWith(S::TrimView(text), "FL ") || S::StartsWith(S::TrimView(text), "Limit"))
        hand.limit = CHand::Limit::FixedLimit;
    // Only ever set, not cleared: SetStakes has run before and may have found the cap among the
    // stakes.
    if (S::Contains(text, "Cap")) hand.cap = true;
    return "";
}

// Where the game's words start in a header part: "$3.19+$0.31 USD Hold'em No Limit" gives
// "Hold'em No Limit".
std::string_view GameWords(std::string_view part, const CSiteFormat& site)
{
    static const char* const kStarts[] = {"6 Card", "6-Card", "5 Card", "5-Card", "6+", "Short", "Hold'em", "Holdem",
                                          "Omaha", "Razz", "7 Card", "Stud", "Badugi", "Triple", "Single", "2-7",
                                          "Courchevel", "NL ", "PL ", "FL ", "Limit "};
    std::size_t best = std::string_view::npos;
    // Keeps the earliest start that begins a word. In "6+ Hold'em No Limit" it is "6+" at 0 and
    // not "Hold'em" at 3, so the mark of the short deck is not lost.
    auto consider = [&](std::string_view s) {
        const std::size_t at = part.find(s);
        if (at != std::string_view::npos && (at == 0 || part[at - 1] == ' ' || part[at - 1] == ',') && at < best)
            best = at;
    };
    for (const char* s : kStarts) consider(s);
    // The blank keeps "PLO" from matching inside "PLO-5". The temporary string lives until the
    // call ends, and `consider` keeps only a position.
    for (const CSiteFormat::CGameName& g : site.games) consider(std::string(g.text) + " ");
    // Without a known start the whole part is returned, so that the refusal can quote it.
    std::string_view words = best == std::string_view::npos ? part : part.substr(best);
    const std::size_t paren = words.find(" (");
    if (paren != std::string_view::npos) words = words.substr(0, paren);
    return S::TrimView(words);
}

} // namespace

std::string CTextHandHeader::Read(const CHandText::CLine& line, const CSiteFormat& site, CHand& hand)
{
    CTextHandHeader header(site, hand);
    header.ParseHeaderLine(line);
    return RecogniseGame(hand.gameText, site, hand);
}

// Reads an amount by the hand's money format, which must be set before. Punctuation around it is
// dropped first: "($1,000)," is read as "$1,000".
HandAmount CTextHandHeader::Amount(CHand& hand, std::string_view text, int line)
{
    std::string_view t = S::TrimView(text);
    while (!t.empty() && (t.back() == ',' || t.back() == '.' || t.back() == ')' || t.back() == ';')) t.remove_suffix(1);
    while (!t.empty() && t.front() == '(') t.remove_prefix(1);
    const auto parsed = hand.money.Parse(t);
    if (!parsed) {
        // Parsing does not say why it failed; the count of decimals picks the message.
        const int d = CMoneyFormat::DecimalsOf(t);
        if (d > hand.money.decimals)
            throw CHandReadError(line, "\"" + std::string(t) + "\" has more decimals than the hand's stakes");
        throw CHandReadError(line, "\"" + std::string(t) + "\" is not an amount, or an absurd one");
    }
    if (S::Contains(t, ",")) hand.money.thousands = true;
    return *parsed;
}

// Does not return, so the code after a call may rely on the condition that was tested.
void CTextHandHeader::Fail(const CHandText::CLine& line, const std::string& text)
{
    throw CHandReadError(line.number, text);
}

void CTextHandHeader::SetStakes(std::string_view stakes, int line)
{
    // Stored as written, before the cap and the currency are cut away.
    m_hand.stakesText = std::string(S::TrimView(stakes));
    // "$0.50/$1.00 - $20 Cap -  USD": the amounts, the cap and the currency in pieces.
    std::string joined;
    // The example splits into "$0.50/$1.00", "$20 Cap" and "USD"; the cap only sets its flag, and
    // the others join to "$0.50/$1.00 USD". `joined` is declared outside this block because
    // `stakes` and the views cut from it point into it.
    if (S::Contains(stakes, " - ")) {
        const auto pieces = S::SplitOn(stakes, " - ");
        joined = std::string(S::TrimView(pieces[0]));
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            const std::string_view piece = S::TrimView(pieces[k]);
            if (S::EndsWith(piece, "Cap")) m_hand.cap = true;
            else if (!piece.empty()) joined += " " + std::string(piece);
        }
        stakes = joined;
    }
    std::string_view s = S::TrimView(stakes);
    // "$0.05/$0.10 USD": the code after the amounts.
    const std::size_t space = s.rfind(' ');
    if (space != std::string_view::npos) {
        const std::string_view code = s.substr(space + 1);
        if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            m_hand.money.currency = std::string(code);
        // The last word goes whether or not it was a currency code, so that it does not end up in
        // the last amount.
        s = S::TrimView(s.substr(0, space));
    }
    const auto amounts = S::SplitOn(s, "/");
    static const char* const kSymbols[] = {"$", "\xe2\x82\xac", "\xc2\xa3", "\xe2\x82\xb9", "\xc2\xa5", "\xe2\x82\xa9"};
    for (const char* sym : kSymbols)
        if (S::StartsWith(s, sym)) m_hand.money.symbol = sym;
    if (!m_hand.tournament) {
        // Money has cents; play chips are as fine as the stakes write them.
        int decimals = 0;
        // Play chips at "0.5/1" get one decimal, the finest of the amounts. Stakes of "$5/$10"
        // write none but get two, so that a later "$7.50" fits.
        for (std::string_view a : amounts) decimals = std::max(decimals, CMoneyFormat::DecimalsOf(S::TrimView(a)));
        if (!m_hand.money.symbol.empty() || !m_hand.money.currency.empty()) decimals = 2;
        m_hand.money.decimals = std::min(decimals, 4);
    } else {
        // Tournament chips are whole numbers without a currency, even if the stakes carried a
        // symbol.
        m_hand.money.symbol.clear();
        m_hand.money.currency.clear();
        m_hand.money.decimals = 0;
    }
    // Comes last because Amount depends on the decimals set above. "50/100/10" gives the blinds 50
    // and 100 and the ante 10; with fewer than two amounts the blinds stay as they were.
    if (amounts.size() >= 2) {
        m_hand.smallBlind = Amount(amounts[0], line);
        m_hand.bigBlind = Amount(amounts[1], line);
        if (amounts.size() >= 3) m_hand.ante = Amount(amounts[2], line);
    }
}

// Tells the parts by what they contain rather than by their place; each of table, game and stakes
// is taken from the first part that fits.
void CTextHandHeader::ParseFullTiltHeader(const CHandText::CLine& line, std::string_view rest)
{
    // "Table Iowa (heads up) - NL Hold'em - $5/$10 - 12:40:19 ET - 2014/01/06"
    const auto parts = S::SplitOn(rest, " - ");
    std::vector<std::string> timeParts;
    bool haveGame = false, haveStakes = false;
    // Set before the loop, because SetStakes reads it to choose between money and chips.
    m_hand.tournament = S::Contains(rest, "Tournament") || S::Contains(rest, "Sit & Go");
    for (std::string_view raw : parts) {
        std::string_view part = S::TrimView(raw);
        const std::size_t tableAt = part.find("Table ");
        if (m_hand.table.empty() && tableAt != std::string_view::npos) {
            std::string_view name = part.substr(tableAt + 6);
            // "Iowa (heads up)" gives the table "Iowa" with 2 seats. For other notes substr(2)
            // skips the blank and the bracket, so the first word can be read as the number of
            // seats.
            const std::size_t paren = name.find(" (");
            if (paren != std::string_view::npos) {
                const std::string_view note = name.substr(paren);
                if (S::Contains(note, "heads up")) m_hand.seatCount = 2;
                else if (auto n = S::SmallNumber(S::FirstWord(note.substr(2)))) m_hand.seatCount = *n;
                name = name.substr(0, paren);
            }
            m_hand.table = std::string(name);
            if (tableAt > 0) m_hand.tournamentId = std::string(S::TrimView(part.substr(0, tableAt)));
        } else if (!haveGame && (S::Contains(part, "Hold'em") || S::Contains(part, "Omaha") || S::Contains(part, "Razz") ||
                                 S::Contains(part, "Stud") || S::Contains(part, "Draw") || S::Contains(part, "Badugi") ||
                                 S::Contains(part, "2-7"))) {
            m_hand.gameText = std::string(part);
            haveGame = true;
        } else if (!haveStakes && S::Contains(part, "/") && part.find_first_of("0123456789") != std::string_view::npos &&
                   !S::Contains(part, ":")) {
            // "$5/$10" has digits and a slash but no colon. The date "2014/01/06" looks the same,
            // but it follows the stakes and so falls through to the time.
            SetStakes(part, line.number);
            haveStakes = true;
        } else if (haveStakes) {
            timeParts.emplace_back(part);
        }
    }
    if (!haveGame) throw CHandReadError(line.number, "the header names no game");
    std::string time;
    // Puts back the separator the split removed: "12:40:19 ET - 2014/01/06".
    for (const std::string& t : timeParts) time += (time.empty() ? "" : " - ") + t;
    m_hand.time = time;
}

void CTextHandHeader::ParseHeaderLine(const CHandText::CLine& line)
{
    const std::string& text = line.text;
    const std::size_t hash = text.find('#');
    // Searched from the number sign on, so a colon in front of it does not count. Without a number
    // sign this finds nothing either, and one test covers both.
    const std::size_t colon = text.find(':', hash);
    if (hash == std::string::npos || colon == std::string::npos) Fail(line, "the hand's first line is not a header");
    m_hand.handId = text.substr(hash + 1, colon - hash - 1);
    std::string_view rest = S::TrimView(std::string_view(text).substr(colon + 1));
    m_hand.site = m_site.site;
    if (m_tilt) {
        ParseFullTiltHeader(line, rest);
        return;
    }
    auto parts = S::SplitOn(rest, " - ");
    if (S::StartsWith(rest, "Tournament #")) {
        m_hand.tournament = true;
        // 12 is the length of "Tournament #". The id runs up to the comma or, if there is none, to
        // the end of the first word.
        std::string_view t = rest.substr(12);
        const std::size_t comma = t.find(',');
        m_hand.tournamentId = std::string(comma == std::string_view::npos ? S::FirstWord(t) : t.substr(0, comma));
        m_hand.gameText = std::string(GameWords(parts[0], m_site));
        std::string_view stakes;
        // "Level XI (400/800)" is kept whole as the level, and "400/800" becomes the stakes.
        // Without such a part the blinds are left unset.
        for (std::size_t k = 1; k < parts.size(); ++k) {
            if (S::StartsWith(S::TrimView(parts[k]), "Level")) {
                m_hand.tournamentLevel = std::string(S::TrimView(parts[k]));
                const std::size_t open = parts[k].find('(');
                const std::size_t close = parts[k].find(')', open);
                if (open != std::string_view::npos && close != std::string_view::npos)
                    stakes = parts[k].substr(open + 1, close - open - 1);
            }
        }
        if (!stakes.empty()) SetStakes(stakes, line.number);
    } else {
        // "Hold'em No Limit ($0.50/$1.00 - $20 Cap -  USD) - time": the stakes are the last
        // bracket that holds amounts ("(ET)" after an old time holds none), whatever a club or
        // table name in front of them holds.
        const std::string_view head = rest;
        std::size_t open = std::string_view::npos, close = std::string_view::npos;
        // Only outermost brackets are looked at: a nested one belongs to the one around it, and a
        // closing bracket without an opening one is passed over. Each bracket that fits replaces
        // the one before, which leaves the last.
        for (std::size_t k = 0, depth = 0, start = 0; k < head.size(); ++k) {
            if (head[k] == '(') {
                if (depth++ == 0) start = k;
            } else if (head[k] == ')' && depth > 0 && --depth == 0) {
                const std::string_view inside = head.substr(start + 1, k - start - 1);
                if (S::Contains(inside, "/") && inside.find_first_of("0123456789") != std::string_view::npos) {
                    open = start;
                    close = k;
                }
            }
        }
        if (open == std::string_view::npos) Fail(line, "the header states no stakes");
        m_hand.gameText = std::string(GameWords(head.substr(0, open), m_site));
        SetStakes(head.substr(open + 1, close - open - 1), line.number);
    }
    // The split also cuts at a " - " inside the stakes' bracket, but the time is still the last
    // part. A header with a single part leaves the time unset.
    if (parts.size() >= 2) m_hand.time = std::string(S::TrimView(parts.back()));
}

} // namespace potflow

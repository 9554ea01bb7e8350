/*
 * Puts a line of a hand history into the words the reader knows by replacing phrases from a table
 * and copying the rest byte by byte. Translate moves from left to right and at each position tries
 * the phrases in the order of their table through MatchAt; the first that fits wins, and what it
 * wrote is not searched again. A phrase that begins with a longer one's words must therefore stand
 * after it.
 */
#include "hands/SiteLanguage.h"

namespace potflow {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Matches `pattern` at `at` of `line`: its words go into `words`, the end of the match into `end`.
bool MatchAt(std::string_view line, std::size_t at, std::string_view pattern, std::vector<std::string_view>& words,
             std::size_t& end)
{
    // The caller uses one vector for all its attempts, and a failed attempt may leave words in it.
    // `words` and `end` mean something only when the result is true.
    words.clear();
    std::size_t i = at;
    std::size_t p = 0;
    while (p < pattern.size()) {
        if (pattern[p] != '%') {
            const std::size_t next = pattern.find('%', p);
            const std::string_view literal = pattern.substr(p, next == std::string_view::npos ? std::string_view::npos : next - p);
            if (line.substr(i, literal.size()) != literal) return false;
            i += literal.size();
            p += literal.size();
            continue;
        }
        // A word: the shortest run without blanks that lets the rest of the pattern follow, or the
        // whole run when the pattern ends with it.
        ++p;
        // "Место %: " on "Место 3: Anna" takes "3" as the word, because ": " follows it. The
        // literal is only looked for here; the next round of the loop steps over it.
        const std::size_t next = pattern.find('%', p);
        const std::string_view literal = pattern.substr(p, next == std::string_view::npos ? std::string_view::npos : next - p);
        std::size_t j = i;
        if (literal.empty()) {
            while (j < line.size() && !Blank(line[j])) ++j;
        } else {
            while (j < line.size() && !Blank(line[j]) && (j == i || line.substr(j, literal.size()) != literal)) ++j;
            // The run may also have stopped at a blank or at the end of the line, so the literal
            // has to be checked once more.
            if (line.substr(j, literal.size()) != literal) return false;
        }
        // A "%" stands for at least one character; two blanks in a row do not give an empty word.
        if (j == i) return false;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    end = i;
    return true;
}

} // namespace

std::string CSiteLanguage::Translate(std::string_view line, bool firstLine) const
{
    std::string out;
    out.reserve(line.size() + 16);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        bool matched = false;
        for (const CPhrase& phrase : m_phrases) {
            if (phrase.where == CPhrase::Where::LineStart && i != 0) continue;
            if (phrase.where == CPhrase::Where::FirstLine && !firstLine) continue;
            std::size_t end = 0;
            if (!MatchAt(line, i, phrase.from, words, end)) continue;
            std::size_t w = 0;
            // A "%" beyond the words that were matched is copied as it stands.
            for (const char* c = phrase.to; *c; ++c) {
                if (*c == '%' && w < words.size()) out += words[w++];
                else out += *c;
            }
            // A phrase must not have an empty `from`: its match would end where it began, and the
            // scan would not move on.
            i = end;
            matched = true;
            break;
        }
        if (!matched) out += line[i++];
    }
    return out;
}

// "Anna: делает рейз $2 $4 и олл-ин" becomes "Anna: raises $2 to $4 and is all-in": the name is
// copied, the raise phrase starts at the colon, and its last word ends at the blank where the
// all-in phrase begins. Short words such as "Лимит" are limited to the first line, so a player's
// name that contains one is unchanged on later lines.
const CSiteLanguage& CSiteLanguage::PokerStarsRussian()
{
    using W = CPhrase::Where;
    static const CSiteLanguage kRussian("ru", {
        // The header.
        {"Раздача PokerStars Zoom №", "PokerStars Zoom Hand #", W::LineStart},
        {"Раздача PokerStars №", "PokerStars Hand #", W::LineStart},
        {"Турнир №", "Tournament #", W::FirstLine},
        {"Холдем", "Hold'em", W::FirstLine},
        {"Омаха", "Omaha", W::FirstLine},
        {"Безлимитный", "No Limit", W::FirstLine},
        {"Пот-лимит", "Pot Limit", W::FirstLine},
        {"Лимит", "Limit", W::FirstLine},
        {"Уровень", "Level", W::FirstLine},
        // The table and its seats.
        {"Стол '", "Table '", W::LineStart},
        {"Баттон на месте №%", "Seat #% is the button"},
        {"Место %: ", "Seat %: ", W::LineStart},
        {" фишек)", " in chips)"},
        // Blinds, streets and actions.
        {": ставит малый блайнд ", ": posts small blind "},
        {": ставит большой блайнд ", ": posts big blind "},
        {": ставит анте ", ": posts the ante "},
        {"*** ЗАКРЫТЫЕ КАРТЫ ***", "*** HOLE CARDS ***", W::LineStart},
        {"*** ФЛОП ***", "*** FLOP ***", W::LineStart},
        {"*** ТЕРН ***", "*** TURN ***", W::LineStart},
        {"*** РИВЕР ***", "*** RIVER ***", W::LineStart},
        {"*** ВСКРЫТИЕ КАРТ ***", "*** SHOW DOWN ***", W::LineStart},
        {"*** ИТОГ ***", "*** SUMMARY ***", W::LineStart},
        {"Карты ", "Dealt to ", W::LineStart},
        {": делает колл ", ": calls "},
        {": делает рейз % %", ": raises % to %"},
        {": делает бет ", ": bets "},
        {": делает фолд", ": folds"},
        {": делает чек", ": checks"},
        {" и олл-ин", " and is all-in"},
        {"Неуравненная ставка (%) возвращается игроку ", "Uncalled bet (%) returned to ", W::LineStart},
        {": открывает [", ": shows ["},
        {" покидает стол", " leaves the table"},
        // What each player took, and the summary.
        {" получил % ( банк)", " collected % from pot"},
        {"Общий банк ", "Total pot ", W::LineStart},
        {" | Доля ", " | Rake "},
        {"Борд [", "Board [", W::LineStart},
    });
    return kRussian;
}

// The longer phrase has to come first. With the order reversed, ": Bet & Muck folds" would turn
// into ": bets folds".
const CSiteLanguage& CSiteLanguage::GGPokerWords()
{
    // "Bet & Muck": a bet made to muck if called; "Bet & Muck folds" is that muck, which gives up
    // the hand: a muck at the showdown.
    static const CSiteLanguage kGGPoker("gg", {
        {": Bet & Muck folds", ": mucks hand"},
        {": Bet & Muck ", ": bets "},
    });
    return kGGPoker;
}

} // namespace potflow

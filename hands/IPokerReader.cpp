/*
 * Turns one <game> element of an XML session into a CHand. IsHeader and CutPoints recognise where
 * a game starts; Read and ReadHeader each make a CIPokerHand for one range of lines. It joins the
 * game's text and the session's <general> part into a small document, takes the money's scale, the
 * blinds and the seats from it, and then passes the actions and board cards to CXmlHandBuilder in
 * playing order. Read lets a fault out as an exception, while ReadHeader returns what was read
 * before it. The session line last found is remembered per thread.
 */
#include "hands/IPokerReader.h"

#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"
#include "hands/TextScan.h"
#include "hands/XmlDocument.h"
#include "hands/XmlHandBuilder.h"

#include <algorithm>
#include <map>

namespace potflow {

namespace {

using S = CTextScan;
using X = CXmlDocument;
using Line = CHandText::CLine;

std::string_view TrimFront(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Whether `s` starts a <game> element of a session: "<game gamecode=...>".
bool StartsGame(std::string_view s)
{
    // A blank or '>' must follow "<game", so "<gametype>" is no game. A tag with attributes also
    // needs its gamecode on this line; a bare "<game>" passes without one.
    if (!S::StartsWith(s, "<game") || s.size() < 6 || (s[5] != ' ' && s[5] != '\t' && s[5] != '>')) return false;
    const std::string_view tag = s.substr(0, s.find('>'));
    return S::Contains(tag, "gamecode=") || s[5] == '>';
}

// The hand's own text: from its <game> to the </game> that closes it, one line of the text per
// line of the file, and the file's line number of each.
std::string GameText(const std::vector<Line>& lines, std::size_t begin, std::size_t end, std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        std::string_view t = lines[i].text;
        if (i == begin) t = TrimFront(t);
        // Text after the closing tag on the same line is left out; 7 is the length of "</game>".
        // Each line taken adds one entry to `numbers`, so entry k stays the file line of line k +
        // 1 of the text.
        const std::size_t close = t.find("</game>");
        text += t.substr(0, close == std::string_view::npos ? t.size() : close + 7);
        numbers.push_back(lines[i].number);
        if (close != std::string_view::npos) return text;
        text += '\n';
    }
    // The range must hold at least one line, since its last one gives the number reported here.
    throw CHandReadError(lines[end - 1].number, "the hand is cut short: its </game> is missing");
}

// The session's own <general> part, before its first game: the game, the stakes, the table and
// the owner's nickname for every hand of the session. "" when the hand has no session.
// The games of a file are read in order: the session line found for one game is kept, so that the
// next game of the session looks back only as far as the game before it.
struct CSessionSeen {
    // Compared as an address to recognise the file, and not owned.
    const Line* lines = nullptr;
    std::size_t count = 0;
    std::size_t game = 0;        // the game line the session was looked for from
    std::string gameText;        // its text, to know the file again
    std::size_t session = std::string::npos; // the session's line, npos when there is none
};
// One per thread, so hands read side by side need no lock; a thread that has no matching memory
// searches back to the first line.
thread_local CSessionSeen tSeen;

std::string SessionGeneral(const std::vector<Line>& lines, std::size_t gameLine)
{
    // A new vector can have the address and size of an earlier one, so the text of the remembered
    // game line is compared too. The test that it lies before gameLine comes first and keeps the
    // index in range; a call for the same or an earlier line starts afresh.
    const bool sameFile = tSeen.lines == lines.data() && tSeen.count == lines.size() && tSeen.game < gameLine &&
                          lines[tSeen.game].text == tSeen.gameText;
    // The search goes down to and including the previous game's line. With games at indexes 40 and
    // 90 it looks at 89 down to 40; if no "<session" is there, the session remembered for game 40
    // holds for this one too.
    const std::size_t floor = sameFile ? tSeen.game : 0;
    std::size_t start = gameLine;
    std::size_t at = std::string::npos;
    while (start > floor) {
        --start;
        at = lines[start].text.find("<session");
        if (at != std::string::npos) break;
    }
    if (at == std::string::npos && sameFile && tSeen.session != std::string::npos) {
        start = tSeen.session;
        at = lines[start].text.find("<session");
    }
    // Stored before the early return, so that a game without a session is remembered as well and
    // the next search can stop at it.
    tSeen = {lines.data(), lines.size(), gameLine, lines[gameLine].text, at == std::string::npos ? at : start};
    if (at == std::string::npos) return "";
    std::string text;
    // Stops short of the game line, so that the game's own <general> is never taken for the
    // session's. The first line counts from its "<session" on, which leaves out the end of an
    // earlier session.
    for (std::size_t i = start; i < gameLine; ++i) {
        text += i == start ? lines[i].text.substr(at) : lines[i].text;
        text += '\n';
        if (S::Contains(lines[i].text, "</general>")) break;
    }
    const std::size_t open = text.find("<general>");
    const std::size_t close = text.find("</general>");
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    // 10 is the length of "</general>", so the closing tag is kept and the part can be parsed as
    // an element.
    return text.substr(open, close + 10 - open);
}

// "D10", "SJ", "H7", "X": suit first. A card some versions write rank first ("10d") is read too.
std::optional<CCard> SuitFirstCard(std::string_view t)
{
    // A hidden card still counts as a card, not as a fault.
    if (t == "X" || t == "XX" || t == "??") return CCard{};
    if (t.size() >= 2) {
        // Setting bit 0x20 makes the letter lower case: "D10" becomes "10d" for CCard::Parse.
        // "10d" starts with a digit, so it skips this branch and is parsed as it stands.
        const char suit = static_cast<char>(t[0] | 0x20);
        if (suit == 'c' || suit == 'd' || suit == 'h' || suit == 's') {
            std::string rankFirst(t.substr(1));
            rankFirst += suit;
            if (auto c = CCard::Parse(rankFirst)) return c;
        }
    }
    return CCard::Parse(t);
}

// Reads pocket and board cards alike. Doubled blanks are skipped, one unreadable word refuses the
// hand, and a seventh card does too; whether the count suits the game or street is not tested
// here.
std::vector<CCard> Cards(std::string_view text, int line)
{
    std::vector<CCard> cards;
    for (std::string_view word : S::SplitOn(text, " ")) {
        word = S::TrimView(word);
        if (word.empty()) continue;
        const auto card = SuitFirstCard(word);
        if (!card) throw CHandReadError(line, "\"" + std::string(word) + "\" is not a card");
        cards.push_back(*card);
        if (cards.size() > 6) throw CHandReadError(line, "more cards than any game deals");
    }
    return cards;
}

struct CGameKind {
    CHand::Game game = CHand::Game::Holdem;
    CHand::Limit limit = CHand::Limit::NoLimit;
    bool hiLo = false;
    std::string stakes; // "€0.05/€0.10", "" when the game type states none
};

// "Holdem NL €0.05/€0.10", "Omaha PL £0.50/£1", "Omaha Hi-Lo FL $2/$4".
CGameKind GameKind(const std::string& text, int line)
{
    CGameKind kind;
    // Lower case is for finding the game's name. Just A to Z change, so the bytes of a sign such
    // as "€" stay as they are.
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const char* noBoard : {"stud", "razz", "draw", "badugi", "2-7", "triple"})
        if (S::Contains(lower, noBoard)) throw CHandReadError(line, "a game without a board: \"" + text + "\"");
    bool named = false;
    if (S::Contains(lower, "omaha") || S::Contains(lower, "plo")) {
        named = true;
        kind.game = CHand::Game::Omaha;
        if (S::Contains(lower, "5 card") || S::Contains(lower, "5-card") || S::Contains(lower, "five"))
            kind.game = CHand::Game::FiveCardOmaha;
        if (S::Contains(lower, "6 card") || S::Contains(lower, "6-card") || S::Contains(lower, "six"))
            kind.game = CHand::Game::SixCardOmaha;
        kind.hiLo = S::Contains(lower, "hi-lo") || S::Contains(lower, "hilo") || S::Contains(lower, "hi/lo") ||
                    S::Contains(lower, "h/l");
    } else if (S::Contains(lower, "holdem") || S::Contains(lower, "hold'em") || S::Contains(lower, "hold em")) {
        named = true;
    }
    if (!named) throw CHandReadError(line, "the game \"" + text + "\" is not one Potflow reads");
    bool limitNamed = false;
    // Limits are matched as whole words in their original case. "Omaha Hi-Lo FL $2/$4" gives
    // FixedLimit from "FL" and the stakes "$2/$4"; "Hi/Lo" and "H/L" have a slash too and are kept
    // out of the stakes.
    for (std::string_view word : S::SplitOn(text, " ")) {
        if (word == "NL") kind.limit = CHand::Limit::NoLimit, limitNamed = true;
        else if (word == "PL") kind.limit = CHand::Limit::PotLimit, limitNamed = true;
        else if (word == "FL" || word == "L" || word == "Limit") kind.limit = CHand::Limit::FixedLimit, limitNamed = true;
        else if (S::Contains(word, "/") && word != "Hi/Lo" && word != "H/L") kind.stakes = std::string(word);
    }
    // Without a stated limit an Omaha game counts as pot limit, while Hold'em keeps the no-limit
    // default.
    if (!limitNamed && kind.game != CHand::Game::Holdem) kind.limit = CHand::Limit::PotLimit;
    return kind;
}

// An action held back until all rounds are read, so that it can be sorted. `order` is its place in
// the file and settles equal numbers; `node` points into the hand's document.
struct CAct {
    int round = 0;
    int no = 0;
    int order = 0;
    X::Node node = nullptr;
};

// The money's symbol, written before the amounts: "€", "$", "£"...
std::string SymbolOf(std::string_view amount)
{
    // Takes the bytes before the first digit or blank, at most 4: "€1.50" gives the three bytes of
    // "€", and "1500" gives "".
    std::size_t end = 0;
    while (end < amount.size() && !(amount[end] >= '0' && amount[end] <= '9') && amount[end] != ' ') ++end;
    return std::string(amount.substr(0, std::min<std::size_t>(end, 4)));
}

// The value of `name="..."` in a line of XML that may not parse, "" when it has none.
std::string AttributeIn(std::string_view line, std::string_view name)
{
    // The blank in front keeps a longer attribute name with the same ending from matching.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return "";
    const std::size_t start = at + key.size();
    const std::size_t end = line.find('"', start);
    // A missing closing quote, or a value of more than 64 bytes, counts as no value.
    if (end == std::string_view::npos || end - start > 64) return "";
    return std::string(line.substr(start, end - start));
}

// Reads one hand, once: ReadAll and ReadSome move m_hand out, so the object is spent afterwards.
// The lines, the range and the warnings are held by reference and must outlive it.
class CIPokerHand {
public:
    CIPokerHand(const std::vector<Line>& lines, const CSiteReader::CRange& range, CSiteReader::Warnings& warnings)
        : m_lines(lines), m_range(range), m_warnings(warnings), m_builder(m_hand, warnings)
    {
    }

    CHand ReadAll()
    {
        // The header comes first, because the play looks players up among its seats and reads sums
        // after the money's decimals are set.
        ReadGeneral();
        ReadPlay();
        return std::move(m_hand);
    }

    // The header alone: id, time, table, stakes and seats.
    CHand ReadSome()
    {
        try {
            ReadGeneral();
        } catch (const std::exception&) {
            // What was read before the fault is kept; a game whose XML cannot be parsed is still
            // named by the number on its first line.
            if (m_hand.handId.empty()) m_hand.handId = AttributeIn(m_lines[m_range.begin].text, "gamecode");
        }
        return std::move(m_hand);
    }

private:
    int LineOf(X::Node node) const
    {
        // The document begins with the game's text, so its line k is entry k - 1 of m_numbers. The
        // session's part lies beyond those entries, and its nodes are reported at the hand's first
        // line.
        const int at = X::LineOf(node);
        if (at >= 1 && static_cast<std::size_t>(at) <= m_numbers.size()) return m_numbers[static_cast<std::size_t>(at - 1)];
        return m_first;
    }
    HandAmount Amount(X::Node node, const char* attribute, bool required = true)
    {
        // A missing and an empty attribute are treated alike: an error when required, else 0. An
        // amount that is present goes through m_hand, whose money must therefore be set up before
        // the first call.
        const auto text = X::Attribute(node, attribute);
        if (!text || text->empty()) {
            if (required) throw CHandReadError(LineOf(node), std::string("the ") + X::Name(node) + " states no " + attribute);
            return 0;
        }
        return CXmlHandBuilder::Amount(m_hand, *text, LineOf(node));
    }

    void Parse()
    {
        // Set before anything can fail, as it is the line given for faults that have no better
        // one.
        m_first = m_lines[m_range.begin].number;
        const std::string game = GameText(m_lines, m_range.begin, m_range.end, m_numbers);
        // The game first, so that the document's lines are the file's; the session's general part
        // after it.
        const std::string general = SessionGeneral(m_lines, m_range.begin);
        m_doc = std::make_unique<X>("<session>" + game + "\n" + general + "</session>", m_first, m_numbers);
        const X::Node root = m_doc->Root();
        // The game's own <general> lies inside <game>, so the one directly under the root is the
        // session's. m_general stays null when no session part was found, which ReadGeneral tests.
        m_game = X::Child(root, "game");
        m_general = X::Child(root, "general");
        if (!m_game) throw CHandReadError(m_first, "the hand has no <game> element");
    }

    void ReadGeneral()
    {
        m_hand.site = Site::IPoker;
        Parse();
        // Id and time are taken before the session part is required, so ReadSome can still return
        // them for a hand whose session is missing.
        m_hand.handId = X::Attribute(m_game, "gamecode").value_or("");
        const X::Node own = X::Child(m_game, "general");
        m_hand.time = X::Text(X::Child(own, "startdate"));
        if (!m_general)
            throw CHandReadError(m_first, "the hand's session has no <general> part: its game and stakes are unknown");
        if (m_hand.time.empty()) m_hand.time = X::Text(X::Child(m_general, "startdate"));
        m_hand.table = X::Text(X::Child(m_general, "tablename"));
        m_hand.gameText = X::Text(X::Child(m_general, "gametype"));
        // A tournament's session names it; a cash table's leaves these out or writes "N/A".
        auto named = [](const std::string& s) { return !s.empty() && s != "N/A"; };
        // Either a code or a name makes the hand a tournament, but just the code serves as its id;
        // a tournament known by name alone has an empty id.
        const std::string tournament = X::Text(X::Child(m_general, "tournamentcode"));
        m_hand.tournament = named(tournament) || named(X::Text(X::Child(m_general, "tournamentname")));
        m_hand.tournamentId = named(tournament) ? tournament : "";
        const CGameKind kind = GameKind(m_hand.gameText, m_first);
        m_hand.game = kind.game;
        m_hand.limit = kind.limit;
        m_hand.hiLo = kind.hiLo;
        m_hand.stakesText = kind.stakes;

        // The money: the table's currency and the symbol its amounts carry; cents for real money,
        // else as fine as the amounts are written.
        std::string currency = X::Text(X::Child(m_general, "tablecurrency"));
        // A table currency that is not three bytes long gives way to the session's general
        // currency.
        if (currency.size() != 3) currency = X::Text(X::Child(m_general, "currency"));
        const X::Node players = X::Child(own, "players");
        const std::vector<X::Node> seats = X::Children(players, "player");
        if (seats.empty()) throw CHandReadError(LineOf(own), "the hand has no players");
        int decimals = 0;
        for (X::Node p : seats) {
            // The finest amount written for a seat sets the scale for the whole hand, so chips,
            // bets and wins are looked at together before one of them is converted. The symbol
            // comes from the first seat whose chips carry one.
            for (const char* a : {"chips", "bet", "win"})
                decimals = std::max(decimals, CXmlHandBuilder::DecimalsOf(X::Attribute(p, a).value_or("")));
            if (m_hand.money.symbol.empty()) m_hand.money.symbol = SymbolOf(X::Attribute(p, "chips").value_or(""));
        }
        // A cash table with a symbol or a currency gets at least 2 decimals, even if its amounts
        // are written whole. One with neither keeps the decimals found, and a tournament also
        // drops the symbol because its amounts are chips.
        if (!m_hand.tournament) {
            if (currency.size() == 3 && std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                m_hand.money.currency = currency;
            if (!m_hand.money.symbol.empty() || !m_hand.money.currency.empty()) decimals = std::max(decimals, 2);
        } else {
            m_hand.money.symbol.clear();
        }
        // Fixed here, before the blinds and chips below are converted.
        m_hand.money.decimals = std::min(decimals, 4);
        if (!kind.stakes.empty()) {
            const auto blinds = S::SplitOn(kind.stakes, "/");
            // "€0.05/€0.10" splits into a small and a big blind; stakes with another number of
            // parts leave both blinds unset.
            if (blinds.size() == 2) {
                m_hand.smallBlind = CXmlHandBuilder::Amount(m_hand, blinds[0], m_first);
                m_hand.bigBlind = CXmlHandBuilder::Amount(m_hand, blinds[1], m_first);
            }
        }

        for (X::Node p : seats) {
            const int line = LineOf(p);
            // The seat number is required, and so are the chips; a missing name is passed on as
            // "".
            const auto seat = S::SmallNumber(X::Attribute(p, "seat").value_or(""));
            if (!seat) throw CHandReadError(line, "a player without a seat number");
            m_builder.AddSeat(*seat, X::Attribute(p, "name").value_or(""), Amount(p, "chips"), line);
            // The first player marked as dealer keeps the button if a later one is marked as well.
            if (X::Attribute(p, "dealer").value_or("") == "1" && m_hand.buttonSeat == 0) m_hand.buttonSeat = *seat;
        }
        const std::string nickname = X::Text(X::Child(m_general, "nickname"));
        // A nickname is looked up after the seats are added; without one the hero is left as it
        // was.
        if (!nickname.empty() && nickname != "N/A") m_hand.hero = m_hand.PlayerIndex(nickname);
    }

    // Gives the seat index that goes with an action or a pocket. A name without a seat refuses the
    // hand, since its cards or money would belong to nobody.
    int Player(X::Node node)
    {
        const std::string name = X::Attribute(node, "player").value_or("");
        const int p = m_hand.PlayerIndex(name);
        if (p < 0) throw CHandReadError(LineOf(node), "\"" + name + "\" acts without a seat");
        return p;
    }

    void ReadPlay()
    {
        const std::size_t n = m_hand.seats.size();
        // Both are indexed by seat; together they tell who took part in the hand.
        std::vector<bool> cardsDealt(n, false), acted(n, false);
        std::vector<CAct> acts;
        std::vector<std::pair<int, X::Node>> boards;
        int order = 0;
        for (X::Node round : X::Children(m_game, "round")) {
            const auto no = S::SmallNumber(X::Attribute(round, "no").value_or(""));
            // Rounds above 4 are refused because the dealing below stops at round 4, and cards of
            // a later round would be lost.
            if (!no || *no > 4) throw CHandReadError(LineOf(round), "a round of a number no game has");
            for (X::Node child : X::Children(round)) {
                const std::string name = X::Name(child);
                if (name == "action") {
                    const auto k = S::SmallNumber(X::Attribute(child, "no").value_or(""));
                    // An action without a number gets 0 and so comes before the numbered ones of
                    // its round.
                    acts.push_back({*no, k ? *k : 0, order++, child});
                } else if (name == "cards") {
                    const std::string type = X::Attribute(child, "type").value_or("");
                    if (type == "Pocket") {
                        const int p = Player(child);
                        // Marked before the cards are looked at: a player whose cards are all
                        // hidden was still dealt in. His holeCards stay empty, while a pocket with
                        // at least one known card is kept whole.
                        cardsDealt[static_cast<std::size_t>(p)] = true;
                        std::vector<CCard> cards = Cards(X::Text(child), LineOf(child));
                        if (std::any_of(cards.begin(), cards.end(), [](const CCard& c) { return c.Known(); }))
                            m_hand.seats[static_cast<std::size_t>(p)].holeCards = cards;
                    } else {
                        // Cards of another type wait here with their round; `deal` checks the type
                        // when their turn comes.
                        boards.emplace_back(*no, child);
                    }
                }
            }
        }
        // Actions in the order of their numbers, round by round.
        std::stable_sort(acts.begin(), acts.end(), [](const CAct& a, const CAct& b) {
            // Actions that share a round and number, or have none, keep the order of the file.
            return a.round != b.round ? a.round < b.round : a.no != b.no ? a.no < b.no : a.order < b.order;
        });
        // Player throws on an unknown name, so this also checks each actor before an action
        // reaches the builder.
        for (const CAct& a : acts) acted[static_cast<std::size_t>(Player(a.node))] = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (cardsDealt[i] || acted[i]) continue;
            m_hand.seats[i].dealtIn = false; // seated, but not in the hand
            m_hand.seats[i].sittingOut = true;
        }

        // Hands the board cards of one round to the builder; a type other than Flop, Turn or River
        // refuses the hand.
        auto deal = [&](int round) {
            for (const auto& [r, node] : boards) {
                if (r != round) continue;
                const std::string type = X::Attribute(node, "type").value_or("");
                static const std::map<std::string, CHand::StreetKind> kStreets = {
                    {"Flop", CHand::StreetKind::Flop}, {"Turn", CHand::StreetKind::Turn}, {"River", CHand::StreetKind::River}};
                const auto street = kStreets.find(type);
                if (street == kStreets.end())
                    throw CHandReadError(LineOf(node), "cards of an unknown kind \"" + type + "\"");
                m_builder.Deal(street->second, Cards(X::Text(node), LineOf(node)), LineOf(node));
            }
        };
        // Starts below round 0 so that each round is dealt once, before its first action. After
        // actions in round 1, one in round 3 first deals rounds 2 and 3. The rounds left after the
        // last action are dealt too, which brings out the board when players are all-in early.
        int round = -1;
        for (const CAct& a : acts) {
            while (round < a.round) deal(++round);
            Act(a.node);
        }
        while (round < 4) deal(++round);
        if (m_hand.streets.empty()) m_hand.streets.emplace_back();

        // What each player bet over the hand, as the history states it: with or without an
        // uncalled bet, as the client writes it.
        std::map<int, HandAmount> statedBets;
        // Bets nobody matched, as the replay infers them. This needs the actions already in the
        // hand, and is used to judge the stated bets below.
        std::map<int, HandAmount> unmatched;
        for (const CHand::CReturn& r : CPotAccounting::Replay(m_hand).returns)
            if (r.inferred) unmatched[r.player] += r.amount;
        // If a player puts in 10 and 4 of it is uncalled, a stated bet of 10 or of 6 agrees with
        // the actions; another figure gives a warning, not an error.
        auto CoversAllButTheUncalled = [&](int player, HandAmount stated) {
            const auto u = unmatched.find(player);
            return u != unmatched.end() && stated == m_builder.Committed(player) - u->second;
        };
        for (X::Node p : X::Children(X::Child(X::Child(m_game, "general"), "players"), "player")) {
            const int player = m_hand.PlayerIndex(X::Attribute(p, "name").value_or(""));
            const HandAmount stated = Amount(p, "bet", false);
            // A player without a bet attribute is left out, so that the 0 read for him is not
            // compared as if it were stated.
            if (player >= 0 && X::Attribute(p, "bet")) statedBets[player] = stated;
            if (player >= 0 && X::Attribute(p, "bet") && stated != m_builder.Committed(player) &&
                !CoversAllButTheUncalled(player, stated))
                m_warnings.emplace_back(LineOf(p), m_hand.seats[static_cast<std::size_t>(player)].name + " bets " +
                                                       m_hand.money.Format(stated) + " in all where the actions put in " +
                                                       m_hand.money.Format(m_builder.Committed(player)));
            // A missing win is passed on as 0.
            if (player >= 0) m_builder.Collect(player, Amount(p, "win", false), false, LineOf(p));
        }
        Showdown();
        // The bet and win stated for a player hold his unmatched bet alike: a win holds it where
        // his bet does.
        auto holds = [&](const CHand::CReturn& back, HandAmount, HandAmount) {
            // Answers from the stated bet: with 10 put in and 4 uncalled, a stated 10 includes the
            // unmatched part and a stated 6 does not. Without a stated bet the answer is no.
            const auto bet = statedBets.find(back.player);
            return bet != statedBets.end() && bet->second == m_builder.Committed(back.player);
        };
        // The closing faults and warnings get the last line of the game's text.
        m_builder.Finish(holds, std::nullopt, m_numbers.empty() ? m_first : m_numbers.back());
    }

    // Maps the type, compared as text, to a post or a move of the builder. It relies on ReadPlay
    // for the order of calls, since the actions are passed on just as they come.
    void Act(X::Node node)
    {
        const int line = LineOf(node);
        const int player = Player(node);
        const std::string type = X::Attribute(node, "type").value_or("");
        // Not required, since a fold or a check may leave it out.
        const HandAmount sum = Amount(node, "sum", false);
        using M = CXmlHandBuilder::Move;
        using K = CHand::PostKind;
        if (type == "0") return m_builder.Act(player, M::Fold, 0, line);
        if (type == "1") return m_builder.Post(player, K::SmallBlind, sum, line);
        if (type == "2") return m_builder.Post(player, K::BigBlind, sum, line);
        if (type == "15") {
            // The first ante that is not 0 becomes the hand's ante; later ones are still posted
            // with their own sums.
            if (m_hand.ante == 0) m_hand.ante = sum;
            return m_builder.Post(player, K::Ante, sum, line);
        }
        if (type == "3") return m_builder.Act(player, M::Call, sum, line);
        if (type == "4") return m_builder.Act(player, M::Check, 0, line);
        if (type == "5") return m_builder.Act(player, M::Bet, sum, line);
        if (type == "7") return m_builder.Act(player, M::AllIn, sum, line);
        if (type == "23") return m_builder.Act(player, M::RaiseTo, sum, line);
        // Leaving out money would falsify the pot, so such a hand is refused; an unknown action
        // without money costs a warning.
        if (sum > 0) throw CHandReadError(line, "an action of a kind Potflow does not know (type " + type + ") puts in money");
        m_warnings.emplace_back(line, "an action of a kind Potflow does not know (type " + type + ") is passed over");
    }

    // The players still in at the end whose cards are known showed them.
    void Showdown()
    {
        // Counts who is dealt in and has not folded, so it must run after the last action. With
        // one player left nobody had to show: known cards stay in holeCards and are not added to
        // the showdown.
        int left = 0;
        for (std::size_t i = 0; i < m_hand.seats.size(); ++i)
            if (m_hand.seats[i].dealtIn && !m_builder.Folded(static_cast<int>(i))) ++left;
        if (left < 2) return;
        for (std::size_t i = 0; i < m_hand.seats.size(); ++i) {
            const CHand::CSeat& seat = m_hand.seats[i];
            if (!seat.dealtIn || m_builder.Folded(static_cast<int>(i)) || seat.holeCards.empty()) continue;
            CHand::CShow show;
            show.player = static_cast<int>(i);
            show.cards = seat.holeCards;
            m_hand.showdown.push_back(std::move(show));
        }
    }

    const std::vector<Line>& m_lines;
    const CSiteReader::CRange& m_range;
    CSiteReader::Warnings& m_warnings;
    CHand m_hand;
    // Must stay declared after m_hand: members are built in the order of declaration, and the
    // builder is given m_hand in its constructor.
    CXmlHandBuilder m_builder;
    // Owns the document that m_game, m_general and the nodes of the actions point into, so it has
    // to last until the hand is read.
    std::unique_ptr<X> m_doc;
    X::Node m_game = nullptr;
    X::Node m_general = nullptr;
    std::vector<int> m_numbers; // the file's line of each line of the game's text
    int m_first = 0;
};

} // namespace

const CIPokerReader& CIPokerReader::Instance()
{
    // Built on the first call, which the language makes safe when several threads arrive at once.
    static const CIPokerReader kReader;
    return kReader;
}

bool CIPokerReader::IsHeader(std::string_view line, std::string_view /*next*/) const { return StartsGame(TrimFront(line)); }

// Accepts a line that begins with a tag after blanks, whatever the tag.
bool CIPokerReader::IsFrame(std::string_view line) const { return S::StartsWith(TrimFront(line), "<"); }

std::vector<std::size_t> CIPokerReader::CutPoints(std::string_view line) const
{
    std::vector<std::size_t> cuts;
    // A game that already starts its line needs no cut: in "  <game>" both positions are 2. In
    // "<session><game gamecode=..." the game stands at 9 and is cut there, so that it starts a
    // line as IsHeader expects.
    const std::size_t first = line.size() - TrimFront(line).size();
    for (std::size_t at = line.find("<game"); at != std::string_view::npos; at = line.find("<game", at + 5))
        if (at > first && StartsGame(line.substr(at))) cuts.push_back(at);
    return cuts;
}

CHand CIPokerReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    return CIPokerHand(lines, range, warnings).ReadAll();
}

CHand CIPokerReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    // Warnings have no way out of a header reading, so they are collected and dropped.
    Warnings ignored;
    return CIPokerHand(lines, range, ignored).ReadSome();
}

} // namespace potflow

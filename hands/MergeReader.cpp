/*
 * Turns one hand of the Merge network's XML into a CHand. CMergeReader recognises the line where a
 * hand starts, wraps its lines and any description before them in CXmlHandText, and hands both to
 * a CMergeParser. ReadHeader comes first, because the seats, limit and money format it sets are
 * what the rounds are read against. Round feeds cards and events to the shared CHandBuilder but
 * sets the winners aside. ReadBody then replays the actions through CPotAccounting and settles
 * returned bets and wins against that pot, with a warning where the sums disagree.
 */
#include "hands/MergeReader.h"

#include "hands/HandBuilder.h"
#include "hands/HandReadError.h"
#include "hands/PotAccounting.h"
#include "hands/TextHandHeader.h"
#include "hands/TextScan.h"
#include "hands/XmlDocument.h"
#include "hands/XmlHandText.h"


#include <algorithm>
#include <map>
#include <optional>

namespace potflow {

namespace {

using S = CTextScan;
using Line = CHandText::CLine;

constexpr auto Attribute = &CXmlDocument::Attribute;
constexpr auto Is = &CXmlHandText::Is;

// The <description> before a hand's <game>: the lines from it up to the game's header.
std::size_t DescriptionStart(const std::vector<Line>& lines, std::size_t game)
{
    // Looks back over at most eight lines, nearest first: for a game at index 20 it tests 19 down
    // to 12.
    for (std::size_t i = game; i > 0 && game - i < 8; --i) {
        const std::string_view t = S::TrimView(lines[i - 1].text);
        if (S::StartsWith(t, "<description")) return i - 1;
        // Another game's tag ends the search, so a description standing before an earlier hand is
        // not taken for this one.
        if (S::StartsWith(t, "</game>") || S::StartsWith(t, "<game ")) break;
    }
    // The game's own index means that none was found. Read and ReadHeader then see an empty range
    // and pass no description.
    return game;
}

// Holds the state of one hand while it is read. ReadHeader must run before ReadBody, because it
// fills m_bySeat, where Player looks up who acts. Hand gives a reference, so the caller can move
// the result out.
class CMergeParser {
public:
    // The description is null when none was found on the lines before the game or when it could
    // not be parsed. ReadHeader then looks for one inside the game's own text.
    CMergeParser(const CXmlHandText& game, const CXmlHandText* description, CSiteReader::Warnings& warnings)
        : m_doc(game), m_description(description), m_warnings(warnings), m_build(m_hand)
    {
        // Set here and not in ReadHeader, so that a hand whose XML cannot be parsed still names
        // its site.
        m_hand.site = Site::Merge;
    }

    void ReadHeader();
    void ReadBody();
    CHand& Hand() { return m_hand; }

private:
    // Passes m_hand along with the text, so Stakes must have set the symbol and decimals before a
    // balance or an event's amount is read.
    HandAmount Amount(const xmlNode* node, const char* name)
    {
        return CTextHandHeader::Amount(m_hand, m_doc.Need(node, name), m_doc.LineOf(node));
    }
    // The "player" attribute holds a seat number, not a name; the result is the index into
    // m_hand.seats. An unreadable number and a seat nobody took end in the same failure.
    int Player(const xmlNode* node)
    {
        const std::string seat = m_doc.Need(node, "player");
        const auto k = S::SmallNumber(seat);
        const auto at = k ? m_bySeat.find(*k) : m_bySeat.end();
        if (at == m_bySeat.end()) CHandBuilder::Fail(m_doc.LineOf(node), "seat " + seat + " holds no player");
        return at->second;
    }
    std::vector<CCard> Cards(const xmlNode* node) const
    {
        std::string text = m_doc.Need(node, "cards");
        // The site parts cards with commas, and the list is parsed with spaces between them.
        std::replace(text.begin(), text.end(), ',', ' ');
        const auto cards = CCard::ParseList(text);
        if (!cards) CHandBuilder::Fail(m_doc.LineOf(node), "the cards \"" + text + "\" cannot be read");
        return *cards;
    }
    void Stakes(const std::string& text, int line);
    void Round(const xmlNode* round);

    // Both documents are held by reference or pointer and must outlive the parser. The reader
    // keeps them as locals of the calling method.
    const CXmlHandText& m_doc;
    const CXmlHandText* m_description;
    CSiteReader::Warnings& m_warnings;
    // Must stay declared before m_build: members are built in declaration order, and m_build is
    // constructed from m_hand.
    CHand m_hand;
    CHandBuilder m_build;
    std::map<int, int> m_bySeat;     // the site's seat number (from 0) to the player
    // A win as written, kept until the whole hand has been replayed, since its amount may still
    // hold a bet that went back. The pot counts from 0, and -1 means that none was named.
    struct CWin {
        int player;
        HandAmount amount;
        int pot;
        bool low;
        int line;
    };
    std::vector<CWin> m_wins;
    // Player and amount of each winner marked uncalled, checked against the replay in ReadBody.
    std::vector<std::pair<int, HandAmount>> m_uncalled;
};

// Takes the limit from the front of the text and the blinds from its last word, then settles the
// money format before the two blinds are read with it.
void CMergeParser::Stakes(const std::string& text, int line)
{
    // "No Limit ($1/$2)", "Pot Limit ($3/$6)", "Limit $10/$20"
    m_hand.stakesText = text;
    // "No Limit" and "Pot Limit" are tested first because both also contain "Limit", which would
    // otherwise make them fixed limit.
    if (S::StartsWith(text, "No Limit")) m_hand.limit = CHand::Limit::NoLimit;
    else if (S::StartsWith(text, "Pot Limit")) m_hand.limit = CHand::Limit::PotLimit;
    else if (S::Contains(text, "Limit")) m_hand.limit = CHand::Limit::FixedLimit;
    else CHandBuilder::Fail(line, "the stakes \"" + text + "\" name no limit");
    // Without a space rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken. "No
    // Limit ($1/$2)" leaves "($1/$2)", and the loops below strip it to "$1/$2".
    std::string_view amounts = S::TrimView(std::string_view(text).substr(text.rfind(' ') + 1));
    while (!amounts.empty() && (amounts.front() == '(')) amounts.remove_prefix(1);
    while (!amounts.empty() && (amounts.back() == ')')) amounts.remove_suffix(1);
    const auto blinds = S::SplitOn(amounts, "/");
    if (blinds.size() != 2) CHandBuilder::Fail(line, "the stakes \"" + text + "\" cannot be read");
    // The bare amounts replace the full text once they are known to split in two.
    m_hand.stakesText = std::string(amounts);
    for (std::string_view symbol : {"$", "\xe2\x82\xac", "\xc2\xa3"})
        if (S::StartsWith(amounts, symbol)) m_hand.money.symbol = std::string(symbol);
    // The loop above sets one of three symbols or none, so what is neither a dollar, empty nor a
    // pound is the euro.
    m_hand.money.currency = m_hand.money.symbol == "$" ? "USD" : m_hand.money.symbol.empty() ? "" : m_hand.money.symbol == "\xc2\xa3" ? "GBP" : "EUR";
    // An amount with a symbol has at least two decimals even when written without them: "$1/$2"
    // gets 2, as "$0.05/$0.10" does. Plain chips start from 0. A blind with more decimals raises
    // the number, up to 4.
    int decimals = m_hand.money.symbol.empty() ? 0 : 2;
    for (std::string_view b : blinds) decimals = std::max(decimals, CMoneyFormat::DecimalsOf(b));
    m_hand.money.decimals = std::min(decimals, 4);
    m_hand.smallBlind = CTextHandHeader::Amount(m_hand, blinds[0], line);
    m_hand.bigBlind = CTextHandHeader::Amount(m_hand, blinds[1], line);
}

// Fills in what is known before play: id, table, time, game, stakes and seats. The stakes come
// before the players, whose balances are read in the same money format.
void CMergeParser::ReadHeader()
{
    const xmlNode* game = m_doc.Element("game");
    if (!game) CHandBuilder::Fail(m_doc.ErrorLine(), m_doc.Error().empty() ? "no <game> element" : m_doc.Error());
    const int n = m_doc.LineOf(game);
    m_hand.handId = m_doc.Need(game, "id");
    // "20120529|Bad Beat - Statue of Liberty (56114855)|56114855|56114855-410|false"
    const std::string dataText = Attribute(game, "data").value_or("");
    const auto data = S::SplitOn(dataText, "|");
    // The second field is the table: "Bad Beat - Statue of Liberty (56114855)" in the example
    // above. Data without a bar leaves the table unset.
    if (data.size() > 1) m_hand.table = std::string(data[1]);
    const std::string start = Attribute(game, "starttime").value_or("");
    // Fourteen digits are cut at fixed places, so "20120529183005" becomes "2012-05-29 18:30:05".
    // Text of another shape leaves the time unset, as substr would cut it wrongly.
    if (start.size() == 14 && std::all_of(start.begin(), start.end(), [](char c) { return c >= '0' && c <= '9'; }))
        m_hand.time = start.substr(0, 4) + "-" + start.substr(4, 2) + "-" + start.substr(6, 2) + " " + start.substr(8, 2) +
                      ":" + start.substr(10, 2) + ":" + start.substr(12, 2);
    if (auto seats = S::SmallNumber(Attribute(game, "seats").value_or(""))) m_hand.seatCount = *seats;
    // A description that shares the game's line lies in m_doc itself.
    const xmlNode* description = m_description ? m_description->Element("description") : m_doc.Element("description");
    if (!description) CHandBuilder::Fail(n, "the hand has no <description> of its game and stakes");
    const std::string type = Attribute(description, "type").value_or("");
    m_hand.gameText = type;
    const auto holeCards = S::SmallNumber(Attribute(game, "numholecards").value_or(""));
    if (S::Contains(type, "Omaha")) {
        // The type says just "Omaha", and the number of hole cards tells the variants apart: 5 and
        // 6 have kinds of their own, and a missing or other number counts as plain Omaha.
        m_hand.game = holeCards && *holeCards == 5 ? CHand::Game::FiveCardOmaha
                      : holeCards && *holeCards == 6 ? CHand::Game::SixCardOmaha : CHand::Game::Omaha;
        m_hand.hiLo = S::Contains(type, "Hi") || S::Contains(type, "8");
    } else if (S::Contains(type, "Holdem") || S::Contains(type, "Hold'em")) {
        m_hand.game = CHand::Game::Holdem;
    } else if (S::Contains(type, "Stud") || S::Contains(type, "Draw") || S::Contains(type, "Razz")) {
        CHandBuilder::Fail(n, type + " is a game without a board; Potflow draws games with a board");
    } else {
        CHandBuilder::Fail(n, "the game \"" + type + "\" is not one Potflow knows");
    }
    Stakes(Attribute(description, "stakes").value_or(""), n);
    if (Attribute(game, "realmoney").value_or("true") != "true" && m_hand.money.symbol.empty()) m_hand.money.currency.clear();
    if (S::Contains(Attribute(game, "tournament").value_or(""), "true")) m_hand.tournament = true;

    const xmlNode* players = nullptr;
    for (const xmlNode* c = game->children; c; c = c->next)
        if (Is(c, "players")) players = c;
    if (!players) CHandBuilder::Fail(n, "the hand has no players");
    const auto dealer = S::SmallNumber(Attribute(players, "dealer").value_or(""));
    for (const xmlNode* p = players->children; p; p = p->next) {
        if (!Is(p, "player")) continue;
        const auto seat = S::SmallNumber(m_doc.Need(p, "seat"));
        if (!seat) CHandBuilder::Fail(m_doc.LineOf(p), "the seat number cannot be read");
        // Checked before the assignment below, which would silently replace the first player of
        // that seat.
        if (m_bySeat.count(*seat)) CHandBuilder::Fail(m_doc.LineOf(p), "seat " + std::to_string(*seat) + " is taken twice");
        const bool dealtIn = Attribute(p, "dealtin").value_or("true") == "true";
        // The site counts seats from 0 and CHand from 1, so seat 0 is added as 1. The map keeps
        // the site's number as its key, since events and winners use that number.
        m_bySeat[*seat] = m_build.AddSeat(*seat + 1, m_doc.Need(p, "nickname"), Amount(p, "balance"), dealtIn, m_doc.LineOf(p));
        if (dealer && *dealer == *seat) m_hand.buttonSeat = *seat + 1;
    }
    if (m_hand.seats.empty()) CHandBuilder::Fail(n, "the hand has no seats");
}

// Reads one round in two passes: first its board, so that the street is open before its actions
// arrive, then its cards, winners and events in file order.
void CMergeParser::Round(const xmlNode* round)
{
    const int line = m_doc.LineOf(round);
    const std::string id = m_doc.Need(round, "id");
    if (id == "GAME_CANCELLED") throw CHandReadError(line, "the hand was cancelled: nothing was played to draw");
    CHand::StreetKind street = CHand::StreetKind::Preflop;
    // Other ids, "PREFLOP" among them, keep the Preflop kind. They open no street from a board,
    // and their children are still read below.
    if (id == "POSTFLOP") street = CHand::StreetKind::Flop;
    else if (id == "POSTTURN") street = CHand::StreetKind::Turn;
    else if (id == "POSTRIVER") street = CHand::StreetKind::River;
    if (street != CHand::StreetKind::Preflop) {
        // The board comes after the street's events in the file, but before them in the hand.
        const xmlNode* board = nullptr;
        for (const xmlNode* c = round->children; c; c = c->next)
            if (Is(c, "cards") && Attribute(c, "type").value_or("") == "COMMUNITY") board = c;
        if (!board) CHandBuilder::Fail(line, "the street " + id + " has no board");
        m_build.Street(street, Cards(board), m_doc.LineOf(board));
    } else if (id == "PREFLOP" && m_hand.streets.empty()) {
        // Added just while the hand has no street, so a second PREFLOP round does not open
        // another.
        m_hand.streets.emplace_back();
    }
    for (const xmlNode* c = round->children; c; c = c->next) {
        const int n = m_doc.LineOf(c);
        if (Is(c, "cards")) {
            const std::string type = Attribute(c, "type").value_or("");
            // The board was already dealt by the first pass.
            if (type == "COMMUNITY") continue;
            const int player = Player(c);
            const std::vector<CCard> cards = Cards(c);
            if (type == "SHOWN" || type == "MUCKED") {
                m_build.Show(player, cards, type == "MUCKED");
            } else {
                // Cards dealt face up to a player: the history's owner's.
                m_hand.seats[player].holeCards = cards;
                // The first player with such cards stays the hero; a later one has the cards
                // stored but does not replace him.
                if (m_hand.hero < 0) m_hand.hero = player;
            }
            continue;
        }
        if (Is(c, "winner")) {
            const int player = Player(c);
            const HandAmount amount = Amount(c, "amount");
            // An uncalled bet is no share of a pot, so it must not be added to the wins.
            if (Attribute(c, "uncalled").value_or("") == "true") {
                m_uncalled.emplace_back(player, amount);
                continue;
            }
            const auto pot = S::SmallNumber(Attribute(c, "potnumber").value_or(""));
            const std::string type = Attribute(c, "pottype").value_or("");
            // The site numbers pots from 1: "1" becomes 0, and a missing number or "0" becomes -1.
            // Either spelling of a low pot is accepted.
            m_wins.push_back({player, amount, pot && *pot > 0 ? *pot - 1 : -1, type == "l" || type == "low", n});
            continue;
        }
        if (!Is(c, "event")) continue;
        const std::string type = m_doc.Need(c, "type");
        // Passed over before Player is called, so these events need not name a seat that holds a
        // player. Shown and mucked cards are read from their <cards> elements instead.
        if (type == "CHAT" || type == "SHOW" || type == "MUCK" || type == "SIT_OUT" || type == "SIT_IN" || type == "TIMEOUT")
            continue;
        if (type == "GAME_CANCELLED") throw CHandReadError(n, "the hand was cancelled: nothing was played to draw");
        const int player = Player(c);
        if (type == "SMALL_BLIND") m_build.Post(player, CHand::PostKind::SmallBlind, Amount(c, "amount"), n);
        else if (type == "BIG_BLIND") m_build.Post(player, CHand::PostKind::BigBlind, Amount(c, "amount"), n);
        else if (type == "ANTE") {
            const HandAmount a = Amount(c, "amount");
            // The largest ante counts, since a player short of chips may post less: antes of 10, 4
            // and 10 give 10.
            m_hand.ante = std::max(m_hand.ante, a);
            m_build.Post(player, CHand::PostKind::Ante, a, n);
        } else if (type == "DEAD_BLIND" || type == "POST_DEAD") m_build.Post(player, CHand::PostKind::DeadBlind, Amount(c, "amount"), n);
        else if (type == "POST" || type == "POSTED_BLIND") m_build.Post(player, CHand::PostKind::ExtraBlind, Amount(c, "amount"), n);
        else if (type == "FOLD") m_build.Act(player, CHand::ActionKind::Fold, 0, n);
        else if (type == "CHECK") m_build.Act(player, CHand::ActionKind::Check, 0, n);
        else if (type == "CALL") m_build.Act(player, CHand::ActionKind::Call, Amount(c, "amount"), n);
        else if (type == "BET") m_build.Act(player, CHand::ActionKind::Bet, Amount(c, "amount"), n);
        else if (type == "RAISE") m_build.BetTo(player, Amount(c, "amount"), n);
        else if (type == "ALL_IN") m_build.AllIn(player, Amount(c, "amount"), n);
        else CHandBuilder::Fail(n, "the event \"" + type + "\" is not one Potflow knows");
    }
}

// Plays the rounds, replays the actions to learn the pot and what went unmatched, then books
// returns before wins. The replay needs the complete action, so nothing is settled inside the
// loop.
void CMergeParser::ReadBody()
{
    m_build.BeginPlay();
    const xmlNode* game = m_doc.Element("game");
    // The line that closing warnings refer to: the last round's, or the game's when it has no
    // rounds.
    int last = m_doc.LineOf(game);
    for (const xmlNode* c = game->children; c; c = c->next)
        if (Is(c, "round")) {
            Round(c);
            last = m_doc.LineOf(c);
        }
    // A bet nobody matched goes back to its owner: written as a winner marked uncalled, or, in a
    // hand that ends without a showdown, counted in the winner's amount.
    const CPotAccounting::CResult replay = CPotAccounting::Replay(m_hand);
    HandAmount won = 0;
    for (const CWin& w : m_wins) won += w.amount;
    for (const auto& uncalled : m_uncalled) {
        const int player = uncalled.first;
        const HandAmount amount = uncalled.second;
        // Both player and amount must agree with the replay. Otherwise the return is not booked
        // and a warning tells of it.
        const bool matches = std::any_of(replay.returns.begin(), replay.returns.end(), [&](const CHand::CReturn& r) {
            return r.player == player && r.amount == amount;
        });
        if (matches) m_build.Return(player, amount, last);
        else
            m_warnings.emplace_back(last, "the " + m_hand.money.Format(amount) + " given back uncalled to " + m_build.Name(player) +
                                              " is not the bet the actions leave unmatched");
    }
    // Tried just when no winner is marked uncalled and the wins exceed the pot, a sign that a
    // returned bet is counted in them.
    if (m_uncalled.empty() && won > replay.total) {
        for (const CHand::CReturn& r : replay.returns) {
            auto w = std::find_if(m_wins.begin(), m_wins.end(), [&](const CWin& x) { return x.player == r.player; });
            // With a replayed pot of 5 and 4 unmatched, a win written as 9 becomes 5. A return is
            // left in the win when it is larger than the win, or when taking it out would still
            // leave more than the pot.
            if (w != m_wins.end() && w->amount >= r.amount && won - r.amount <= replay.total) {
                w->amount -= r.amount;
                won -= r.amount;
            }
        }
    }
    // A pot number beyond the pots of the replay is dropped to -1, so it can never index a pot
    // that is not there.
    for (const CWin& w : m_wins)
        m_build.Collect(w.player, w.amount, w.pot >= 0 && w.pot < static_cast<int>(replay.pots.size()) ? w.pot : -1, w.low, w.line);
    // Reached after the correction above, so this is an excess that the returned bets do not
    // explain.
    if (won > replay.total)
        m_warnings.emplace_back(last, "the winners take " + m_hand.money.Format(won) + ", more than the pot of " +
                                          m_hand.money.Format(replay.total));
    m_build.Finish(false, last, m_warnings);
    if (m_doc.More()) m_warnings.emplace_back(last, "another hand follows on the same line and is not read: put each <game> on a line of its own");
}

} // namespace

// The one shared reader, built on the first call; it holds no data of any hand.
const CMergeReader& CMergeReader::Instance()
{
    static const CMergeReader kReader;
    return kReader;
}

bool CMergeReader::IsHeader(std::string_view line, std::string_view) const
{
    line = S::TrimView(line);
    // A hand starts at its <game>, or at its <description> when both share a line.
    return (S::StartsWith(line, "<game ") && S::Contains(line, " id=\"")) ||
           (S::StartsWith(line, "<description ") && S::Contains(line, "<game "));
}

// Lines that may stand between hands without belonging to one.
bool CMergeReader::IsFrame(std::string_view line) const
{
    line = S::TrimView(line);
    return S::StartsWith(line, "<description ") || S::StartsWith(line, "<?xml") || S::StartsWith(line, "<!--");
}

// A game that cannot be parsed is refused here, while a faulty description is merely dropped. Both
// documents are locals that live until ReadWhole has returned, because the parser refers to them.
CHand CMergeReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    const CXmlHandText game(lines, range.begin, range.end, "</game>", "<game ", "merge");
    if (!game.Error().empty()) throw CHandReadError(game.ErrorLine(), game.Error());
    const std::size_t from = DescriptionStart(lines, range.begin);
    const CXmlHandText description(lines, from, range.begin, nullptr, nullptr, "merge");
    return ReadWhole(CMergeParser(game, from < range.begin && description.Error().empty() ? &description : nullptr, warnings));
}

// Takes the same path as Read without the play. Warnings go to a local list that is thrown away.
CHand CMergeReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    Warnings ignored;
    const CXmlHandText game(lines, range.begin, range.end, "</game>", "<game ", "merge");
    const std::size_t from = DescriptionStart(lines, range.begin);
    const CXmlHandText description(lines, from, range.begin, nullptr, nullptr, "merge");
    CMergeParser parser(game, from < range.begin && description.Error().empty() ? &description : nullptr, ignored);
    // With broken XML the header is not read at all, and the hand carries just its site until the
    // id is added below.
    CHand hand = game.Error().empty() ? ReadHeaderOnly(std::move(parser)) : std::move(parser.Hand());
    // The id from the header line itself, for a hand whose XML cannot be parsed.
    if (hand.handId.empty()) hand.handId = CXmlHandText::AttributeOnLine(lines[range.begin].text, "id").value_or("").substr(0, 64);
    return hand;
}

} // namespace potflow

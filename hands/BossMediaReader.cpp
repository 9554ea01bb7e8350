/*
 * Turns one XML history into a CHand. The parser walks the parsed document twice: ReadHeader takes
 * the game, limit, stakes and seats from the root, then ReadBody plays the ACTION elements in
 * document order through the hand builder and settles the pot from the SHOWDOWN. The header has to
 * come first, because every event names its player and is looked up among the seats added there.
 * Input that would leave the hand wrong goes to CHandBuilder::Fail, while unknown events of other
 * kinds only add a warning.
 */
#include "hands/BossMediaReader.h"

#include "hands/HandBuilder.h"
#include "hands/HandReadError.h"
#include "hands/TextHandHeader.h"
#include "hands/TextScan.h"
#include "hands/XmlDocument.h"
#include "hands/XmlHandText.h"


#include <algorithm>
#include <ctime>
#include <optional>

namespace potflow {

namespace {

using S = CTextScan;
using Line = CHandText::CLine;

constexpr auto Attribute = &CXmlDocument::Attribute;
constexpr auto Is = &CXmlHandText::Is;

// Serves a single hand. It keeps references to the document and the warnings, so both must outlive
// it.
class CBossMediaParser {
public:
    CBossMediaParser(const CXmlHandText& doc, CSiteReader::Warnings& warnings)
        : m_doc(doc), m_warnings(warnings), m_build(m_hand)
    {
        m_hand.site = Site::BossMedia;
    }

    void ReadHeader();
    void ReadBody();
    CHand& Hand() { return m_hand; }

private:
    HandAmount Amount(const xmlNode* node, const char* name) { return CTextHandHeader::Amount(m_hand, m_doc.Need(node, name), m_doc.LineOf(node)); }
    int Player(const xmlNode* node)
    {
        const std::string name = m_doc.Need(node, "PLAYER");
        const int player = m_hand.PlayerIndex(name);
        // PlayerIndex gives a negative number for a name without a seat. The callers index
        // m_hand.seats with the result unchecked, so this test must stay ahead of the return.
        if (player < 0) CHandBuilder::Fail(m_doc.LineOf(node), "\"" + name + "\" has no seat");
        return player;
    }
    // The <CARD LINK=> children of a node; unknown cards ("b") kept as unknown.
    std::vector<CCard> Cards(const xmlNode* node) const;
    void Action(const xmlNode* node);

    const CXmlHandText& m_doc;
    CSiteReader::Warnings& m_warnings;
    // Declared before m_build, which is constructed from it: members are initialised in the order
    // of declaration.
    CHand m_hand;
    CHandBuilder m_build;
    // Tells Finish whether the history gave a rake at all, so that a stated rake of zero differs
    // from a missing one.
    bool m_rakeStated = false;
};

// Keeps the cards in document order and puts a default CCard in the place of an unseen one, so the
// count stays right and callers can test Known on each card.
std::vector<CCard> CBossMediaParser::Cards(const xmlNode* node) const
{
    std::vector<CCard> cards;
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (!Is(c, "CARD")) continue;
        const std::string link = m_doc.Need(c, "LINK");
        if (link == "b" || link.empty()) {
            cards.push_back(CCard{});
            continue;
        }
        const auto k = S::SmallNumber(link);
        if (!k || *k > 51) CHandBuilder::Fail(m_doc.LineOf(c), "the card number \"" + link + "\" is no card");
        CCard card;
        // The quotient picks the suit and the remainder the rank. 46 gives 46 / 13 = 3, spades,
        // and 46 % 13 = 7, rank 8; 39 has remainder 0 and is the ace of spades, stored as 14; 51
        // has remainder 12, the king.
        card.suit = "dchs"[*k / 13];
        card.rank = *k % 13 == 0 ? 14 : *k % 13 + 1;
        cards.push_back(card);
    }
    return cards;
}

void CBossMediaParser::ReadHeader()
{
    const xmlNode* root = m_doc.Root();
    // A document that could not be parsed reports the parser's own error; the fixed text is for
    // one that parsed but has another root or none.
    if (!root || !Is(root, "HISTORY")) CHandBuilder::Fail(m_doc.ErrorLine(), m_doc.Error().empty() ? "no <HISTORY> element" : m_doc.Error());
    const int n = m_doc.LineOf(root);
    m_hand.handId = m_doc.Need(root, "ID");
    m_hand.table = Attribute(root, "TABLE").value_or("");
    const std::string game = m_doc.Need(root, "GAME");
    m_hand.gameText = game;
    if (game == "GAME_THM" || game == "GAME_HOLDEM") m_hand.game = CHand::Game::Holdem;
    else if (game == "GAME_OMA" || game == "GAME_OMAHA") m_hand.game = CHand::Game::Omaha;
    else if (game == "GAME_OMAHL" || game == "GAME_OMAHAHL") m_hand.game = CHand::Game::Omaha, m_hand.hiLo = true;
    else if (S::Contains(game, "STUD") || S::Contains(game, "DRAW"))
        CHandBuilder::Fail(n, game + " is a game without a board; Potflow draws games with a board");
    else CHandBuilder::Fail(n, "the game \"" + game + "\" is not one Potflow knows");
    // A missing LIMIT becomes an empty string, which matches no branch below and is refused.
    const std::string limit = Attribute(root, "LIMIT").value_or("");
    if (limit == "NL") m_hand.limit = CHand::Limit::NoLimit;
    else if (limit == "PL") m_hand.limit = CHand::Limit::PotLimit;
    else if (limit == "FL" || limit == "L") m_hand.limit = CHand::Limit::FixedLimit;
    else CHandBuilder::Fail(n, "the limit \"" + limit + "\" is not one Potflow knows");
    m_hand.gameText += " " + limit;
    const std::string kind = Attribute(root, "GAMEKIND").value_or("");
    const std::string tourney = Attribute(root, "TABLETOURNEYID").value_or("");
    // Any one of the three signs is enough, so a tournament id marks a tournament even when
    // GAMEKIND says nothing of it.
    m_hand.tournament = S::Contains(kind, "TOURN") || S::Contains(kind, "SNG") || !tourney.empty();
    m_hand.tournamentId = tourney;
    const std::string currency = Attribute(root, "TABLECURRENCY").value_or("");
    // Tournament amounts are chips, so they carry neither a currency nor a symbol.
    m_hand.money.currency = m_hand.tournament ? "" : currency;
    if (!m_hand.tournament) {
        if (currency == "USD") m_hand.money.symbol = "$";
        else if (currency == "EUR") m_hand.money.symbol = "\xe2\x82\xac";
        else if (currency == "GBP") m_hand.money.symbol = "\xc2\xa3";
    }
    const std::string stakes = m_doc.Need(root, "STAKES");
    const auto blinds = S::SplitOn(stakes, "/");
    if (blinds.size() != 2) CHandBuilder::Fail(n, "the stakes \"" + stakes + "\" cannot be read");
    int decimals = 0;
    // The finer of the two blinds sets the decimals for the whole hand. Stakes of 0.5/1 give 1,
    // raised to 2 in a cash game; 50/100 in a tournament stay at 0. This is settled before the
    // blinds are read and formatted below.
    for (std::string_view b : blinds) decimals = std::max(decimals, CMoneyFormat::DecimalsOf(b));
    m_hand.money.decimals = std::clamp(decimals, m_hand.tournament ? 0 : 2, 4);
    m_hand.money.wholeWithoutDecimals = false;
    m_hand.smallBlind = CTextHandHeader::Amount(m_hand, blinds[0], n);
    m_hand.bigBlind = CTextHandHeader::Amount(m_hand, blinds[1], n);
    m_hand.stakesText = m_hand.money.Format(m_hand.smallBlind) + "/" + m_hand.money.Format(m_hand.bigBlind);
    // A currency with no symbol above is named by its code after the stakes, as with SEK.
    if (!m_hand.money.currency.empty() && m_hand.money.symbol.empty()) m_hand.stakesText += " " + m_hand.money.currency;
    // At most eleven digits and nothing else get through, so std::stoll can neither throw nor
    // overflow. A date in any other form leaves the hand without a time instead of refusing it.
    if (const auto date = Attribute(root, "DATE"); date && !date->empty() && date->size() < 12 &&
                                                   std::all_of(date->begin(), date->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // The number counts seconds since 1970 and is written out in UTC, so the text doesn't
        // depend on the machine's time zone.
        const std::time_t t = static_cast<std::time_t>(std::stoll(*date));
        std::tm tm{};
        if (gmtime_r(&t, &tm)) {
            char buffer[32];
            std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
            m_hand.time = buffer;
        }
    }
    for (const xmlNode* p = root->children; p; p = p->next) {
        if (!Is(p, "PLAYER")) continue;
        const std::string state = Attribute(p, "STATE").value_or("");
        // Empty seats are passed over before the number, name and amount are asked for.
        if (state == "STATE_EMPTY") continue;
        const auto seat = S::SmallNumber(m_doc.Need(p, "SEAT"));
        if (!seat) CHandBuilder::Fail(m_doc.LineOf(p), "the seat number cannot be read");
        const int player = m_build.AddSeat(*seat, m_doc.Need(p, "NAME"), Amount(p, "AMOUNT"), state == "STATE_PLAYING", m_doc.LineOf(p));
        (void)player;
        // Without a seat marked "Y" the button seat keeps its initial value.
        if (Attribute(p, "DEALER").value_or("") == "Y") m_hand.buttonSeat = *seat;
    }
    if (m_hand.seats.empty()) CHandBuilder::Fail(n, "the hand has no seats");
}

// Applies one event to the hand. Events change the state that later ones build on, such as the
// chips a player has behind, so they have to arrive in document order.
void CBossMediaParser::Action(const xmlNode* node)
{
    const int n = m_doc.LineOf(node);
    const std::string type = m_doc.Need(node, "TYPE");
    if (type == "HAND_BLINDS") {
        const int player = Player(node);
        const std::string kind = Attribute(node, "KIND").value_or("");
        const HandAmount amount = Amount(node, "VALUE");
        // The kind for a blind that none of the tests below recognises.
        CHand::PostKind post = CHand::PostKind::ExtraBlind;
        if (kind == "HAND_SB") post = CHand::PostKind::SmallBlind;
        else if (kind == "HAND_BB") post = CHand::PostKind::BigBlind;
        else if (S::Contains(kind, "ANTE")) post = CHand::PostKind::Ante, m_hand.ante = std::max(m_hand.ante, amount);
        else if (S::Contains(kind, "DEAD")) post = CHand::PostKind::DeadBlind;
        m_build.Post(player, post, amount, n);
    } else if (type == "HAND_DEAL") {
        const int player = Player(node);
        const std::vector<CCard> cards = Cards(node);
        // Being dealt cards outweighs the STATE read in the header, so a player listed there as
        // not playing still counts as in the hand.
        m_hand.seats[player].dealtIn = true;
        m_hand.seats[player].sittingOut = false;
        // One unseen card makes the whole holding unknown, and an empty list counts as unknown
        // too, since all_of is true for no cards.
        const bool known = !cards.empty() && std::all_of(cards.begin(), cards.end(), [](const CCard& c) { return c.Known(); });
        if (known) {
            m_hand.seats[player].holeCards = cards;
            // The one hand dealt face up is the history's owner's.
            if (m_hand.hero < 0) m_hand.hero = player;
        }
        // The first deal opens the first street if nothing has done so yet; further deals find it
        // there.
        if (m_hand.streets.empty()) m_hand.streets.emplace_back();
    } else if (type == "ACTION_FOLD") {
        m_build.Act(Player(node), CHand::ActionKind::Fold, 0, n);
    } else if (type == "ACTION_CHECK") {
        m_build.Act(Player(node), CHand::ActionKind::Check, 0, n);
    } else if (type == "ACTION_CALL") {
        m_build.Act(Player(node), CHand::ActionKind::Call, Amount(node, "VALUE"), n);
    } else if (type == "ACTION_BET") {
        const int player = Player(node);
        m_build.Act(player, CHand::ActionKind::Bet, Amount(node, "VALUE"), n);
    } else if (type == "ACTION_RAISE") {
        const int player = Player(node);
        // The value is the total for the street, hence BetTo and not Act: a raise to 6 by a player
        // with 2 already in adds 4.
        m_build.BetTo(player, Amount(node, "VALUE"), n);
    } else if (type == "ACTION_ALLIN") {
        // Whatever the value says, all-in is every chip the player has left.
        const int player = Player(node);
        m_build.AllIn(player, m_build.Behind(player), n);
    } else if (type == "HAND_BOARD") {
        const std::string value = m_doc.Need(node, "VALUE");
        CHand::StreetKind kind;
        if (value == "BOARD_FLOP") kind = CHand::StreetKind::Flop;
        else if (value == "BOARD_TURN") kind = CHand::StreetKind::Turn;
        else if (value == "BOARD_RIVER") kind = CHand::StreetKind::River;
        else CHandBuilder::Fail(n, "unknown board \"" + value + "\"");
        m_build.Street(kind, Cards(node), n);
    } else if (S::StartsWith(type, "ACTION_")) {
        // A skipped player action would falsify the stacks and the pot from there on, so an
        // unknown one ends the reading. Other unknown events are passed over with a warning.
        CHandBuilder::Fail(n, "the action \"" + type + "\" is not one Potflow knows");
    } else {
        m_warnings.emplace_back(n, "the event \"" + type + "\" is not known and is passed over");
    }
}

void CBossMediaParser::ReadBody()
{
    m_build.BeginPlay();
    const xmlNode* root = m_doc.Root();
    const xmlNode* showdown = nullptr;
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (Is(node, "ACTION")) {
            if (showdown) CHandBuilder::Fail(m_doc.LineOf(node), "an action after the showdown");
            Action(node);
        } else if (Is(node, "SHOWDOWN")) {
            showdown = node;
        }
    }
    // Without a showdown the root's line stands in, so the failure below still has a line to name.
    const int last = m_doc.LineOf(showdown ? showdown : root);
    if (!showdown) CHandBuilder::Fail(last, "the hand is cut short: it has no showdown");
    // The showdown's pot is after rake; the rake is what was taken from it.
    if (auto rake = Attribute(showdown, "RAKE"); rake && !rake->empty()) {
        m_hand.rake = CTextHandHeader::Amount(m_hand, *rake, last);
        m_rakeStated = true;
        if (auto pot = Attribute(showdown, "POT"); pot && !pot->empty()) {
            // The total is the pot before rake: a stated pot of 9.50 with a rake of 0.50 gives
            // 10.00. With no RAKE the pot is not read here.
            m_hand.totalPot = CTextHandHeader::Amount(m_hand, *pot, last) + m_hand.rake;
            m_hand.totalStated = true;
        }
    }
    for (const xmlNode* r = showdown->children; r; r = r->next) {
        if (!Is(r, "RESULT")) continue;
        const int n = m_doc.LineOf(r);
        const int player = Player(r);
        const std::vector<CCard> cards = Cards(r);
        const std::string hand = Attribute(r, "HAND").value_or("");
        const bool known = !cards.empty() && std::all_of(cards.begin(), cards.end(), [](const CCard& c) { return c.Known(); });
        // Only fully known cards are shown; the last argument says whether the result text
        // mentions a muck.
        if (known) m_build.Show(player, cards, S::Contains(hand, "MUCK"));
        const HandAmount win = Amount(r, "WIN");
        const std::string wintype = Attribute(r, "WINTYPE").value_or("");
        // Losers have a RESULT with nothing won and collect nothing. The "_LO" ending marks a win
        // of the low half.
        if (win > 0) m_build.Collect(player, win, -1, S::EndsWith(wintype, "_LO"), n);
    }
    // Comes after all shown cards and winnings are in, as it closes the hand.
    m_build.Finish(m_rakeStated, last, m_warnings);
    if (m_doc.More())
        m_warnings.emplace_back(last, "another hand follows on the same line and is not read: put each <HISTORY> on a line of its own");
}

} // namespace

const CBossMediaReader& CBossMediaReader::Instance()
{
    // Built on the first call and shared afterwards. The reader has no fields of its own; what is
    // read lives in a parser made for each hand.
    static const CBossMediaReader kReader;
    return kReader;
}

bool CBossMediaReader::IsHeader(std::string_view line, std::string_view) const
{
    // The ID has to stand on the same line as the opening tag; ReadHeader relies on that when it
    // takes the id straight from the line.
    return S::StartsWith(line, "<HISTORY ") && S::Contains(line, " ID=\"");
}

// Recognises lines that may surround the hands, such as the XML declaration, comments and session
// wrappers, with leading blanks ignored.
bool CBossMediaReader::IsFrame(std::string_view line) const
{
    line = S::TrimView(line);
    return S::StartsWith(line, "<?xml") || S::StartsWith(line, "<!--") || S::StartsWith(line, "<SESSION") ||
           S::StartsWith(line, "<HISTORIES");
}

CHand CBossMediaReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    const CXmlHandText doc(lines, range.begin, range.end, "</HISTORY>", "<HISTORY ", nullptr);
    // Checked before parsing starts, so a broken document is reported with the line of its own
    // error.
    if (!doc.Error().empty()) throw CHandReadError(doc.ErrorLine(), doc.Error());
    return ReadWhole(CBossMediaParser(doc, warnings));
}

// Gets what it can for a listing. Warnings are dropped, and a document with an error doesn't throw
// here, unlike in Read: the hand then holds just the site and the id found below.
CHand CBossMediaReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    Warnings ignored;
    const CXmlHandText doc(lines, range.begin, range.end, "</HISTORY>", "<HISTORY ", nullptr);
    CBossMediaParser parser(doc, ignored);
    CHand hand = doc.Error().empty() ? ReadHeaderOnly(std::move(parser)) : std::move(parser.Hand());
    // The id from the header line itself, for a hand whose XML cannot be parsed.
    if (hand.handId.empty()) hand.handId = CXmlHandText::AttributeOnLine(lines[range.begin].text, "ID").value_or("").substr(0, 64);
    return hand;
}

} // namespace potflow

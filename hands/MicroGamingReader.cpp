/*
 * Turns one MicroGaming <Game> element into a CHand. The reader finds where hands start, also
 * several on one line, and gives each to a CMicroGamingHand. That class joins the hand's lines
 * into one XML text, reads the general attributes and seats, then sorts the numbered actions and
 * feeds them to a CXmlHandBuilder. The money format and seats must be set before the play, because
 * amounts and actions are resolved against them. Read lets a fault through as an exception, while
 * ReadHeader keeps what was read before it.
 */
#include "hands/MicroGamingReader.h"

#include "platform/Text.h"

#include "hands/HandReadError.h"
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

// "<Game hhversion="4" id=...": a hand's element, known by the attributes only MicroGaming writes.
bool StartsGame(std::string_view s)
{
    // Just the text up to the first '>' is searched, so attributes of later elements on the same
    // line cannot make this one a hand. Where hhversion is absent, stakes and betlimit must both
    // be there.
    if (!S::StartsWith(s, "<Game ")) return false;
    const std::string_view tag = s.substr(0, s.find('>'));
    return S::Contains(tag, "hhversion=") || (S::Contains(tag, " stakes=") && S::Contains(tag, " betlimit="));
}

// "10", "K": a card's rank as MicroGaming writes it, with its suit letter.
std::optional<CCard> Card(X::Node node)
{
    std::string value = X::Attribute(node, "value").value_or("");
    const std::string suit = X::Attribute(node, "suit").value_or("");
    // The suit must be a single letter; without a value or such a suit there is no card, and the
    // caller decides what that means.
    if (value.empty() || suit.size() != 1) return std::nullopt;
    return CCard::Parse(value + suit);
}

// The value of `name="..."` in a line of XML that may not parse, "" when it has none.
std::string AttributeIn(std::string_view line, std::string_view name)
{
    // The space in front keeps "id" from matching the end of a longer name such as "tableid".
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return "";
    const std::size_t start = at + key.size();
    const std::size_t end = line.find('"', start);
    // A value without its closing quote, or longer than 64 characters, counts as missing, so a
    // broken line does not yield a long stretch of text as an id.
    if (end == std::string_view::npos || end - start > 64) return "";
    return std::string(line.substr(start, end - start));
}

// Reads a single hand and is then spent: ReadAll and ReadSome both move m_hand out, and Parse
// appends to m_numbers without clearing it.
class CMicroGamingHand {
public:
    CMicroGamingHand(const std::vector<Line>& lines, const CSiteReader::CRange& range, CSiteReader::Warnings& warnings)
        : m_lines(lines), m_range(range), m_warnings(warnings), m_builder(m_hand, warnings)
    {
    }

    CHand ReadAll()
    {
        ReadGeneral();
        ReadPlay();
        return std::move(m_hand);
    }

    CHand ReadSome()
    {
        try {
            ReadGeneral();
        } catch (const std::exception&) {
            // What was read before the fault is kept; a game whose XML cannot be parsed is still
            // named by the number on its first line.
            if (m_hand.handId.empty()) m_hand.handId = AttributeIn(m_lines[m_range.begin].text, "id");
        }
        return std::move(m_hand);
    }

private:
    int LineOf(X::Node node) const
    {
        const int at = X::LineOf(node);
        if (at >= 1 && static_cast<std::size_t>(at) <= m_numbers.size()) return m_numbers[static_cast<std::size_t>(at - 1)];
        return m_first;
    }
    // A missing and an empty attribute are treated alike: an error when the amount is required,
    // otherwise 0. Needs m_hand's money format to be set already.
    HandAmount Amount(X::Node node, const char* attribute, bool required = true)
    {
        const auto text = X::Attribute(node, attribute);
        if (!text || text->empty()) {
            if (required) throw CHandReadError(LineOf(node), std::string("the ") + X::Name(node) + " states no " + attribute);
            return 0;
        }
        return CXmlHandBuilder::Amount(m_hand, *text, LineOf(node));
    }
    // A name as the site writes it twice: base64 of UTF-16 first, the plain text when that fails.
    static std::string Shown(X::Node node, const char* unicode, const char* plain)
    {
        // An encoded name that decodes to nothing is passed over as well, so the plain attribute
        // still gets its turn.
        if (const auto encoded = X::Attribute(node, unicode))
            if (auto text = CMicroGamingReader::DecodeUtf16Base64(*encoded); text && !text->empty()) return *text;
        return X::Attribute(node, plain).value_or("");
    }

    // Collects the text up to and including </Game> and parses it. What follows on the closing
    // line is left out, because an XML document can have just one root element.
    void Parse()
    {
        m_first = m_lines[m_range.begin].number;
        std::string text;
        bool closed = false;
        for (std::size_t i = m_range.begin; i < m_range.end && !closed; ++i) {
            std::string_view t = m_lines[i].text;
            if (i == m_range.begin) t = TrimFront(t);
            const std::size_t close = t.find("</Game>");
            closed = close != std::string_view::npos;
            // The 7 is the length of "</Game>", which keeps the closing tag in the text.
            text += t.substr(0, closed ? close + 7 : t.size());
            // One newline for each source line keeps the joined text in step with m_numbers, on
            // which LineOf depends.
            text += '\n';
            m_numbers.push_back(m_lines[i].number);
        }
        if (!closed) throw CHandReadError(m_lines[m_range.end - 1].number, "the hand is cut short: its </Game> is missing");
        m_doc = std::make_unique<X>(text, m_first, m_numbers);
        m_game = m_doc->Root();
        if (X::Name(m_game) != "Game") throw CHandReadError(m_first, "the hand has no <Game> element");
    }

    // Sets everything but the play. The site comes before Parse and the id right after it, so
    // ReadSome can still return them when a later step throws.
    void ReadGeneral()
    {
        m_hand.site = Site::MicroGaming;
        Parse();
        m_hand.handId = X::Attribute(m_game, "id").value_or("");
        m_hand.time = X::Attribute(m_game, "date").value_or("");
        m_hand.table = Shown(m_game, "unicodetablename", "tablename");
        m_hand.gameText = X::Attribute(m_game, "gametype").value_or("");
        const std::string limit = X::Attribute(m_game, "betlimit").value_or("");
        std::string lower;
        // Lowers just ASCII letters, so the searches below find "Omaha" and "OMAHA" alike without
        // depending on the locale.
        for (char c : m_hand.gameText) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        // Games without a board are refused before the tests for Omaha and hold'em, so a mixed
        // name is not accepted by its other half.
        for (const char* noBoard : {"stud", "razz", "draw", "badugi", "2-7", "triple"})
            if (S::Contains(lower, noBoard))
                throw CHandReadError(m_first, "a game without a board: \"" + m_hand.gameText + "\"");
        if (S::Contains(lower, "omaha")) {
            m_hand.game = CHand::Game::Omaha;
            if (S::Contains(lower, "5 card") || S::Contains(lower, "5-card") || S::Contains(lower, "five"))
                m_hand.game = CHand::Game::FiveCardOmaha;
            m_hand.hiLo = S::Contains(lower, "h/l") || S::Contains(lower, "hi/lo") || S::Contains(lower, "hi-lo") ||
                          S::Contains(lower, "hilo");
        } else if (!S::Contains(lower, "hold")) {
            throw CHandReadError(m_first, "the game \"" + m_hand.gameText + "\" is not one Potflow reads");
        }
        if (limit == "NL") m_hand.limit = CHand::Limit::NoLimit;
        else if (limit == "PL") m_hand.limit = CHand::Limit::PotLimit;
        else if (limit == "FL" || limit == "L") m_hand.limit = CHand::Limit::FixedLimit;
        else throw CHandReadError(m_first, "the limit \"" + limit + "\" is not one Potflow knows");

        // Both "0" and "false" mean no, and a missing attribute counts as "0".
        m_hand.tournament = X::Attribute(m_game, "istournament").value_or("0") != "0" &&
                            X::Attribute(m_game, "istournament").value_or("") != "false";
        const bool real = X::Attribute(m_game, "realmoney").value_or("") == "true";
        // Tournament and play chips get no symbol. One that decodes to more than four bytes of
        // UTF-8 is ignored; the euro sign takes three.
        if (!m_hand.tournament && real)
            if (const auto symbol = CMicroGamingReader::DecodeUtf16Base64(X::Attribute(m_game, "currencysymbol").value_or("")))
                if (symbol->size() <= 4) m_hand.money.symbol = *symbol;
        const X::Node seats = X::Child(m_game, "Seats");
        const std::vector<X::Node> players = X::Children(seats, "Seat");
        if (players.empty()) throw CHandReadError(m_first, "the hand has no seats");
        const std::string stakes = X::Attribute(m_game, "stakes").value_or("");
        // The decimals are the most found in either blind or any balance, so that no starting
        // amount is finer than the format: stakes of "1|2" with a balance of "10.5" give 1, or 2
        // for real money. They must be fixed before the first Amount call below. A stakes text
        // without a bar passes through here and is refused after the split.
        int decimals = CXmlHandBuilder::DecimalsOf(stakes.substr(0, stakes.find('|')));
        decimals = std::max(decimals, CXmlHandBuilder::DecimalsOf(stakes.substr(stakes.find('|') + 1)));
        for (X::Node p : players) decimals = std::max(decimals, CXmlHandBuilder::DecimalsOf(X::Attribute(p, "balance").value_or("")));
        if (!m_hand.tournament && real) decimals = std::max(decimals, 2);
        m_hand.money.decimals = std::min(decimals, 4);
        m_hand.money.wholeWithoutDecimals = false;
        const auto blinds = S::SplitOn(stakes, "|");
        if (blinds.size() != 2) throw CHandReadError(m_first, "the stakes \"" + stakes + "\" cannot be read");
        m_hand.smallBlind = CXmlHandBuilder::Amount(m_hand, blinds[0], m_first);
        m_hand.bigBlind = CXmlHandBuilder::Amount(m_hand, blinds[1], m_first);
        // Written from the parsed blinds, so the text follows the money format chosen above.
        m_hand.stakesText = m_hand.money.Format(m_hand.smallBlind) + "/" + m_hand.money.Format(m_hand.bigBlind);
        // A table size that is missing, unreadable or above 23 leaves the seat count as it was.
        if (const auto size = S::SmallNumber(X::Attribute(m_game, "tablesize").value_or("")); size && *size <= 23)
            m_hand.seatCount = *size;

        for (X::Node p : players) {
            const int line = LineOf(p);
            const auto seat = S::SmallNumber(X::Attribute(p, "num").value_or(""));
            if (!seat) throw CHandReadError(line, "a seat without its number");
            m_builder.AddSeat(*seat, Shown(p, "unicodealias", "alias"), Amount(p, "balance"), line);
            // A button seat of 0 means none yet, so the first seat marked as dealer is kept.
            if (X::Attribute(p, "dealer").value_or("") == "true" && m_hand.buttonSeat == 0) m_hand.buttonSeat = *seat;
        }
        // Must follow the seats loop, since BySeat looks among the players added there. A seat of
        // 0 names no owner.
        if (const auto hero = S::SmallNumber(X::Attribute(m_game, "playerseat").value_or("")); hero && *hero > 0)
            m_hand.hero = m_builder.BySeat(*hero);
    }

    // Resolves an element to an index into m_hand.seats, by "seat" or, failing that, "num". The
    // result is never negative, so callers may index with it directly.
    int Player(X::Node node)
    {
        const auto seat = S::SmallNumber(X::Attribute(node, "seat").value_or(X::Attribute(node, "num").value_or("")));
        const int p = seat ? m_builder.BySeat(*seat) : -1;
        if (p < 0) throw CHandReadError(LineOf(node), "an action by a seat nobody holds");
        return p;
    }

    std::vector<CCard> Cards(X::Node node)
    {
        std::vector<CCard> cards;
        for (X::Node c : X::Children(node, "Card")) {
            const auto card = Card(c);
            if (!card) throw CHandReadError(LineOf(c), "a card that cannot be read");
            cards.push_back(*card);
            // Six is the largest hand or board accepted, and the check runs inside the loop to
            // stop at the first card too many.
            if (cards.size() > 6) throw CHandReadError(LineOf(c), "more cards than any game deals");
        }
        return cards;
    }

    // Works in three passes: collect and sort the actions, find out who took part, then carry them
    // out. The sitting-out marks are set before the first action reaches the builder.
    void ReadPlay()
    {
        struct CStep {
            long seq;
            int order;
            X::Node node;
        };
        std::vector<CStep> steps;
        int order = 0;
        for (X::Node a : X::Children(X::Child(m_game, "Gameplay"), "Action")) {
            const std::string seq = X::Attribute(a, "seq").value_or("");
            long k = 1L << 40; // the winners come last, unnumbered
            if (!seq.empty()) {
                const auto n = S::SmallNumber(seq);
                if (!n) throw CHandReadError(LineOf(a), "an action numbered \"" + seq + "\"");
                k = *n;
            }
            // The place in the file is kept beside the number to decide between equal numbers.
            steps.push_back({k, order++, a});
        }
        std::stable_sort(steps.begin(), steps.end(),
                         [](const CStep& a, const CStep& b) { return a.seq != b.seq ? a.seq < b.seq : a.order < b.order; });
        const std::size_t n = m_hand.seats.size();
        std::vector<bool> inHand(n, false);
        // Actions without a seat attribute are skipped first, as Player throws for them.
        for (const CStep& s : steps)
            if (X::Attribute(s.node, "seat")) inHand[static_cast<std::size_t>(Player(s.node))] = true;
        for (std::size_t i = 0; i < n; ++i)
            if (!inHand[i] && static_cast<int>(i) != m_hand.hero) {
                m_hand.seats[i].dealtIn = false;
                m_hand.seats[i].sittingOut = true;
            }

        using M = CXmlHandBuilder::Move;
        using K = CHand::PostKind;
        static const std::map<std::string, M> kMoves = {{"Fold", M::Fold}, {"Check", M::Check}, {"Call", M::Call},
                                                        {"Bet", M::Bet},   {"Raise", M::Raise}, {"AllIn", M::AllIn}};
        static const std::map<std::string, K> kPosts = {
            {"SmallBlind", K::SmallBlind}, {"BigBlind", K::BigBlind}, {"Ante", K::Ante}, {"Straddle", K::Straddle}};
        static const std::map<std::string, CHand::StreetKind> kDeals = {
            {"DealFlop", CHand::StreetKind::Flop}, {"DealTurn", CHand::StreetKind::Turn}, {"DealRiver", CHand::StreetKind::River}};
        // Follows the action being handled, so Finish gets the line of the last one, or the hand's
        // first line when there are none.
        int last = m_first;
        for (const CStep& s : steps) {
            const X::Node a = s.node;
            const int line = LineOf(a);
            last = line;
            const std::string type = X::Attribute(a, "type").value_or("");
            if (const auto m = kMoves.find(type); m != kMoves.end()) {
                // A fold or a check may lack a value and then counts as 0; a call, bet, raise or
                // all-in without one is an error.
                m_builder.Act(Player(a), m->second, Amount(a, "value", m->second != M::Fold && m->second != M::Check), line);
            } else if (const auto p = kPosts.find(type); p != kPosts.end()) {
                const HandAmount amount = Amount(a, "value");
                // The first ante sets the hand's ante, and later ones are posted without changing
                // it.
                if (p->second == K::Ante && m_hand.ante == 0) m_hand.ante = amount;
                m_builder.Post(Player(a), p->second, amount, line);
            } else if (const auto d = kDeals.find(type); d != kDeals.end()) {
                m_builder.Deal(d->second, Cards(a), line);
            } else if (type == "MoneyReturned") {
                m_builder.Return(Player(a), Amount(a, "value"), line);
            } else if (type == "ShowCards" || type == "MuckCards") {
                const int player = Player(a);
                CHand::CShow show;
                show.player = player;
                const std::vector<CCard> cards = Cards(a);
                show.mucked = type == "MuckCards";
                // A hand mucked at the showdown is still written out: its cards are known, though
                // the player did not show them.
                if (!show.mucked) show.cards = cards;
                // An action without cards must not wipe out cards already known, such as the
                // owner's.
                if (!cards.empty()) m_hand.seats[static_cast<std::size_t>(player)].holeCards = cards;
                m_hand.showdown.push_back(std::move(show));
            } else if (type == "BadBeatContribution") {
                // Taken for the bad-beat jackpot beside the pot, never from it: the pot and the
                // winners' takes hold none of it.
            } else if (type == "Win") {
                // The winners are child elements of the action, each with its own seat, amount and
                // line, so a split pot books one collection for each.
                for (X::Node w : X::Children(a, "Seat")) {
                    const auto seat = S::SmallNumber(X::Attribute(w, "num").value_or(""));
                    const int player = seat ? m_builder.BySeat(*seat) : -1;
                    if (player < 0) throw CHandReadError(LineOf(w), "a win for a seat nobody holds");
                    m_builder.Collect(player, Amount(w, "amount"), false, LineOf(w));
                }
            } else if (!X::Children(a, "Card").empty() && X::Attribute(a, "seat") && Player(a) == m_hand.hero &&
                       !X::Attribute(a, "value")) {
                m_hand.seats[static_cast<std::size_t>(m_hand.hero)].holeCards = Cards(a); // the owner's own cards
            } else if (X::Attribute(a, "value") && Amount(a, "value") > 0) {
                // Unknown money cannot be passed over: the pot would come out too small and the
                // wins would not fit it. An unknown action without money costs just a warning.
                throw CHandReadError(line, "an action of a kind Potflow does not know (\"" + type + "\") puts in money");
            } else {
                m_warnings.emplace_back(line, "an action of a kind Potflow does not know (\"" + type + "\") is passed over");
            }
        }
        // Leaves at least one street even in a hand where no action opened one.
        if (m_hand.streets.empty()) m_hand.streets.emplace_back();
        // The rake, in cents of real money.
        std::optional<HandAmount> rake;
        const std::string rakeText = X::Attribute(m_game, "rake").value_or("");
        // Used just with two decimals, where a cent is the smallest unit: a rake of "125" is then
        // 1.25 and needs no scaling. Otherwise the rake stays unknown and Finish gets none.
        if (!m_hand.tournament && m_hand.money.decimals == 2 && !rakeText.empty()) {
            const auto cents = S::SmallNumber(rakeText);
            if (!cents) throw CHandReadError(m_first, "the rake \"" + rakeText + "\" is not an amount");
            rake = *cents;
        }
        // A win holds the winner's bet that went back unsaid where the takes come to the pot less
        // the rake with it, or are more than the pot without it.
        auto holds = [&](const CHand::CReturn& back, HandAmount collected, HandAmount pot) {
            // With a pot of 1000, a rake of 50 and 30 given back, takes of 980 hold the return,
            // since 980 - 30 is 1000 - 50, although 980 is below the pot. Without a known rake
            // just the second test can tell.
            return (rake && collected - back.amount == pot - *rake) || collected > pot;
        };
        m_builder.Finish(holds, rake, last);
    }

    // The lines, range and warnings belong to the caller and must outlive this object, which Read
    // and ReadHeader use up within one statement.
    const std::vector<Line>& m_lines;
    const CSiteReader::CRange& m_range;
    CSiteReader::Warnings& m_warnings;
    // Must stay declared before m_builder, which is constructed from it.
    CHand m_hand;
    CXmlHandBuilder m_builder;
    // Owns the parsed tree: m_game and the nodes taken from it are valid while this lives.
    std::unique_ptr<X> m_doc;
    X::Node m_game = nullptr;
    // Entry i is the file's line number for line i + 1 of the joined text.
    std::vector<int> m_numbers;
    int m_first = 0;
};

} // namespace

const CMicroGamingReader& CMicroGamingReader::Instance()
{
    static const CMicroGamingReader kReader;
    return kReader;
}

// Decodes base64 to bytes, then reads them as little-endian UTF-16 and writes UTF-8. "QQA=" gives
// the bytes 41 00 and so "A". Anything malformed yields nullopt, which sends Shown to the plain
// name.
std::optional<std::string> CMicroGamingReader::DecodeUtf16Base64(std::string_view text)
{
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=') break;
        else return std::nullopt;
        // Each character adds six bits, and a byte is taken from the top as soon as eight are
        // waiting. Older bits move up and out of the unsigned buffer, and the mask hides those
        // still there.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Each UTF-16 unit takes two bytes, so an odd count cannot be whole.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00) {
            // A high surrogate at the end has no partner to read; this also keeps the two reads
            // below within the bytes.
            if (i + 3 >= bytes.size()) return std::nullopt;
            const unsigned low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of two
            // skips the low half.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A low surrogate without a high one before it is no character.
            return std::nullopt;
        }
        if (unit == 0 || unit < 0x20) return std::nullopt; // no name holds control characters
        AppendUtf8(out, unit);
    }
    return out;
}

bool CMicroGamingReader::IsHeader(std::string_view line, std::string_view /*next*/) const
{
    return StartsGame(TrimFront(line));
}

bool CMicroGamingReader::IsFrame(std::string_view line) const { return S::StartsWith(TrimFront(line), "<?xml"); }

// Finds further hands on a line that holds more than one, so the line can be cut there. A game at
// the first non-blank place is no cut, as the line already starts with it; after an XML
// declaration it is one.
std::vector<std::size_t> CMicroGamingReader::CutPoints(std::string_view line) const
{
    std::vector<std::size_t> cuts;
    const std::size_t first = line.size() - TrimFront(line).size();
    // The search goes on six characters later, the length of "<Game ", so the same tag is not
    // found twice.
    for (std::size_t at = line.find("<Game "); at != std::string_view::npos; at = line.find("<Game ", at + 6))
        if (at > first && StartsGame(line.substr(at))) cuts.push_back(at);
    return cuts;
}

// A fault in the hand leaves here as an exception.
CHand CMicroGamingReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    return CMicroGamingHand(lines, range, warnings).ReadAll();
}

// Does not throw for a hand that is cut short or cannot be parsed, because ReadSome catches it.
// The warnings are dropped.
CHand CMicroGamingReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    Warnings ignored;
    return CMicroGamingHand(lines, range, ignored).ReadSome();
}

} // namespace potflow

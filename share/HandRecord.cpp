/*
 * Turns a CHand into one line of text and back. Line passes the hand's fields to a CWriter in a
 * fixed order, with free texts percent-encoded so that the separators stay unambiguous. FromLine
 * checks the prefix and the closing ";", then Read cuts the body into items and has a CReader
 * parse and bound the parts of each. Players, pots and runs are checked against each other only
 * after the last item, since an item may name something that comes later. Refusals travel up as
 * SBadLine, which FromLine turns into its error text. Both directions share keys, part order and
 * part counts, so they must be changed together.
 */
#include "share/HandRecord.h"

#include "hands/HandLegality.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace potflow {

namespace {

constexpr std::string_view kPrefix = "hand:";
// Read refuses a line whose version is above this one but passes over unknown keys. A new key can
// therefore be added without raising the number; raising it makes readers built with the lower
// number refuse the whole line.
constexpr int kVersion = 1;

// The site by a name of its own, so that the line does not depend on the order of the enum.
constexpr std::pair<Site, std::string_view> kSiteNames[] = {
    {Site::Unknown, "Unknown"}, {Site::PokerStars, "PokerStars"}, {Site::GGPoker, "GGPoker"},
    {Site::FullTilt, "FullTilt"}, {Site::Phh, "Phh"},            {Site::StarsLayout, "StarsLayout"},
    {Site::Pacific888, "888poker"}, {Site::PartyPoker, "partypoker"}, {Site::OnGame, "OnGame"},
    {Site::Entraction, "Entraction"}, {Site::BossMedia, "BossMedia"}, {Site::Merge, "Merge"},
    {Site::IPoker, "iPoker"}, {Site::MicroGaming, "MicroGaming"}, {Site::Winamax, "Winamax"},
    {Site::Wpn, "WPN"}, {Site::Ignition, "Ignition"}};
// A site without its name here reads back as no site: the test over every fixture hand finds it.

// Amounts as the readers bound them: an unknown stack is the largest.
constexpr std::int64_t kMaxAmount = kUnknownStack;
// More of any one thing than a hand of poker has: the line is refused rather than read for ever.
constexpr std::size_t kMaxItems = 2'000'000;
// Bounds both the run count and the run an item names; CheckRun later narrows the latter to the
// hand's own count.
constexpr int kMaxRuns = 3;
// Players at one table: with amounts bounded, the sums of a hand's bets stay far inside 64 bits.
constexpr std::size_t kMaxSeats = 256;

// The range test has to come first: strchr also finds the terminating zero, so a zero byte would
// otherwise match as a separator. "%" is in the set because it opens an escape, and a bare one in
// a name would be decoded as something else.
bool Plain(unsigned char c) { return c > 0x20 && c < 0x7f && !std::strchr("%,;:=/|#\\", c); }

// Works on bytes, not characters, so a UTF-8 letter becomes one escape for each of its bytes and
// invalid UTF-8 survives as well. A space, 0x20, gives the digits 2 and 0, hence "%20"; a percent
// sign gives "%25". CReader::Text is the inverse.
std::string Encode(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast a byte above 0x7f could be negative where char is signed, and the shift
        // below would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (Plain(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Gives -1 for anything that is not a hex digit, which Text takes as a broken escape. Lower case
// is accepted too, although Encode writes upper case.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Number(std::int64_t value) { return std::to_string(value); }
std::string Flag(bool value) { return value ? "1" : "0"; }

// Cards are joined without a separator, as in "AhKd". No cards give an empty part, which CardList
// reads back as an empty list.
std::string Cards(const std::vector<CCard>& cards)
{
    std::string out;
    for (const CCard& card : cards) out += card.ToString();
    return out;
}

// Collects the items of the body. Parts are written as they are given, so a free text must go
// through Encode first or its "," and "/" would split the item.
class CWriter {
public:
    void Add(std::string_view key, std::initializer_list<std::string> parts)
    {
        if (!m_text.empty()) m_text += ',';
        m_text += key;
        m_text += '=';
        bool first = true;
        // An empty part still gets its "/", which keeps the later parts in their positions: a seat
        // without hole cards reads "1/Ann/1000/1/0//0/0", still eight parts.
        for (const std::string& part : parts) {
            if (!first) m_text += '/';
            m_text += part;
            first = false;
        }
    }
    // Moves the text out, so it is called once, after the last Add.
    std::string Take() { return std::move(m_text); }

private:
    std::string m_text;
};

// A damaged line: the reason, said once.
struct SBadLine {
    std::string reason;
};

// The parts of one item, each parsed on request by its position. Key and parts are views into the
// line being read, so a reader must not outlive that line; the key serves only to name the item in
// error messages.
class CReader {
public:
    explicit CReader(std::string_view key, std::vector<std::string_view> parts) : m_key(key), m_parts(std::move(parts)) {}

    // Must run before any part is read. The getters use at(), whose out_of_range exception is not
    // an SBadLine and would pass straight through FromLine's handler.
    void Expect(std::size_t count) const
    {
        if (m_parts.size() != count)
            throw SBadLine{"the item \"" + std::string(m_key) + "\" has " + std::to_string(m_parts.size()) +
                           " parts, not " + std::to_string(count)};
    }
    // Takes a whole decimal number within low and high, both included. The message quotes at most
    // 40 characters of the part, so a long damaged line does not end up in the error text.
    std::int64_t Int(std::size_t part, std::int64_t low, std::int64_t high) const
    {
        const std::string_view text = m_parts.at(part);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops quietly at the first character that is no digit, so "12x" yields 12
        // with no error; comparing end with the end of the text is what refuses it. A number too
        // large for 64 bits comes back as an error code.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
            throw SBadLine{"the item \"" + std::string(m_key) + "\" holds \"" + std::string(text.substr(0, 40)) +
                           "\" where a number from " + std::to_string(low) + " to " + std::to_string(high) +
                           " belongs"};
        return value;
    }
    // The bounds are ints themselves, so a value that passes Int fits and the cast loses nothing.
    int Small(std::size_t part, int low, int high) const { return static_cast<int>(Int(part, low, high)); }
    // Negative amounts are allowed, down to the mirror image of the largest one.
    HandAmount Amount(std::size_t part) const { return Int(part, -kMaxAmount, kMaxAmount); }
    int Line(std::size_t part) const { return Small(part, 0, INT_MAX); }
    bool Flag(std::size_t part) const { return Int(part, 0, 1) == 1; }
    // Undoes Encode: other characters are copied, and each "%" with its two hex digits becomes one
    // byte.
    std::string Text(std::size_t part) const
    {
        const std::string_view text = m_parts.at(part);
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i];
                continue;
            }
            // Both digits must lie inside the part. In "%2" the index i + 2 equals the size, so
            // the digits count as missing and the part is refused; in "%20" it is the last
            // character and the result is 2 * 16 + 0, a space.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                throw SBadLine{"the item \"" + std::string(m_key) + "\" holds a broken \"%\" escape"};
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
        return out;
    }
    std::vector<CCard> CardList(std::size_t part) const
    {
        const std::string_view text = m_parts.at(part);
        // An empty part is a valid "no cards", so it is answered here and never reaches the
        // parser, whose failure would refuse the line.
        if (text.empty()) return {};
        std::optional<std::vector<CCard>> cards = CCard::ParseList(text);
        if (!cards)
            throw SBadLine{"the item \"" + std::string(m_key) + "\" holds \"" + std::string(text.substr(0, 40)) +
                           "\" where cards belong"};
        return std::move(*cards);
    }
    // Reads player indices joined by dots: "0.2.3" gives 0, 2 and 3, and an empty part gives an
    // empty list. An empty word, as in "1..2", is refused. Whether the players exist is left to
    // CheckReferences, because the seats may not all have been read yet.
    std::vector<int> Indices(std::size_t part) const
    {
        std::vector<int> out;
        const std::string_view text = m_parts.at(part);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('.', at);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view word = text.substr(at, end - at);
            int value = 0;
            const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
            if (word.empty() || error != std::errc() || stop != word.data() + word.size() || value < 0)
                throw SBadLine{"the item \"" + std::string(m_key) + "\" holds a broken list of players"};
            out.push_back(value);
            at = end + 1;
        }
        return out;
    }

private:
    std::string_view m_key;
    std::vector<std::string_view> m_parts;
};

// Gives one part more than there are separators and keeps empty ones: "a//b" gives three parts and
// an empty text gives one. Expect relies on this to count parts exactly.
std::vector<std::string_view> SplitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(separator, at);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(at));
            return parts;
        }
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
}

// A player is an index into hand.seats, counted from 0, not the seat number at the table. The text
// in what opens the error message.
void CheckPlayer(int player, const CHand& hand, std::string_view what)
{
    if (player < 0 || player >= static_cast<int>(hand.seats.size()))
        throw SBadLine{std::string(what) + " names player " + std::to_string(player) + " of " +
                       std::to_string(hand.seats.size())};
}

// Run 0 passes as well as 1 up to runCount, so a board run twice accepts 0, 1 and 2.
void CheckRun(int run, const CHand& hand, std::string_view what)
{
    if (run < 0 || run > hand.runCount)
        throw SBadLine{std::string(what) + " names run " + std::to_string(run) + " of a board run " +
                       std::to_string(hand.runCount) + " times"};
}

// What the items cannot say one by one: every player, pot and run named is there.
void CheckReferences(const CHand& hand)
{
    if (hand.seats.empty()) throw SBadLine{"the hand has no players"};
    // -1 is accepted and points at no seat; anything else must be an index into the seats.
    if (hand.hero < -1 || hand.hero >= static_cast<int>(hand.seats.size()))
        throw SBadLine{"the hero is player " + std::to_string(hand.hero) + " of " + std::to_string(hand.seats.size())};
    for (const CHand::CPost& post : hand.posts) CheckPlayer(post.player, hand, "a post");
    for (const CHand::CStreet& street : hand.streets) {
        CheckRun(street.run, hand, "a street");
        for (const CHand::CAction& action : street.actions) CheckPlayer(action.player, hand, "an action");
    }
    for (const CHand::CReturn& item : hand.returns) CheckPlayer(item.player, hand, "a returned bet");
    for (const CHand::CShow& show : hand.showdown) {
        CheckPlayer(show.player, hand, "a showdown");
        CheckRun(show.run, hand, "a showdown");
    }
    for (const CHand::CPot& pot : hand.pots)
        for (int player : pot.eligible) CheckPlayer(player, hand, "a pot");
    for (const CHand::CCollection& collection : hand.collections) {
        CheckPlayer(collection.player, hand, "a collection");
        CheckRun(collection.run, hand, "a collection");
        // -1 is accepted here too, for a collection tied to none of the listed pots.
        if (collection.pot < -1 || collection.pot >= static_cast<int>(hand.pots.size()))
            throw SBadLine{"a collection names pot " + std::to_string(collection.pot) + " of " +
                           std::to_string(hand.pots.size())};
    }
    for (const CHand::CCashOut& cashOut : hand.cashOuts) CheckPlayer(cashOut.player, hand, "a cash-out");
}

// Reads the text between the prefix and the closing ";". Items for single facts overwrite what an
// earlier one of the same key set, while seats, posts, streets and the like are appended, so their
// order in the line becomes their order in the hand. A fact without an item keeps the default of
// CHand.
CHand Read(std::string_view body)
{
    CHand hand;
    int version = 0;
    std::size_t items = 0;
    std::size_t at = 0;
    // The test is <= so that the text after the last comma is visited as well. After that item, at
    // becomes size + 1 and the loop ends.
    while (at <= body.size()) {
        std::size_t end = body.find(',', at);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view item = body.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        if (++items > kMaxItems) throw SBadLine{"it holds more than " + std::to_string(kMaxItems) + " items"};
        // Only the first "=" divides key from value; one inside a text arrives encoded.
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw SBadLine{"\"" + std::string(item.substr(0, 40)) + "\" is not an item (key=value)"};
        const std::string_view key = item.substr(0, equals);
        const CReader r(key, SplitOn(item.substr(equals + 1), '/'));
        // The version has to be the first item that is not empty: while it is still 0, any other
        // key is refused by the next branch, before its parts are interpreted.
        if (key == "v") {
            r.Expect(1);
            version = r.Small(0, 1, INT_MAX);
            if (version > kVersion) throw SBadLine{"it was written by a later version of Potflow"};
        } else if (version == 0) {
            throw SBadLine{"it does not start with its version"};
        } else if (key == "site") {
            r.Expect(1);
            const std::string name = r.Text(0);
            bool found = false;
            // Matches by name, so renaming an entry of kSiteNames makes lines already saved with
            // the old name unreadable.
            for (const auto& [site, siteName] : kSiteNames)
                if (siteName == name) {
                    hand.site = site;
                    found = true;
                }
            if (!found) throw SBadLine{"the site \"" + name.substr(0, 40) + "\" is not one Potflow knows"};
        } else if (key == "game") {
            r.Expect(5);
            hand.gameText = r.Text(0);
            // Enums other than the site are stored as their numbers. Reordering the enumerators,
            // or inserting one in the middle, would change the meaning of saved lines; one added
            // at the end needs the upper bound here moved to it.
            hand.game = static_cast<CHand::Game>(r.Small(1, 0, static_cast<int>(CHand::Game::SixCardOmaha)));
            hand.hiLo = r.Flag(2);
            hand.limit = static_cast<CHand::Limit>(r.Small(3, 0, static_cast<int>(CHand::Limit::FixedLimit)));
            hand.cap = r.Flag(4);
        } else if (key == "stakes") {
            r.Expect(4);
            hand.stakesText = r.Text(0);
            hand.smallBlind = r.Amount(1);
            hand.bigBlind = r.Amount(2);
            hand.ante = r.Amount(3);
        } else if (key == "money") {
            r.Expect(6);
            hand.money.symbol = r.Text(0);
            hand.money.currency = r.Text(1);
            // The upper limit matters to users of the hand: CPhhWriter::Number multiplies a unit
            // by ten for each decimal place, and nine places keep it at 1,000,000,000.
            hand.money.decimals = r.Small(2, 0, 9);
            hand.money.thousands = r.Flag(3);
            hand.money.wholeWithoutDecimals = r.Flag(4);
            hand.money.groupFromTenThousand = r.Flag(5);
        } else if (key == "tournament") {
            r.Expect(3);
            hand.tournament = r.Flag(0);
            hand.tournamentId = r.Text(1);
            hand.tournamentLevel = r.Text(2);
        } else if (key == "table") {
            r.Expect(6);
            hand.handId = r.Text(0);
            hand.table = r.Text(1);
            hand.time = r.Text(2);
            hand.seatCount = r.Small(3, 0, 1'000'000);
            hand.buttonSeat = r.Small(4, 0, 1'000'000);
            hand.hero = r.Small(5, -1, 1'000'000);
        } else if (key == "result") {
            r.Expect(7);
            hand.runCount = r.Small(0, 1, kMaxRuns);
            hand.rake = r.Amount(1);
            hand.jackpot = r.Amount(2);
            hand.totalPot = r.Amount(3);
            hand.computedPot = r.Amount(4);
            hand.totalStated = r.Flag(5);
            hand.cancelled = r.Flag(6);
        } else if (key == "seat") {
            r.Expect(8);
            // Tested before the seat is built, so the seat at position kMaxSeats + 1 is refused
            // and the list never grows past the limit.
            if (hand.seats.size() >= kMaxSeats) throw SBadLine{"it names more than " + std::to_string(kMaxSeats) + " players"};
            CHand::CSeat seat;
            seat.seatNumber = r.Small(0, 0, 1'000'000);
            seat.name = r.Text(1);
            seat.stack = r.Amount(2);
            seat.dealtIn = r.Flag(3);
            seat.sittingOut = r.Flag(4);
            seat.holeCards = r.CardList(5);
            seat.bounty = r.Amount(6);
            seat.stackUnknown = r.Flag(7);
            hand.seats.push_back(std::move(seat));
        } else if (key == "post") {
            r.Expect(6);
            CHand::CPost post;
            post.player = r.Small(0, 0, INT_MAX);
            post.kind = static_cast<CHand::PostKind>(r.Small(1, 0, static_cast<int>(CHand::PostKind::ExtraBlind)));
            post.amount = r.Amount(2);
            post.allIn = r.Flag(3);
            post.line = r.Line(4);
            post.due = r.Amount(5);
            hand.posts.push_back(post);
        } else if (key == "street") {
            r.Expect(4);
            CHand::CStreet street;
            street.kind = static_cast<CHand::StreetKind>(r.Small(0, 0, static_cast<int>(CHand::StreetKind::River)));
            street.run = r.Small(1, 0, kMaxRuns);
            street.cards = r.CardList(2);
            street.board = r.CardList(3);
            hand.streets.push_back(std::move(street));
        } else if (key == "action") {
            r.Expect(6);
            // Actions carry no street of their own and join the last street read. Without this
            // test, back() on an empty list would be undefined behaviour.
            if (hand.streets.empty()) throw SBadLine{"an action comes before its street"};
            CHand::CAction action;
            action.player = r.Small(0, 0, INT_MAX);
            action.kind = static_cast<CHand::ActionKind>(r.Small(1, 0, static_cast<int>(CHand::ActionKind::Raise)));
            action.amount = r.Amount(2);
            action.total = r.Amount(3);
            action.allIn = r.Flag(4);
            action.line = r.Line(5);
            hand.streets.back().actions.push_back(action);
        } else if (key == "return") {
            r.Expect(3);
            // Braced initialisers are evaluated from left to right, so the first bad part is the
            // one reported. The values fill the members by position and depend on their order in
            // the struct.
            hand.returns.push_back({r.Small(0, 0, INT_MAX), r.Amount(1), r.Flag(2)});
        } else if (key == "show") {
            r.Expect(5);
            CHand::CShow show;
            show.player = r.Small(0, 0, INT_MAX);
            show.cards = r.CardList(1);
            show.mucked = r.Flag(2);
            show.description = r.Text(3);
            show.run = r.Small(4, 0, kMaxRuns);
            hand.showdown.push_back(std::move(show));
        } else if (key == "pot") {
            r.Expect(4);
            CHand::CPot pot;
            pot.name = r.Text(0);
            pot.amount = r.Amount(1);
            pot.statedAmount = r.Amount(2);
            pot.eligible = r.Indices(3);
            hand.pots.push_back(std::move(pot));
        } else if (key == "collect") {
            r.Expect(5);
            CHand::CCollection collection;
            collection.player = r.Small(0, 0, INT_MAX);
            collection.amount = r.Amount(1);
            // Only the lower bound is meaningful here; the upper one waits for CheckReferences,
            // when the number of pots is known.
            collection.pot = r.Small(2, -1, INT_MAX);
            collection.run = r.Small(3, 0, kMaxRuns);
            collection.low = r.Flag(4);
            hand.collections.push_back(collection);
        } else if (key == "cashout") {
            r.Expect(3);
            hand.cashOuts.push_back({r.Small(0, 0, INT_MAX), r.Amount(1), r.Amount(2)});
        }
        // Any other key is an item of a later version, passed over.
    }
    // Catches a body with no items at all, such as "hand:;", where the test inside the loop is
    // never reached.
    if (version == 0) throw SBadLine{"it does not start with its version"};
    // Comes before the legality check, so that check gets a hand whose player, pot and run indices
    // all point at something.
    CheckReferences(hand);
    // A fault alone does not stop the reading; only one marked as refused does, and its text
    // becomes part of the reason.
    if (const CHandLegality::CFault fault = CHandLegality::Check(hand); fault && fault.refused)
        throw SBadLine{"the hand could not have been played: " + fault.text};
    return hand;
}

} // namespace

// A line shorter than the prefix is no problem: substr gives what there is, and the comparison
// fails.
bool CHandRecord::IsLine(std::string_view line) { return line.substr(0, kPrefix.size()) == kPrefix; }

std::string CHandRecord::Line(const CHand& hand)
{
    // Stays "Unknown" when the table has no entry for the site. The name is written without
    // Encode, so names in kSiteNames must consist of characters that Plain accepts.
    std::string siteName = "Unknown";
    for (const auto& [site, name] : kSiteNames)
        if (site == hand.site) siteName = name;

    CWriter w;
    // Must stay the first item, since Read refuses any other key before it.
    w.Add("v", {Number(kVersion)});
    w.Add("site", {siteName});
    w.Add("game", {Encode(hand.gameText), Number(static_cast<int>(hand.game)), Flag(hand.hiLo),
                   Number(static_cast<int>(hand.limit)), Flag(hand.cap)});
    w.Add("stakes", {Encode(hand.stakesText), Number(hand.smallBlind), Number(hand.bigBlind), Number(hand.ante)});
    w.Add("money", {Encode(hand.money.symbol), Encode(hand.money.currency), Number(hand.money.decimals),
                    Flag(hand.money.thousands), Flag(hand.money.wholeWithoutDecimals),
                    Flag(hand.money.groupFromTenThousand)});
    w.Add("tournament", {Flag(hand.tournament), Encode(hand.tournamentId), Encode(hand.tournamentLevel)});
    w.Add("table", {Encode(hand.handId), Encode(hand.table), Encode(hand.time), Number(hand.seatCount),
                    Number(hand.buttonSeat), Number(hand.hero)});
    w.Add("result", {Number(hand.runCount), Number(hand.rake), Number(hand.jackpot), Number(hand.totalPot),
                     Number(hand.computedPot), Flag(hand.totalStated), Flag(hand.cancelled)});
    // Posts, actions, pots and collections refer to players by position in hand.seats, so the
    // seats are written in exactly that order, including those not dealt in.
    for (const CHand::CSeat& seat : hand.seats)
        w.Add("seat", {Number(seat.seatNumber), Encode(seat.name), Number(seat.stack), Flag(seat.dealtIn),
                       Flag(seat.sittingOut), Cards(seat.holeCards), Number(seat.bounty), Flag(seat.stackUnknown)});
    for (const CHand::CPost& post : hand.posts)
        w.Add("post", {Number(post.player), Number(static_cast<int>(post.kind)), Number(post.amount),
                       Flag(post.allIn), Number(post.line), Number(post.due)});
    // Each street is followed directly by its own actions. That position is the only link between
    // them, so writing all streets first would put every action on the last one.
    for (const CHand::CStreet& street : hand.streets) {
        w.Add("street", {Number(static_cast<int>(street.kind)), Number(street.run), Cards(street.cards),
                         Cards(street.board)});
        for (const CHand::CAction& action : street.actions)
            w.Add("action", {Number(action.player), Number(static_cast<int>(action.kind)), Number(action.amount),
                             Number(action.total), Flag(action.allIn), Number(action.line)});
    }
    for (const CHand::CReturn& item : hand.returns)
        w.Add("return", {Number(item.player), Number(item.amount), Flag(item.inferred)});
    for (const CHand::CShow& show : hand.showdown)
        w.Add("show", {Number(show.player), Cards(show.cards), Flag(show.mucked), Encode(show.description),
                       Number(show.run)});
    for (const CHand::CPot& pot : hand.pots) {
        // Joined with dots because "/" would end the part: players 0, 2 and 3 give "0.2.3", which
        // Indices takes apart again.
        std::string eligible;
        for (int player : pot.eligible) eligible += (eligible.empty() ? "" : ".") + Number(player);
        w.Add("pot", {Encode(pot.name), Number(pot.amount), Number(pot.statedAmount), eligible});
    }
    for (const CHand::CCollection& collection : hand.collections)
        w.Add("collect", {Number(collection.player), Number(collection.amount), Number(collection.pot),
                          Number(collection.run), Flag(collection.low)});
    for (const CHand::CCashOut& cashOut : hand.cashOuts)
        w.Add("cashout", {Number(cashOut.player), Number(cashOut.amount), Number(cashOut.fee)});
    // The ";" marks the line as complete; FromLine takes a line without it as cut short.
    return std::string(kPrefix) + w.Take() + ";";
}

// On success error is empty and the hand is returned; on failure error holds the reason and no
// partly read hand comes out. Only SBadLine is caught, so other exceptions, such as running out of
// memory, reach the caller.
std::optional<CHand> CHandRecord::FromLine(std::string_view line, std::string& error)
{
    error.clear();
    if (!IsLine(line)) {
        error = "it is not a hand line";
        return std::nullopt;
    }
    std::string_view body = line.substr(kPrefix.size());
    // The line may have lost its end (a file cut short): then it is damaged, not shorter.
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
    // Without this test, a line cut off inside a number could still parse, with 1000 read as 10.
    if (body.empty() || body.back() != ';') {
        error = "the line is cut short";
        return std::nullopt;
    }
    body.remove_suffix(1);
    try {
        return Read(body);
    } catch (const SBadLine& bad) {
        error = bad.reason;
    }
    return std::nullopt;
}

} // namespace potflow

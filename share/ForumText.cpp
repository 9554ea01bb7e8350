/*
 * Turns a replayed hand into forum text, collected as a list of lines and joined at the end.
 * CForumText::Write makes a CWriter for one hand and one set of options, and its Write puts the
 * header, seats, streets and results in order. The streets come from the steps of
 * CHandSteps::Replay, walked twice: once for the posts and the pot they make, once for the boards
 * and actions. The small helpers decide how an amount, a name or a card looks, so the choice of
 * layout, BBCode and big blinds is mostly settled there. Text taken from the history goes through
 * Own before it is placed in BBCode.
 */
#include "share/ForumText.h"

#include "hands/SiteFormat.h"

#include "share/HandSteps.h"
#include "share/SeatLabels.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace potflow {

namespace {

using Step = CHandSteps::CStep;

// Colours of the four-colour deck and of the actions that put chips in.
const char* SuitColour(char suit)
{
    switch (suit) {
    case 'h': return "#D40000";
    case 'd': return "#0047CC";
    case 'c': return "#008A00";
    // Spades are black, and so is any suit letter not listed above.
    default: return "#000000";
    }
}
const char kCallColour[] = "#0070C0";
const char kBetColour[] = "#E36C09";

const char* StreetName(CHand::StreetKind kind, bool tracker)
{
    switch (kind) {
    case CHand::StreetKind::Preflop: return tracker ? "Pre Flop" : "Preflop";
    case CHand::StreetKind::Flop: return "Flop";
    case CHand::StreetKind::Turn: return "Turn";
    case CHand::StreetKind::River: return "River";
    }
    return "";
}

// Empty parts leave no separator behind, so callers can pass "" for what a hand lacks: "A", "" and
// "B" joined by " - " give "A - B".
std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

class CWriter {
public:
    // The hand and the options are held by reference and must outlive the writer. Big blinds are
    // used only when the hand has one above zero; otherwise every amount stays in money.
    CWriter(const CHand& hand, const CForumText::COptions& options)
        : m_hand(hand), m_options(options), m_labels(hand, options.anonymise),
          m_tracker(options.layout == CForumText::Layout::Tracker),
          m_bigBlinds(options.bigBlinds && hand.bigBlind > 0)
    {
    }

    std::string Write();

private:
    // Every amount in the text passes through here, except the bracketed big blinds that Seats
    // adds after a stack. The unit is "BB" for the tracker and "bb" for 2+2.
    std::string Amount(HandAmount amount) const
    {
        if (!m_bigBlinds) return m_hand.money.Format(amount);
        return CForumText::BigBlindNumber(amount, m_hand.bigBlind) + (m_tracker ? " BB" : " bb");
    }
    std::string Bold(const std::string& text) const { return m_options.bbcode ? "[b]" + text + "[/b]" : text; }
    // A text of the history (a name, the table, a shown hand's words) as BBCode shows it: a "[" that
    // would open or close a tag ("[b]", "[/color]", "[url=...]") is followed by an empty bold pair,
    // which forums draw as nothing, so that the text reads as written and marks nothing.
    std::string Own(const std::string& text) const
    {
        if (!m_options.bbcode || text.find('[') == std::string::npos) return text;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            if (text[i] != '[') continue;
            std::size_t at = i + 1;
            if (at < text.size() && text[at] == '/') ++at;
            const std::size_t nameStart = at;
            while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '*')) ++at;
            // A tag needs a name that does not start with a digit and ends at "]" or "=". So "[b]"
            // becomes "[[b][/b]b]", while "[1]" stays as it is.
            const bool tagLike = at > nameStart && !std::isdigit(static_cast<unsigned char>(text[nameStart])) &&
                                 at < text.size() && (text[at] == ']' || text[at] == '=');
            if (tagLike) out += "[b][/b]";
        }
        return out;
    }
    std::string Coloured(const std::string& text, const char* colour) const
    {
        return m_options.bbcode ? "[color=" + std::string(colour) + "]" + text + "[/color]" : text;
    }
    std::string Cards(const std::vector<CCard>& cards) const
    {
        std::vector<std::string> parts;
        // A card that is not known keeps its plain text, since it has no suit to colour.
        for (const CCard& card : cards)
            parts.push_back(card.Known() ? Coloured(card.ToString(), SuitColour(card.suit)) : card.ToString());
        return Join(parts, " ");
    }
    // The player as every line but the seats names him; the hero in bold.
    std::string Name(int player) const
    {
        // Own runs before Bold, so that the bold tags added here are not themselves broken up.
        const std::string label = Own(m_labels.Label(player));
        return m_labels.IsHero(player) ? Bold(label) : label;
    }
    // "Hero (BTN)", "Player_L (UTG)", or just "UTG" when the label is the position.
    std::string SeatName(int player) const
    {
        const std::string& label = m_labels.Label(player);
        const std::string& position = m_labels.Position(player);
        const std::string text = label == position ? position : Own(label) + " (" + position + ")";
        return m_labels.IsHero(player) ? Bold(text) : text;
    }
    std::string Players(int count) const
    {
        const std::string text = std::to_string(count) + (count == 1 ? " player" : " players");
        return Bold(text);
    }
    // Counts the seats not marked as folded in this step, which gives the players still in when a
    // board is dealt.
    int PlayersIn(const Step& step) const
    {
        int count = 0;
        for (std::size_t i = 0; i < step.folded.size(); ++i)
            if (!step.folded[i]) ++count;
        return count;
    }
    std::string StreetTitle(const Step& step) const
    {
        std::string name = StreetName(step.street, m_tracker);
        // Run 0 stands for a board dealt once and gets no number; from run 1 on the title reads
        // like "Turn (run 2)".
        if (step.run > 0) name += " (run " + std::to_string(step.run) + ")";
        if (m_tracker) return m_options.bbcode ? Bold(name) + ":" : name + ":";
        // Without BBCode this layout marks the street with asterisks, "**Flop**:", where the
        // tracker writes a bare "Flop:".
        return m_options.bbcode ? Bold(name) + ":" : "**" + name + "**:";
    }
    std::string Pot(HandAmount pot) const { return m_tracker ? "(pot: " + Amount(pot) + ")" : "(" + Amount(pot) + ")"; }

    std::string ActionText(const CHand::CAction& action) const;
    std::string PostText(const CHand::CPost& post) const;
    std::vector<std::string> Header() const;
    std::vector<std::string> Seats() const;
    std::vector<std::string> Results() const;

    const CHand& m_hand;
    const CForumText::COptions& m_options;
    CSeatLabels m_labels;
    bool m_tracker;
    bool m_bigBlinds;
};

std::string CWriter::ActionText(const CHand::CAction& action) const
{
    std::string text;
    switch (action.kind) {
    case CHand::ActionKind::Fold: text = "folds"; break;
    case CHand::ActionKind::Check: text = "checks"; break;
    case CHand::ActionKind::Call: text = Coloured("calls " + Amount(action.amount), kCallColour); break;
    case CHand::ActionKind::Bet: text = Coloured("bets " + Amount(action.amount), kBetColour); break;
    // A raise is told by the total it reaches, not by the chips added, so it reads `total` where
    // calls and bets read `amount`.
    case CHand::ActionKind::Raise: text = Coloured("raises to " + Amount(action.total), kBetColour); break;
    }
    if (action.allIn) text += " (all-in)";
    return Name(action.player) + " " + text;
}

std::string CWriter::PostText(const CHand::CPost& post) const
{
    std::string what;
    switch (post.kind) {
    case CHand::PostKind::SmallBlind: what = "posts SB"; break;
    case CHand::PostKind::BigBlind: what = "posts BB"; break;
    case CHand::PostKind::Ante: what = "posts ante"; break;
    case CHand::PostKind::BigBlindAnte: what = "posts the big blind ante"; break;
    case CHand::PostKind::ButtonAnte: what = "posts the button ante"; break;
    case CHand::PostKind::Straddle: what = "straddles"; break;
    case CHand::PostKind::DeadBlind: what = "posts a dead blind"; break;
    case CHand::PostKind::SmallAndBigBlind: what = "posts SB and BB"; break;
    case CHand::PostKind::ExtraBlind: what = "posts a blind"; break;
    }
    return Name(post.player) + " " + what + " " + Amount(post.amount) + (post.allIn ? " (all-in)" : "");
}

// The first line holds the same facts in both layouts, but the tracker puts the stakes, with the
// table size, before the game. A second line identifies the hand, and is left out when the text is
// anonymised or when none of its parts is known.
std::vector<std::string> CWriter::Header() const
{
    std::vector<std::string> lines;
    const std::string players = std::to_string(m_hand.PlayersDealtIn()) + " players";
    if (m_tracker) {
        // The stakes can be the history's own words, so they are treated like a name and cannot
        // open a tag.
        std::string stakes = Own(CForumText::Stakes(m_hand));
        if (m_hand.seatCount > 0) stakes += " (" + std::to_string(m_hand.seatCount) + " max)";
        lines.push_back(Join({CForumText::SiteName(m_hand), m_hand.tournament ? "Tournament" : "", stakes,
                              CForumText::GameName(m_hand), players},
                             " - "));
    } else {
        lines.push_back(Join({CForumText::SiteName(m_hand), m_hand.tournament ? "Tournament" : "",
                              CForumText::GameName(m_hand), Own(CForumText::Stakes(m_hand)), players},
                             " - "));
    }
    if (!m_options.anonymise) {
        std::string tournament;
        if (m_hand.tournament && !m_hand.tournamentId.empty()) tournament = "Tournament #" + Own(m_hand.tournamentId);
        const std::string identity = Join({m_hand.handId.empty() ? "" : "Hand #" + Own(m_hand.handId), tournament,
                                           m_hand.table.empty() ? "" : "Table " + Own(m_hand.table), Own(m_hand.time)},
                                          " - ");
        if (!identity.empty()) lines.push_back(identity);
    }
    return lines;
}

std::vector<std::string> CWriter::Seats() const
{
    std::vector<std::string> lines;
    for (int player : m_labels.Order()) {
        const HandAmount stack = m_hand.seats[player].stack;
        std::string amount = Amount(stack);
        // Only 2+2 with amounts in money adds the stack in big blinds: a stack of 2500 at a big
        // blind of 10 gets "(250 bb)". With amounts already in big blinds it would say the same
        // twice.
        if (!m_tracker && !m_bigBlinds && m_hand.bigBlind > 0)
            amount += " (" + CForumText::BigBlindNumber(stack, m_hand.bigBlind) + " bb)";
        lines.push_back(SeatName(player) + ": " + amount);
    }
    return lines;
}

// The pot and the final boards are written for 2+2 only; the shown hands and the winners close
// both layouts.
std::vector<std::string> CWriter::Results() const
{
    std::vector<std::string> lines;
    if (!m_tracker) {
        std::string pot = "Results: " + Amount(m_hand.totalPot) + " pot";
        // The jackpot's share is counted into the figure called rake, and the bracket is dropped
        // when both are zero.
        if (m_hand.rake + m_hand.jackpot > 0) pot += " (" + Amount(m_hand.rake + m_hand.jackpot) + " rake)";
        // "Results:" is 8 characters long, so the cut keeps the rest with its leading space. A
        // change to that word must change the number too.
        lines.push_back(m_options.bbcode ? "[b]Results:[/b]" + pot.substr(8) : pot);
        const int runs = m_hand.runCount > 1 ? m_hand.runCount : 1;
        // A hand run once goes through the loop a single time with run 0; a hand run twice goes
        // through with runs 1 and 2.
        for (int run = runs > 1 ? 1 : 0; run <= (runs > 1 ? runs : 0); ++run) {
            const std::vector<CCard> board = m_hand.Board(run);
            if (board.empty()) continue;
            std::string title = "Final Board";
            if (run > 0) title += " (run " + std::to_string(run) + ")";
            lines.push_back(Bold(title + ":") + " " + Cards(board));
        }
    }
    // Each player who showed or mucked once, with the hands he showed on every run.
    std::vector<int> order;
    // The map gathers each player's shows, while `order` keeps the players in the order of their
    // first show, which a map sorted by seat would lose.
    std::map<int, std::vector<const CHand::CShow*>> shows;
    for (const CHand::CShow& show : m_hand.showdown) {
        // A show that points at no seat is passed over, as its player could not be named.
        if (show.player < 0 || show.player >= static_cast<int>(m_hand.seats.size())) continue;
        if (!shows.count(show.player)) order.push_back(show.player);
        shows[show.player].push_back(&show);
    }
    for (int player : order) {
        // The cards and the word "mucks" or "shows" come from the first show alone; the later ones
        // add only their descriptions, joined by "; ". There is always a first one, because a
        // player enters `order` together with a show.
        const CHand::CShow& first = *shows[player].front();
        std::vector<std::string> descriptions;
        for (const CHand::CShow* show : shows[player])
            if (!show->description.empty()) descriptions.push_back(Own(show->description));
        std::string line = Name(player) + (first.mucked ? " mucks" : " shows");
        if (!first.cards.empty()) line += " " + Cards(first.cards);
        const std::string described = Join(descriptions, "; ");
        if (!described.empty()) line += " (" + described + ")";
        lines.push_back(line);
    }
    for (const CHand::CWinner& winner : m_hand.Winners()) lines.push_back(Name(winner.player) + " wins " + Amount(winner.amount));
    return lines;
}

// Builds the whole text from top to bottom. The posts are gathered before the preflop line is
// written, because that line needs the pot they make.
std::string CWriter::Write()
{
    std::vector<std::string> lines = Header();
    lines.push_back("");
    for (const std::string& line : Seats()) lines.push_back(line);

    const std::vector<Step> steps = CHandSteps::Replay(m_hand);
    // The pot once the blinds and antes are in: the first street's.
    HandAmount preflopPot = 0;
    std::vector<std::string> posts;       // the tracker's blinds line
    std::vector<std::string> extraPosts;  // straddles and dead blinds, the first actions of 2+2
    std::map<HandAmount, std::vector<int>> antes;
    for (const Step& step : steps) {
        if (step.kind != Step::Kind::Post) continue;
        // Each post overwrites the value, so the pot after the last one remains.
        preflopPot = step.pot;
        const CHand::CPost& post = step.post;
        // 2+2 takes the blinds and antes as read; a straddle or a dead blind opens the actions.
        const bool usual = post.kind == CHand::PostKind::SmallBlind || post.kind == CHand::PostKind::BigBlind ||
                           post.kind == CHand::PostKind::Ante || post.kind == CHand::PostKind::BigBlindAnte ||
                           post.kind == CHand::PostKind::ButtonAnte;
        // The tracker's antes are set aside by amount so that equal ones can share one phrase;
        // they follow the other posts on the line, smallest amount first.
        if (m_tracker && post.kind == CHand::PostKind::Ante) antes[post.amount].push_back(post.player);
        else if (m_tracker) posts.push_back(PostText(post));
        else if (!usual) extraPosts.push_back(PostText(post));
    }
    if (m_tracker) {
        for (const auto& [amount, players] : antes) {
            // Six antes of one amount become "6 players post ante" with that amount; a lone ante
            // names its player.
            if (players.size() > 1)
                posts.push_back(std::to_string(players.size()) + " players post ante " + Amount(amount));
            else
                for (int player : players) posts.push_back(Name(player) + " posts ante " + Amount(amount));
        }
        if (!posts.empty()) {
            lines.push_back("");
            lines.push_back(Join(posts, ", "));
        }
    }

    // The preflop line.
    lines.push_back("");
    {
        std::string line = StreetTitle(steps.front()) + " " + Pot(preflopPot);
        // The hero's cards are added only when the hand has a hero and his cards are known.
        if (m_hand.hero >= 0 && !m_hand.seats[m_hand.hero].holeCards.empty()) {
            const std::string cards = Cards(m_hand.seats[m_hand.hero].holeCards);
            if (m_tracker) line += " " + Name(m_hand.hero) + " has " + cards;
            else line += " " + Name(m_hand.hero) + " is " + m_labels.Position(m_hand.hero) + " with " + cards;
        }
        if (!m_tracker) line += " (" + Players(m_hand.PlayersDealtIn()) + ")";
        lines.push_back(line);
    }

    std::vector<std::string> actions = m_tracker ? std::vector<std::string>() : extraPosts;
    int folds = 0; // a run of folds not yet written (2+2 collapses them)
    // Writes only a count of two or more. A single fold is written by name, so the caller has to
    // add lastFolder before calling this, as it resets the count.
    auto flushFolds = [&] {
        if (folds > 1) actions.push_back(std::to_string(folds) + " folds");
        folds = 0;
    };
    std::string lastFolder;
    // Closes the line of the street in progress and empties the list for the next; a street
    // without actions gets no line.
    auto endStreet = [&] {
        if (folds == 1) actions.push_back(lastFolder);
        flushFolds();
        if (!actions.empty()) lines.push_back(Join(actions, ", "));
        actions.clear();
    };
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Board) {
            // The actions gathered so far belong to the street before, so they must go out before
            // the new title.
            endStreet();
            lines.push_back("");
            lines.push_back(StreetTitle(step) + " " + Pot(step.pot) + " " + Cards(step.board) + " (" + Players(PlayersIn(step)) +
                            ")");
        } else if (step.kind == Step::Kind::Action) {
            const CHand::CAction& action = step.action;
            // The hero's own fold always stays visible by name, and the tracker layout writes out
            // every fold.
            const bool collapsible = !m_tracker && action.kind == CHand::ActionKind::Fold && !m_labels.IsHero(action.player) &&
                                     !action.allIn;
            if (collapsible) {
                ++folds;
                lastFolder = ActionText(action);
                continue;
            }
            // Waiting folds go in ahead of this action to keep the order: two folds and a raise
            // give "2 folds" and then the raise, one fold gives the folder's name.
            if (folds == 1) actions.push_back(lastFolder);
            flushFolds();
            actions.push_back(ActionText(action));
        }
    }
    // No board follows the last street, so its actions are still waiting here.
    endStreet();

    lines.push_back("");
    for (const std::string& line : Results()) lines.push_back(line);

    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

} // namespace

std::string CForumText::Write(const CHand& hand, const COptions& options) { return CWriter(hand, options).Write(); }

// The match is exact, capitals included; any other name gives no layout, and the caller decides
// what then happens.
std::optional<CForumText::Layout> CForumText::LayoutNamed(std::string_view name)
{
    if (name == "2p2") return Layout::TwoPlusTwo;
    if (name == "tracker") return Layout::Tracker;
    return std::nullopt;
}

std::string CForumText::BigBlindNumber(HandAmount amount, HandAmount bigBlind)
{
    // Without a big blind there is nothing to divide by, so the bare amount comes back.
    if (bigBlind <= 0) return std::to_string(amount);
    const bool negative = amount < 0;
    const HandAmount magnitude = negative ? -amount : amount;
    // Hundredths of a big blind, rounded half up, in whole numbers: no floating point. Amounts are
    // at most 10^15 units, so the product stays far inside 64 bits.
    const HandAmount hundredths = (magnitude * 200 + bigBlind) / (2 * bigBlind);
    std::string text = (negative ? "-" : "") + std::to_string(hundredths / 100);
    const HandAmount fraction = hundredths % 100;
    if (fraction != 0) {
        // The two digits are written apart, so that 305 hundredths keep their zero as "3.05" and
        // 350 lose theirs as "3.5".
        text += "." + std::to_string(fraction / 10);
        if (fraction % 10 != 0) text += std::to_string(fraction % 10);
    }
    return text;
}

std::string CForumText::GameName(const CHand& hand)
{
    std::string limit;
    switch (hand.limit) {
    case CHand::Limit::NoLimit: limit = "No Limit"; break;
    case CHand::Limit::PotLimit: limit = "Pot Limit"; break;
    case CHand::Limit::FixedLimit: limit = "Fixed Limit"; break;
    }
    std::string game;
    switch (hand.game) {
    case CHand::Game::Holdem: game = "Hold'em"; break;
    case CHand::Game::ShortDeckHoldem: game = "Short Deck Hold'em"; break;
    case CHand::Game::Omaha: game = "Omaha"; break;
    case CHand::Game::FiveCardOmaha: game = "5 Card Omaha"; break;
    case CHand::Game::SixCardOmaha: game = "6 Card Omaha"; break;
    }
    return limit + " " + game + (hand.hiLo ? " Hi/Lo" : "");
}

std::string CForumText::SiteName(const CHand& hand) { return CSiteFormat::ShownName(hand.site); }

// The history's own wording comes first; only when it is empty are the stakes put together from
// the blinds.
std::string CForumText::Stakes(const CHand& hand)
{
    std::string stakes = hand.stakesText;
    if (stakes.empty() && hand.bigBlind > 0) stakes = hand.money.Format(hand.smallBlind) + "/" + hand.money.Format(hand.bigBlind);
    // Sites write a cash game's ante only on the players' posts.
    HandAmount ante = hand.ante;
    // Taking the largest means that a player who could post only part of the ante does not lower
    // the figure.
    for (const CHand::CPost& post : hand.posts)
        if (post.kind == CHand::PostKind::Ante || post.kind == CHand::PostKind::BigBlindAnte) ante = std::max(ante, post.amount);
    // Stakes that already mention an ante are left alone, so it is not written twice.
    if (ante > 0 && stakes.find("ante") == std::string::npos)
        stakes += (stakes.empty() ? "" : " ") + std::string("(ante ") + hand.money.Format(ante) + ")";
    return stakes;
}

} // namespace potflow

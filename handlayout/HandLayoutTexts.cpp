#include "handlayout/HandLayoutTexts.h"

#include "equity/HandEquity.h"
#include "handlayout/MadeHandText.h"
#include "hands/HandEvaluator.h"
#include "hands/SiteFormat.h"
#include "hands/TablePositions.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace potflow {

namespace {

// The site's name from the table of site formats; PHH, and a hand of no known site, name none.
const char* SiteName(CHand::Site site)
{
    return CSiteFormat::ShownName(site);
}

std::string GameName(const CHand& hand)
{
    std::string game;
    switch (hand.game) {
    case CHand::Game::Holdem: game = "Hold'em"; break;
    case CHand::Game::ShortDeckHoldem: game = "Short Deck Hold'em"; break;
    case CHand::Game::Omaha: game = "Omaha"; break;
    case CHand::Game::FiveCardOmaha: game = "5 Card Omaha"; break;
    case CHand::Game::SixCardOmaha: game = "6 Card Omaha"; break;
    }
    if (hand.hiLo) game += " Hi/Lo";
    switch (hand.limit) {
    case CHand::Limit::NoLimit: game += " No Limit"; break;
    case CHand::Limit::PotLimit: game += " Pot Limit"; break;
    case CHand::Limit::FixedLimit: game += " Limit"; break;
    }
    if (hand.cap) game += " Cap";
    return game;
}

const char* StreetTitle(CHand::StreetKind kind)
{
    switch (kind) {
    case CHand::StreetKind::Preflop: return "PREFLOP";
    case CHand::StreetKind::Flop: return "FLOP";
    case CHand::StreetKind::Turn: return "TURN";
    case CHand::StreetKind::River: return "RIVER";
    }
    return "";
}

const char* ActionTitle(CHand::ActionKind kind)
{
    switch (kind) {
    case CHand::ActionKind::Fold: return "FOLD";
    case CHand::ActionKind::Check: return "CHECK";
    case CHand::ActionKind::Call: return "CALL";
    case CHand::ActionKind::Bet: return "BET";
    case CHand::ActionKind::Raise: return "RAISE";
    }
    return "";
}

// Cards as the boxes keep them, one after another: "Ks7d2c"; the boxes show them with suit symbols.
std::string PlainCards(const std::vector<CCard>& cards)
{
    std::string text;
    for (const CCard& card : cards) text += card.ToString();
    return text;
}

// Cards as the boxes keep them; nothing when any of them is hidden.
std::string KnownCards(const std::vector<CCard>& cards)
{
    if (cards.empty()) return "";
    for (const CCard& card : cards)
        if (!card.Known()) return "";
    return PlainCards(cards);
}

// What a post puts into the first street's commitment, which a call or raise then tops up; antes
// and dead blinds are dead money.
HandAmount LivePart(const CHand& hand, const CHand::CPost& post)
{
    switch (post.kind) {
    case CHand::PostKind::SmallBlind:
    case CHand::PostKind::BigBlind:
    case CHand::PostKind::Straddle:
    case CHand::PostKind::ExtraBlind: return post.amount;
    case CHand::PostKind::SmallAndBigBlind: return hand.bigBlind > 0 ? std::min(post.amount, hand.bigBlind) : post.amount;
    default: return 0;
    }
}

// Tenths of a ratio, rounded half up, in whole numbers: "14.5", "3".
std::string Ratio(HandAmount over, HandAmount under)
{
    if (under <= 0 || over < 0) return "";
    const HandAmount tenths = (over * 20 + under) / (2 * under);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

} // namespace

std::vector<int> CHandLayoutTexts::ActionOrder(const CHand& hand) { return CTablePositions::ActingOrder(hand); }

std::vector<std::string> CHandLayoutTexts::PositionNames(int players) { return CTablePositions::Names(players); }

std::string CHandLayoutTexts::FormatBigBlinds(HandAmount amount, HandAmount bigBlind)
{
    if (bigBlind <= 0) return std::to_string(amount);
    const bool negative = amount < 0;
    const HandAmount magnitude = negative ? -amount : amount;
    // Tenths of a big blind, rounded half up, in whole numbers: no floating point.
    const HandAmount tenths = (magnitude * 20 + bigBlind) / (2 * bigBlind);
    std::string text = (negative ? "-" : "") + std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + "bb";
}

std::string CHandLayoutTexts::FormatAmount(const CHand& hand, HandAmount amount, const COptions& options)
{
    if (options.bigBlinds && hand.bigBlind > 0) return FormatBigBlinds(amount, hand.bigBlind);
    return hand.money.Format(amount);
}

CHandLayoutPlan CHandLayoutTexts::MakePlan(const CHand& hand, const COptions& options)
{
    CHandLayoutPlan plan;
    auto amount = [&](HandAmount value) { return FormatAmount(hand, value, options); };

    // ---- The title --------------------------------------------------------------------------
    std::string stakes = hand.stakesText;
    if (hand.bigBlind > 0) {
        if (stakes.empty()) stakes = hand.money.Format(hand.smallBlind) + "/" + hand.money.Format(hand.bigBlind);
    } else {
        // No blinds (short deck with a button blind, ante-only games): the stakes are what is
        // posted, never "0/0".
        stakes.clear();
        HandAmount button = 0;
        for (const CHand::CPost& post : hand.posts)
            if (post.kind == CHand::PostKind::ButtonAnte || post.kind == CHand::PostKind::BigBlind ||
                post.kind == CHand::PostKind::ExtraBlind)
                button = std::max(button, post.amount);
        if (hand.ante > 0) stakes = "ante " + hand.money.Format(hand.ante);
        if (button > 0) stakes += (stakes.empty() ? "" : ", ") + std::string("button ") + hand.money.Format(button);
    }
    // The ante, where the stakes as written leave it out: "50/100, ante 10".
    if (hand.ante > 0 && hand.bigBlind > 0 && stakes.find("ante") == std::string::npos)
        stakes += (stakes.empty() ? "" : ", ") + ("ante " + hand.money.Format(hand.ante));
    std::string title = SiteName(hand.site);
    // A PHH file names its event (kept as the tournament) and its players.
    const bool phh = hand.site == CHand::Site::Phh;
    if (phh && !hand.tournamentId.empty()) title = hand.tournamentId + ":";
    if (hand.tournament && !phh)
        title += std::string(title.empty() ? "" : " ") + "Tournament" +
                 (hand.tournamentId.empty() || options.anonymise ? "" : " #" + hand.tournamentId);
    title += (title.empty() ? "" : " ") + GameName(hand);
    if (!stakes.empty()) title += " (" + stakes + ")";
    if (phh && !options.anonymise) {
        std::vector<std::string> names;
        for (const CHand::CSeat& seat : hand.seats)
            if (seat.dealtIn && !seat.name.empty()) names.push_back(seat.name);
        std::string players;
        for (std::size_t i = 0; i < names.size(); ++i)
            players += (i == 0 ? "" : i + 1 == names.size() ? (names.size() == 2 ? " vs " : " and ") : ", ") + names[i];
        if (!players.empty()) title += ", " + players;
    }
    // Anonymised, the drawing names no hand, table or time that would find it again.
    if (!hand.handId.empty() && !options.anonymise) title += ", hand " + hand.handId;
    plan.title = title;

    // ---- The players ------------------------------------------------------------------------
    const std::vector<int> order = ActionOrder(hand);
    const std::vector<std::string> positions = PositionNames(static_cast<int>(order.size()));
    std::map<int, std::string> positionOf;
    for (std::size_t i = 0; i < order.size(); ++i) positionOf[order[i]] = positions[i];
    auto position = [&](int player) {
        auto it = positionOf.find(player);
        return it == positionOf.end() ? std::string("?") : it->second;
    };
    auto name = [&](int player) {
        if (player < 0 || player >= static_cast<int>(hand.seats.size())) return std::string("?");
        if (!options.anonymise) return hand.seats[player].name;
        return player == hand.hero ? std::string("Hero") : position(player);
    };
    auto cardsOf = [&](int player) {
        std::vector<CCard> cards;
        for (const CCard& card : hand.seats[player].holeCards)
            if (card.Known()) cards.push_back(card);
        if (cards.empty())
            for (const CHand::CShow& show : hand.showdown)
                if (show.player == player && cards.empty())
                    for (const CCard& card : show.cards)
                        if (card.Known()) cards.push_back(card);
        return cards;
    };
    // The made hand of a player at the showdown of a board (0 the only one, else a run): as the
    // history words it, or worked out from the cards.
    const bool omaha = hand.game == CHand::Game::Omaha || hand.game == CHand::Game::FiveCardOmaha ||
                       hand.game == CHand::Game::SixCardOmaha;
    auto madeHand = [&](int player, int run) {
        bool showed = false;
        std::string made;
        for (const CHand::CShow& show : hand.showdown)
            if (show.player == player && (show.run == run || show.run == 0)) {
                if (made.empty()) made = show.description;
                showed = showed || !show.cards.empty();
            }
        const std::vector<CCard> cards = cardsOf(player);
        const std::vector<CCard> board = hand.Board(run);
        const bool known = showed && board.size() >= 3 && cards.size() >= 2 &&
                           (omaha || cards.size() + board.size() <= 7);
        if (made.empty() && known) made = CMadeHandText::Describe(CHandEvaluator::High(hand, cards, board));
        // Hi/lo: the low too, where there is one and the words do not give it already.
        if (hand.hiLo && omaha && known && made.find("low") == std::string::npos)
            if (const auto low = CHandEvaluator::OmahaLow(cards, board))
                made += (made.empty() ? "" : "; ") + CMadeHandText::DescribeLow(*low);
        return made;
    };
    // Every run's made hand where the board was run more than once: "run 1: a pair of Aces; ...".
    auto madeHands = [&](int player) {
        if (hand.runCount <= 1) return madeHand(player, 0);
        std::string text;
        for (int run = 1; run <= hand.runCount; ++run) {
            const std::string made = madeHand(player, run);
            if (!made.empty()) text += (text.empty() ? "" : "; ") + ("run " + std::to_string(run) + ": " + made);
        }
        return text;
    };
    for (int player : order) {
        const CHand::CSeat& seat = hand.seats[player];
        CHandLayoutPlan::CPlayer shown;
        shown.name = name(player);
        shown.position = position(player);
        // A stack the history does not know is not shown.
        shown.stack = seat.stackUnknown ? std::string() : amount(seat.stack);
        shown.cards = KnownCards(cardsOf(player));
        shown.made = madeHands(player);
        shown.hero = player == hand.hero;
        plan.players.push_back(shown);
    }

    // ---- The streets ------------------------------------------------------------------------
    HandAmount pot = 0;
    // What each player has put in so far, for what they have behind.
    std::map<int, HandAmount> committed;
    for (const CHand::CPost& post : hand.posts) {
        pot += post.amount;
        committed[post.player] += post.amount;
    }
    std::map<int, bool> folded;
    auto behind = [&](int player) {
        if (player < 0 || player >= static_cast<int>(hand.seats.size())) return HandAmount(0);
        return std::max<HandAmount>(0, hand.seats[player].stack - committed[player]);
    };
    // Who posted what before the cards, with the antes of a table that all post alike as one.
    auto postsText = [&] {
        std::vector<std::string> parts;
        std::vector<HandAmount> antes;
        for (const CHand::CPost& post : hand.posts)
            if (post.kind == CHand::PostKind::Ante) antes.push_back(post.amount);
        const bool sameAntes = antes.size() > 1 && std::all_of(antes.begin(), antes.end(),
                                                               [&](HandAmount a) { return a == antes.front(); });
        bool antesWritten = false;
        for (const CHand::CPost& post : hand.posts) {
            const std::string who = position(post.player);
            const std::string much = amount(post.amount);
            switch (post.kind) {
            case CHand::PostKind::SmallBlind: parts.push_back(who + " " + much); break;
            case CHand::PostKind::BigBlind: parts.push_back(who + " " + much); break;
            case CHand::PostKind::Ante:
                if (!sameAntes) {
                    parts.push_back(who + " ante " + much);
                } else if (!antesWritten) {
                    parts.push_back("Antes " + std::to_string(antes.size()) + " \u00d7 " + much);
                    antesWritten = true;
                }
                break;
            case CHand::PostKind::BigBlindAnte: parts.push_back(who + " ante " + much); break;
            case CHand::PostKind::ButtonAnte: parts.push_back(who + " button " + much); break;
            case CHand::PostKind::Straddle: parts.push_back(who + " straddle " + much); break;
            case CHand::PostKind::DeadBlind: parts.push_back(who + " dead " + much); break;
            case CHand::PostKind::SmallAndBigBlind: parts.push_back(who + " " + much + " (small dead)"); break;
            case CHand::PostKind::ExtraBlind: parts.push_back(who + " blind " + much); break;
            }
            if (post.allIn) parts.back() += " all-in";
        }
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
        return text;
    };
    // The effective stack (the second deepest of those still in with chips) and its ratio to the pot.
    auto stacksText = [&] {
        std::vector<HandAmount> left;
        for (int player : order)
            if (!folded[player] && behind(player) > 0) left.push_back(behind(player));
        if (left.size() < 2 || pot <= 0) return std::string();
        std::sort(left.begin(), left.end(), std::greater<>());
        const HandAmount effective = left[1];
        return "eff. " + amount(effective) + ", SPR " + Ratio(effective, pot);
    };
    bool preflopSeen = false;
    auto addStreet = [&](const CHand::CStreet* street, CHand::StreetKind kind) {
        CHandLayoutPlan::CStreet shown;
        shown.title = StreetTitle(kind);
        shown.cards = kind == CHand::StreetKind::Preflop ? "-" : PlainCards(street->board);
        shown.pot = amount(pot);
        shown.stacks = stacksText();
        if (kind == CHand::StreetKind::Preflop) shown.posts = postsText();
        if (street && street->run > 0 && hand.runCount > 1) {
            // Each run plays for its share of the pot; what is behind is the same in every run.
            shown.run = "run " + std::to_string(street->run);
            shown.pot = amount(pot / hand.runCount) + " of " + amount(pot);
        }
        if (!street) {
            plan.streets.push_back(shown);
            return;
        }
        // What each player has in front of them on this street, for the bet left uncalled at its end.
        std::map<int, HandAmount> totals;
        if (kind == CHand::StreetKind::Preflop)
            for (const CHand::CPost& post : hand.posts) totals[post.player] += LivePart(hand, post);
        HandAmount added = 0;
        for (const CHand::CAction& action : street->actions) {
            added += action.amount;
            committed[action.player] += action.amount;
            if (action.kind == CHand::ActionKind::Fold) folded[action.player] = true;
            if (action.total > 0)
                totals[action.player] = action.total;
            else
                totals[action.player] += action.amount;
            CHandLayoutPlan::CAction box{ActionTitle(action.kind), "", position(action.player), ""};
            if (action.kind == CHand::ActionKind::Bet || action.kind == CHand::ActionKind::Call ||
                action.kind == CHand::ActionKind::Raise) {
                const HandAmount shownAmount = action.kind == CHand::ActionKind::Raise ? action.total : action.amount;
                box.size = amount(shownAmount);
                if (action.allIn) box.size += " all-in";
            }
            // What is behind, where the history gives the stack it comes from.
            if (action.kind != CHand::ActionKind::Fold && !action.allIn && action.player >= 0 &&
                action.player < static_cast<int>(hand.seats.size()) && hand.seats[action.player].stack > 0)
                box.behind = amount(behind(action.player));
            if (options.allInEquities && action.allIn && action.kind != CHand::ActionKind::Fold) {
                std::vector<int> still;
                for (int player : order)
                    if (!folded[player]) still.push_back(player);
                box.equity = CHandEquity::AllInText(hand, still, street->board);
            }
            const bool joins = options.foldRuns && action.kind == CHand::ActionKind::Fold && !shown.actions.empty() &&
                               shown.actions.back().kind == "FOLD";
            if (joins)
                shown.actions.back().actor += ", " + box.actor;
            else
                shown.actions.push_back(box);
        }
        HandAmount highest = 0;
        HandAmount second = 0;
        for (const auto& [player, total] : totals) {
            if (total > highest) {
                second = highest;
                highest = total;
            } else if (total > second) {
                second = total;
            }
        }
        pot += added - (highest - second);
        plan.streets.push_back(std::move(shown));
    };
    // The runs of a board each start again from the pot and the stacks where they parted.
    std::map<int, HandAmount> committedAtPart;
    std::map<int, bool> foldedAtPart;
    HandAmount potAtPart = -1;
    int lastRun = 0;
    for (const CHand::CStreet& street : hand.streets) {
        if (street.kind != CHand::StreetKind::Preflop && !preflopSeen) {
            addStreet(nullptr, CHand::StreetKind::Preflop);
            preflopSeen = true;
        }
        if (street.kind == CHand::StreetKind::Preflop) preflopSeen = true;
        if (street.run > 0 && potAtPart < 0) {
            potAtPart = pot;
            committedAtPart = committed;
            foldedAtPart = folded;
        }
        if (street.run > 1 && street.run != lastRun) {
            pot = potAtPart;
            committed = committedAtPart;
            folded = foldedAtPart;
        }
        lastRun = street.run;
        addStreet(&street, street.kind);
    }
    // PREFLOP always stands, even for a hand that ended before anyone acted.
    if (!preflopSeen) addStreet(nullptr, CHand::StreetKind::Preflop);

    // ---- The result -------------------------------------------------------------------------
    std::string total = "Pot " + amount(hand.totalPot);
    if (hand.rake > 0) total += ", rake " + amount(hand.rake);
    if (hand.jackpot > 0) total += ", jackpot " + amount(hand.jackpot);
    plan.result.push_back(total);

    auto description = [&](int player, int run) {
        for (const CHand::CShow& show : hand.showdown)
            if (show.player == player && (show.run == run || show.run == 0) && !show.description.empty())
                return show.description;
        return std::string();
    };
    auto winLine = [&](const CHand::CCollection& c) {
        std::string line = name(c.player) + " wins " + amount(c.amount);
        // The pot first: a hand description may hold commas of its own ("a straight, Nine to King").
        if (hand.pots.size() > 1 && c.pot >= 0 && c.pot < static_cast<int>(hand.pots.size()))
            line += c.pot == 0 ? std::string(" from the main pot") : " from side pot " + std::to_string(c.pot);
        if (c.low) line += " (low)";
        const std::string how = description(c.player, c.run);
        if (!how.empty()) line += " with " + how;
        return line;
    };
    for (const CHand::CCollection& c : hand.collections)
        if (c.run == 0 || hand.runCount <= 1) plan.result.push_back(winLine(c));
    if (hand.runCount > 1) {
        for (int run = 1; run <= hand.runCount; ++run) {
            plan.result.push_back("Run " + std::to_string(run) + ": " + CCard::ListToString(hand.Board(run)));
            for (const CHand::CCollection& c : hand.collections)
                if (c.run == run) plan.result.push_back("  " + winLine(c));
        }
    }
    for (const CHand::CReturn& r : hand.returns)
        plan.result.push_back("Uncalled " + amount(r.amount) + " returned to " + name(r.player));
    return plan;
}

} // namespace potflow

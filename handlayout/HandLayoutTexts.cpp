#include "handlayout/HandLayoutTexts.h"

#include "hands/SiteFormat.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace potflow {

namespace {

// The site's name from the table of site formats; PHH, and a hand of no known site, name none.
const char* SiteName(CHand::Site site)
{
    return site == CHand::Site::Phh || site == CHand::Site::Unknown ? "" : CSiteFormat::NameOf(site);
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

// Cards as the boxes write them; nothing when any of them is hidden.
std::string KnownCards(const std::vector<CCard>& cards)
{
    if (cards.empty()) return "";
    for (const CCard& card : cards)
        if (!card.Known()) return "";
    return CCard::ListToString(cards);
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

// The streets the drawing shows: those every run shares and those of the first run.
bool Shown(const CHand::CStreet& street) { return street.run == 0 || street.run == 1; }

} // namespace

std::vector<int> CHandLayoutTexts::ActionOrder(const CHand& hand)
{
    std::vector<int> dealt;
    for (std::size_t i = 0; i < hand.seats.size(); ++i)
        if (hand.seats[i].dealtIn) dealt.push_back(static_cast<int>(i));
    std::stable_sort(dealt.begin(), dealt.end(),
                     [&](int a, int b) { return hand.seats[a].seatNumber < hand.seats[b].seatNumber; });
    if (hand.buttonSeat <= 0 || dealt.empty()) return dealt;
    // Clockwise from the first seat after the button; the button (or the last seat before an empty
    // button seat) acts last.
    std::size_t first = 0;
    while (first < dealt.size() && hand.seats[dealt[first]].seatNumber <= hand.buttonSeat) ++first;
    if (first == dealt.size()) first = 0;
    std::rotate(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(first), dealt.end());
    return dealt;
}

std::vector<std::string> CHandLayoutTexts::PositionNames(int players)
{
    if (players <= 0) return {};
    if (players == 1) return {"BTN"};
    if (players == 2) return {"BB", "BTN/SB"};
    // The seats between the big blind and the button, from the first to act to the cut-off.
    static const std::vector<std::vector<std::string>> middles = {
        {},
        {"UTG"},
        {"UTG", "CO"},
        {"UTG", "HJ", "CO"},
        {"UTG", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "MP", "LJ", "HJ", "CO"},
        {"UTG", "UTG+1", "UTG+2", "MP", "LJ", "HJ", "CO"},
    };
    const int middle = players - 3;
    std::vector<std::string> names = {"SB", "BB"};
    if (middle < static_cast<int>(middles.size())) {
        names.insert(names.end(), middles[middle].begin(), middles[middle].end());
    } else {
        // Tables larger than any site deals: the early seats are counted on from UTG.
        names.push_back("UTG");
        for (int i = 1; i < middle - 4; ++i) names.push_back("UTG+" + std::to_string(i));
        names.insert(names.end(), {"MP", "LJ", "HJ", "CO"});
    }
    names.push_back("BTN");
    return names;
}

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
    if (stakes.empty() && hand.bigBlind > 0)
        stakes = hand.money.Format(hand.smallBlind) + "/" + hand.money.Format(hand.bigBlind);
    std::string title = SiteName(hand.site);
    if (hand.tournament) title += std::string(title.empty() ? "" : " ") + "Tournament" +
                                  (hand.tournamentId.empty() ? "" : " #" + hand.tournamentId);
    title += (title.empty() ? "" : " ") + GameName(hand);
    if (!stakes.empty()) title += " (" + stakes + ")";
    if (!hand.handId.empty()) title += ", hand " + hand.handId;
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
    for (int player : order) {
        const CHand::CSeat& seat = hand.seats[player];
        std::string range = KnownCards(seat.holeCards);
        if (range.empty())
            for (const CHand::CShow& show : hand.showdown)
                if (show.player == player && range.empty()) range = KnownCards(show.cards);
        // A stack the history does not know is not shown.
        plan.players.push_back({name(player), position(player), seat.stackUnknown ? std::string() : amount(seat.stack),
                                range, player == hand.hero});
    }

    // ---- The streets ------------------------------------------------------------------------
    HandAmount pot = 0;
    for (const CHand::CPost& post : hand.posts) pot += post.amount;
    bool preflopSeen = false;
    auto addStreet = [&](const CHand::CStreet* street, CHand::StreetKind kind) {
        CHandLayoutPlan::CStreet shown;
        shown.title = StreetTitle(kind);
        shown.cards = kind == CHand::StreetKind::Preflop ? "-" : CCard::ListToString(street->board);
        shown.pot = amount(pot);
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
            if (action.total > 0)
                totals[action.player] = action.total;
            else
                totals[action.player] += action.amount;
            CHandLayoutPlan::CAction box{ActionTitle(action.kind), ""};
            if (action.kind == CHand::ActionKind::Bet || action.kind == CHand::ActionKind::Call ||
                action.kind == CHand::ActionKind::Raise) {
                const HandAmount shownAmount = action.kind == CHand::ActionKind::Raise ? action.total : action.amount;
                box.size = position(action.player) + " " + amount(shownAmount);
                if (action.allIn) box.size += " all-in";
            }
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
    for (const CHand::CStreet& street : hand.streets) {
        if (!Shown(street)) continue;
        if (street.kind != CHand::StreetKind::Preflop && !preflopSeen) {
            addStreet(nullptr, CHand::StreetKind::Preflop);
            preflopSeen = true;
        }
        if (street.kind == CHand::StreetKind::Preflop) preflopSeen = true;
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

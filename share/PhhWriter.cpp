#include "share/PhhWriter.h"

#include "hands/HandReader.h"
#include "share/HandSteps.h"
#include "share/SeatLabels.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace potflow {

namespace {

std::optional<std::string> VariantOf(const CHand& hand)
{
    using Game = CHand::Game;
    using Limit = CHand::Limit;
    if (hand.hiLo) {
        if (hand.game != Game::Omaha) return std::nullopt;
        if (hand.limit == Limit::FixedLimit) return "FO/8";
        if (hand.limit == Limit::PotLimit) return "PO/8";
        return std::nullopt;
    }
    switch (hand.game) {
    case Game::Holdem:
        return hand.limit == Limit::NoLimit ? "NT" : hand.limit == Limit::PotLimit ? "PT" : "FT";
    case Game::ShortDeckHoldem:
        if (hand.limit == Limit::NoLimit) return "NS";
        return std::nullopt;
    case Game::Omaha:
        return hand.limit == Limit::NoLimit ? "NO" : hand.limit == Limit::PotLimit ? "PO" : "FO";
    case Game::FiveCardOmaha:
        if (hand.limit == Limit::PotLimit) return "P5O";
        return std::nullopt;
    case Game::SixCardOmaha:
        return std::nullopt;
    }
    return std::nullopt;
}

int HoleCardCount(CHand::Game game)
{
    switch (game) {
    case CHand::Game::Holdem:
    case CHand::Game::ShortDeckHoldem: return 2;
    case CHand::Game::Omaha: return 4;
    case CHand::Game::FiveCardOmaha: return 5;
    case CHand::Game::SixCardOmaha: return 6;
    }
    return 2;
}

std::string Cards(const std::vector<CCard>& cards)
{
    std::string text;
    for (const CCard& card : cards) text += card.ToString();
    return text;
}

std::string Array(const std::vector<std::string>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + values[i];
    return text + "]";
}

} // namespace

std::string CPhhWriter::Number(const CHand& hand, HandAmount amount)
{
    const bool negative = amount < 0;
    HandAmount magnitude = negative ? -amount : amount;
    HandAmount unit = 1;
    for (int i = 0; i < hand.money.decimals; ++i) unit *= 10;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / unit);
    std::string fraction = std::to_string(magnitude % unit + unit).substr(1); // leading zeros kept
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string CPhhWriter::Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"') quoted += "\\\"";
        else if (c == '\\') quoted += "\\\\";
        else if (c == '\n') quoted += "\\n";
        else if (c == '\t') quoted += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789ABCDEF";
            quoted += "\\u00";
            quoted += hex[u >> 4];
            quoted += hex[u & 15];
        } else quoted += c;
    }
    return quoted + "\"";
}

std::string CPhhWriter::Write(const CHand& hand, bool anonymise, std::string& error)
{
    error.clear();
    const std::optional<std::string> variant = VariantOf(hand);
    if (!variant) {
        error = "PHH has no variant for this game";
        return "";
    }
    if (hand.runCount > 1) {
        error = "the board was run " + std::to_string(hand.runCount) + " times, and PHH holds one board";
        return "";
    }
    const CSeatLabels labels(hand, anonymise);
    const std::vector<int>& order = labels.Order();
    const std::size_t n = order.size();
    if (n < 2) {
        error = "PHH needs two players or more";
        return "";
    }
    std::map<int, int> index; // seat index -> PHH player index (0-based)
    for (std::size_t i = 0; i < n; ++i) index[order[i]] = static_cast<int>(i);
    auto phhPlayer = [&](int player) { return "p" + std::to_string(index.at(player) + 1); };
    auto number = [&](HandAmount amount) { return Number(hand, amount); };

    // Antes and dead blinds are dead money, which PHH calls antes; live blinds go by position:
    // the first is the small blind, the second the big, any later one a straddle.
    std::vector<HandAmount> antes(n, 0), blinds(n, 0);
    for (const CHand::CPost& post : hand.posts) {
        if (!index.count(post.player)) continue;
        const std::size_t i = static_cast<std::size_t>(index.at(post.player));
        const HandAmount live = CHandSteps::LiveAmount(hand, post);
        // PHH states antes in full too, and a replay cuts the ante of a stack it puts all in.
        const bool ante = post.kind == CHand::PostKind::Ante || post.kind == CHand::PostKind::BigBlindAnte;
        antes[i] += ante && post.allIn ? std::max(post.amount, hand.ante) : post.amount - live;
        const bool blind = post.kind == CHand::PostKind::SmallBlind || post.kind == CHand::PostKind::BigBlind;
        if (live == 0 && !(blind && post.allIn)) continue;
        // Heads-up PHH deals the big blind first and the button (the small blind) second.
        const std::size_t smallAt = n == 2 ? 1 : 0, bigAt = n == 2 ? 0 : 1;
        const bool inPlace = (post.kind == CHand::PostKind::SmallBlind && i == smallAt) ||
                             (post.kind == CHand::PostKind::BigBlind && i == bigAt) ||
                             (post.kind == CHand::PostKind::Straddle && n > 2 && i >= 2);
        if (!inPlace && post.kind != CHand::PostKind::Straddle && blinds[i] == 0) {
            // A blind out of its place (a missed blind posted, a new player's blind) is a negative
            // entry, which PHH tells from a straddle.
            blinds[i] = -live;
            continue;
        }
        if (!inPlace || blinds[i] != 0) {
            error = hand.seats[post.player].name + " posts a blind out of position, which PHH would take for a straddle";
            return "";
        }
        // PHH states the blinds in full and leaves it to the replay to cut a short stack's.
        blinds[i] = live;
        if (post.allIn && post.kind == CHand::PostKind::SmallBlind) blinds[i] = std::max(live, hand.smallBlind);
        if (post.allIn && post.kind == CHand::PostKind::BigBlind) blinds[i] = std::max(live, hand.bigBlind);
    }
    // ... but lists the blinds small first, and its antes in the same reversed order.
    if (n == 2) {
        std::swap(blinds[0], blinds[1]);
        std::swap(antes[0], antes[1]);
    }

    std::vector<std::string> actions;
    const int holeCount = HoleCardCount(hand.game);
    for (int player : order) {
        std::vector<CCard> cards = hand.seats[player].holeCards;
        for (const CHand::CShow& show : hand.showdown)
            if (show.player == player && cards.empty()) cards = show.cards;
        cards.resize(std::max<std::size_t>(cards.size(), static_cast<std::size_t>(holeCount)));
        actions.push_back("d dh " + phhPlayer(player) + " " + Cards(cards));
    }

    // The showdown comes when the betting is over: after the river, or as soon as at most one
    // player still in has chips to bet, before the boards still to come.
    bool shown = false;
    auto showdown = [&] {
        if (shown) return;
        shown = true;
        std::vector<int> seen;
        for (const CHand::CShow& show : hand.showdown) {
            if (!index.count(show.player) || std::find(seen.begin(), seen.end(), show.player) != seen.end()) continue;
            seen.push_back(show.player);
            // "sm" alone is a muck, which gives up the pot; a player who shows cards nobody saw
            // still contends, with "??" for each of them.
            std::vector<CCard> shown = show.cards;
            shown.resize(std::max<std::size_t>(shown.size(), static_cast<std::size_t>(holeCount)));
            actions.push_back(phhPlayer(show.player) + " sm" + (show.mucked ? std::string() : " " + Cards(shown)));
        }
    };
    std::vector<HandAmount> behind(hand.seats.size(), 0);
    std::vector<bool> folded(hand.seats.size(), true);
    for (int player : order) {
        behind[player] = hand.seats[player].stack;
        folded[player] = false;
    }
    // What each player has in on the street as PHH replays it: a call there is a call of the
    // whole bet (or of the stack), whatever amount the history gives it.
    std::vector<HandAmount> street(hand.seats.size(), 0);
    for (const CHand::CPost& post : hand.posts)
        if (index.count(post.player)) {
            behind[post.player] -= post.amount;
            street[post.player] += CHandSteps::LiveAmount(hand, post);
        }
    auto bettingOver = [&] {
        int in = 0, able = 0;
        for (int player : order) {
            if (folded[player]) continue;
            ++in;
            if (behind[player] > 0) ++able;
        }
        return in >= 2 && able <= 1;
    };
    // The streets from which on nobody acts any more.
    std::size_t quiet = hand.streets.size();
    while (quiet > 0 && hand.streets[quiet - 1].actions.empty()) --quiet;
    for (std::size_t s = 0; s < hand.streets.size(); ++s) {
        const CHand::CStreet& played = hand.streets[s];
        if (!played.cards.empty()) {
            if (s >= quiet && bettingOver()) showdown();
            actions.push_back("d db " + Cards(played.cards));
            std::fill(street.begin(), street.end(), 0);
        }
        for (const CHand::CAction& action : played.actions) {
            if (!index.count(action.player)) continue;
            const int p = action.player;
            const std::string who = phhPlayer(p) + " ";
            const HandAmount bet = *std::max_element(street.begin(), street.end());
            // A history whose call falls short of the bet, or whose bet is more than the chips
            // left after it, is written as PHH can replay it: the call calls, and such a bet is
            // the player's all in.
            const HandAmount most = street[p] + std::max<HandAmount>(behind[p], 0);
            const HandAmount to = std::min(action.total, most);
            const bool raises = (action.kind == CHand::ActionKind::Bet || action.kind == CHand::ActionKind::Raise) &&
                                to > street[p] && to > bet;
            switch (action.kind) {
            case CHand::ActionKind::Fold:
                folded[p] = true;
                actions.push_back(who + "f");
                continue;
            case CHand::ActionKind::Check:
            case CHand::ActionKind::Call:
            case CHand::ActionKind::Bet:
            case CHand::ActionKind::Raise:
                if (raises) {
                    actions.push_back(who + "cbr " + number(to));
                    behind[p] -= to - street[p];
                    street[p] = to;
                } else {
                    actions.push_back(who + "cc");
                    const HandAmount called = std::min(std::max<HandAmount>(bet - street[p], 0), std::max<HandAmount>(behind[p], 0));
                    behind[p] -= called;
                    street[p] += called;
                }
                break;
            }
        }
    }
    showdown();

    const std::vector<CHandSteps::CStep> steps = CHandSteps::Replay(hand);
    const std::vector<HandAmount>& finishing = steps.back().stacks;
    std::vector<std::string> anteTexts, blindTexts, stackTexts, names, actionTexts, winnings, finishingTexts;
    std::vector<HandAmount> won(hand.seats.size(), 0);
    for (const CHand::CWinner& winner : hand.Winners())
        if (winner.player >= 0 && winner.player < static_cast<int>(won.size())) won[winner.player] = winner.amount;
    for (std::size_t i = 0; i < n; ++i) {
        const int player = order[i];
        anteTexts.push_back(number(antes[i]));
        blindTexts.push_back(number(blinds[i]));
        // A stack the history does not know is written as PHH writes it: inf.
        const bool unknown = hand.seats[player].stackUnknown;
        stackTexts.push_back(unknown ? "inf" : number(hand.seats[player].stack));
        names.push_back(Quoted(labels.Label(player)));
        winnings.push_back(number(won[player]));
        finishingTexts.push_back(unknown ? "inf" : number(finishing[player]));
    }

    std::string text;
    text += "variant = " + Quoted(*variant) + "\n";
    text += "antes = " + Array(anteTexts) + "\n";
    text += "blinds_or_straddles = " + Array(blindTexts) + "\n";
    if (hand.limit == CHand::Limit::FixedLimit) {
        text += "small_bet = " + number(hand.bigBlind) + "\n";
        text += "big_bet = " + number(2 * hand.bigBlind) + "\n";
    } else {
        text += "min_bet = " + number(std::max<HandAmount>(hand.bigBlind, 1)) + "\n";
    }
    text += "starting_stacks = " + Array(stackTexts) + "\n";
    text += "actions = [\n";
    for (const std::string& action : actions) text += "  " + Quoted(action) + ",\n";
    text += "]\n";
    text += "players = " + Array(names) + "\n";
    text += "winnings = " + Array(winnings) + "\n";
    text += "finishing_stacks = " + Array(finishingTexts) + "\n";
    if (hand.rake + hand.jackpot > 0) text += "_rake = " + number(hand.rake + hand.jackpot) + "\n";
    if (hand.seatCount > 0) text += "seat_count = " + std::to_string(hand.seatCount) + "\n";
    if (!anonymise) {
        std::vector<std::string> seats;
        for (int player : order) seats.push_back(std::to_string(hand.seats[player].seatNumber));
        text += "seats = " + Array(seats) + "\n";
        if (!hand.handId.empty()) {
            // A TOML integer has no leading zero; any other id is kept as text.
            const bool digits = hand.handId.size() < 19 && hand.handId.find_first_not_of("0123456789") == std::string::npos &&
                                (hand.handId[0] != '0' || hand.handId.size() == 1);
            text += "hand = " + (digits ? hand.handId : Quoted(hand.handId)) + "\n";
        }
        if (!hand.table.empty()) text += "table = " + Quoted(hand.table) + "\n";
        if (hand.tournament && !hand.tournamentId.empty()) text += "event = " + Quoted(hand.tournamentId) + "\n";
    }
    if (!hand.money.currency.empty()) text += "currency = " + Quoted(hand.money.currency) + "\n";
    if (!hand.money.symbol.empty()) text += "currency_symbol = " + Quoted(hand.money.symbol) + "\n";
    // A history read with a warning PHH refuses (a card dealt twice, on the board and in a hand)
    // would give a file no reader takes: say why instead.
    const CHandReadResult back = CHandReader::Read(text, "hand.phh");
    if (back.HasErrors()) {
        for (const CHandMessage& message : back.messages)
            if (message.severity == CHandMessage::Severity::Error) {
                error = "PHH would not read the hand back: " + message.text;
                return "";
            }
    }
    return text;
}

} // namespace potflow

#include "hands/HandLegality.h"

#include <algorithm>
#include <numeric>

namespace potflow {

namespace {

const char* StreetName(CHand::StreetKind kind)
{
    switch (kind) {
    case CHand::StreetKind::Preflop: return "before the flop";
    case CHand::StreetKind::Flop: return "on the flop";
    case CHand::StreetKind::Turn: return "on the turn";
    case CHand::StreetKind::River: return "on the river";
    }
    return "";
}

const char* ActionWord(CHand::ActionKind kind)
{
    switch (kind) {
    case CHand::ActionKind::Fold: return "fold";
    case CHand::ActionKind::Check: return "check";
    case CHand::ActionKind::Call: return "call";
    case CHand::ActionKind::Bet: return "bet";
    case CHand::ActionKind::Raise: return "raise";
    }
    return "action";
}

CHandLegality::CFault CheckCards(const CHand& hand)
{
    // Each card met so far with who holds it: a player's index, or -1 for the board. Cards dealt
    // are checked first; cards only shown at the showdown after them, and a clash of those is a
    // warning: a history may write a showdown wrong where the deal and the board are right.
    struct CHeld {
        CCard card;
        int player;
    };
    std::vector<CHeld> held;
    auto find = [&](const CCard& card) -> const CHeld* {
        for (const CHeld& h : held)
            if (h.card == card) return &h;
        return nullptr;
    };
    auto clash = [&](const CCard& card, const CHeld& first, int player, bool shown) {
        const std::string where = player < 0 ? "on the board" : (shown ? "shown by " : "dealt to ") + hand.seats[player].name;
        const std::string before = first.player < 0 ? "on the board" : "in the hand of " + hand.seats[first.player].name;
        if (first.player == player && player < 0)
            return CHandLegality::CFault{"the card " + card.ToString() + " is twice on the board", 0, !shown};
        return CHandLegality::CFault{"the card " + card.ToString() + " is " + where + " and " + before, 0, !shown};
    };
    // The cards known from the deal: a PHH hand deals every hand it names, a text history only
    // the hero's; the others are known from the showdown.
    auto fromDeal = [&](std::size_t p) { return hand.site == CHand::Site::Phh || static_cast<int>(p) == hand.hero; };
    for (std::size_t p = 0; p < hand.seats.size(); ++p) {
        if (!fromDeal(p)) continue;
        std::vector<CCard> own;
        for (const CCard& card : hand.seats[p].holeCards) {
            if (!card.Known() || std::find(own.begin(), own.end(), card) != own.end()) continue;
            own.push_back(card);
            if (const CHeld* first = find(card)) return clash(card, *first, static_cast<int>(p), false);
            held.push_back({card, static_cast<int>(p)});
        }
    }
    std::vector<CCard> board;
    for (const CHand::CStreet& street : hand.streets) {
        for (std::size_t i = 0; i < street.board.size(); ++i) {
            const CCard& card = street.board[i];
            if (!card.Known()) continue;
            for (std::size_t k = 0; k < i; ++k)
                if (street.board[k] == card) return clash(card, CHeld{card, -1}, -1, false);
            if (const CHeld* first = find(card); first && first->player >= 0) return clash(card, *first, -1, false);
            if (std::find(board.begin(), board.end(), card) == board.end()) board.push_back(card);
        }
    }
    for (const CCard& card : board) held.push_back({card, -1});
    for (std::size_t p = 0; p < hand.seats.size(); ++p) {
        std::vector<CCard> own = hand.seats[p].holeCards;
        for (const CHand::CShow& show : hand.showdown)
            if (show.player == static_cast<int>(p)) own.insert(own.end(), show.cards.begin(), show.cards.end());
        std::vector<CCard> done;
        for (const CCard& card : own) {
            if (!card.Known() || std::find(done.begin(), done.end(), card) != done.end()) continue;
            done.push_back(card);
            const CHeld* first = find(card);
            if (!first || first->player == static_cast<int>(p)) continue;
            return clash(card, *first, static_cast<int>(p), true);
        }
        if (!fromDeal(p))
            for (const CCard& card : done) held.push_back({card, static_cast<int>(p)});
    }
    return {};
}

} // namespace

CHandLegality::CFault CHandLegality::Check(const CHand& hand)
{
    const CFault cards = CheckCards(hand);
    if (cards && cards.refused) return cards;

    const std::size_t n = hand.seats.size();
    // The table's order: the turn passes from a seat to the next one that can act. A text history
    // numbers its seats round the table; PHH lists its players in the order of play, the button
    // last, whatever numbers its "seats" give them.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (hand.site != CHand::Site::Phh)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return hand.seats[a].seatNumber < hand.seats[b].seatNumber; });
    std::vector<std::size_t> place(n);
    for (std::size_t i = 0; i < n; ++i) place[order[i]] = i;

    // A player who never acts in the hand is not waited for (a player not dealt in, all-in from
    // the blinds, or one whose turn never came): only the players who act can be skipped.
    std::vector<bool> acts(n, false);
    for (const CHand::CStreet& street : hand.streets)
        for (const CHand::CAction& a : street.actions)
            if (a.player >= 0 && static_cast<std::size_t>(a.player) < n) acts[a.player] = true;

    std::vector<HandAmount> committed(n, 0); // over the hand, posts included: all-in once it reaches the stack
    for (const CHand::CPost& post : hand.posts)
        if (post.player >= 0 && static_cast<std::size_t>(post.player) < n) committed[post.player] += post.amount;
    std::vector<bool> folded(n, false), allIn(n, false);
    for (const CHand::CPost& post : hand.posts)
        if (post.player >= 0 && static_cast<std::size_t>(post.player) < n && post.allIn) allIn[post.player] = true;
    auto updateAllIn = [&](std::size_t p) {
        if (hand.seats[p].stack > 0 && committed[p] >= hand.seats[p].stack) allIn[p] = true;
    };
    for (std::size_t p = 0; p < n; ++p) updateAllIn(p);
    auto canAct = [&](std::size_t p) { return acts[p] && !folded[p] && !allIn[p]; };

    for (const CHand::CStreet& street : hand.streets) {
        if (street.actions.empty()) continue;
        // What each player has in on this street before acting on it (live blinds before the
        // flop), as the reader worked it out.
        std::vector<HandAmount> total(n, 0);
        std::vector<bool> seen(n, false), actedOnStreet(n, false);
        for (const CHand::CAction& a : street.actions) {
            if (a.player < 0 || static_cast<std::size_t>(a.player) >= n || seen[a.player]) continue;
            seen[a.player] = true;
            total[a.player] = a.total - a.amount;
        }
        HandAmount toMatch = *std::max_element(total.begin(), total.end());
        int previous = -1;
        for (const CHand::CAction& a : street.actions) {
            if (a.player < 0 || static_cast<std::size_t>(a.player) >= n) continue;
            const std::size_t p = static_cast<std::size_t>(a.player);
            const std::string& name = hand.seats[p].name;
            const std::string what = name + "'s " + ActionWord(a.kind) + " " + StreetName(street.kind);
            auto fault = [&](const std::string& why) { return CFault{what + " " + why, a.line, true}; };

            if (folded[p]) return fault("comes after " + name + " folded");
            const bool mayAct = !allIn[p]; // a history that has an all-in player act again is let be
            // Over when everyone who can act has acted and matched the bet.
            bool over = true;
            for (std::size_t q = 0; q < n; ++q)
                if (canAct(q) && (!actedOnStreet[q] || total[q] < toMatch)) over = false;
            if (over && mayAct) return fault("comes after the betting " + std::string(StreetName(street.kind)) + " was over");
            if (previous >= 0 && mayAct) {
                // Every player between the one before and this one must have been unable to act.
                for (std::size_t k = (place[previous] + 1) % n; k != place[p]; k = (k + 1) % n) {
                    const std::size_t q = static_cast<std::size_t>(order[k]);
                    if (canAct(q) && (!actedOnStreet[q] || total[q] < toMatch))
                        return fault("is out of turn: " + hand.seats[q].name + " was to act first");
                }
            }
            if (a.kind == CHand::ActionKind::Check && total[p] < toMatch)
                return fault("comes when there is a bet to call");

            actedOnStreet[p] = true;
            total[p] = std::max(total[p], a.total);
            toMatch = std::max(toMatch, total[p]);
            committed[p] += a.amount;
            if (a.kind == CHand::ActionKind::Fold) folded[p] = true;
            if (a.allIn) allIn[p] = true;
            updateAllIn(p);
            previous = static_cast<int>(p);
        }
    }
    return cards;
}

} // namespace potflow

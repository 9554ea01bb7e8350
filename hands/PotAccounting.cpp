#include "hands/PotAccounting.h"

#include <algorithm>

namespace potflow {

CPotAccounting::CResult CPotAccounting::Replay(const CHand& hand)
{
    CResult result;
    const int n = static_cast<int>(hand.seats.size());
    auto valid = [n](int p) { return p >= 0 && p < n; };
    result.committed.assign(n, 0);
    std::vector<bool> folded(n, false);
    std::vector<bool> involved(n, false);
    std::vector<HandAmount> dead(n, 0); // antes and dead blinds: in the pot, but never a bet to call
    std::vector<HandAmount> ante(n, 0);
    std::vector<bool> shortAnte(n, false);

    for (const CHand::CPost& post : hand.posts) {
        if (!valid(post.player)) continue;
        result.committed[post.player] += post.amount;
        involved[post.player] = true;
        switch (post.kind) {
        case CHand::PostKind::Ante:
        case CHand::PostKind::BigBlindAnte:
        case CHand::PostKind::ButtonAnte: {
            dead[post.player] += post.amount;
            ante[post.player] += post.amount;
            const HandAmount due = post.due > 0 ? post.due : hand.ante;
            if (post.allIn && post.amount < due) shortAnte[post.player] = true;
            break;
        }
        case CHand::PostKind::DeadBlind:
            dead[post.player] += post.amount;
            break;
        case CHand::PostKind::SmallAndBigBlind:
            if (hand.bigBlind > 0 && hand.bigBlind < post.amount) dead[post.player] += post.amount - hand.bigBlind;
            break;
        default:
            break;
        }
    }
    for (const CHand::CStreet& street : hand.streets) {
        for (const CHand::CAction& action : street.actions) {
            if (!valid(action.player)) continue;
            involved[action.player] = true;
            result.committed[action.player] += action.amount;
            if (action.kind == CHand::ActionKind::Fold) folded[action.player] = true;
        }
    }
    // What each put in beyond the dead money, before any bet went back: only the part of a bet
    // beyond everyone else's can go back uncalled.
    std::vector<HandAmount> bet(n, 0);
    for (int i = 0; i < n; ++i) bet[i] = result.committed[i] - std::min(dead[i], result.committed[i]);
    for (const CHand::CReturn& r : hand.returns) {
        if (r.inferred || !valid(r.player)) continue;
        if (r.amount > result.committed[r.player]) {
            result.problems.push_back("the uncalled bet returned to " + hand.seats[r.player].name +
                                      " is more than they put in");
            continue;
        }
        HandAmount others = 0;
        for (int i = 0; i < n; ++i)
            if (i != r.player) others = std::max(others, bet[i]);
        if (r.amount > bet[r.player] - others)
            result.problems.push_back("the uncalled bet returned to " + hand.seats[r.player].name +
                                      " is more than anyone else left unmatched");
        result.committed[r.player] -= r.amount;
        result.returns.push_back(r);
    }

    // A bet nobody could match goes back: the player who bet most, beyond what anyone else bet.
    // Dead money (antes, dead blinds) is nobody's bet. Histories from before uncalled bets were
    // written leave this to the reader.
    int top = -1;
    HandAmount most = 0, second = 0;
    for (int i = 0; i < n; ++i) {
        const HandAmount c = result.committed[i] - std::min(dead[i], result.committed[i]);
        if (c > most) {
            second = most;
            most = c;
            top = i;
        } else if (c > second) {
            second = c;
        }
    }
    if (top >= 0 && most > second && !folded[top]) {
        result.returns.push_back({top, most - second, true});
        result.committed[top] -= most - second;
    }

    // Antes are dead money: nobody matches them, and they go to the main pot whoever posted them
    // and whatever their sizes. Only a player all-in for less than the ante asked of him contends
    // for no more of each ante than his own: his ante alone makes a pot of its own, below the rest.
    auto contends = [&](int i) { return involved[i] && !folded[i] && hand.seats[i].dealtIn; };
    std::vector<HandAmount> anteIn(n, 0), live(n, 0);
    for (int i = 0; i < n; ++i) {
        anteIn[i] = std::min(ante[i], result.committed[i]);
        live[i] = result.committed[i] - anteIn[i];
    }
    std::vector<HandAmount> shortLevels;
    for (int i = 0; i < n; ++i)
        if (contends(i) && shortAnte[i]) shortLevels.push_back(anteIn[i]);
    std::sort(shortLevels.begin(), shortLevels.end());
    shortLevels.erase(std::unique(shortLevels.begin(), shortLevels.end()), shortLevels.end());
    HandAmount previous = 0;
    for (HandAmount level : shortLevels) {
        CHand::CPot pot;
        for (int i = 0; i < n; ++i) {
            pot.amount += std::min(anteIn[i], level) - std::min(anteIn[i], previous);
            if (contends(i) && (!shortAnte[i] || anteIn[i] >= level)) pot.eligible.push_back(i);
        }
        previous = level;
        result.pots.push_back(std::move(pot));
    }
    HandAmount antesLeft = 0;
    for (int i = 0; i < n; ++i) antesLeft += std::max<HandAmount>(0, anteIn[i] - previous);

    // The live money: a pot for each stack a contender is all-in for. The antes left over belong
    // to the first of them; a player all-in on the ante alone keeps a pot of just those antes.
    std::vector<HandAmount> levels;
    for (int i = 0; i < n; ++i)
        if (contends(i) && !shortAnte[i]) levels.push_back(live[i]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (!levels.empty() && levels.front() == 0 && levels.size() > 1 && antesLeft == 0) levels.erase(levels.begin());

    previous = 0;
    bool first = true;
    for (HandAmount level : levels) {
        CHand::CPot pot;
        if (first) pot.amount = antesLeft;
        first = false;
        for (int i = 0; i < n; ++i) {
            const HandAmount c = live[i];
            pot.amount += std::min(c, level) - std::min(c, previous);
            if (contends(i) && !shortAnte[i] && c >= level) pot.eligible.push_back(i);
        }
        previous = level;
        result.pots.push_back(std::move(pot));
    }
    HandAmount above = first ? antesLeft : 0;
    for (int i = 0; i < n; ++i) above += std::max<HandAmount>(0, live[i] - previous);
    if (above > 0 || result.pots.empty()) {
        if (result.pots.empty()) result.pots.emplace_back();
        result.pots.back().amount += above;
    }
    for (std::size_t k = 0; k < result.pots.size(); ++k)
        result.pots[k].name = k == 0 ? "Main pot" : "Side pot-" + std::to_string(k);

    for (HandAmount c : result.committed) result.total += c;
    return result;
}

// Replaces the hand's pots and returns with the worked-out ones, but keeps a stated total, since
// the history is taken at its word there.
std::vector<std::string> CPotAccounting::Apply(CHand& hand)
{
    CResult r = Replay(hand);
    std::vector<std::string> warnings = r.problems;
    const CMoneyFormat& m = hand.money;

    // Stated pot figures (after rake) are kept beside the worked-out ones, by position.
    const std::vector<CHand::CPot> stated = hand.pots;
    for (std::size_t k = 0; k < stated.size() && k < r.pots.size(); ++k) {
        r.pots[k].statedAmount = stated[k].statedAmount;
        if (!stated[k].name.empty()) r.pots[k].name = stated[k].name;
    }
    if (!stated.empty() && stated.size() != r.pots.size())
        warnings.push_back("the history names " + std::to_string(stated.size()) + " pots where the actions make " +
                           std::to_string(r.pots.size()));
    hand.pots = std::move(r.pots);
    hand.returns = std::move(r.returns);
    hand.computedPot = r.total;

    if (hand.totalStated) {
        if (hand.totalPot != r.total)
            warnings.push_back("the total pot " + m.Format(hand.totalPot) + " differs from the " + m.Format(r.total) +
                               " the actions put in; the stated total is kept");
    } else {
        hand.totalPot = r.total;
    }

    for (CHand::CCollection& c : hand.collections) {
        // Checked against the new pots, so it must follow their assignment above. -1 detaches the
        // collection from a pot that does not exist, and its amount still counts below.
        if (c.pot >= static_cast<int>(hand.pots.size())) {
            warnings.push_back(hand.seats[c.player].name + " collects from a side pot the actions do not make");
            c.pot = -1;
        }
    }
    if (!hand.collections.empty()) {
        // Each run of the board shares the one pot out again.
        HandAmount collected = 0;
        for (const CHand::CCollection& c : hand.collections) collected += c.amount;
        const HandAmount expected = hand.totalPot - hand.rake - hand.jackpot;
        if (collected != expected)
            warnings.push_back("the players collect " + m.Format(collected) + " where the total pot less rake and fees is " +
                               m.Format(expected));
    }
    return warnings;
}

} // namespace potflow

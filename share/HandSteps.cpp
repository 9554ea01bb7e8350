/*
 * Replays a hand into a list of snapshots. One running state is updated by each post, action and
 * street, and a copy of it is appended after every change worth showing. Bets gather in front of
 * the players during a street; closing the street gives back the uncalled part and clears them.
 * The order is fixed: starting stacks, posts, streets, showdown, then the result. Records naming a
 * player outside the seats are skipped.
 */
#include "share/HandSteps.h"

#include "hands/PotAccounting.h"

#include <algorithm>

namespace potflow {

HandAmount CHandSteps::LiveAmount(const CHand& hand, const CHand::CPost& post)
{
    switch (post.kind) {
    case CHand::PostKind::SmallBlind:
    case CHand::PostKind::BigBlind:
    case CHand::PostKind::Straddle:
    case CHand::PostKind::ExtraBlind:
        return post.amount;
    // With a big blind of 100, a post of 150 counts 100 and leaves 50 dead, while a short post of
    // 80 counts in full. If the big blind is not known (0), the whole post counts.
    case CHand::PostKind::SmallAndBigBlind:
        // The big blind of the two counts; the small one is dead.
        return hand.bigBlind > 0 ? std::min(post.amount, hand.bigBlind) : post.amount;
    case CHand::PostKind::Ante:
    case CHand::PostKind::BigBlindAnte:
    case CHand::PostKind::ButtonAnte:
    case CHand::PostKind::DeadBlind:
        return 0;
    }
    return 0;
}

std::vector<CHandSteps::CStep> CHandSteps::Replay(const CHand& hand)
{
    const int n = static_cast<int>(hand.seats.size());
    auto valid = [n](int p) { return p >= 0 && p < n; };
    std::vector<CStep> steps;
    CStep state;
    state.stacks.resize(n);
    for (int i = 0; i < n; ++i) state.stacks[i] = hand.seats[i].stack;
    state.bets.assign(n, 0);
    state.folded.assign(n, false);
    // A seat that was not dealt in starts as folded.
    for (int i = 0; i < n; ++i) state.folded[i] = !hand.seats[i].dealtIn;
    steps.push_back(state);

    // Only builds the copy; the caller adds the details and appends it. The state must be changed
    // first, as the step shows what holds afterwards. Post, action, cards and amount are never set
    // in the state, so nothing leaks from one step into the next.
    auto push = [&](CStep::Kind kind, int player) {
        CStep step = state;
        step.kind = kind;
        step.player = player;
        return step;
    };

    for (const CHand::CPost& post : hand.posts) {
        if (!valid(post.player)) continue;
        state.stacks[post.player] -= post.amount;
        // The stack and the pot move by the whole post, the bet only by its live part, so an ante
        // reaches the pot without lying in front of the player.
        state.bets[post.player] += LiveAmount(hand, post);
        state.pot += post.amount;
        CStep step = push(CStep::Kind::Post, post.player);
        step.post = post;
        steps.push_back(step);
    }

    // At the close of a street the part of the largest bet that nobody matched goes back, as far as
    // the hand's accounting returns it (a history that goes on past a bet nobody called keeps it in).
    std::vector<HandAmount> toReturn(n, 0);
    for (const CHand::CReturn& back : CPotAccounting::Replay(hand).returns)
        if (valid(back.player)) toReturn[back.player] += back.amount;
    // Finds the largest bet and the second largest. Bets of 100, 300 and 50 give 300 and 100, so
    // at most 200 goes back, limited by what toReturn still holds for that player. A tie leaves
    // nothing to return.
    auto closeStreet = [&] {
        int top = -1;
        HandAmount second = 0;
        for (int i = 0; i < n; ++i) {
            if (top < 0 || state.bets[i] > state.bets[top]) {
                if (top >= 0) second = std::max(second, state.bets[top]);
                top = i;
            } else {
                second = std::max(second, state.bets[i]);
            }
        }
        const HandAmount back = top >= 0 ? std::min(state.bets[top] - second, toReturn[top]) : 0;
        if (back > 0) {
            toReturn[top] -= back;
            state.stacks[top] += back;
            state.bets[top] -= back;
            state.pot -= back;
            CStep step = push(CStep::Kind::Return, top);
            step.amount = back;
            steps.push_back(step);
        }
        // Cleared after the return step is stored, so that step still shows the matched bets.
        std::fill(state.bets.begin(), state.bets.end(), 0);
    };

    bool started = false;
    for (const CHand::CStreet& street : hand.streets) {
        if (!street.cards.empty()) {
            // An opening preflop street does not close anything, because the blinds already posted
            // are its first bets.
            if (started || street.kind != CHand::StreetKind::Preflop) closeStreet();
            state.street = street.kind;
            state.run = street.run;
            state.board = street.board;
            CStep step = push(CStep::Kind::Board, -1);
            step.cards = street.cards;
            steps.push_back(step);
        } else if (street.kind != CHand::StreetKind::Preflop && !street.actions.empty()) {
            closeStreet();
            state.street = street.kind;
            state.run = street.run;
        }
        started = true;
        for (const CHand::CAction& action : street.actions) {
            if (!valid(action.player)) continue;
            state.stacks[action.player] -= action.amount;
            state.bets[action.player] += action.amount;
            state.pot += action.amount;
            if (action.kind == CHand::ActionKind::Fold) state.folded[action.player] = true;
            CStep step = push(CStep::Kind::Action, action.player);
            step.action = action;
            steps.push_back(step);
        }
    }
    // The last street has no successor to close it, and an uncalled bet must be back before the
    // winners are paid.
    closeStreet();

    if (!hand.showdown.empty()) {
        state.shown = true;
        steps.push_back(push(CStep::Kind::Showdown, -1));
    }
    for (const CHand::CWinner& winner : hand.Winners()) {
        if (!valid(winner.player)) continue;
        state.stacks[winner.player] += winner.amount;
        state.pot -= winner.amount;
    }
    // What the winners did not take is the rake, which leaves the table.
    state.pot = 0;
    // Always the last step: CPhhWriter::Write takes the finishing stacks from steps.back().
    steps.push_back(push(CStep::Kind::Result, -1));
    return steps;
}

} // namespace potflow

/*
 * Works out the figures of one decision in a single pass: first pot, call and stacks from the step
 * before the action, then, if asked for, the equity. The second part builds a calculator request
 * with the actor as first player and each opponent still in after him, as known cards or as a
 * weighted range. Whatever prevents the equity ends At early with the reason in noEquity, while
 * the figures already worked out stay valid.
 */
#include "app/DecisionFigures.h"

#include "equity/FastEvaluator.h"
#include "equity/HandEquity.h"
#include "equity/Range.h"

#include <algorithm>

namespace potflow {

CDecisionFigures::CDecision CDecisionFigures::At(const CHand& hand, const std::vector<CHandSteps::CStep>& steps,
                                                 int step, const std::map<int, std::string>& ranges, bool withEquity)
{
    CDecision decision;
    // Step 0 has no step before it to read the state from. The result then keeps actor at -1,
    // which tells the caller that there is no decision.
    if (step <= 0 || step >= static_cast<int>(steps.size())) return decision;
    const CHandSteps::CStep& now = steps[static_cast<std::size_t>(step)];
    const CHandSteps::CStep& before = steps[static_cast<std::size_t>(step - 1)];
    const int actor = now.player;
    const int n = static_cast<int>(before.stacks.size());
    if (actor < 0 || actor >= n) return decision;
    decision.actor = actor;
    decision.pot = before.pot;

    // The actor check above ensures at least one seat; bets and folded are indexed by the same
    // seats as stacks and must be as long.
    const HandAmount top = *std::max_element(before.bets.begin(), before.bets.end());
    // With a top bet of 300, 100 already bet and 150 behind, the difference of 200 is cut to 150,
    // an all-in call.
    decision.toCall = std::clamp<HandAmount>(top - before.bets[actor], 0, before.stacks[actor]);
    // The pot already holds the bets, so a call of 100 into 300 gives 100 / 400 = 0.25.
    if (decision.toCall > 0) decision.potOdds = double(decision.toCall) / double(decision.pot + decision.toCall);

    // What the deepest other player can still put in beyond the actor's bet: an all-in in front
    // of the actor counts for what he has bet more than the actor.
    HandAmount deepest = 0;
    for (int i = 0; i < n; ++i) {
        if (i == actor || before.folded[i]) continue;
        // An opponent with 500 behind and 200 bet, against the actor's bet of 100, counts for 600;
        // if the actor has 400 behind, the effective stack becomes 400.
        deepest = std::max(deepest, before.stacks[i] + before.bets[i] - before.bets[actor]);
        decision.opponents.push_back(i);
    }
    decision.effective = std::clamp<HandAmount>(deepest, 0, before.stacks[actor]);
    if (decision.pot > 0) decision.spr = double(decision.effective) / double(decision.pot);

    if (!withEquity || decision.opponents.empty()) return decision;
    CEquityCalculator::CRequest request;
    if (!CHandEquity::GameOf(hand, request.game)) {
        decision.noEquity = "no equity for this game";
        return decision;
    }
    CEquityCalculator::CHoleCards mine;
    if (!CHandEquity::HoleCards(hand, actor, mine)) {
        decision.noEquity = "the actor's cards are not known";
        return decision;
    }
    // One bit per card index, for the actor's cards and the board, so that Combinations can leave
    // out hands using a card already seen.
    std::uint64_t seen = 0;
    for (int i = 0; i < mine.count; ++i) seen |= 1ull << mine.cards[static_cast<std::size_t>(i)];
    for (const CCard& card : before.board)
        if (const int index = CFastEvaluator::Index(card); index >= 0) {
            request.board.push_back(index);
            seen |= 1ull << index;
        }
    // The actor must go in first: his share is read back with players.front().
    request.players.push_back({mine});
    for (int opponent : decision.opponents) {
        CEquityCalculator::CHoleCards theirs;
        if (CHandEquity::HoleCards(hand, opponent, theirs)) {
            request.players.push_back({theirs});
            continue;
        }
        const auto range = ranges.find(opponent);
        // A range combination holds exactly two cards, so in other games a written range is not
        // used and an opponent without shown cards ends the equity.
        const bool twoCards = request.game == EquityGame::Holdem || request.game == EquityGame::ShortDeck;
        std::optional<CRange> parsed;
        if (range != ranges.end() && twoCards) parsed = CRange::Parse(range->second);
        if (!parsed) {
            decision.noEquity = "\"" + hand.seats[opponent].name + "\" showed no cards and has no range";
            return decision;
        }
        std::vector<CEquityCalculator::CHoleCards> combinations;
        for (const CRange::CCombination& c : parsed->Combinations(seen)) {
            if (!CFastEvaluator::InDeck(request.game, c.first) || !CFastEvaluator::InDeck(request.game, c.second)) continue;
            CEquityCalculator::CHoleCards hole;
            // The last two entries are only filler; count tells that two cards are held.
            hole.cards = {c.first, c.second, 0, 0};
            hole.count = 2;
            hole.weight = c.weight;
            combinations.push_back(hole);
        }
        if (combinations.empty()) {
            decision.noEquity = "the range of \"" + hand.seats[opponent].name + "\" holds no hand left";
            return decision;
        }
        request.players.push_back(std::move(combinations));
    }
    const CEquityCalculator::CResult result = CEquityCalculator::Calculate(request);
    if (!result.error.empty() || result.players.empty()) {
        decision.noEquity = result.error.empty() ? "no equity" : result.error;
        return decision;
    }
    decision.hasEquity = true;
    decision.equity = result.players.front();
    decision.exact = result.exact;
    return decision;
}

} // namespace potflow

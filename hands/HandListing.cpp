/*
 * Condenses one hand into the brief record a list shows, copying its labels and working out each
 * winner's net result from the chips that player put in.
 */
#include "hands/HandListing.h"

namespace potflow {

CHandListing CHandListing::Of(const CHand& hand, int number)
{
    CHandListing l;
    l.number = number;
    l.handId = hand.handId;
    l.time = hand.time;
    l.table = hand.table;
    l.stakes = hand.stakesText;
    l.totalPot = hand.totalPot;
    l.money = hand.money;
    if (hand.hero >= 0) {
        l.hero = hand.seats[hand.hero].name;
        l.heroCards = hand.seats[hand.hero].holeCards;
    }
    // What each player put in: posts and bets, less what came back uncalled.
    std::vector<HandAmount> in(hand.seats.size(), 0);
    // An index outside the seats is skipped, so such an entry counts towards no player's sum.
    auto add = [&](int player, HandAmount amount) {
        if (player >= 0 && player < static_cast<int>(in.size())) in[static_cast<std::size_t>(player)] += amount;
    };
    for (const CHand::CPost& p : hand.posts) add(p.player, p.amount);
    for (const CHand::CStreet& s : hand.streets)
        for (const CHand::CAction& a : s.actions) add(a.player, a.amount);
    for (const CHand::CReturn& r : hand.returns) add(r.player, -r.amount);
    // With 2 posted, 18 added by actions and 10 returned, a player has 10 in, so collecting 25
    // gives a net of 15.
    for (const CHand::CWinner& w : hand.Winners())
        l.winners.push_back({hand.seats[w.player].name, w.amount, w.amount - in[static_cast<std::size_t>(w.player)]});
    return l;
}

} // namespace potflow

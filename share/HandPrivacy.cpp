/*
 * Copies a hand, swaps the players' names for seat labels and empties the fields that identify it.
 */
#include "share/HandPrivacy.h"

#include "share/SeatLabels.h"

namespace potflow {

CHand CHandPrivacy::Anonymised(const CHand& hand)
{
    CHand copy = hand;
    // The labels are made from the original hand, not the changing copy.
    const CSeatLabels labels(hand, true);
    for (std::size_t i = 0; i < copy.seats.size(); ++i) copy.seats[i].name = labels.Label(static_cast<int>(i));
    copy.handId.clear();
    copy.tournamentId.clear();
    copy.tournamentLevel.clear();
    copy.table.clear();
    copy.time.clear();
    return copy;
}

} // namespace potflow

#pragma once
// CHandDrawOptions: the user's choices for how a hand is drawn.

namespace potflow {

struct CHandDrawOptions {
    // Every amount as big blinds ("2.5bb": at most one decimal, no trailing zeros).
    bool bigBlinds = false;
    // Positions instead of names, and "Hero" for the hero.
    bool anonymise = false;
    // Consecutive folds as one box naming every player who folded; else one box each.
    bool foldRuns = false;
};

} // namespace potflow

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
    // The compact layout for forum posts, 800 pixels wide; else the wide one, on the editor's
    // paper, which stays the default: a hand reads left to right as it was played, each street on
    // one line, with the player boxes linked to the first street.
    bool compact = false;
    // At each all-in, the exact equities of the players still in whose cards are all known, in the
    // all-in's box: "AhKh 43 % · QdQc 57 %".
    bool allInEquities = true;
};

} // namespace potflow

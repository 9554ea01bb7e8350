#pragma once
// CEquityCalculator: how often each of several hands wins, ties and what share of the pot it takes
// over the rest of the board.
//
// Each player holds one hand or a range of them (weighted). Where counting every deal takes no
// more than `exactLimit` deals (the boards times the combinations of the players' hands), every one
// is counted and the result is exact. Otherwise, which only a range against a range needs, deals
// are drawn at random (the same ones on every run) until each equity's standard error is below
// `targetError`, and that error is part of the result.

#include "equity/EquityGame.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace potflow {

class CEquityCalculator {
public:
    struct CHoleCards {
        std::array<int, 4> cards{}; // card numbers as CFastEvaluator numbers them
        int count = 0;              // 2, or 4 in Omaha
        double weight = 1;
    };
    struct CRequest {
        EquityGame game = EquityGame::Holdem;
        // One list of hands per player: one hand, or the combinations of a range.
        std::vector<std::vector<CHoleCards>> players;
        std::vector<int> board; // 0 to 5 cards
        std::vector<int> dead;  // cards out of play: mucked, burnt, seen elsewhere
        std::uint64_t exactLimit = 150'000'000;
        double targetError = 0.001; // a share: 0.001 is a tenth of a per cent
        std::uint64_t maxSamples = 50'000'000;
        std::uint64_t seed = 0x5EED0F9071ull;
    };
    struct CShare {
        double win = 0;    // the whole pot alone (in hi/lo, both halves)
        double tie = 0;    // a part of the pot
        double equity = 0; // the share of the pot on average
        double error = 0;  // the standard error of the equity; 0 when exact
    };
    struct CResult {
        std::vector<CShare> players;
        bool exact = true;
        std::uint64_t deals = 0; // boards counted (times the hands' combinations), or deals drawn
        std::string error;       // why there is no result, e.g. a card dealt twice
    };

    static CResult Calculate(const CRequest& request);

    // The number of ways to choose k of n.
    static std::uint64_t Choose(int n, int k);
};

} // namespace potflow

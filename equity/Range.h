#pragma once
// CRange: the two-card hands a player may hold, each with a weight from 0 to 1, read from the
// notation players write:
//
//   QQ          a pair: its 6 combinations        AKs / AKo / AK   suited 4, offsuit 12, both 16
//   22+         the pair and every higher pair    TT-77            the pairs from one to the other
//   A2s+        the second card moves up to one below the first: A2s, A3s ... AKs
//   QJs-Q9s     the same first card, the second from one end to the other
//   AhKh        one combination
//   AKo:0.5     a weight from 0 to 1              KK@50            a weight in per cent
//
// Items are separated by commas (or blanks). "+" on two different ranks moves the lower card only,
// so "T9s+" is T9s alone and "KQo+" KQo alone. A later item sets the weight of hands it repeats.
//
// The 13 x 13 grid players draw a range in is data here: row and column 0 are aces, pairs on the
// diagonal, suited hands above it (row the higher card) and offsuit hands below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CRange {
public:
    static constexpr int kCombinations = 1326;

    struct CCombination {
        int first = 0;  // card numbers as CFastEvaluator numbers them, first the higher
        int second = 0;
        double weight = 1;
    };
    struct CCell {
        std::string label;      // "AKs", "QQ", "T9o"
        int combinations = 0;   // 6, 4 or 12: the cell's hands without regard to cards seen
        double weight = 0;      // the mean weight of the cell's combinations
        double count = 0;       // the cell's weighted combinations not blocked by cards seen
    };

    // Nothing when the text is not this notation; then `error` (when given) names the first item
    // that is not, and why.
    static std::optional<CRange> Parse(std::string_view text, std::string* error = nullptr);

    double Weight(int cardA, int cardB) const { return m_weights[Index(cardA, cardB)]; }
    void SetWeight(int cardA, int cardB, double weight) { m_weights[Index(cardA, cardB)] = weight; }

    // The combinations of positive weight that use none of the cards in `seen` (a bit per card
    // number), higher card first.
    std::vector<CCombination> Combinations(std::uint64_t seen = 0) const;
    // Their weights summed: a pair counts 6, a suited hand 4, an offsuit one 12, less those the cards
    // seen block.
    double CombinationCount(std::uint64_t seen = 0) const;
    // The count as a share of all 1,326 two-card hands, in per cent.
    double Percent(std::uint64_t seen = 0) const { return 100.0 * CombinationCount(seen) / kCombinations; }

    // The grid: row and column 0 are aces, 12 deuces.
    static std::string CellLabel(int row, int column);
    CCell Cell(int row, int column, std::uint64_t seen = 0) const;
    // Every combination of a cell at one weight (a painted cell of the grid).
    void SetCell(int row, int column, double weight);

    // The range in the notation, cell by cell: runs of pairs up to aces as "TT+", other runs of pairs
    // and of hands with the same first card and kind as spans ("A5s-A2s", "KJo+"), a weight other
    // than 1 after ":". A cell whose combinations differ in weight is written combination by
    // combination. Parse reads it back as the same range.
    std::string ToText() const;

private:
    static int Index(int a, int b)
    {
        if (a < b) std::swap(a, b);
        return a * (a - 1) / 2 + b;
    }

    std::array<float, kCombinations> m_weights{};
};

} // namespace potflow

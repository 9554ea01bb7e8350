#pragma once
// CRangeGrid: a player's range drawn as the 13 x 13 grid players read ranges in: aces first, the
// pairs on the diagonal, the suited hands above it (row the higher card), the offsuit hands below;
// each cell shaded by the weight of its hands, under it the count of combinations and their share of
// all 1,326 two-card hands.
//
// Reading the notation ("22+, A2s+, KTo+") belongs to the equity engine, above this folder: the
// program gives the grid its reader once, at start. Without one, or for a text that is not the
// notation, a Range row stays the text it is.

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <array>
#include <string>

namespace potflow {

class CDrawingSurface;

class CRangeGrid {
public:
    struct CData {
        std::array<float, 169> weights{}; // row by row, row and column 0 the aces
        double combinations = 0;          // weighted, of 1,326
        double percent = 0;
    };
    using Reader = bool (*)(const std::string& text, CData& data);

    static void SetReader(Reader reader);
    // False without a reader, for an empty text or one that is not the notation.
    static bool Read(const std::string& text, CData& data);

    // A cell's label: "AA", "AKs" above the diagonal, "AKo" below.
    static std::string CellLabel(int row, int column);

    // The grid's size in paper units at zoom 1: 13 cells of kCellWidth x kCellHeight and the line
    // of the count below them.
    static constexpr int kCellWidth = 18;
    static constexpr int kCellHeight = 13;
    static constexpr int kSummaryHeight = 14;
    static CSize Size() { return {13 * kCellWidth, 13 * kCellHeight + kSummaryHeight}; }
    // "78 combinations, 5.9 % of 1,326".
    static std::string Summary(const CData& data);
    // The colour of a cell of that weight: white for none, the range's colour for all.
    static COLORREF Shade(double weight);

    // Draws the grid and its count with its top left corner at `origin`, at the zoom, labels in the
    // font face given.
    static void Draw(CDrawingSurface& dc, CPoint origin, const CData& data, double zoom, const std::string& face);
};

} // namespace potflow

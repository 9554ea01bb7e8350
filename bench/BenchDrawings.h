#pragma once
// Drawings of a chosen size for the benchmarks, as the lines of a drawing file, and the loading of
// such lines the way the document opens a file.

#include <string>
#include <vector>

namespace potflow {
class CUMLEntityContainer;
}

namespace potflow::bench {

// A row of `boxes` street boxes (176 x 64, 240 apart), each joined to the next by a straight link
// from its right side to the next one's left side. With `ring`, one more link, bent three times,
// runs from the bottom of the last box back to the bottom of the first, so that there are as many
// links as boxes. Boxes are named 1 ... boxes, segments follow on. The paper line comes first.
std::vector<std::string> RowOfBoxes(int boxes, bool ring);

// The hand book: `hands` hands on a grid of `columns`, each a player, PREFLOP, RAISE, CALL and FLOP
// box in a row, alternately 0 and 96 lower, each joined to the next by a Z-shaped link of three
// segments attached 24 below the boxes' tops: 5 boxes and 12 segments a hand. The paper line comes
// first and holds every hand.
std::vector<std::string> HandBook(int hands, int columns = 10);

// The lines as the bytes of a drawing file: 16-bit little-endian, each line ended by CR LF.
std::string AsFileBytes(const std::vector<std::string>& lines);

// Opens the bytes as the document does: the paper line to the container, every other line to the
// type factory, lines nobody accepts skipped.
void Open(CUMLEntityContainer& drawing, const std::string& bytes);

} // namespace potflow::bench

#pragma once
// Properties that must hold for any drawing file and any entity line, whatever bytes they are made
// of. The fuzz targets hand them the fuzzer's inputs; the replay test hands them the seed corpus and
// fixed mutations of it, so that the ordinary test run keeps them too.
//
// Each check returns "" when everything held, else a description of the first thing that broke.
// Every check starts from the same program-wide state (name and group counters at 0, default link
// settings), so one input always gives the same answer.

#include <string>
#include <string_view>

namespace potflow::fuzz {

// Faults the checks have found that are reported and not yet repaired. A check told to tolerate one
// steps round it, so that it keeps looking for other faults instead of stopping at the known one
// every time; by default every check is strict.
constexpr unsigned kFaultColourAboveIntRange = 1; // (repaired) a colour above 0x7fffffff was written
                                                  // unsigned and read back cut to 0x7fffffff
constexpr unsigned kFaultBoxesGrow = 2;           // (repaired) notes, labels and picture boxes took a minimum
                                                  // size worked out part-way through a copy or a
                                                  // read, before their rectangle, title or point
                                                  // size are in place, and come out larger: a copy
                                                  // taller than its original, a line read back
                                                  // wider than it was written
constexpr unsigned kFaultHugeNumbers = 4;         // (repaired) coordinates beyond the int range
                                                  // made a label recurse without end; coordinates,
                                                  // offsets and font heights near it overflowed
                                                  // int sums in sizing and drawing. Tolerated,
                                                  // inputs with such numbers are passed over
constexpr unsigned kAllKnownFaults = 0;
void SetToleratedFaults(unsigned faults);

// Installs every entity type and a shell with a screen to measure text on, as the running program
// has them. Call once before the first check; calling it again does no harm.
void PrepareChecks();

// The bytes are a drawing file (16-bit little-endian text), opened exactly as the program opens
// one. Then:
//   - saving it and opening the saved bytes gives a drawing that saves to the same bytes, and
//     holds as many entities;
//   - a snapshot, a move of every box with its links following, the removal of loose links and
//     undo give back the drawing as it was, links joined to the same entities;
//   - while boxes move, every segment that was horizontal or vertical stays so;
//   - after loose links are removed, every link has a box at both ends, and removing them again
//     removes nothing;
//   - every entity of the restored drawing can be drawn, at two zoom factors.
// Numbers are written with six decimals, so two saves may differ in the sixth decimal of a number
// read with more; and a line with a field "uml_note" cannot be read back as written (the line
// splitter keeps the rest of such a line whole). Neither counts as a fault.
std::string CheckDocument(std::string_view bytes);

// The bytes are the text of one entity line (UTF-8; invalid sequences and line ends are made what
// a file could hold). Every entity class is offered the line:
//   - a class that refuses it is left exactly as it was;
//   - at most one class accepts it, and its line then starts with its own type word;
//   - the accepted entity's line is accepted by a new entity of the same class, which writes it
//     back unchanged;
//   - a copy of the entity writes the same line, apart from its new name and the group number,
//     which copies do not take.
std::string CheckEntityLine(std::string_view text);

} // namespace potflow::fuzz

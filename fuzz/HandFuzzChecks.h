#pragma once
// Properties that must hold for any bytes offered as a hand history file. The fuzz targets of the
// readers hand them the fuzzer's inputs; the replay test hands them the seed corpus and fixed
// mutations of it. Each check returns "" when everything held, else the first thing that broke.

#include <string>
#include <string_view>

namespace potflow::fuzz {

// The bytes are read and listed as the program does. Then:
//   - reading the same bytes again gives the same hands and messages;
//   - listing gives one entry per hand found, read or refused, with the same ids and totals;
//   - every message names the file, and every error a hand or the file as a whole;
//   - every player, pot and collection refers to a seat of its hand; no amount is negative;
//   - the pots add up to the pot worked out, each eligible player put chips in and did not fold;
//   - the total pot written in the hand's money format reads back as the same amount.
std::string CheckHandFile(std::string_view bytes);

} // namespace potflow::fuzz

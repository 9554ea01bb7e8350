#pragma once
// CHandLayoutSource: which hand of a file a drawing is made of. The readers keep the hands they
// could read and report each one they could not with its number; a hand is asked for by its number
// in the file (from 1), counting both.

#include "hands/HandReader.h"

#include <string>
#include <vector>

namespace potflow {

class CHandLayoutSource {
public:
    // The hands of the file, read or not.
    static int CountHands(const CHandReadResult& result);
    // The hand with that number; null, with one line naming the file and the hand, when there is
    // none or it could not be read.
    static const CHand* Pick(const CHandReadResult& result, int number, const std::string& file, std::string& error);
    // The warnings the reader gave about that hand (and about the file as a whole).
    static std::vector<CHandMessage> WarningsOf(const CHandReadResult& result, int number);
};

} // namespace potflow

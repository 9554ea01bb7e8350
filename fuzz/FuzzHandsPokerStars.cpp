// Fuzz target of the PokerStars reader; seeds in fuzz/corpus/hands-pokerstars.
// Other clients that write PokerStars' layout are read by the same reader.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size,
                                           {potflow::HandFormat::PokerStars, potflow::HandFormat::StarsLayout});
}

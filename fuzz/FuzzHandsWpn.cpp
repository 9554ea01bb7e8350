// Fuzz target of the WPN reader; seeds in fuzz/corpus/hands-wpn.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size, {potflow::HandFormat::Wpn});
}

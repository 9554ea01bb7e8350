// Fuzz target of the 888poker reader; seeds in fuzz/corpus/hands-888poker.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size, {potflow::HandFormat::Pacific888});
}

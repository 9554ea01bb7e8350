// Fuzz target of the iPoker reader; seeds in fuzz/corpus/hands-ipoker.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size, {potflow::HandFormat::IPoker});
}

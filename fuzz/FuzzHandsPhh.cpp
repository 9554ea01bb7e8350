// Fuzz target of the PHH reader; seeds in fuzz/corpus/hands-phh.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size, {potflow::HandFormat::Phh});
}

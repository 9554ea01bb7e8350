// Fuzz target of the Entraction reader; seeds in fuzz/corpus/hands-entraction.

#include "fuzz/HandFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return potflow::fuzz::RunHandFileCheck(data, size, {potflow::HandFormat::Entraction});
}

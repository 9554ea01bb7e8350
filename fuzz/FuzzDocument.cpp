// Fuzz target: arbitrary bytes opened as a drawing file, saved, reopened, moved, tidied and undone.

#include "fuzz/FuzzChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    potflow::fuzz::PrepareChecks();
    // The faults already reported would stop every run at the first input that shows one; their
    // inputs are kept in fuzz/corpus/findings, and the fuzzer looks for others.
    potflow::fuzz::SetToleratedFaults(potflow::fuzz::kAllKnownFaults);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault =
        potflow::fuzz::CheckDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "document check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

// Fuzz target of the WPN reader: bytes read as a hand history file. Inputs the reader would not
// be given (another format found in them) are passed over, so that the fuzzer spends its time
// inside this reader; seeds in fuzz/corpus/hands-wpn.

#include "fuzz/HandFuzzChecks.h"
#include "hands/HandReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (potflow::CHandReader::DetectFormat(bytes) != potflow::HandFormat::Wpn) return 0;
    const std::string fault = potflow::fuzz::CheckHandFile(bytes);
    if (!fault.empty()) {
        std::fprintf(stderr, "hand history check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

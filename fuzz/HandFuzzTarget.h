#pragma once
// What the hand history fuzz targets share: bytes read as a hand history file when they are found
// to be of one of the target's formats. Inputs the reader would not be given (another format found
// in them) are passed over, so that the fuzzer spends its time inside that reader; the first fault
// stops the fuzzer.

#include "fuzz/HandFuzzChecks.h"
#include "hands/HandReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace potflow::fuzz {

inline int RunHandFileCheck(const std::uint8_t* data, std::size_t size, std::initializer_list<HandFormat> formats)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HandFormat format = CHandReader::DetectFormat(bytes);
    bool ours = false;
    for (const HandFormat wanted : formats) ours = ours || format == wanted;
    if (!ours) return 0;
    const std::string fault = CheckHandFile(bytes);
    if (!fault.empty()) {
        std::fprintf(stderr, "hand history check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

} // namespace potflow::fuzz

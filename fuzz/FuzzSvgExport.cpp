// Fuzz target: arbitrary bytes opened as a drawing file and exported as an SVG picture.

#include "fuzz/ExportFuzzTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    potflow::fuzz::StartExportTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    potflow::fuzz::RunExportCheck("SVG", potflow::fuzz::CheckSvgExport, data, size);
    return 0;
}

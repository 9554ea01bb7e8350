// Fuzz target: arbitrary bytes opened as a drawing file and exported as a web page.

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
    potflow::fuzz::RunExportCheck("web page", potflow::fuzz::CheckWebPageExport, data, size);
    return 0;
}

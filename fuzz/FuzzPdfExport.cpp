// Fuzz target: arbitrary bytes opened as a drawing file and exported as a PDF document.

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
    potflow::fuzz::RunExportCheck("PDF", potflow::fuzz::CheckPdfExport, data, size);
    return 0;
}

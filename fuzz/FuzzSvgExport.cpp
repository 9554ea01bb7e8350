// Fuzz target: arbitrary bytes opened as a drawing file and exported as an SVG picture.

#include "fuzz/ExportChecks.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Fontconfig keeps what it learns of each face asked for until the program ends; the leak checker
// would count each new face name of an input as a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fuzzer's own options are not Qt's to read.
    static int qtArgc = 1;
    static char* qtArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QApplication application(qtArgc, qtArgv);
    potflow::fuzz::PrepareExportChecks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault =
        potflow::fuzz::CheckSvgExport(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "SVG export check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

#pragma once
// What the export fuzz targets share: a Qt application on the offscreen platform with the checks
// prepared, and one input run through a check that stops the fuzzer at the first fault.

#include "fuzz/ExportChecks.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Fontconfig, FreeType and Qt's font engines keep what they learn of each face until the program
// ends; the leak checker would count each new face of an input as a leak. Defined here, as the one
// source of each target includes this header once.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libQt6Gui.so\n";
}

namespace potflow::fuzz {

inline void StartExportTarget(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fuzzer's own options are not Qt's to read.
    static int qtArgc = 1;
    static char* qtArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QApplication application(qtArgc, qtArgv);
    PrepareExportChecks();
}

inline void RunExportCheck(const char* what, std::string (*check)(std::string_view), const std::uint8_t* data,
                           std::size_t size)
{
    const std::string fault = check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s export check failed: %s\n", what, fault.c_str());
        std::abort();
    }
}

} // namespace potflow::fuzz

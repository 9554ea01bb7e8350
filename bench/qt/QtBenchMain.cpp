// The Qt benchmarks' own main: the application object lives on main's stack and goes when the
// benchmarks are done, before the program's function-local statics. Kept in a static of its own,
// it was torn down among the exit handlers, after those statics, and the run ended in a
// segmentation fault inside ~QApplication once every figure had been printed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int qtArgc = 1;
    char name[] = "potflow_qt_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Potflow: the poker hand diagram editor.
#include "app/DrawingExporter.h"
#include "app/PotflowApp.h"
#include "qt/QtProfileStore.h"
#include "qt/QtShell.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    // "--export" writes a file and ends, without a window or a display.
    const bool exporting = potflow::CDrawingExporter::PrepareCommandLine(argc, argv);
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("Potflow");
    if (exporting) return potflow::CDrawingExporter::RunCommandLine(QApplication::arguments().mid(1), std::cerr);

    potflow::CQtShell shell;
    potflow::SetShell(&shell);
    potflow::CQtProfileStore profile;

    int exitCode = 1;
    {
        potflow::CPotflowApp app(profile);
        // Qt has taken its own options out of the arguments; the rest is ours.
        if (app.InitInstance(QApplication::arguments().mid(1))) exitCode = app.ExitInstance(QApplication::exec());
    }
    profile.Flush();
    potflow::SetShell(nullptr);
    return exitCode;
}

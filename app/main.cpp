// Potflow: the poker hand diagram editor.
#include "app/DrawingExporter.h"
#include "app/HandCommandLine.h"
#include "app/PotflowApp.h"
#include "qt/QtProfileStore.h"
#include "qt/QtShell.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    // "--export" writes a file and "--list" lists hands, and both end, without a window or a display.
    const bool exporting = potflow::CDrawingExporter::PrepareCommandLine(argc, argv) |
                           potflow::CHandCommandLine::PrepareCommandLine(argc, argv);
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("Potflow");
    if (exporting) {
        const QStringList arguments = QApplication::arguments().mid(1);
        // A hand history is drawn first and then exported; a drawing is exported as it is.
        if (potflow::CHandCommandLine::IsHandCommand(arguments))
            return potflow::CHandCommandLine::Run(arguments, std::cout, std::cerr);
        return potflow::CDrawingExporter::RunCommandLine(arguments, std::cerr);
    }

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

// Potflow: the poker hand diagram editor.
#include "app/PotflowApp.h"
#include "qt/QtProfileStore.h"
#include "qt/QtShell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName("Vantorel");
    QApplication::setApplicationName("Potflow");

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

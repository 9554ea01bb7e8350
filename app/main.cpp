// Potflow: the poker hand diagram editor.
#include "app/CommandLineInfo.h"
#include "app/DrawingExporter.h"
#include "app/EquityCommandLine.h"
#include "app/ExportFormats.h"
#include "app/HandCommandLine.h"
#include "app/HandImport.h"
#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "qt/QtProfileStore.h"
#include "qt/QtShell.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// The forms are named by the export-formats table.
std::string NoDisplay()
{
    return "Potflow: the editor needs a display (an X or Wayland session), and none can be reached.\n"
           "Without one, Potflow exports and lists: \"Potflow --export OUT.png IN.pfl\" draws a drawing or a hand\n"
           "history into a file (" +
           potflow::CExportFormats::Endings(false, ", ", " or ", ".") +
           "), \"Potflow --list IN\" lists the hands of a\n"
           "history; \"Potflow --help\" says more.";
}

// Qt ends the program with an abort when no platform can be started (no display to connect to);
// while the application is made, that is answered with the words above and exit code 1. Qt's own
// lines are held back and shown only when the start goes on.
QStringList g_heldMessages;
void WhileStarting(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::cerr << NoDisplay() << std::endl;
        std::_Exit(1);
    }
    g_heldMessages << message;
}

bool HasDisplay(int argc, char** argv)
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    std::string platform = chosen ? chosen : "";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) platform = argv[i + 1];
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (platform.empty()) return set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (platform.rfind("xcb", 0) == 0) return set("DISPLAY");
    if (platform.rfind("wayland", 0) == 0) return set("WAYLAND_DISPLAY");
    return true; // offscreen, vnc, eglfs...: Qt says itself whether it can start them
}

// Answers that need no window and no display: the help, the version, a wrong command line.
int AnswerOnTheConsole(int argc, char** argv, const potflow::CCommandLineInfo& commandLine)
{
    QCoreApplication core(argc, argv);
    if (commandLine.m_action == potflow::CCommandLineInfo::Action::Help) {
        std::cout << potflow::CCommandLineInfo::HelpText().toStdString() << std::flush;
        return 0;
    }
    if (commandLine.m_action == potflow::CCommandLineInfo::Action::Version) {
        std::cout << potflow::CCommandLineInfo::VersionText().toStdString() << std::endl;
        return 0;
    }
    QString error = commandLine.m_error;
    if (!error.isEmpty()) error[0] = error[0].toUpper();
    std::cerr << "Potflow: " << error.toStdString() << ".\n"
              << potflow::CCommandLineInfo::UsageText().toStdString() << "\n"
              << "Try \"Potflow --help\" for more." << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName("Vantorel");
    QCoreApplication::setApplicationName("Potflow");

    // "--export" writes a file and "--list" lists hands, and both end, without a window or a display.
    const bool exporting = potflow::CDrawingExporter::PrepareCommandLine(argc, argv) |
                           potflow::CHandCommandLine::PrepareCommandLine(argc, argv);
    if (!exporting) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        const potflow::CCommandLineInfo commandLine = potflow::CCommandLineInfo::Parse(arguments);
        using Action = potflow::CCommandLineInfo::Action;
        // Equities are printed without a window or a display.
        if (commandLine.m_action == Action::Equity)
            return potflow::CEquityCommandLine::Run(commandLine, std::cout, std::cerr);
        if (commandLine.m_action == Action::Help || commandLine.m_action == Action::Version ||
            commandLine.m_action == Action::Error)
            return AnswerOnTheConsole(argc, argv, commandLine);
    }

    if (!exporting && !HasDisplay(argc, argv)) {
        std::cerr << NoDisplay() << std::endl;
        return 1;
    }
    QtMessageHandler previousHandler = exporting ? nullptr : qInstallMessageHandler(WhileStarting);
    QApplication qtApp(argc, argv);
    if (!exporting) {
        qInstallMessageHandler(previousHandler);
        for (const QString& message : g_heldMessages) std::cerr << message.toStdString() << std::endl;
    }
    if (exporting) {
        const QStringList arguments = QApplication::arguments().mid(1);
        // The settings chosen in the window draw the exports too: link colour and width, suits.
        const potflow::CQtProfileStore settings;
        potflow::CDrawingExporter::UseStoredLinkSettings(settings);
        potflow::CHandImport::ApplySuitColours(settings);
        potflow::CMainFrame::UseStoredKindColors(settings);
        // A hand history is drawn first and then exported; a drawing is exported as it is.
        if (potflow::CHandCommandLine::IsHandCommand(arguments))
            return potflow::CHandCommandLine::Run(arguments, std::cout, std::cerr);
        return potflow::CDrawingExporter::RunCommandLine(arguments, std::cerr);
    }

    // A Potflow that runs already opens the drawings of this start; this one then ends.
    potflow::CInstanceChannel channel;
    const potflow::CCommandLineInfo commandLine = potflow::CCommandLineInfo::Parse(QApplication::arguments().mid(1));
    const QStringList files = potflow::CInstanceChannel::AbsolutePaths(commandLine.m_fileNames, QDir::currentPath());
    const potflow::CInstanceChannel::Role role = channel.Start(files);
    if (role == potflow::CInstanceChannel::Role::HandedOff) {
        // Said where the start was made, so that a start from a terminal does not seem to do nothing.
        if (files.isEmpty())
            std::cerr << "Potflow: the Potflow already running on this display opens a new drawing." << std::endl;
        for (const QString& file : files)
            std::cerr << "Potflow: " << QDir::toNativeSeparators(file).toStdString()
                      << " went to the Potflow already running on this display." << std::endl;
        return 0;
    }
    if (channel.NotAnswered())
        std::cerr << "Potflow: the Potflow running on this display did not answer in time; this one opens the drawings "
                     "itself (the other does not open them when it recovers)."
                  << std::endl;

    potflow::CQtShell shell;
    potflow::SetShell(&shell);
    potflow::CQtProfileStore profile;

    int exitCode = 1;
    {
        potflow::CPotflowApp app(profile);
        app.SetDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QObject::connect(&channel, &potflow::CInstanceChannel::filesArrived, &app,
                         &potflow::CPotflowApp::OpenFilesFromAnotherStart);
        // Qt has taken its own options out of the arguments; the rest is ours.
        if (app.InitInstance(QApplication::arguments().mid(1))) exitCode = app.ExitInstance(QApplication::exec());
    }
    profile.Flush();
    potflow::SetShell(nullptr);
    return exitCode;
}

// Glimpser: shows one picture file, or its blank default picture, in tabbed windows.
#include "viewer/GlimpserApp.h"
#include "viewer/GlimpserCommandLine.h"
#include "viewer/MetafileDecoder.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The viewer started as its own metafile converter: no window, no display, nothing else.
    if (argc == 2 && potflow::CMetafileDecoder::ChildOption() == QLatin1StringView(argv[1]))
        return potflow::CMetafileDecoder::RunChild();

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const potflow::CGlimpserCommandLine commandLine(arguments);
    if (commandLine.GetRequest() != potflow::CGlimpserCommandLine::Request::Show) {
        // Help, version and errors need no display: no window is made.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(potflow::CGlimpserApp::ProgramName());
        QCoreApplication::setApplicationVersion(potflow::CGlimpserCommandLine::Version());
        switch (commandLine.GetRequest()) {
        case potflow::CGlimpserCommandLine::Request::Help:
            std::fputs(qPrintable(commandLine.HelpText()), stdout);
            return 0;
        case potflow::CGlimpserCommandLine::Request::Version:
            std::fputs(qPrintable(potflow::CGlimpserCommandLine::VersionText() + QLatin1Char('\n')), stdout);
            return 0;
        default:
            std::fputs(qPrintable(potflow::CGlimpserApp::ProgramName() + QStringLiteral(": ") +
                                  commandLine.ErrorText() + QLatin1Char('\n') + commandLine.UsageLine() +
                                  QLatin1Char('\n')),
                       stderr);
            return 1;
        }
    }

    // Qt reads options of its own from the arguments it is given (a style sheet, a platform...):
    // it is given none, as the command line holds only a picture's path.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    potflow::CGlimpserApp glimpser;
    if (!glimpser.InitInstance(commandLine.ShowArguments())) {
        // The file of the command line cannot be opened: the user reads why, then the viewer ends.
        potflow::CGlimpserApp::QuitWhenMessagesClosed();
        QApplication::exec();
        return 1;
    }
    return QApplication::exec();
}

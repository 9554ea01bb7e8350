/*
 * Turns message boxes into lines on the stream given to the shell, and installs a process-wide Qt
 * message handler that drops debug, info and warning messages.
 */
#include "app/ConsoleShell.h"

#include <QtGlobal>

#include <cstdio>
#include <ostream>

namespace potflow {

namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int CConsoleShell::MessageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons buttons)
{
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    m_errors << "Potflow: " << line << std::endl;
    // An Ok box is answered IDCANCEL as well; only YesNo gives IDNO.
    return buttons == MessageButtons::YesNo ? IDNO : IDCANCEL;
}

void CConsoleShell::QuietenQt() { qInstallMessageHandler(QuietQtMessages); }

} // namespace potflow

#pragma once
// The viewer program: start-up, the command line and the main window.
#include <QString>
#include <QStringList>

#include <memory>

namespace potflow {

class CMainFrame;

class CGlimpserApp {
public:
    CGlimpserApp();
    ~CGlimpserApp();
    CGlimpserApp(const CGlimpserApp&) = delete;
    CGlimpserApp& operator=(const CGlimpserApp&) = delete;

    // Makes the main window and the first window for the command line, then shows them. FALSE
    // when the command line names a file that cannot be opened: the viewer then ends.
    bool InitInstance(const QStringList& arguments);

    // Until the messages already on the screen are dismissed, then quits the program.
    static void QuitWhenMessagesClosed();

    // The command line is one picture path, spaces included: the arguments after the program's
    // name joined by single blanks.
    static QString CommandLineText(const QStringList& arguments);

    // The settings live under the maker's name, as Potflow's do.
    static QString ProfileKey() { return QStringLiteral("Vantorel"); }
    // Where earlier versions kept them: read once, when the maker's place holds no look yet.
    static QString OldProfileKey() { return QStringLiteral("Local AppWizard-Generated Applications"); }
    static QString ProgramName() { return QStringLiteral("Glimpser"); }
    static QString ApplicationId() { return QStringLiteral("Glimpser.AppID.NoVersion"); }

    const QString& CommandLine() const { return m_commandLine; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }

private:
    QString m_commandLine;
    std::unique_ptr<CMainFrame> m_mainFrame;
};

} // namespace potflow

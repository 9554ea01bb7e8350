#pragma once
// What the viewer's command line asks for: a picture to show (the default), the help text or the
// version. Anything that looks like an option and is not one of those is an error, so that no
// argument can change how the viewer behaves; a picture whose name starts with "-" follows "--".
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace potflow {

class CGlimpserCommandLine {
public:
    enum class Request { Show, Help, Version, Error };

    // arguments: the program's name, then its arguments.
    explicit CGlimpserCommandLine(const QStringList& arguments);

    Request GetRequest() const { return m_request; }
    // For Show: the program's name followed by the picture's path, in as many parts as it came.
    const QStringList& ShowArguments() const { return m_showArguments; }
    // For Error: what is wrong, one line.
    const QString& ErrorText() const { return m_errorText; }

    // These need the application object (any kind: none of them opens a window).
    QString HelpText() const;
    QString UsageLine() const;
    static QString VersionText();

    static QString Version() { return QStringLiteral("1.0"); }

private:
    QCommandLineParser m_parser;
    Request m_request = Request::Show;
    QStringList m_showArguments;
    QString m_errorText;
};

} // namespace potflow

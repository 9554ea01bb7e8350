#pragma once
// CCommandLineInfo: what the program was asked to do on its command line. The options are one table
// (see CommandLineInfo.cpp) read by a QCommandLineParser, so a new option is one row there and one
// question (IsSet / Values) where it is carried out. With no option the drawings named open, each in
// its own tab, or a new drawing when none is named.
//
// The line is read before the QApplication exists (so that --help, --version and a wrong option need
// no display), which is why Qt's own options ("-platform offscreen", "-style fusion" ...) are known
// here too: they are left for Qt and never taken for drawings.

#include <QString>
#include <QStringList>

namespace potflow {

class CCommandLineInfo {
public:
    enum class Action {
        FileNew,  // no drawing named
        FileOpen, // m_fileNames, in the order given
        Export,   // --export OUT [--zoom Z] IN, and the hand options with it
        List,     // --list IN
        Equity,   // --equity HAND HAND..., the hands in m_fileNames
        Help,     // print the help and end
        Version,  // print the version and end
        Error,    // m_error says why; the program prints it with the usage and ends with 2
    };

    // The arguments after the program's own name.
    static CCommandLineInfo Parse(const QStringList& arguments);

    // The help text --help prints; the usage lines a wrong command line is answered with.
    static QString HelpText();
    static QString UsageText();
    // "Potflow 1.1".
    static QString VersionText();

    // Whether an option of the table was given (by any of its names), and its values in order.
    bool IsSet(const QString& name) const;
    QStringList Values(const QString& name) const;

    Action m_action = Action::FileNew;
    QStringList m_fileNames;
    // What was wrong, without a full stop, for Action::Error.
    QString m_error;

private:
    QStringList m_setOptions;
    QList<QPair<QString, QStringList>> m_values;
};

} // namespace potflow

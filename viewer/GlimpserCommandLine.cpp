/*
 * Parses the arguments once, in the constructor, and keeps the outcome as one request with its
 * arguments or error text. A parse error is settled first, then help, then version, so help wins
 * when both options are given. Nothing is printed and the program is not ended here; that is left
 * to the caller.
 */
#include "viewer/GlimpserCommandLine.h"

#include "viewer/GlimpserApp.h"

namespace potflow {

CGlimpserCommandLine::CGlimpserCommandLine(const QStringList& arguments)
{
    m_parser.setApplicationDescription(QStringLiteral("Shows a picture file: BMP, DIB, EMF, GIF, ICO, JPEG, PNG or WMF."));
    // "-stylesheet=x" is one unknown option, not thirteen letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own options are not taken (see main), so there is no help on them to offer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    m_parser.addOption(help);
    m_parser.addOption(version);
    m_parser.addPositionalArgument(
        QStringLiteral("picture"),
        QStringLiteral("The picture to show; without one, a blank picture. A path with blanks may be "
                       "given unquoted."),
        QStringLiteral("[picture]"));
    if (!m_parser.parse(arguments)) {
        m_request = Request::Error;
        m_errorText = m_parser.errorText();
        return;
    }
    if (m_parser.isSet(help)) {
        m_request = Request::Help;
    } else if (m_parser.isSet(version)) {
        m_request = Request::Version;
    } else {
        // An unquoted path stays split here: my cat.png arrives as "my" and "cat.png", and
        // CGlimpserApp::CommandLineText joins the parts with a blank.
        m_showArguments = QStringList{arguments.value(0, CGlimpserApp::ProgramName())} + m_parser.positionalArguments();
    }
}

QString CGlimpserCommandLine::HelpText() const
{
    return m_parser.helpText();
}

QString CGlimpserCommandLine::UsageLine() const
{
    const QString help = m_parser.helpText();
    // Without a line break indexOf gives -1, and left then returns the whole text.
    return help.left(help.indexOf(QLatin1Char('\n')));
}

QString CGlimpserCommandLine::VersionText()
{
    return CGlimpserApp::ProgramName() + QLatin1Char(' ') + Version();
}

} // namespace potflow

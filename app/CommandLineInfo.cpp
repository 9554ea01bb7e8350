/*
 * Turns the program's arguments into one CCommandLineInfo: an action, the positional arguments and
 * the options given. The static tables drive both parsing and help, since Fill loads them into a
 * fresh QCommandLineParser for Parse and for HelpText. Parse first copies what the parser found
 * into the result, then tests the actions in a fixed order, so the first that applies decides and
 * later checks can rely on the earlier ones having returned. Faults come back as Action::Error
 * with a text; nothing is printed or ended here.
 */
#include "app/CommandLineInfo.h"

#include "app/ExportFormats.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#ifndef POTFLOW_VERSION
// The fallback when the build defines no version. It must be a string literal, because VersionText
// joins it to another literal at compile time.
#define POTFLOW_VERSION "1.1"
#endif

namespace potflow {

namespace {

// The program's options. A row with a value name takes a value ("--export OUT" or "--export=OUT").
struct OptionRow {
    // The first name is the key under which Parse looks the option up and stores its values; any
    // further names count only for IsSet.
    QStringList names;
    // Null marks a switch: Fill then gives the option no value and Parse records none for it.
    const char* valueName;
    QString description;
};

// The forms of a drawing, as the export-formats table names them: ".png (PNG picture), ...".
QString DrawingForms()
{
    QStringList forms;
    for (const CExportFormats::CFormat& format : CExportFormats::Table())
        if (!(format.options & CExportFormats::kHand)) forms << QString(".%1 (%2)").arg(format.ending, format.name);
    return forms.join(", ");
}

// Converts the table's std::string to QString, so that the help and usage texts below can be put
// together with "+".
QString Endings(bool hand, const char* separator, const char* last, const char* dot)
{
    return QString::fromStdString(CExportFormats::Endings(hand, separator, last, dot));
}

// Built during static initialisation, since some descriptions call CExportFormats. That class must
// therefore work without relying on a dynamically initialised static of another source file.
const OptionRow kOptions[] = {
    {{"export"}, "OUT",
     "Write the drawing to OUT and end, without a window or a display. The ending of OUT picks the form: " +
         DrawingForms() + "."},
    {{"zoom"}, "Z", "The zoom of an exported picture, from 0.01 to 10 (default 1)."},
    // Hand histories (see CHandCommandLine, which carries them out).
    {{"hand"}, "N|all",
     "With --export of a hand history: the hand to draw, from 1 (default 1), or all of them, one file each "
     "in the folder OUT."},
    {{"units"}, "bb", "With --export of a hand history: sizes in big blinds."},
    {{"anonymise"}, nullptr, "With --export of a hand history: players named by their seats."},
    {{"fold-runs"}, nullptr, "With --export of a hand history: consecutive folds drawn as one box."},
    {{"layout"}, "L",
     "With --export of a hand history: compact (800 pixels wide, for a forum) or wide (the default, on the "
     "editor's paper)."},
    {{"width"}, "W", "With --export of a hand history: the picture scaled to W pixels wide."},
    {{"format"}, "F", "With --hand all: the form of every file (" + Endings(false, ", ", " or ", "") + ")."},
    {{"list"}, nullptr, "List the hands of a hand history, one line each, and end."},
    // Equities (see CEquityCommandLine, which works them out).
    {{"equity"}, nullptr,
     "Print each hand's win, tie and equity over the rest of the board, and end. The hands follow the options: "
     "cards (\"AhKh\"; four in Omaha) or a range: \"QQ\", \"AKs\" (suited), \"AKo\" (offsuit), \"AK\" (both), "
     "\"22+\" (the pair and every pair above), \"A2s+\" (the second card up to one below the first), \"TT-77\", "
     "\"QJs-Q9s\", weights \"AKo:0.5\" or \"KK@50\" (per cent), items separated by commas: "
     "\"22+, A2s+, KTo+, QJs-Q9s, AKo:0.5, KK@50\". \"+\" on two different ranks moves the lower card only, so "
     "\"T9s+\" is T9s alone. Every board is counted where that is quick; wide ranges against each other are "
     "dealt at random, and each equity shows its standard error."},
    {{"board"}, "CARDS", "With --equity: the board so far (\"Qs7d2c\")."},
    {{"dead"}, "CARDS", "With --equity: cards out of play (\"Ah 2c\")."},
    {{"game"}, "G", "With --equity: holdem (the default), shortdeck, omaha or omaha-hilo."},
    {{"forum"}, "2p2|tracker",
     "With --export OUT" +
         QString::fromStdString(CExportFormats::EndingsWith(CExportFormats::kForum, " or ", " or ", ".")) +
         " of a hand history: the hand as forum text in that layout."},
    {{"bbcode"}, nullptr, "With --forum: BBCode, the hero, cards and bets marked."},
    {{"replay"}, nullptr,
     "With --export OUT" +
         QString::fromStdString(CExportFormats::EndingsWith(CExportFormats::kReplay, " or ", " or ", ".")) +
         " of a hand history: a page or an animated picture that replays the hand action by action."},
};

// The options that only mean something to an export or a listing.
const char* const kExportOnly[] = {"zoom", "hand", "units", "anonymise", "fold-runs", "layout", "width", "format", "forum", "bbcode", "replay"};
// Parse checks these after the --equity branch has returned, so finding one there means that
// --equity is missing.
const char* const kEquityOnly[] = {"board", "dead", "game"};

// Qt's own options, which the QApplication takes out after this parser has read the line: the
// value-taking ones and the switches, so that neither they nor their values are taken for drawings.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
                                       "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style",
                                       "stylesheet", "display", "geometry", "name", "title", "visual", "ncols"};
// Kept apart from the list above because a switch must not swallow the next argument: in "-sync
// a.pfl" the file stays a positional argument.
const char* const kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};

// The forms are named by the export-formats table.
const QString kUsage = "Usage: Potflow [options] [FILE.pfl|HANDS.txt|.phh|.phhs...]\n"
                       "       Potflow --export OUT" + Endings(false, "|", "|", ".") + " [--zoom Z] IN.pfl\n"
                       "       Potflow --export OUT IN [--hand N|all] [--units bb] [--anonymise] [--fold-runs] [--layout L] [--zoom Z|--width W] "
                       "[--format F]\n"
                       "       Potflow --export OUT" + Endings(true, "|", "|", ".") + " IN [--hand N] [--forum 2p2|tracker [--bbcode]] "
                       "[--replay] [--units bb] [--anonymise]\n"
                       "       Potflow --list IN\n"
                       "       Potflow --equity HAND HAND... [--board CARDS] [--dead CARDS] [--game G]";

// Parse and HelpText both fill their parser here, so the options accepted and the options
// described cannot drift apart.
void Fill(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Potflow, the poker hand diagram editor. The drawings and hand histories "
                                     "named open, each in its own tab; when Potflow already runs, they open in it.");
    // Without this mode "-platform" would be read as the bundled short options p, l, a and so on,
    // and Qt's single-dash options would be refused as unknown.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionRow& row : kOptions) {
        QCommandLineOption option(row.names, row.description);
        // A value name is what makes QCommandLineOption expect a value; without one, "--list
        // a.pfl" leaves a.pfl as a positional argument.
        if (row.valueName) option.setValueName(row.valueName);
        parser.addOption(option);
    }
    for (const char* name : kQtValueOptions) {
        // The value name "value" makes the parser consume the following argument, so in "-platform
        // offscreen" the word offscreen does not end up among the files.
        QCommandLineOption option(QString::fromLatin1(name), QString(), "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument("files", "Drawings and hand histories to open.", "[FILE...]");
}

// Takes off every full stop at the end, so "Unknown option 'x'." loses its last character. Callers
// add their own punctuation after m_error.
QString WithoutFullStop(QString text)
{
    while (text.endsWith('.')) text.chop(1);
    return text;
}

} // namespace

// The order of the checks is the precedence: parse errors, help, version, repeated values,
// --equity, --list, --export, and last the plain opening of files.
CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments)
{
    CCommandLineInfo info;
    QCommandLineParser parser;
    Fill(parser);
    // The parser takes the first element for the program's name and skips it, hence the "Potflow"
    // in front. parse() is used rather than process(), which would itself print and exit on an
    // error, --help or --version.
    if (!parser.parse(QStringList("Potflow") + arguments)) {
        info.m_action = Action::Error;
        info.m_error = WithoutFullStop(parser.errorText());
        return info;
    }
    for (const OptionRow& row : kOptions) {
        if (!parser.isSet(row.names.front())) continue;
        // All names of the row go in, so IsSet answers to any of them, while m_values is keyed by
        // the first name only.
        info.m_setOptions << row.names;
        if (row.valueName) info.m_values.append({row.names.front(), parser.values(row.names.front())});
    }
    info.m_fileNames = parser.positionalArguments();

    // Overwrites an action already set, so a branch may set its action first and still fail. The
    // options and files gathered so far stay in the result.
    auto fail = [&info](const QString& why) {
        info.m_action = Action::Error;
        info.m_error = why;
        return info;
    };
    // Comes before the check for repeated values, so "--help --zoom 1 --zoom 2" still shows the
    // help.
    if (parser.isSet("help")) {
        info.m_action = Action::Help;
        return info;
    }
    if (parser.isSet("version")) {
        info.m_action = Action::Version;
        return info;
    }
    // An option given twice would leave one of its values unused.
    for (const auto& [name, values] : info.m_values)
        if (values.size() > 1) return fail("the option --" + name + " is given twice");

    // The hands are positional arguments: "--equity AhKh QQ" leaves two entries in m_fileNames.
    // Whether they can be read as hands is not checked here.
    if (info.IsSet("equity")) {
        info.m_action = Action::Equity;
        if (info.m_fileNames.size() < 2) return fail("--equity needs two hands or more");
        return info;
    }
    for (const char* name : kEquityOnly)
        if (info.IsSet(name)) return fail(QString("the option --%1 belongs to --equity").arg(name));
    // The number of files is not checked here; m_fileNames may be empty or hold several.
    if (info.IsSet("list")) {
        info.m_action = Action::List;
        return info;
    }
    if (info.IsSet("export")) {
        info.m_action = Action::Export;
        // "--export=" passes the parser with an empty value, which this catches. value(0) also
        // yields an empty string for an empty list, so no separate size check is needed.
        if (info.Values("export").value(0).isEmpty()) return fail("the file to write is missing");
        if (info.m_fileNames.isEmpty()) return fail("the drawing to export is missing");
        if (info.m_fileNames.size() > 1)
            return fail("one drawing at a time: " + info.m_fileNames[0] + " and " + info.m_fileNames[1]);
        return info;
    }
    // Reached only without --equity, --list and --export, so an option that shapes an export would
    // have no effect: "--zoom 2 a.pfl" is refused instead of opening the file.
    for (const char* name : kExportOnly)
        if (info.IsSet(name)) return fail(QString("the option --%1 belongs to --export").arg(name));
    info.m_action = info.m_fileNames.isEmpty() ? Action::FileNew : Action::FileOpen;
    return info;
}

bool CCommandLineInfo::IsSet(const QString& name) const { return m_setOptions.contains(name); }

// Ask by the option's first name. The list is empty for an option not given and for a switch, so
// callers can take value(0) without testing first.
QStringList CCommandLineInfo::Values(const QString& name) const
{
    for (const auto& [option, values] : m_values)
        if (option == name) return values;
    return {};
}

QString CCommandLineInfo::UsageText() { return kUsage; }

// Needs no earlier Parse: the parser is filled anew just to write the text.
QString CCommandLineInfo::HelpText()
{
    QCommandLineParser parser;
    Fill(parser);
    // The parser's own usage line names only one way of calling the program.
    QString text = parser.helpText();
    // The text from the first line feed onwards is kept, line feed included, so only the usage
    // line is exchanged. If the text does not begin with "Usage:", it is returned as the parser
    // wrote it.
    const qsizetype end = text.indexOf('\n');
    if (text.startsWith("Usage:") && end > 0) text = kUsage + text.mid(end);
    return text;
}

QString CCommandLineInfo::VersionText() { return QStringLiteral("Potflow " POTFLOW_VERSION); }

} // namespace potflow

#include "app/HandCommandLine.h"

#include "app/ConsoleShell.h"
#include "app/DrawingExporter.h"
#include "app/DrawingFile.h"
#include "app/HandImport.h"
#include "app/PotflowDoc.h"
#include "hands/HandLayoutSource.h"
#include "platform/Shell.h"
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace potflow {

namespace {

const char kUsage[] = "Usage: Potflow --export OUT IN [--hand N|all] [--units bb] [--anonymise] [--zoom Z] "
                      "[--format png|svg|pdf|html|pfl], or Potflow --list IN";

struct CArguments {
    QString output;
    QString input;
    QString hand;
    QString units;
    QString format;
    QString zoom;
    bool haveOutput = false;
    bool haveHand = false;
    bool haveUnits = false;
    bool haveFormat = false;
    bool haveZoom = false;
    bool anonymise = false;
    bool list = false;
    std::string problem;
};

CArguments Parse(const QStringList& arguments)
{
    CArguments parsed;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size() && parsed.problem.empty(); ++i) {
        const QString& argument = arguments[i];
        auto value = [&](const QString& option, QString& into, bool& have) {
            if (have) return "the option " + ToStdString(option) + " is given twice";
            if (argument.startsWith(option + "=")) {
                into = argument.mid(option.size() + 1);
            } else if (i + 1 < arguments.size()) {
                into = arguments[++i];
            } else {
                return "the option " + ToStdString(option) + " needs a value";
            }
            have = true;
            return std::string();
        };
        auto is = [&](const char* option) {
            return !onlyFiles && (argument == option || argument.startsWith(QString(option) + "="));
        };
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
        } else if (is("--export")) {
            parsed.problem = value("--export", parsed.output, parsed.haveOutput);
        } else if (is("--hand")) {
            parsed.problem = value("--hand", parsed.hand, parsed.haveHand);
        } else if (is("--units")) {
            parsed.problem = value("--units", parsed.units, parsed.haveUnits);
        } else if (is("--format")) {
            parsed.problem = value("--format", parsed.format, parsed.haveFormat);
        } else if (is("--zoom")) {
            parsed.problem = value("--zoom", parsed.zoom, parsed.haveZoom);
        } else if (!onlyFiles && argument == "--anonymise") {
            parsed.anonymise = true;
        } else if (!onlyFiles && argument == "--list") {
            parsed.list = true;
        } else if (!onlyFiles && argument.startsWith("--")) {
            parsed.problem = "unknown option " + ToStdString(argument);
        } else if (parsed.input.isEmpty()) {
            parsed.input = argument;
        } else {
            parsed.problem = "one file at a time: " + ToStdString(parsed.input) + " and " + ToStdString(argument);
        }
    }
    return parsed;
}

std::string Native(const QString& path) { return ToStdString(QDir::toNativeSeparators(path)); }

// A file name part made of the hand id: letters, digits, "-" and "_" only.
QString SafeId(const std::string& id)
{
    QString safe;
    for (const QChar c : ToQString(id))
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') safe += c;
    return safe;
}

// Reads IN as a hand history; false after one line on `errors`.
bool ReadHandFile(const QString& input, QByteArray& bytes, std::ostream& errors)
{
    QFile file(input);
    if (!QFileInfo::exists(input)) {
        errors << "Potflow: cannot read " << Native(input) << ": there is no such file." << std::endl;
        return false;
    }
    if (const std::string why = CDrawingFile::WhyNotReadable(ToStdString(input)); !why.empty()) {
        errors << "Potflow: cannot read " << Native(input) << ": " << why << "." << std::endl;
        return false;
    }
    if (QFileInfo(input).isDir() || !file.open(QIODevice::ReadOnly)) {
        errors << "Potflow: cannot read " << Native(input) << ": "
               << (QFileInfo(input).isDir() ? std::string("it is a folder") : ToStdString(file.errorString())) << "."
               << std::endl;
        return false;
    }
    bytes = file.readAll();
    if (!CHandImport::IsHandHistory(bytes)) {
        errors << "Potflow: " << Native(input)
               << " is not a hand history Potflow can read (PokerStars, GGPoker or Full Tilt text, or PHH)." << std::endl;
        return false;
    }
    return true;
}

int List(const CArguments& arguments, std::ostream& out, std::ostream& errors)
{
    QByteArray bytes;
    if (!ReadHandFile(arguments.input, bytes, errors)) return 1;
    const CHandListResult listing =
        CHandReader::List(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Native(arguments.input));
    for (const CHandListing& hand : listing.hands) {
        std::string line;
        for (const std::string& column : CHandImport::ListingColumns(hand)) line += (line.empty() ? "" : "\t") + column;
        out << line << "\n";
    }
    out.flush();
    // A listing that did not all reach its reader (a full device, a closed pipe) is a failure.
    if (!out) {
        errors << "Potflow: the listing of " << Native(arguments.input)
               << " could not be written: " << std::strerror(errno ? errno : ENOSPC) << "." << std::endl;
        return 1;
    }
    return 0;
}

int ExportOne(const CArguments& arguments, int number, const CHandLayoutTexts::COptions& options, double zoom,
              std::ostream& errors)
{
    QByteArray bytes;
    if (!ReadHandFile(arguments.input, bytes, errors)) return 1;
    const std::string name = Native(arguments.input);
    const CHandReadResult result =
        CHandReader::Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
    std::string error;
    const CHand* hand = CHandLayoutSource::Pick(result, number, name, error);
    if (!hand) {
        errors << "Potflow: " << error << std::endl;
        return 1;
    }
    for (const CHandMessage& warning : CHandLayoutSource::WarningsOf(result, number))
        errors << "Potflow: " << warning.Describe() << std::endl;

    InstallEntityTypes();
    CPotflowDoc doc;
    CHandImport::LayOut(*hand, options, doc);
    doc.SetTitle(CHandImport::TitleOf(*hand, number));
    CDrawingExporter exporter(doc);
    if (!exporter.Export(ToStdString(arguments.output), zoom, error)) {
        errors << "Potflow: " << error << std::endl;
        return 1;
    }
    return 0;
}

// Every hand of the file into the folder, by child programs of this one running side by side.
int ExportAll(const CArguments& arguments, const QString& format, std::ostream& errors)
{
    QByteArray bytes;
    if (!ReadHandFile(arguments.input, bytes, errors)) return 1;
    const std::string name = Native(arguments.input);
    const CHandListResult listing =
        CHandReader::List(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
    const QString folder = arguments.output;
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        errors << "Potflow: cannot write into " << Native(folder) << ": it is a file, not a folder." << std::endl;
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        errors << "Potflow: cannot make the folder " << Native(folder) << "." << std::endl;
        return 1;
    }

    const QString program = QCoreApplication::applicationFilePath();
    const int width = std::max(1, QThread::idealThreadCount());
    int exitCode = listing.hands.empty() ? 1 : 0;
    if (listing.hands.empty()) errors << "Potflow: " << name << " holds no hands." << std::endl;
    std::deque<std::unique_ptr<QProcess>> running;
    // A failure that every hand meets alike (a full disk, a folder that takes no file) is said
    // once, with the count of the hands that met it after.
    std::vector<std::pair<std::string, int>> reasons;
    auto say = [&](const std::string& line) {
        const std::size_t colon = line.rfind(": ");
        const std::string reason = colon == std::string::npos ? line : line.substr(colon + 2);
        for (auto& [known, count] : reasons)
            if (known == reason) {
                ++count;
                return;
            }
        reasons.push_back({reason, 0});
        errors << line << "\n";
    };
    auto finishOldest = [&] {
        QProcess& process = *running.front();
        process.waitForFinished(-1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
        // Warnings of hands that were drawn are each the hand's own; only failures are gathered.
        for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
            if (failed) say(ToStdString(line));
            else errors << ToStdString(line) << "\n";
        }
        errors << std::flush;
        if (failed) exitCode = 1;
        running.pop_front();
    };
    for (const CHandListing& hand : listing.hands) {
        QString file = QString("%1").arg(hand.number, 3, 10, QChar('0'));
        const QString id = SafeId(hand.handId);
        if (!id.isEmpty()) file += "-" + id;
        QStringList childArguments = {"--export", QDir(folder).filePath(file + "." + format), "--hand",
                                      QString::number(hand.number)};
        if (arguments.haveUnits) childArguments << "--units" << arguments.units;
        if (arguments.anonymise) childArguments << "--anonymise";
        if (arguments.haveZoom) childArguments << "--zoom" << arguments.zoom;
        // After "--", so that a file named like an option ("--list", "-platform") is read as a file.
        childArguments << "--" << arguments.input;
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(program, childArguments);
        if (!process->waitForStarted()) {
            errors << "Potflow: cannot start " << Native(program) << " for hand " << hand.number << "." << std::endl;
            exitCode = 1;
            continue;
        }
        running.push_back(std::move(process));
        if (static_cast<int>(running.size()) >= width) finishOldest();
    }
    while (!running.empty()) finishOldest();
    for (const auto& [reason, count] : reasons)
        if (count > 0)
            errors << "Potflow: " << count << (count == 1 ? " more hand" : " more hands") << " failed the same way ("
                   << reason << ")" << std::endl;
    return exitCode;
}

} // namespace

const char* CHandCommandLine::Usage() { return kUsage; }

bool CHandCommandLine::IsHandCommand(const QStringList& arguments)
{
    const CArguments parsed = Parse(arguments);
    if (parsed.list || parsed.haveHand || parsed.haveUnits || parsed.haveFormat || parsed.anonymise) return true;
    return parsed.problem.empty() && parsed.haveOutput && !parsed.input.isEmpty() &&
           CHandImport::IsHandHistoryFile(parsed.input);
}

bool CHandCommandLine::PrepareCommandLine(int argc, char** argv)
{
    bool listing = false;
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") && *std::getenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        if (argument == "--list") listing = true;
        if (argument == "-platform" || argument == "--platform") platformChosen = true;
    }
    if (!listing) return false;
    if (!platformChosen) qputenv("QT_QPA_PLATFORM", "offscreen");
    CConsoleShell::QuietenQt();
    return true;
}

int CHandCommandLine::Run(const QStringList& arguments, std::ostream& out, std::ostream& errors)
{
    const CArguments parsed = Parse(arguments);
    auto usageError = [&errors](std::string reason) {
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        errors << "Potflow: " << reason << ". " << kUsage << std::endl;
        return 2;
    };
    if (!parsed.problem.empty()) return usageError(parsed.problem);
    if (parsed.input.isEmpty()) return usageError("the hand history to read is missing");
    if (parsed.list) {
        if (parsed.haveOutput || parsed.haveHand || parsed.haveUnits || parsed.haveFormat || parsed.anonymise ||
            parsed.haveZoom)
            return usageError("--list takes only the file to list");
        return List(parsed, out, errors);
    }
    if (!parsed.haveOutput || parsed.output.isEmpty()) return usageError("the file to write is missing");

    CHandLayoutTexts::COptions options;
    options.anonymise = parsed.anonymise;
    if (parsed.haveUnits) {
        if (parsed.units != "bb") return usageError("--units takes bb (sizes in big blinds)");
        options.bigBlinds = true;
    }
    double zoom = 1.0;
    if (parsed.haveZoom) {
        bool ok = false;
        zoom = parsed.zoom.toDouble(&ok);
        if (!ok || !(zoom >= CDrawingExporter::kMinZoom && zoom <= CDrawingExporter::kMaxZoom))
            return usageError("the zoom must be a number from " + ToStdString(QString::number(CDrawingExporter::kMinZoom)) +
                              " to " + ToStdString(QString::number(CDrawingExporter::kMaxZoom)));
    }

    const bool all = parsed.haveHand && parsed.hand == "all";
    int number = 1;
    if (parsed.haveHand && !all) {
        bool ok = false;
        number = parsed.hand.toInt(&ok);
        if (!ok || number < 1) return usageError("--hand takes a hand number from 1, or all");
    }
    QString format = parsed.format.isEmpty() ? QString("png") : parsed.format.toLower();
    if (format.startsWith('.')) format = format.mid(1);
    if (parsed.haveFormat && !all) return usageError("--format goes with --hand all; a single file takes OUT's ending");
    if (all && CDrawingExporter::FormatOf("hand." + ToStdString(format)) == CDrawingExporter::Format::Unknown)
        return usageError("--format takes png, svg, pdf, html or pfl");
    if (!all && CDrawingExporter::FormatOf(ToStdString(parsed.output)) == CDrawingExporter::Format::Unknown)
        return usageError("cannot export to " + Native(parsed.output) +
                          ": the file name must end in .png, .svg, .pdf, .html or .pfl");

    // Texts are measured by the Qt platform; a message has nobody to answer it.
    CConsoleShell shell(errors);
    CShell* previous = SetShell(&shell);
    const int exitCode = all ? ExportAll(parsed, format, errors) : ExportOne(parsed, number, options, zoom, errors);
    SetShell(previous);
    return exitCode;
}

} // namespace potflow

#include "app/HandCommandLine.h"

#include "app/ConsoleShell.h"
#include "app/DrawingExporter.h"
#include "app/DrawingFile.h"
#include "app/ExportFormats.h"
#include "app/HandImport.h"
#include "app/PotflowDoc.h"
#include "app/ShareExport.h"
#include "domain/UniqueNames.h"
#include "handlayout/HandLayoutSource.h"
#include "hands/HandWorkers.h"
#include "hands/SiteFormat.h"
#include "share/HandPrivacy.h"
#include "platform/Shell.h"
#include "qt/QtText.h"
#include "umlmodel/EntityTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace potflow {

namespace {

// The forms are named by the export-formats table.
const std::string& UsageText()
{
    static const std::string usage = "Usage: Potflow --export OUT IN [--hand N|all] [--units bb] [--anonymise] [--fold-runs] "
                                     "[--layout compact] [--zoom Z|--width W] [--format " +
                                     CExportFormats::Endings(false, "|", "|", "") + "], or Potflow --list IN";
    return usage;
}

struct CArguments {
    QString output;
    QString input;
    QString hand;
    QString units;
    QString format;
    QString zoom;
    QString layout;
    QString width;
    bool haveOutput = false;
    bool haveHand = false;
    bool haveUnits = false;
    bool haveFormat = false;
    bool haveZoom = false;
    bool haveLayout = false;
    bool haveWidth = false;
    bool anonymise = false;
    bool foldRuns = false;
    bool list = false;
    QString forum;
    bool haveForum = false;
    bool bbcode = false;
    bool replay = false;
    // A child of "--hand all": the hands to draw come on the standard input, "NUMBER<TAB>OUT" a line.
    bool batch = false;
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
        } else if (is("--forum")) {
            parsed.problem = value("--forum", parsed.forum, parsed.haveForum);
        } else if (!onlyFiles && argument == "--bbcode") {
            parsed.bbcode = true;
        } else if (!onlyFiles && argument == "--replay") {
            parsed.replay = true;
        } else if (is("--layout")) {
            parsed.problem = value("--layout", parsed.layout, parsed.haveLayout);
        } else if (is("--width")) {
            parsed.problem = value("--width", parsed.width, parsed.haveWidth);
        } else if (!onlyFiles && argument == "--batch") {
            parsed.batch = true;
        } else if (!onlyFiles && argument == "--anonymise") {
            parsed.anonymise = true;
        } else if (!onlyFiles && argument == "--fold-runs") {
            parsed.foldRuns = true;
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
    // Dropping every other character keeps path separators and dots out of the file name: "HD
    // 12/34" becomes "HD1234". The result can be empty, which ExportAll allows for.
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
        errors << "Potflow: " << Native(input) << " is not a hand history Potflow can read ("
               << CSiteFormat::ReadableList() << ")." << std::endl;
        return false;
    }
    return true;
}

int List(const CArguments& arguments, std::ostream& out, std::ostream& errors)
{
    QByteArray bytes;
    if (!ReadHandFile(arguments.input, bytes, errors)) return 1;
    CHandListResult listing =
        CHandReader::List(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Native(arguments.input));
    // A file refused as a whole (a PHH file that cannot be parsed) lists nothing: say why, and fail.
    if (listing.hands.empty()) {
        for (const CHandMessage& message : listing.messages)
            if (message.severity == CHandMessage::Severity::Error && message.hand == 0) {
                errors << "Potflow: " << message.Describe() << std::endl;
                return 1;
            }
    }
    // The rows are written out in blocks made side by side, in the order of the hands.
    const std::size_t count = listing.hands.size();
    constexpr std::size_t kRowsPerBlock = 512;
    std::vector<std::string> blocks((count + kRowsPerBlock - 1) / kRowsPerBlock);
    CHandWorkers::ForEach(CHandWorkers::Count(blocks.size(), 4, 0), blocks.size(), 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t b = from; b < to; ++b)
            for (std::size_t k = b * kRowsPerBlock; k < std::min(count, (b + 1) * kRowsPerBlock); ++k) {
                bool first = true;
                for (const std::string& column : CHandImport::ListingColumns(listing.hands[k])) {
                    if (!first) blocks[b] += '\t';
                    blocks[b] += column;
                    first = false;
                }
                blocks[b] += '\n';
            }
    });
    for (const std::string& block : blocks) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
    // The listing is given back side by side as well: on one thread, freeing a hundred thousand
    // listings made in other threads took half as long as the reading.
    CHandWorkers::ForEach(CHandWorkers::Count(blocks.size(), 4, 0), count, 4096, [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) listing.hands[k] = CHandListing();
    });
    // A listing that did not all reach its reader (a full device, a closed pipe) is a failure.
    if (!out) {
        errors << "Potflow: the listing of " << Native(arguments.input)
               << " could not be written: " << std::strerror(errno ? errno : ENOSPC) << "." << std::endl;
        return 1;
    }
    return 0;
}

CShareExport::COptions ShareOptions(const CArguments& arguments, const CHandLayoutTexts::COptions& options)
{
    CShareExport::COptions share;
    share.forum = arguments.haveForum;
    if (const auto layout = CForumText::LayoutNamed(ToStdString(arguments.forum))) share.text.layout = *layout;
    share.text.bbcode = arguments.bbcode;
    share.text.bigBlinds = options.bigBlinds;
    share.text.anonymise = options.anonymise;
    share.replay = arguments.replay;
    return share;
}

bool IsPlainText(const QString& path);

// A drawing given where a hand history goes: the shared forms read the hand the drawing keeps.
bool IsDrawingFile(const QString& path)
{
    return QFileInfo(path).isFile() && !CHandImport::IsHandHistoryFile(path) && !IsPlainText(path);
}

// The shared form of the hand a drawing keeps; 1 after one line on `errors` when it has none.
int ShareDrawingsHand(const CArguments& arguments, int number, const CShareExport::COptions& share, std::ostream& errors)
{
    const std::string name = Native(arguments.input);
    QFile file(arguments.input);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << "Potflow: cannot read " << name << ": " << ToStdString(file.errorString()) << "." << std::endl;
        return 1;
    }
    const QByteArray bytes = file.readAll();
    InstallEntityTypes();
    CPotflowDoc doc;
    std::string error;
    int skipped = 0;
    if (!doc.LoadBytes(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), name, error, skipped)) {
        errors << "Potflow: " << error << "." << std::endl;
        return 1;
    }
    if (!doc.GetHand()) {
        errors << "Potflow: " << name << " holds no hand"
               << (doc.GetHandError().empty() ? std::string(": the drawing was not made from a hand history")
                                              : ": its hand could not be read (" + doc.GetHandError() + ")")
               << "." << std::endl;
        return 1;
    }
    if (number != 1) {
        errors << "Potflow: " << name << " holds one hand, not " << number << "." << std::endl;
        return 1;
    }
    if (!CShareExport::Write(*doc.GetHand(), arguments.output, share, error)) {
        errors << "Potflow: " << error << "." << std::endl;
        return 1;
    }
    return 0;
}

// Hand `number` of the file read into `output`.
int ExportHand(const CArguments& arguments, const CHandReadResult& result, const std::string& name, int number,
               const QString& output, const CHandLayoutTexts::COptions& options, double zoom, int width,
               std::ostream& errors)
{
    std::string error;
    const CHand* hand = CHandLayoutSource::Pick(result, number, name, error);
    if (!hand) {
        errors << "Potflow: " << error << std::endl;
        return 1;
    }
    for (const CHandMessage& warning : CHandLayoutSource::WarningsOf(result, number))
        errors << "Potflow: " << warning.Describe() << std::endl;

    const CShareExport::COptions share = ShareOptions(arguments, options);
    if (CShareExport::FormOf(output, share) != CShareExport::Form::None) {
        if (!CShareExport::Write(*hand, output, share, error)) {
            errors << "Potflow: " << error << "." << std::endl;
            return 1;
        }
        return 0;
    }

    InstallEntityTypes();
    CPotflowDoc doc;
    // Anonymised, neither the drawing nor its title (a file's metadata) keeps a name, number or table.
    const CHand shown = options.anonymise ? CHandPrivacy::Anonymised(*hand) : *hand;
    CHandImport::LayOut(shown, options, doc);
    // A drawing written keeps its hand, as one imported in the window does.
    doc.SetHand(shown);
    doc.SetTitle(CHandImport::TitleOf(shown, number, options.anonymise));
    CDrawingExporter exporter(doc);
    // A width asked for sets the zoom: the picture, margins and all, comes out that wide.
    if (width > 0) {
        const int drawn = std::max(1, exporter.GetPictureArea().Width());
        zoom = std::clamp(static_cast<double>(width) / drawn, CDrawingExporter::kMinZoom, CDrawingExporter::kMaxZoom);
    }
    if (!exporter.Export(ToStdString(output), zoom, error)) {
        errors << "Potflow: " << error << std::endl;
        return 1;
    }
    return 0;
}

int ExportOne(const CArguments& arguments, int number, const CHandLayoutTexts::COptions& options, double zoom,
              int width, std::ostream& errors)
{
    if (CShareExport::FormOf(arguments.output, ShareOptions(arguments, options)) != CShareExport::Form::None &&
        IsDrawingFile(arguments.input))
        return ShareDrawingsHand(arguments, number, ShareOptions(arguments, options), errors);
    QByteArray bytes;
    if (!ReadHandFile(arguments.input, bytes, errors)) return 1;
    const std::string name = Native(arguments.input);
    const CHandReadResult result =
        CHandReader::Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
    return ExportHand(arguments, result, name, number, arguments.output, options, zoom, width, errors);
}

// A child of "--hand all": the file is read once and each hand of the batch drawn, the outcome of
// each written to `out` as "EXIT BYTES" and a line, then the bytes the hand wrote to its errors.
int ExportBatch(const CArguments& arguments, const CHandLayoutTexts::COptions& options, double zoom, int width,
                std::ostream& out, std::ostream& errors)
{
#ifdef __GLIBC__
    // Each hand's picture takes megabytes that would go back to the system and be asked for again,
    // page by page, for the next hand: they are kept for the next one instead.
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 1024 << 20);
#endif
    QFile list;
    if (!list.open(stdin, QIODevice::ReadOnly)) {
        errors << "Potflow: cannot read the hands to draw." << std::endl;
        return 1;
    }
    std::vector<std::pair<int, QString>> hands;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0) hands.push_back({line.left(tab).toInt(), QString::fromUtf8(line.mid(tab + 1))});
    }
    auto record = [&out](int code, const std::string& said) {
        out << code << ' ' << said.size() << '\n' << said;
        out.flush();
    };
    QByteArray bytes;
    std::ostringstream unread;
    if (!ReadHandFile(arguments.input, bytes, unread)) {
        for (std::size_t k = 0; k < hands.size(); ++k) record(1, unread.str());
        return 1;
    }
    const std::string name = Native(arguments.input);
    // The other children read side by side: this one reads on one thread.
    const CHandReadResult result =
        CHandReader::Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name, 1);
    // Each hand's entities are named as in a program of its own, from where the names stand now.
    const long long firstName = PeekNextUniqueName();
    int exitCode = 0;
    for (const auto& [number, output] : hands) {
        ResetUniqueNamesForTests();
        SkipUniqueNames(firstName);
        std::ostringstream said;
        const int code = ExportHand(arguments, result, name, number, output, options, zoom, width, said);
        record(code, said.str());
        if (code != 0) exitCode = 1;
    }
    return exitCode;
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
    int exitCode = listing.hands.empty() ? 1 : 0;
    if (listing.hands.empty()) errors << "Potflow: " << name << " holds no hands." << std::endl;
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
    // What a hand's drawing said: warnings of a hand drawn are each the hand's own; only failures
    // are gathered.
    auto tell = [&](bool failed, const QString& said) {
        for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
            if (failed) say(ToStdString(line));
            else errors << ToStdString(line) << "\n";
        }
        if (failed) exitCode = 1;
    };

    // The hands are shared out in runs, one child program a run, all side by side; each child
    // reads the file once and draws its run, and what they said is told in the order of the hands.
    const std::size_t count = listing.hands.size();
    const std::size_t children =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())));
    struct CChild {
        std::size_t begin = 0, end = 0;
        std::unique_ptr<QProcess> process;
        QByteArray said, own;
        bool started = false;
    };
    std::vector<CChild> runs(children);
    for (std::size_t c = 0; c < children; ++c) {
        CChild& child = runs[c];
        child.begin = count * c / children;
        child.end = count * (c + 1) / children;
        QByteArray batch;
        for (std::size_t k = child.begin; k < child.end; ++k) {
            const CHandListing& hand = listing.hands[k];
            QString file = QString("%1").arg(hand.number, 3, 10, QChar('0'));
            // Anonymised, the files are named by their number alone: the id would find the hand again.
            const QString id = arguments.anonymise ? QString() : SafeId(hand.handId);
            if (!id.isEmpty()) file += "-" + id;
            batch += QByteArray::number(hand.number) + '\t' + QDir(folder).filePath(file + "." + format).toUtf8() + '\n';
        }
        QStringList childArguments = {"--export", folder, "--hand", "all", "--format", format, "--batch"};
        if (arguments.haveUnits) childArguments << "--units" << arguments.units;
        if (arguments.anonymise) childArguments << "--anonymise";
        if (arguments.foldRuns) childArguments << "--fold-runs";
        if (arguments.haveZoom) childArguments << "--zoom" << arguments.zoom;
        if (arguments.haveLayout) childArguments << "--layout" << arguments.layout;
        if (arguments.haveWidth) childArguments << "--width" << arguments.width;
        // After "--", so that a file named like an option ("--list", "-platform") is read as a file.
        childArguments << "--" << arguments.input;
        child.process = std::make_unique<QProcess>();
        child.process->setProcessChannelMode(QProcess::SeparateChannels);
        child.process->start(program, childArguments);
        child.started = child.process->waitForStarted();
        if (!child.started) continue;
        child.process->write(batch);
        child.process->closeWriteChannel();
    }
    // Every child's pipes are drained in turn, so that none waits on a full one.
    for (bool running = true; running;) {
        running = false;
        for (CChild& child : runs) {
            if (!child.started || child.process->state() == QProcess::NotRunning) continue;
            running = true;
            child.process->waitForReadyRead(5);
            child.said += child.process->readAllStandardOutput();
            child.own += child.process->readAllStandardError();
        }
    }
    for (CChild& child : runs) {
        if (!child.started) {
            for (std::size_t k = child.begin; k < child.end; ++k) {
                errors << "Potflow: cannot start " << Native(program) << " for hand " << listing.hands[k].number << "."
                       << std::endl;
                exitCode = 1;
            }
            continue;
        }
        QProcess& process = *child.process;
        process.waitForFinished(-1);
        const bool crashed = process.exitStatus() != QProcess::NormalExit;
        const QByteArray said = child.said + process.readAllStandardOutput();
        // "EXIT BYTES", a line end and the bytes, hand after hand.
        std::size_t told = 0;
        qsizetype at = 0;
        while (told < child.end - child.begin && at < said.size()) {
            const qsizetype end = said.indexOf('\n', at);
            if (end < 0) break;
            const QList<QByteArray> head = said.mid(at, end - at).split(' ');
            if (head.size() != 2) break;
            const qsizetype size = head[1].toLongLong();
            if (size < 0 || end + 1 + size > said.size()) break;
            tell(head[0].toInt() != 0, QString::fromUtf8(said.mid(end + 1, size)));
            at = end + 1 + size;
            ++told;
        }
        // A child that ended before drawing its whole run: what it said itself, as the failure of
        // the hands it did not tell of.
        const QString own = QString::fromUtf8(child.own + process.readAllStandardError());
        for (std::size_t k = child.begin + told; k < child.end; ++k)
            tell(true, own.isEmpty() || !crashed ? QString("Potflow: hand %1 could not be drawn: the program drawing it "
                                                           "ended before it")
                                                       .arg(listing.hands[k].number)
                                                 : own);
        if (told == child.end - child.begin) tell(false, own);
        errors << std::flush;
    }
    for (const auto& [reason, count] : reasons)
        if (count > 0)
            errors << "Potflow: " << count << (count == 1 ? " more hand" : " more hands") << " failed the same way ("
                   << reason << ")" << std::endl;
    return exitCode;
}

// A file of plain text: not empty, no NUL in its first bytes. A drawing is UTF-16 and holds NULs
// from its first character; a text file that is no hand history is refused as such, never as "not
// a Potflow drawing".
bool IsPlainText(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !CDrawingFile::WhyNotReadable(ToStdString(path)).empty() ||
        !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64 * 1024);
    return !head.isEmpty() && !head.contains('\0');
}

} // namespace

const char* CHandCommandLine::Usage() { return UsageText().c_str(); }

bool CHandCommandLine::IsHandCommand(const QStringList& arguments)
{
    const CArguments parsed = Parse(arguments);
    if (parsed.list || parsed.haveHand || parsed.haveUnits || parsed.haveFormat || parsed.anonymise || parsed.foldRuns ||
        parsed.haveLayout || parsed.haveWidth)
        return true;
    if (parsed.haveForum || parsed.bbcode || parsed.replay) return true;
    // PHH is a shared form whatever the input, a drawing (its hand) included.
    if (parsed.problem.empty() && parsed.haveOutput && parsed.output.endsWith(".phh", Qt::CaseInsensitive)) return true;
    return parsed.problem.empty() && parsed.haveOutput && !parsed.input.isEmpty() &&
           (CHandImport::IsHandHistoryFile(parsed.input) || IsPlainText(parsed.input));
}

bool CHandCommandLine::PrepareCommandLine(int argc, char** argv)
{
    bool listing = false;
    // A variable that is set but empty counts as no choice.
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") && *std::getenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string argument = argv[i];
        // What follows is a file name, even if it reads "--list".
        if (argument == "--") break;
        if (argument == "--list") listing = true;
        if (argument == "-platform" || argument == "--platform") platformChosen = true;
    }
    // Only --list is prepared here. The drawing exporter has a PrepareCommandLine of its own for
    // --export.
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
        errors << "Potflow: " << reason << ". " << UsageText() << std::endl;
        return 2;
    };
    if (!parsed.problem.empty()) return usageError(parsed.problem);
    if (parsed.input.isEmpty()) return usageError("the hand history to read is missing");
    if (parsed.list) {
        if (parsed.haveOutput || parsed.haveHand || parsed.haveUnits || parsed.haveFormat || parsed.anonymise ||
            parsed.foldRuns || parsed.haveLayout || parsed.haveWidth || parsed.haveZoom || parsed.haveForum ||
            parsed.bbcode || parsed.replay)
            return usageError("--list takes only the file to list");
        return List(parsed, out, errors);
    }
    if (!parsed.haveOutput || parsed.output.isEmpty()) return usageError("the file to write is missing");

    CHandLayoutTexts::COptions options;
    options.anonymise = parsed.anonymise;
    options.foldRuns = parsed.foldRuns;
    if (parsed.haveUnits) {
        if (parsed.units != "bb") return usageError("--units takes bb (sizes in big blinds)");
        options.bigBlinds = true;
    }
    if (parsed.haveLayout) {
        if (parsed.layout != "compact" && parsed.layout != "wide") return usageError("--layout takes compact or wide");
        options.compact = parsed.layout == "compact";
    }
    int width = 0;
    if (parsed.haveWidth) {
        bool ok = false;
        width = parsed.width.toInt(&ok);
        if (!ok || width < 16 || width > 20000) return usageError("--width takes a picture width from 16 to 20000 pixels");
        if (parsed.haveZoom) return usageError("--width and --zoom both size the picture: give one");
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
    // The shared forms: forum text, PHH, the replay page.
    const CShareExport::COptions share = ShareOptions(parsed, options);
    auto shareError = [&errors](const std::string& reason) {
        errors << "Potflow: " << reason << ". Usage: " << CExportFormats::HandFormsUsage() << std::endl;
        return 2;
    };
    if (parsed.haveForum && !CForumText::LayoutNamed(ToStdString(parsed.forum)))
        return shareError("--forum takes 2p2 or tracker");
    if (const std::string mismatch = CShareExport::Mismatch(parsed.output, share); !mismatch.empty()) {
        std::string reason = mismatch;
        if (reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        return shareError(reason);
    }
    const bool shared = CShareExport::FormOf(parsed.output, share) != CShareExport::Form::None;
    if (shared && (all || parsed.haveFormat || parsed.haveZoom))
        return shareError("--hand all, --format and --zoom are for pictures; a shared form is one hand");
    if (parsed.haveFormat && !all) return usageError("--format goes with --hand all; a single file takes OUT's ending");
    // A form of the drawing, not of its hand: the hand is drawn.
    auto drawn = [](const CExportFormats::CFormat* form) { return form && !(form->options & CExportFormats::kHand); };
    if (all && !drawn(CExportFormats::ForFile("hand." + format, false, false)))
        return usageError("--format takes " + CExportFormats::Endings(false, ", ", " or ", ""));
    if (!all && !shared && !drawn(CExportFormats::ForFile(parsed.output, parsed.replay, parsed.haveForum)))
        return usageError("cannot export to " + Native(parsed.output) + ": the file name must end in " +
                          CExportFormats::Endings(false, ", ", " or ", "."));

    // Texts are measured by the Qt platform; a message has nobody to answer it.
    CConsoleShell shell(errors);
    CShell* previous = SetShell(&shell);
    const int exitCode = !all                ? ExportOne(parsed, number, options, zoom, width, errors)
                         : parsed.batch ? ExportBatch(parsed, options, zoom, width, out, errors)
                                            : ExportAll(parsed, format, errors);
    SetShell(previous);
    return exitCode;
}

} // namespace potflow

/*
 * Converts a metafile to SVG in a second process, with the metafile going over its standard input
 * and the answer coming back over its standard output. Decode starts the child, feeds it and
 * collects its output under one deadline. RunChild, on the other side, limits itself, reads to the
 * end of input, converts, and writes what EncodeAnswer builds; DecodeAnswer checks and unpacks
 * that in the parent. The two answer functions must therefore change together. The command and
 * time limit are process-wide state that Decode reads when it begins.
 */
#include "viewer/MetafileDecoder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GLIMPSER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define GLIMPSER_SANITIZED 1
#endif
#endif

namespace potflow {

namespace {

struct CChildCommand {
    QString program;
    QStringList arguments;
    int timeLimitMs = CMetafileDecoder::kTimeLimitMs;
};

// A change made through the setters holds for later Decode calls; one already running has taken
// its own copies.
CChildCommand& Command()
{
    static CChildCommand command;
    return command;
}

const QByteArray kAnswerWord("GLIMPSER-SVG");

} // namespace

void CMetafileDecoder::SetChildCommand(const QString& program, const QStringList& arguments)
{
    Command().program = program;
    Command().arguments = arguments;
}

void CMetafileDecoder::SetTimeLimit(int milliseconds)
{
    Command().timeLimitMs = milliseconds > 0 ? milliseconds : kTimeLimitMs;
}

std::optional<CMetafileSvg> CMetafileDecoder::Decode(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > kMaxBytes) return std::nullopt;
    QString program = Command().program;
    QStringList arguments = Command().arguments;
    if (program.isEmpty()) {
        program = QCoreApplication::applicationFilePath();
        arguments = {ChildOption()};
    }
    // Qt gives an empty path when no application object exists, so there is nothing to start.
    if (program.isEmpty()) return std::nullopt;

    // One deadline covers starting, writing and converting: a slow start leaves less time for the
    // rest.
    QDeadlineTimer deadline(Command().timeLimitMs);
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    // What the libraries complain about is of no use to the user.
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QIODevice::ReadWrite);
    if (!child.waitForStarted(int(deadline.remainingTime()))) {
        child.kill();
        child.waitForFinished(1000);
        return std::nullopt;
    }
    child.write(data);
    // The child reads until end of input, so without this it would wait for more until the
    // deadline. Qt closes the channel only after the pending bytes are written.
    child.closeWriteChannel();

    QByteArray answer;
    bool failed = false;
    while (child.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            failed = true; // a hang
            break;
        }
        // Writing the metafile and reading the answer both go on while waiting.
        child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        answer += child.readAllStandardOutput();
        // The 256 bytes leave room for the answer's first line before an SVG of the largest size.
        // Checking in each round stops a flood before it fills memory.
        if (answer.size() > kMaxBytes + 256) {
            failed = true;
            break;
        }
    }
    if (failed) {
        child.kill();
        child.waitForFinished(1000);
        return std::nullopt;
    }
    // Picks up output that arrived between the last read and the child's exit.
    answer += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return std::nullopt;
    return DecodeAnswer(answer);
}

void CMetafileDecoder::LimitChildResources()
{
    auto limit = [](int resource, rlim_t value) {
        rlimit current{};
        if (getrlimit(resource, &current) != 0) return;
        // Never above the hard limit already in place.
        if (current.rlim_max != RLIM_INFINITY && value > current.rlim_max) value = current.rlim_max;
        // Lowering the hard limit as well keeps an unprivileged child from raising it again.
        current.rlim_cur = value;
        current.rlim_max = value;
        setrlimit(resource, &current);
    };
#ifndef GLIMPSER_SANITIZED
    // A sanitizer's shadow memory alone takes more address space than any limit would allow.
    limit(RLIMIT_AS, rlim_t(kMemoryLimit));
#endif
    // The viewer stops waiting after its time limit; this ends a child that is left spinning.
    limit(RLIMIT_CPU, rlim_t(kTimeLimitMs / 1000 + 2));
    limit(RLIMIT_CORE, 0);
}

// Exit codes: 1 when neither format is accepted, 2 for too much input, 3 when the answer cannot be
// written. Decode treats them alike.
int CMetafileDecoder::RunChild()
{
    LimitChildResources();
    QByteArray data;
    char block[65536];
    for (;;) {
        const size_t count = std::fread(block, 1, sizeof block, stdin);
        if (count == 0) break;
        if (data.size() + qsizetype(count) > kMaxBytes) return 2;
        data.append(block, qsizetype(count));
    }
    std::optional<CMetafileSvg> svg = CMetafileSvg::FromEnhancedMetafile(data);
    if (!svg) svg = CMetafileSvg::FromWindowsMetafile(data);
    if (!svg) return 1;
    const QByteArray answer = EncodeAnswer(*svg);
    if (std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) != size_t(answer.size())) return 3;
    return std::fflush(stdout) == 0 ? 0 : 3;
}

QByteArray CMetafileDecoder::EncodeAnswer(const CMetafileSvg& svg)
{
    QByteArray line = kAnswerWord;
    // Seventeen significant digits bring a double back unchanged.
    for (double value : {svg.viewBox.x(), svg.viewBox.y(), svg.viewBox.width(), svg.viewBox.height()})
        line += ' ' + QByteArray::number(value, 'g', 17);
    line += ' ' + QByteArray::number(svg.himetricWidth) + ' ' + QByteArray::number(svg.himetricHeight) + '\n';
    return line + svg.svg;
}

std::optional<CMetafileSvg> CMetafileDecoder::DecodeAnswer(const QByteArray& answer)
{
    const qsizetype end = answer.indexOf('\n');
    // The longest line EncodeAnswer can make is about 137 bytes, so 400 is ample.
    if (end < 0 || end > 400) return std::nullopt;
    const QList<QByteArray> fields = answer.left(end).split(' ');
    // For example "GLIMPSER-SVG 0 0 800 600 21167 15875" splits into seven fields: the word, four
    // for the box and two for the size.
    if (fields.size() != 7 || fields[0] != kAnswerWord) return std::nullopt;
    double box[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        box[i] = fields[1 + i].toDouble(&ok);
        if (!ok || !std::isfinite(box[i])) return std::nullopt;
    }
    bool okWidth = false, okHeight = false;
    CMetafileSvg svg;
    svg.himetricWidth = fields[5].toInt(&okWidth);
    svg.himetricHeight = fields[6].toInt(&okHeight);
    if (!okWidth || !okHeight || svg.himetricWidth <= 0 || svg.himetricHeight <= 0) return std::nullopt;
    if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
    svg.viewBox = QRectF(box[0], box[1], box[2], box[3]);
    svg.svg = answer.mid(end + 1);
    if (svg.svg.isEmpty()) return std::nullopt;
    return svg;
}

} // namespace potflow

#pragma once
// Metafiles are turned into SVG in a child process of the viewer, never in the viewer itself: the
// converting libraries trust what the records say, and a hostile file can make them read past
// their buffers or loop for ever. The child is this very program started with a hidden option; it
// reads the metafile on its standard input and writes its answer on its standard output, under a
// memory limit it sets itself and a time limit the viewer keeps. Whatever goes wrong there (a
// crash, a hang, a refusal, an answer that makes no sense) comes back as no picture.
#include "viewer/MetafileSvg.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace potflow {

class CMetafileDecoder {
public:
    // The hidden option that makes the program a converting child.
    static QString ChildOption() { return QStringLiteral("--decode-metafile"); }

    // The SVG of a metafile, converted in a child process; nothing when the child fails, crashes,
    // runs out of time or memory, or answers nonsense.
    static std::optional<CMetafileSvg> Decode(const QByteArray& data);

    // The child's side, run by the program for the hidden option: a metafile on the standard
    // input, the answer on the standard output. The program's exit code: 0 for an answer.
    static int RunChild();
    // The limits the child puts on itself before it reads anything: its address space, its
    // processor time, and no core file when it crashes.
    static void LimitChildResources();

    // The answer on the child's standard output: one line "GLIMPSER-SVG" with the view box and
    // the natural size in 0.01 mm, then the SVG text.
    static QByteArray EncodeAnswer(const CMetafileSvg& svg);
    static std::optional<CMetafileSvg> DecodeAnswer(const QByteArray& answer);

    static constexpr std::uint64_t kMemoryLimit = std::uint64_t(1) << 30; // 1 GiB
    static constexpr int kTimeLimitMs = 4000;
    // Neither a metafile nor its SVG may be larger than this.
    static constexpr qsizetype kMaxBytes = qsizetype(256) << 20;

    // The program run as the child and its arguments; an empty program restores this program with
    // the hidden option. Tests run the viewer's own executable from beside them, or stand-ins.
    static void SetChildCommand(const QString& program, const QStringList& arguments);
    static void SetTimeLimit(int milliseconds); // 0 restores kTimeLimitMs
};

} // namespace potflow

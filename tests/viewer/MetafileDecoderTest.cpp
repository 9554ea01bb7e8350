// Metafiles converted in a child process: what a hostile metafile can do there, and what comes back.
#include "ViewerFixtures.h"

#include "viewer/MetafileDecoder.h"
#include "viewer/Picture.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace potflow::test {
namespace {

// Restores the real child and its time limit when the test ends.
class ChildCommandScope {
public:
    ChildCommandScope(const QString& program, const QStringList& arguments, int timeLimitMs = 0)
    {
        CMetafileDecoder::SetChildCommand(program, arguments);
        CMetafileDecoder::SetTimeLimit(timeLimitMs);
    }
    ~ChildCommandScope()
    {
        // Sets fixed values, not the ones found on entry: an inner scope that ends leaves the real
        // child in place, even if an outer scope is still alive.
        CMetafileDecoder::SetChildCommand(GlimpserProgram(), {CMetafileDecoder::ChildOption()});
        CMetafileDecoder::SetTimeLimit(0);
    }
};

TEST(MetafileChild, ConvertsBothKindsAndRefusesOtherBytes)
{
    const auto emf = CMetafileDecoder::Decode(EmfBytes());
    ASSERT_TRUE(emf.has_value());
    EXPECT_EQ(emf->viewBox, QRectF(0, 0, kFixtureWidth, kFixtureHeight));
    EXPECT_EQ(emf->himetricWidth, 1058);
    EXPECT_TRUE(emf->svg.contains("<svg"));
    const auto wmf = CMetafileDecoder::Decode(WmfBytes());
    ASSERT_TRUE(wmf.has_value());
    EXPECT_EQ(wmf->himetricHeight, 529);
    // Only the tail is cut, so the leading bytes still look like an EMF and a check of the
    // signature alone would accept it.
    QByteArray truncated = EmfBytes();
    truncated.chop(30);
    EXPECT_FALSE(CMetafileDecoder::Decode(truncated).has_value());
    EXPECT_FALSE(CMetafileDecoder::Decode("not a metafile").has_value());
    EXPECT_FALSE(CMetafileDecoder::Decode(QByteArray()).has_value());
}

TEST(MetafileChild, AMetafileThatMakesTheConverterLoopForEverIsGivenUpAfterTheTimeLimit)
{
    CFixtureFolder folder;
    // Declared outside the scope so that the object whose load timed out is the same one that
    // later loads a good file with the real child.
    CPicture picture;
    {
        ChildCommandScope scope(GlimpserProgram(), {CMetafileDecoder::ChildOption()}, 1000);
        CCapturedMessages messages;
        const QByteArray hostile = WmfThatLoopsForEver();
        EXPECT_EQ(hostile.size(), 118);
        const QString path = folder.Write("pattern brush.wmf", hostile);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(picture.LoadFromFile(path));
        // The extra 2000 ms leave room for starting and ending the child. Waiting without a limit
        // would never reach this line.
        EXPECT_LT(clock.elapsed(), 1000 + 2000);
        EXPECT_FALSE(picture.HasPicture());
        // Running out of time gives the same single message as any other unreadable content.
        EXPECT_EQ(messages.Texts(), QStringList{path + " holds no picture that Glimpser can read\t"});
    }
    // The viewer goes on converting other metafiles.
    EXPECT_TRUE(picture.LoadFromFile(folder.Write("fine.wmf", WmfBytes())));
}

TEST(MetafileChild, AChildThatCrashesFailsOrAnswersNonsenseGivesNoPicture)
{
    // $$ is the shell's own process id, so the first two scripts die by a signal. Those that begin
    // with cat swallow the whole input first, so that their exit code or answer is what gets
    // judged and not an unfinished write. exec puts sleep or cat in the shell's place, so ending
    // the child ends that program too.
    const struct {
        const char* name;
        QString script;
    } cases[] = {
        {"killed by a segmentation fault", "kill -SEGV $$"},
        {"aborts", "kill -ABRT $$"},
        {"ends with an error", "cat > /dev/null; exit 1"},
        {"answers without the answer line", "cat > /dev/null; echo '<svg/>'"},
        {"answers an empty view box", "cat > /dev/null; printf 'GLIMPSER-SVG 0 0 0 20 10 10\\n<svg/>'"},
        {"answers a size that is no number", "cat > /dev/null; printf 'GLIMPSER-SVG 0 0 4 2 ten 10\\n<svg/>'"},
        {"answers no SVG", "cat > /dev/null; printf 'GLIMPSER-SVG 0 0 4 2 10 10\\n'"},
        {"never reads and never ends", "exec sleep 30"},
        {"answers for ever", "cat > /dev/null; printf 'GLIMPSER-SVG 0 0 4 2 10 10\\n'; exec cat /dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildCommandScope scope(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), c.script}, 500);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(CMetafileDecoder::Decode(EmfBytes()).has_value());
        // Far below the 30 seconds that the sleeping script would take, so passing shows that the
        // 500 ms limit ended the wait.
        EXPECT_LT(clock.elapsed(), 4000);
    }
    // The stand-in is heard at all: a well-formed answer from it is taken.
    ChildCommandScope scope(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), "cat > /dev/null; printf 'GLIMPSER-SVG 0 0 4 2 10 10\\n<svg/>'"});
    const auto answer = CMetafileDecoder::Decode(EmfBytes());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->svg, "<svg/>");
    // A 4 by 2 view box is not that of the EMF sent, which proves that the answer came from the
    // script.
    EXPECT_EQ(answer->viewBox, QRectF(0, 0, 4, 2));
}

TEST(MetafileChild, AMissingChildProgramGivesNoPicture)
{
    ChildCommandScope scope(QStringLiteral("/nonexistent/Glimpser"), {CMetafileDecoder::ChildOption()});
    // A child that cannot be started is an empty result like a failed conversion, not an exception
    // or a hang.
    EXPECT_FALSE(CMetafileDecoder::Decode(EmfBytes()).has_value());
}

TEST(MetafileChild, TheAnswerReadsBackAsWritten)
{
    CMetafileSvg svg;
    // The line break inside the SVG checks that only the first one in the answer separates the
    // answer line from the SVG.
    svg.svg = "<svg>\n</svg>";
    // A negative origin and fractions must survive being written as text. These values are exact
    // in binary, so rounding cannot blur the comparison.
    svg.viewBox = QRectF(-1.5, 2, 40.25, 20);
    svg.himetricWidth = 1058;
    svg.himetricHeight = 529;
    const auto back = CMetafileDecoder::DecodeAnswer(CMetafileDecoder::EncodeAnswer(svg));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->svg, svg.svg);
    EXPECT_EQ(back->viewBox, svg.viewBox);
    EXPECT_EQ(back->himetricWidth, 1058);
    EXPECT_EQ(back->himetricHeight, 529);
    // Each text breaks one rule: nothing at all, no line break and SVG, one number too few, a
    // height that is not a number, a negative size, an infinite width, a different leading word.
    for (const char* bad : {"", "GLIMPSER-SVG 0 0 4 2 10 10", "GLIMPSER-SVG 0 0 4 2 10\n<svg/>",
                            "GLIMPSER-SVG 0 0 4 nan 10 10\n<svg/>", "GLIMPSER-SVG 0 0 4 2 -1 10\n<svg/>",
                            "GLIMPSER-SVG 0 0 inf 2 10 10\n<svg/>", "OTHER 0 0 4 2 10 10\n<svg/>"})
        EXPECT_FALSE(CMetafileDecoder::DecodeAnswer(bad).has_value()) << bad;
}

TEST(MetafileChild, TheChildLimitsItsMemoryAndTimeAndLeavesNoCoreFile)
{
    // Resource limits bind the process that sets them, so they are tried in a forked copy and the
    // test program keeps its own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CMetafileDecoder::LimitChildResources();
        rlimit memory{}, time{}, core{};
        getrlimit(RLIMIT_AS, &memory);
        getrlimit(RLIMIT_CPU, &time);
        getrlimit(RLIMIT_CORE, &core);
        bool held = core.rlim_cur == 0 && time.rlim_cur != RLIM_INFINITY && time.rlim_cur <= 10;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // Sanitizers reserve huge ranges of address space, so the memory limit is only checked in
        // builds without them.
        held = held && memory.rlim_cur <= CMetafileDecoder::kMemoryLimit;
#endif
        // The exit code carries the verdict, since a failed expectation in the copy would not be
        // counted by the parent. _exit skips the exit handlers and buffered output inherited from
        // the parent.
        _exit(held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Tells a normal end from death by a signal, for which the exit status would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(MetafileChild, TheProgramAnswersOnItsStandardOutput)
{
    QProcess child;
    child.start(GlimpserProgram(), {CMetafileDecoder::ChildOption()});
    ASSERT_TRUE(child.waitForStarted());
    child.write(WmfBytes());
    // Gives the child its end of input. A child reading to the end would otherwise keep waiting.
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0);
    // View box first, then the size in 0.01 mm: 40 pixels at 96 per inch are 40 * 2540 / 96 =
    // 1058, and 20 pixels are 529.
    EXPECT_TRUE(child.readAllStandardOutput().startsWith("GLIMPSER-SVG 0 0 40 20 1058 529\n"));

    QProcess refusing;
    refusing.start(GlimpserProgram(), {CMetafileDecoder::ChildOption()});
    ASSERT_TRUE(refusing.waitForStarted());
    refusing.write("just text");
    refusing.closeWriteChannel();
    ASSERT_TRUE(refusing.waitForFinished(10000));
    EXPECT_NE(refusing.exitCode(), 0);
    // A refusal leaves the output empty, so nothing could be mistaken for the start of an answer.
    EXPECT_TRUE(refusing.readAllStandardOutput().isEmpty());
}

} // namespace
} // namespace potflow::test

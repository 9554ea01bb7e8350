// What Potflow reads as a drawing: only regular files, none above the size limit, and texts longer
// than the text limit cut with a warning. The editor's Open, the exporter and the real program's
// command line alike.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/DrawingExporter.h"
#include "app/DrawingFile.h"
#include "app/PotflowDoc.h"
#include "poker/UMLEntityNote.h"
#include "umlmodel/EntityTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace potflow::test {
namespace {

class DrawingFileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallEntityTypes(); }

    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // A named pipe nobody writes to, /dev/zero that never ends, and a file one byte above the size
    // limit (sparse, so it costs no disk), each with what the reason must say.
    std::vector<std::pair<std::string, std::string>> Unreadable()
    {
        const std::string fifo = PathOf("pipe.pfl");
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::string large = PathOf("large.pfl");
        std::ofstream(large).put('p');
        std::filesystem::resize_file(large, static_cast<std::uintmax_t>(CDrawingFile::MaxBytes()) + 1);
        return {{fifo, "named pipe"},
                {"/dev/zero", "character device"},
                {large, std::to_string(CDrawingFile::MaxBytes() + 1) + " bytes"}};
    }

    QTemporaryDir m_dir;
};

TEST_F(DrawingFileLimitsTest, OnlyRegularFilesWithinTheLimitAreOpened)
{
    for (const auto& [path, reason] : Unreadable()) {
        SCOPED_TRACE(path);
        CFakeShell shell;
        CPotflowDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(shell.Messages().size(), 1u);
        EXPECT_NE(shell.Messages()[0].text.find(path), std::string::npos) << shell.Messages()[0].text;
        EXPECT_NE(shell.Messages()[0].text.find(reason), std::string::npos) << shell.Messages()[0].text;

        CPotflowDoc exported;
        std::string error;
        EXPECT_FALSE(CDrawingExporter::LoadDrawing(path, exported, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST_F(DrawingFileLimitsTest, ATextAboveTheLimitIsCutWithAWarning)
{
    // A note whose title is longer than the limit, ending in an escape and a character of two
    // bytes that the limit falls inside; the fields after the title are kept.
    const std::size_t limit = CDrawingFile::kMaxTextBytes;
    std::string title(limit - 4, 'x');
    title += "\\newline\xc3\xa9 and more";
    const std::string line = "uml_note:10.000000,10.000000,200.000000,80.000000," + title + ",7,0,,Arial,14680031,,,0;";
    const std::string path = PathOf("long.pfl");
    WriteBytes(QString::fromStdString(path), DrawingBytes({"paper:1000,2000,5;", line}, "\r\n"));

    CFakeShell shell;
    CPotflowDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.GetContainer().GetSize(), 1);
    const auto* note = dynamic_cast<CUMLEntityNote*>(doc.GetContainer().GetAt(0));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetTitle(), std::string(limit - 4, 'x'));
    EXPECT_EQ(note->GetBackgroundColor(), 14680031u);
    ASSERT_EQ(shell.Messages().size(), 1u);
    EXPECT_EQ(shell.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_NE(shell.Messages()[0].text.find("cut"), std::string::npos) << shell.Messages()[0].text;
    EXPECT_NE(shell.Messages()[0].text.find(path), std::string::npos) << shell.Messages()[0].text;

    // A text at the limit is read whole and without a word.
    std::string fits = line;
    CutLongFields(fits, limit);
    WriteBytes(QString::fromStdString(path), DrawingBytes({fits}, "\r\n"));
    CFakeShell quiet;
    CPotflowDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.GetCutTextCount(), 0u);
    EXPECT_TRUE(quiet.Messages().empty());
}

TEST_F(DrawingFileLimitsTest, TheLimitFollowsTheMemoryAndSizesAreNamedRight)
{
    // A file of 60,000 hands is about 270 MB: read where the memory allows it.
    EXPECT_GE(CDrawingFile::MaxBytes(), std::int64_t{256} * 1000 * 1000);
    if (CDrawingFile::MaxBytes() > std::int64_t{270} * 1000 * 1000) {
        const std::string big = PathOf("book.pfl");
        std::ofstream(big).put('p');
        std::filesystem::resize_file(big, std::uintmax_t{269091978});
        EXPECT_EQ(CDrawingFile::WhyNotReadable(big), "");
    }
    const std::pair<std::uintmax_t, const char*> sizes[] = {
        {0, "0 bytes"}, {1, "1 byte"}, {999, "999 bytes"}, {1000, "1.0 kB"}, {4600, "4.6 kB"},
        {999949, "999.9 kB"}, {999950, "1.0 MB"}, {269091978, "269.1 MB"}, {3200000000u, "3.2 GB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(CDrawingFile::SizeText(bytes), text) << bytes;
}

TEST(DrawingFileLimits, FieldsAreCutAtACharacterAndBeforeAnEscape)
{
    struct Case {
        std::string line;
        std::size_t limit;
        std::string cut;
        std::size_t count;
    };
    const Case cases[] = {
        {"a:1234567,12,123456789;", 8, "a:1234567,12,12345678;", 1},
        {"a:123456789|123456789,x", 4, "a:1234|1234,x", 2},
        {"a:12\xc3\xa9z,", 3, "a:12,", 1},
        {"a:1\\newline,", 5, "a:1,", 1},
        {"a:1234,", 4, "a:1234,", 0},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(CutLongFields(line, c.limit), c.count) << c.line;
        EXPECT_EQ(line, c.cut) << c.line;
    }
}

TEST_F(DrawingFileLimitsTest, TheProgramRefusesThemInOneLine)
{
    const QString program = QCoreApplication::applicationDirPath() + "/Potflow";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QString out = m_dir.filePath("hand.png");
    for (const auto& [path, reason] : Unreadable()) {
        SCOPED_TRACE(path);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(program, {"--export", out, QString::fromStdString(path)});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "Potflow did not finish";
            continue;
        }
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromStdString(reason))) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
} // namespace potflow::test

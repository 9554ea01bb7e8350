/*
 * Checks how CTextFile turns text into bytes on disk and back, and what it reports when that
 * fails. Raw bytes are written or read beside the class, so matching mistakes in its reader and
 * writer cannot hide each other. When the name is empty the call goes through a file dialog, whose
 * answers and records are kept in m_shell.
 */
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
    QTemporaryDir m_dir;
    CFakeShell m_shell;
};

TEST_F(TextFileTest, WritesTwoBytesPerCharacterWithoutByteOrderMarkOrLineEndTranslation)
{
    CTextFile file;
    std::string path = PathOf("out.txt");
    ASSERT_TRUE(file.WriteTextFile(path, "abc"));
    // The length 6 is needed because the literal holds zero bytes; without it the expected string
    // would end after the a.
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), std::string("a\0b\0c\0", 6));

    ASSERT_TRUE(file.WriteTextFile(path, "x\n\xC3\xA9"));
    // C3 A9 is one character in UTF-8, code E9, so it also takes two bytes, low byte first.
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), std::string("x\0\n\0\xE9\0", 6));
}

TEST_F(TextFileTest, ReadsEightBitLinesDroppingTheCarriageReturnBeforeALineFeed)
{
    std::string path = PathOf("in.txt");
    WriteBytes(QString::fromStdString(path), std::string("a\r\nb\xE9\rc\n\nlast"));

    CTextFile file("txt", "\n");
    CStringArray lines{"stale"};
    ASSERT_TRUE(file.ReadTextFile(path, lines));
    // Each byte is the character of the same code; a lone carriage return stays in its line.
    EXPECT_EQ(lines, (CStringArray{"a", "b\xC3\xA9\rc", "", "last"}));

    WriteBytes(QString::fromStdString(path), "a\r\nb");
    std::string text;
    ASSERT_TRUE(file.ReadTextFile(path, text));
    // The last line has no line end in the file but gets one in the text.
    EXPECT_EQ(text, "a\nb\n");
}

TEST_F(TextFileTest, FailuresKeepTheSystemsReasonAndACancelledDialogNone)
{
    CTextFile file("h");
    std::string missing = PathOf("missing/none.txt");
    CStringArray lines{"kept"};
    EXPECT_FALSE(file.ReadTextFile(missing, lines));
    EXPECT_FALSE(file.GetErrorMessage().empty());
    EXPECT_EQ(lines, CStringArray{"kept"});
    EXPECT_FALSE(file.WriteTextFile(missing, "x"));
    EXPECT_FALSE(file.GetErrorMessage().empty());

    // No name: the open dialog is asked with the extension's filter; cancelling is no error.
    std::string none;
    EXPECT_FALSE(file.ReadTextFile(none, lines));
    EXPECT_EQ(file.GetErrorMessage(), "");
    // A count of one also shows that the calls with a name asked no dialog.
    ASSERT_EQ(m_shell.OpenFilePicks().size(), 1u);
    EXPECT_EQ(m_shell.OpenFilePicks()[0].filter, (CFileFilters{{"h-files (*.h)", {"*.h"}}, {"All Files (*.*)", {"*.*"}}}));
    EXPECT_TRUE(m_shell.Messages().empty());

    // A saved name without an extension gets the default one.
    m_shell.QueueSaveFile(PathOf("header"));
    std::string chosen;
    ASSERT_TRUE(file.WriteTextFile(chosen, "x"));
    // The name goes in empty and comes back as the path written, extension included.
    EXPECT_EQ(chosen, PathOf("header.h"));
}

} // namespace
} // namespace potflow::test

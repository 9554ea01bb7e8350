#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/PotflowDoc.h"
#include "hands/SiteFormat.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "umlmodel/EntityTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace potflow::test {
namespace {

const char kPaper[] = "paper:1000,2000,5;";

// The lines of every entity of the document, back to front.
std::vector<std::string> EntityLines(CPotflowDoc& doc)
{
    std::vector<std::string> lines;
    for (int i = 0; CDiagramEntity* e = doc.GetContainer().GetAt(i); ++i) lines.push_back(e->GetString());
    return lines;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallEntityTypes();
        CUMLEntityPlayer player;
        player.SetRect(8, 8, 208, 104);
        CUMLEntityNote note;
        note.SetTitle("Check-raise: the turn pairs the board");
        note.SetRect(240, 8, 400, 88);
        m_entities = {player.GetString(), note.GetString()};
    }

    QString PathOf(const char* name) const { return m_dir.filePath(name); }
    std::string Write(const char* name, const std::string& bytes)
    {
        WriteBytes(PathOf(name), bytes);
        return PathOf(name).toStdString();
    }
    // A saved drawing: the paper line and the two entities, as Potflow writes them.
    std::string SavedBytes() const { return DrawingBytes({kPaper, m_entities[0], m_entities[1]}, "\r\n"); }

    QTemporaryDir m_dir;
    CFakeShell m_shell;
    std::vector<std::string> m_entities;
};

TEST_F(DocumentTest, LoadsWhateverLineEndsAndPaperPlaceAndSkipsWhatItCannotRead)
{
    const std::string player = m_entities[0], note = m_entities[1];
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF", SavedBytes()},
        {"LF only", DrawingBytes({kPaper, player, note}, "\n")},
        {"CR only", DrawingBytes({kPaper, player, note}, "\r")},
        {"paper line last, no final line end",
         Utf8ToUtf16LE(player + "\r\n" + note + "\r\n" + kPaper)},
        {"garbage between good lines",
         DrawingBytes({"", "hello", player, "paper:800,600;", "uml_dummy:0,0,0,0,,9,0;", "   ", kPaper,
                       "uml_player:broken", note, ""},
                      "\r\n")},
    };
    for (const Case& c : cases) {
        CPotflowDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Write("in.pfl", c.bytes))) << c.what;
        EXPECT_EQ(EntityLines(doc), m_entities) << c.what;
        EXPECT_EQ(doc.GetContainer().GetVirtualSize(), CSize(1000, 2000)) << c.what;
        EXPECT_EQ(doc.GetContainer().GetThirdPaperValue(), 5) << c.what;
        EXPECT_FALSE(doc.GetContainer().IsModified()) << c.what;
        EXPECT_FALSE(doc.GetContainer().IsUndoPossible()) << c.what;
    }
    EXPECT_TRUE(m_shell.Messages().empty());
}

TEST_F(DocumentTest, AFileWithoutASingleDrawingLineIsNotOpenedAndAnEmptyOneIs)
{
    std::string random(4096, '\0');
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
    const struct {
        const char* name;
        std::string bytes;
    } notDrawings[] = {
        {"picture.pfl", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)},
        {"notes.pfl", "Hero opens the button\nVillain 3-bets\n"},
        // A drawing written as 8-bit text is not one: drawings are UTF-16.
        {"ansi.pfl", std::string(kPaper) + "\r\n" + m_entities[0] + "\r\n"},
        {"random.pfl", random},
        {"blank lines.pfl", Utf8ToUtf16LE("\r\n  \r\n")},
    };
    for (const auto& c : notDrawings) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        CPotflowDoc doc;
        m_shell.ClearMessages();
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(m_shell.Messages().size(), 1u);
        EXPECT_EQ(m_shell.Messages()[0].text, path + " is not a Potflow drawing");
        EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(doc.GetPathName(), "");
        EXPECT_EQ(ReadBytes(PathOf(c.name)), c.bytes);
    }
    // Text not named as a drawing is a hand history that could not be read, and is told so.
    const std::string notes = Write("notes.txt", "Hero opens the button\nVillain 3-bets\n");
    CPotflowDoc doc;
    m_shell.ClearMessages();
    EXPECT_FALSE(doc.OnOpenDocument(notes));
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_EQ(m_shell.Messages()[0].text, notes + " is not a hand history Potflow can read (" + CSiteFormat::ReadableList() + ").");

    CPotflowDoc empty;
    m_shell.ClearMessages();
    ASSERT_TRUE(empty.OnOpenDocument(Write("empty.pfl", "")));
    EXPECT_EQ(empty.GetContainer().GetSize(), 0);
    EXPECT_TRUE(m_shell.Messages().empty());
}

TEST_F(DocumentTest, LoadingCountsTheLinesItSkips)
{
    // Blank lines are not counted; the other lines that are neither paper nor entity are.
    CPotflowDoc doc;
    std::string error;
    int skipped = -1;
    ASSERT_TRUE(doc.LoadBytes(DrawingBytes({"", "hello", m_entities[0], "   ", kPaper, "uml_player:broken", ""}, "\r\n"),
                              "/d/hand.pfl", error, skipped));
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(doc.GetContainer().GetSize(), 1);
    EXPECT_EQ(CPotflowDoc::SkippedLinesText("/d/hand.pfl", 2), "/d/hand.pfl: 2 lines that are not part of a drawing were skipped");
    EXPECT_EQ(CPotflowDoc::SkippedLinesText("/d/hand.pfl", 1), "/d/hand.pfl: 1 line that is not part of a drawing was skipped");
}

TEST_F(DocumentTest, ADrawingWithALostByteOpensEveryOtherLineAndSaysHowManyWereLost)
{
    // Ten notes; one byte of the fourth is gone, as in a damaged copy.
    std::vector<std::string> lines{kPaper};
    for (int i = 0; i < 10; ++i) {
        CUMLEntityNote note;
        note.SetTitle("note " + std::to_string(i));
        note.SetRect(8, 8 + 100 * i, 200, 88 + 100 * i);
        lines.push_back(note.GetString());
    }
    std::string bytes = DrawingBytes(lines, "\r\n");
    bytes.erase(bytes.find(Utf8ToUtf16LE("note 3")) + 3, 1);
    const std::string path = Write("damaged.pfl", bytes);

    CPotflowDoc doc;
    m_shell.ClearMessages();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetContainer().GetSize(), 9);
    EXPECT_EQ(doc.GetLostLineCount(), 1);
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Warning);
    EXPECT_NE(m_shell.Messages()[0].text.find("1 line could not be read"), std::string::npos)
        << m_shell.Messages()[0].text;
    EXPECT_EQ(CPotflowDoc::SkippedLinesText("/d/x.pfl", 3, 1),
              "/d/x.pfl: 3 lines that are not part of a drawing were skipped; 1 of them could not be read, the file is damaged");

    // A mark at the start costs no line.
    CPotflowDoc marked;
    ASSERT_TRUE(marked.OnOpenDocument(Write("marked.pfl", "\xFF\xFE" + SavedBytes())));
    EXPECT_EQ(EntityLines(marked), m_entities);
}

TEST_F(DocumentTest, TextsWithBackslashesComeBackAsTheyWere)
{
    CPotflowDoc doc;
    for (const char* title : {"\\newli ne", "\\comma", "C:\\hands\\", "a\\newline b"}) {
        auto note = std::make_unique<CUMLEntityNote>();
        note->SetTitle(title);
        note->SetRect(8, 8, 200, 88);
        doc.GetContainer().Add(std::move(note));
    }
    const std::string path = PathOf("slashes.pfl").toStdString();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CPotflowDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    ASSERT_EQ(again.GetContainer().GetSize(), 4);
    EXPECT_EQ(again.GetContainer().GetAt(0)->GetTitle(), "\\newli ne");
    EXPECT_EQ(again.GetContainer().GetAt(1)->GetTitle(), "\\comma");
    EXPECT_EQ(again.GetContainer().GetAt(2)->GetTitle(), "C:\\hands\\");
    EXPECT_EQ(again.GetContainer().GetAt(3)->GetTitle(), "a\\newline b");
}

// A damaged file can hold NUL characters in a text; the painter would draw them in whatever
// fallback font it had loaded, so that two exports of the drawing differed. They are left out.
TEST_F(DocumentTest, NulCharactersAreNoPartOfAText)
{
    CPotflowDoc doc;
    const std::string note = std::string("uml_note:300.000000,40.000000,500.000000,120.000000,Li\0\0ne\0,2,0,,Arial,0,,,0;", 77);
    ASSERT_TRUE(doc.OnOpenDocument(Write("nul.pfl", DrawingBytes({kPaper, note}, "\r\n"))));
    ASSERT_EQ(doc.GetContainer().GetSize(), 1);
    EXPECT_EQ(doc.GetContainer().GetAt(0)->GetTitle(), "Line");
}

TEST_F(DocumentTest, SavingAnOpenedDrawingWritesItBackByteForByte)
{
    // Read with bare line feeds, written the one way Potflow writes: UTF-16 LE, CR LF, no mark.
    CPotflowDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("lf.pfl", DrawingBytes({m_entities[0], kPaper, m_entities[1]}, "\n"))));
    std::string out = PathOf("out.pfl").toStdString();
    ASSERT_TRUE(doc.OnSaveDocument(out));
    std::string bytes = ReadBytes(PathOf("out.pfl"));
    EXPECT_EQ(bytes, SavedBytes());
    EXPECT_EQ(bytes.substr(0, 4), std::string("p\0a\0", 4));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, AsksToSaveOnlyAfterAChange)
{
    std::string path = Write("hand.pfl", SavedBytes());
    CPotflowDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(m_shell.Messages().empty());

    doc.GetContainer().MoveUp(doc.GetContainer().GetAt(0));
    m_shell.QueueMessageAnswer(IDCANCEL);
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_EQ(m_shell.Messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_NE(m_shell.Messages()[0].text.find("hand.pfl"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());

    m_shell.QueueMessageAnswer(IDNO);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), SavedBytes());

    m_shell.QueueMessageAnswer(IDYES);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)),
              DrawingBytes({kPaper, m_entities[1], m_entities[0]}, "\r\n"));
    EXPECT_FALSE(doc.GetContainer().IsModified());
}

// A failed save says why, keeps the drawing modified and the file on disk as it was.
class SafeSaveTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_old = SavedBytes();
        ASSERT_TRUE(m_doc.OnOpenDocument(Write("hand.pfl", m_old)));
        m_doc.GetContainer().MoveUp(m_doc.GetContainer().GetAt(0));
    }
    void ExpectFailedSaveTo(const std::string& target)
    {
        EXPECT_FALSE(m_doc.DoSave(target));
        ASSERT_EQ(m_shell.Messages().size(), 1u);
        EXPECT_NE(m_shell.Messages()[0].text.find(QDir::toNativeSeparators(QString::fromStdString(target)).toStdString()),
                  std::string::npos);
        EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Error);
        EXPECT_TRUE(m_doc.IsModified());
        EXPECT_TRUE(m_doc.GetContainer().IsModified());
        EXPECT_EQ(m_doc.GetPathName(), PathOf("hand.pfl").toStdString());
        EXPECT_EQ(ReadBytes(PathOf("hand.pfl")), m_old);
    }
    CPotflowDoc m_doc;
    std::string m_old;
};

TEST_F(SafeSaveTest, OverAFolder)
{
    QDir(m_dir.path()).mkdir("folder.pfl");
    ExpectFailedSaveTo(PathOf("folder.pfl").toStdString());
    EXPECT_TRUE(QFileInfo(PathOf("folder.pfl")).isDir());
}

TEST_F(SafeSaveTest, WhenTheDiskRefusesTheBytesHalfway)
{
    // A file size limit stops the write after a few bytes, as a full disk would; the old file is
    // the one being replaced.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = m_doc.DoSave(PathOf("hand.pfl").toStdString());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_TRUE(m_doc.GetContainer().IsModified());
    EXPECT_EQ(ReadBytes(PathOf("hand.pfl")), m_old);
    // Nothing is left behind beside the drawing.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"hand.pfl"});
}

TEST_F(SafeSaveTest, IntoAFolderThatTakesNoNewFile)
{
    // The save cannot make its temporary file beside the drawing. A read-only folder does that for
    // an ordinary user; folder permissions do not bind the superuser, so there the process is
    // allowed no further open file instead.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0555), 0);
        ExpectFailedSaveTo(PathOf("hand.pfl").toStdString());
        chmod(m_dir.path().toLocal8Bit().constData(), 0755);
        return;
    }
    // A save of the same drawing elsewhere first, so that whatever a save looks up once per run
    // (and what a sanitized build checks once per type, through a pipe of its own) is in place
    // before the process is left without a free descriptor.
    {
        CPotflowDoc other;
        ASSERT_TRUE(other.OnOpenDocument(PathOf("hand.pfl").toStdString()));
        ASSERT_TRUE(other.DoSave(PathOf("warm-up.pfl").toStdString()));
    }
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool saved = m_doc.DoSave(PathOf("hand.pfl").toStdString());
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_FALSE(saved);
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_NE(m_shell.Messages()[0].text.find("hand.pfl"), std::string::npos) << m_shell.Messages()[0].text;
    EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.GetContainer().IsModified());
    EXPECT_EQ(ReadBytes(PathOf("hand.pfl")), m_old);
}

TEST_F(DocumentTest, AFileThatCannotBeReadIsReportedWithItsNameAndReason)
{
    QDir(m_dir.path()).mkdir("folder.pfl");
    const std::string paths[] = {PathOf("missing.pfl").toStdString(), PathOf("folder.pfl").toStdString()};
    for (const std::string& path : paths) {
        CPotflowDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path)) << path;
        ASSERT_FALSE(m_shell.Messages().empty());
        const std::string& text = m_shell.Messages().back().text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        // The reason follows the name.
        EXPECT_GT(text.size(), text.find(path) + path.size() + 20) << text;
        EXPECT_EQ(doc.GetPathName(), "");
    }
    EXPECT_EQ(m_shell.Messages().size(), 2u);
}

} // namespace
} // namespace potflow::test

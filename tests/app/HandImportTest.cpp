// Hand histories in the program: the command line (a hand to any file, every hand into a folder,
// the listing, and the errors that write nothing), and the editor's entry points (Import Hand
// History with its chooser, Paste Hand, the two settings, dropped files, Open and the folder pane).
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/DrawingExporter.h"
#include "app/FileView.h"
#include "app/HandImport.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "app/ViewTree.h"
#include "domain/LinkSettings.h"
#include "handlayout/HandLayout.h"
#include "hands/HandReader.h"
#include "poker/BoxKind.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/QtShell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <sys/resource.h>

namespace potflow::test {
namespace {

// The amounts have to agree, since a wrong total brings a warning. Each player puts in $3 before
// the flop and $47 on it: 2 * 50 = $100, less $0.50 rake leaves the $99.50 Bob collects. His $47
// is all he has left of $50. Other winner cards should be sevens too, or the text about three of a
// kind no longer fits them.
std::string HeadsUpHand(const std::string& id, const std::string& winnerCards = "7c 7h")
{
    return "PokerStars Hand #" + id +
           ": Hold'em No Limit ($0.50/$1.00 USD) - 2020/01/01 12:00:00 ET\n"
           "Table 'Test' 2-max Seat #1 is the button\n"
           "Seat 1: Ann ($100 in chips)\n"
           "Seat 2: Bob ($50 in chips)\n"
           "Ann: posts small blind $0.50\n"
           "Bob: posts big blind $1\n"
           "*** HOLE CARDS ***\n"
           "Dealt to Ann [Ah Kd]\n"
           "Ann: raises $2 to $3\n"
           "Bob: calls $2\n"
           "*** FLOP *** [Ks 7d 2c]\n"
           "Bob: checks\n"
           "Ann: bets $4.50\n"
           "Bob: raises $42.50 to $47 and is all-in\n"
           "Ann: calls $42.50\n"
           "*** TURN *** [Ks 7d 2c] [4h]\n"
           "*** RIVER *** [Ks 7d 2c 4h] [9s]\n"
           "*** SHOW DOWN ***\n"
           "Bob: shows [" +
           winnerCards +
           "] (three of a kind, Sevens)\n"
           "Ann: shows [Ah Kd] (a pair of Kings)\n"
           "Bob collected $99.50 from pot\n"
           "*** SUMMARY ***\n"
           "Total pot $100 | Rake $0.50\n"
           "Board [Ks 7d 2c 4h 9s]\n"
           "Seat 1: Ann (button) (small blind) showed [Ah Kd] and lost with a pair of Kings\n"
           "Seat 2: Bob (big blind) showed [" +
           winnerCards + "] and won ($99.50) with three of a kind, Sevens\n";
}

// A game played without a board, which the importer refuses. The question marks are escaped
// because two of them before a quote form a trigraph, which would change the text.
const char kBadugi[] = "variant = 'FB'\nantes = [0, 0, 0]\nblinds_or_straddles = [1, 2, 0]\nsmall_bet = 2\n"
                       "big_bet = 4\nstarting_stacks = [200, 200, 200]\nactions = ['d dh p1 ?\?\?\?\?\?\?\?']\n";

void WriteText(const QString& path, const std::string& text) { WriteBytes(path, text); }

using CRun = CProgramRun;


// These tests start the real program, so the fixture prepares files only. Each test has a new
// folder, and a file found there was written by that test.
class HandCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_hands = m_dir.filePath("session.txt");
        // Blank lines separate the two hands. The second differs in its number and in Bob's cards,
        // so choosing the wrong hand would be noticed.
        WriteText(m_hands, HeadsUpHand("777") + "\n\n\n" + HeadsUpHand("778", "7s 7h"));
    }
    QString Path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_hands;
};

TEST_F(HandCommandLineTest, AHandBecomesADrawingOrAPictureThatReopensUnchanged)
{
    CRun run = RunPotflow({"--export", Path("hand.pfl"), m_hands});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();

    // Opened and saved again, the drawing is the same to the byte. Texts are measured as the
    // program measures them, so that boxes size themselves as they did when they were made.
    CQtShell shell;
    CShell* previous = SetShell(&shell);
    CPotflowDoc doc;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing(Path("hand.pfl").toStdString(), doc, error)) << error;
    CDrawingExporter exporter(doc);
    const QByteArray bytes = exporter.RenderDrawing();
    EXPECT_EQ(bytes.toStdString(), ReadBytes(Path("hand.pfl")));
    std::vector<std::string> names;
    for (const auto& entity : doc.GetContainer().GetData())
        if (auto* player = dynamic_cast<const CUMLEntityPlayer*>(entity.get())) names.push_back(player->PlayerName());
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Ann"}));
    SetShell(previous);

    // The second hand as a picture, in big blinds and without names.
    run = RunPotflow({"--export", Path("hand.png"), m_hands, "--hand", "2", "--units", "bb", "--anonymise", "--zoom",
                      "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage picture(Path("hand.png"));
    EXPECT_FALSE(picture.isNull());

    // For a forum: the compact layout fits 800 pixels at 100 %, and --width scales either layout
    // to the width asked for.
    run = RunPotflow({"--export", Path("compact.png"), m_hands, "--layout", "compact"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_LE(QImage(Path("compact.png")).width(), 800);
    for (const char* layout : {"compact", "wide"}) {
        run = RunPotflow({"--export", Path("forum.png"), m_hands, "--layout", layout, "--width", "640"});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_NEAR(QImage(Path("forum.png")).width(), 640, 1) << layout;
    }
    run = RunPotflow({"--export", Path("forum.png"), m_hands, "--layout", "ribbon"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.toStdString().find("--layout takes compact or wide"), std::string::npos);
    run = RunPotflow({"--export", Path("forum.png"), m_hands, "--width", "640", "--zoom", "2"});
    EXPECT_EQ(run.exitCode, 2);
    run = RunPotflow({"--export", Path("anonymous.pfl"), m_hands, "--hand=2", "--units=bb", "--anonymise"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::string anonymous = Utf16LEToUtf8(ReadBytes(Path("anonymous.pfl")));
    EXPECT_NE(anonymous.find("Name|Hero"), std::string::npos);
    EXPECT_NE(anonymous.find("Size|47bb all-in"), std::string::npos);
    EXPECT_NE(anonymous.find("Actor|BB"), std::string::npos);
    EXPECT_EQ(anonymous.find("Ann"), std::string::npos);
    // Anonymised, nothing names the hand.
    EXPECT_EQ(anonymous.find("778"), std::string::npos);
}

TEST_F(HandCommandLineTest, AHandThatCannotBeDrawnIsOneLineNamingFileAndHandAndNoFile)
{
    const QString badugi = Path("badugi.phh");
    WriteText(badugi, kBadugi);
    const QString notHands = Path("notes.txt");
    WriteText(notHands, "Nothing of a poker hand here.\n");
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        std::vector<const char*> said;
    };
    const Case cases[] = {
        {"a hand the file does not have", {"--export", Path("out.png"), m_hands, "--hand", "3"}, 1,
         {"session.txt", "no hand 3", "holds 2 hands"}},
        {"a game without a board", {"--export", Path("out.png"), badugi}, 1, {"badugi.phh", "hand 1", "without a board"}},
        {"not a hand history", {"--export", Path("out.png"), notHands, "--hand", "1"}, 1,
         {"notes.txt", "not a hand history"}},
        {"text, without --hand", {"--export", Path("out.png"), notHands}, 1,
         {"notes.txt", "is not a hand history Potflow can read (PokerStars, GGPoker"}},
        {"a hand number that is none", {"--export", Path("out.png"), m_hands, "--hand", "first"}, 2, {"--hand"}},
        {"other units", {"--export", Path("out.png"), m_hands, "--units", "chips"}, 2, {"--units"}},
        {"a format without --hand all", {"--export", Path("out.png"), m_hands, "--format", "svg"}, 2, {"--format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun run = RunPotflow(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
        for (const char* text : c.said) EXPECT_TRUE(run.errors.contains(text)) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("out.png")));
    }
}

TEST_F(HandCommandLineTest, ListsTheHandsAndWritesEveryHandIntoAFolder)
{
    CRun run = RunPotflow({"--list", m_hands});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("1\t#777\t2020/01/01 12:00:00 ET\tTest\t")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("Ann [Ah Kd]\t$100\tBob +$99.50 (net +$49.50)")) << lines[1].toStdString();

    // A file refused as a whole lists nothing, says why in one line and fails.
    std::string deepKey = "a";
    for (int i = 0; i < 1000; ++i) deepKey += ".a";
    WriteBytes(Path("deep.phh"), "variant = 'NT'\n" + deepKey + " = 1\n");
    run = RunPotflow({"--list", Path("deep.phh")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("deep.phh")) << run.errors.toStdString();

    run = RunPotflow({"--export", Path("session"), m_hands, "--hand", "all", "--format", "pfl"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(QDir(Path("session")).entryList(QDir::Files), (QStringList{"001-777.pfl", "002-778.pfl"}));
    // Each is the same drawing the single export writes.
    run = RunPotflow({"--export", Path("second.pfl"), m_hands, "--hand", "2"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("session/002-778.pfl")), ReadBytes(Path("second.pfl")));

    // A link planted in the folder under the name of a hand's file is replaced, not written through.
    WriteBytes(Path("precious.txt"), "keep me");
    QFile::remove(Path("session/001-777.pfl"));
    ASSERT_TRUE(QFile::link(Path("precious.txt"), Path("session/001-777.pfl")));
    run = RunPotflow({"--export", Path("session"), m_hands, "--hand", "all", "--format", "pfl"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ReadBytes(Path("precious.txt")), "keep me");
    EXPECT_FALSE(QFileInfo(Path("session/001-777.pfl")).isSymLink());
    EXPECT_EQ(QDir(Path("session")).entryList(QDir::Files), (QStringList{"001-777.pfl", "002-778.pfl"}));

    // Every hand failing alike (a file size limit stands in for a full disk) is said once, with
    // the count of the others; the listing into a full device fails.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    run = RunPotflow({"--export", Path("full"), m_hands, "--hand", "all", "--format", "pfl"});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(run.exitCode, 1);
    const QStringList said = run.errors.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(said.size(), 2) << run.errors.toStdString();
    EXPECT_TRUE(said[0].startsWith("Potflow: Cannot write")) << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith("Potflow: 1 more hand failed the same way (")) << said[1].toStdString();
    EXPECT_TRUE(QDir(Path("full")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    QProcess listing;
    listing.setStandardOutputFile("/dev/full");
    listing.start(QCoreApplication::applicationDirPath() + "/Potflow", {"--list", m_hands});
    ASSERT_TRUE(listing.waitForFinished(60000));
    EXPECT_EQ(listing.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(listing.readAllStandardError()).contains("could not be written"));
}

// Many hands into a folder are drawn by several programs side by side: each hand's picture and what
// is said of it are those of the hand exported alone, told in the order of the hands.
TEST_F(HandCommandLineTest, EveryHandOfABigSessionIsDrawnAndToldInOrderAsAlone)
{
    std::string session;
    for (int k = 1; k <= 40; ++k) {
        std::string hand = HeadsUpHand(std::to_string(1000 + k), k % 2 ? "7c 7h" : "7s 7h");
        if (k % 9 == 0) hand = hand.substr(0, hand.find("*** SUMMARY ***")); // refused: cut short
        else if (k % 6 == 0) hand.replace(hand.find("Total pot $100"), 14, "Total pot $120"); // said: the pot disagrees
        session += hand + "\n\n\n";
    }
    const QString file = Path("big-session.txt");
    WriteText(file, session);
    const CRun all = RunPotflow({"--export", Path("all"), file, "--hand", "all", "--format", "pfl"});
    EXPECT_EQ(all.exitCode, 1);

    // What each hand says alone, with a failure said again counted, not repeated.
    QStringList expected;
    std::map<QString, int> again;
    for (int k = 1; k <= 40; ++k) {
        const QString alone = Path("alone.pfl");
        QFile::remove(alone);
        const CRun run = RunPotflow({"--export", alone, file, "--hand", QString::number(k)});
        for (const QString& line : run.errors.split('\n', Qt::SkipEmptyParts)) {
            const QString reason = line.mid(line.lastIndexOf(": ") + 2);
            if (run.exitCode != 0 && again.count(reason)) ++again[reason];
            else expected << line;
            if (run.exitCode != 0) again.emplace(reason, 0);
        }
        const QString name = QString("%1-%2.pfl").arg(k, 3, 10, QChar('0')).arg(1000 + k);
        if (run.exitCode != 0) {
            EXPECT_FALSE(QFileInfo::exists(Path("all") + "/" + name)) << k;
            continue;
        }
        EXPECT_EQ(ReadBytes(Path("all") + "/" + name), ReadBytes(alone)) << k;
    }
    for (const auto& [reason, count] : again)
        if (count > 0)
            expected << QString("Potflow: %1 more hands failed the same way (%2)").arg(count).arg(reason);
    EXPECT_EQ(all.errors.split('\n', Qt::SkipEmptyParts), expected);
    EXPECT_EQ(QDir(Path("all")).entryList(QDir::Files).size(), 36);
}

// ---- In the editor ------------------------------------------------------------------------------

class HandImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
        m_frame = m_app->GetMainFrame();
    }
    void TearDown() override
    {
        // Every drawing is closed without asking.
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    std::vector<CPotflowDoc*> Docs() const
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        return docs;
    }
    static std::vector<std::string> PlayerNames(const CPotflowDoc& doc)
    {
        std::vector<std::string> names;
        for (const auto& entity : doc.GetContainer().GetData())
            if (auto* player = dynamic_cast<const CUMLEntityPlayer*>(entity.get())) names.push_back(player->PlayerName());
        return names;
    }
    // The actor and size of each sized action: "BTN/SB $3".
    static std::vector<std::string> Sizes(const CPotflowDoc& doc)
    {
        std::vector<std::string> sizes;
        for (const auto& entity : doc.GetContainer().GetData())
            if (auto* box = dynamic_cast<const CUMLEntityElement*>(entity.get()))
                if (const SBoxKind* kind = FindBoxKind(box->GetTitle());
                    kind && kind->group == BoxKindGroup::Action && !box->Size().empty())
                    sizes.push_back(box->Actor() + " " + box->Size());
        return sizes;
    }

    // The shell and the store are declared before the app and so outlive it, even where TearDown
    // did not get as far as closing it.
    QTemporaryDir m_dir;
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(HandImportTest, PasteHandDrawsTheClipboardInANewUntitledModifiedTabWordedByTheSettings)
{
    QAction* paste = m_frame->GetAction(ID_EDIT_PASTE_HAND);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));

    QApplication::clipboard()->setText(QString::fromStdString(HeadsUpHand("777")));
    const std::size_t before = Docs().size();
    ASSERT_TRUE(m_frame->OnCommand(ID_EDIT_PASTE_HAND));
    ASSERT_EQ(Docs().size(), before + 1);
    CPotflowDoc* doc = m_frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Hand 777");
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_TRUE(doc->GetContainer().IsModified());
    EXPECT_EQ(PlayerNames(*doc), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Sizes(*doc).front(), "BTN/SB $3");

    // The settings are check buttons kept in the profile; the next hand is worded by them.
    for (unsigned id : {ID_HAND_SIZES_IN_BIG_BLINDS, ID_HAND_ANONYMISE}) {
        EXPECT_FALSE(m_frame->IsCommandChecked(id));
        ASSERT_TRUE(m_frame->OnCommand(id));
        EXPECT_TRUE(m_frame->IsCommandChecked(id));
    }
    EXPECT_EQ(m_store.GetInt("HandHistory", "SizesInBigBlinds", 0), 1);
    ASSERT_TRUE(m_frame->OnCommand(ID_EDIT_PASTE_HAND));
    EXPECT_EQ(PlayerNames(*m_frame->GetActiveDocument()), (std::vector<std::string>{"BB", "Hero"}));
    EXPECT_EQ(Sizes(*m_frame->GetActiveDocument()).front(), "BTN/SB 3bb");

    // A pot that does not add up is drawn as the history states it, with a warning in the Output pane.
    std::string wrong = HeadsUpHand("780");
    wrong.replace(wrong.find("Total pot $100"), 14, "Total pot $105");
    QApplication::clipboard()->setText(QString::fromStdString(wrong));
    QListWidget* output = m_frame->GetOutputWnd()->GetLists().front();
    const int lines = output->count();
    ASSERT_TRUE(m_frame->OnCommand(ID_EDIT_PASTE_HAND));
    // Anonymised still: the title, which names its exports, gives no hand number.
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), "Hand");
    ASSERT_GT(output->count(), lines);
    EXPECT_TRUE(output->item(output->count() - 1)->text().contains("The clipboard: hand 1 (#780)"))
        << output->item(output->count() - 1)->text().toStdString();

    // Text that is not a hand history opens nothing and says so.
    QApplication::clipboard()->setText("just words");
    const std::size_t count = Docs().size();
    m_frame->OnCommand(ID_EDIT_PASTE_HAND);
    EXPECT_EQ(Docs().size(), count);
    ASSERT_FALSE(m_shell.Messages().empty());
    EXPECT_NE(m_shell.Messages().back().text.find("not a hand history"), std::string::npos);
}

TEST_F(HandImportTest, ImportOpenDropAndTheFolderPaneDrawHandHistories)
{
    // "Import Hand History..." follows "Open..." in the File menu.
    QMenu* fileMenu = m_frame->GetRibbon() ? m_frame->findChild<QMenu*>() : nullptr;
    QAction* import = m_frame->GetAction(ID_FILE_IMPORT_HAND_HISTORY);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), "&Import Hand History...");
    bool found = false;
    for (QMenu* menu : m_frame->findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(import);
        if (at > 0) {
            EXPECT_EQ(actions[at - 1], m_frame->GetAction(ID_FILE_OPEN));
            found = true;
        }
    }
    EXPECT_TRUE(found);
    (void)fileMenu;

    const QString one = m_dir.filePath("one.txt");
    WriteText(one, HeadsUpHand("777"));
    m_shell.QueueOpenFile(one.toStdString());
    const std::size_t before = Docs().size();
    ASSERT_TRUE(m_frame->OnCommand(ID_FILE_IMPORT_HAND_HISTORY));
    ASSERT_EQ(m_shell.OpenFilePicks().size(), 1u);
    EXPECT_EQ(m_shell.OpenFilePicks()[0].filter,
              (CFileFilters{{"Hand histories (*.txt *.phh *.phhs *.xml)", {"*.txt", "*.phh", "*.phhs", "*.xml"}},
                            {"All files (*)", {"*.*"}}}));
    EXPECT_EQ(Docs().size(), before + 1);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), "Hand 777");

    // Open (and so the command line and the recent files) tells a hand history by its content.
    const QString renamed = m_dir.filePath("hand.log");
    WriteText(renamed, HeadsUpHand("779"));
    ASSERT_NE(m_app->OpenDocumentFile(renamed.toStdString()), nullptr);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), "Hand 779");

    // A dropped file opens the same way.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(one)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_frame, &drop);
    EXPECT_EQ(Docs().size(), before + 3);

    // A hand that cannot be drawn: a message names the file, the hand and the line.
    const QString badugi = m_dir.filePath("badugi.phh");
    WriteText(badugi, kBadugi);
    EXPECT_EQ(CHandImport::OpenHandHistoryFile(badugi.toStdString()), nullptr);
    ASSERT_FALSE(m_shell.Messages().empty());
    const std::string message = m_shell.Messages().back().text;
    EXPECT_NE(message.find("badugi.phh: hand 1, line"), std::string::npos) << message;
    EXPECT_NE(message.find("without a board"), std::string::npos) << message;
    EXPECT_EQ(Docs().size(), before + 3);

    // The folder pane lists hand histories beside the drawings.
    WriteText(m_dir.filePath("b.pfl"), "");
    CFileView* pane = m_frame->GetFileView();
    pane->FillFileView(m_dir.path());
    QStringList listed;
    QTreeWidgetItem* root = pane->GetTree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) listed << root->child(i)->text(0);
    EXPECT_EQ(listed, (QStringList{"b.pfl", "badugi.phh", "one.txt"}));
}

TEST_F(HandImportTest, ImportedAndPastedHandsTakeTheChosenKindColoursWhileSavedDrawingsKeepTheirOwn)
{
    // The colours of a drawing's boxes: each street or action box's by its title, each player's by
    // his name.
    const auto colors = [](const CPotflowDoc& doc) {
        std::map<std::string, std::set<COLORREF>> found;
        for (const auto& entity : doc.GetContainer().GetData()) {
            if (auto* player = dynamic_cast<const CUMLEntityPlayer*>(entity.get()))
                found[player->PlayerName()].insert(player->GetBackgroundColor());
            else if (auto* box = dynamic_cast<const CUMLEntityElement*>(entity.get()))
                found[box->GetTitle()].insert(box->GetBackgroundColor());
        }
        return found;
    };
    using Colors = std::set<COLORREF>;

    // A hand drawn and saved before any choice has the kinds' own colours.
    QApplication::clipboard()->setText(QString::fromStdString(HeadsUpHand("801")));
    ASSERT_TRUE(m_frame->OnCommand(ID_EDIT_PASTE_HAND));
    CPotflowDoc* earlier = m_frame->GetActiveDocument();
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(colors(*earlier)["FLOP"], Colors{STREET_BOX_COLOR});
    const Colors bobBefore = colors(*earlier)["Bob"];
    ASSERT_EQ(bobBefore.size(), 1u);
    const QString saved = m_dir.filePath("earlier.pfl");
    ASSERT_TRUE(earlier->DoSave(saved.toStdString()));
    const QString copy = m_dir.filePath("earlier-copy.pfl");
    ASSERT_TRUE(QFile::copy(saved, copy));

    const COLORREF flop = RGB(10, 20, 30);
    const COLORREF player = RGB(40, 50, 60);
    ASSERT_FALSE(bobBefore.count(player));
    m_shell.QueueColor(flop);
    ASSERT_TRUE(m_frame->OnCommand(BoxKindOf("FLOP").colorCommand));
    m_shell.QueueColor(player);
    ASSERT_TRUE(m_frame->OnCommand(BoxKindOf("PLAYER").colorCommand));
    // The open drawing is recoloured by the command itself.
    EXPECT_EQ(colors(*earlier)["FLOP"], Colors{flop});

    // A pasted hand and an imported one take the chosen colours; the kinds left alone keep their
    // own, and the hero's box its own to stand out.
    const QString file = m_dir.filePath("hand.txt");
    WriteBytes(file, HeadsUpHand("802"));
    std::vector<CPotflowDoc*> made;
    ASSERT_TRUE(m_frame->OnCommand(ID_EDIT_PASTE_HAND));
    made.push_back(m_frame->GetActiveDocument());
    made.push_back(CHandImport::OpenHandHistoryFile(file.toStdString()));
    for (CPotflowDoc* doc : made) {
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(doc, earlier);
        auto found = colors(*doc);
        EXPECT_EQ(found["FLOP"], Colors{flop});
        EXPECT_EQ(found["Bob"], Colors{player});
        EXPECT_EQ(found["Ann"], Colors{CHandLayout::HERO_BOX_COLOR});
        EXPECT_EQ(found["PREFLOP"], Colors{STREET_BOX_COLOR});
        EXPECT_EQ(found["CALL"], Colors{ACTION_BOX_COLOR});
    }

    // A drawing saved earlier and opened now keeps the colours it was saved with: they are the
    // user's, until he recolours the kind again.
    CPotflowDoc* reopened = m_app->OpenDocumentFile(copy.toStdString());
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, earlier);
    EXPECT_EQ(colors(*reopened)["FLOP"], Colors{STREET_BOX_COLOR});
    EXPECT_EQ(colors(*reopened)["Bob"], bobBefore);
}

TEST_F(HandImportTest, ADrawingLargerThanTheUsualPaperKeepsItsPaperWhenOpened)
{
    // An imported hand that needed more room saved its paper; opening it must not shrink it, or
    // saving it again would change the file.
    const QString path = m_dir.filePath("large.pfl");
    // Wider than 1920 and higher than 1056, the usual paper at 96 dots per inch, so shrinking it
    // to that would show.
    WriteBytes(path, DrawingBytes({"paper:3000,1200,0;"}, "\r\n"));
    CPotflowDoc* doc = m_app->OpenDocumentFile(path.toStdString());
    ASSERT_NE(doc, nullptr);
    const int dpi = doc->GetFirstView()->GetScreenResolution();
    // The larger value wins on each axis. At 96 dots per inch 20 * 96 = 1920 and 11 * 96 = 1056,
    // so the paper stays 3000 by 1200; at 200 it would grow to 4000 by 2200.
    EXPECT_EQ(doc->GetContainer().GetVirtualSize(), CSize(std::max(3000, 20 * dpi), std::max(1200, 11 * dpi)));

    // Loaded without a view, the drawing does not depend on the resolution of a screen, so the
    // size is exact here and the saved bytes can be compared.
    CPotflowDoc exported;
    std::string error;
    ASSERT_TRUE(CDrawingExporter::LoadDrawing(path.toStdString(), exported, error)) << error;
    EXPECT_EQ(exported.GetContainer().GetVirtualSize(), CSize(3000, 1200));
    CDrawingExporter exporter(exported);
    EXPECT_EQ(exporter.RenderDrawing().toStdString(), ReadBytes(path));
}

TEST_F(HandImportTest, TheChooserListsEveryHandOfAFile)
{
    const std::string bytes = HeadsUpHand("777") + "\n\n" + HeadsUpHand("778") + "\n\n" + HeadsUpHand("779");
    const CHandListResult listing = CHandReader::List(bytes, "session.txt");
    ASSERT_EQ(listing.hands.size(), 3u);
    std::unique_ptr<QWidget> chooser(CHandImport::CreateChooser(listing, m_frame));
    auto* list = chooser->findChild<QTreeWidget*>("HandList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList first;
    for (int i = 0; i < list->columnCount(); ++i) first << list->topLevelItem(0)->text(i);
    EXPECT_EQ(first, (QStringList{"1", "2020/01/01 12:00:00 ET", "Test", "Ann [Ah Kd]", "$100", "Bob +$99.50 (net +$49.50)"}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // One hand needs no choosing.
    EXPECT_EQ(CHandImport::ChooseHands(CHandReader::List(HeadsUpHand("1"), "one.txt"), m_frame), (std::vector<int>{1}));
}

// Uses no fixture, because the file has to be given to InitInstance and each case therefore needs
// an app of its own.
TEST(HandStartTest, TheCommandLineDrawsAHandHistoryAndStartsWithANewDrawingWhenNoneCanBeDrawn)
{
    QTemporaryDir dir;
    CFakeShell shell;
    CRecordingProfileStore store;
    const QString hand = dir.filePath("hand.txt");
    WriteText(hand, HeadsUpHand("777"));
    const QString badugi = dir.filePath("badugi.phh");
    WriteText(badugi, kBadugi);
    struct Case {
        QString file;
        std::string title;
        std::size_t messages;
    };
    // The hand that can be drawn opens without a message. The other leaves one message and the
    // usual new drawing, so the program never starts without a document.
    for (const Case& c : {Case{hand, "Hand 777", 0}, Case{badugi, "Pfl1", 1}}) {
        SCOPED_TRACE(c.title);
        // Both cases share one shell, so only the messages added since this point are counted.
        const std::size_t before = shell.Messages().size();
        auto app = std::make_unique<CPotflowApp>(store);
        ASSERT_TRUE(app->InitInstance({c.file}, false));
        std::vector<CPotflowDoc*> docs;
        app->CollectDrawingDocuments(docs);
        // Exactly one drawing: the hand takes the place of the empty drawing and does not open
        // beside it.
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_EQ(docs[0]->GetTitle(), c.title);
        EXPECT_EQ(shell.Messages().size() - before, c.messages);
        // Both flags are cleared so that closing the app does not ask about saving.
        docs[0]->GetContainer().SetModified(false);
        docs[0]->SetModifiedFlag(false);
        app.reset();
        // The settings outlive the app, so they are reset before the next case starts another one.
        ResetLinkSettingsForTests();
    }
}

} // namespace
} // namespace potflow::test

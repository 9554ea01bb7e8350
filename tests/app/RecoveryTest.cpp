// Autosave and recovery: copies of drawings with unsaved changes, gone after a save or a close, and
// after the program is killed the next start offers to open or discard each.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/RecoveryDlg.h"
#include "app/RecoveryManager.h"
#include "domain/LinkSettings.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace potflow::test {
namespace {

const std::string kPaper = "paper:1920,1056,0;";

void AddLabel(CPotflowDoc& doc, const std::string& text)
{
    auto label = std::make_unique<CUMLEntityLabel>();
    label->SetRect(40, 40, 300, 64);
    label->SetTitle(text);
    doc.GetContainer().Add(std::move(label));
}

// Every drawing copy under a folder, by path.
QStringList CopiesUnder(const QString& folder)
{
    QStringList copies;
    QDirIterator it(folder, {"*.pfl"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) copies << it.next();
    copies.sort();
    return copies;
}

std::vector<CPotflowDoc*> Docs(const CPotflowApp& app)
{
    std::vector<CPotflowDoc*> docs;
    app.CollectDrawingDocuments(docs);
    return docs;
}

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_drawing = m_dir.filePath("hand.pfl");
        WriteBytes(m_drawing, DrawingBytes({kPaper}, "\r\n"));
        m_data = m_dir.filePath("data");
        m_recovery = m_dir.filePath("data/recovery");
    }
    void TearDown() override { ResetLinkSettingsForTests(); }
    std::unique_ptr<CPotflowApp> MakeApp(const QStringList& files)
    {
        auto app = std::make_unique<CPotflowApp>(m_store);
        app->SetDataFolder(m_data);
        EXPECT_TRUE(app->InitInstance(files, false));
        return app;
    }

    QTemporaryDir m_dir;
    QString m_drawing;
    QString m_data;
    QString m_recovery;
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
};

TEST_F(RecoveryTest, ChangedDrawingsAreCopiedAndASaveOrACloseRemovesTheCopy)
{
    auto app = MakeApp({m_drawing});
    CRecoveryManager& recovery = *app->GetRecovery();
    EXPECT_TRUE(recovery.IsActive());
    EXPECT_EQ(recovery.GetInterval(), 2 * 60 * 1000);
    CPotflowDoc* hand = Docs(*app).at(0);
    CPotflowDoc* untitled = app->OnFileNew();
    ASSERT_NE(untitled, nullptr);

    // Nothing unsaved, nothing copied.
    recovery.AutosaveNow();
    EXPECT_EQ(CopiesUnder(m_recovery), QStringList());

    AddLabel(*hand, "Hero 3-bets the button");
    AddLabel(*untitled, "Not saved yet");
    recovery.AutosaveNow();
    const QString handCopy = recovery.CopyOf(hand);
    const QString untitledCopy = recovery.CopyOf(untitled);
    EXPECT_EQ(CopiesUnder(m_recovery), (QStringList{handCopy, untitledCopy}));
    // The copy is the drawing as a save would write it, and the drawing still has unsaved changes.
    EXPECT_EQ(ReadBytes(handCopy), hand->GetFileBytes());
    EXPECT_TRUE(hand->GetContainer().IsModified());
    EXPECT_EQ(ReadBytes(m_drawing), DrawingBytes({kPaper}, "\r\n"));
    const QJsonObject about =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadBytes(handCopy.chopped(4) + ".json"))).object();
    EXPECT_EQ(about["path"].toString(), QFileInfo(m_drawing).absoluteFilePath());
    EXPECT_EQ(about["title"].toString(), "hand.pfl");
    // No temporary file of the safe save is left beside the copies.
    EXPECT_EQ(QDir(QFileInfo(handCopy).absolutePath()).entryList(QDir::Files).size(), 5) // two copies, notes, lock
        << QDir(QFileInfo(handCopy).absolutePath()).entryList(QDir::Files).join(' ').toStdString();

    // A later change reaches the same copy.
    AddLabel(*hand, "Villain calls");
    recovery.AutosaveNow();
    EXPECT_EQ(recovery.CopyOf(hand), handCopy);
    EXPECT_EQ(ReadBytes(handCopy), hand->GetFileBytes());

    ASSERT_TRUE(hand->DoFileSave());
    EXPECT_FALSE(QFileInfo::exists(handCopy));
    EXPECT_EQ(recovery.CopyOf(hand), "");
    untitled->OnCloseDocument();
    EXPECT_FALSE(QFileInfo::exists(untitledCopy));
    EXPECT_EQ(CopiesUnder(m_recovery), QStringList());

    // The timer writes them on its own.
    recovery.SetInterval(10);
    AddLabel(*hand, "Turn");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recovery.CopyOf(hand).isEmpty(); }, 5000));

    // A normal end leaves nothing behind, not even the run's folder.
    app.reset();
    EXPECT_EQ(QDir(m_recovery).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(RecoveryTest, TheIntervalIsASetting)
{
    struct Case {
        int minutes;
        bool active;
        int interval;
    };
    for (const Case& c : {Case{5, true, 5 * 60 * 1000}, Case{0, false, 0}, Case{-3, false, 0}}) {
        SCOPED_TRACE(c.minutes);
        m_store.SetInt("Recovery/AutosaveMinutes", c.minutes);
        auto app = MakeApp({});
        EXPECT_EQ(app->GetRecovery()->IsActive(), c.active);
        if (c.active) {
            EXPECT_EQ(app->GetRecovery()->GetInterval(), c.interval);
        }
    }
}

// The run the test below starts as a process of its own and kills: unsaved changes in a drawing
// with a file and in one without, copied, and then it waits.
void RunUntilKilled(CRecordingProfileStore& store)
{
    auto app = std::make_unique<CPotflowApp>(store);
    app->SetDataFolder(qEnvironmentVariable("POTFLOW_TEST_DATA"));
    ASSERT_TRUE(app->InitInstance({qEnvironmentVariable("POTFLOW_TEST_DRAWING")}, false));
    AddLabel(*Docs(*app).at(0), "Hero jams the river");
    AddLabel(*app->OnFileNew(), "A new hand");
    app->GetRecovery()->AutosaveNow();
    std::cout << "ready" << std::endl;
    for (;;) QTest::qWait(100);
}

TEST_F(RecoveryTest, AfterAKillTheNextStartOffersToOpenOrDiscardEachDrawing)
{
    if (qEnvironmentVariableIsSet("POTFLOW_TEST_DATA")) return RunUntilKilled(m_store);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("POTFLOW_TEST_DATA", m_data);
    environment.insert("POTFLOW_TEST_DRAWING", m_drawing);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecoveryTest.AfterAKillTheNextStartOffersToOpenOrDiscardEachDrawing"});
    QByteArray output;
    while (!output.contains("ready") && child.waitForReadyRead(30000)) output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready")) << output.toStdString() << child.readAllStandardError().toStdString();

    auto app = MakeApp({});
    CRecoveryManager& recovery = *app->GetRecovery();
    // While that run goes on, its copies are its own.
    EXPECT_TRUE(recovery.FindRecovered().empty());

    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const std::vector<CRecoveryManager::Recovered> found = recovery.FindRecovered();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].originalPath, QFileInfo(m_drawing).absoluteFilePath());
    EXPECT_EQ(found[0].title, "hand.pfl");
    EXPECT_EQ(found[1].originalPath, "");
    EXPECT_EQ(found[1].title, "Pfl1");
    for (const auto& r : found) {
        EXPECT_GE(r.written, before);
        EXPECT_LE(r.written, after);
    }

    // The dialog lists them with their times; "Decide Later" keeps both for the next start.
    QStringList rows;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CRecoveryDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Recover Drawings");
        for (int row = 0; row < dialog->GetList()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = dialog->GetList()->topLevelItem(row);
            rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
        }
        dialog->GetLaterButton()->click();
    });
    recovery.OfferRecovery();
    EXPECT_EQ(rows, (QStringList{"hand.pfl|" + QDir::toNativeSeparators(found[0].originalPath) + "|" +
                                     CRecoveryDlg::TimeText(found[0].written),
                                 "Pfl1|(never saved)|" + CRecoveryDlg::TimeText(found[1].written)}));
    EXPECT_EQ(recovery.FindRecovered().size(), 2u);

    // Open the drawing of the file, discard the other.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CRecoveryDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->GetOpenButton(0), Qt::LeftButton);
        QTest::mouseClick(dialog->GetDiscardButton(1), Qt::LeftButton);
    });
    recovery.OfferRecovery();

    std::vector<CPotflowDoc*> docs = Docs(*app);
    ASSERT_EQ(docs.size(), 2u);
    CPotflowDoc* recovered = docs[1];
    EXPECT_EQ(recovered->GetPathName(), QFileInfo(m_drawing).absoluteFilePath().toStdString());
    EXPECT_TRUE(recovered->GetContainer().IsModified());
    ASSERT_EQ(recovered->GetContainer().GetSize(), 1);
    EXPECT_EQ(recovered->GetContainer().GetAt(0)->GetTitle(), "Hero jams the river");
    // The file itself was never touched; the crashed run's folder is gone; the copy is this run's.
    EXPECT_EQ(ReadBytes(m_drawing), DrawingBytes({kPaper}, "\r\n"));
    EXPECT_TRUE(recovery.FindRecovered().empty());
    EXPECT_EQ(CopiesUnder(m_recovery), QStringList(recovery.CopyOf(recovered)));
    EXPECT_EQ(ReadBytes(recovery.CopyOf(recovered)), recovered->GetFileBytes());

    // Saved, it needs no copy any more.
    ASSERT_TRUE(recovered->DoFileSave());
    EXPECT_EQ(CopiesUnder(m_recovery), QStringList());
    EXPECT_NE(ReadBytes(m_drawing).find(Utf8ToUtf16LE("Hero jams the river")), std::string::npos);
}

} // namespace
} // namespace potflow::test

// A drawing one Potflow has open is locked; another Potflow offers to switch to the one that has
// it, or a read-only copy of it, or leaves it alone, and never opens it for writing.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/DocTemplate.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "domain/LinkSettings.h"

#include "app/InstanceChannel.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

TEST(DrawingLockTest, ADrawingOpenInAnotherPotflowOpensOnlyAsAReadOnlyCopy)
{
    QTemporaryDir dir;
    CFakeShell shell;
    CRecordingProfileStore store;
    {
        CPotflowApp app(store);
        ASSERT_TRUE(app.InitInstance({}, false));
        const QString path = dir.filePath("hand.pfl");
        WriteBytes(path, DrawingBytes({"paper:1920,1056,0;"}, "\r\n"));

        // This program's own drawing holds its lock while open.
        CPotflowDoc* mine = app.OpenDocumentFile(path.toStdString());
        ASSERT_NE(mine, nullptr);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(CPotflowDoc::LockPathOf(path.toStdString()))));
        EXPECT_FALSE(CPotflowDoc::IsOpenElsewhere(dir.filePath("other.pfl").toStdString()));

        // Another program's lock (held here by a lock of the test's own).
        const QString other = dir.filePath("theirs.pfl");
        WriteBytes(other, DrawingBytes({"paper:1920,1056,0;"}, "\r\n"));
        QLockFile theirs(QString::fromStdString(CPotflowDoc::LockPathOf(other.toStdString())));
        ASSERT_TRUE(theirs.tryLock(0));
        EXPECT_TRUE(CPotflowDoc::IsOpenElsewhere(other.toStdString()));

        shell.QueueMessageAnswer(IDCANCEL);
        EXPECT_EQ(app.OpenDocumentFile(other.toStdString()), nullptr);
        ASSERT_EQ(shell.Messages().size(), 1u);
        EXPECT_NE(shell.Messages()[0].text.find("is open in another Potflow"), std::string::npos);

        shell.QueueMessageAnswer(IDNO);
        CPotflowDoc* copy = app.OpenDocumentFile(other.toStdString());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetPathName(), "");
        EXPECT_EQ(copy->GetTitle(), "theirs.pfl (read-only)");
        // Once the other program lets go, the drawing opens as usual.
        theirs.unlock();
        CPotflowDoc* now = app.OpenDocumentFile(other.toStdString());
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, copy);
        EXPECT_EQ(QFileInfo(QString::fromStdString(now->GetPathName())), QFileInfo(other));

        std::vector<CPotflowDoc*> docs;
        app.CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
    }
    ResetLinkSettingsForTests();
    // Closed with the program: the lock goes with it.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(CPotflowDoc::LockPathOf(dir.filePath("hand.pfl").toStdString()))));
}

// "Switch to it" asks the Potflow that holds the drawing, through the session's channel, to show
// it; a channel served by another process than the lock's holder is told nothing.
TEST(DrawingLockTest, SwitchingToThePotflowThatHasTheDrawing)
{
    QTemporaryDir dir;
    CFakeShell shell;
    CRecordingProfileStore store;
    const QString channelName = dir.filePath("potflow-test.socket");
    // The other Potflow: a channel served on a thread of its own, which records what it is asked.
    QStringList asked;
    bool listening = false;
    QThread* other = QThread::create([&] {
        CInstanceChannel channel(channelName);
        listening = channel.Start({}) == CInstanceChannel::Role::Serving;
        QEventLoop loop;
        QObject::connect(&channel, &CInstanceChannel::filesArrived, &loop, [&](const QStringList& paths) {
            asked << paths;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    other->start();
    for (int i = 0; i < 200 && !QFileInfo::exists(channelName); ++i) QThread::msleep(10);
    {
        CPotflowApp app(store);
        ASSERT_TRUE(app.InitInstance({}, false));
        app.SetChannelName(channelName);
        const QString path = dir.filePath("theirs.pfl");
        WriteBytes(path, DrawingBytes({"paper:1920,1056,0;"}, "\r\n"));
        const QString lockPath = QString::fromStdString(CPotflowDoc::LockPathOf(path.toStdString()));

        // A lock of another running process than the one listening: not asked. A lock names its
        // program, which must be the process's for the lock to count.
        QProcess sleeper;
        sleeper.start("sleep", {"30"});
        ASSERT_TRUE(sleeper.waitForStarted());
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(sleeper.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        ASSERT_TRUE(CPotflowDoc::IsOpenElsewhere(path.toStdString()));
        {
            shell.QueueMessageAnswer(IDYES);
            EXPECT_EQ(app.OpenDocumentFile(path.toStdString()), nullptr);
            ASSERT_EQ(shell.Messages().size(), 2u);
            EXPECT_NE(shell.Messages()[1].text.find("cannot be reached from here"), std::string::npos);
            shell.ClearMessages();
        }
        QFile::remove(lockPath);
        sleeper.kill();
        sleeper.waitForFinished();

        // The lock of the process that listens: it is asked to show the drawing, and nothing opens here.
        QLockFile theirs(lockPath);
        ASSERT_TRUE(theirs.tryLock(0));
        shell.QueueMessageAnswer(IDYES);
        EXPECT_EQ(app.OpenDocumentFile(path.toStdString()), nullptr);
        ASSERT_EQ(shell.Messages().size(), 1u) << shell.Messages().back().text;
        EXPECT_NE(shell.Messages()[0].text.find("Yes switches to that Potflow's window"), std::string::npos);
        std::vector<CPotflowDoc*> docs;
        app.CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) {
            EXPECT_EQ(doc->GetTitle().find("theirs"), std::string::npos) << doc->GetTitle();
            doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
        }
    }
    other->wait();
    delete other;
    EXPECT_TRUE(listening);
    EXPECT_EQ(asked, QStringList{QFileInfo(dir.filePath("theirs.pfl")).absoluteFilePath()});
    ResetLinkSettingsForTests();
}

} // namespace
} // namespace potflow::test

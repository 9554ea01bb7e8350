// A drawing one Potflow has open is locked; another Potflow offers a read-only copy of it or
// leaves it alone, and never opens it for writing.
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/DocTemplate.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "domain/LinkSettings.h"

#include <QFileInfo>
#include <QLockFile>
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

        shell.QueueMessageAnswer(IDNO);
        EXPECT_EQ(app.OpenDocumentFile(other.toStdString()), nullptr);
        ASSERT_EQ(shell.Messages().size(), 1u);
        EXPECT_NE(shell.Messages()[0].text.find("is open in another Potflow"), std::string::npos);

        shell.QueueMessageAnswer(IDYES);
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

} // namespace
} // namespace potflow::test

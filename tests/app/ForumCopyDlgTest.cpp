// "Copy for Forum": the hand of a drawing imported from a hand history, as forum text on the
// clipboard, with the dialog's choices shown in its preview and remembered for the next time.
#include "AppTestSupport.h"
#include "FakeShell.h"

#include "app/DocumentHand.h"
#include "app/ForumCopyDlg.h"
#include "app/HandImport.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/Resource.h"
#include "domain/LinkSettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

std::string SourceFile(const char* relative) { return ReadBytes(QString::fromStdString((kSource / relative).string())); }

class ForumCopyDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
    }
    void TearDown() override
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
        m_app.reset();
        ResetLinkSettingsForTests();
    }

    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
};

TEST_F(ForumCopyDlgTest, CopiesTheDrawingsHandAsThePreviewShowsItAndRemembersTheChoices)
{
    const std::string bytes = SourceFile("tests/fixtures/hand-histories/pokerstars/hhs-eur-two-side-pots.txt");
    CPotflowDoc* doc = CHandImport::OpenHandHistory(QByteArray(bytes.data(), qsizetype(bytes.size())), "side pots");
    ASSERT_NE(doc, nullptr);
    const CHand* hand = CDocumentHand::Of(doc);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->handId, "85998509763");

    {
        CForumCopyDlg dialog(*hand);
        // The first time: 2+2, plain, in money, with names.
        EXPECT_EQ(dialog.Preview().toStdString(), SourceFile("tests/share/expected/side-pots.2p2.txt"));
        dialog.findChild<QComboBox*>()->setCurrentIndex(1);
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(true);
        const std::string tracker = SourceFile("tests/share/expected/side-pots.tracker-bbcode-bb-anon.txt");
        EXPECT_EQ(dialog.Preview().toStdString(), tracker);
        dialog.Copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), tracker);
    }
    CForumCopyDlg again(*hand);
    EXPECT_EQ(again.findChild<QComboBox*>()->currentIndex(), 1);
    const CForumText::COptions remembered = again.Options();
    EXPECT_TRUE(remembered.bbcode && remembered.bigBlinds && remembered.anonymise);
}

TEST_F(ForumCopyDlgTest, ADrawingNotMadeFromAHandSaysSo)
{
    CPotflowDoc* doc = m_app->OnFileNew();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CDocumentHand::Of(doc), nullptr);
    QGuiApplication::clipboard()->setText("kept");
    ASSERT_TRUE(m_app->GetMainFrame()->OnCommand(ID_HAND_COPY_FOR_FORUM));
    ASSERT_FALSE(m_shell.Messages().empty());
    EXPECT_NE(m_shell.Messages().back().text.find("was not made from a hand history"), std::string::npos);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

} // namespace
} // namespace potflow::test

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
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/OutputWnd.h"
#include "share/HandRecord.h"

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

// The drawing's file keeps its hand: a drawing saved and opened again is shared as it was the
// day it was imported.
TEST_F(ForumCopyDlgTest, ADrawingOpenedAgainHasItsHand)
{
    const std::string bytes = SourceFile("tests/fixtures/hand-histories/pokerstars/hhs-eur-two-side-pots.txt");
    CPotflowDoc* doc = CHandImport::OpenHandHistory(QByteArray(bytes.data(), qsizetype(bytes.size())), "side pots");
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(CDocumentHand::Of(doc), nullptr);
    const std::string line = CHandRecord::Line(*CDocumentHand::Of(doc));
    QTemporaryDir folder;
    const std::string path = folder.filePath("side pots.pfl").toStdString();
    ASSERT_TRUE(doc->OnSaveDocument(path));

    CPotflowDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CHand* hand = CDocumentHand::Of(&reopened);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(CHandRecord::Line(*hand), line);
    EXPECT_EQ(reopened.GetContainer().GetSize(), doc->GetContainer().GetSize());
    CForumCopyDlg dialog(*hand);
    EXPECT_EQ(dialog.Preview().toStdString(), SourceFile("tests/share/expected/side-pots.2p2.txt"));
    // Saved again, the file is the same.
    EXPECT_EQ(reopened.GetFileBytes(), ReadBytes(QString::fromStdString(path)));

    // A new drawing in the same document has no hand.
    reopened.OnNewDocument();
    EXPECT_EQ(CDocumentHand::Of(&reopened), nullptr);
}

// A damaged hand line costs the hand, said in the Output pane, never the drawing; the line is
// written back as it was, so that saving loses nothing.
TEST_F(ForumCopyDlgTest, ADamagedHandLineOpensTheDrawingWithoutItsHand)
{
    CPotflowDoc plain;
    const std::string drawing = Utf16LEToUtf8(plain.GetFileBytes());
    EXPECT_EQ(drawing.find("hand:"), std::string::npos);
    const std::string damaged = "hand:v=1,site=Nowhere,seat=1/Ann/100/1/0//0/0;";
    QTemporaryDir folder;
    const QString path = folder.filePath("damaged.pfl");
    WriteBytes(path, Utf8ToUtf16LE(drawing + "uml_note:10.000000,10.000000,250.000000,90.000000,kept,40,0,,Arial,16777215,,,0;\r\n" +
                                   damaged + "\r\n"));

    CPotflowDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.toStdString()));
    EXPECT_EQ(CDocumentHand::Of(&doc), nullptr);
    EXPECT_EQ(doc.GetHandError(), "the site \"Nowhere\" is not one Potflow knows");
    EXPECT_EQ(doc.GetContainer().GetSize(), 1);
    QListWidget* output = m_app->GetMainFrame()->GetOutputWnd()->GetLists().front();
    ASSERT_GT(output->count(), 0);
    EXPECT_NE(output->item(output->count() - 1)->text().toStdString().find(
                  "the hand the drawing was made from could not be read (the site \"Nowhere\" is not one Potflow "
                  "knows); the drawing opens without it"),
              std::string::npos);
    EXPECT_EQ(doc.GetFileBytes(), ReadBytes(path));
}

// A drawing laid out anonymised keeps only the anonymised hand: its file names nobody.
TEST_F(ForumCopyDlgTest, AnAnonymisedDrawingsFileHoldsNoName)
{
    m_store.SetInt("HandHistory/Anonymise", 1);
    const std::string bytes = SourceFile("tests/fixtures/hand-histories/pokerstars/hhs-eur-two-side-pots.txt");
    CPotflowDoc* doc = CHandImport::OpenHandHistory(QByteArray(bytes.data(), qsizetype(bytes.size())), "side pots");
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(CDocumentHand::Of(doc), nullptr);
    const std::string file = Utf16LEToUtf8(doc->GetFileBytes());
    EXPECT_NE(file.find("\r\nhand:"), std::string::npos);
    for (const char* name : {"mofdis", "metra1977", "templargio", "85998509763", "Rarahu"})
        EXPECT_EQ(file.find(name), std::string::npos) << name;
}

} // namespace
} // namespace potflow::test

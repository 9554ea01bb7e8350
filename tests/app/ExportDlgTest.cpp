// File > Export...: every form from one table, the hand's forms only for a drawing made from a hand
// history, the choices that apply to each, and the folder and form remembered.
#include "AppTestSupport.h"
#include "FakeShell.h"

#include "app/DocumentHand.h"
#include "app/ExportDlg.h"
#include "app/HandImport.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "domain/LinkSettings.h"
#include "hands/HandReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace potflow::test {
namespace {

// The export dialog is worked here through its own widgets, found by type and label, and judged by
// the files it writes. Each test makes a drawing in a real CPotflowApp, by importing a hand
// history or with an empty new one, opens CExportDlg on it, picks a form and calls Export. The
// files go to a temporary folder and are read back as bytes, as a picture or as a hand, while a
// refusal is read from the messages the fake shell has kept.
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

// Three steps up from tests/app/ExportDlgTest.cpp lead to the source tree, so relative paths start
// there, as in "tests/fixtures/...".
std::string SourceFile(const char* relative) { return ReadBytes(QString::fromStdString((kSource / relative).string())); }

class ExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
    }
    // Both modified flags, the container's and the document's, are cleared before the app goes, so
    // no drawing counts as changed while it shuts down. The link settings are reset last because
    // they outlive the app and would reach the next test.
    void TearDown() override
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        for (CPotflowDoc* doc : docs) doc->GetContainer().SetModified(false), doc->SetModifiedFlag(false);
        m_app.reset();
        ResetLinkSettingsForTests();
    }
    // The path serves twice: it finds the fixture and is handed on as the name of the history. The
    // bytes are passed with their length, so nothing depends on a terminating zero.
    CPotflowDoc* ImportFixture(const char* relative)
    {
        const std::string bytes = SourceFile(relative);
        return CHandImport::OpenHandHistory(QByteArray(bytes.data(), qsizetype(bytes.size())), relative);
    }
    // The index in the table is used as the row in the dialog's list, which holds only while the
    // list shows the forms in table order. An unknown name fails the test without stopping it, and
    // row 0 stands in.
    static int Row(const char* name)
    {
        const auto& table = CExportFormats::Table();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (std::string(table[i].name) == name) return static_cast<int>(i);
        ADD_FAILURE() << name;
        return 0;
    }
    // The list of forms must stay the first combo box found in the dialog. setCurrentIndex also
    // selects a disabled row, which a user could not click; the test of a drawing without a hand
    // relies on that.
    static void Choose(CExportDlg& dialog, const char* name)
    {
        dialog.findChildren<QComboBox*>().at(0)->setCurrentIndex(Row(name));
    }
    // Only the start of the label is compared, so the rest of its wording can change freely.
    static QCheckBox* Box(CExportDlg& dialog, const char* textStart)
    {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text().startsWith(textStart)) return box;
        ADD_FAILURE() << textStart;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the app, declared last, goes before the store and
    // the shell.
    QTemporaryDir m_dir;
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
};

TEST_F(ExportDlgTest, WritesEachFormOfAHandDrawingWithTheChoicesThatApply)
{
    CPotflowDoc* doc = ImportFixture("tests/fixtures/hand-histories/pokerstars/hhs-eur-two-side-pots.txt");
    ASSERT_NE(doc, nullptr);
    {
        CExportDlg dialog(*doc);
        Choose(dialog, "Forum text");
        EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>()->isEnabled());
        // The second combo box picks the style of the text. This choice and the three boxes below
        // correspond to the parts of the expected file's name: tracker, bbcode, bb and anon.
        dialog.findChildren<QComboBox*>().at(1)->setCurrentIndex(1);
        Box(dialog, "BBCode")->setChecked(true);
        Box(dialog, "Sizes in big blinds")->setChecked(true);
        Box(dialog, "Anonymise")->setChecked(true);
        dialog.findChild<QLineEdit*>()->setText(m_dir.filePath("post"));
        ASSERT_TRUE(dialog.Export()) << (m_shell.Messages().empty() ? "" : m_shell.Messages().back().text);
    }
    // The form's ending is added to a name without one.
    EXPECT_EQ(ReadBytes(m_dir.filePath("post.txt")), SourceFile("tests/share/expected/side-pots.tracker-bbcode-bb-anon.txt"));

    {
        // The folder and the form are remembered; the name follows the form's ending.
        CExportDlg dialog(*doc);
        // This is a new dialog, so the form and folder it shows were kept outside the first one.
        EXPECT_EQ(dialog.Format().name, std::string("Forum text"));
        EXPECT_TRUE(dialog.Path().startsWith(m_dir.path() + "/")) << dialog.Path().toStdString();
        Choose(dialog, "PNG picture");
        EXPECT_TRUE(dialog.Path().endsWith(".png"));
        EXPECT_TRUE(dialog.findChild<QDoubleSpinBox*>()->isEnabled());
        EXPECT_FALSE(Box(dialog, "BBCode")->isEnabled());
        dialog.findChild<QDoubleSpinBox*>()->setValue(0.5);
        Box(dialog, "Anonymise")->setChecked(true);
        dialog.findChild<QLineEdit*>()->setText(m_dir.filePath("hand.png"));
        ASSERT_TRUE(dialog.Export());
        // Changing the form also changes the ending of a path typed by hand: hand.png becomes
        // hand.phh, and the second export lands beside the first instead of over it.
        Choose(dialog, "PHH hand history");
        ASSERT_TRUE(dialog.Export());
    }
    const QImage picture(m_dir.filePath("hand.png"));
    EXPECT_FALSE(picture.isNull());
    const CHandReadResult back = CHandReader::Read(ReadBytes(m_dir.filePath("hand.phh")), "hand.phh");
    ASSERT_EQ(back.hands.size(), 1u);
    // The seat carries its position in place of the player's name, which shows that Anonymise
    // stayed checked when the form changed from PNG to PHH.
    EXPECT_EQ(back.hands[0].seats[0].name, "SB");
}

TEST_F(ExportDlgTest, ADrawingWithoutAHandOffersOnlyTheDrawingsForms)
{
    CPotflowDoc* doc = m_app->OnFileNew();
    ASSERT_NE(doc, nullptr);
    CExportDlg dialog(*doc);
    // A QComboBox keeps its rows in a QStandardItemModel unless given another model, and single
    // rows are disabled there, not on the widget.
    auto* model = qobject_cast<QStandardItemModel*>(dialog.findChildren<QComboBox*>().at(0)->model());
    ASSERT_NE(model, nullptr);
    for (const char* name : {"PNG picture", "SVG picture", "PDF document", "Web page"})
        EXPECT_TRUE(model->item(Row(name))->isEnabled()) << name;
    for (const char* name : {"Replay page", "Animated replay (GIF)", "Forum text", "PHH hand history"})
        EXPECT_FALSE(model->item(Row(name))->isEnabled()) << name;
    EXPECT_FALSE(Box(dialog, "Anonymise")->isEnabled());
    // Asked for anyway, a hand's form says why it cannot be written, and writes nothing.
    Choose(dialog, "Forum text");
    dialog.findChild<QLineEdit*>()->setText(m_dir.filePath("post.txt"));
    // Export checks for the hand itself and does not rely on the disabled row to keep such a form
    // from being chosen.
    EXPECT_FALSE(dialog.Export());
    ASSERT_FALSE(m_shell.Messages().empty());
    EXPECT_EQ(m_shell.Messages().back().text,
              "Forum text is made from a hand history, and this drawing was not imported from one.");
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("post.txt")));
}

// A picture can be asked for by its width, as on the command line; the zoom then rests. Forms
// without a width (PDF) do not offer one, and the drawing's own file is not an export.
TEST_F(ExportDlgTest, APictureIsAsWideAsAsked)
{
    CPotflowDoc* doc = ImportFixture("tests/fixtures/hand-histories/pokerstars/hhs-heads-up.txt");
    ASSERT_NE(doc, nullptr);
    CExportDlg dialog(*doc);
    QComboBox* forms = dialog.findChildren<QComboBox*>().at(0);
    // The rows show the file pattern of each form, so the drawing's own format would be recognised
    // by its ending.
    for (int i = 0; i < forms->count(); ++i) EXPECT_FALSE(forms->itemText(i).contains("*.pfl"));
    QSpinBox* width = dialog.findChild<QSpinBox*>();
    ASSERT_NE(width, nullptr);
    Choose(dialog, "PDF document");
    EXPECT_FALSE(width->isEnabled());
    for (const char* form : {"PNG picture", "SVG picture"}) {
        Choose(dialog, form);
        EXPECT_TRUE(width->isEnabled()) << form;
    }
    Choose(dialog, "PNG picture");
    // The zoom is usable until a width is entered, so this has to be checked before setValue.
    EXPECT_TRUE(dialog.findChild<QDoubleSpinBox*>()->isEnabled());
    width->setValue(317);
    EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>()->isEnabled());
    dialog.findChild<QLineEdit*>()->setText(m_dir.filePath("narrow.png"));
    ASSERT_TRUE(dialog.Export());
    // The width is measured in the written file, and 317 is too odd a number for a plain zoom to
    // hit by chance.
    EXPECT_EQ(QImage(m_dir.filePath("narrow.png")).width(), 317);
    // Anonymised, the hand is laid out anew, and that picture is as wide too.
    Box(dialog, "Anonymise")->setChecked(true);
    // A width other than the first shows that the new value is used for the hand laid out anew,
    // not the 317 of the export before.
    width->setValue(401);
    dialog.findChild<QLineEdit*>()->setText(m_dir.filePath("anonymous.png"));
    ASSERT_TRUE(dialog.Export());
    EXPECT_EQ(QImage(m_dir.filePath("anonymous.png")).width(), 401);
}

} // namespace
} // namespace potflow::test

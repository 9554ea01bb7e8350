// The sample drawings open in the program as they were saved, and saving them gives the same bytes.
// When a line format changes on purpose, build them anew with pf_make_examples examples (offscreen).
#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "domain/LinkSettings.h"
#include "qt/QtShell.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace potflow::test {
namespace {

// The program's own shell, so boxes measure their texts as in the program, with the message boxes
// recorded instead of shown.
class CQuietQtShell : public CQtShell {
public:
    int MessageBox(const std::string& text, const std::string&, MessageIcon, MessageButtons) override
    {
        m_messages.push_back(text);
        return IDCANCEL;
    }
    std::vector<std::string> m_messages;
};

TEST(ExamplesTest, OpenAndSaveUnchanged)
{
    CQuietQtShell shell;
    CShell* previous = SetShell(&shell);
    {
        CRecordingProfileStore store;
        CPotflowApp app(store);
        ASSERT_TRUE(app.InitInstance({}, false));
        QTemporaryDir dir;
        for (const char* name : {"single-raised-pot.pfl", "three-bet-pot.pfl", "multiway-pot.pfl"}) {
            const auto path = (ExamplesFolder() / name).string();
            const std::string original = ReadBytes(QString::fromStdString(path));
            ASSERT_FALSE(original.empty()) << path;
            CPotflowDoc* doc = app.OpenDocumentFile(path);
            ASSERT_NE(doc, nullptr) << path;

            std::map<std::string, int> kinds;
            for (int i = 0; CDiagramEntity* e = doc->GetContainer().GetAt(i); ++i) ++kinds[e->GetType()];
            EXPECT_GE(kinds["uml_player"], 2) << name;
            EXPECT_GE(kinds["uml_element"], 8) << name;
            EXPECT_GE(kinds["uml_line"], 8) << name;
            EXPECT_GE(kinds["uml_note"], 2) << name;
            EXPECT_EQ(kinds["uml_label"], 1) << name;
            EXPECT_FALSE(doc->GetContainer().IsModified()) << name;

            QString copy = dir.filePath(name);
            ASSERT_TRUE(doc->DoSave(copy.toStdString(), false));
            EXPECT_EQ(ReadBytes(copy), original) << name;
        }
        EXPECT_TRUE(shell.m_messages.empty());
    }
    SetShell(previous);
    ResetLinkSettingsForTests();
}

} // namespace
} // namespace potflow::test

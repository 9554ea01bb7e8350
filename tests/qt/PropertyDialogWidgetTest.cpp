// A box's property dialog on a real window: what the user types reaches the box on OK.

#include "platform/Shell.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/QtDialogWindow.h"
#include "qt/QtShell.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace potflow;

namespace {

// Puts a CQtShell in place around each test, since the dialogs the boxes open have to be
// CQtDialogWindow objects for the casts below to work. SetShell hands back the shell it replaces,
// and TearDown puts that one back before m_shell is destroyed with the fixture.
class PropertyDialogWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetShell(&m_shell); }
    void TearDown() override { SetShell(m_previous); }

    CQtShell m_shell;
    CShell* m_previous = nullptr;
};

TEST_F(PropertyDialogWidgetTest, TypedCardsReachTheStreetBoxOnOk)
{
    CUMLEntityElement box;
    box.SetTitle("FLOP");
    auto cards = std::make_unique<CAttribute>("Cards");
    cards->m_type = "As9d4c";
    box.AddAttribute(std::move(cards));
    box.AddOperation(std::make_unique<COperation>("Pot"));

    box.ShowPropertyDialog(nullptr, true);
    // The cast gives null when the shell made some other kind of window, so the assertion after it
    // also checks that the Qt shell was the one used.
    auto* window = dynamic_cast<CQtDialogWindow*>(box.GetPropertyDialog()->GetWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Dialog()->isVisible());
    EXPECT_EQ(window->Dialog()->windowTitle(), QStringLiteral("FLOP"));

    auto* edit = qobject_cast<QLineEdit*>(window->Control(IDC_ELEMENT_FIRST_VALUE));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("As9d4c"));
    // Selecting the old text makes the first typed key replace it; otherwise the new cards would
    // be added to "As9d4c".
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Kh7c2s"));
    // The second value field belongs to the first operation, so its text is looked for in
    // m_returnType below.
    QTest::keyClicks(window->Control(IDC_ELEMENT_SECOND_VALUE), QStringLiteral("18.5"));

    auto* ok = qobject_cast<QPushButton*>(window->Control(IDOK));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);

    EXPECT_FALSE(window->Dialog()->isVisible());
    // The display text joins name and type, so the typed "Kh7c2s" comes back as "Cards: Kh7c2s".
    EXPECT_EQ(box.GetAttributes().GetAt(0)->GetDisplayText(true), "Cards: Kh7c2s");
    EXPECT_EQ(box.GetOperations().GetAt(0)->m_returnType, "18.5");

    // Shown again, the dialog shows the box's values, and Enter in an edit is OK.
    box.ShowPropertyDialog(nullptr, true);
    // The edit pointer from the first showing is used again, so the box has to keep its window and
    // controls while the dialog is hidden.
    EXPECT_EQ(edit->text(), QStringLiteral("Kh7c2s"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Qs"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(window->Dialog()->isVisible());
    EXPECT_EQ(box.GetAttributes().GetAt(0)->m_type, "Qs");
}

TEST_F(PropertyDialogWidgetTest, EveryDialogStartsInItsFirstTextFieldAndEscapeOrCancelTakesNothing)
{
    CUMLEntityElement street;
    street.SetTitle("TURN");
    street.AddAttribute(std::make_unique<CAttribute>("Cards"));
    street.AddOperation(std::make_unique<COperation>("Pot"));
    CUMLEntityElement bet;
    bet.SetTitle("BET");
    bet.AddAttribute(std::make_unique<CAttribute>("Size"));
    CUMLEntityPlayer player;
    CUMLEntityNote note;
    CUMLEntityLabel label;
    CUMLEntityImage image;
    // The name serves only to tell failing rows apart; the box pointers refer to the locals above,
    // which outlive the table.
    struct SCase {
        const char* name;
        CDiagramEntity* box;
        int firstField;
    };
    const SCase cases[] = {{"street", &street, IDC_ELEMENT_FIRST_VALUE}, {"action", &bet, IDC_ELEMENT_FIRST_VALUE},
                           {"player", &player, IDC_PLAYER_NAME},         {"note", &note, IDC_REMARK_TEXT},
                           {"label", &label, IDC_REMARK_TEXT},           {"picture", &image, IDC_REMARK_TEXT}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The box's whole string is kept as the reference, so a change to any value it contains
        // shows up, not only one to the field typed into.
        const std::string before = c.box->GetString();
        // The second round opens the same box again, which also checks that a dismissal by Escape
        // leaves the dialog usable.
        for (const bool escape : {true, false}) {
            c.box->ShowPropertyDialog(nullptr, true);
            auto* window = dynamic_cast<CQtDialogWindow*>(c.box->GetPropertyDialog()->GetWindow());
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->Dialog()->isVisible());
            QWidget* field = window->Control(c.firstField);
            ASSERT_NE(field, nullptr);
            // The dialog's own focus widget is asked for, which does not depend on the window
            // being the active one on the desktop.
            EXPECT_EQ(window->Dialog()->focusWidget(), field);
            // Something has to be typed first: with untouched fields the comparison at the end
            // would hold even if cancelling stored them.
            QTest::keyClicks(field, QStringLiteral("9c"));
            auto* cancel = qobject_cast<QPushButton*>(window->Control(IDCANCEL));
            ASSERT_NE(cancel, nullptr);
            if (escape)
                QTest::keyClick(field, Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
            EXPECT_FALSE(window->Dialog()->isVisible());
            EXPECT_EQ(c.box->GetString(), before);
        }
    }
}

} // namespace

/*
 * Builds real Qt dialogs from a template and checks them from both sides: through the ID-based
 * calls of CQtDialogWindow and through the widgets underneath. The fixture shows one window per
 * test and gives it a handler that records which button IDs and closes are reported. Tests then
 * set values or send mouse clicks and keys, and compare the widgets, the texts read back and the
 * recorded IDs. The last two tests make their own window, because they destroy it or its parent
 * while it is in use.
 */
#include "qt/QtDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace potflow;

namespace {

// A link-dialog-like template: labels, edits, a multi-line edit, a combo box, a check box, a group
// of radio buttons inside a group box, and OK / Cancel.
CDialogTemplate LinkTemplate()
{
    CDialogTemplate t;
    t.id = 311;
    t.caption = "Link properties";
    t.cx = 227;
    t.cy = 141;
    t.fontName = "MS Sans Serif";
    t.fontSize = 8;
    // Order matters here: the radio buttons get their index in the group from it, so 1010 is 0,
    // 1014 is 1 and 1015 is 2. The true on 1010 marks where the group starts. Controls with ID -1
    // cannot be told apart by ID, so the tests find the group box by its type.
    t.controls = {
        {-1, ControlKind::Static, "Segment title", 5, 0, 42, 8},
        {1000, ControlKind::ComboBox, "", 5, 10, 125, 55, false, true},
        {1011, ControlKind::CheckBox, "Uni-directional", 135, 10, 61, 10},
        {-1, ControlKind::GroupBox, "Link type", 5, 30, 215, 35},
        {1010, ControlKind::RadioButton, "Association", 10, 40, 50, 8, true},
        {1014, ControlKind::RadioButton, "Dependency", 10, 49, 50, 8},
        {1015, ControlKind::RadioButton, "Inheritance", 70, 40, 50, 8},
        {1109, ControlKind::Static, "Fish && &Chips:", 5, 70, 60, 8},
        {1012, ControlKind::Edit, "", 70, 70, 30, 14},
        {1006, ControlKind::MultiLineEdit, "", 110, 70, 110, 40},
        {IDOK, ControlKind::DefaultButton, "OK", 5, 115, 50, 14},
        {IDCANCEL, ControlKind::Button, "Cancel", 61, 115, 50, 14},
        {1008, ControlKind::Button, "&Font...", 171, 115, 50, 14},
    };
    return t;
}

// Stands in for the dialog logic: it keeps the reported button IDs in order and counts closes, and
// a test can hang its own reaction on onButton.
class CRecordingHandler : public CDialogHandler {
public:
    std::vector<int> buttons;
    int closes = 0;
    std::function<void(int)> onButton;
    void OnButton(int id) override
    {
        // Recorded before the callback runs, so the ID is kept even when the callback destroys the
        // window that sent it.
        buttons.push_back(id);
        if (onButton) onButton(id);
    }
    void OnClose() override { ++closes; }
};

class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<CQtDialogWindow>(LinkTemplate(), m_handler, nullptr);
        m_window->Show(true);
        // Simulated clicks and focus changes need a window that is really on the screen, so the
        // test body waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window->Dialog()));
    }
    template <typename W>
    W* Get(int id)
    {
        // Null means either that the ID is unknown or that the control is a different widget
        // class, so one non-null check covers both.
        return qobject_cast<W*>(m_window->Control(id));
    }

    // Declared before the window, so that it is destroyed after it and the window has a live
    // handler for its whole life.
    CRecordingHandler m_handler;
    std::unique_ptr<CQtDialogWindow> m_window;
};

} // namespace

TEST_F(DialogWindowTest, BuildsEveryControlWhereTheTemplatePutsIt)
{
    QDialog* dialog = m_window->Dialog();
    EXPECT_EQ(m_window->GetCaption(), "Link properties");
    const QFont font = CQtDialogWindow::DialogFont(LinkTemplate());
    EXPECT_EQ(dialog->size(), CQtDialogWindow::MapDialogRect(font, 0, 0, 227, 141).size());

    ASSERT_NE(Get<QComboBox>(1000), nullptr);
    EXPECT_TRUE(Get<QComboBox>(1000)->isEditable());
    ASSERT_NE(Get<QCheckBox>(1011), nullptr);
    ASSERT_NE(Get<QRadioButton>(1014), nullptr);
    ASSERT_NE(Get<QLabel>(1109), nullptr);
    ASSERT_NE(Get<QLineEdit>(1012), nullptr);
    ASSERT_NE(Get<QPlainTextEdit>(1006), nullptr);
    ASSERT_NE(Get<QPushButton>(IDOK), nullptr);
    EXPECT_TRUE(Get<QPushButton>(IDOK)->isDefault());
    EXPECT_FALSE(Get<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_EQ(m_window->Control(4242), nullptr);
    // The template has a single group box with ID -1, so counting by type is the way to see that
    // it was built.
    EXPECT_EQ(dialog->findChildren<QGroupBox*>().size(), 1);

    // Positions scale with the dialog font: x by a quarter of the average letter width, y by an
    // eighth of the character height.
    EXPECT_EQ(Get<QLineEdit>(1012)->geometry(), CQtDialogWindow::MapDialogRect(font, 70, 70, 30, 14));
    EXPECT_EQ(Get<QPushButton>(1008)->geometry(), CQtDialogWindow::MapDialogRect(font, 171, 115, 50, 14));
    // Four units across are one average letter and eight units down are one character height, so
    // this rectangle shows the base of the scaling directly: its height must equal the font's.
    const QRect unit = CQtDialogWindow::MapDialogRect(font, 0, 0, 4, 8);
    EXPECT_GE(unit.width(), 4);
    EXPECT_EQ(unit.height(), QFontMetrics(font).height());
    // Buttons stay inside the dialog.
    EXPECT_LE(Get<QPushButton>(1008)->geometry().right(), dialog->width());
}

TEST_F(DialogWindowTest, TextsGoInAndOutByControlId)
{
    m_window->SetText(1012, "Hero");
    EXPECT_EQ(m_window->GetText(1012), "Hero");
    EXPECT_EQ(Get<QLineEdit>(1012)->text(), "Hero");

    // Multi-line edits answer with CR LF and take any line end.
    m_window->SetText(1006, "first\nsecond\r\nthird\rfourth");
    // The input mixes LF, CR LF and a lone CR; each counts as one break, so four lines come out
    // and no empty line appears between "second" and "third".
    EXPECT_EQ(Get<QPlainTextEdit>(1006)->toPlainText(), "first\nsecond\nthird\nfourth");
    EXPECT_EQ(m_window->GetText(1006), "first\r\nsecond\r\nthird\r\nfourth");

    m_window->SetText(1000, "Flop bet");
    EXPECT_EQ(m_window->GetText(1000), "Flop bet");

    // A static shows its text with "&" processed and gives it back as it was set.
    EXPECT_EQ(Get<QLabel>(1109)->text(), "Fish & Chips:");
    // The label itself holds only "Fish & Chips:", from which the marks cannot be rebuilt, so the
    // window has to give back the text as it was set.
    EXPECT_EQ(m_window->GetText(1109), "Fish && &Chips:");
    m_window->SetText(1109, "Size");
    EXPECT_EQ(Get<QLabel>(1109)->text(), "Size");

    m_window->SetCaption("BET");
    EXPECT_EQ(m_window->GetCaption(), "BET");
    EXPECT_EQ(m_window->GetText(4242), "");
    m_window->SetText(4242, "ignored"); // no such control: nothing happens
}

TEST_F(DialogWindowTest, RadioGroupAndCheckBox)
{
    // With no button checked the group answers -1, the same value that SetRadio takes below to
    // clear it.
    EXPECT_EQ(m_window->GetRadio(1010), -1);
    m_window->SetRadio(1010, 2);
    EXPECT_EQ(m_window->GetRadio(1010), 2);
    // Index 2 is the third button of the group, 1015, so the group call and the single check call
    // must agree.
    EXPECT_TRUE(m_window->GetCheck(1015));
    m_window->SetRadio(1010, 1);
    EXPECT_EQ(m_window->GetRadio(1010), 1);
    EXPECT_FALSE(m_window->GetCheck(1015));
    // Qt does not let the checked button of an exclusive group simply be unchecked, so clearing
    // the group is a case of its own.
    m_window->SetRadio(1010, -1);
    EXPECT_EQ(m_window->GetRadio(1010), -1);
    EXPECT_EQ(m_window->GetRadio(1014), -1); // not the first of a group

    // Clicking a radio button checks it alone and tells the logic.
    m_window->SetRadio(1010, 2);
    QTest::mouseClick(Get<QRadioButton>(1010), Qt::LeftButton);
    EXPECT_EQ(m_window->GetRadio(1010), 0);

    EXPECT_FALSE(m_window->GetCheck(1011));
    QTest::mouseClick(Get<QCheckBox>(1011), Qt::LeftButton);
    EXPECT_TRUE(m_window->GetCheck(1011));
    m_window->SetCheck(1011, false);
    EXPECT_FALSE(m_window->GetCheck(1011));
    // Only the two mouse clicks are in the list. The SetRadio and SetCheck calls before and
    // between them changed the state without telling the handler, so logic that fills in its own
    // dialog does not get answers to itself.
    EXPECT_EQ(m_handler.buttons, (std::vector<int>{1010, 1011}));
}

TEST_F(DialogWindowTest, ButtonsEnterAndEscapeReachTheLogic)
{
    QTest::mouseClick(Get<QPushButton>(1008), Qt::LeftButton);
    QTest::mouseClick(Get<QPushButton>(IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(m_handler.buttons, (std::vector<int>{1008, IDCANCEL}));

    m_handler.buttons.clear();
    Get<QLineEdit>(1012)->setFocus();
    QTest::keyClick(Get<QLineEdit>(1012), Qt::Key_Return);
    Get<QComboBox>(1000)->setFocus();
    // The key goes to the combo box's inner line edit, which is where an editable combo box takes
    // typing. Keypad Enter is a different Qt key from Return, so both are tried.
    QTest::keyClick(Get<QComboBox>(1000)->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(Get<QLineEdit>(1012), Qt::Key_Escape);
    // Enter in the edit and in the combo box each count as OK, and Escape as Cancel, although no
    // button was touched.
    EXPECT_EQ(m_handler.buttons, (std::vector<int>{IDOK, IDOK, IDCANCEL}));

    // In the multi-line edit Enter makes a new line.
    m_handler.buttons.clear();
    QPlainTextEdit* text = Get<QPlainTextEdit>(1006);
    text->setFocus();
    QTest::keyClicks(text, "Hero");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "raises");
    // The Return between the two words must not have been taken for OK; it shows up as CR LF in
    // the text instead.
    EXPECT_TRUE(m_handler.buttons.empty());
    EXPECT_EQ(m_window->GetText(1006), "Hero\r\nraises");

    // A disabled button cannot be pressed.
    m_window->EnableControl(1008, false);
    QTest::mouseClick(Get<QPushButton>(1008), Qt::LeftButton);
    EXPECT_TRUE(m_handler.buttons.empty());
}

TEST_F(DialogWindowTest, CloseBoxOnlyHides)
{
    QDialog* dialog = m_window->Dialog();
    EXPECT_TRUE(m_window->IsVisible());
    dialog->close();
    EXPECT_EQ(m_handler.closes, 1);
    EXPECT_FALSE(m_window->IsVisible());
    // The same QDialog is still there: closing hides the window and tells the handler once, and
    // the object stays for the next showing.
    EXPECT_EQ(m_window->Dialog(), dialog);
    // Set while the dialog is hidden, to check that values written between two showings are kept.
    m_window->SetText(1012, "kept");
    m_window->Show(true);
    EXPECT_TRUE(m_window->IsVisible());
    EXPECT_EQ(m_window->GetText(1012), "kept");
}

TEST_F(DialogWindowTest, ControlsShowAndHide)
{
    EXPECT_TRUE(m_window->IsControlShown(1012));
    m_window->ShowControl(1012, false);
    m_window->ShowControl(1109, false);
    EXPECT_FALSE(m_window->IsControlShown(1012));
    EXPECT_FALSE(Get<QLabel>(1109)->isVisible());
    m_window->ShowControl(1012, true);
    EXPECT_TRUE(m_window->IsControlShown(1012));
    // Hidden with the whole dialog, a control still counts as shown.
    m_window->Show(false);
    EXPECT_TRUE(m_window->IsControlShown(1012));
    EXPECT_FALSE(m_window->IsControlShown(4242));
}

TEST(DialogWindowLifetime, TheLogicMayDropItsWindowFromAButtonClick)
{
    CRecordingHandler handler;
    auto window = std::make_unique<CQtDialogWindow>(LinkTemplate(), handler, nullptr);
    window->Show(true);
    // The guarded pointer turns null when the dialog is destroyed, which a plain pointer could not
    // show.
    QPointer<QDialog> dialog = window->Dialog();
    QPushButton* ok = qobject_cast<QPushButton*>(window->Control(IDOK));
    // The window is dropped while the button's click is still being handled, so the QDialog and
    // its button must outlive this call.
    handler.onButton = [&](int) { window.reset(); };
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(handler.buttons, (std::vector<int>{IDOK}));
    // The widgets go once the event loop runs again, hence the wait of up to a second instead of
    // an immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 1000));
}

TEST(DialogWindowLifetime, AParentGoingFirstTakesTheWindowButLeavesNoDanglingControls)
{
    CRecordingHandler handler;
    auto parent = std::make_unique<QWidget>();
    CQtDialogWindow window(LinkTemplate(), handler, parent.get());
    window.SetText(1012, "x");
    // Qt deletes child widgets with their parent, so the QDialog is gone while the CQtDialogWindow
    // on the stack lives on. From here reads must give empty answers and writes must do nothing.
    parent.reset();
    EXPECT_EQ(window.Dialog(), nullptr);
    EXPECT_EQ(window.GetText(1012), "");
    window.SetText(1012, "y");
    window.Show(true);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetRadio(1010), -1);
}

/*
 * Checks the ribbon at three levels: the tables of CRibbonLayout, the CRibbonBar widget that shows
 * them, and the looks of CApplicationLook. The table tests turn categories and menus into lines of
 * text and compare whole lists, so order, wording and ids count together. The widget tests act
 * through actions, mouse clicks or key events and read the outcome from the commandTriggered
 * signal, recorded by a QSignalSpy. Button states come the other way, through queries the test
 * installs on the ribbon in place of a frame. The look tests change the palette and style of the
 * whole application, so their fixture saves both and puts them back.
 */
#include "app/ApplicationLook.h"
#include "app/Resource.h"
#include "app/RibbonApplicationButton.h"
#include "app/RibbonBar.h"
#include "app/RibbonButton.h"
#include "app/RibbonCategory.h"
#include "app/RibbonIcons.h"
#include "app/RibbonLayout.h"
#include "app/RibbonPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace potflow::test {
namespace {

using Kind = RibbonElementKind;

// One line per element, menus flattened after their button, separators as "-".
std::vector<std::string> Flatten(const std::vector<SRibbonElement>& elements, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const SRibbonElement& e : elements) {
        // A separator gives a bare "-" and skips the rest, so its text and id never appear in an
        // expected list.
        if (e.kind == Kind::Separator) {
            lines.push_back(prefix + "-");
            continue;
        }
        // The chain ends in "button", so a kind with no branch of its own also reads as "button"
        // in the lists.
        std::string kind = e.kind == Kind::CheckButton ? "check"
                           : e.kind == Kind::CheckBox  ? "checkbox"
                           : e.kind == Kind::MenuButton ? "menu"
                           : e.kind == Kind::SplitButton ? "split"
                           : e.kind == Kind::MenuItem   ? "item"
                           : e.kind == Kind::MenuLabel  ? "label"
                           : e.kind == Kind::RecentFileList ? "recent"
                                                            : "button";
        // The id is written as a number after the text: the Check entry under Actions gives "item
        // Check 33510". An element without text leaves two spaces, as in "recent  0".
        lines.push_back(prefix + kind + " " + e.text + " " + std::to_string(e.id));
        // Each menu level adds two spaces to the prefix, which is how the expected lists tell a
        // menu entry from a button of the panel itself.
        for (const std::string& line : Flatten(e.menu, prefix + "  ")) lines.push_back(line);
    }
    return lines;
}

// Gives "[panel]" followed by the panel's elements, for the category of that name. An unknown name
// gives an empty list, which then fails against the expected one.
std::vector<std::string> FlattenCategory(const char* name)
{
    std::vector<std::string> lines;
    for (const SRibbonCategory& category : CRibbonLayout::Categories()) {
        if (std::string(category.name) != name) continue;
        for (const SRibbonPanel& panel : category.panels) {
            lines.push_back(std::string("[") + panel.name + "]");
            for (const std::string& line : Flatten(panel.elements, "")) lines.push_back(line);
        }
    }
    return lines;
}

// The ids are spelled out as numbers, so an element whose command constant gets another value
// fails here even if its text and place are unchanged.
TEST(RibbonLayoutTest, UmlCategoryHasEveryElementInOrder)
{
    const std::vector<std::string> expected = {
        "[Clipboard]",
        "button Open 57601",
        "button Save 57603",
        "button Save As... 57604",
        "[Settings]",
        "menu Actions 33495",
        "  item Check 33510",
        "  item Bet 33511",
        "  item Call 33512",
        "  item Raise 33513",
        "  item Fold 33514",
        "  item All 33515",
        "menu Streets 33494",
        "  item Preflop 33505",
        "  item Flop 33506",
        "  item Turn 33507",
        "  item River 33508",
        "button Players 33503",
        "-",
        "button Links 33478",
        "button Notes 33504",
        "[Players]",
        "button Player 33481",
        "[Streets]",
        "button Flop 33479",
        "button Preflop 33496",
        "-",
        "button River 33497",
        "button Turn 33480",
        "[Actions]",
        "button Bet 33499",
        "button Call 33500",
        "button Check 33498",
        "-",
        "button Fold 33502",
        "button Raise 33501",
        "[Links]",
        "button Link 32772",
        "[Remarks]",
        "button Label 33474",
        "button Note 33475",
        "[Image]",
        "check Glimpser 33523",
    };
    EXPECT_EQ(FlattenCategory("UML"), expected);

    // The pointer is checked with ASSERT because the next line reads through it; a missing Link
    // button then ends the test instead of crashing the run.
    const SRibbonElement* link = CRibbonLayout::FindElement(ID_BUTTON_LINK);
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->keyTip, "L");
    // Only "All" is greyed whatever the frame says.
    for (unsigned id : {33510u, 33511u, 33512u, 33513u, 33514u, 33515u, 33523u, 33478u})
        EXPECT_EQ(CRibbonLayout::FindElement(id)->alwaysDisabled, id == ID_SETTINGS_ACTIONS_ALL) << id;
}

// Panel texts are plain, while application menu texts carry "&" before their mnemonic letter. The
// same command can therefore read "Open" in one list and "&Open..." in the other.
TEST(RibbonLayoutTest, HomeCategoryApplicationMenuQuickAccessAndStyle)
{
    const std::vector<std::string> home = {
        "[Edit]",
        "button Undo 57643",
        "button Redo 57644",
        "checkbox Linked boxes follow moves 33620",
        "[View]",
        "button Zoom In 33610",
        "button Zoom Out 33611",
        "button Actual Size 33612",
        "button Fit Drawing 33613",
        "-",
        "checkbox Status Bar 59393",
        "checkbox Output 149",
        "checkbox Hand 33491",
        "checkbox File View 33492",
        "[Window]",
        "split Windows 131",
        "  item &New Window 57648",
        "[Hand History]",
        "button Import 33601",
        "button Paste Hand 33602",
        "checkbox Sizes in big blinds 33603",
        "checkbox Anonymise 33604",
        "checkbox Fold runs 33605",
        "checkbox Compact 33607", "checkbox All-in equities 33608",
        "checkbox Two-colour suits 33606",
        "button Copy for Forum 33690",
    };
    EXPECT_EQ(FlattenCategory("Home"), home);

    // The heading inside Print and the recent file list have id 0: neither is a command, and
    // TableIds below leaves them out for that reason.
    const std::vector<std::string> application = {
        "button &New 57600",
        "button &Open... 57601",
        "button &Save 57603",
        "button Save &As... 57604",
        "split Print 57607",
        "  label Preview and print the document 0",
        "  item &Quick Print 57608",
        "  item Print Pre&view 57609",
        "  item Print Set&up 57606",
        "button &Close 57602",
        "recent  0",
        "button E&xit 57665",
    };
    EXPECT_EQ(Flatten(CRibbonLayout::ApplicationMenu(), ""), application);
    EXPECT_STREQ(CRibbonLayout::kApplicationText, "File");
    EXPECT_STREQ(CRibbonLayout::kApplicationKeyTip, "F");

    // The order matters beyond looks: the key tip digits count along this list, so "2" runs 57601,
    // as the key tip test expects.
    EXPECT_EQ(CRibbonLayout::QuickAccessCommands(), (std::vector<unsigned>{57600, 57601, 57603, 57608, 57643, 57644}));
    EXPECT_EQ(CRibbonLayout::StyleLooks(), (std::vector<unsigned>{215, 216, 217, 218, 219}));
    EXPECT_EQ(CRibbonLayout::AboutButton().id, ID_APP_ABOUT);

    // The widget tests reach categories by position, 0 for Home and 1 for UML, so a change of
    // order here has to be followed there.
    std::vector<std::string> categories;
    for (const SRibbonCategory& category : CRibbonLayout::Categories()) categories.push_back(category.name);
    EXPECT_EQ(categories, (std::vector<std::string>{"Home", "UML"}));
}

TEST(RibbonLayoutTest, EveryIconNamedInTheTableExists)
{
    // Pointers into the tables are kept until the loop at the end, so the tables must outlive the
    // calls that return them.
    std::vector<const SRibbonElement*> all;
    // A lambda with a deduced type cannot name itself in its own initializer, so it receives
    // itself as the second argument and passes itself on for each submenu.
    auto collect = [&all](const std::vector<SRibbonElement>& elements, auto& self) -> void {
        for (const SRibbonElement& e : elements) {
            all.push_back(&e);
            self(e.menu, self);
        }
    };
    collect(CRibbonLayout::ApplicationMenu(), collect);
    for (const SRibbonCategory& category : CRibbonLayout::Categories())
        for (const SRibbonPanel& panel : category.panels) {
            // A panel must name an icon that exists, with no exception for an empty name. Elements
            // may leave theirs empty, and the loop below then skips them.
            EXPECT_TRUE(CRibbonIcons::Exists(panel.icon)) << panel.name;
            collect(panel.elements, collect);
        }
    for (const SRibbonElement* e : all)
        if (*e->icon) {
            EXPECT_TRUE(CRibbonIcons::Exists(e->icon)) << e->icon;
        }
    // An unknown name gives a null icon, not an error, so a misspelt one would show only as a
    // blank button. That is why the names in the table are checked with Exists.
    EXPECT_FALSE(CRibbonIcons::Get("bet").isNull());
    EXPECT_TRUE(CRibbonIcons::Get("no-such-icon").isNull());
}

// ---- The widget -------------------------------------------------------------------------------

class RibbonBarTest : public ::testing::Test {
protected:
    // The window is wide enough for the UML panels to stand unfolded, which the folding test
    // confirms at 1280. It is not shown here; tests that click or send keys call Show() first.
    void SetUp() override
    {
        m_window.resize(1280, 200);
        // The window is the parent and deletes the ribbon when the fixture goes, so nothing here
        // deletes it.
        m_ribbon = new CRibbonBar(&m_window);
        m_ribbon->resize(1280, m_ribbon->sizeHint().height());
    }
    void Show()
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Every command id of the table (menus included).
    static std::vector<unsigned> TableIds()
    {
        std::vector<unsigned> ids;
        auto collect = [&ids](const std::vector<SRibbonElement>& elements, auto& self) -> void {
            for (const SRibbonElement& e : elements) {
                // Id 0 marks elements that run no command. A command found in several places is
                // added once for each, so the caller has to drop repeats.
                if (e.id) ids.push_back(e.id);
                self(e.menu, self);
            }
        };
        collect(CRibbonLayout::ApplicationMenu(), collect);
        for (const SRibbonCategory& category : CRibbonLayout::Categories())
            for (const SRibbonPanel& panel : category.panels) collect(panel.elements, collect);
        // The looks and the About button are kept outside the menus and panels, so the walk above
        // does not meet them.
        for (unsigned look : CRibbonLayout::StyleLooks()) ids.push_back(look);
        ids.push_back(ID_APP_ABOUT);
        return ids;
    }
    // Gives the id of each emission in order. A command sent twice gives two entries, so comparing
    // with a list of one also proves it was not repeated.
    std::vector<unsigned> Received(const QSignalSpy& spy) const
    {
        std::vector<unsigned> ids;
        for (const QList<QVariant>& args : spy) ids.push_back(args.at(0).toUInt());
        return ids;
    }

    // Declared as a value, so it is destroyed with the fixture after each test and takes the
    // ribbon with it.
    QWidget m_window;
    CRibbonBar* m_ribbon = nullptr;
};

TEST_F(RibbonBarTest, EveryCommandTriggersTheHandlerWithItsId)
{
    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);
    std::set<unsigned> seen;
    for (unsigned id : TableIds()) {
        // insert() reports false for an id already in the set. Open, 57601, is both in the
        // application menu and in the UML category but has one action, so it is tried once.
        if (!seen.insert(id).second) continue;
        QAction* action = m_ribbon->GetAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->data().toUInt(), id);
        // Cleared before each trigger so that the list read afterwards holds this command alone.
        spy.clear();
        action->trigger();
        // "All" has no operation and stays greyed: triggering it reaches nobody.
        const std::vector<unsigned> expected =
            id == ID_SETTINGS_ACTIONS_ALL ? std::vector<unsigned>{} : std::vector<unsigned>{id};
        EXPECT_EQ(Received(spy), expected) << id;
    }
}

TEST_F(RibbonBarTest, ButtonsShowTheirPanelsElementsAndClicksReachTheHandler)
{
    Show();
    // Taken by position, then confirmed by name, so a reordered table stops the test here and not
    // in a puzzling panel lookup.
    CRibbonCategory* uml = m_ribbon->GetCategories().at(1);
    ASSERT_EQ(uml->GetName(), "UML");
    CRibbonPanel* actions = uml->FindPanel("Actions");
    ASSERT_NE(actions, nullptr);
    std::vector<QString> texts;
    // ShownText() is the wording on the button, which may differ from the text of the action
    // behind it; the Open button below shows such a case.
    for (CRibbonButton* button : actions->GetButtons()) texts.push_back(button->ShownText());
    EXPECT_EQ(texts, (std::vector<QString>{"Bet", "Call", "Check", "Fold", "Raise"}));
    EXPECT_EQ(actions->GetSeparatorCount(), 1);

    // The same command keeps one action, with the panel's own wording on the button.
    CRibbonButton* open = m_ribbon->FindButton(ID_FILE_OPEN);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->ShownText(), "Open");
    // Button and menu entry share one QAction, so enabling or checking the command in one place
    // shows in the other.
    EXPECT_EQ(open->defaultAction(), m_ribbon->GetAction(ID_FILE_OPEN));
    EXPECT_EQ(m_ribbon->GetAction(ID_FILE_OPEN)->text(), "&Open...");
    // Save is small and Bet large although both are plain buttons in the table; Output gets the
    // check box look from its kind.
    EXPECT_EQ(m_ribbon->FindButton(ID_FILE_SAVE)->GetLook(), CRibbonButton::Look::Small);
    EXPECT_EQ(m_ribbon->FindButton(ID_ACTIONS_BET)->GetLook(), CRibbonButton::Look::Large);
    EXPECT_EQ(m_ribbon->FindButton(ID_VIEW_OUTPUTWND)->GetLook(), CRibbonButton::Look::CheckBox);

    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);
    CRibbonButton* bet = m_ribbon->FindButton(ID_ACTIONS_BET);
    QTest::mouseClick(bet, Qt::LeftButton, {}, bet->rect().center());
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_ACTIONS_BET}));
}

TEST_F(RibbonBarTest, MenuButtonsOpenTheirMenusAndTheSplitButtonRunsFromItsUpperHalf)
{
    Show();
    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);

    CRibbonButton* streets = m_ribbon->FindButton(ID_STREET_MANAGER);
    ASSERT_NE(streets, nullptr);
    QMenu* menu = streets->defaultAction()->menu();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Preflop", "Flop", "Turn", "River"}));
    // Stays false unless the timer finds the menu open, so a click that opens nothing fails the
    // check below.
    bool shown = false;
    // Queued before the click because the click does not return while the menu is open. The timer
    // fires inside that wait, notes that the menu is visible and closes it, which lets the click
    // return; without it the test would hang.
    QTimer::singleShot(0, menu, [&] {
        shown = menu->isVisible();
        menu->close();
    });
    QTest::mouseClick(streets, Qt::LeftButton, {}, streets->rect().center());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Received(spy).empty()) << "a menu button only opens its menu";

    // The Windows button belongs to Home, so that category is brought to the front before the
    // button is clicked.
    m_ribbon->SetActiveCategory(0);
    CRibbonButton* windows = m_ribbon->FindButton(ID_WINDOW_MANAGER);
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(windows->IsSplit());
    // Ten pixels from the top falls in the half that runs the command. The later click, eight
    // pixels from the bottom, falls in the half that opens the menu.
    QTest::mouseClick(windows, Qt::LeftButton, {}, QPoint(windows->width() / 2, 10));
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_WINDOW_MANAGER}));

    spy.clear();
    QMenu* windowMenu = windows->defaultAction()->menu();
    // Still true from the Streets menu, so without this reset the second check would pass even if
    // the window menu never opened.
    shown = false;
    QTimer::singleShot(0, windowMenu, [&] {
        shown = windowMenu->isVisible();
        windowMenu->close();
    });
    QTest::mouseClick(windows, Qt::LeftButton, {}, QPoint(windows->width() / 2, windows->height() - 8));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Received(spy).empty());
    ASSERT_EQ(windowMenu->actions().size(), 1);
    EXPECT_EQ(windowMenu->actions().front()->data().toUInt(), ID_WINDOW_NEW);
}

TEST_F(RibbonBarTest, StatesComeFromTheFramesQueriesAndAreReadAgainAfterEachCommand)
{
    // Without a query: Glimpser is a check button that starts unpressed, "All" is greyed.
    QAction* glimpser = m_ribbon->GetAction(ID_GLIMPSER);
    EXPECT_TRUE(glimpser->isCheckable());
    EXPECT_FALSE(glimpser->isChecked());
    EXPECT_FALSE(m_ribbon->GetAction(ID_SETTINGS_ACTIONS_ALL)->isEnabled());

    // A frame that toggles its viewer mode on the command and greys Save without a drawing.
    bool viewerMode = false;
    unsigned look = ID_VIEW_APPLOOK_OFF_2007_SILVER;
    m_ribbon->SetEnabledQuery([](unsigned id) { return id != ID_FILE_SAVE; });
    // Answers for every checkable command: Glimpser follows viewerMode, Output is on, and any
    // other id is checked only if it is the current look. The File View box, ID_VIEW_CLASSWND,
    // therefore reads as off.
    m_ribbon->SetCheckedQuery([&](unsigned id) {
        if (id == ID_GLIMPSER) return viewerMode;
        if (id == ID_VIEW_OUTPUTWND) return true;
        return id == look;
    });
    // Plays the frame's part: it changes its own state on the signal and never touches the
    // actions. The ribbon has to ask the queries after this handler has run, or it would show the
    // state from before the command.
    QObject::connect(m_ribbon, &CRibbonBar::commandTriggered, m_ribbon, [&](unsigned id) {
        if (id == ID_GLIMPSER) viewerMode = !viewerMode;
        if (CApplicationLook::IsLookCommand(id)) look = id;
    });
    // Nothing asks for a refresh between setting the queries and these checks, so setting a query
    // must itself bring the states up to date.
    EXPECT_FALSE(m_ribbon->GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_FALSE(m_ribbon->FindButton(ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(m_ribbon->GetAction(ID_FILE_OPEN)->isEnabled());
    EXPECT_FALSE(m_ribbon->GetAction(ID_SETTINGS_ACTIONS_ALL)->isEnabled()) << "greyed although the frame says yes";
    EXPECT_TRUE(m_ribbon->GetAction(ID_VIEW_OUTPUTWND)->isChecked());
    EXPECT_FALSE(m_ribbon->GetAction(ID_VIEW_CLASSWND)->isChecked());
    EXPECT_TRUE(m_ribbon->GetAction(ID_VIEW_APPLOOK_OFF_2007_SILVER)->isChecked());

    // First trigger: viewerMode goes from false to true and the query answers true. The second
    // trigger takes both back to false.
    glimpser->trigger();
    EXPECT_TRUE(glimpser->isChecked());
    EXPECT_TRUE(m_ribbon->FindButton(ID_GLIMPSER)->isChecked());
    glimpser->trigger();
    EXPECT_FALSE(glimpser->isChecked());

    // A check box the frame does not turn on stays off after the click.
    m_ribbon->GetAction(ID_VIEW_CLASSWND)->trigger();
    // Qt flips a checkable action by itself when it is triggered. The handler ignores this id and
    // the query still says false, so the ribbon has to undo the flip.
    EXPECT_FALSE(m_ribbon->GetAction(ID_VIEW_CLASSWND)->isChecked());

    // The radio mark follows the look.
    m_ribbon->GetAction(ID_VIEW_APPLOOK_WINDOWS_7)->trigger();
    // Counts the marks over the whole Style menu: the new look being checked would not show that
    // the mark on Silver had gone.
    int marked = 0;
    for (QAction* action : m_ribbon->GetStyleMenu()->actions()) {
        EXPECT_TRUE(action->actionGroup() && action->actionGroup()->isExclusive());
        if (action->isChecked()) ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(m_ribbon->GetAction(ID_VIEW_APPLOOK_WINDOWS_7)->isChecked());
}

TEST_F(RibbonBarTest, ApplicationMenuListsRecentFilesAndPrintRunsItsOwnCommand)
{
    Show();
    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);
    QMenu* menu = m_ribbon->GetApplicationMenu();
    // No files are known yet, so the first recent file id has no action at all, not a disabled
    // one.
    EXPECT_EQ(m_ribbon->GetAction(ID_FILE_MRU_FILE1), nullptr);

    QStringList files{"/hands/river bluff.pfl", "/hands/R&D.pfl"};
    // The query reads the local list by reference, so assigning to files later changes what the
    // ribbon is told the next time it asks.
    m_ribbon->SetRecentFilesQuery([&files] { return files; });
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) texts << a->text();
    // Each file is numbered with its digit as mnemonic and shown without its folder. The "&" in
    // "R&D.pfl" is doubled because Qt would otherwise take it as a mnemonic mark and not display
    // it.
    EXPECT_EQ(texts, (QStringList{"&New", "&Open...", "&Save", "Save &As...", "Print", "&Close", "Recent Documents",
                                  "&1 river bluff.pfl", "&2 R&&D.pfl", "E&xit"}));
    // Recent files take consecutive ids from ID_FILE_MRU_FILE1, so the second file answers to that
    // id plus 1.
    m_ribbon->GetAction(ID_FILE_MRU_FILE1 + 1)->trigger();
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_FILE_MRU_FILE1 + 1}));

    // The list is asked again when the menu opens.
    files = {"/hands/only.pfl"};
    spy.clear();
    // popup() returns at once, unlike a click on a menu button, so the checks below run while the
    // menu is open and need no timer.
    menu->popup(m_window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_NE(m_ribbon->GetAction(ID_FILE_MRU_FILE1), nullptr);
    // The list shrank from two files to one, and the action of the second must be gone, or its id
    // would still run a command for a file no longer listed.
    EXPECT_EQ(m_ribbon->GetAction(ID_FILE_MRU_FILE1 + 1), nullptr);

    // Clicking "Print" prints; its sub-items are under the heading.
    QAction* print = m_ribbon->GetAction(ID_FILE_PRINT);
    ASSERT_NE(print->menu(), nullptr);
    QStringList sub;
    for (QAction* a : print->menu()->actions()) sub << a->text();
    EXPECT_EQ(sub, (QStringList{"Preview and print the document", "&Quick Print", "Print Pre&view", "Print Set&up"}));
    // Qt by itself only opens the submenu when an entry that has one is clicked. Here the entry
    // must also run its own command and close the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_FILE_PRINT}));
    EXPECT_FALSE(menu->isVisible());

    // With the query removed, the list set directly is the one that counts, and an empty list
    // takes the last entry away again.
    m_ribbon->SetRecentFilesQuery({});
    m_ribbon->SetRecentFiles({});
    EXPECT_EQ(m_ribbon->GetAction(ID_FILE_MRU_FILE1), nullptr);
}

TEST_F(RibbonBarTest, KeyTipsReachTabsAndElements)
{
    Show();
    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);
    // Starts on Home so that reaching category 1 below can only come from the "U" key.
    m_ribbon->SetActiveCategory(0);
    // Keys go to the window, not to the ribbon, as they would when some other widget has the
    // focus; the ribbon has to pick them up from there.
    auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(&m_window, &event);
    };
    // Alt alone shows the tab row's key tips; "U" picks the UML tab, "L" the Link button.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    // It is the release that completes a lone Alt. The event still carries AltModifier, since Qt
    // reports the modifiers as they were just before the key went up.
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    send(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
    EXPECT_EQ(m_ribbon->GetActiveCategory(), 1);
    send(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_BUTTON_LINK}));

    // Afterwards letters are the focused widget's again.
    spy.clear();
    send(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_TRUE(Received(spy).empty());

    // The quick-access toolbar answers to digits; Escape leaves the key tips without running anything.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    send(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
    // "2" is the second quick access command: the list starts 57600, 57601, and 57601 is Open.
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_FILE_OPEN}));
    spy.clear();
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    send(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The same digit ran Open a moment ago, so silence here shows that Escape ended the key tips.
    send(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_TRUE(Received(spy).empty());
}

TEST_F(RibbonBarTest, NarrowWindowFoldsPanelsFromTheRightAndKeepsTheirCommands)
{
    Show();
    CRibbonCategory* uml = m_ribbon->GetCategories().at(1);
    // No layout ties the ribbon to the window, so each is resized by hand. processEvents() then
    // lets pending layout work finish before the folding is read.
    m_ribbon->resize(1280, m_ribbon->height());
    QApplication::processEvents();
    for (std::size_t i = 0; i < uml->GetPanels().size(); ++i) EXPECT_FALSE(uml->IsFolded(i)) << i;

    m_window.resize(640, 200);
    m_ribbon->resize(640, m_ribbon->height());
    QApplication::processEvents();
    // UML has eight panels, Clipboard to Image, so last is 7 and last - 1 is 6, Remarks.
    // Clipboard, at 0, is the last to give way and must still be unfolded at 640.
    const std::size_t last = uml->GetPanels().size() - 1;
    EXPECT_FALSE(uml->IsFolded(0));
    EXPECT_TRUE(uml->IsFolded(last - 1)) << "Remarks";

    // The folded panel's popup holds the same commands.
    CRibbonPanel* remarks = nullptr;
    // The full panel and its folded form can carry the same name, so the name alone does not find
    // the one on show; IsCollapsedForm() picks the folded one.
    for (CRibbonPanel* panel : uml->findChildren<CRibbonPanel*>())
        if (panel->IsCollapsedForm() && panel->GetName() == "Remarks") remarks = panel;
    ASSERT_NE(remarks, nullptr);
    // A folded panel is a single button, and the menu of that button holds the panel's real
    // buttons.
    QMenu* popup = remarks->GetButtons().front()->defaultAction()->menu();
    ASSERT_NE(popup, nullptr);
    QSignalSpy spy(m_ribbon, &CRibbonBar::commandTriggered);
    bool ran = false;
    // Set before showMenu(), which returns only once the popup is closed. The timer presses Note
    // inside the popup and then closes it.
    QTimer::singleShot(0, popup, [&] {
        for (CRibbonButton* button : popup->findChildren<CRibbonButton*>())
            if (button->defaultAction() == m_ribbon->GetAction(ID_REMARK_NOTE)) {
                button->click();
                ran = true;
            }
        popup->close();
    });
    remarks->GetButtons().front()->showMenu();
    // Tells a Note button that was not found in the popup from one that was pressed but sent no
    // command.
    EXPECT_TRUE(ran);
    EXPECT_EQ(Received(spy), (std::vector<unsigned>{ID_REMARK_NOTE}));
}

// ---- Looks ------------------------------------------------------------------------------------

class ApplicationLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_palette = QApplication::palette();
        // The style is remembered by name because QApplication owns the style object and deletes
        // it when another is set, so a kept pointer would dangle.
        m_style = QApplication::style()->name();
    }
    void TearDown() override
    {
        // Makes Blue the current look again for later tests. It changes the palette too, so the
        // saved style and palette go back after it, the palette last because setting a style can
        // also replace it.
        CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_BLUE);
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }
    QPalette m_palette;
    QString m_style;
};

TEST_F(ApplicationLookTest, EachLookSwitchesTheApplicationPalette)
{
    ASSERT_TRUE(CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_BLACK));
    // Lightness runs from 0 to 255: a dark look needs a window colour under 80 with text above
    // 180, so both the background and its contrast are held.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 180);
    EXPECT_TRUE(CApplicationLook::IsDark(ID_VIEW_APPLOOK_OFF_2007_BLACK));
    EXPECT_EQ(CApplicationLook::Current(), ID_VIEW_APPLOOK_OFF_2007_BLACK);

    ASSERT_TRUE(CApplicationLook::Apply(ID_VIEW_APPLOOK_WINDOWS_7));
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 200);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");

    // Every look of the menu differs from the others.
    std::set<QRgb> windows;
    for (unsigned look : CRibbonLayout::StyleLooks()) {
        CApplicationLook::Apply(look);
        // A set drops equal colours, so two looks with the same window colour would leave it
        // smaller than the list of looks.
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
        EXPECT_FALSE(CApplicationLook::Text(look).isEmpty());
    }
    EXPECT_EQ(windows.size(), CRibbonLayout::StyleLooks().size());
    EXPECT_EQ(CApplicationLook::Text(ID_VIEW_APPLOOK_OFF_2007_BLACK), "Office 2007 (B&lack Style)");
    EXPECT_EQ(CApplicationLook::Text(ID_VIEW_APPLOOK_WINDOWS_7), "Win&dows 7");
}

TEST_F(ApplicationLookTest, IdsWithoutAThemeKeepTheOffice2007StyleAndOthersAreRefused)
{
    CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_AQUA);
    // Copied before the next Apply() replaces the palette it is read from.
    const QColor aqua = QApplication::palette().color(QPalette::Window);
    // Another look comes in between, so the aqua colour found after 212 must have been set by 212
    // and not left over.
    CApplicationLook::Apply(ID_VIEW_APPLOOK_WINDOWS_7);
    // 212 is not among the looks of the menu, 215 to 219, yet it is accepted: it takes the Aqua
    // colours and is reported back as 212, not as the Aqua id.
    ASSERT_TRUE(CApplicationLook::Apply(212));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), aqua);
    EXPECT_EQ(CApplicationLook::Current(), 212u);

    const QColor before = QApplication::palette().color(QPalette::Window);
    // 220 lies just past the last look and 0 is no command. A refused id returns false and leaves
    // both the palette and the current look as they were.
    EXPECT_FALSE(CApplicationLook::Apply(220));
    EXPECT_FALSE(CApplicationLook::Apply(0));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), before);
    EXPECT_EQ(CApplicationLook::Current(), 212u);
}

} // namespace
} // namespace potflow::test

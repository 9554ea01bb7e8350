/*
 * Drives the main frame through its command ids and checks the effect on the editors, the
 * drawings, the stored settings and the windows. The fixture starts a program on a recording
 * profile store; tests mostly fire a QAction and then read prototypes, containers or recorded
 * writes. Commands that ask something run to their end inside the trigger, so colours and message
 * answers are queued in the fake shell beforehand, and the link dialog is answered by a timer
 * started beforehand. The store outlives the app object, so a second start within one test sees
 * what the first one wrote. Link settings and the application look are process-wide and are put
 * back after each test.
 */
#include "AppTestSupport.h"
#include "FakeShell.h"
#include "app/ApplicationLook.h"
#include "app/ChildFrame.h"
#include "app/FileView.h"
#include "app/LinkSettings.h"
#include "app/MainFrame.h"
#include "app/PotflowApp.h"
#include "app/PotflowDoc.h"
#include "app/PotflowView.h"
#include "app/Resource.h"
#include "app/RibbonBar.h"
#include "app/ViewTree.h"
#include "diagram/DiagramEditor.h"
#include "domain/LinkSettings.h"
#include "domain/UMLLineSegment.h"
#include "poker/Attribute.h"
#include "poker/Operation.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "qt/EditorWidget.h"
#include "qt/QtShell.h"
#include "platform/Keys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace potflow::test {
namespace {

// Turns a row collection into its names in order, so one comparison with a list checks count,
// spelling and sequence together.
template <class Rows>
std::vector<std::string> RowNames(const Rows& rows)
{
    std::vector<std::string> names;
    for (int i = 0; i < rows.GetSize(); ++i) names.push_back(rows.GetAt(i)->m_name);
    return names;
}

// Holds one running program per test. Start() may be called again in the middle of a test to play
// the next run; pointers to the old frame, its actions, documents and prototypes are dead after
// that and must be fetched again.
class MainFrameCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override
    {
        // The app goes first, while the shell and the store it was using still exist. The two
        // resets after it touch state that lives outside the app; left out, a width or look set by
        // one test would become the starting state of the next.
        m_app.reset();
        ResetLinkSettingsForTests();
        CApplicationLook::Apply(ID_VIEW_APPLOOK_OFF_2007_BLUE);
    }
    // A run of the program on the fixture's profile store, with one new drawing.
    void Start()
    {
        // Assigning directly would construct the new app while the old one still lives. The
        // explicit reset ends the old run first, so two main frames never exist together.
        m_app.reset();
        m_app = std::make_unique<CPotflowApp>(m_store);
        ASSERT_TRUE(m_app->InitInstance({}, false));
        // The app owns the frame. This pointer is only borrowed and is stale from the next
        // m_app.reset() until it is read again here.
        m_frame = m_app->GetMainFrame();
    }
    // Collects the documents afresh on each call, so an index follows the current state: after
    // drawing 0 is closed, the former drawing 1 is found at index 0. The tests rely on the drawing
    // opened last standing last.
    std::vector<CPotflowDoc*> Docs() const
    {
        std::vector<CPotflowDoc*> docs;
        m_app->CollectDrawingDocuments(docs);
        return docs;
    }
    // Counts the drawing that Start() already made: OpenDrawings(3) in a fresh test fires
    // ID_FILE_NEW twice. Only the count ends the loop, so each command has to add a drawing.
    void OpenDrawings(std::size_t count)
    {
        while (Docs().size() < count) Trigger(ID_FILE_NEW);
    }
    // Ends only when no document is left. A changed drawing asks before it closes, so clear its
    // modified flag or queue an answer before calling this.
    void CloseAllDrawings()
    {
        while (!Docs().empty()) Trigger(ID_FILE_CLOSE);
    }
    // Goes through the QAction rather than calling the frame, so a checkable action also flips its
    // check mark as it would under a click.
    void Trigger(unsigned id)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the id is printed
        // so that the missing action can be told from the log.
        QAction* action = m_frame->GetAction(id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
    }
    static CUMLEditor& Editor(CPotflowDoc* doc) { return doc->GetFirstView()->GetEditor(); }
    // Puts a titled box into the drawing without going through a command or the mouse. The title
    // matters: it is what the colour commands tell the kinds of box apart by in these tests.
    static CUMLEntityElement* AddBox(CPotflowDoc* doc, const char* title)
    {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(title);
        box->SetRect(CRect(20, 20, 120, 80));
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The container owns the box from then on, and the pointer lives no longer than the box
        // does.
        CUMLEntityElement* raw = box.get();
        doc->GetContainer().Add(std::move(box));
        return raw;
    }
    // Does the same handover for an entity the test has built itself, and returns the concrete
    // type so that no cast is needed later.
    template <class Box>
    static Box* Add(CPotflowDoc* doc, std::unique_ptr<Box> box)
    {
        Box* raw = box.get();
        doc->GetContainer().Add(std::move(box));
        return raw;
    }
    // Answers the next link settings dialog: the width typed in, the colour button when asked, then
    // OK (or Cancel).
    void AnswerLinkDialog(const QString& width, bool ok = true, bool pickColor = false)
    {
        // Must be set up before the command is triggered: the trigger does not return while the
        // modal dialog is open, but the dialog's own event loop keeps firing this timer. Its
        // parent is the frame, so a timer whose dialog never appears is removed with the frame.
        auto* poll = new QTimer(m_frame);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, width, ok, pickColor] {
            // Until the dialog is the active modal widget the cast gives null and the next tick, 5
            // ms later, tries again.
            auto* dialog = qobject_cast<CLinkSettings*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Stopped before the dialog is touched, so that no event loop run by the clicks below
            // can enter this lambda a second time. The timer is deleted later, not here, since its
            // own signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            dialog->GetWidthEdit()->setText(width);
            // The click asks for a colour straight away, so the test must have queued one in the
            // shell before the dialog opens.
            if (pickColor) dialog->GetColorButton()->click();
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        poll->start();
    }

    // Members are destroyed in reverse order, so the app declared below goes before the store and
    // the shell. Keep m_app after both.
    CFakeShell m_shell;
    CRecordingProfileStore m_store;
    std::unique_ptr<CPotflowApp> m_app;
    CMainFrame* m_frame = nullptr;
};

// ---- Insert commands ----------------------------------------------------------------------------

TEST_F(MainFrameCommandsTest, InsertCommandsArmTheActiveEditorWithTheirPreparedPrototype)
{
    struct SCase {
        unsigned id;
        // A std::function lets getters with different return types share one column: each member
        // pointer is called on the frame and its result converts to CDiagramEntity*.
        std::function<CDiagramEntity*(CMainFrame&)> prototype;
        const char* title;
        COLORREF background; // 0: as constructed
        std::vector<std::string> attributes;
        std::vector<std::string> operations;
    };
    // PREFLOP and RIVER use the same street prototype, so the second row overwrites the title of
    // the first. Each row therefore has to be checked right after its own command, not after the
    // loop.
    const std::vector<SCase> cases = {
        {ID_STREETS_PREFLOP, &CMainFrame::GetStreetPrototype, "PREFLOP", STREET_BOX_COLOR, {"Cards"}, {"Pot", "Stacks"}},
        {ID_STREETS_RIVER, &CMainFrame::GetStreetPrototype, "RIVER", STREET_BOX_COLOR, {"Cards"}, {"Pot", "Stacks"}},
        {ID_ACTIONS_RAISE, &CMainFrame::GetBetCallRaisePrototype, "RAISE", ACTION_BOX_COLOR, {"Size"}, {"Actor", "Behind"}},
        {ID_ACTIONS_CHECK, &CMainFrame::GetCheckPrototype, "CHECK", ACTION_BOX_COLOR, {}, {"Actor", "Behind"}},
        {ID_ACTIONS_FOLD, &CMainFrame::GetFoldPrototype, "FOLD", ACTION_BOX_COLOR, {}, {"Actor"}},
        {ID_UML_PLAYER1, &CMainFrame::GetPlayerPrototype, "PLAYER", 0, {"Name"},
         {"Position", "Stack", "Range", "Cards", "Hand"}},
    };
    // The second drawing is opened last and is the active one; the first stays behind as the
    // control that must not be armed.
    OpenDrawings(2);
    CUMLEditor& active = m_frame->GetActiveView()->GetEditor();
    CUMLEditor& other = Editor(Docs()[0]);
    ASSERT_NE(&active, &other);
    for (const SCase& c : cases) {
        Trigger(c.id);
        CDiagramEntity* prototype = c.prototype(*m_frame);
        // Compares addresses: the editor is handed the frame's prototype object itself, and a copy
        // is made only when the user places it.
        EXPECT_EQ(active.GetDrawingObject(), prototype) << c.title;
        EXPECT_EQ(active.GetInteractMode(), CDiagramEditor::MODE_DRAWING) << c.title;
        EXPECT_EQ(prototype->GetTitle(), c.title);
        // The colour getter is reached through CUMLEntity, so the pointer is cast at run time.
        auto* domain = dynamic_cast<CUMLEntity*>(prototype);
        if (c.background) {
            EXPECT_EQ(domain->GetBackgroundColor(), c.background) << c.title;
        }
        // Rows are read through the concrete type, boxes by one branch and the player by the
        // other. An empty list in the table is a real expectation: CHECK must have no attributes.
        if (auto* element = dynamic_cast<CUMLEntityElement*>(prototype)) {
            EXPECT_EQ(RowNames(element->GetAttributes()), c.attributes) << c.title;
            EXPECT_EQ(RowNames(element->GetOperations()), c.operations) << c.title;
        } else if (auto* player = dynamic_cast<CUMLEntityPlayer*>(prototype)) {
            EXPECT_EQ(RowNames(player->GetAttributes()), c.attributes);
            EXPECT_EQ(RowNames(player->GetOperations()), c.operations);
        }
    }
    // Only the active drawing is armed.
    EXPECT_EQ(other.GetDrawingObject(), nullptr);

    // The next click places a copy; the prototype itself never joins the drawing.
    Trigger(ID_STREETS_TURN);
    // Press and release at the same point make a plain click, which is enough to place a box; no
    // drag is needed.
    active.OnLButtonDown(0, CPoint(200, 200));
    active.OnLButtonUp(0, CPoint(200, 200));
    CUMLEntityContainer& container = m_frame->GetActiveDocument()->GetContainer();
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_NE(container.GetAt(0), static_cast<CDiagramEntity*>(m_frame->GetStreetPrototype()));
    // The commas on both sides match a whole field of the saved text, so a longer title that
    // merely contains TURN would not pass.
    EXPECT_NE(container.GetAt(0)->GetString().find(",TURN,"), std::string::npos);
}

TEST_F(MainFrameCommandsTest, BetThenCallShareOnePrototypeThatKeepsItsSingleSizeRow)
{
    Trigger(ID_ACTIONS_BET);
    CUMLEntityElement* prototype = m_frame->GetBetCallRaisePrototype();
    ASSERT_EQ(prototype->GetAttributes().GetSize(), 1);
    // A change made to the row stays: the rows are added the first time only.
    prototype->GetAttributes().GetAt(0)->m_type = "3bb";
    // Any colour other than ACTION_BOX_COLOR will do here. Without it the colour check after the
    // Call command would pass even if the command left the colour alone.
    prototype->SetBackgroundColor(RGB(1, 2, 3));

    Trigger(ID_ACTIONS_CALL);
    EXPECT_EQ(m_frame->GetActiveView()->GetEditor().GetDrawingObject(), static_cast<CDiagramEntity*>(prototype));
    EXPECT_EQ(prototype->GetTitle(), "CALL");
    EXPECT_EQ(prototype->GetBackgroundColor(), ACTION_BOX_COLOR) << "the colour is set each time";
    ASSERT_EQ(RowNames(prototype->GetAttributes()), (std::vector<std::string>{"Size"}));
    EXPECT_EQ(prototype->GetAttributes().GetAt(0)->m_type, "3bb");

    // Without a drawing the insert commands touch nothing.
    CloseAllDrawings();
    // The title would read "RAISE" had the command prepared the prototype before looking for a
    // drawing, so the old "CALL" proves that it stopped first.
    Trigger(ID_ACTIONS_RAISE);
    EXPECT_EQ(prototype->GetTitle(), "CALL");
}

TEST_F(MainFrameCommandsTest, NoteLabelAndLinkArmEveryOpenDrawing)
{
    OpenDrawings(3);
    // Taken once and reused, which is fine while no drawing is closed in this test.
    const std::vector<CPotflowDoc*> docs = Docs();
    Trigger(ID_REMARK_NOTE);
    for (CPotflowDoc* doc : docs) {
        EXPECT_EQ(Editor(doc).GetDrawingObject(), static_cast<CDiagramEntity*>(m_frame->GetNotePrototype()))
            << doc->GetTitle();
        EXPECT_EQ(Editor(doc).GetInteractMode(), CDiagramEditor::MODE_DRAWING) << doc->GetTitle();
    }
    // Placing the note in one drawing leaves the others armed.
    Editor(docs[1]).OnLButtonDown(0, CPoint(150, 150));
    Editor(docs[1]).OnLButtonUp(0, CPoint(150, 150));
    EXPECT_EQ(docs[1]->GetContainer().GetSize(), 1);
    EXPECT_EQ(Editor(docs[0]).GetInteractMode(), CDiagramEditor::MODE_DRAWING);
    EXPECT_EQ(Editor(docs[2]).GetInteractMode(), CDiagramEditor::MODE_DRAWING);

    Trigger(ID_REMARK_LABEL);
    for (CPotflowDoc* doc : docs) EXPECT_EQ(Editor(doc).GetDrawingObject(), static_cast<CDiagramEntity*>(m_frame->GetLabelPrototype()));

    // Each Link command makes a new prototype with the link settings of that moment.
    Trigger(ID_BUTTON_LINK);
    // Falls between two Link commands on purpose: the first prototype keeps width 2 and the second
    // gets 5, so a prototype is not changed by later settings. The drawings are then armed with
    // the newer one.
    m_app->SetLinkSettings(RGB(9, 8, 7), 5);
    Trigger(ID_BUTTON_LINK);
    const auto& links = m_frame->GetLinkPrototypes();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->GetLineWidth(), 2);
    EXPECT_EQ(links[1]->GetLineWidth(), 5);
    EXPECT_EQ(links[1]->GetLineColor(), RGB(9, 8, 7));
    for (CPotflowDoc* doc : docs) EXPECT_EQ(Editor(doc).GetDrawingObject(), static_cast<CDiagramEntity*>(links[1].get()));

    // Escape in one drawing puts the link tool away in every drawing: a drag in another draws nothing.
    Editor(docs[2]).OnKeyDown(VK_ESCAPE);
    for (CPotflowDoc* doc : docs) {
        EXPECT_EQ(Editor(doc).GetInteractMode(), CDiagramEditor::MODE_NONE) << doc->GetTitle();
        EXPECT_EQ(Editor(doc).GetDrawingObject(), nullptr) << doc->GetTitle();
    }
    // Drawing 1 already holds the note placed above, so it is compared with its earlier count,
    // while drawing 0 must still be empty.
    const int before = docs[1]->GetContainer().GetSize();
    Editor(docs[0]).OnLButtonDown(MK_LBUTTON, CPoint(40, 40));
    Editor(docs[0]).OnMouseMove(MK_LBUTTON, CPoint(200, 40));
    Editor(docs[0]).OnLButtonUp(0, CPoint(200, 40));
    EXPECT_EQ(docs[0]->GetContainer().GetSize(), 0);
    EXPECT_EQ(docs[1]->GetContainer().GetSize(), before);
}

// ---- Colour commands ----------------------------------------------------------------------------

TEST_F(MainFrameCommandsTest, StreetColourRecoloursOnlyItsStreetAndIsStoredAsTheStreetsColour)
{
    // The Preflop box sits in the drawing behind and the Flop box in the active one, so the
    // recolouring has to reach past the active drawing to succeed.
    OpenDrawings(2);
    CUMLEntityElement* preflop = AddBox(Docs()[0], "PREFLOP");
    CUMLEntityElement* flop = AddBox(Docs()[1], "FLOP");
    const COLORREF flopBefore = flop->GetBackgroundColor();
    const COLORREF chosen = RGB(10, 20, 30);
    // Cleared after the boxes are in, so that a modified flag seen later can only come from the
    // colour command.
    for (CPotflowDoc* doc : Docs()) doc->GetContainer().SetModified(false);

    // Cancel changes nothing.
    m_shell.QueueColor(std::nullopt);
    Trigger(ID_SETTINGS_STREETS_PREFLOP);
    EXPECT_NE(preflop->GetBackgroundColor(), chosen);
    EXPECT_FALSE(Docs()[0]->GetContainer().IsModified());

    m_shell.QueueColor(chosen);
    Trigger(ID_SETTINGS_STREETS_PREFLOP);
    EXPECT_EQ(m_shell.ColorPickStarts().back(), STREET_BOX_COLOR) << "the dialog starts at the street's own colour";
    EXPECT_EQ(preflop->GetBackgroundColor(), chosen);
    EXPECT_EQ(flop->GetBackgroundColor(), flopBefore);
    EXPECT_EQ(m_app->m_preflopColor, chosen);
    EXPECT_TRUE(Docs()[0]->GetContainer().IsModified());
    EXPECT_TRUE(Docs()[1]->GetContainer().IsModified()) << "every drawing with a view is marked by a street colour";

    // No River box anywhere: the River colour is chosen all the same, for the boxes to come.
    m_shell.QueueColor(RGB(1, 1, 1));
    Trigger(ID_SETTINGS_STREETS_RIVER);
    EXPECT_EQ(m_app->m_riverColor, RGB(1, 1, 1));
    // The dialog opens on the colour chosen last.
    m_shell.QueueColor(std::nullopt);
    Trigger(ID_SETTINGS_STREETS_PREFLOP);
    EXPECT_EQ(m_shell.ColorPickStarts().back(), chosen);

    // Both drawings were marked by the street colours, so closing asks twice and needs one answer
    // for each. IDNO closes without saving.
    m_shell.QueueMessageAnswer(IDNO);
    m_shell.QueueMessageAnswer(IDNO);
    ASSERT_TRUE(m_frame->close());
    const auto writes = m_store.SettingWrites();
    // Settings are written in a fixed order with Preflop at index 0, Flop 1, Turn 2 and River 3,
    // hence the index in the next check.
    EXPECT_EQ(writes.front(), "EntityPreflop/Color=" + std::to_string(chosen));
    EXPECT_EQ(writes[3], "EntityRiver/Color=" + std::to_string(RGB(1, 1, 1)));
    // Only the chosen kinds are marked so: the others keep giving their boxes their own colour.
    std::vector<std::string> chosenMarks;
    // Picks out only the marks. Preflop was confirmed once and cancelled twice, River confirmed
    // once, so exactly two marks are expected, in the order of the settings.
    for (const std::string& w : writes)
        if (w.find("/Chosen=") != std::string::npos) chosenMarks.push_back(w);
    EXPECT_EQ(chosenMarks, (std::vector<std::string>{"EntityPreflop/Chosen=1", "EntityRiver/Chosen=1"}));
}

TEST_F(MainFrameCommandsTest, NewBoxesTakeTheColourChosenForTheirKindAndKeepItAfterARestart)
{
    // Before any choice a Bet is the yellow of action boxes, and a note its own green.
    Trigger(ID_ACTIONS_BET);
    EXPECT_EQ(m_frame->GetBetCallRaisePrototype()->GetBackgroundColor(), ACTION_BOX_COLOR);
    const COLORREF red = RGB(200, 0, 0);
    // The colour is queued before its command, because the command takes it from the shell while
    // it runs.
    m_shell.QueueColor(red);
    Trigger(ID_SETTINGS_ACTIONS_BET);
    m_shell.QueueColor(RGB(1, 2, 3));
    Trigger(ID_SETTINGS_NOTES);

    // A Bet placed right afterwards is red; a Call is not a Bet.
    Trigger(ID_ACTIONS_BET);
    CUMLEditor& editor = m_frame->GetActiveView()->GetEditor();
    editor.OnLButtonDown(0, CPoint(200, 200));
    editor.OnLButtonUp(0, CPoint(200, 200));
    CUMLEntityContainer& container = m_frame->GetActiveDocument()->GetContainer();
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_EQ(dynamic_cast<CUMLEntity*>(container.GetAt(0))->GetBackgroundColor(), red);
    Trigger(ID_ACTIONS_CALL);
    // Bet and Call share one prototype that was red a moment ago, so this also checks that the red
    // does not leak into the next kind.
    EXPECT_EQ(m_frame->GetBetCallRaisePrototype()->GetBackgroundColor(), ACTION_BOX_COLOR);
    Trigger(ID_REMARK_NOTE);
    EXPECT_EQ(m_frame->GetNotePrototype()->GetBackgroundColor(), RGB(1, 2, 3));

    // After a restart the choice is still the Bet's colour.
    m_shell.QueueMessageAnswer(IDNO);
    ASSERT_TRUE(m_frame->close());
    // The new app is built on the same store, which is the only link between the two runs. The
    // frame pointer must be read again, and so must the prototype, because both belonged to the
    // old app.
    m_app.reset();
    m_app = std::make_unique<CPotflowApp>(m_store);
    ASSERT_TRUE(m_app->InitInstance({}, false));
    m_frame = m_app->GetMainFrame();
    Trigger(ID_ACTIONS_BET);
    EXPECT_EQ(m_frame->GetBetCallRaisePrototype()->GetBackgroundColor(), red);
    Trigger(ID_ACTIONS_RAISE);
    EXPECT_EQ(m_frame->GetBetCallRaisePrototype()->GetBackgroundColor(), ACTION_BOX_COLOR);
}

TEST_F(MainFrameCommandsTest, NotesColourFindsEveryLineWithNoteInItPlayersIncluded)
{
    CPotflowDoc* doc = Docs()[0];
    CUMLEntityNote* note = Add(doc, std::make_unique<CUMLEntityNote>());
    auto namedPlayer = std::make_unique<CUMLEntityPlayer>();
    // The entity is a player, yet its title contains "note", and that is enough for the Notes
    // colour to reach it. The untitled player next to it shows that players in general are left
    // alone.
    namedPlayer->SetTitle("hero_note");
    CUMLEntityPlayer* playerWithNote = Add(doc, std::move(namedPlayer));
    CUMLEntityPlayer* plainPlayer = Add(doc, std::make_unique<CUMLEntityPlayer>());
    const COLORREF plainBefore = plainPlayer->GetBackgroundColor();

    const COLORREF chosen = RGB(200, 100, 50);
    m_shell.QueueColor(chosen);
    Trigger(ID_SETTINGS_NOTES);
    EXPECT_EQ(note->GetBackgroundColor(), chosen);
    EXPECT_EQ(playerWithNote->GetBackgroundColor(), chosen);
    EXPECT_EQ(plainPlayer->GetBackgroundColor(), plainBefore);
    EXPECT_EQ(m_app->m_noteColor, chosen);

    m_shell.QueueColor(RGB(5, 5, 5));
    Trigger(ID_SETTINGS_PLAYERS);
    EXPECT_EQ(plainPlayer->GetBackgroundColor(), RGB(5, 5, 5));
    // The Players colour must not spill over to the real note, which keeps the colour chosen for
    // notes.
    EXPECT_EQ(note->GetBackgroundColor(), chosen);
}

TEST_F(MainFrameCommandsTest, ActionColourLeavesAnEmptyDrawingUnmarkedWhereTheStreetColourMarksIt)
{
    CUMLEntityContainer& container = Docs()[0]->GetContainer();
    m_shell.QueueColor(RGB(1, 2, 3));
    Trigger(ID_SETTINGS_ACTIONS_BET);
    // Nothing was there to recolour, so the drawing stays unmarked, yet the chosen colour is
    // stored for boxes to come.
    EXPECT_FALSE(container.IsModified());
    EXPECT_EQ(m_app->m_betColor, RGB(1, 2, 3));

    // The same colour is used again on the same empty drawing, so the kind of command is the only
    // difference that can explain the mark.
    m_shell.QueueColor(RGB(1, 2, 3));
    Trigger(ID_SETTINGS_STREETS_FLOP);
    EXPECT_TRUE(container.IsModified());
    EXPECT_EQ(m_app->m_flopColor, RGB(1, 2, 3));

    // With an entity in it the action colour marks the drawing and reaches only its kind.
    container.SetModified(false);
    CUMLEntityElement* bet = AddBox(Docs()[0], "BET");
    CUMLEntityElement* call = AddBox(Docs()[0], "CALL");
    const COLORREF callBefore = call->GetBackgroundColor();
    // Repeated after the boxes are added, so that the flag checked below can only be set by the
    // colour command.
    container.SetModified(false);
    m_shell.QueueColor(RGB(7, 7, 7));
    Trigger(ID_SETTINGS_ACTIONS_BET);
    EXPECT_TRUE(container.IsModified());
    EXPECT_EQ(bet->GetBackgroundColor(), RGB(7, 7, 7));
    EXPECT_EQ(call->GetBackgroundColor(), callBefore);
    EXPECT_EQ(m_app->m_betColor, RGB(7, 7, 7));
}

TEST_F(MainFrameCommandsTest, LinkSettingsReachEveryLinkButChangeNothingWithoutADrawing)
{
    CPotflowDoc* doc = Docs()[0];
    // A fresh segment has width 2, the value the Cancel check below expects to find unchanged.
    CUMLLineSegment* link = Add(doc, std::make_unique<CUMLLineSegment>());
    doc->GetContainer().SetModified(false);

    // Cancel: nothing.
    AnswerLinkDialog("9", false);
    Trigger(ID_SETTINGS_LINKS);
    EXPECT_EQ(link->GetLineWidth(), 2);
    EXPECT_FALSE(doc->GetContainer().IsModified());

    // Two answers are prepared for one command: the colour for the button inside the dialog, and
    // the timer that types 4, clicks that button and accepts.
    m_shell.QueueColor(RGB(0, 0, 128));
    AnswerLinkDialog("4", true, true);
    Trigger(ID_SETTINGS_LINKS);
    EXPECT_EQ(m_shell.ColorPickStarts().back(), RGB(0, 0, 0)) << "the colour button starts at the stored colour";
    EXPECT_EQ(link->GetLineWidth(), 4);
    EXPECT_EQ(link->GetLineColor(), RGB(0, 0, 128));
    EXPECT_EQ(m_app->m_linkColor, RGB(0, 0, 128));
    EXPECT_EQ(m_app->m_linkWidth, 4);
    EXPECT_EQ(GetCurrentLinkWidth(), 4) << "new links take the width too";
    EXPECT_TRUE(doc->GetContainer().IsModified());

    // With no drawing open OK stores nothing, so the next run starts with the old width.
    doc->GetContainer().SetModified(false);
    // Closes without a question because the modified flag was cleared just above. From here the
    // command finds no drawing.
    CloseAllDrawings();
    AnswerLinkDialog("7");
    Trigger(ID_SETTINGS_LINKS);
    EXPECT_EQ(m_app->m_linkWidth, 4);
    EXPECT_EQ(GetCurrentLinkWidth(), 4);
    ASSERT_TRUE(m_frame->close());
    // Nine entity colours fill indexes 0 to 8, the link colour is 9 and the link width 10. A new
    // setting written ahead of these would shift this index.
    EXPECT_EQ(m_store.SettingWrites()[10], "Link/Width=4");
}

// ---- Viewer mode, looks, settings ---------------------------------------------------------------

TEST_F(MainFrameCommandsTest, LinkedBoxesFollowMovesStartsOffAndIsKeptForTheNextRun)
{
    QAction* follow = m_frame->GetAction(ID_SETTINGS_LINKED_BOXES_FOLLOW);
    ASSERT_NE(follow, nullptr);
    EXPECT_FALSE(follow->isChecked());
    EXPECT_FALSE(GetLinkedBoxesFollow());

    Trigger(ID_SETTINGS_LINKED_BOXES_FOLLOW);
    EXPECT_TRUE(follow->isChecked());
    EXPECT_TRUE(GetLinkedBoxesFollow());

    // The next run starts with it on, and the editor then drags linked boxes along.
    SetLinkedBoxesFollow(false);
    Start();
    EXPECT_TRUE(GetLinkedBoxesFollow());
    EXPECT_TRUE(m_frame->GetAction(ID_SETTINGS_LINKED_BOXES_FOLLOW)->isChecked());
    Trigger(ID_SETTINGS_LINKED_BOXES_FOLLOW);
    EXPECT_FALSE(GetLinkedBoxesFollow());
    // The store held "on" from the first toggle, so finding it off now shows that the second
    // toggle was stored as well.
    Start();
    EXPECT_FALSE(GetLinkedBoxesFollow());
}

TEST_F(MainFrameCommandsTest, GlimpserStartsUnpressedEveryRunAndTogglesTheViewerMode)
{
    // A real Qt shell takes the fake one's place here, because the test checks that the frame's
    // viewer mode is passed on to the shell. The previous shell is kept to be put back at the end.
    CQtShell qtShell;
    CShell* previous = SetShell(&qtShell);
    QAction* glimpser = m_frame->GetAction(ID_GLIMPSER);
    EXPECT_FALSE(glimpser->isChecked());
    EXPECT_FALSE(m_frame->IsViewerMode());

    Trigger(ID_GLIMPSER);
    EXPECT_TRUE(m_frame->IsViewerMode());
    EXPECT_TRUE(glimpser->isChecked());
    EXPECT_TRUE(Shell().IsViewerMode()) << "the editor's open action asks the shell";

    // Restarts while the mode is on, so an unpressed button afterwards shows that the mode is
    // neither remembered nor left behind in the shell.
    Start();
    EXPECT_FALSE(m_frame->IsViewerMode());
    EXPECT_FALSE(m_frame->GetAction(ID_GLIMPSER)->isChecked());
    EXPECT_FALSE(Shell().IsViewerMode());
    Trigger(ID_GLIMPSER);
    Trigger(ID_GLIMPSER);
    EXPECT_FALSE(Shell().IsViewerMode());
    // The order matters: the app ends while the local shell is still in place, and the previous
    // shell is put back before the local one goes out of scope. Otherwise the global shell would
    // point at a dead object.
    m_app.reset();
    SetShell(previous);
}

TEST_F(MainFrameCommandsTest, ClosingWritesTheThirteenSettingsInTheirOrder)
{
    // Each setting gets its own number from 1 to 13, so two swapped keys or a wrong order show up
    // at once. The fields are set directly, not through the colour commands, and no "Chosen" marks
    // are expected among the writes.
    m_app->m_preflopColor = 1;
    m_app->m_flopColor = 2;
    m_app->m_turnColor = 3;
    m_app->m_riverColor = 4;
    m_app->m_checkColor = 5;
    m_app->m_betColor = 6;
    m_app->m_callColor = 7;
    m_app->m_raiseColor = 8;
    m_app->m_foldColor = 9;
    m_app->SetLinkSettings(10, 11);
    m_app->m_noteColor = 12;
    m_app->m_playerColor = 13;
    // A changed drawing is asked about after the settings are written; Cancel keeps the window.
    Docs()[0]->GetContainer().SetModified(true);
    m_shell.QueueMessageAnswer(IDCANCEL);
    EXPECT_FALSE(m_frame->close());
    // The whole list is compared, so a missing, extra or reordered write fails here. It is
    // complete although the close was cancelled.
    EXPECT_EQ(m_store.SettingWrites(),
              (std::vector<std::string>{"EntityPreflop/Color=1", "EntityFlop/Color=2", "EntityTurn/Color=3",
                                        "EntityRiver/Color=4", "EntityCheck/Color=5", "EntityBet/Color=6",
                                        "EntityCall/Color=7", "EntityRaise/Color=8", "EntityFold/Color=9",
                                        "Link/Color=10", "Link/Width=11", "EntityNote/Color=12",
                                        "EntityPlayer/Color=13"}));
    EXPECT_EQ(Docs().size(), 1u);
}

TEST_F(MainFrameCommandsTest, ALookIsAppliedMarkedStoredAndTakenUpByTheNextRun)
{
    EXPECT_TRUE(m_frame->GetAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->isChecked()) << "the first run's look";
    Trigger(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(CApplicationLook::Current(), ID_VIEW_APPLOOK_OFF_2007_BLACK);
    // Written as soon as the look is chosen; the window has not been closed yet.
    EXPECT_EQ(m_store.Writes().back(), "Workspace/ApplicationLook=216");
    EXPECT_TRUE(m_frame->GetAction(ID_VIEW_APPLOOK_OFF_2007_BLACK)->isChecked());
    EXPECT_FALSE(m_frame->GetAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->isChecked());
    // A look outside the Style menu is a command too.
    EXPECT_TRUE(m_frame->OnCommand(ID_VIEW_APPLOOK_VS_2005));
    EXPECT_EQ(m_store.Writes().back(), "Workspace/ApplicationLook=209");
    // Puts the black look back into the store after the detour, since the restart below expects to
    // find it there.
    Trigger(ID_VIEW_APPLOOK_OFF_2007_BLACK);

    m_app.reset();
    // Sets a different look while no program is running. The look is process-wide, so without this
    // the black look could simply be left over and the check after Start() would prove nothing.
    CApplicationLook::Apply(ID_VIEW_APPLOOK_WINDOWS_7);
    Start();
    EXPECT_EQ(CApplicationLook::Current(), ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_TRUE(m_frame->GetAction(ID_VIEW_APPLOOK_OFF_2007_BLACK)->isChecked());
}

// ---- Panes and windows --------------------------------------------------------------------------

TEST_F(MainFrameCommandsTest, PanesAndStatusBarFollowTheirCheckButtonsAndTheLayoutIsKept)
{
    // The ribbon takes the place of the menu bar in the main window.
    EXPECT_EQ(m_frame->menuWidget(), m_frame->GetRibbon());
    EXPECT_EQ(m_frame->GetStatusPane()->text(), "Ready");
    QDockWidget* files = m_frame->GetPane(ID_FILE_VIEW_PANE);
    QDockWidget* classes = m_frame->GetPane(ID_CLASS_VIEW_PANE);
    EXPECT_EQ(files->windowTitle(), "File View");
    EXPECT_EQ(classes->windowTitle(), "Hand");
    EXPECT_EQ(m_frame->GetPane(ID_OUTPUT_PANE)->windowTitle(), "Output");
    // Qt lists the docks sharing a tab group with the given one but not that dock itself, so only
    // the class pane is expected.
    EXPECT_EQ(m_frame->tabifiedDockWidgets(files), QList<QDockWidget*>{classes});

    const struct {
        unsigned id;
        QWidget* widget;
    } toggles[] = {{ID_VIEW_FILEWND, files},
                   {ID_VIEW_CLASSWND, classes},
                   {ID_VIEW_OUTPUTWND, m_frame->GetPane(ID_OUTPUT_PANE)},
                   {ID_VIEW_STATUS_BAR, m_frame->statusBar()}};
    for (const auto& t : toggles) {
        QAction* action = m_frame->GetAction(t.id);
        EXPECT_TRUE(action->isChecked()) << t.id;
        Trigger(t.id);
        // isHidden() is used because the frame is never shown in this test: isVisible() would be
        // false for any child, whether its button was pressed or not.
        EXPECT_TRUE(t.widget->isHidden()) << t.id;
        EXPECT_FALSE(action->isChecked()) << t.id;
    }
    // Brings one pane back so that the saved layout is mixed, with files shown and output hidden.
    // A restart that showed or hid all panes alike would then fail.
    Trigger(ID_VIEW_FILEWND);
    EXPECT_FALSE(files->isHidden());
    ASSERT_TRUE(m_frame->close());

    // The next run restores the panes as they were left.
    Start();
    EXPECT_FALSE(m_frame->GetPane(ID_FILE_VIEW_PANE)->isHidden());
    EXPECT_TRUE(m_frame->GetPane(ID_OUTPUT_PANE)->isHidden());
    EXPECT_FALSE(m_frame->GetAction(ID_VIEW_OUTPUTWND)->isChecked());
}

TEST_F(MainFrameCommandsTest, FileViewDoubleClickOpensTheDrawing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.pfl");
    // Works on a copy in a temporary folder, which leaves the example alone and makes this file
    // the only entry, so it can be found as the first child of the folder item.
    ASSERT_TRUE(QFile::copy(QString::fromStdString((ExamplesFolder() / "single-raised-pot.pfl").string()), path));
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    m_frame->GetFileView()->FillFileView(dir.path());
    CViewTree* tree = m_frame->GetFileView()->GetTree();
    QTreeWidgetItem* item = tree->topLevelItem(0)->child(0);
    ASSERT_NE(item, nullptr);
    // visualItemRect() gives viewport coordinates, so the item must be scrolled into view before
    // its centre is a point that can be clicked.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // Mouse events go to the viewport, which is where an item view receives them. The single click
    // first makes the item the pressed one, which the view compares with the item under a double
    // click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    // One drawing from Start() and one from the file.
    ASSERT_EQ(Docs().size(), 2u);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), "hand.pfl");
    EXPECT_GT(m_frame->GetActiveDocument()->GetContainer().GetSize(), 0);
}

TEST_F(MainFrameCommandsTest, CommandsActOnTheDrawingInFrontWhileTheAreaHasNoActiveWindow)
{
    OpenDrawings(2);
    m_frame->show();
    m_frame->activateWindow();
    // QMdiArea reports its current window as the active one only while the application is active;
    // otherwise it may still name the previous window and the null check below would not hold.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame));
    // What a popup or a change of look leaves behind: the area active, none of its windows.
    m_frame->GetMdiArea()->setActiveSubWindow(nullptr);
    ASSERT_EQ(m_frame->GetMdiArea()->currentSubWindow(), nullptr);
    EXPECT_EQ(m_frame->GetActiveDocument(), Docs()[1]);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
    Trigger(ID_ACTIONS_FOLD);
    EXPECT_EQ(Editor(Docs()[1]).GetDrawingObject(), static_cast<CDiagramEntity*>(m_frame->GetFoldPrototype()));
}

TEST_F(MainFrameCommandsTest, WindowListActivatesAndClosesAndOnlyTheActiveTabShowsItsCloseButton)
{
    OpenDrawings(3);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    auto* tabs = m_frame->GetMdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    auto closeButtons = [tabs] {
        std::vector<bool> shown;
        // Styles differ in which side of a tab carries the close button, so the side is asked for
        // rather than assumed; on the other side tabButton() could return null.
        const auto side = static_cast<QTabBar::ButtonPosition>(
            tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
        for (int i = 0; i < tabs->count(); ++i) shown.push_back(tabs->tabButton(i, side)->isVisible());
        return shown;
    };
    EXPECT_EQ(closeButtons(), (std::vector<bool>{false, false, true}));

    // The dialog is handed over to the test and never executed modally. Its buttons are clicked
    // directly, so no timer is needed to answer it.
    std::unique_ptr<QDialog> dialog(m_frame->CreateWindowListDialog());
    auto* list = dialog->findChild<QListWidget*>("Windows");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    // ClearAndSelect leaves exactly this row selected, so the button acts on one window and not on
    // the one selected at first as well.
    list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    dialog->findChild<QPushButton*>("Activate")->click();
    EXPECT_EQ(m_frame->GetActiveDocument(), Docs()[0]);
    EXPECT_EQ(closeButtons(), (std::vector<bool>{true, false, false}));

    // Closing the last window of a changed drawing asks first.
    std::unique_ptr<QDialog> again(m_frame->CreateWindowListDialog());
    list = again->findChild<QListWidget*>("Windows");
    Docs()[1]->GetContainer().SetModified(true);
    list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    m_shell.QueueMessageAnswer(IDCANCEL);
    again->findChild<QPushButton*>("CloseWindows")->click();
    EXPECT_EQ(Docs().size(), 3u);
    // The row is selected again so that the second attempt does not depend on what the cancelled
    // one left selected.
    list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    m_shell.QueueMessageAnswer(IDNO);
    again->findChild<QPushButton*>("CloseWindows")->click();
    // Lets events posted by the closing run before the documents and the list rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(Docs().size(), 2u);
    EXPECT_EQ(list->count(), 2);
}

// The tab row has its own list of the open drawings: a button at its end, clear of the tabs, whose
// menu lists them and brings the chosen one to the front; without a drawing it is not shown.
TEST_F(MainFrameCommandsTest, TheTabRowListsTheOpenDrawings)
{
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    auto* button = m_frame->GetMdiArea()->findChild<QToolButton*>("TabList");
    ASSERT_NE(button, nullptr);
    CloseAllDrawings();
    QApplication::processEvents();
    EXPECT_FALSE(button->isVisible());

    // Twelve drawings crowd the tab row, which is the case where the tabs could run under the
    // button.
    OpenDrawings(12);
    QTest::qWait(20);
    auto* tabs = m_frame->GetMdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(button->isVisible());
    // QRect::right() is the last pixel inside, left + width - 1. In an area 800 wide the button
    // ends at 799; if it starts at 780, the tabs may reach 779 at most.
    EXPECT_EQ(button->geometry().right(), m_frame->GetMdiArea()->width() - 1);
    EXPECT_LE(tabs->geometry().right(), button->geometry().left() - 1);
    EXPECT_EQ(button->geometry().top(), tabs->geometry().top());

    QMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, where exec() would block the test until the menu closed.
    menu->popup(m_frame->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    std::vector<QAction*> entries;
    // Only checkable actions stand for drawings; other entries are passed over so that indexes
    // match those of Docs().
    for (QAction* action : menu->actions())
        if (action->isCheckable()) entries.push_back(action);
    ASSERT_EQ(entries.size(), Docs().size());
    EXPECT_TRUE(entries.back()->isChecked());
    // Entries count from 1 while the list counts from 0, so index 2 reads "&3 ", the ampersand
    // making the digit its shortcut key. The title comes from the window around the view.
    EXPECT_EQ(entries[2]->text(), "&3 " + Docs()[2]->GetFirstView()->parentWidget()->windowTitle());
    entries[2]->trigger();
    menu->close();
    EXPECT_EQ(m_frame->GetActiveDocument(), Docs()[2]);
    EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(MainFrameCommandsTest, WindowsMenuListsTheOpenWindowsAndBringsTheChosenOneToTheFront)
{
    OpenDrawings(3);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    auto* tabs = m_frame->GetMdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QAction* windows = m_frame->GetRibbon()->GetAction(ID_WINDOW_MANAGER);
    ASSERT_NE(windows, nullptr);
    QMenu* menu = windows->menu();
    ASSERT_NE(menu, nullptr);

    // What the menu shows when it opens: "New Window", then one checkable entry per window.
    struct SEntry {
        QString text;
        bool checked;
        bool operator==(const SEntry&) const = default;
    };
    // Opens the menu and takes a copy of its texts and check marks, so the result can still be
    // compared after the menu has changed. EXPECT is used inside because ASSERT returns without a
    // value and would not compile in a lambda that returns one.
    auto open = [&] {
        menu->popup(m_frame->mapToGlobal(QPoint(40, 40)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        std::vector<SEntry> entries;
        for (QAction* action : menu->actions())
            if (action->isCheckable()) entries.push_back({action->text(), action->isChecked()});
        return entries;
    };
    // Looks the document up at each call, so the same index names a different drawing once one has
    // been closed.
    auto title = [&](std::size_t i) { return Docs()[i]->GetFirstView()->parentWidget()->windowTitle(); };
    std::vector<SEntry> entries = open();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries,
              (std::vector<SEntry>{{"&1 " + title(0), false}, {"&2 " + title(1), false}, {"&3 " + title(2), true}}));
    // Searched for rather than compared, so a shortcut marker in front of the words does not
    // matter.
    EXPECT_NE(menu->actions().front()->text().indexOf("New Window"), -1);

    // Its digit picks the first window; the active drawing and the tab in front follow.
    QTest::keyClick(menu, Qt::Key_1);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(m_frame->GetActiveDocument(), Docs()[0]);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Opened again it shows the new front window checked, and a closed window is gone from it.
    entries = open();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].checked);
    EXPECT_FALSE(entries[2].checked);
    menu->close();
    // Closes the drawing in front, the former first one. The remaining two move up, so Docs()[0]
    // is now the drawing that was second.
    Trigger(ID_FILE_CLOSE);
    QApplication::processEvents();
    ASSERT_EQ(Docs().size(), 2u);
    // A drawing named with an ampersand shows it rather than underlining the next letter.
    Docs()[0]->SetTitle("Aces & Kings");
    entries = open();
    ASSERT_EQ(entries.size(), 2u);
    // In a Qt menu text a single & underlines the next letter and && shows one ampersand, so the
    // one in the title must arrive doubled while the one before the digit stays single.
    EXPECT_EQ(entries[0].text, "&1 Aces && Kings");
    // The window entries stand at the end of the menu, so the last action belongs to the second of
    // the two remaining drawings.
    menu->actions().back()->trigger();
    menu->close();
    EXPECT_EQ(m_frame->GetActiveDocument(), Docs()[1]);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

} // namespace
} // namespace potflow::test

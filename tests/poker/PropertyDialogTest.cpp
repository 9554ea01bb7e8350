// The property dialogs of boxes and links: what they show, what OK writes back, what Cancel and the
// close box leave alone, and the pickers and checks behind their buttons.

#include "FakeShell.h"
#include "FakeWindowHost.h"
#include "PokerTestSupport.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "poker/UMLElementPropertyDialog.h"
#include "poker/UMLImagePropertyDialog.h"
#include "poker/UMLLinkPropertyDialog.h"
#include "poker/UMLNotePropertyDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace potflow {
namespace {

using test::CFakeDialogWindow;
using test::CFakeShell;
using test::CFakeWindowHost;
using test::CRecordingSurface;
using test::FontOfText;

// Opens the property dialogs of boxes and links on fake windows, types and clicks in them, and
// checks what reaches the entity. Showing a dialog fills its controls from the entity; pickers
// change only the dialog's pending values, and OK writes them back unless a check refuses. Cancel
// and the close box hide the window without writing. The window is made once and then reused, so a
// reference from Open still serves after the dialog is hidden and shown again. Picker answers are
// queued in the shell before the click that uses them.
class PropertyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialogs take their host through the editor window, so it is attached before anything is
        // opened. The link dialog is installed for segments as a class, not for one object.
        m_editor.AttachHost(&m_host);
        CUMLLinkPropertyDialog::InstallOnSegments();
    }
    // The maker is static and would otherwise stay installed for tests that run later in the same
    // process.
    void TearDown() override { CUMLLineSegment::SetLinkDialogMaker(nullptr); }

    // Opens the entity's dialog as the editor does and returns its window.
    CFakeDialogWindow& Open(CDiagramEntity& entity)
    {
        // The window does not exist until the dialog is first shown, so this call must come before
        // GetWindow.
        entity.ShowPropertyDialog(&m_editor, true);
        auto* window = dynamic_cast<CFakeDialogWindow*>(entity.GetPropertyDialog()->GetWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // A box as the insert commands make it.
    static std::unique_ptr<CUMLEntityElement> MakeElement(const std::string& kind, const std::string& first = "",
                                                          const std::string& second = "")
    {
        auto box = std::make_unique<CUMLEntityElement>();
        box->SetTitle(kind);
        // The title decides the layout, and the layout decides the rows: a street gets Cards and
        // Pot, a bet, call or raise gets Size, and CHECK and FOLD get none.
        const bool street = CUMLElementPropertyDialog::LayoutOf(kind) == CUMLElementPropertyDialog::Layout::Street;
        if (kind != "CHECK" && kind != "FOLD") {
            auto row = std::make_unique<CAttribute>(street ? "Cards" : "Size");
            row->m_type = first;
            box->AddAttribute(std::move(row));
        }
        if (street) {
            auto row = std::make_unique<COperation>("Pot");
            row->m_returnType = second;
            box->AddOperation(std::move(row));
        }
        return box;
    }

    static std::unique_ptr<CUMLEntityPlayer> MakePlayer(const std::string& name)
    {
        auto box = std::make_unique<CUMLEntityPlayer>();
        auto nameRow = std::make_unique<CAttribute>("Name");
        nameRow->m_type = name;
        box->AddAttribute(std::move(nameRow));
        // The dialog finds these rows by position, so the order must match the one the tests
        // index: 0 position, 1 stack, 2 range.
        for (const char* row : {"Position", "Stack", "Range"}) box->AddOperation(std::make_unique<COperation>(row));
        return box;
    }

    // A link of `count` segments in the container, each joint recorded on both of its segments.
    std::vector<CUMLLineSegment*> AddLink(int count)
    {
        std::vector<CUMLLineSegment*> link;
        for (int i = 0; i < count; ++i) {
            auto segment = std::make_unique<CUMLLineSegment>();
            segment->SetRect(CRect(10 * i, 0, 10 * i + 10, 0));
            // The plain pointer is taken before the move, because the container owns the segment
            // from then on. It stays usable as long as the segment is in the container.
            link.push_back(segment.get());
            m_container.Add(std::move(segment));
        }
        // Joints are made in a second pass, once all segments are in the container and the next
        // one's name can be read. The end of segment i names i + 1, and the start of i + 1 names
        // i, so a link can be followed both ways. With a count of 1 nothing is joined.
        for (int i = 0; i + 1 < count; ++i) {
            link[i]->SetAttachedName(ATTACH_END, link[i + 1]->GetName());
            link[i]->SetAttachedSide(ATTACH_END, ATTACH_START);
            link[i + 1]->SetAttachedName(ATTACH_START, link[i]->GetName());
            link[i + 1]->SetAttachedSide(ATTACH_START, ATTACH_END);
        }
        return link;
    }

    static std::vector<unsigned> Styles(const std::vector<CUMLLineSegment*>& link)
    {
        // Styles are listed in link order, so the first entry belongs to the start of the link and
        // the last to its end.
        std::vector<unsigned> styles;
        for (const CUMLLineSegment* s : link) styles.push_back(s->GetStyle());
        return styles;
    }

    // Members are destroyed in reverse order, so the shell, declared first, is still there while
    // the container and its entities go away.
    CFakeShell m_shell;
    CFakeWindowHost m_host;
    CWnd m_editor;
    CUMLEntityContainer m_container;
};

// ---- Binding ---------------------------------------------------------------------------------

TEST_F(PropertyDialogTest, EveryBoxAndCloneOwnsADialogWhoseWindowIsMadeOnceAndGivesTheFocusBack)
{
    struct Case {
        // A maker is stored instead of an entity, so each case builds its own when its turn comes.
        std::function<std::unique_ptr<CUMLEntity>()> make;
        unsigned templateId;
        std::string caption;
    };
    const Case cases[] = {
        {[] { return MakeElement("FLOP"); }, IDD_ELEMENT_PROPERTIES, "FLOP"},
        {[] { return MakePlayer("Tom"); }, IDD_PLAYER_PROPERTIES, "PLAYER"},
        {[] { return std::make_unique<CUMLEntityNote>(); }, IDD_NOTE_PROPERTIES, "Note properties"},
        {[] { return std::make_unique<CUMLEntityLabel>(); }, IDD_LABEL_PROPERTIES, "Label properties"},
        {[this] {
             auto box = std::make_unique<CUMLEntityImage>();
             box->SetTitle("r.jpg     Path:/r.jpg");
             // The picture box refuses OK when its file is missing, so the path in its title must
             // exist for the common steps below to succeed.
             m_shell.AddFile("/r.jpg");
             return box;
         },
         IDD_IMAGE_PROPERTIES, "Open file picture"},
        {[] { return std::make_unique<CUMLLineSegment>(); }, IDD_LINK_PROPERTIES, "Link properties"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        CFakeWindowHost host;
        CWnd editor;
        editor.AttachHost(&host);
        auto entity = c.make();
        // The clone is made before any window exists and must get a dialog bound to itself;
        // sharing the source's dialog would write its values to the wrong box.
        auto clone = entity->Clone();
        ASSERT_NE(entity->GetPropertyDialog(), nullptr);
        ASSERT_NE(clone->GetPropertyDialog(), nullptr);
        EXPECT_EQ(entity->GetPropertyDialog()->GetEntity(), entity.get());
        EXPECT_EQ(clone->GetPropertyDialog()->GetEntity(), clone.get());
        EXPECT_FALSE(entity->GetPropertyDialog()->HasWindow());

        // The shell is shared by all cases, so its counter is compared with the value at the start
        // of the case.
        const int made = m_shell.DialogsCreated();
        entity->ShowPropertyDialog(&editor, true);
        CFakeDialogWindow& window = *m_shell.LastDialog();
        EXPECT_EQ(window.Template().id, c.templateId);
        EXPECT_EQ(window.GetCaption(), c.caption);
        EXPECT_TRUE(window.IsVisible());
        EXPECT_EQ(window.FocusCount(), 1);
        EXPECT_EQ(entity->GetPropertyDialog()->GetRedrawWindow(), &editor);

        // The close box only hides: the focus is not handed back and nothing is redrawn.
        window.Close();
        EXPECT_FALSE(window.IsVisible());
        EXPECT_FALSE(host.HasFocus());
        entity->ShowPropertyDialog(&editor, true);
        EXPECT_EQ(m_shell.DialogsCreated(), made + 1); // shown again, not made again
        EXPECT_TRUE(window.IsVisible());

        window.Click(IDOK);
        EXPECT_FALSE(window.IsVisible());
        // One redraw in total, counted over both rounds, shows that it came from OK and not from
        // the close box.
        EXPECT_EQ(host.Redraws(), 1);
        EXPECT_TRUE(host.HasFocus());
    }
}

TEST_F(PropertyDialogTest, OkMarksTheDrawingChangedWhileCancelAndRefusalsDoNot)
{
    auto owned = std::make_unique<CUMLEntityNote>();
    // A reference is kept because ownership moves to the container, which is where the changed
    // mark is held.
    CUMLEntityNote& note = *owned;
    m_container.Add(std::move(owned));
    auto ownedPlayer = MakePlayer("Tom");
    CUMLEntityPlayer& player = *ownedPlayer;
    m_container.Add(std::move(ownedPlayer));
    // The mark is cleared after the boxes are in, so whatever is seen later comes from the
    // dialogs.
    m_container.SetModified(false);

    Open(note).Click(IDCANCEL);
    CFakeDialogWindow& playerWindow = Open(player);
    // An empty player name makes OK refuse, and a refused OK must not mark the drawing any more
    // than Cancel does.
    playerWindow.SetText(IDC_PLAYER_NAME, "");
    playerWindow.Click(IDOK);
    EXPECT_FALSE(m_container.IsModified());

    Open(note).Click(IDOK);
    EXPECT_TRUE(m_container.IsModified());
}

TEST_F(PropertyDialogTest, SegmentsHaveNoLinkDialogUntilOneIsInstalled)
{
    // This undoes the installation made in SetUp. Without a maker a segment has no dialog, and
    // asking to show one is harmless: no window is created.
    CUMLLineSegment::SetLinkDialogMaker(nullptr);
    CUMLLineSegment bare;
    EXPECT_EQ(bare.GetPropertyDialog(), nullptr);
    bare.ShowPropertyDialog(&m_editor, true);
    EXPECT_EQ(m_shell.DialogsCreated(), 0);
}

TEST_F(PropertyDialogTest, TemplatesHoldTheirControls)
{
    struct Case {
        unsigned id;
        int cx, cy;
        // The identifiers are listed in template order and compared as a whole, so adding,
        // removing or moving a control means changing this list too.
        std::vector<int> ids;
    };
    const Case cases[] = {
        {IDD_ELEMENT_PROPERTIES, 164, 91, {1009, 1008, 1109, 1105, 1110, 1106, IDOK, IDCANCEL}},
        {IDD_PLAYER_PROPERTIES, 225, 121, {1098, 1108, 1103, 1104, 1009, 1008, IDOK, IDCANCEL}},
        {IDD_NOTE_PROPERTIES, 227, 111, {1006, 1008, 1009, 1029, IDOK, IDCANCEL}},
        {IDD_LABEL_PROPERTIES, 227, 81, {1006, IDOK, IDCANCEL, 1008}},
        {IDD_IMAGE_PROPERTIES, 227, 81, {1006, 1002, 1009, IDOK, IDCANCEL}},
        {IDD_LINK_PROPERTIES, 227, 141,
         {1000, 1011, 1010, 1014, 1015, 1016, 1051, 1058, 1093, 1012, 1013, 1017, 1018, IDOK, IDCANCEL, 1008}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CDialogTemplate& t = GetPropertyDialogTemplate(c.id);
        EXPECT_EQ(t.id, c.id);
        EXPECT_EQ(t.cx, c.cx);
        EXPECT_EQ(t.cy, c.cy);
        std::vector<int> ids;
        int defaults = 0;
        for (const auto& control : t.controls) {
            // Controls with the identifier -1 cannot be addressed one by one, so they are left out
            // of the list but still checked for their position.
            if (control.id != -1) ids.push_back(control.id);
            if (control.kind == ControlKind::DefaultButton) ++defaults;
            // Every control lies inside the dialog.
            EXPECT_LE(control.x + control.cx, t.cx) << control.id << " " << control.text;
            EXPECT_LE(control.y + control.cy, t.cy) << control.id << " " << control.text;
        }
        EXPECT_EQ(ids, c.ids);
        // Exactly one default button is allowed, and the next check makes sure that it is OK.
        EXPECT_EQ(defaults, 1);
        EXPECT_EQ(t.Find(IDOK)->kind, ControlKind::DefaultButton);
        // Every property dialog can be left without taking what was typed.
        ASSERT_NE(t.Find(IDCANCEL), nullptr);
        EXPECT_EQ(t.Find(IDCANCEL)->kind, ControlKind::Button);
    }
    // An unknown identifier gives an empty template instead of an error, so callers can recognise
    // it by its lack of controls.
    EXPECT_EQ(GetPropertyDialogTemplate(999).controls.size(), 0u);
}

// ---- Street and action dialog ----------------------------------------------------------------

TEST_F(PropertyDialogTest, StreetAndActionDialogShowsTheControlsOfTheKind)
{
    struct Case {
        std::string kind;
        bool first;
        bool second;
        std::string firstLabel;
    };
    // No edit for CHECK and FOLD, one for the bets and both for a street. The first label changes
    // with the kind, because the same control shows Size or Cards.
    const Case cases[] = {
        {"CHECK", false, false, ""}, {"FOLD", false, false, ""},   {"BET", true, false, "Size"},
        {"CALL", true, false, "Size"}, {"RAISE", true, false, "Size"}, {"TURN", true, true, "Cards:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto box = MakeElement(c.kind, "As9d4c", "12.5");
        CFakeDialogWindow& window = Open(*box);
        EXPECT_EQ(window.GetCaption(), c.kind);
        EXPECT_EQ(window.IsControlShown(IDC_ELEMENT_FIRST_LABEL), c.first);
        EXPECT_EQ(window.IsControlShown(IDC_ELEMENT_FIRST_VALUE), c.first);
        EXPECT_EQ(window.IsControlShown(IDC_ELEMENT_SECOND_LABEL), c.second);
        EXPECT_EQ(window.IsControlShown(IDC_ELEMENT_SECOND_VALUE), c.second);
        // These buttons do not depend on the kind and must survive the hiding of the edits.
        for (int button : {IDC_PROPERTY_COLOR, IDC_PROPERTY_FONT, IDOK}) EXPECT_TRUE(window.IsControlShown(button));
        if (c.first) {
            EXPECT_EQ(window.GetText(IDC_ELEMENT_FIRST_LABEL), c.firstLabel);
            EXPECT_EQ(window.GetText(IDC_ELEMENT_FIRST_VALUE), "As9d4c");
        }
        if (c.second) {
            EXPECT_EQ(window.GetText(IDC_ELEMENT_SECOND_VALUE), "12.5");
        }
    }
}

TEST_F(PropertyDialogTest, BetDialogKeepsAndWritesTheSize)
{
    auto box = MakeElement("BET", "2.5");
    // The line is taken before the dialog opens, so it can be compared with what OK leaves behind.
    const std::string line = box->GetString();
    CFakeDialogWindow& window = Open(*box);
    EXPECT_EQ(window.GetText(IDC_ELEMENT_FIRST_LABEL), "Size");
    EXPECT_EQ(window.GetText(IDC_ELEMENT_FIRST_VALUE), "2.5");
    window.Click(IDOK);
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "2.5");
    // OK writes the font description of the dialog's font; nothing else of the line changes.
    EXPECT_EQ(box->GetString(),
              line.substr(0, line.size() - 3) + CUMLEntity::FormatFontDescription(box->GetFontRecord()) + ",0;");

    // Showing the dialog again reuses the same window, so the earlier reference can still be used
    // to type and click.
    box->ShowPropertyDialog(&m_editor, true);
    window.SetText(IDC_ELEMENT_FIRST_VALUE, "1/2 pot");
    window.Click(IDOK);
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "1/2 pot");
}

TEST_F(PropertyDialogTest, StreetDialogWritesCardsAndPot)
{
    auto box = MakeElement("FLOP", "As9d4c", "12");
    CFakeDialogWindow& window = Open(*box);
    window.SetText(IDC_ELEMENT_FIRST_VALUE, "Kh7c2s");
    // The pot is stored as typed: a decimal comma is neither refused nor turned into a point.
    window.SetText(IDC_ELEMENT_SECOND_VALUE, "18,5");
    window.Click(IDOK);
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "Kh7c2s");
    EXPECT_EQ(box->GetOperations().GetAt(0)->m_returnType, "18,5");
    EXPECT_EQ(box->GetTitle(), "FLOP");
}

TEST_F(PropertyDialogTest, ActionDialogLeavesRowsItDoesNotShowAlone)
{
    // Rows a header import or a drawing gave a BET or CHECK box are not blanked by the hidden edits.
    auto bet = MakeElement("BET", "2.5");
    auto pot = std::make_unique<COperation>("Pot");
    pot->m_returnType = "40";
    bet->AddOperation(std::move(pot));
    Open(*bet).Click(IDOK);
    EXPECT_EQ(bet->GetOperations().GetAt(0)->m_returnType, "40");

    auto check = MakeElement("CHECK");
    auto size = std::make_unique<CAttribute>("Size");
    size->m_type = "3";
    check->AddAttribute(std::move(size));
    // CHECK shows neither edit, so its attribute row must be left alone; writing the hidden, empty
    // edit would lose the 3.
    Open(*check).Click(IDOK);
    EXPECT_EQ(check->GetAttributes().GetAt(0)->m_type, "3");
}

TEST_F(PropertyDialogTest, ElementColorAndFontChangeTheBoxOnlyOnOk)
{
    auto box = MakeElement("RIVER");
    box->SetBackgroundColor(STREET_BOX_COLOR);
    // The whole line serves as a snapshot: comparing it later shows at once that no stored value
    // of the box has changed.
    const std::string line = box->GetString();
    CFakeDialogWindow& window = Open(*box);

    LOGFONT times;
    times.lfHeight = -16;
    times.lfWeight = FW_BOLD;
    times.SetFaceName("Times New Roman");
    m_shell.QueueColor(RGB(1, 2, 3));
    m_shell.QueueFont(std::make_pair(times, RGB(200, 0, 0)));
    // Opening may redraw as well, so only the difference caused by the picker counts.
    const int redraws = m_host.Redraws();
    window.Click(IDC_PROPERTY_COLOR);
    EXPECT_EQ(m_host.Redraws(), redraws + 1); // a confirmed colour redraws
    window.Click(IDC_PROPERTY_FONT);
    ASSERT_EQ(m_shell.ColorPickStarts().size(), 1u);
    // The picker starts from the colour the box has now, and the font picker below likewise from
    // the box's own font.
    EXPECT_EQ(m_shell.ColorPickStarts()[0], STREET_BOX_COLOR);
    ASSERT_EQ(m_shell.FontPickStarts().size(), 1u);
    EXPECT_EQ(m_shell.FontPickStarts()[0], box->GetFontRecord());

    // The close box hides without writing.
    window.Close();
    EXPECT_EQ(box->GetString(), line);

    // Shown again, the values come from the box: a colour picked before is forgotten.
    box->ShowPropertyDialog(&m_editor, true);
    window.Click(IDOK);
    EXPECT_EQ(box->GetBackgroundColor(), STREET_BOX_COLOR);

    // Queued answers are used up by the first picks, so they must be queued again before the
    // dialog is used a second time.
    m_shell.QueueColor(RGB(1, 2, 3));
    m_shell.QueueFont(std::make_pair(times, RGB(200, 0, 0)));
    box->ShowPropertyDialog(&m_editor, true);
    window.Click(IDC_PROPERTY_COLOR);
    window.Click(IDC_PROPERTY_FONT);
    window.Click(IDOK);
    EXPECT_EQ(box->GetBackgroundColor(), RGB(1, 2, 3));
    // OK stores the font twice, as a record and as the description text that goes into the line,
    // and the two have to agree.
    EXPECT_EQ(box->GetFontRecord(), times);
    EXPECT_EQ(box->GetTextColor(), RGB(200, 0, 0));
    EXPECT_EQ(box->GetFontDescription(), CUMLEntity::FormatFontDescription(times));
}

// ---- Player dialog ---------------------------------------------------------------------------

TEST_F(PropertyDialogTest, PlayerDialogShowsAndWritesTheFourValues)
{
    auto box = MakePlayer("Tom");
    // Only the position is filled in, so the test sees both a value taken from the box and an edit
    // left empty for the stack.
    box->GetOperations().GetAt(0)->m_returnType = "BTN";
    CFakeDialogWindow& window = Open(*box);
    EXPECT_EQ(window.GetText(IDC_PLAYER_NAME), "Tom");
    EXPECT_EQ(window.GetText(IDC_PLAYER_POSITION), "BTN");
    EXPECT_EQ(window.GetText(IDC_PLAYER_STACK), "");

    window.SetText(IDC_PLAYER_NAME, "Ann");
    window.SetText(IDC_PLAYER_POSITION, "SB");
    window.SetText(IDC_PLAYER_STACK, "87.5");
    // The range may span several lines, and its break is kept as the pair \r\n.
    window.SetText(IDC_PLAYER_RANGE, "AA,KK\r\nAKs");
    window.Click(IDOK);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "Ann");
    EXPECT_EQ(box->GetOperations().GetAt(0)->m_returnType, "SB");
    EXPECT_EQ(box->GetOperations().GetAt(1)->m_returnType, "87.5");
    EXPECT_EQ(box->GetOperations().GetAt(2)->m_returnType, "AA,KK\r\nAKs");
}

TEST_F(PropertyDialogTest, PlayerDialogWithAnEmptyNameStaysOpenAndChangesNothing)
{
    auto box = MakePlayer("Tom");
    const std::string line = box->GetString();
    CFakeDialogWindow& window = Open(*box);
    m_shell.QueueColor(RGB(9, 9, 9));
    // A colour is picked and the stack edited before the name is found empty. The check has to
    // come before the first write, or one of these would already have reached the box.
    window.Click(IDC_PROPERTY_COLOR);
    window.SetText(IDC_PLAYER_NAME, "");
    window.SetText(IDC_PLAYER_STACK, "50");
    window.Click(IDOK);
    EXPECT_TRUE(window.IsVisible());
    // The refusal is silent; the open window is the only sign of it.
    EXPECT_TRUE(m_shell.Messages().empty());
    EXPECT_EQ(box->GetString(), line);
}

TEST_F(PropertyDialogTest, PlayerDialogShowsTheNameRowItWritesTo)
{
    // With a second upper row present, the name must be shown from the same row that OK writes,
    // the first. Showing one and writing the other would copy "T" over "Tom" on a plain OK.
    auto box = MakePlayer("Tom");
    auto extra = std::make_unique<CAttribute>("Nick");
    extra->m_type = "T";
    box->AddAttribute(std::move(extra));
    CFakeDialogWindow& window = Open(*box);
    EXPECT_EQ(window.GetText(IDC_PLAYER_NAME), "Tom");
    window.Click(IDOK);
    EXPECT_EQ(box->GetAttributes().GetAt(0)->m_type, "Tom");
    EXPECT_EQ(box->GetAttributes().GetAt(1)->m_type, "T");
}

// ---- Note dialog -----------------------------------------------------------------------------

TEST_F(PropertyDialogTest, NoteCancelAfterEveryPickerLeavesTheNoteUnchanged)
{
    CUMLEntityNote note;
    note.SetTitle("Hero raises");
    const std::string line = note.GetString();
    CFakeDialogWindow& window = Open(note);
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), "Hero raises");

    LOGFONT times;
    times.lfHeight = -20;
    times.SetFaceName("Times New Roman");
    // Font, colour and picture all have an answer waiting, so every picker in the dialog is
    // confirmed before Cancel and has something to throw away.
    m_shell.QueueFont(std::make_pair(times, RGB(255, 0, 0)));
    m_shell.QueueColor(RGB(10, 20, 30));
    m_shell.QueueOpenFile("/hands/f1.jpg");
    window.Click(IDC_PROPERTY_FONT);
    window.Click(IDC_PROPERTY_COLOR);
    window.Click(IDC_NOTE_OPEN_PICTURE);
    window.SetText(IDC_REMARK_TEXT, "Villain folds");
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), "Villain folds"); // the picker leaves the text alone
    window.Click(IDCANCEL);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_TRUE(m_host.HasFocus());
    // The comparison of lines covers text, colour, font and picture in one step.
    EXPECT_EQ(note.GetString(), line);

    ASSERT_EQ(m_shell.OpenFilePicks().size(), 1u);
    EXPECT_EQ(m_shell.OpenFilePicks()[0].title, "Open a picture file");
    EXPECT_EQ(m_shell.OpenFilePicks()[0].folder, "/opt/potflow");
    EXPECT_EQ(m_shell.OpenFilePicks()[0].filter, kPictureFileFilter);
    // The colour picker was opened on the note's own colour, although the font had been picked
    // just before.
    EXPECT_EQ(m_shell.ColorPickStarts()[0], RGB(223, 255, 223));

    // The same picks confirmed with OK.
    m_shell.QueueFont(std::make_pair(times, RGB(255, 0, 0)));
    m_shell.QueueColor(RGB(10, 20, 30));
    m_shell.QueueOpenFile("/hands/f1.jpg");
    note.ShowPropertyDialog(&m_editor, true);
    // The text typed before Cancel is gone: the edit is filled from the note's title on showing.
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), "Hero raises");
    window.Click(IDC_PROPERTY_FONT);
    window.Click(IDC_PROPERTY_COLOR);
    window.Click(IDC_NOTE_OPEN_PICTURE);
    window.SetText(IDC_REMARK_TEXT, "Villain folds");
    window.Click(IDOK);
    // All values arrive together on OK, the picture path among them, which has no control of its
    // own to read it from here.
    EXPECT_EQ(note.GetTitle(), "Villain folds");
    EXPECT_EQ(note.GetBackgroundColor(), RGB(10, 20, 30));
    EXPECT_EQ(note.GetFontRecord(), times);
    EXPECT_EQ(note.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(note.GetFontDescription(), CUMLEntity::FormatFontDescription(times));
    EXPECT_EQ(note.GetPicturePath(), "/hands/f1.jpg");
}

TEST_F(PropertyDialogTest, NoteRefusesPicturePathsItsLineCannotCarry)
{
    struct Case {
        std::string path;
        bool stored;
    };
    // The path is stored in a comma-separated line, so a comma or a line break of either kind is
    // refused. Backslash, semicolon and colon are accepted and must come through reading unharmed.
    const Case cases[] = {
        {"C:\\hands\\f1.jpg", true},       {"/hands/a;b.jpg", true},       {"/hands/10:30.gif", true},
        {"/hands/AK, suited.jpg", false}, {"/hands/two\nlines.jpg", false}, {"/hands/cr\rx.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CUMLEntityNote note;
        // An earlier path is set so that a refusal can be told from a path that was cleared.
        note.SetPicturePath("/old.jpg");
        CFakeDialogWindow& window = Open(note);
        // Messages add up over the cases, so the count before the click is needed to see whether
        // this case added one.
        const std::size_t messages = m_shell.Messages().size();
        m_shell.QueueOpenFile(c.path);
        window.Click(IDC_NOTE_OPEN_PICTURE);
        EXPECT_TRUE(window.IsVisible());
        EXPECT_EQ(m_shell.Messages().size(), messages + (c.stored ? 0 : 1));
        if (!c.stored) {
            EXPECT_EQ(m_shell.Messages().back().text, CUMLNotePropertyDialog::kUnstorablePathMessage);
            EXPECT_EQ(m_shell.Messages().back().caption, "Potflow");
        }
        // OK still works after a refused pick and then keeps the old path, so the refusal drops
        // only that pick.
        window.Click(IDOK);
        const std::string expected = c.stored ? c.path : "/old.jpg";
        EXPECT_EQ(note.GetPicturePath(), expected);

        // Whatever the dialog stored reads back from the line.
        CUMLEntityNote read;
        ASSERT_TRUE(read.FromString(note.GetString()));
        EXPECT_EQ(read.GetPicturePath(), expected);
        // The font description is checked along with the path, since a path that broke up the line
        // would shift the fields next to it.
        EXPECT_EQ(read.GetFontDescription(), note.GetFontDescription());
    }
}

// ---- Label dialog ----------------------------------------------------------------------------

TEST_F(PropertyDialogTest, LabelSetToBoldTwentyPointsDrawsAndSavesThem)
{
    CUMLEntityLabel label;
    label.SetName("4");
    label.SetRect(0, 0, 48, 14);
    CFakeDialogWindow& window = Open(label);
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), "Label");

    // The picker opens on a 12-point normal font of the label's face (16 pixels at 96 dots per inch).
    LOGFONT picked = MakePointFont(200, "Arial");
    // The size is given in tenths of a point, so 200 stands for 20 points; at 96 dots per inch
    // that is 20 x 96 / 72, about 27 pixels.
    picked.lfWeight = FW_BOLD;
    m_shell.QueueFont(std::make_pair(picked, RGB(255, 0, 0)));
    window.Click(IDC_PROPERTY_FONT);
    ASSERT_EQ(m_shell.FontPickStarts().size(), 1u);
    // A negative height is a character height in pixels: 12 x 96 / 72 = 16.
    EXPECT_EQ(m_shell.FontPickStarts()[0].lfHeight, -16);
    EXPECT_EQ(m_shell.FontPickStarts()[0].lfWeight, FW_NORMAL);
    EXPECT_EQ(m_shell.FontPickStarts()[0].lfFaceName, "Arial");
    window.SetText(IDC_REMARK_TEXT, "Flop");
    window.Click(IDOK);

    // The height in pixels is turned back into points for storage, so rounding 26.67 to 27 must
    // still give 20 and not drift when the dialog is used again.
    EXPECT_EQ(label.GetPointSize(), 20);
    EXPECT_TRUE(label.GetBold());
    const std::string line = label.GetString();
    const std::string fields = ",Flop,4,0,,Arial,0,20,1,0,0;";
    // The size is checked first because the subtraction below is unsigned and would wrap around
    // for a shorter line.
    ASSERT_GE(line.size(), fields.size());
    EXPECT_EQ(line.substr(line.size() - fields.size()), fields);
    CRecordingSurface dc;
    label.DrawAtZoom(dc, 1.0);
    // At zoom 1.0 the label is drawn with its point size as the height, 20, not with the picker's
    // 27 pixels.
    EXPECT_EQ(FontOfText(dc, "Flop"), "-20 700 Arial");

    // Opened again, the picker starts bold at 20 points; a cancelled pick changes nothing.
    label.ShowPropertyDialog(&m_editor, true);
    window.Click(IDC_PROPERTY_FONT);
    EXPECT_EQ(m_shell.FontPickStarts()[1].lfHeight, -27);
    EXPECT_EQ(m_shell.FontPickStarts()[1].lfWeight, FW_BOLD);
    // No font was queued for the second pick, so it counts as cancelled, and OK writes back the
    // size and weight the label already had.
    window.Click(IDOK);
    EXPECT_EQ(label.GetPointSize(), 20);
    EXPECT_TRUE(label.GetBold());
}

// ---- Picture box dialog ----------------------------------------------------------------------

TEST_F(PropertyDialogTest, PictureBoxTextComesFromThePickedFileAndNeedsAnExistingFile)
{
    CUMLEntityImage box;
    CFakeDialogWindow& window = Open(box);
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), "Select file picture");

    // The file name is cut at the last backslash and the full path follows after five spaces and
    // the mark "Path:". The picture box has no other place for its path than this text.
    m_shell.QueueOpenFile("C:\\hands\\river.jpg");
    window.Click(IDC_IMAGE_OPEN_PICTURE);
    const std::string text = "river.jpg     Path:C:\\hands\\river.jpg";
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), text);
    window.Click(IDC_IMAGE_OPEN_PICTURE); // cancelled
    EXPECT_EQ(window.GetText(IDC_REMARK_TEXT), text);

    // The file is missing: the message, and the dialog stays open.
    window.Click(IDOK);
    ASSERT_EQ(m_shell.Messages().size(), 1u);
    EXPECT_EQ(m_shell.Messages()[0].text, "Please, enter the correct image file!");
    EXPECT_EQ(m_shell.Messages()[0].caption, "Potflow");
    EXPECT_EQ(m_shell.Messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(m_shell.Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(window.IsVisible());
    // The refused text remains in the window, but the box keeps its old title.
    EXPECT_EQ(box.GetTitle(), "Select file picture");

    // A text that names no path is refused the same way; an empty one silently.
    window.SetText(IDC_REMARK_TEXT, "river.jpg");
    window.Click(IDOK);
    EXPECT_EQ(m_shell.Messages().size(), 2u);
    window.SetText(IDC_REMARK_TEXT, "");
    window.Click(IDOK);
    // The count stays at two: an empty text keeps the dialog open like the other refusals, yet
    // adds no message.
    EXPECT_EQ(m_shell.Messages().size(), 2u);
    EXPECT_TRUE(window.IsVisible());

    // The same path that was refused above is accepted once the file exists, so the file is looked
    // up at each OK rather than remembered.
    m_shell.AddFile("C:\\hands\\river.jpg");
    m_shell.QueueColor(RGB(0, 0, 255));
    window.Click(IDC_PROPERTY_COLOR);
    // The edit was emptied by the step before, so the text has to be put back before OK can accept
    // it.
    window.SetText(IDC_REMARK_TEXT, text);
    window.Click(IDOK);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(box.GetTitle(), text);
    EXPECT_EQ(box.GetBackgroundColor(), RGB(0, 0, 255));
}

TEST(PictureTextTest, PathIsWhatFollowsTheFirstPathMark)
{
    struct Case {
        std::string text;
        bool found;
        std::string path;
    };
    // The search stops at the first mark, so a second "Path:" belongs to the path, as in
    // "/x/Path:y.gif". A mark with nothing after it counts as found with an empty path. The mark
    // is case-sensitive, and without it the output stays empty.
    const Case cases[] = {
        {"river.jpg     Path:C:\\hands\\river.jpg", true, "C:\\hands\\river.jpg"},
        {"a     Path:/x/Path:y.gif", true, "/x/Path:y.gif"},
        {"Path:", true, ""},
        {"river.jpg path:/x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path;
        EXPECT_EQ(CUMLImagePropertyDialog::GetPicturePath(c.text, path), c.found);
        EXPECT_EQ(path, c.path);
    }
    // A forward slash also ends the folder part, so both styles of path give a bare file name.
    EXPECT_EQ(CUMLImagePropertyDialog::MakePictureText("/home/tom/flop.gif"), "flop.gif     Path:/home/tom/flop.gif");
}

// ---- Link dialog -----------------------------------------------------------------------------

TEST_F(PropertyDialogTest, LinkTypeIsSetOnTheWholeLinkAndReadBackFromAnySegment)
{
    struct Case {
        int linkType;
        std::vector<unsigned> styles; // first, middle, last
    };
    // The line pattern (16, or 32 for invisible) goes to all three segments, while an end mark
    // goes to the last one only. Interface combines them: 16, 16 and 16 + 1 = 17.
    const Case cases[] = {
        {CUMLLinkPropertyDialog::kAssociation, {0, 0, 0}},
        {CUMLLinkPropertyDialog::kDependency, {16, 16, 16}},
        {CUMLLinkPropertyDialog::kInheritance, {0, 0, 1}},
        {CUMLLinkPropertyDialog::kComposition, {0, 0, 8}},
        {CUMLLinkPropertyDialog::kPartOf, {0, 0, 4}},
        {CUMLLinkPropertyDialog::kInvisible, {32, 32, 32}},
        {CUMLLinkPropertyDialog::kInterface, {16, 16, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkType);
        // The container is emptied so that the link of the previous case cannot be mixed up with
        // the new one.
        m_container.RemoveAll();
        std::vector<CUMLLineSegment*> link = AddLink(3);
        for (CUMLLineSegment* s : link) s->SetStyle(LS_CIRCLE_PLUS | LS_FILLED_ARROW); // cleared by OK
        // The middle segment is opened on purpose: the change has to travel in both directions
        // along the joints.
        CFakeDialogWindow& window = Open(*link[1]);
        window.SetRadio(IDC_LINK_ASSOCIATION, c.linkType);
        // The direction is switched off explicitly, since the filled arrow set above would
        // otherwise be shown as checked and written again.
        window.SetCheck(IDC_LINK_UNIDIRECTIONAL, false);
        window.Click(IDOK);
        EXPECT_EQ(Styles(link), c.styles);

        // No single segment tells the whole type: a middle one has style 0 for both association
        // and inheritance. The dialog must therefore look along the link whichever segment was
        // opened.
        for (CUMLLineSegment* s : link) {
            CFakeDialogWindow& again = Open(*s);
            EXPECT_EQ(again.GetRadio(IDC_LINK_ASSOCIATION), c.linkType);
            EXPECT_FALSE(again.GetCheck(IDC_LINK_UNIDIRECTIONAL));
            // Cancel is used so that reading the type back cannot alter the styles compared
            // afterwards.
            again.Click(IDCANCEL);
        }
        EXPECT_EQ(Styles(link), c.styles);
    }
}

TEST_F(PropertyDialogTest, InvisibleUniDirectionalLinkHasTheArrowOnItsFirstSegment)
{
    std::vector<CUMLLineSegment*> link = AddLink(3);
    CFakeDialogWindow& window = Open(*link[2]);
    window.SetRadio(IDC_LINK_ASSOCIATION, CUMLLinkPropertyDialog::kInvisible);
    window.SetCheck(IDC_LINK_UNIDIRECTIONAL, true);
    window.Click(IDOK);
    // The arrow has the value 2 and belongs to the first segment, giving 32 + 2 = 34, although the
    // dialog was opened on the last one.
    EXPECT_EQ(Styles(link), (std::vector<unsigned>{34, 32, 32}));
    EXPECT_FALSE(window.IsVisible());
    EXPECT_TRUE(m_host.HasFocus());
}

TEST_F(PropertyDialogTest, MiddleSegmentShowsTheDirectionOfTheFirst)
{
    std::vector<CUMLLineSegment*> link = AddLink(3);
    // Only the first segment is marked; the middle one, which is opened, has no arrow of its own
    // to show.
    link[0]->SetStyle(LS_FILLED_ARROW);
    CFakeDialogWindow& window = Open(*link[1]);
    EXPECT_TRUE(window.GetCheck(IDC_LINK_UNIDIRECTIONAL));
    EXPECT_EQ(window.GetRadio(IDC_LINK_ASSOCIATION), CUMLLinkPropertyDialog::kAssociation);
    window.Click(IDOK);
    // OK without any edit gives the link back as it was: the arrow stays on the first segment and
    // does not move to the one that was opened.
    EXPECT_EQ(Styles(link), (std::vector<unsigned>{2, 0, 0}));
}

TEST_F(PropertyDialogTest, LinkDialogWritesLabelsTitleAndFace)
{
    // A link of one segment is both first and last, so all the labels belong to the same object.
    std::vector<CUMLLineSegment*> link = AddLink(1);
    CUMLLineSegment& s = *link[0];
    s.SetStartLabel("1");
    s.SetTitle("bets");
    CFakeDialogWindow& window = Open(s);
    EXPECT_EQ(window.GetText(IDC_LINK_START_LABEL), "1");
    EXPECT_EQ(window.GetText(IDC_LINK_TITLE), "bets");

    LOGFONT picked;
    picked.SetFaceName("Courier New");
    m_shell.QueueFont(std::make_pair(picked, RGB(0, 0, 0)));
    window.Click(IDC_PROPERTY_FONT);
    // The record queued as the answer does not influence the start: the picker opens at a fixed
    // size with the face the segment has now.
    EXPECT_EQ(m_shell.FontPickStarts()[0].lfHeight, -16); // 12 points
    EXPECT_EQ(m_shell.FontPickStarts()[0].lfFaceName, "Arial");
    window.SetText(IDC_LINK_TITLE, "raises");
    // Each edit gets a different letter, so labels written to the wrong end would show up below.
    window.SetText(IDC_LINK_START_LABEL, "a");
    window.SetText(IDC_LINK_END_LABEL, "b");
    window.SetText(IDC_LINK_SECOND_START_LABEL, "c");
    window.SetText(IDC_LINK_SECOND_END_LABEL, "d");
    window.Click(IDOK);
    EXPECT_EQ(s.GetTitle(), "raises");
    EXPECT_EQ(s.GetStartLabel(), "a");
    EXPECT_EQ(s.GetEndLabel(), "b");
    EXPECT_EQ(s.GetSecondaryStartLabel(), "c");
    EXPECT_EQ(s.GetSecondaryEndLabel(), "d");
    // The face name is what the segment takes over from the picked font.
    EXPECT_EQ(s.GetFontName(), "Courier New");
}

TEST_F(PropertyDialogTest, LinkDialogOnASegmentOutsideAContainerSetsItsOwnStyle)
{
    // Outside a container there are no neighbours to look up, so the dialog must manage with the
    // segment alone.
    CUMLLineSegment s;
    CFakeDialogWindow& window = Open(s);
    window.SetRadio(IDC_LINK_ASSOCIATION, CUMLLinkPropertyDialog::kInterface);
    window.SetCheck(IDC_LINK_UNIDIRECTIONAL, true);
    window.Click(IDOK);
    // With one segment, the marks of both ends come together: 16 + 1 for the interface and 2 for
    // the arrow make 19.
    EXPECT_EQ(s.GetStyle(), 19u);
}

} // namespace
} // namespace potflow

// The table of box kinds: its rows agree with one another, the search that finds a kind in a saved
// line, the boxes it makes, and the poker-named values of the boxes.

#include "FakeShell.h"
#include "poker/BoxKind.h"
#include "poker/UMLElementPropertyDialog.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityPlayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace potflow {
namespace {

// A kind's rows sit in an array of fixed size; unused places are null and are skipped, so that
// kinds can be compared by the names they really have.
template <std::size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& rows)
{
    std::vector<std::string> names;
    for (const char* name : rows)
        if (name) names.push_back(name);
    return names;
}

template <class Container>
std::vector<std::string> RowNames(const Container& rows)
{
    std::vector<std::string> names;
    for (int i = 0; i < rows.GetSize(); ++i) names.push_back(rows.GetAt(i)->m_name);
    return names;
}

TEST(BoxKindTest, TitlesCommandsAndSettingsAreUniqueAndSharedPrototypesAgreeOnTheirRows)
{
    // insert().second is false for a duplicate. Insert and colour commands go into one set, so a
    // number used for both purposes fails too, even between two different kinds.
    std::set<std::string> titles, keys;
    std::set<unsigned> commands;
    for (const SBoxKind& kind : BoxKinds()) {
        EXPECT_TRUE(titles.insert(kind.title).second) << kind.title;
        EXPECT_TRUE(keys.insert(kind.settingsKey).second) << kind.title;
        EXPECT_TRUE(commands.insert(kind.insertCommand).second) << kind.title;
        EXPECT_TRUE(commands.insert(kind.colorCommand).second) << kind.title;
        // Comparing addresses shows that the searches return the table's own row, not an equal one
        // elsewhere.
        EXPECT_EQ(FindBoxKind(kind.title), &kind);
        EXPECT_EQ(FindBoxKindByInsertCommand(kind.insertCommand), &kind);
        EXPECT_EQ(FindBoxKindByColorCommand(kind.colorCommand), &kind);
        // A shared prototype keeps the rows of the first kind that used it, so the kinds sharing it
        // must give the same rows and be boxes of one class.
        for (const SBoxKind& other : BoxKinds()) {
            // Prototypes are compared as text, since equal string literals need not share an
            // address.
            if (std::string(other.prototype) != kind.prototype) continue;
            EXPECT_EQ(Names(other.upperRows), Names(kind.upperRows)) << kind.title << " " << other.title;
            EXPECT_EQ(Names(other.lowerRows), Names(kind.lowerRows)) << kind.title << " " << other.title;
            // Player kinds are one class of box and the other groups another, so a prototype must
            // not be shared across that border.
            EXPECT_EQ(other.group == BoxKindGroup::Player, kind.group == BoxKindGroup::Player);
        }
    }
    // Adding or removing a kind means changing this count.
    EXPECT_EQ(titles.size(), 10u);
    EXPECT_EQ(FindBoxKind("ALLIN"), nullptr);
    EXPECT_EQ(FindBoxKind("flop"), nullptr) << "a kind is its title to the letter";
    EXPECT_EQ(FindBoxKindByInsertCommand(0), nullptr);
}

TEST(BoxKindTest, SavedLinesAreSearchedForTheTitleBetweenSeparatorsOrThePlayersTypeWord)
{
    // "PREFLOP" ends in "FLOP", so a bare search for the title would take a preflop line for a
    // flop. With the commas included, ",FLOP," does not occur in ",PREFLOP,".
    const std::string preflop = "uml_element:0.000000,0.000000,110.000000,64.000000,PREFLOP,3,0,,Arial;";
    const std::string flop = "uml_element:0.000000,0.000000,110.000000,64.000000,FLOP,3,0,,Arial;";
    const std::string player = "uml_player:0.000000,0.000000,100.000000,64.000000,PLAYER,3,0,,Arial;";
    struct SCase {
        const char* kind;
        // A reference, not a copy: the three lines above must outlive the table.
        const std::string& line;
        bool found;
    };
    const SCase cases[] = {
        {"FLOP", flop, true},      {"FLOP", preflop, false}, {"PREFLOP", preflop, true}, {"PREFLOP", flop, false},
        {"PLAYER", player, true},  {"PLAYER", flop, false},  {"BET", flop, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsSavedLineOfKind(BoxKindOf(c.kind), c.line), c.found) << c.kind << " in " << c.line;

    EXPECT_EQ(GetSavedLineSearch(BoxKindOf("RAISE")), ",RAISE,");
    // The player is found by the type word at the start of its line, "uml_player", and not by its
    // title between commas.
    EXPECT_EQ(GetSavedLineSearch(BoxKindOf("PLAYER")), "_player");
    // The search never counts from the line's first character.
    EXPECT_FALSE(SavedLineHas(",FLOP,rest", ",FLOP,"));
    // The same search text counts here because it starts at the second character. In "uml_note:"
    // below, "_note" starts at the fourth.
    EXPECT_TRUE(SavedLineHas("x,FLOP,", ",FLOP,"));
    EXPECT_FALSE(SavedLineHas("", "_note"));
    EXPECT_TRUE(SavedLineHas("uml_note:", "_note"));
}

TEST(BoxKindTest, BoxesOfAKindGetItsClassTitleColourAndRowsAndKeepRowsTheyHave)
{
    test::CFakeShell shell;
    for (const SBoxKind& kind : BoxKinds()) {
        std::unique_ptr<CRowBox> box = CreateBoxOfKind(kind);
        EXPECT_EQ(box->GetTitle(), kind.title);
        EXPECT_EQ(box->GetType(), kind.group == BoxKindGroup::Player ? "uml_player" : "uml_element") << kind.title;
        // A kind without a colour of its own gives white boxes.
        EXPECT_EQ(box->GetBackgroundColor(), kind.insertColor.value_or(RGB(255, 255, 255))) << kind.title;
        EXPECT_EQ(RowNames(box->GetAttributes()), Names(kind.upperRows)) << kind.title;
        EXPECT_EQ(RowNames(box->GetOperations()), Names(kind.lowerRows)) << kind.title;
    }

    // A box that has rows keeps them, with their values; only an empty section is filled.
    CUMLEntityElement box;
    // "Size" is not a row of a flop box. It must survive with its value, while the empty lower
    // section still receives "Pot" and "Stacks".
    auto size = std::make_unique<CAttribute>("Size");
    size->m_type = "3bb";
    box.AddAttribute(std::move(size));
    PrepareBoxOfKind(box, BoxKindOf("FLOP"));
    EXPECT_EQ(box.GetTitle(), "FLOP");
    EXPECT_EQ(RowNames(box.GetAttributes()), std::vector<std::string>{"Size"});
    EXPECT_EQ(box.GetAttributes().GetAt(0)->m_type, "3bb");
    EXPECT_EQ(RowNames(box.GetOperations()), (std::vector<std::string>{"Pot", "Stacks"}));
}

TEST(BoxKindTest, ThePropertyDialogLayoutFollowsTheTableAndOtherTitlesGetTheStreets)
{
    for (const SBoxKind& kind : BoxKinds()) {
        // Kinds outside the course of a hand are left out, as their layout is not taken from the
        // table: "PLAYER" gets the street layout below, just like a title that is no kind.
        if (!IsHandCourseKind(kind)) continue;
        EXPECT_EQ(CUMLElementPropertyDialog::LayoutOf(kind.title), kind.dialog) << kind.title;
    }
    EXPECT_EQ(CUMLElementPropertyDialog::LayoutOf("PLAYER"), BoxDialogLayout::Street);
    EXPECT_EQ(CUMLElementPropertyDialog::LayoutOf("SHOWDOWN"), BoxDialogLayout::Street);
}

TEST(BoxKindTest, PokerNamedValuesReadAndWriteTheKindsRowsAndNeverAddOne)
{
    test::CFakeShell shell;
    std::unique_ptr<CRowBox> flop = CreateBoxOfKind(BoxKindOf("FLOP"));
    // A cast to a reference throws std::bad_cast if the box has another class, so a wrong class
    // ends the test here.
    auto& street = dynamic_cast<CUMLEntityElement&>(*flop);
    street.SetCards("Ah Kd 7c");
    street.SetPot("12bb");
    // Upper rows keep their value in m_type and lower rows in m_returnType. The named setters must
    // reach the right one, as the saved line is written from the rows.
    EXPECT_EQ(street.GetAttributes().GetAt(0)->m_type, "Ah Kd 7c");
    EXPECT_EQ(street.GetOperations().GetAt(0)->m_returnType, "12bb");
    EXPECT_EQ(street.Cards(), "Ah Kd 7c");
    EXPECT_EQ(street.Pot(), "12bb");

    std::unique_ptr<CRowBox> check = CreateBoxOfKind(BoxKindOf("CHECK"));
    auto& noValue = dynamic_cast<CUMLEntityElement&>(*check);
    // A check has no size row, so the setter has nothing to write to: the value is dropped,
    // reading gives an empty text and the upper section stays empty.
    noValue.SetSize("3bb");
    EXPECT_EQ(noValue.Size(), "");
    EXPECT_EQ(noValue.GetAttributes().GetSize(), 0);

    std::unique_ptr<CRowBox> box = CreateBoxOfKind(BoxKindOf("PLAYER"));
    auto& player = dynamic_cast<CUMLEntityPlayer&>(*box);
    player.SetPlayerName("Tom");
    player.SetPosition("BTN");
    player.SetStack("100");
    player.SetRange("AA,KK");
    EXPECT_EQ(player.GetAttributes().GetAt(0)->m_type, "Tom");
    // The lower rows of a player come in a fixed order: position, stack, range.
    const std::vector<std::string> lower{player.GetOperations().GetAt(0)->m_returnType,
                                         player.GetOperations().GetAt(1)->m_returnType,
                                         player.GetOperations().GetAt(2)->m_returnType};
    EXPECT_EQ(lower, (std::vector<std::string>{"BTN", "100", "AA,KK"}));
    EXPECT_EQ(player.PlayerName() + player.Position() + player.Stack() + player.Range(), "TomBTN100AA,KK");
    // The name also has to reach the saved line, in the fourth field of its row, after flags,
    // access and row name.
    EXPECT_NE(player.GetString().find("0|0|Name|Tom|"), std::string::npos);
}

} // namespace
} // namespace potflow

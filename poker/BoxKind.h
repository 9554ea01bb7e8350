#pragma once
// The kinds of box a hand is drawn with: the four streets, the five actions and the player. Each
// fact about a kind lives in its row of one table: the title that is its kind, the rows a new box
// gets, the layout of its property dialog, its colour setting, its insert and colour commands, its
// icon and the insert prototype it shares. The ribbon, the settings, the property dialog and the
// insert commands all read this table, so a new kind is one row here plus its icon.
//
// Rows read as:
//   {title, name, group, upper rows, lower rows, dialog, new box colour, colour setting key,
//    setting's default colour, insert command, colour command, icon, prototype, insert tip,
//    colour tip}

#include "platform/Color.h"
#include "poker/UMLEntityElement.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CRowBox;

enum class BoxKindGroup { Street, Action, Player };

// What the property dialog shows for a kind: no value but the actor (CHECK, FOLD), a size and the
// actor (BET, CALL, RAISE), the cards and the pot (the streets), or the player's name, position,
// stack and range.
enum class BoxDialogLayout { NoValue, Size, Street, Player };

struct SBoxKind {
    // The box's title, which is its kind ("PREFLOP"), and the name the ribbon shows ("Preflop").
    const char* title;
    const char* name;
    BoxKindGroup group;
    // The names of the rows a new box gets, first to last; nullptr ends a list.
    std::array<const char*, 3> upperRows;
    std::array<const char*, 5> lowerRows;
    BoxDialogLayout dialog;
    // The background the insert command gives a new box; none keeps the box's own.
    std::optional<COLORREF> insertColor;
    // The setting that keeps the kind's colour (section; the value is "Color") and its default.
    const char* settingsKey;
    COLORREF defaultColor;
    // The ribbon's insert and colour commands.
    unsigned insertCommand;
    unsigned colorCommand;
    // The icon of both commands, by its base name in the program's icons.
    const char* icon;
    // Kinds with the same prototype name share one insert prototype, and with it the rows the user
    // changed in it.
    const char* prototype;
    // The tooltips' explanations of the insert and colour commands.
    const char* insertTip;
    const char* colorTip;
};

constexpr COLORREF kStreetSettingColor = RGB(0, 255, 0);
constexpr COLORREF kActionSettingColor = RGB(0, 0, 255);
constexpr COLORREF kPlayerSettingColor = RGB(255, 0, 0);

// In the order the settings are read and written and the colour menus list them.
inline constexpr SBoxKind kBoxKinds[] = {
    {"PREFLOP", "Preflop", BoxKindGroup::Street, {"Cards"}, {"Pot", "Stacks"}, BoxDialogLayout::Street, STREET_BOX_COLOR,
     "EntityPreflop", kStreetSettingColor, 33496, 33505, "preflop", "street", "Place a Preflop box.",
     "Pick the colour of every Preflop box."},
    {"FLOP", "Flop", BoxKindGroup::Street, {"Cards"}, {"Pot", "Stacks"}, BoxDialogLayout::Street, STREET_BOX_COLOR,
     "EntityFlop", kStreetSettingColor, 33479, 33506, "flop", "street", "Place a Flop box.",
     "Pick the colour of every Flop box."},
    {"TURN", "Turn", BoxKindGroup::Street, {"Cards"}, {"Pot", "Stacks"}, BoxDialogLayout::Street, STREET_BOX_COLOR,
     "EntityTurn", kStreetSettingColor, 33480, 33507, "turn", "street", "Place a Turn box.",
     "Pick the colour of every Turn box."},
    {"RIVER", "River", BoxKindGroup::Street, {"Cards"}, {"Pot", "Stacks"}, BoxDialogLayout::Street, STREET_BOX_COLOR,
     "EntityRiver", kStreetSettingColor, 33497, 33508, "river", "street", "Place a River box.",
     "Pick the colour of every River box."},
    {"CHECK", "Check", BoxKindGroup::Action, {}, {"Actor", "Behind"}, BoxDialogLayout::NoValue, ACTION_BOX_COLOR, "EntityCheck",
     kActionSettingColor, 33498, 33510, "check", "check", "Place a Check box.",
     "Pick the colour of every Check box."},
    {"BET", "Bet", BoxKindGroup::Action, {"Size"}, {"Actor", "Behind"}, BoxDialogLayout::Size, ACTION_BOX_COLOR, "EntityBet",
     kActionSettingColor, 33499, 33511, "bet", "sized action", "Place a Bet box with its size.",
     "Pick the colour of every Bet box."},
    {"CALL", "Call", BoxKindGroup::Action, {"Size"}, {"Actor", "Behind"}, BoxDialogLayout::Size, ACTION_BOX_COLOR, "EntityCall",
     kActionSettingColor, 33500, 33512, "call", "sized action", "Place a Call box with its size.",
     "Pick the colour of every Call box."},
    {"RAISE", "Raise", BoxKindGroup::Action, {"Size"}, {"Actor", "Behind"}, BoxDialogLayout::Size, ACTION_BOX_COLOR, "EntityRaise",
     kActionSettingColor, 33501, 33513, "raise", "sized action", "Place a Raise box with its size.",
     "Pick the colour of every Raise box."},
    {"FOLD", "Fold", BoxKindGroup::Action, {}, {"Actor"}, BoxDialogLayout::NoValue, ACTION_BOX_COLOR, "EntityFold",
     kActionSettingColor, 33502, 33514, "fold", "fold", "Place a Fold box.", "Pick the colour of every Fold box."},
    {"PLAYER", "Player", BoxKindGroup::Player, {"Name"}, {"Position", "Stack", "Range", "Cards", "Hand"}, BoxDialogLayout::Player,
     std::nullopt, "EntityPlayer", kPlayerSettingColor, 33481, 33503, "player", "player",
     "Place a player box with name, position, stack and range.", "Recolour the player boxes in every open drawing."},
};

// Every kind, in table order.
constexpr std::span<const SBoxKind> BoxKinds() { return kBoxKinds; }

// The kind of a title, of an insert command or of a colour command; null for none.
constexpr const SBoxKind* FindBoxKind(std::string_view title)
{
    for (const SBoxKind& kind : kBoxKinds)
        if (title == kind.title) return &kind;
    return nullptr;
}
constexpr const SBoxKind* FindBoxKindByInsertCommand(unsigned id)
{
    for (const SBoxKind& kind : kBoxKinds)
        if (kind.insertCommand == id) return &kind;
    return nullptr;
}
constexpr const SBoxKind* FindBoxKindByColorCommand(unsigned id)
{
    for (const SBoxKind& kind : kBoxKinds)
        if (kind.colorCommand == id) return &kind;
    return nullptr;
}
// The kind of a title that must be in the table (a compile-time lookup for named command ids).
constexpr const SBoxKind& BoxKindOf(std::string_view title)
{
    const SBoxKind* kind = FindBoxKind(title);
    if (!kind) throw "no such box kind";
    return *kind;
}

// True for the streets and the actions, the boxes that tell the course of a hand.
constexpr bool IsHandCourseKind(const SBoxKind& kind) { return kind.group != BoxKindGroup::Player; }

// The text that picks boxes of a kind out of their saved lines. A street's or action's title
// stands between field separators (",FLOP,"; a Preflop box does not match, its title follows an
// "E", not a comma); a player box is found by its line's type word ("_player").
std::string GetSavedLineSearch(const SBoxKind& kind);
// Whether a saved line holds a search text somewhere after its first character (the type word
// itself never counts from its start). Notes are found this way by "_note".
bool SavedLineHas(std::string_view line, std::string_view search);
// Whether a saved line is a box of the kind, by the two rules above.
bool IsSavedLineOfKind(const SBoxKind& kind, std::string_view line);

// A new box of the kind's class (player box or street and action box) with nothing set.
std::unique_ptr<CRowBox> CreateEmptyBox(const SBoxKind& kind);
// Makes a box one of the kind: its title, the background a new box of the kind gets, and the kind's
// rows where the box has no rows of that section yet (rows it has, with the user's changes, stay).
void PrepareBoxOfKind(CRowBox& box, const SBoxKind& kind);
// The context menu's "Change to" commands of a street or action box: the command of a kind is this
// first id plus the kind's place in the table. They lie among the entity commands the editor hands
// to the selected boxes.
constexpr unsigned ID_ENTITY_CHANGE_KIND_FIRST = 150;
constexpr unsigned ChangeKindCommand(const SBoxKind& kind)
{
    return ID_ENTITY_CHANGE_KIND_FIRST + static_cast<unsigned>(&kind - kBoxKinds);
}
// The kind a "Change to" command turns a box into; null for any other id.
const SBoxKind* FindBoxKindByChangeCommand(unsigned id);
// The kinds a box of this title can be changed to: the others of its group, streets among streets
// and actions among actions, in table order. None for a player or a title that is no kind.
std::vector<const SBoxKind*> KindsToChangeTo(const std::string& title);
// Turns a street or action box into one of another kind of its group: it takes the kind's title,
// rows and colour, and keeps its place, its name (so its links) and the value of every row whose
// name the new kind has too; a value the new kind has no row for is dropped.
void ChangeBoxKind(CRowBox& box, const SBoxKind& kind);
// A new box of the kind as the insert command places it.
std::unique_ptr<CRowBox> CreateBoxOfKind(const SBoxKind& kind);

} // namespace potflow

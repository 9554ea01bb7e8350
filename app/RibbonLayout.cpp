/*
 * Builds the content of the ribbon as tables of elements, panels and categories, and finds
 * elements in them by command id. Small factory functions fill in the fields one kind of element
 * needs, and the accessors nest those calls into function-local statics, made at the first call
 * and handed out by reference from then on. The insert buttons and colour items of the box kinds
 * are derived from the box kind table, so a kind added there in one of the groups used here
 * appears without an edit. FindElement walks the finished tables in a fixed order, which decides
 * the answer where one command has several elements.
 */
#include "app/RibbonLayout.h"

#include "app/Resource.h"
#include "poker/BoxKind.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace potflow {

namespace {

using Kind = RibbonElementKind;
using Size = RibbonElementSize;

// The factories for single kinds all end here; keyTip, alwaysDisabled and menu keep their defaults
// and are set afterwards by whoever needs them. The element stores the pointers and not the
// characters, so every string passed in must live as long as the tables do. Literals meet this,
// and the strings taken from the box kind table have to as well.
SRibbonElement Element(Kind kind, unsigned id, const char* text, const char* icon, Size size, const char* description)
{
    SRibbonElement element;
    element.kind = kind;
    element.id = id;
    element.text = text;
    element.icon = icon;
    element.size = size;
    element.description = description;
    return element;
}

// The size comes last and defaults to Large, so a call names it just where the button is to be
// small and stack with its neighbours.
SRibbonElement Button(unsigned id, const char* text, const char* icon, const char* description, Size size = Size::Large)
{
    return Element(Kind::Button, id, text, icon, size, description);
}

// Fixed to Small and without an icon, so check boxes stack in a panel like small buttons.
SRibbonElement CheckBox(unsigned id, const char* text, const char* description)
{
    return Element(Kind::CheckBox, id, text, "", Size::Small, description);
}

// Differs from a large Button in its kind alone. Whether it is shown pressed is no part of the
// table, which never changes once made.
SRibbonElement CheckButton(unsigned id, const char* text, const char* icon, const char* description)
{
    return Element(Kind::CheckButton, id, text, icon, Size::Large, description);
}

// The menu is taken by value and moved in, so a list built in the call is not copied once more on
// its way into the element. The size has no default here and stands before the menu.
SRibbonElement MenuButton(unsigned id, const char* text, const char* icon, const char* description, Size size,
                          std::vector<SRibbonElement> menu)
{
    SRibbonElement element = Element(Kind::MenuButton, id, text, icon, size, description);
    element.menu = std::move(menu);
    return element;
}

// The id is the button's own command and the menu entries carry theirs; FindElement reaches both,
// the button first.
SRibbonElement SplitButton(unsigned id, const char* text, const char* icon, const char* description,
                           std::vector<SRibbonElement> menu)
{
    SRibbonElement element = Element(Kind::SplitButton, id, text, icon, Size::Large, description);
    element.menu = std::move(menu);
    return element;
}

// Text may hold a "&" for the key tip letter. An entry can have a menu of its own as far as the
// type and the search go, but this factory leaves it empty.
SRibbonElement MenuItem(unsigned id, const char* text, const char* icon, const char* description)
{
    return Element(Kind::MenuItem, id, text, icon, Size::Small, description);
}

// Id 0 stands for "no command". FindElement turns 0 away before it searches, so a heading is never
// returned for a command.
SRibbonElement MenuLabel(const char* text) { return Element(Kind::MenuLabel, 0, text, "", Size::Small, ""); }

// Shares id 0 with headings and the recent file list. In a panel it also ends a stack of small
// elements, as KindInsertButtons uses it to part two columns.
SRibbonElement Separator() { return Element(Kind::Separator, 0, "", "", Size::Small, ""); }

// Takes the element by value and hands it back changed, so it can be wrapped around a factory call
// in the middle of a table. Meant for texts without a "&": "Print" gets "P" this way.
SRibbonElement WithKeyTip(SRibbonElement element, const char* keyTip)
{
    element.keyTip = keyTip;
    return element;
}

// Wraps a factory call like WithKeyTip. The element keeps its id, so FindElement still finds it
// although it can never be used.
SRibbonElement AlwaysDisabled(SRibbonElement element)
{
    element.alwaysDisabled = true;
    return element;
}

// The elements keep the order given, which is their order in the panel. The icon is needed even
// though the open panel does not show it, because the collapsed form does.
SRibbonPanel Panel(const char* name, const char* icon, std::vector<SRibbonElement> elements)
{
    SRibbonPanel panel;
    panel.name = name;
    panel.icon = icon;
    panel.elements = std::move(elements);
    return panel;
}

// The key tip is a separate argument because category names are written without a "&".
SRibbonCategory Category(const char* name, const char* keyTip, std::vector<SRibbonPanel> panels)
{
    SRibbonCategory category;
    category.name = name;
    category.keyTip = keyTip;
    category.panels = std::move(panels);
    return category;
}

// The colour commands of one group of box kinds, as menu items in the kind table's order.
std::vector<SRibbonElement> KindColorItems(BoxKindGroup group)
{
    // Uses each kind's colorCommand, while the insert buttons use its insertCommand: one kind
    // gives two elements that must not be mixed up. A group without kinds gives an empty list.
    std::vector<SRibbonElement> items;
    for (const SBoxKind& kind : BoxKinds())
        if (kind.group == group) items.push_back(MenuItem(kind.colorCommand, kind.name, kind.icon, kind.colorTip));
    return items;
}

// Leaves the size out, so these buttons are large.
SRibbonElement KindInsertButton(const SBoxKind& kind)
{
    return Button(kind.insertCommand, kind.name, kind.icon, kind.insertTip);
}

// The insert buttons of one group of box kinds, by name, in two columns parted by a separator
// (the first column the longer one).
std::vector<SRibbonElement> KindInsertButtons(BoxKindGroup group)
{
    // Sorting pointers leaves the kind table in its own order, which KindColorItems relies on. The
    // addresses are kept past the loop, so BoxKinds() has to hand out a lasting table and not a
    // temporary copy.
    std::vector<const SBoxKind*> kinds;
    for (const SBoxKind& kind : BoxKinds())
        if (kind.group == group) kinds.push_back(&kind);
    // strcmp compares byte by byte: capitals sort before small letters, and "10" would come before
    // "2". Names must not be null.
    std::sort(kinds.begin(), kinds.end(),
              [](const SBoxKind* a, const SBoxKind* b) { return std::strcmp(a->name, b->name) < 0; });
    std::vector<SRibbonElement> buttons;
    // Rounds up so that an odd count puts the extra button in the first column: 5 kinds give (5 +
    // 1) / 2 = 3, so columns of 3 and 2; 4 kinds give 2 and 2.
    const std::size_t firstColumn = (kinds.size() + 1) / 2;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Pushed before the button of the same index, so the line falls between the columns. With
        // a single kind firstColumn is 1, the loop ends at index 0 and no separator is left
        // dangling.
        if (i == firstColumn) buttons.push_back(Separator());
        buttons.push_back(KindInsertButton(*kinds[i]));
    }
    return buttons;
}

// Appends single elements to a ready-made list, which a braced list cannot do with a whole vector.
// The fold over the comma operator runs left to right, so the extra elements follow the list in
// the order they were passed; each must convert to SRibbonElement.
template <class... More>
std::vector<SRibbonElement> Joined(std::vector<SRibbonElement> elements, More... more)
{
    (elements.push_back(std::move(more)), ...);
    return elements;
}

} // namespace

const std::vector<SRibbonElement>& CRibbonLayout::ApplicationMenu()
{
    // Made at the first call, guarded by the language against two threads making it at once, and
    // const afterwards. Pointers into it, as FindElement returns them, therefore stay valid until
    // the program shuts down.
    static const std::vector<SRibbonElement> menu = {
        Button(ID_FILE_NEW, "&New", "new", "Start a new, empty drawing."),
        Button(ID_FILE_OPEN, "&Open...", "open", "Open a drawing from a file."),
        Button(ID_FILE_SAVE, "&Save", "save", "Save the active drawing."),
        Button(ID_FILE_SAVE_AS, "Save &As...", "save-as", "Save the active drawing under a new name."),
        WithKeyTip(SplitButton(ID_FILE_PRINT, "Print", "print", "Print the active drawing.",
                               {MenuLabel("Preview and print the document"),
                                MenuItem(ID_FILE_PRINT_DIRECT, "&Quick Print", "quick-print",
                                         "Print the drawing on the current printer without asking."),
                                MenuItem(ID_FILE_PRINT_PREVIEW, "Print Pre&view", "print-preview",
                                         "See the pages as they will be printed."),
                                MenuItem(ID_FILE_PRINT_SETUP, "Print Set&up", "print-setup",
                                         "Choose the printer and its options.")}),
                   "P"),
        Button(ID_FILE_CLOSE, "&Close", "close", "Close the active drawing."),
        Element(Kind::RecentFileList, 0, "", "", Size::Small, ""),
        Button(ID_APP_EXIT, "E&xit", "exit", "Quit Potflow."),
    };
    return menu;
}

const std::vector<unsigned>& CRibbonLayout::QuickAccessCommands()
{
    // Bare command ids without text or icon. Each of these commands also has an element in the
    // application menu or the "Home" category, so FindElement can supply the rest; a command added
    // here without such an element would get null from it.
    static const std::vector<unsigned> commands = {ID_FILE_NEW,          ID_FILE_OPEN, ID_FILE_SAVE,
                                                        ID_FILE_PRINT_DIRECT, ID_EDIT_UNDO, ID_EDIT_REDO};
    return commands;
}

const std::vector<unsigned>& CRibbonLayout::StyleLooks()
{
    // These ids are not written into any menu or panel in this table, so an entry of the "Style"
    // menu cannot count on FindElement for its text.
    static const std::vector<unsigned> looks = {ID_VIEW_APPLOOK_OFF_2007_BLUE, ID_VIEW_APPLOOK_OFF_2007_BLACK,
                                                ID_VIEW_APPLOOK_OFF_2007_SILVER, ID_VIEW_APPLOOK_OFF_2007_AQUA,
                                                ID_VIEW_APPLOOK_WINDOWS_7};
    return looks;
}

const SRibbonElement& CRibbonLayout::AboutButton()
{
    // Stands outside the application menu and the categories, which is why FindElement has to test
    // it separately.
    static const SRibbonElement about =
        Button(ID_APP_ABOUT, "&About", "about", "Program name, version and the maker's web address.", Size::Small);
    return about;
}

const std::vector<SRibbonCategory>& CRibbonLayout::Categories()
{
    // The first call also runs through the box kind table, by group and once by the name "PLAYER".
    // Being a function-local static, the table is made when first asked for and not at program
    // start, where the order between source files is not fixed. A command may stand here and in
    // the application menu too, as ID_FILE_OPEN does, each time as an element with its own text
    // and size.
    static const std::vector<SRibbonCategory> categories = {
        Category("Home", "H",
                 {
                     Panel("Edit", "undo",
                           {
                               Button(ID_EDIT_UNDO, "Undo", "undo", "Take back the last change (Ctrl+Z)."),
                               Button(ID_EDIT_REDO, "Redo", "redo",
                                      "Make the change taken back last again (Ctrl+Y or Ctrl+Shift+Z)."),
                               CheckBox(ID_SETTINGS_LINKED_BOXES_FOLLOW, "Linked boxes follow moves",
                                        "Let a moved box take the boxes its straight links lead to along (Shift "
                                        "while dragging does so once); otherwise the links bend."),
                           }),
                     Panel("View", "file-view",
                           {
                               Button(ID_VIEW_ZOOM_IN, "Zoom In", "zoom-in", "Zoom in by 10 % (Ctrl+Plus).",
                                      Size::Small),
                               Button(ID_VIEW_ZOOM_OUT, "Zoom Out", "zoom-out", "Zoom out by 10 % (Ctrl+Minus).",
                                      Size::Small),
                               Button(ID_VIEW_ZOOM_ACTUAL, "Actual Size", "zoom-actual",
                                      "Show the drawing at 100 % (Ctrl+0).", Size::Small),
                               Button(ID_VIEW_ZOOM_FIT, "Fit Drawing", "zoom-fit",
                                      "Zoom so that every box of the drawing is in view (Ctrl+9).", Size::Small),
                               Separator(),
                               CheckBox(ID_VIEW_STATUS_BAR, "Status Bar", "Show or hide the status bar."),
                               CheckBox(ID_VIEW_OUTPUTWND, "Output", "Show or hide the Output pane."),
                               CheckBox(ID_VIEW_CLASSWND, "Hand",
                                        "Show or hide the Hand pane with the boxes of the drawing in front."),
                               CheckBox(ID_VIEW_FILEWND, "File View",
                                        "Show or hide the File View pane with the drawings of a folder."),
                           }),
                     Panel("Window", "windows",
                           {
                               SplitButton(ID_WINDOW_MANAGER, "Windows", "windows",
                                           "List the open windows to activate, save or close them.",
                                           {MenuItem(ID_WINDOW_NEW, "&New Window", "new-window",
                                                     "Open another window on the active drawing.")}),
                           }),
                     Panel("Hand History", "open",
                           {
                               Button(ID_FILE_IMPORT_HAND_HISTORY, "Import", "open",
                                      "Draw the hands of a hand history file, each in a drawing of its own."),
                               Button(ID_EDIT_PASTE_HAND, "Paste Hand", "open",
                                      "Draw the hand history on the clipboard (Ctrl+Shift+V).", Size::Small),
                               CheckBox(ID_HAND_SIZES_IN_BIG_BLINDS, "Sizes in big blinds",
                                        "Write the amounts of imported hands in big blinds."),
                               CheckBox(ID_HAND_ANONYMISE, "Anonymise",
                                        "Write positions instead of names in imported hands, and Hero for the hero."),
                               CheckBox(ID_HAND_FOLD_RUNS, "Fold runs",
                                        "Draw consecutive folds of an imported hand as one box naming each player."),
                               CheckBox(ID_HAND_COMPACT_LAYOUT, "Compact",
                                        "Lay imported hands out 800 pixels wide, streets stacked downwards, for a "
                                        "forum post."),
                               CheckBox(ID_HAND_ALL_IN_EQUITIES, "All-in equities",
                                        "At each all-in of an imported hand, show the equities of the players still in "
                                        "whose cards are known."),
                               CheckBox(ID_HAND_TWO_COLOUR_SUITS, "Two-colour suits",
                                        "Draw hearts and diamonds red, spades and clubs black, instead of four colours."),
                               Button(ID_HAND_COPY_FOR_FORUM, "Copy for Forum", "note",
                                      "Copy the hand of the active drawing as forum text (2+2 or tracker, plain or BBCode).",
                                      Size::Small),
                           }),
                 }),
        Category(
            "UML", "U",
            {
                Panel("Clipboard", "open",
                      {
                          Button(ID_FILE_OPEN, "Open", "open", "Open a drawing from a file."),
                          Button(ID_FILE_SAVE, "Save", "save", "Save the active drawing.", Size::Small),
                          Button(ID_FILE_SAVE_AS, "Save As...", "save-as", "Save the active drawing under a new name.",
                                 Size::Small),
                      }),
                Panel("Settings", "action-colors",
                      {
                          MenuButton(ID_ACTION_MANAGER, "Actions", "action-colors",
                                     "Recolour the action boxes of one kind in every open drawing.", Size::Small,
                                     Joined(KindColorItems(BoxKindGroup::Action),
                                            AlwaysDisabled(MenuItem(ID_SETTINGS_ACTIONS_ALL, "All", "all-actions", "")))),
                          MenuButton(ID_STREET_MANAGER, "Streets", "street-colors",
                                     "Recolour the street boxes of one street in every open drawing.", Size::Small,
                                     KindColorItems(BoxKindGroup::Street)),
                          Button(ID_SETTINGS_PLAYERS, "Players", "player-color", BoxKindOf("PLAYER").colorTip,
                                 Size::Small),
                          Separator(),
                          Button(ID_SETTINGS_LINKS, "Links", "link-settings",
                                 "Set the colour and width of the links, new ones included."),
                          Button(ID_SETTINGS_NOTES, "Notes", "note-color", "Recolour the notes in every open drawing."),
                      }),
                Panel("Players", "player", KindInsertButtons(BoxKindGroup::Player)),
                Panel("Streets", "flop", KindInsertButtons(BoxKindGroup::Street)),
                Panel("Actions", "bet", KindInsertButtons(BoxKindGroup::Action)),
                Panel("Links", "link",
                      {
                          WithKeyTip(Button(ID_BUTTON_LINK, "Link", "link",
                                            "Press inside a box (or on its side), drag to the other box and let go; a click on the paper "
                                            "turns a corner on the way. Double-click Link to draw several links, "
                                            "until Escape or another tool."),
                                     "L"),
                      }),
                Panel("Remarks", "note",
                      {
                          Button(ID_REMARK_LABEL, "Label", "label", "Place a label."),
                          Button(ID_REMARK_NOTE, "Note", "note", "Place a note; a note may name a picture file."),
                      }),
                Panel("Image", "glimpser",
                      {
                          CheckButton(ID_GLIMPSER, "Glimpser", "glimpser",
                                      "While pressed, opening a note that names a picture shows the picture in "
                                      "Glimpser."),
                      }),
            }),
    };
    return categories;
}

namespace {

// Searches depth first: an element is tested before its own menu, and its menu before the next
// element. The result points into the vector passed in, so that vector must outlive it; the
// callers pass the static tables.
const SRibbonElement* FindIn(const std::vector<SRibbonElement>& elements, unsigned id)
{
    for (const SRibbonElement& element : elements) {
        // A separator has no command, so its kind rules it out whatever id is asked for.
        if (element.id == id && element.kind != RibbonElementKind::Separator) return &element;
        // Most elements have an empty menu, for which the call returns null at once; this is what
        // ends the recursion. ID_FILE_PRINT_SETUP, for instance, is found one level down, inside
        // the menu of "Print".
        if (const SRibbonElement* found = FindIn(element.menu, id)) return found;
    }
    return nullptr;
}

} // namespace

// The application menu is searched before the categories, then the About button. ID_FILE_OPEN thus
// gives the entry "&Open..." and not the "Open" of the "UML" category; another order would change
// the text and size a caller sees.
const SRibbonElement* CRibbonLayout::FindElement(unsigned id)
{
    // Headings and the recent file list carry id 0. Without this line a search for "no command"
    // would come back with one of them, such as the heading in the menu of "Print".
    if (id == 0) return nullptr;
    if (const SRibbonElement* found = FindIn(ApplicationMenu(), id)) return found;
    for (const SRibbonCategory& category : Categories())
        for (const SRibbonPanel& panel : category.panels)
            if (const SRibbonElement* found = FindIn(panel.elements, id)) return found;
    // Taking the address is fine because AboutButton returns a reference to a static element, the
    // same one at each call.
    if (AboutButton().id == id) return &AboutButton();
    return nullptr;
}

} // namespace potflow

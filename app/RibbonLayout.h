#pragma once
// The ribbon as data: the application menu, the quick-access toolbar, the looks of the "Style" menu
// and the categories with their panels and elements, each with its text, command id and icon. The
// ribbon widget is built from this table alone, so what the user sees and what the table says
// cannot drift apart.

#include <vector>

namespace potflow {

enum class RibbonElementKind {
    Button,         // runs its command
    CheckButton,    // a button shown pressed while its command's state is on
    CheckBox,       // a check box with its text beside it
    MenuButton,     // opens its menu; its own command is not run
    SplitButton,    // runs its command; its arrow (or lower half) opens the menu
    MenuItem,       // an entry of a menu
    MenuLabel,      // a heading inside a menu
    RecentFileList, // where the application menu lists the recent drawings
    Separator,
};

enum class RibbonElementSize { Large, Small };

struct SRibbonElement {
    RibbonElementKind kind = RibbonElementKind::Button;
    unsigned id = 0;
    // As shown; "&" marks the key tip letter (menus underline it).
    const char* text = "";
    // An icon of icons.qrc by its base name; "" for none.
    const char* icon = "";
    RibbonElementSize size = RibbonElementSize::Large;
    // The tooltip's explanation under the element's name.
    const char* description = "";
    // A key tip of its own when the text carries no "&" ("L" for Link).
    const char* keyTip = "";
    // Elements without a bound operation stay greyed whatever the frame answers.
    bool alwaysDisabled = false;
    // The menu of a menu or split button, or the sub-items of an application menu entry.
    std::vector<SRibbonElement> menu;
};

struct SRibbonPanel {
    const char* name = "";
    // Shown on the panel's button when the window is too narrow for the whole panel.
    const char* icon = "";
    std::vector<SRibbonElement> elements;
};

struct SRibbonCategory {
    const char* name = "";
    const char* keyTip = "";
    std::vector<SRibbonPanel> panels;
};

class CRibbonLayout {
public:
    // The "File" button's menu, top to bottom.
    static const std::vector<SRibbonElement>& ApplicationMenu();
    static constexpr const char* kApplicationText = "File";
    static constexpr const char* kApplicationKeyTip = "F";
    // The commands of the quick-access toolbar, left to right.
    static const std::vector<unsigned>& QuickAccessCommands();
    // The looks of the "Style" menu at the right end of the tab row, top to bottom.
    static const std::vector<unsigned>& StyleLooks();
    static constexpr const char* kStyleText = "Style";
    // The About button beside the "Style" menu.
    static const SRibbonElement& AboutButton();
    // The categories, left to right.
    static const std::vector<SRibbonCategory>& Categories();

    // The first element with the command id anywhere in the ribbon (menus included), or null.
    static const SRibbonElement* FindElement(unsigned id);
};

} // namespace potflow

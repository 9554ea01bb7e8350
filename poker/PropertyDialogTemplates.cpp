/*
 * Holds the layouts of six property dialogs as plain data and hands them out by template id. Small
 * helpers each make one kind of control, a builder per dialog lists its controls in order, and
 * GetPropertyDialogTemplate gathers the results in a map on its first call. Callers get references
 * into that map, so a template is shared by everyone who asks for it.
 */
#include "poker/PropertyDialogTemplates.h"

#include <map>

namespace potflow {

namespace {

// The other control helpers all go through here, so a default meant for every control belongs in
// this function. Fields not set here, such as sorted and groupStart, keep the defaults of
// CDialogControl until a caller changes them.
CDialogControl Control(int id, ControlKind kind, std::string text, int x, int y, int cx, int cy)
{
    CDialogControl control;
    control.id = id;
    control.kind = kind;
    control.text = std::move(text);
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    return control;
}

CDialogControl Static(int id, std::string text, int x, int y, int cx, int cy)
{
    return Control(id, ControlKind::Static, std::move(text), x, y, cx, cy);
}

CDialogControl Edit(int id, int x, int y, int cx, int cy)
{
    return Control(id, ControlKind::Edit, "", x, y, cx, cy);
}

CDialogControl TextEdit(int id, int x, int y, int cx, int cy)
{
    return Control(id, ControlKind::MultiLineEdit, "", x, y, cx, cy);
}

// Every push button of these dialogs is 50 x 14.
CDialogControl Button(int id, std::string text, int x, int y)
{
    return Control(id, ControlKind::Button, std::move(text), x, y, 50, 14);
}

// Differs from Button only in its kind; the size has to be kept equal to Button's by hand, as OK
// and Cancel stand side by side in the dialogs.
CDialogControl DefaultButton(int id, std::string text, int x, int y)
{
    return Control(id, ControlKind::DefaultButton, std::move(text), x, y, 50, 14);
}

// Only the width varies, the height being fixed at 9. groupStart marks the first button of a set
// whose members exclude one another, so it is passed for one button per set.
CDialogControl Radio(int id, std::string text, int x, int y, int cx, bool groupStart = false)
{
    CDialogControl control = Control(id, ControlKind::RadioButton, std::move(text), x, y, cx, 9);
    control.groupStart = groupStart;
    return control;
}

// The font size is 8 for every dialog while the face is chosen by each builder. Positions are in
// dialog units, which scale with the font, so changing either one resizes the whole dialog.
CDialogTemplate Template(unsigned id, std::string caption, int cx, int cy, std::string fontName,
                         std::vector<CDialogControl> controls)
{
    CDialogTemplate t;
    t.id = id;
    t.caption = std::move(caption);
    t.cx = cx;
    t.cy = cy;
    t.fontName = std::move(fontName);
    t.fontSize = 8;
    t.controls = std::move(controls);
    return t;
}

// Both labels carry real ids instead of -1, because the dialog serves streets and actions alike
// and the first label's text depends on which one is edited. "Cards:" is just the text it starts
// with.
CDialogTemplate ElementTemplate()
{
    return Template(IDD_ELEMENT_PROPERTIES, "Properties", 164, 91, "MS Shell Dlg",
                    {
                        Button(IDC_PROPERTY_COLOR, "Color", 29, 7),
                        Button(IDC_PROPERTY_FONT, "Font", 91, 7),
                        Static(IDC_ELEMENT_FIRST_LABEL, "Cards:", 6, 28, 23, 8),
                        Edit(IDC_ELEMENT_FIRST_VALUE, 30, 26, 110, 14),
                        Static(IDC_ELEMENT_SECOND_LABEL, "Pot:", 7, 45, 23, 8),
                        Edit(IDC_ELEMENT_SECOND_VALUE, 30, 43, 110, 14),
                        DefaultButton(IDOK, "OK", 36, 63),
                        Button(IDCANCEL, "Cancel", 91, 63),
                    });
}

// Captions with id -1 are fixed text that no code addresses; the edit fields have ids of their
// own. The range gets a multi-line field across the dialog, 211 units from x 7 to 218, which is
// also where the position and stack fields end (168 + 50).
CDialogTemplate PlayerTemplate()
{
    return Template(IDD_PLAYER_PROPERTIES, "Dialog", 225, 121, "Microsoft Sans Serif",
                    {
                        Static(-1, "Name", 8, 10, 20, 8),
                        Edit(IDC_PLAYER_NAME, 38, 10, 50, 14),
                        Static(-1, "Position", 126, 10, 36, 8),
                        Edit(IDC_PLAYER_POSITION, 168, 8, 50, 14),
                        Static(-1, "Stack (bb)", 126, 29, 36, 8),
                        Edit(IDC_PLAYER_STACK, 168, 25, 50, 14),
                        Static(-1, "Range", 9, 42, 22, 8),
                        TextEdit(IDC_PLAYER_RANGE, 7, 53, 211, 36),
                        Button(IDC_PROPERTY_COLOR, "Color", 7, 100),
                        Button(IDC_PROPERTY_FONT, "Font", 63, 100),
                        DefaultButton(IDOK, "OK", 113, 100),
                        Button(IDCANCEL, "Cancel", 169, 100),
                    });
}

// The text field uses the same id as in the label and picture dialogs, so an id alone does not
// tell which of the three dialogs is meant. The right-hand buttons end at 170 + 50 = 220, level
// with the text field's edge at 5 + 215.
CDialogTemplate NoteTemplate()
{
    return Template(IDD_NOTE_PROPERTIES, "Note properties", 227, 111, "MS Sans Serif",
                    {
                        Static(-1, "Text:", 5, 0, 20, 8),
                        TextEdit(IDC_REMARK_TEXT, 5, 10, 215, 45),
                        Button(IDC_PROPERTY_FONT, "Font...", 7, 64),
                        Button(IDC_PROPERTY_COLOR, "Color...", 62, 64),
                        Button(IDC_NOTE_OPEN_PICTURE, "Open Picture", 170, 64),
                        DefaultButton(IDOK, "OK", 115, 90),
                        Button(IDCANCEL, "Cancel", 170, 90),
                    });
}

CDialogTemplate LabelTemplate()
{
    return Template(IDD_LABEL_PROPERTIES, "Label properties", 227, 81, "MS Sans Serif",
                    {
                        Static(-1, "Text:", 5, 0, 20, 8),
                        TextEdit(IDC_REMARK_TEXT, 5, 10, 215, 45),
                        DefaultButton(IDOK, "OK", 5, 60),
                        Button(IDCANCEL, "Cancel", 60, 60),
                        Button(IDC_PROPERTY_FONT, "Font...", 170, 60),
                    });
}

// The picture button has its own id here, different from the one in the note dialog, so a handler
// for one does not answer the other.
CDialogTemplate ImageTemplate()
{
    return Template(IDD_IMAGE_PROPERTIES, "Open file picture", 227, 81, "MS Sans Serif",
                    {
                        Static(-1, "Text:", 5, 0, 20, 8),
                        TextEdit(IDC_REMARK_TEXT, 7, 7, 213, 45),
                        Button(IDC_IMAGE_OPEN_PICTURE, "Open Picture", 7, 60),
                        Button(IDC_PROPERTY_COLOR, "Color...", 59, 60),
                        DefaultButton(IDOK, "OK", 115, 60),
                        Button(IDCANCEL, "Cancel", 171, 60),
                    });
}

CDialogTemplate LinkTemplate()
{
    // The height of 55 reaches from y 10 to 65, past the top of the group box at 30, because a
    // combo box's height takes in its drop-down list and not just the closed field.
    CDialogControl title = Control(IDC_LINK_TITLE, ControlKind::ComboBox, "", 5, 10, 125, 55);
    // Must be set before the list below is built, since the list takes a copy of the control.
    title.sorted = true;
    // The seven radio buttons stand together in the index order 0 to 6 of their ids in the header,
    // and only the first starts a group. Moving one, or putting another control among them, would
    // upset the link between index and link type. The second pair of label fields, at y 90, has no
    // captions and sits right under the first pair.
    return Template(IDD_LINK_PROPERTIES, "Link properties", 227, 141, "MS Sans Serif",
                    {
                        Static(-1, "Segment title", 5, 0, 42, 8),
                        title,
                        Control(IDC_LINK_UNIDIRECTIONAL, ControlKind::CheckBox, "Uni-directional", 135, 10, 61, 10),
                        Control(-1, ControlKind::GroupBox, "Link type", 5, 30, 215, 35),
                        Radio(IDC_LINK_ASSOCIATION, "Association", 10, 40, 55, true),
                        Radio(IDC_LINK_DEPENDENCY, "Dependency", 10, 49, 55),
                        Radio(IDC_LINK_INHERITANCE, "Inheritance", 70, 40, 55),
                        Radio(IDC_LINK_COMPOSITION, "Composition", 70, 49, 55),
                        Radio(IDC_LINK_PART_OF, "Part of", 130, 40, 42),
                        Radio(IDC_LINK_INVISIBLE, "Invisible", 130, 50, 42),
                        Radio(IDC_LINK_INTERFACE, "Interface", 175, 40, 42),
                        Static(-1, "Start label", 5, 70, 32, 8),
                        Edit(IDC_LINK_START_LABEL, 40, 70, 30, 14),
                        Static(-1, "End label", 155, 70, 30, 8),
                        Edit(IDC_LINK_END_LABEL, 191, 70, 30, 14),
                        Edit(IDC_LINK_SECOND_START_LABEL, 40, 90, 30, 14),
                        Edit(IDC_LINK_SECOND_END_LABEL, 191, 90, 30, 14),
                        DefaultButton(IDOK, "OK", 5, 115),
                        Button(IDCANCEL, "Cancel", 61, 115),
                        Button(IDC_PROPERTY_FONT, "Font...", 171, 115),
                    });
}

} // namespace

const CDialogTemplate& GetPropertyDialogTemplate(unsigned id)
{
    // Built once, on the first call, and not changed afterwards, so returned references stay valid
    // until the program ends. A new dialog needs its entry here as well as its builder, or its id
    // yields the empty template.
    static const std::map<unsigned, CDialogTemplate> templates{
        {IDD_LINK_PROPERTIES, LinkTemplate()},     {IDD_NOTE_PROPERTIES, NoteTemplate()},
        {IDD_LABEL_PROPERTIES, LabelTemplate()},   {IDD_PLAYER_PROPERTIES, PlayerTemplate()},
        {IDD_ELEMENT_PROPERTIES, ElementTemplate()}, {IDD_IMAGE_PROPERTIES, ImageTemplate()},
    };
    // Static as well, so that the reference returned for an unknown id does not dangle.
    static const CDialogTemplate none;
    auto it = templates.find(id);
    return it == templates.end() ? none : it->second;
}

} // namespace potflow

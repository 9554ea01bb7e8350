#pragma once
// Dialogs as data. A template lists the controls with their ids and positions in dialog units; the
// platform builds a window from it (CDialogWindow) and hands button clicks to the dialog's logic
// (CDialogHandler). The logic reads and writes the controls by id.

#include <string>
#include <vector>

namespace potflow {

enum class ControlKind {
    Static,
    Edit,          // one line
    MultiLineEdit, // several lines, Enter makes a new line, vertical scroll bar
    Button,
    DefaultButton,
    CheckBox,
    RadioButton,   // a radio button that starts a group has `groupStart`
    GroupBox,
    ComboBox,      // drop-down list with an edit field
};

struct CDialogControl {
    int id = -1; // -1 for controls nobody addresses
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    bool groupStart = false;
    bool sorted = false;
};

struct CDialogTemplate {
    unsigned id = 0;
    std::string caption;
    int cx = 0, cy = 0; // dialog units
    std::string fontName;
    int fontSize = 8;
    std::vector<CDialogControl> controls;

    const CDialogControl* Find(int controlId) const
    {
        for (const auto& c : controls)
            if (c.id == controlId) return &c;
        return nullptr;
    }
};

// Standard button ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// What the dialog's logic receives from its window.
class CDialogHandler {
public:
    virtual ~CDialogHandler() = default;
    // A button (push button, check box or radio button) was clicked; IDOK also for Enter, IDCANCEL
    // also for Escape.
    virtual void OnButton(int id) = 0;
    // The close box of the window.
    virtual void OnClose() = 0;
};

// A live dialog window, addressed by control id.
class CDialogWindow {
public:
    virtual ~CDialogWindow() = default;

    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetFocus() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string GetCaption() const = 0;

    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual bool GetCheck(int id) const = 0;
    virtual void SetCheck(int id, bool checked) = 0;
    // Index of the checked radio button in the group that starts at `firstId`, -1 when none.
    virtual int GetRadio(int firstId) const = 0;
    virtual void SetRadio(int firstId, int index) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    virtual bool IsControlShown(int id) const = 0;
    virtual void EnableControl(int id, bool enable) = 0;
};

} // namespace potflow

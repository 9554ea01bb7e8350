#pragma once
// A modeless dialog window built from a dialog template: every control placed where the template
// puts it (dialog units scaled by the dialog font: x * average character width / 4,
// y * character height / 8), button clicks handed to the dialog's logic, the controls read and
// written by id. Enter is OK (except in a multi-line edit, where it makes a new line), Escape is
// Cancel, and the close box hides the window without destroying it.

#include "platform/Dialog.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

class QButtonGroup;
class QDialog;
class QFont;
class QRadioButton;
class QWidget;

namespace potflow {

class CQtDialogWindow : public CDialogWindow {
public:
    // The window stays above `parent` (may be null) but is owned by this object: it goes when this
    // does. When the parent is destroyed first the window goes with it and every call does nothing.
    CQtDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler, QWidget* parent);
    ~CQtDialogWindow() override;
    CQtDialogWindow(const CQtDialogWindow&) = delete;
    CQtDialogWindow& operator=(const CQtDialogWindow&) = delete;

    void Show(bool show) override;
    bool IsVisible() const override;
    void SetFocus() override;
    void SetCaption(const std::string& caption) override;
    std::string GetCaption() const override;

    // Multi-line edits answer with CR LF between lines and accept LF, CR or CR LF.
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    bool GetCheck(int id) const override;
    void SetCheck(int id, bool checked) override;
    int GetRadio(int firstId) const override;
    void SetRadio(int firstId, int index) override;
    void ShowControl(int id, bool show) override;
    bool IsControlShown(int id) const override;
    void EnableControl(int id, bool enable) override;

    // The Qt widgets, for the program's own touches and for tests; null when absent.
    QDialog* Dialog() const;
    QWidget* Control(int id) const;

    // Dialog units to pixels for a font: the horizontal unit is a quarter of the average width
    // of the letters, the vertical an eighth of the character height.
    static QRect MapDialogRect(const QFont& font, int x, int y, int cx, int cy);
    static QFont DialogFont(const CDialogTemplate& dialogTemplate);

private:
    class CDialog;
    struct RadioGroup {
        int firstId = -1;
        std::vector<QRadioButton*> buttons;
        QButtonGroup* group = nullptr;
    };

    void Build(const CDialogTemplate& dialogTemplate);
    void Forward(int id);
    void OnEnter();
    void OnClose();
    const RadioGroup* FindGroup(int firstId) const;

    CDialogHandler& m_handler;
    QPointer<CDialog> m_dialog;
    std::map<int, QWidget*> m_controls; // children of m_dialog, valid while it lives
    std::map<int, ControlKind> m_kinds;
    std::map<int, std::string> m_staticTexts; // as given, before "&" processing
    std::vector<RadioGroup> m_radioGroups;
    int m_defaultId = IDOK;
    // The first text field in the template's order, where typing goes when the dialog comes up.
    QWidget* m_firstTextField = nullptr;

    friend class CDialog;
};

} // namespace potflow

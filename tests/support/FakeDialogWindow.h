#pragma once
// A dialog window without a screen: control state kept by id, as the template made it. Tests press
// buttons through Click, which hands the click to the dialog's logic like a real window would.

#include "platform/Dialog.h"

#include <map>
#include <string>

namespace potflow::test {

class CFakeDialogWindow : public CDialogWindow {
public:
    CFakeDialogWindow(const CDialogTemplate& dialogTemplate, CDialogHandler& handler);

    void Show(bool show) override { m_visible = show; }
    bool IsVisible() const override { return m_visible; }
    void SetFocus() override { ++m_focusCount; }
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    std::string GetCaption() const override { return m_caption; }
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override { m_controls[id].text = text; }
    bool GetCheck(int id) const override;
    void SetCheck(int id, bool checked) override { m_controls[id].checked = checked; }
    int GetRadio(int firstId) const override;
    void SetRadio(int firstId, int index) override;
    void ShowControl(int id, bool show) override { m_controls[id].shown = show; }
    bool IsControlShown(int id) const override;
    void EnableControl(int id, bool enable) override { m_controls[id].enabled = enable; }

    // Test controls.
    void Click(int id) { m_handler.OnButton(id); }
    void Close() { m_handler.OnClose(); }
    // Shown controls of the template in template order, as "id" strings; -1 controls are left out.
    bool HasControl(int id) const { return m_controls.count(id) != 0; }
    bool IsControlEnabled(int id) const;
    int FocusCount() const { return m_focusCount; }
    const CDialogTemplate& Template() const { return m_template; }

private:
    struct State {
        std::string text;
        bool checked = false;
        bool shown = true;
        bool enabled = true;
    };
    CDialogTemplate m_template;
    CDialogHandler& m_handler;
    mutable std::map<int, State> m_controls;
    std::string m_caption;
    bool m_visible = false;
    int m_focusCount = 0;
};

} // namespace potflow::test

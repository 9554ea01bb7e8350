#pragma once
// CDiagramPropertyDlg: the logic of an entity's modeless property dialog, the base of every property
// dialog. It edits one entity (not owned) and owns the live dialog window once it has been created
// from its template. The window it redraws and gives the focus back to is the one it was created for
// (the editor). Concrete dialogs supply their template, fill the controls in SetValues and write the
// values back on OK.

#include "platform/Dialog.h"

#include <memory>

namespace potflow {

class CDiagramEntity;
class CWnd;

class CDiagramPropertyDlg : public CDialogHandler {
public:
    explicit CDiagramPropertyDlg(CDiagramEntity* entity = nullptr);
    ~CDiagramPropertyDlg() override;
    CDiagramPropertyDlg(const CDiagramPropertyDlg&) = delete;
    CDiagramPropertyDlg& operator=(const CDiagramPropertyDlg&) = delete;

    // Creates the dialog window from the template through the shell, then remembers the parent as
    // the redraw window. False when the platform gives no window (nothing else changes then).
    virtual bool Create(unsigned templateId, CWnd* parent);
    virtual CWnd* GetRedrawWindow() const;
    virtual void SetRedrawWindow(CWnd* window);
    // Repaints the redraw window at once, when there is one.
    virtual void Redraw();
    // Fills the dialog values from the entity and shows them in the controls. The base has none.
    virtual void SetValues();

    // The template of the dialog's window. The base gives an empty dialog with that id; concrete
    // dialogs return their own controls.
    virtual CDialogTemplate GetTemplate(unsigned templateId) const;

    // CDialogHandler: OK and Cancel go to OnOK and OnCancel, the close box to OnClose.
    void OnButton(int id) override;
    void OnClose() override;

    CDiagramEntity* GetEntity() const { return m_entity; }
    void SetEntity(CDiagramEntity* entity) { m_entity = entity; }

    // Whether the window has been created yet.
    bool HasWindow() const { return m_window != nullptr; }
    CDialogWindow* GetWindow() const { return m_window.get(); }
    // Window conveniences; they do nothing before the window exists.
    void Show(bool show = true);
    void Hide() { Show(false); }
    bool IsVisible() const;
    void SetFocus();
    // Gives the keyboard focus back to the redraw window.
    void FocusRedrawWindow();

protected:
    // OK: Redraw, hide, focus back to the redraw window. Concrete dialogs write their values first.
    virtual void OnOK();
    // Cancel: hide without touching the entity, focus back to the redraw window.
    virtual void OnCancel();

private:
    CDiagramEntity* m_entity = nullptr;
    CWnd* m_redrawWindow = nullptr;
    std::unique_ptr<CDialogWindow> m_window;
};

} // namespace potflow

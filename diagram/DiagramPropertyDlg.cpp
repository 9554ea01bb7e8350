/*
 * Runs the modeless dialog around a window that exists only after a successful Create; until then
 * the window calls do nothing. Buttons arrive through OnButton, which leads to OnOK or OnCancel.
 * Closing in any way merely hides the window, so the same one can be shown again.
 */
#include "diagram/DiagramPropertyDlg.h"

#include "platform/Shell.h"
#include "platform/Window.h"

namespace potflow {

CDiagramPropertyDlg::CDiagramPropertyDlg(CDiagramEntity* entity) : m_entity(entity) {}

CDiagramPropertyDlg::~CDiagramPropertyDlg() = default;

bool CDiagramPropertyDlg::Create(unsigned templateId, CWnd* parent)
{
    // The new window is held locally first, so a failed creation leaves an earlier window and the
    // redraw window as they were.
    std::unique_ptr<CDialogWindow> window = Shell().CreateDialogWindow(GetTemplate(templateId), *this, parent);
    if (!window) return false;
    m_window = std::move(window);
    SetRedrawWindow(parent);
    return true;
}

CWnd* CDiagramPropertyDlg::GetRedrawWindow() const
{
    return m_redrawWindow;
}

void CDiagramPropertyDlg::SetRedrawWindow(CWnd* window)
{
    m_redrawWindow = window;
}

void CDiagramPropertyDlg::Redraw()
{
    if (m_redrawWindow) m_redrawWindow->RedrawWindow();
}

void CDiagramPropertyDlg::SetValues() {}

CDialogTemplate CDiagramPropertyDlg::GetTemplate(unsigned templateId) const
{
    CDialogTemplate dialogTemplate;
    dialogTemplate.id = templateId;
    dialogTemplate.caption = "Properties";
    return dialogTemplate;
}

void CDiagramPropertyDlg::OnButton(int id)
{
    // Other button ids are ignored here; a dialog with more buttons has to override this.
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDiagramPropertyDlg::OnClose()
{
    // Unlike OK and Cancel, this neither repaints nor moves the focus.
    Hide();
}

void CDiagramPropertyDlg::OnOK()
{
    Redraw();
    Hide();
    FocusRedrawWindow();
}

void CDiagramPropertyDlg::OnCancel()
{
    Hide();
    FocusRedrawWindow();
}

void CDiagramPropertyDlg::Show(bool show)
{
    if (m_window) m_window->Show(show);
}

bool CDiagramPropertyDlg::IsVisible() const
{
    return m_window && m_window->IsVisible();
}

void CDiagramPropertyDlg::SetFocus()
{
    if (m_window) m_window->SetFocus();
}

void CDiagramPropertyDlg::FocusRedrawWindow()
{
    if (m_redrawWindow) m_redrawWindow->SetFocus();
}

} // namespace potflow

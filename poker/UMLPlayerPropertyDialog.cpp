/*
 * Copies a player box's look, properties and four text fields into members and writes them back in
 * OnOK. The title has no field of its own: it is shown as the window caption and returned as it
 * was read. Colour and font picks are held in members until WriteEntityLook stores them at OK.
 */
#include "poker/UMLPlayerPropertyDialog.h"

#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityPlayer.h"

namespace potflow {

CUMLPlayerPropertyDialog::CUMLPlayerPropertyDialog(CUMLEntityPlayer& box) : CDiagramPropertyDlg(&box), m_box(box) {}

CDialogTemplate CUMLPlayerPropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_PLAYER_PROPERTIES);
}

void CUMLPlayerPropertyDialog::SetValues()
{
    m_title = m_box.GetTitle();
    m_backgroundColor = m_box.GetBackgroundColor();
    m_fontRecord = m_box.GetFontRecord();
    m_textColor = m_box.GetTextColor();
    m_properties = m_box.GetProperties();
    CDialogWindow* window = GetWindow();
    if (!window) return;
    window->SetCaption(m_title);
    // A hidden window gets its caption only; the four text members and their controls keep their
    // earlier contents, so SetValues has to run again once the window is visible.
    if (!window->IsVisible()) return;

    // The name is shown from the row OK writes it to, the first upper row, so that OK without a
    // change leaves every row as it was.
    m_name = m_box.PlayerName();
    m_position = m_box.Position();
    m_stack = m_box.Stack();
    m_range = m_box.Range();
    window->SetText(IDC_PLAYER_NAME, m_name);
    window->SetText(IDC_PLAYER_POSITION, m_position);
    window->SetText(IDC_PLAYER_STACK, m_stack);
    window->SetText(IDC_PLAYER_RANGE, m_range);
}

void CUMLPlayerPropertyDialog::OnButton(int id)
{
    switch (id) {
    case IDC_PROPERTY_COLOR:
        if (PickEntityBackground(m_box, m_backgroundColor)) Redraw();
        break;
    case IDC_PROPERTY_FONT:
        PickEntityFont(m_box, m_fontRecord, m_textColor);
        break;
    default:
        CDiagramPropertyDlg::OnButton(id);
        break;
    }
}

void CUMLPlayerPropertyDialog::OnOK()
{
    if (CDialogWindow* window = GetWindow()) {
        m_name = window->GetText(IDC_PLAYER_NAME);
        m_position = window->GetText(IDC_PLAYER_POSITION);
        m_stack = window->GetText(IDC_PLAYER_STACK);
        m_range = window->GetText(IDC_PLAYER_RANGE);
    }
    // Checked after the controls are read but before the first setter, so the box stays untouched.
    if (m_name.empty()) return;

    m_box.SetTitle(m_title);
    WriteEntityLook(m_box, m_backgroundColor, m_fontRecord, m_textColor);
    // The saved properties go back before the four setters; in the reverse order this older copy
    // would overwrite the rows they had just filled.
    m_box.GetProperties() = m_properties;
    m_box.SetPlayerName(m_name);
    m_box.SetPosition(m_position);
    m_box.SetStack(m_stack);
    m_box.SetRange(m_range);
    // Measuring comes after the font and the rows are set, so the box is sized for its new
    // content.
    m_box.UpdateMinimumSize();
    MarkDrawingModified(m_box);
    CDiagramPropertyDlg::OnOK();
}

} // namespace potflow

/*
 * Carries the values of a street or action box into the dialog's controls and back. SetValues
 * copies them into members and, in a visible window, picks from the title which of the two label
 * and edit pairs appear. OnOK derives the layout again from that stored title, reads the edits and
 * writes the values that belong to it, so SetValues has to run first.
 */
#include "poker/UMLElementPropertyDialog.h"

#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityElement.h"

namespace potflow {

CUMLElementPropertyDialog::CUMLElementPropertyDialog(CUMLEntityElement& box) : CDiagramPropertyDlg(&box), m_box(box)
{
}

CUMLElementPropertyDialog::Layout CUMLElementPropertyDialog::LayoutOf(const std::string& title)
{
    // A known kind outside the hand course falls back to Street just as an unknown title does,
    // whatever dialog its table entry names.
    const SBoxKind* kind = FindBoxKind(title);
    return kind && IsHandCourseKind(*kind) ? kind->dialog : Layout::Street;
}

CDialogTemplate CUMLElementPropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_ELEMENT_PROPERTIES);
}

void CUMLElementPropertyDialog::SetValues()
{
    m_title = m_box.GetTitle();
    m_backgroundColor = m_box.GetBackgroundColor();
    m_fontRecord = m_box.GetFontRecord();
    m_textColor = m_box.GetTextColor();
    m_properties = m_box.GetProperties();
    CDialogWindow* window = GetWindow();
    // The members above are filled even without a window; the two row values below are fetched
    // only for a visible one.
    if (!window) return;
    window->SetCaption(m_title);
    if (!window->IsVisible()) return;

    const Layout layout = LayoutOf(m_title);
    const bool first = layout != Layout::NoValue;
    const bool actor = HasActorRow();
    // CHECK with an actor row shows the second pair alone, BET with one shows both, and a street
    // shows both without needing an actor row.
    const bool second = layout == Layout::Street || actor;
    window->ShowControl(IDC_ELEMENT_FIRST_LABEL, first);
    window->ShowControl(IDC_ELEMENT_FIRST_VALUE, first);
    window->ShowControl(IDC_ELEMENT_SECOND_LABEL, second);
    window->ShowControl(IDC_ELEMENT_SECOND_VALUE, second);
    if (first) {
        window->SetText(IDC_ELEMENT_FIRST_LABEL, layout == Layout::Size ? "Size" : "Cards:");
        m_firstValue = layout == Layout::Size ? m_box.Size() : m_box.Cards();
        window->SetText(IDC_ELEMENT_FIRST_VALUE, m_firstValue);
    }
    if (!second) return;
    window->SetText(IDC_ELEMENT_SECOND_LABEL, layout == Layout::Street ? "Pot:" : "Actor:");
    m_secondValue = layout == Layout::Street ? m_box.Pot() : m_box.Actor();
    window->SetText(IDC_ELEMENT_SECOND_VALUE, m_secondValue);
}

bool CUMLElementPropertyDialog::HasActorRow() const
{
    // A street's second pair holds the pot, so a row named Actor does not count there.
    if (LayoutOf(m_title) == Layout::Street) return false;
    for (int i = 0; i < m_box.GetOperations().GetSize(); ++i)
        if (m_box.GetOperations().GetAt(i)->m_name == "Actor") return true;
    return false;
}

void CUMLElementPropertyDialog::OnButton(int id)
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

void CUMLElementPropertyDialog::OnOK()
{
    const Layout layout = LayoutOf(m_title);
    if (CDialogWindow* window = GetWindow()) {
        m_firstValue = window->GetText(IDC_ELEMENT_FIRST_VALUE);
        m_secondValue = window->GetText(IDC_ELEMENT_SECOND_VALUE);
    }
    m_box.SetTitle(m_title);
    WriteEntityLook(m_box, m_backgroundColor, m_fontRecord, m_textColor);
    m_box.GetProperties() = m_properties;
    // Only the values the kind shows are written: the hidden edits of a size or an action without
    // a value hold nothing of the box, and writing them would blank rows that a drawing or a header
    // import gave it.
    if (layout == Layout::Size) m_box.SetSize(m_firstValue);
    if (layout != Layout::Street && HasActorRow()) m_box.SetActor(m_secondValue);
    if (layout == Layout::Street) {
        m_box.SetCards(m_firstValue);
        m_box.SetPot(m_secondValue);
    }
    // Measured once the title, the look and the row values are in place, so that the minimum size
    // follows the new texts.
    m_box.UpdateMinimumSize();
    MarkDrawingModified(m_box);
    CDiagramPropertyDlg::OnOK();
}

} // namespace potflow

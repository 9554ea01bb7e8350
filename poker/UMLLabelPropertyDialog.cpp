/*
 * Loads a label's text and font into members, lets the font picker change the font members, and
 * writes them all to the label in OnOK. A cancelled picker leaves the members as they were. At OK
 * the text comes from the window if there is one, otherwise from the last SetValues.
 */
#include "poker/UMLLabelPropertyDialog.h"

#include "platform/Shell.h"
#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityLabel.h"

namespace potflow {

CUMLLabelPropertyDialog::CUMLLabelPropertyDialog(CUMLEntityLabel& label) : CDiagramPropertyDlg(&label), m_label(label)
{
}

CDialogTemplate CUMLLabelPropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_LABEL_PROPERTIES);
}

void CUMLLabelPropertyDialog::SetValues()
{
    m_text = m_label.GetTitle();
    m_faceName = m_label.GetFontName();
    m_pointSize = m_label.GetPointSize();
    m_bold = m_label.GetBold();
    m_italic = m_label.GetItalic();
    m_underline = m_label.GetUnderline();
    if (CDialogWindow* window = GetWindow()) window->SetText(IDC_REMARK_TEXT, m_text);
}

void CUMLLabelPropertyDialog::OnButton(int id)
{
    if (id == IDC_PROPERTY_FONT)
        PickFont();
    else
        CDiagramPropertyDlg::OnButton(id);
}

void CUMLLabelPropertyDialog::PickFont()
{
    // Sizes pass through the font helpers in tenths of a point: 12 goes in as 120, and on the way
    // back 125 becomes 12 by integer division.
    LOGFONT font = MakePointFont(m_pointSize * 10, m_faceName);
    font.lfItalic = m_italic ? 1 : 0;
    font.lfUnderline = m_underline ? 1 : 0;
    if (m_bold) font.lfWeight = FW_BOLD;
    // A label has no colour of its own: the picked one is not used.
    COLORREF color = 0;
    if (!Shell().PickFont(font, color)) return;
    m_faceName = font.lfFaceName;
    m_pointSize = GetPointSizeTenths(font) / 10;
    // Just a weight of exactly FW_BOLD (700) counts as bold; 600 or 900 gives false.
    m_bold = font.lfWeight == FW_BOLD;
    m_italic = font.lfItalic != 0;
    m_underline = font.lfUnderline != 0;
}

void CUMLLabelPropertyDialog::OnOK()
{
    if (CDialogWindow* window = GetWindow()) m_text = window->GetText(IDC_REMARK_TEXT);
    m_label.SetTitle(m_text);
    m_label.SetFontName(m_faceName);
    m_label.SetBold(m_bold);
    m_label.SetItalic(m_italic);
    m_label.SetUnderline(m_underline);
    // The sizes are compared before the setter runs, because afterwards they would be equal; the
    // measuring follows it so that it uses the new size.
    if (m_pointSize != m_label.GetPointSize()) {
        m_label.SetPointSize(m_pointSize);
        m_label.UpdateMinimumSize();
    }
    MarkDrawingModified(m_label);
    CDiagramPropertyDlg::OnOK();
}

} // namespace potflow

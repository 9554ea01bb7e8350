#include "poker/UMLNotePropertyDialog.h"

#include "platform/Shell.h"
#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityNote.h"

namespace potflow {

CUMLNotePropertyDialog::CUMLNotePropertyDialog(CUMLEntityNote& note) : CDiagramPropertyDlg(&note), m_note(note) {}

CDialogTemplate CUMLNotePropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_NOTE_PROPERTIES);
}

bool CUMLNotePropertyDialog::CanStorePicturePath(const std::string& path)
{
    // The path is a plain field of the line: a "," would split it into two fields, a carriage
    // return or line feed would end the line. ":" and ";" read back (a note's line is split at its
    // first ":" only, and only the final ";" ends it).
    return path.find_first_of(",\r\n") == std::string::npos;
}

void CUMLNotePropertyDialog::SetValues()
{
    m_text = m_note.GetTitle();
    m_picturePath = m_note.GetPicturePath();
    m_backgroundColor = m_note.GetBackgroundColor();
    m_fontRecord = m_note.GetFontRecord();
    m_textColor = m_note.GetTextColor();
    if (CDialogWindow* window = GetWindow()) window->SetText(IDC_REMARK_TEXT, m_text);
}

void CUMLNotePropertyDialog::OnButton(int id)
{
    switch (id) {
    case IDC_PROPERTY_FONT:
        PickEntityFont(m_note, m_fontRecord, m_textColor);
        break;
    case IDC_PROPERTY_COLOR:
        PickEntityBackground(m_note, m_backgroundColor);
        break;
    case IDC_NOTE_OPEN_PICTURE:
        PickPicture();
        break;
    default:
        CDiagramPropertyDlg::OnButton(id);
        break;
    }
}

void CUMLNotePropertyDialog::PickPicture()
{
    std::string path;
    if (!PickPictureFile(m_note, path)) return;
    if (!CanStorePicturePath(path)) {
        Shell().MessageBox(kUnstorablePathMessage, "Potflow", MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    m_picturePath = path;
}

void CUMLNotePropertyDialog::OnOK()
{
    if (CDialogWindow* window = GetWindow()) m_text = window->GetText(IDC_REMARK_TEXT);
    m_note.SetTitle(m_text);
    WriteEntityLook(m_note, m_backgroundColor, m_fontRecord, m_textColor);
    // The text takes the room the new font needs.
    m_note.UpdateMinimumSize();
    m_note.SetPicturePath(m_picturePath);
    MarkDrawingModified(m_note);
    CDiagramPropertyDlg::OnOK();
}

} // namespace potflow

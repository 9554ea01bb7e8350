/*
 * Edits a picture box through copies of its values: SetValues loads title, colour and face into
 * members, the buttons change those members, and OnOK writes them to the box once the text has
 * passed its checks. Without a window the same steps work on the members alone.
 */
#include "poker/UMLImagePropertyDialog.h"

#include "platform/Shell.h"
#include "poker/PropertyDialogPickers.h"
#include "poker/PropertyDialogTemplates.h"
#include "poker/UMLEntityImage.h"

namespace potflow {

namespace {

constexpr const char* kPathMark = "Path:";

} // namespace

// The box is held by reference, so it must outlive the dialog.
CUMLImagePropertyDialog::CUMLImagePropertyDialog(CUMLEntityImage& box) : CDiagramPropertyDlg(&box), m_box(box) {}

CDialogTemplate CUMLImagePropertyDialog::GetTemplate(unsigned /*templateId*/) const
{
    return GetPropertyDialogTemplate(IDD_IMAGE_PROPERTIES);
}

std::string CUMLImagePropertyDialog::MakePictureText(const std::string& path)
{
    return LastPathPart(path) + "     " + kPathMark + path;
}

bool CUMLImagePropertyDialog::GetPicturePath(const std::string& text, std::string& path)
{
    // In "a.png     Path:C:/a.png" the mark is found at 10 and is 5 long, so the path starts at
    // 15. When there is no mark, path keeps its old value.
    const std::size_t mark = text.find(kPathMark);
    if (mark == std::string::npos) return false;
    path = text.substr(mark + std::char_traits<char>::length(kPathMark));
    return true;
}

void CUMLImagePropertyDialog::SetValues()
{
    m_text = m_box.GetTitle();
    m_backgroundColor = m_box.GetBackgroundColor();
    m_faceName = m_box.GetFontName();
    if (CDialogWindow* window = GetWindow()) window->SetText(IDC_REMARK_TEXT, m_text);
}

void CUMLImagePropertyDialog::OnButton(int id)
{
    switch (id) {
    case IDC_IMAGE_OPEN_PICTURE:
        PickPicture();
        break;
    case IDC_PROPERTY_COLOR:
        PickEntityBackground(m_box, m_backgroundColor);
        break;
    default:
        CDiagramPropertyDlg::OnButton(id);
        break;
    }
}

void CUMLImagePropertyDialog::PickPicture()
{
    std::string path;
    if (!PickPictureFile(m_box, path)) return;
    m_text = MakePictureText(path);
    // OnOK reads the text back from the window, so a picked file kept only in m_text would be lost
    // there.
    if (CDialogWindow* window = GetWindow()) window->SetText(IDC_REMARK_TEXT, m_text);
}

void CUMLImagePropertyDialog::OnOK()
{
    if (CDialogWindow* window = GetWindow()) m_text = window->GetText(IDC_REMARK_TEXT);
    // Both checks come before the first setter, so a refused OK leaves the box unchanged and does
    // not reach the base OnOK.
    if (m_text.empty()) return;
    std::string path;
    if (!GetPicturePath(m_text, path) || !Shell().FileExists(path)) {
        Shell().MessageBox(kMissingFileMessage, "Potflow", MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    m_box.SetTitle(m_text);
    m_box.SetBackgroundColor(m_backgroundColor);
    m_box.SetFontName(m_faceName);
    MarkDrawingModified(m_box);
    CDiagramPropertyDlg::OnOK();
}

} // namespace potflow

#pragma once
// CUMLImagePropertyDialog: the property dialog of a picture box. Its text names a picture file as
// "<file name>     Path:<full path>"; Open Picture writes that text for a picked file, and OK accepts
// only a text whose path names an existing file or folder.

#include "diagram/DiagramPropertyDlg.h"
#include "platform/Color.h"

#include <string>

namespace potflow {

class CUMLEntityImage;

class CUMLImagePropertyDialog : public CDiagramPropertyDlg {
public:
    // The message shown when OK finds no file at the text's path.
    static constexpr const char* kMissingFileMessage = "Please, enter the correct image file!";

    explicit CUMLImagePropertyDialog(CUMLEntityImage& box);

    // Takes the values from the box and shows its text.
    void SetValues() override;
    // The picture box template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Open Picture and Color... change the dialog's values only; OK and Cancel as in the base.
    void OnButton(int id) override;

    // The text of a picture box for a file: its name, five spaces, "Path:" and the full path.
    static std::string MakePictureText(const std::string& path);
    // The path a picture text names: what follows its first "Path:"; false when it has none.
    static bool GetPicturePath(const std::string& text, std::string& path);

protected:
    // Refuses an empty text silently and a text without an existing file with a message; otherwise
    // writes text, colour and face into the box, redraws and hides.
    void OnOK() override;

private:
    void PickPicture();

    CUMLEntityImage& m_box;
    std::string m_text;
    std::string m_faceName;
    COLORREF m_backgroundColor = 0;
};

} // namespace potflow

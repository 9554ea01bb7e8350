#pragma once
// CUMLNotePropertyDialog: the property dialog of a note: its text, font, colours and the picture
// file it names. The picture path is written into the note's line as it is, so a path the line
// cannot carry (one with a comma, which splits the line's fields, or a line break, which ends the
// line) is refused with a message when it is picked.

#include "diagram/DiagramPropertyDlg.h"
#include "platform/Color.h"
#include "platform/LogFont.h"

#include <string>

namespace potflow {

class CUMLEntityNote;

class CUMLNotePropertyDialog : public CDiagramPropertyDlg {
public:
    // The message shown when a picked picture path cannot be stored with the note.
    static constexpr const char* kUnstorablePathMessage =
        "The picture cannot be linked to the note: its path contains a comma or a line break, which "
        "the drawing file cannot keep. Please rename the file or its folder, or choose another picture.";

    explicit CUMLNotePropertyDialog(CUMLEntityNote& note);

    // Takes the values from the note and shows its text.
    void SetValues() override;
    // The note template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Font..., Color... and Open Picture change the dialog's values only; OK and Cancel as in the
    // base.
    void OnButton(int id) override;

    // True when a picture path reads back from the note's line as it was written.
    static bool CanStorePicturePath(const std::string& path);

    // The picture path the dialog holds (the note's until a picture is picked).
    const std::string& GetPicturePath() const { return m_picturePath; }

protected:
    // Writes text, colours, font and picture path into the note, redraws and hides.
    void OnOK() override;

private:
    void PickPicture();

    CUMLEntityNote& m_note;
    std::string m_text;
    std::string m_picturePath;
    COLORREF m_backgroundColor = 0;
    LOGFONT m_fontRecord;
    COLORREF m_textColor = 0;
};

} // namespace potflow

#pragma once
// CUMLLabelPropertyDialog: the property dialog of a label: its text and its font, given as a face,
// a point size and the bold, italic and underline flags.

#include "diagram/DiagramPropertyDlg.h"

#include <string>

namespace potflow {

class CUMLEntityLabel;

class CUMLLabelPropertyDialog : public CDiagramPropertyDlg {
public:
    explicit CUMLLabelPropertyDialog(CUMLEntityLabel& label);

    // Takes the values from the label and shows its text.
    void SetValues() override;
    // The label template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Font... opens the font picker on the dialog's font; OK and Cancel as in the base.
    void OnButton(int id) override;

protected:
    // Writes text and font into the label (a new point size makes it measure itself again),
    // redraws and hides.
    void OnOK() override;

private:
    void PickFont();

    CUMLEntityLabel& m_label;
    std::string m_text;
    std::string m_faceName;
    int m_pointSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};

} // namespace potflow

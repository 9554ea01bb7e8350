#pragma once
// CUMLPlayerPropertyDialog: the property dialog of a player box: the player's name, position,
// stack in big blinds and range, and the Color and Font buttons. A player needs a name: OK with an
// empty name leaves the dialog open and changes nothing.

#include "diagram/DiagramPropertyDlg.h"
#include "platform/Color.h"
#include "platform/LogFont.h"
#include "poker/PropertyContainer.h"

#include <string>

namespace potflow {

class CUMLEntityPlayer;

class CUMLPlayerPropertyDialog : public CDiagramPropertyDlg {
public:
    explicit CUMLPlayerPropertyDialog(CUMLEntityPlayer& box);

    // Takes the values from the box and, while the window is shown, shows them.
    void SetValues() override;
    // The player template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Color and Font open the pickers; OK and Cancel as in the base.
    void OnButton(int id) override;

protected:
    // Writes the name into the first upper row and position, stack and range into the first three
    // lower rows (those the box has), grows the box to its content, redraws and hides.
    void OnOK() override;

private:
    CUMLEntityPlayer& m_box;
    std::string m_title;
    COLORREF m_backgroundColor = 0;
    LOGFONT m_fontRecord;
    COLORREF m_textColor = 0;
    CPropertyContainer m_properties;
    std::string m_name;
    std::string m_position;
    std::string m_stack;
    std::string m_range;
};

} // namespace potflow

#pragma once
// CUMLElementPropertyDialog: the property dialog of a street or action box. A street shows its
// cards and its pot, BET, CALL and RAISE their size, every action box with an actor row its actor,
// besides the Color and Font buttons. The dialog keeps what it edits in its own values while it is open and writes them into
// the box only on OK.

#include "diagram/DiagramPropertyDlg.h"
#include "platform/Color.h"
#include "platform/LogFont.h"
#include "poker/BoxKind.h"
#include "poker/PropertyContainer.h"

#include <string>

namespace potflow {

class CUMLEntityElement;

class CUMLElementPropertyDialog : public CDiagramPropertyDlg {
public:
    explicit CUMLElementPropertyDialog(CUMLEntityElement& box);

    // Takes the values from the box; while the window is shown, lays the controls out for the kind
    // of box and shows the values in them.
    void SetValues() override;
    // The street and action template, whatever the id.
    CDialogTemplate GetTemplate(unsigned templateId) const override;
    // Color and Font open the pickers; OK and Cancel as in the base.
    void OnButton(int id) override;

    // What the controls show for a kind of box, as the kind table says: no value (CHECK, FOLD), a
    // size (BET, CALL, RAISE) or the cards and the pot (the streets, and any title that is no
    // street or action kind).
    using Layout = BoxDialogLayout;
    static Layout LayoutOf(const std::string& title);

protected:
    // Writes the values into the box, grows it to its content, redraws and hides.
    void OnOK() override;

private:
    // Whether the box is an action with an actor row (boxes drawn before the row have none).
    bool HasActorRow() const;

    CUMLEntityElement& m_box;
    std::string m_title;
    COLORREF m_backgroundColor = 0;
    LOGFONT m_fontRecord;
    COLORREF m_textColor = 0;
    CPropertyContainer m_properties;
    std::string m_firstValue;
    std::string m_secondValue;
};

} // namespace potflow

#pragma once
// CUMLEntityElement: the one class behind the nine boxes that tell the course of a hand. The street
// boxes PREFLOP, FLOP, TURN and RIVER show the board cards (first upper row, "Cards") and the pot
// (first lower row, "Pot"); the action boxes BET, CALL and RAISE show a size (first upper row,
// "Size"); CHECK and FOLD have no rows. The kind of a box is nothing but its title.
//
// The box is a titled card: an optional stereotype, the title, its property list, a separator, the
// upper rows, a second separator, the lower rows. Its texts are drawn in its own font and colour.

#include "diagram/DiagramPropertyDlg.h"
#include "poker/RowBox.h"

#include <memory>
#include <string>

namespace potflow {

// The background colours the insert commands give new boxes.
constexpr COLORREF STREET_BOX_COLOR = 0x008AFFBC;
constexpr COLORREF ACTION_BOX_COLOR = 0x008AF4FD;

class CUMLEntityElement : public CRowBox {
public:
    // The dialog template of the street and action property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 339;

    CUMLEntityElement();
    ~CUMLEntityElement() override;

    // ---- Overrides ---------------------------------------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityElement); }
    // The domain copy; then, from another street or action box, stereotype, font, text colour and a
    // copy of every row and property.
    void CopyFrom(const CDiagramEntity& source) override;
    // Reads a whole "uml_element" line. A refused line leaves the box as it was.
    bool FromString(const std::string& line) override;
    // The common fields, the box fields and rows, then the font description and the text colour.
    std::string GetString() const override;
    // ID_ENTITY_IMPORT rebuilds the rows from a C++ header the user picks; the rest goes to the base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const override;

    // ---- Own operations ----------------------------------------------------------------------

    // Deletes the rows and properties and rebuilds them from the class declared in a header file.
    // False (and nothing changed) when the file cannot be read.
    bool ImportHeader(const std::string& path);

    // The values of the kind's rows: a street's board cards (first upper row) and pot (first lower
    // row), an action's size (first upper row). "" when the box has no such row; setting writes
    // only a row that is there. An abstract box (see IsAbstract) draws its title not bold.
    std::string Cards() const { return GetUpperValue(0); }
    void SetCards(const std::string& cards) { SetUpperValue(0, cards); }
    std::string Pot() const { return GetLowerValue(0); }
    void SetPot(const std::string& pot) { SetLowerValue(0, pot); }
    std::string Size() const { return GetUpperValue(0); }
    void SetSize(const std::string& size) { SetUpperValue(0, size); }

    // The street and action property dialog, owned by the box; it becomes the entity's property
    // dialog. Its window is destroyed with the box.
    void SetElementPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetElementPropertyDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
};

} // namespace potflow

#pragma once
// CUMLEntityElement: the one class behind the nine boxes that tell the course of a hand. The street
// boxes PREFLOP, FLOP, TURN and RIVER show the board cards (first upper row, "Cards") and the pot
// (first lower row, "Pot"), then the stacks ("Stacks"), and an imported PREFLOP the posts ("Posts"); the
// action boxes BET, CALL and RAISE show a size (first upper row, "Size"); every action box shows
// its actor ("Actor") and, but for FOLD, what the actor has behind ("Behind"). The kind of a box
// is nothing but its title.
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
    // Rows found by their names, since boxes drawn before had none of them: an action's actor
    // ("BTN", a name, or the players of a run of folds) and what the actor has behind after it; a
    // street's effective stack and stack-to-pot ratio at its start, and PREFLOP's posts.
    std::string Actor() const { return GetLowerValue(std::string("Actor")); }
    void SetActor(const std::string& actor) { SetLowerValue(std::string("Actor"), actor); }
    std::string Behind() const { return GetLowerValue(std::string("Behind")); }
    void SetBehind(const std::string& behind) { SetLowerValue(std::string("Behind"), behind); }
    std::string Stacks() const { return GetLowerValue(std::string("Stacks")); }
    void SetStacks(const std::string& stacks) { SetLowerValue(std::string("Stacks"), stacks); }
    std::string Posts() const { return GetLowerValue(std::string("Posts")); }
    void SetPosts(const std::string& posts) { SetLowerValue(std::string("Posts"), posts); }

    // The street and action property dialog, owned by the box; it becomes the entity's property
    // dialog. Its window is destroyed with the box.
    void SetElementPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetElementPropertyDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
};

} // namespace potflow

#pragma once
// CUMLEntityPlayer: the box of one player at the table. Under the title "PLAYER" it shows the
// player's name (first upper row, "Name") and the position, the stack in big blinds and the range
// (first three lower rows, "Position", "Stack", "Range"). It is laid out, sized and copied like the
// street and action boxes, but always draws in fixed fonts and black, and its line ends after the
// rows: a player box keeps no font of its own.

#include "diagram/DiagramPropertyDlg.h"
#include "poker/RowBox.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityPlayer : public CRowBox {
public:
    // The dialog template of the player property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 337;

    CUMLEntityPlayer();
    ~CUMLEntityPlayer() override;

    // ---- Overrides ---------------------------------------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityPlayer); }
    // The domain copy; then, from another player box, stereotype, font, text colour and a copy of
    // every row and property.
    void CopyFrom(const CDiagramEntity& source) override;
    // Reads a whole "uml_player" line; tokens after the rows are ignored. A refused line leaves the
    // box as it was.
    bool FromString(const std::string& line) override;
    // The common fields, the box fields and the rows.
    std::string GetString() const override;
    // ID_ENTITY_IMPORT shows the header file dialog and reads nothing: true when the user confirmed
    // it. The rest goes to the base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const override;

    // ---- Own operations ----------------------------------------------------------------------

    // The values of the player's rows: the name (first upper row), the position, the stack in big
    // blinds and the range (first three lower rows). "" when the box has no such row; setting
    // writes only a row that is there. An abstract box (see IsAbstract) draws its title italic.
    std::string PlayerName() const { return GetUpperValue(0); }
    void SetPlayerName(const std::string& name) { SetUpperValue(0, name); }
    std::string Position() const { return GetLowerValue(0); }
    void SetPosition(const std::string& position) { SetLowerValue(0, position); }
    std::string Stack() const { return GetLowerValue(1); }
    void SetStack(const std::string& stack) { SetLowerValue(1, stack); }
    std::string Range() const { return GetLowerValue(2); }
    // A range in the notation grows the box to show its grid below the rows.
    void SetRange(const std::string& range);
    // Where the grid of the range is drawn in the box drawn at `rect` (client units at the box's
    // zoom): below the rows, scaled down to the room there; empty when the range is not the
    // notation or the box has too little room, and the range is text alone.
    CRect GetRangeGridRect(CRect rect) const;
    // Where the Range row is drawn, when the rows above it take a line each.
    CRect GetRangeRowRect(CRect rect) const;
    static constexpr int kRangeGridMargin = 4;
    // Known hole cards (shown, listed at a muck, or the hero's) and the hand they made at the
    // showdown, by row name: boxes drawn before have neither row.
    std::string Cards() const { return GetLowerValue(std::string("Cards")); }
    void SetCards(const std::string& cards) { SetLowerValue(std::string("Cards"), cards); }
    std::string MadeHand() const { return GetLowerValue(std::string("Hand")); }
    void SetMadeHand(const std::string& hand) { SetLowerValue(std::string("Hand"), hand); }

    // The player property dialog, owned by the box; it becomes the entity's property dialog.
    void SetPlayerPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetPlayerPropertyDialog() const { return m_dialog.get(); }

private:
    CRect RangeGridPlace(CRect rect, double& scale) const;

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
};

} // namespace potflow

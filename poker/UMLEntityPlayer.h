#pragma once
// CUMLEntityPlayer: the box of one player at the table. Under the title "PLAYER" it shows the
// player's name (first upper row, "Name") and the position, the stack in big blinds and the range
// (first three lower rows, "Position", "Stack", "Range"). It is laid out, sized and copied like the
// street and action boxes, but always draws in fixed fonts and black, and its line ends after the
// rows: a player box keeps no font of its own.

#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"
#include "poker/BoxRowSet.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityPlayer : public CUMLEntity {
public:
    // The dialog template of the player property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 337;

    CUMLEntityPlayer();
    ~CUMLEntityPlayer() override;

    // ---- Overrides ---------------------------------------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The domain copy; then, from another player box, stereotype, font, text colour and a copy of
    // every row and property.
    void CopyFrom(const CDiagramEntity& source) override;
    // Reads a whole "uml_player" line; tokens after the rows are ignored. A refused line leaves the
    // box as it was.
    bool FromString(const std::string& line) override;
    // The common fields, the box fields and the rows.
    std::string GetString() const override;
    // EXPORT_HTML: GetHTMLFragment(); "" for every other format.
    std::string Export(unsigned format = 0) const override;
    // ID_ENTITY_IMPORT shows the header file dialog and reads nothing: true when the user confirmed
    // it. The rest goes to the base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    // The "Import..." menu.
    void ShowContextMenu(CPoint screenPoint, CWnd* parent) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const override;
    // Trims the title and removes every carriage return, line feed and space.
    void SetTitle(const std::string& title) override;
    void UpdateMinimumSize() override;

    // ---- Own operations ----------------------------------------------------------------------

    // TRUE for the stereotype "abstract" or a lower row flagged abstract: the title is then italic.
    bool IsAbstract() const;
    int GetVisibleAttributeCount() const;
    int GetVisibleOperationCount() const;

    // The box on the web page: the title part, the upper rows and the lower rows (EXPORT_HTML).
    virtual std::string GetHTMLFragment() const;
    // The rows as page text for mode 2 (EXPORT_HTML); "" for every other mode.
    virtual std::string GetOperationsText(int mode) const;
    virtual std::string GetAttributesText(int mode) const;

    const CAttributeContainer& GetAttributes() const { return m_rows.GetAttributes(); }
    CAttributeContainer& GetAttributes() { return m_rows.GetAttributes(); }
    const COperationContainer& GetOperations() const { return m_rows.GetOperations(); }
    COperationContainer& GetOperations() { return m_rows.GetOperations(); }
    const CPropertyContainer& GetProperties() const { return m_rows.GetProperties(); }
    CPropertyContainer& GetProperties() { return m_rows.GetProperties(); }
    // Adding calls UpdateMinimumSize.
    void AddAttribute(std::unique_ptr<CAttribute> attribute);
    void AddOperation(std::unique_ptr<COperation> operation);
    void AddProperty(std::unique_ptr<CProperty> property);
    void ClearRows();

    // The player property dialog, owned by the box; it becomes the entity's property dialog.
    void SetPlayerPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetPlayerPropertyDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CDiagramPropertyDlg> m_dialog;
    CBoxRowSet m_rows;
};

} // namespace potflow

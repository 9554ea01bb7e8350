#pragma once
// CRowBox: a box with row sections, the base of the street and action box, the player box and the
// class box. It owns the rows (upper rows, lower rows and the property list) and answers what every
// such box answers alike: the rows and their counts, adding and clearing them, whether the box is
// abstract, its cleaned title, its minimum size and its "Import..." menu. Reading, writing, drawing
// and copying stay with each box, since their lines and looks differ.

#include "domain/UMLEntity.h"
#include "poker/BoxRowSet.h"

#include <memory>
#include <string>

namespace potflow {

class CTextMeasurer;

class CRowBox : public CUMLEntity {
public:
    ~CRowBox() override;

    // The rows too.
    bool HasSameStateAs(const CDiagramEntity& other) const override;

    // The "Import..." menu.
    void ShowContextMenu(CPoint screenPoint, CWnd* parent) override;
    // Trims the title and removes every carriage return, line feed and space: a kind is one word.
    // Then the size follows it.
    void SetTitle(const std::string& title) override;
    // Room for the title, every line and the links' attach offsets, snapped to the grid; the box
    // grows to it.
    void UpdateMinimumSize() override;
    // A new width wraps long rows differently, so the height they need is measured again.
    void SetRect(double left, double top, double right, double bottom) override;
    using CUMLEntity::SetRect;
    // EXPORT_HTML: GetHTMLFragment(); "" for every other format (this program generates no code).
    std::string Export(unsigned format = 0) const override;

    // The box on the web page: the title part, the upper rows and the lower rows (EXPORT_HTML).
    virtual std::string GetHTMLFragment() const;
    // The rows as page text for mode 2 (EXPORT_HTML); "" for every other mode.
    virtual std::string GetOperationsText(int mode) const;
    virtual std::string GetAttributesText(int mode) const;

    // The width at which the title and every row fit on one line, as the measurer measures them.
    int GetFitWidth(const CTextMeasurer& measurer) const;

    // TRUE for the stereotype "abstract" or a lower row flagged abstract.
    bool IsAbstract() const;
    // Rows a section shows (the "..." line not counted): none when the section is hidden, only the
    // public ones when the box shows only public rows, else all.
    int GetVisibleAttributeCount() const;
    int GetVisibleOperationCount() const;

    // The rows and the property list. Adding calls UpdateMinimumSize.
    const CAttributeContainer& GetAttributes() const { return m_rows.GetAttributes(); }
    CAttributeContainer& GetAttributes() { return m_rows.GetAttributes(); }
    const COperationContainer& GetOperations() const { return m_rows.GetOperations(); }
    COperationContainer& GetOperations() { return m_rows.GetOperations(); }
    const CPropertyContainer& GetProperties() const { return m_rows.GetProperties(); }
    CPropertyContainer& GetProperties() { return m_rows.GetProperties(); }
    void AddAttribute(std::unique_ptr<CAttribute> attribute);
    void AddOperation(std::unique_ptr<COperation> operation);
    void AddProperty(std::unique_ptr<CProperty> property);
    // Deletes every row and property.
    void ClearRows();

protected:
    CRowBox() = default;

    // The value of upper row `index` (its type) or lower row `index` (its return type); "" when the
    // box has fewer rows. Setting writes only a row that is there: a box never grows a row from a
    // value.
    std::string GetUpperValue(int index) const;
    void SetUpperValue(int index, const std::string& value);
    std::string GetLowerValue(int index) const;
    void SetLowerValue(int index, const std::string& value);
    // The value of the lower row of that name; "" when the box has none (a box drawn before the
    // kind had the row). Setting writes only a row that is there.
    std::string GetLowerValue(const std::string& name) const;
    void SetLowerValue(const std::string& name, const std::string& value);

    // Each box reads, writes and copies its rows in its own line.
    CBoxRowSet m_rows;
};

} // namespace potflow

#pragma once
// CUMLEntityClass: the class box of a class-model design, type word "uml_class". It is laid out like
// a street or action box: a title (the property list under it), a separator, the upper rows
// (attributes), a second separator, the lower rows (operations). No command creates one; it comes
// from a document that holds its line and is then copied, moved, linked and removed like any other
// box.

#include "domain/UMLEntity.h"
#include "poker/BoxRowSet.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityClass : public CUMLEntity {
public:
    static constexpr unsigned kPropertyDialogTemplate = 319;
    static constexpr CSize kDefaultSize{85, 64};
    static constexpr COLORREF kBackgroundColor = 0x00D9FFFF;

    CUMLEntityClass();
    ~CUMLEntityClass() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // The domain copy; from another class or template box also its stereotype, rows and properties.
    void CopyFrom(const CDiagramEntity& source) override;
    // A "uml_class" line: the common fields, eight leading fields, then the rows the counts name.
    // A refused line leaves the box as it was, rows included.
    bool FromString(const std::string& line) override;
    std::string GetString() const override;
    // EXPORT_HTML: GetHTMLFragment(); "" for every other format (this program generates no code).
    std::string Export(unsigned format = 0) const override;
    // "Import..." is offered but reads nothing: this program has no header import. Every other
    // command goes to the entity base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    // "Import...", then the entity commands.
    void ShowContextMenu(CPoint screenPoint, CWnd* parent) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // Trimmed, with every carriage return, line feed and blank removed; then the size follows it.
    void SetTitle(const std::string& title) override;
    // The smallest size that shows the title, the rows, the stereotype and the properties and keeps
    // every attached link end on the box; the box grows to it.
    void UpdateMinimumSize() override;

    // True when the stereotype is "abstract" or a lower row is abstract.
    bool IsAbstract() const;
    // The rows Draw shows in each section: none when the section is hidden, only the public ones
    // when the box shows only public rows, else all.
    int GetVisibleAttributeCount() const;
    int GetVisibleOperationCount() const;

    // The box on the web page: the title part, the upper rows and the lower rows.
    virtual std::string GetHTMLFragment() const;
    // The rows as page text for mode 2 (EXPORT_HTML); "" for every other mode.
    virtual std::string GetOperationsText(int mode) const;
    virtual std::string GetAttributesText(int mode) const;

    CAttributeContainer& GetAttributes() { return m_rows.GetAttributes(); }
    const CAttributeContainer& GetAttributes() const { return m_rows.GetAttributes(); }
    COperationContainer& GetOperations() { return m_rows.GetOperations(); }
    const COperationContainer& GetOperations() const { return m_rows.GetOperations(); }
    CPropertyContainer& GetProperties() { return m_rows.GetProperties(); }
    const CPropertyContainer& GetProperties() const { return m_rows.GetProperties(); }

protected:
    // Deletes every row and property.
    void ClearRows();
    // The line without its final ";". With a parameter (the template box) the escaped parameter
    // stands between the display flags and the row counts.
    std::string WriteLine(const std::string* parameter) const;
    // Reads a line of this box's own type. With a parameter the line carries one (the template
    // box) and it is stored there.
    bool ReadLine(const std::string& line, std::string* parameter);

private:
    CBoxRowSet m_rows;
};

} // namespace potflow

#pragma once
// CUMLEntityClass: the class box of a class-model design, type word "uml_class". It is laid out like
// a street or action box: a title (the property list under it), a separator, the upper rows
// (attributes), a second separator, the lower rows (operations). No command creates one; it comes
// from a document that holds its line and is then copied, moved, linked and removed like any other
// box.

#include "poker/RowBox.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityClass : public CRowBox {
public:
    static constexpr unsigned kPropertyDialogTemplate = 319;
    static constexpr CSize kDefaultSize{85, 64};
    static constexpr COLORREF kBackgroundColor = 0x00D9FFFF;

    CUMLEntityClass();
    ~CUMLEntityClass() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityClass); }
    // The domain copy; from another class or template box also its stereotype, rows and properties.
    void CopyFrom(const CDiagramEntity& source) override;
    // A "uml_class" line: the common fields, eight leading fields, then the rows the counts name.
    // A refused line leaves the box as it was, rows included.
    bool FromString(const std::string& line) override;
    std::string GetString() const override;
    // "Import..." is offered but reads nothing: this program has no header import. Every other
    // command goes to the entity base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;

protected:
    // The line without its final ";". With a parameter (the template box) the escaped parameter
    // stands between the display flags and the row counts.
    std::string WriteLine(const std::string* parameter) const;
    // Reads a line of this box's own type. With a parameter the line carries one (the template
    // box) and it is stored there.
    bool ReadLine(const std::string& line, std::string* parameter);
};

} // namespace potflow

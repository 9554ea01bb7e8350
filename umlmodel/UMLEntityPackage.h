#pragma once
// CUMLEntityPackage: a package of a class-model design, type word "uml_package", drawn as a folder
// with a tab. Entities whose package field holds the package's unique name belong to it; the editor
// shows one package level at a time and "Open" goes down into a package.

#include "domain/UMLEntity.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityPackage : public CUMLEntity {
public:
    static constexpr unsigned kPropertyDialogTemplate = 310;
    static constexpr CSize kDefaultSize{112, 80};
    static constexpr COLORREF kBackgroundColor = 0x00FFDDDD;

    CUMLEntityPackage();
    ~CUMLEntityPackage() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityPackage); }
    // EXPORT_HTML: the tab and the body with the title; "" for every other format.
    std::string Export(unsigned format = 0) const override;
    // "Open", then the entity commands.
    void ShowContextMenu(CPoint screenPoint, CWnd* parent) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // Trimmed, with every carriage return, line feed and blank removed; then the size follows it.
    void SetTitle(const std::string& title) override;
    // The middles of the left, right and bottom sides; the top attach point is the middle of the tab.
    CPoint GetAttachPoint(int side) const override;
    // Wide enough for the title and for every vertical link attached to the box; 80 high.
    void UpdateMinimumSize() override;
    bool IsPackage() const override { return true; }
};

} // namespace potflow

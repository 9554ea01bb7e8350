#pragma once
// CUMLEntityInterface: an interface of a class-model design, type word "uml_interface". A circle of
// fixed size with its title above it; links attach only at the middles of its sides.

#include "domain/UMLEntity.h"

#include <memory>

namespace potflow {

class CUMLEntityInterface : public CUMLEntity {
public:
    static constexpr unsigned kPropertyDialogTemplate = 324;
    static constexpr CSize kDefaultSize{32, 32};
    static constexpr COLORREF kBackgroundColor = 0x00D9FFFF;

    CUMLEntityInterface();
    ~CUMLEntityInterface() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    // No fields of its own: the base comparison covers its whole state.
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityInterface); }
    // EXPORT_HTML: the interface picture in the box's colour with the title above it; "" for every
    // other format.
    std::string Export(unsigned format = 0) const override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    // The move cursor over the body, the arrow everywhere else: the circle cannot be resized.
    CursorId GetCursor(int hitCode) const override;
    // Markers at the four corners only.
    void DrawSelectionMarkers(CDrawingSurface& dc, CRect rect) override;
    // The last of left, top, right, bottom whose attach marker square holds the point, or 0.
    int FindAttachSide(CPoint point) const override;
};

} // namespace potflow

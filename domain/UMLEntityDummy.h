#pragma once
// CUMLEntityDummy: the placeholder the domain container hands out instead of an entity that belongs
// to another package than the one shown. It stands nowhere, cannot be selected, is never hit, never
// attaches a link, draws nothing and is never written or removed.

#include "domain/UMLEntity.h"

#include <memory>

namespace potflow {

class CUMLEntityDummy : public CUMLEntity {
public:
    CUMLEntityDummy();
    ~CUMLEntityDummy() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    void Select(bool selected) override;
    bool IsSelected() const override;
    bool IntersectsRect(CRect rect) const override;
    int GetHitCode(CPoint point, CRect rect) const override;
    int GetHitCode(CPoint point) const override;
    int FindAttachSide(CPoint point) const override;
    // No command reaches anything through the placeholder.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    void Draw(CDrawingSurface& dc, CRect rect) override;
    void DrawSelectionMarkers(CDrawingSurface& dc, CRect rect) override;
};

} // namespace potflow

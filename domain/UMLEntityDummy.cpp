/*
 * Overrides selection, hit testing, commands and drawing with empty bodies or fixed negative
 * answers, so the object stays inert whatever state its base class holds.
 */
#include "domain/UMLEntityDummy.h"

namespace potflow {

CUMLEntityDummy::CUMLEntityDummy()
{
    SetType("uml_dummy");
    SetConstraints(CSize(0, 0), CSize(0, 0));
    SetRect(0, 0, 0, 0);
}

CUMLEntityDummy::~CUMLEntityDummy() = default;

std::unique_ptr<CDiagramEntity> CUMLEntityDummy::Clone() const
{
    // The copy must be of this class too, because the inertness lies in the overrides, not in
    // copied state.
    auto clone = std::make_unique<CUMLEntityDummy>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityDummy::Select(bool /*selected*/)
{
}

bool CUMLEntityDummy::IsSelected() const
{
    return false;
}

bool CUMLEntityDummy::IntersectsRect(CRect /*rect*/) const
{
    return false;
}

int CUMLEntityDummy::GetHitCode(CPoint /*point*/, CRect /*rect*/) const
{
    return HIT_NONE;
}

int CUMLEntityDummy::GetHitCode(CPoint /*point*/) const
{
    return HIT_NONE;
}

int CUMLEntityDummy::FindAttachSide(CPoint /*point*/) const
{
    // Zero means no side, as when a point misses both end marks of a CUMLLineSegment.
    return 0;
}

bool CUMLEntityDummy::HandleCommand(unsigned /*command*/, CDiagramEntity* /*sender*/, CWnd* /*from*/)
{
    // Returns without passing the command on to CUMLEntity, as CUMLLineSegment does.
    return false;
}

void CUMLEntityDummy::Draw(CDrawingSurface& /*dc*/, CRect /*rect*/)
{
}

void CUMLEntityDummy::DrawSelectionMarkers(CDrawingSurface& /*dc*/, CRect /*rect*/)
{
}

} // namespace potflow

/*
 * Draws a filled circle with a bold title above it, and limits how it can be grabbed and linked.
 * The constructor fixes the size, and the cursor and the corner markers follow from that. The
 * title lies outside the rectangle passed to Draw and may be wider than it.
 */
#include "umlmodel/UMLEntityInterface.h"

#include "platform/DrawingSurface.h"
#include "poker/BoxSizing.h"
#include "umlmodel/UMLBoxDrawing.h"

namespace potflow {

using umlbox::Scaled;

CUMLEntityInterface::CUMLEntityInterface()
{
    SetType("uml_interface");
    SetDefaultSize(kDefaultSize);
    // Equal minimum and maximum: the circle can be moved but never resized.
    SetConstraints(kDefaultSize, kDefaultSize);
    SetBackgroundColor(kBackgroundColor);
    SetPropertyDialog(nullptr, kPropertyDialogTemplate);
}

CUMLEntityInterface::~CUMLEntityInterface() = default;

std::unique_ptr<CDiagramEntity> CUMLEntityInterface::Clone() const
{
    auto clone = std::make_unique<CUMLEntityInterface>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityInterface::Draw(CDrawingSurface& dc, CRect rect)
{
    const double zoom = GetZoom();
    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::Solid(GetBackgroundColor()));
    dc.Ellipse(rect);

    if (!GetTitle().empty()) {
        const int previousMode = dc.SetBkMode(TRANSPARENT);
        // Selected before the width is taken below, since GetTextExtent measures in the current
        // font.
        const LOGFONT previousFont = dc.SelectFont(MakeFont(GetFontName(), -Scaled(12, zoom), FW_BOLD));
        // The title stands above the circle, widened where it is wider than the circle.
        CRect text(rect.left, rect.top - Scaled(14, zoom), rect.right, rect.top);
        // How far the title and a marker width on each side exceed the circle. For a circle 32
        // wide, a title of 60 and a scaled marker of 8 it is 44, so each side grows by 22 and the
        // text area is 76 wide. A negative result leaves the area as wide as the circle.
        const int excess =
            (rect.left - rect.right) + dc.GetTextExtent(GetTitle()).cx + 2 * Scaled(GetMarkerSize().cx, zoom);
        if (excess > 0) text.InflateRect(excess / 2, 0);
        dc.DrawText(GetTitle(), text, DT_CENTER | DT_SINGLELINE);
        dc.SelectFont(previousFont);
        dc.SetBkMode(previousMode);
    }

    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::White());
}

CursorId CUMLEntityInterface::GetCursor(int hitCode) const
{
    return hitCode == HIT_BODY ? CursorId::SizeAll : CursorId::Arrow;
}

void CUMLEntityInterface::DrawSelectionMarkers(CDrawingSurface& dc, CRect rect)
{
    dc.SelectBrush(CBrush::Black());
    for (int code : {HIT_TOP_LEFT, HIT_TOP_RIGHT, HIT_BOTTOM_LEFT, HIT_BOTTOM_RIGHT})
        dc.Rectangle(GetMarkerRect(static_cast<unsigned>(code), rect));
}

int CUMLEntityInterface::FindAttachSide(CPoint point) const
{
    int found = 0;
    // The loop goes on after a hit, so the order of the list matters: a point in both the left and
    // the top square gives ATTACH_TOP.
    for (int side : {ATTACH_LEFT, ATTACH_TOP, ATTACH_RIGHT, ATTACH_BOTTOM})
        if (GetAttachMarkRect(side).PtInRect(point)) found = side;
    return found;
}

} // namespace potflow

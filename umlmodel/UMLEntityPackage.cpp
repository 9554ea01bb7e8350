/*
 * Builds, draws and sizes the folder-shaped package box. A new title is cleaned, stored and then
 * measured, and the resulting minimum width can push the right edge out and make the container
 * carry the change on to what is attached. Drawing works in zoomed pixels, while attach points and
 * sizing use unzoomed units, so the tab's proportions appear in both and have to agree.
 */
#include "umlmodel/UMLEntityPackage.h"

#include "domain/UMLEntityContainer.h"
#include "platform/DrawingSurface.h"
#include "poker/BoxSizing.h"
#include "poker/RowBoxLayout.h"
#include "poker/SystemMenus.h"
#include "umlmodel/UMLBoxDrawing.h"

#include <algorithm>

namespace potflow {

using umlbox::Scaled;

CUMLEntityPackage::CUMLEntityPackage()
{
    SetType("uml_package");
    SetDefaultSize(kDefaultSize);
    SetConstraints(kDefaultSize, CSize(-1, -1));
    SetBackgroundColor(kBackgroundColor);
    SetPropertyDialog(nullptr, kPropertyDialogTemplate);
    // Runs last because it reads the default size and the minimum set above.
    UpdateMinimumSize();
}

CUMLEntityPackage::~CUMLEntityPackage() = default;

std::unique_ptr<CDiagramEntity> CUMLEntityPackage::Clone() const
{
    auto clone = std::make_unique<CUMLEntityPackage>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLEntityPackage::ShowContextMenu(CPoint screenPoint, CWnd* parent)
{
    TrackMenu(LoadSystemMenu(IDR_MENU_PACKAGE), screenPoint, parent);
}

void CUMLEntityPackage::SetTitle(const std::string& title)
{
    // The cleaned title must be stored first: the sizing reads it back through GetTitle.
    CUMLEntity::SetTitle(CleanBoxTitle(title));
    UpdateMinimumSize();
}

void CUMLEntityPackage::Draw(CDrawingSurface& dc, CRect rect)
{
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const double zoom = GetZoom();
    const int cut = Scaled(GetMarkerSize().cx, zoom);

    // In 64 bits, kept to the int range: a package at the edge of the coordinate range overflows.
    const auto at = [](int64_t v) { return CRect::Clamp32(v); };
    // The tab runs from one cut to nine cuts right of the left edge. With L = 0 and cut = 8 that
    // is 8 to 72; a box whose right edge is at 60 ends its tab at 52 instead.
    const int64_t tabEnd = int64_t(L) + 9 * int64_t(cut);
    const CRect tab(at(int64_t(L) + cut), T, at(R < tabEnd ? int64_t(R) - cut : tabEnd), at(int64_t(T) + 2 * int64_t(cut)));
    // Starts one pixel above the tab's bottom coordinate, so that the two outlines overlap instead
    // of leaving a gap.
    const CRect body(L, at(int64_t(T) + 2 * int64_t(cut) - 1), R, B);
    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::Solid(GetBackgroundColor()));
    dc.Rectangle(tab);
    dc.Rectangle(body);

    if (!GetTitle().empty()) {
        const int previousMode = dc.SetBkMode(OPAQUE);
        const COLORREF previousBackground = dc.SetBkColor(GetBackgroundColor());
        const LOGFONT previousFont = dc.SelectFont(MakeFont(GetFontName(), -Scaled(12, zoom), FW_BOLD));
        CRect text(L, at(int64_t(T) + 3 * int64_t(cut) - 1), R, B);
        dc.DrawText(GetTitle(), text, DT_CENTER | DT_TOP | DT_SINGLELINE);
        dc.SelectFont(previousFont);
        dc.SetBkColor(previousBackground);
        dc.SetBkMode(previousMode);
    }

    dc.SelectPen(CPen::Black());
    dc.SelectBrush(CBrush::White());
}

CPoint CUMLEntityPackage::GetAttachPoint(int side) const
{
    const CRect r = GetRect();
    // Rounds half up for a positive length: 81 gives 41, 80 gives 40.
    const auto half = [](long long n) { return static_cast<int32_t>(static_cast<double>(n) * 0.5 + 0.5); };
    const long long width = static_cast<long long>(r.right) - r.left;
    const long long height = static_cast<long long>(r.bottom) - r.top;
    switch (side) {
    case ATTACH_LEFT: return CPoint(r.left, r.top + half(height));
    case ATTACH_RIGHT: return CPoint(r.right, r.top + half(height));
    // The middle of the tab. The tab is drawn from the marker width scaled to the screen, which is
    // the unscaled marker width in paper units at every zoom.
    case ATTACH_TOP: return CPoint(r.left + 5 * GetMarkerSize().cx, r.top);
    case ATTACH_BOTTOM: return CPoint(r.left + half(width), r.bottom);
    default: return CPoint(-1, -1);
    }
}

void CUMLEntityPackage::UpdateMinimumSize()
{
    const int marker = GetMarkerSize().cx;
    const CSize defaultSize = GetDefaultSize();

    int width = defaultSize.cx;
    if (!GetTitle().empty() && GetMeasureSurface()) {
        const int titleWidth =
            umlbox::MeasureScreenWrappedWidth(GetTitle(), MakeFont(GetFontName(), -12, FW_BOLD), width);
        // Leaves one marker width free on each side: a title 110 wide with a marker of 8 asks for
        // 126, before rounding to the grid.
        if (titleWidth + 2 * marker > width) width = titleWidth + 2 * marker;
    }

    auto* container = dynamic_cast<CUMLEntityContainer*>(GetContainer());
    // Vertical links attached to the bottom must stay on the box.
    if (container) width = std::max(width, container->GetLargestAttachOffsets(GetName()).cy);

    width = RoundToGrid(width);
    // An unchanged minimum ends here, without touching the rectangle or notifying the container.
    if (width == GetMinimumSize().cx) return;
    SetMinimumSize(CSize(width, defaultSize.cy));
    // The box only grows, and only to the right; a shorter title lowers the minimum but keeps the
    // present width.
    if (GetRight() - GetLeft() < width) {
        SetRect(GetLeft(), GetTop(), GetLeft() + width, GetBottom());
        if (container) container->PropagateMove(this, nullptr);
    }
}

} // namespace potflow

#include "poker/BoxSizing.h"

#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "platform/DrawingSurface.h"
#include "platform/Shell.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace potflow {

namespace {

CUMLEntityContainer* DomainContainerOf(const CUMLEntity& box)
{
    return dynamic_cast<CUMLEntityContainer*>(box.GetContainer());
}

} // namespace

int RoundToGrid(int value)
{
    // In 64 bits: a size near the int limit (a damaged file's) rounds to the last grid step within it.
    int64_t rounded = static_cast<int64_t>(value / 8.0 + 0.5) * 8;
    if (rounded > std::numeric_limits<int>::max()) rounded -= 8;
    return static_cast<int>(rounded);
}

CSize RaiseToAttachOffsets(const CUMLEntity& box, CSize size)
{
    CUMLEntityContainer* container = DomainContainerOf(box);
    if (!container) return size;
    // Horizontal links attach at a height (cx), vertical ones at a distance from the left (cy).
    const CSize offsets = container->GetLargestAttachOffsets(box.GetName());
    return CSize(std::max(size.cx, offsets.cy), std::max(size.cy, offsets.cx));
}

void GrowToMinimumSize(CUMLEntity& box, CSize minimum)
{
    if (minimum == box.GetMinimumSize()) return;
    box.SetMinimumSize(minimum);
    const double width = CDiagramEntity::EdgeSpan(box.GetLeft(), box.GetRight());
    const double height = CDiagramEntity::EdgeSpan(box.GetTop(), box.GetBottom());
    if (width >= minimum.cx && height >= minimum.cy) return;
    // Only a short side moves. Spans count whole units between truncated edges, so an edge put back
    // as its origin plus its span would lose the origin's fraction, and lose it again at every read
    // of a box that never reaches its minimum: one at a negative fractional origin, or one so far
    // out that adding the minimum leaves the edge where it was.
    const double left = box.GetLeft();
    const double top = box.GetTop();
    box.SetRect(left, top, width < minimum.cx ? left + minimum.cx : box.GetRight(),
                height < minimum.cy ? top + minimum.cy : box.GetBottom());
    if (CUMLEntityContainer* container = DomainContainerOf(box)) container->PropagateMove(&box, nullptr);
}

void TakeSourceRect(CUMLEntity& copy, const CDiagramEntity& source)
{
    copy.SetMinimumSize(source.GetMinimumSize());
    copy.CUMLEntity::SetRect(source.GetLeft(), source.GetTop(), source.GetRight(), source.GetBottom());
    copy.UpdateMinimumSize();
}

CDrawingSurface* GetMeasureSurface() { return Shell().GetScreenSurface(); }

int MeasureTextWidth(const std::string& text, const LOGFONT& font)
{
    CDrawingSurface* dc = GetMeasureSurface();
    if (!dc) return 0;
    const LOGFONT previous = dc->SelectFont(font);
    const int width = dc->GetTextExtent(text).cx;
    dc->SelectFont(previous);
    return width;
}

int MeasureWrappedHeight(const std::string& text, const LOGFONT& font, int width, unsigned extraFlags)
{
    CDrawingSurface* dc = GetMeasureSurface();
    if (!dc) return 0;
    const LOGFONT previous = dc->SelectFont(font);
    CRect r(0, 0, width, 0);
    dc->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_TOP | extraFlags);
    dc->SelectFont(previous);
    return r.Height();
}

int ScaleFontHeight(double height, double zoom)
{
    const double scaled = height * zoom + 0.5;
    if (!(scaled >= -kMaxFontHeight)) return -kMaxFontHeight; // also when the product is not a number
    if (scaled > kMaxFontHeight) return kMaxFontHeight;
    return static_cast<int>(scaled);
}

LOGFONT MakeFont(const std::string& face, int height, int weight, bool italic, bool underline)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.SetFaceName(face);
    return font;
}

} // namespace potflow

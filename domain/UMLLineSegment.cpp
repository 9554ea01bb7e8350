#include "domain/UMLLineSegment.h"

#include "diagram/EntityChangeLog.h"

#include "domain/LinkSettings.h"
#include "domain/UMLEntityContainer.h"
#include "platform/DrawingSurface.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace potflow {

namespace {

// The points of a straight line from one point towards another, as a Bresenham line that leaves out
// its last point (a line from a point to itself has none). Point i of n = max(|dx|, |dy|) steps moves
// one unit along the longer axis and round(i * minor / n) units along the shorter one, halves
// rounding away from the start. The points are computed, not stored, so that a long line read from a
// damaged file costs nothing until a test asks about a few of them.
class CLinePoints {
public:
    CLinePoints(CPoint from, CPoint to)
        : m_x0(from.x), m_y0(from.y), m_dx(static_cast<long long>(to.x) - from.x),
          m_dy(static_cast<long long>(to.y) - from.y)
    {
        m_xMajor = std::llabs(m_dx) >= std::llabs(m_dy);
        m_count = std::max(std::llabs(m_dx), std::llabs(m_dy));
    }

    long long Count() const { return m_count; }

    // Steps i whose coordinate along the longer axis lies in [lo, hi], clipped to the line.
    void MajorRange(long long lo, long long hi, long long& first, long long& last) const
    {
        const long long start = m_xMajor ? m_x0 : m_y0;
        const long long delta = m_xMajor ? m_dx : m_dy;
        if (delta >= 0) {
            first = lo - start;
            last = hi - start;
        } else {
            first = start - hi;
            last = start - lo;
        }
        first = std::max(first, 0LL);
        last = std::min(last, m_count - 1);
    }

    bool IsXMajor() const { return m_xMajor; }

    // Point i, 0 <= i < Count(), as 64-bit coordinates.
    void At(long long i, long long& x, long long& y) const
    {
        const long long minorDelta = m_xMajor ? m_dy : m_dx;
        const long long majorDelta = m_xMajor ? m_dx : m_dy;
        const long long major = (majorDelta >= 0 ? i : -i);
        const long long minorSteps = static_cast<long long>(
            RoundedShare(static_cast<uint64_t>(i), static_cast<uint64_t>(std::llabs(minorDelta)),
                         static_cast<uint64_t>(m_count)));
        const long long minor = minorDelta >= 0 ? minorSteps : -minorSteps;
        x = m_x0 + (m_xMajor ? major : minor);
        y = m_y0 + (m_xMajor ? minor : major);
    }

private:
    // floor((2 * i * a + n) / (2 * n)) for i < n, a <= n, n < 2^33, without overflowing 64 bits:
    // i is split at 2^20 so that every product stays below 2^54.
    static uint64_t RoundedShare(uint64_t i, uint64_t a, uint64_t n)
    {
        constexpr uint64_t K = uint64_t{1} << 20;
        const uint64_t i1 = i / K;
        const uint64_t i0 = i % K;
        const uint64_t q1 = (K * a) / n;
        const uint64_t r1 = (K * a) % n;
        const uint64_t rest = i1 * r1 + i0 * a;
        return i1 * q1 + (2 * rest + n) / (2 * n);
    }

    long long m_x0;
    long long m_y0;
    long long m_dx;
    long long m_dy;
    bool m_xMajor = true;
    long long m_count = 0;
};

int32_t Scale(double value, double zoom)
{
    return static_cast<int32_t>(value * zoom + 0.5);
}

} // namespace

namespace {

// The maker of the segments' link dialogs; none until the dialogs' layer installs one.
CUMLLineSegment::LinkDialogMaker& InstalledLinkDialogMaker()
{
    static CUMLLineSegment::LinkDialogMaker maker;
    return maker;
}

} // namespace

void CUMLLineSegment::SetLinkDialogMaker(LinkDialogMaker maker)
{
    InstalledLinkDialogMaker() = std::move(maker);
}

CUMLLineSegment::CUMLLineSegment()
{
    SetType("uml_line");
    SetLineWidth(GetCurrentLinkWidth());
    SetLineColor(GetCurrentLinkColor());
    SetPropertyDialogTemplate(kPropertyDialogTemplate);
    if (const LinkDialogMaker& make = InstalledLinkDialogMaker()) SetLinkPropertyDialog(make(*this));
}

// The owned link dialog goes with the segment, and its window with it.
CUMLLineSegment::~CUMLLineSegment()
{
    SetPropertyDialog(nullptr);
}

// ---- Ends ----------------------------------------------------------------------------------------

void CUMLLineSegment::SetAttachedName(int end, const std::string& name)
{
    std::string* field = end == ATTACH_START ? &m_start : end == ATTACH_END ? &m_end : nullptr;
    if (!field || *field == name) return;
    CEntityChangeLog::NoteNaming();
    *field = name;
}

void CUMLLineSegment::SetAttachedSide(int end, int side)
{
    if (end == ATTACH_START)
        m_startSide = side;
    else if (end == ATTACH_END)
        m_endSide = side;
}

std::string CUMLLineSegment::GetAttachedName(int end) const
{
    if (end == ATTACH_START) return m_start;
    if (end == ATTACH_END) return m_end;
    return "";
}

int CUMLLineSegment::GetAttachedSide(int end) const
{
    if (end == ATTACH_START) return m_startSide;
    if (end == ATTACH_END) return m_endSide;
    return 0;
}

int CUMLLineSegment::GetOffset(int end) const
{
    if (end == ATTACH_START) return m_startOffset;
    if (end == ATTACH_END) return m_endOffset;
    return 0;
}

void CUMLLineSegment::SetOffset(int end, int offset)
{
    if (end == ATTACH_START)
        m_startOffset = offset;
    else if (end == ATTACH_END)
        m_endOffset = offset;
}

void CUMLLineSegment::SetLinkPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog)
{
    m_linkDialog = std::move(dialog);
    if (m_linkDialog) m_linkDialog->SetEntity(this);
    SetPropertyDialog(m_linkDialog.get(), kPropertyDialogTemplate);
}

// ---- Copying and lines ---------------------------------------------------------------------------

bool CUMLLineSegment::HasSameStateAs(const CDiagramEntity& other) const
{
    if (!CUMLEntity::HasSameStateAs(other)) return false;
    const auto& segment = static_cast<const CUMLLineSegment&>(other); // the callers compare entities of one class
    return m_style == segment.m_style && m_lineWidth == segment.m_lineWidth && m_lineColor == segment.m_lineColor &&
           m_startLabel == segment.m_startLabel && m_endLabel == segment.m_endLabel &&
           m_secondaryStartLabel == segment.m_secondaryStartLabel &&
           m_secondaryEndLabel == segment.m_secondaryEndLabel && m_start == segment.m_start &&
           m_end == segment.m_end && m_startSide == segment.m_startSide && m_endSide == segment.m_endSide &&
           m_startOffset == segment.m_startOffset && m_endOffset == segment.m_endOffset;
}

std::unique_ptr<CDiagramEntity> CUMLLineSegment::Clone() const
{
    auto clone = std::make_unique<CUMLLineSegment>();
    clone->CopyFrom(*this);
    return clone;
}

void CUMLLineSegment::CopyFrom(const CDiagramEntity& source)
{
    CUMLEntity::CopyFrom(source);
    const auto* segment = dynamic_cast<const CUMLLineSegment*>(&source);
    if (!segment) return;
    SetStyle(segment->GetStyle());
    SetStartLabel(segment->GetStartLabel());
    SetEndLabel(segment->GetEndLabel());
    SetSecondaryStartLabel(segment->GetSecondaryStartLabel());
    SetSecondaryEndLabel(segment->GetSecondaryEndLabel());
    SetStartOffset(segment->GetStartOffset());
    SetEndOffset(segment->GetEndOffset());
    SetAttachedName(ATTACH_START, segment->GetAttachedName(ATTACH_START));
    SetAttachedName(ATTACH_END, segment->GetAttachedName(ATTACH_END));
    SetAttachedSide(ATTACH_START, segment->GetAttachedSide(ATTACH_START));
    SetAttachedSide(ATTACH_END, segment->GetAttachedSide(ATTACH_END));
}

bool CUMLLineSegment::FromString(const std::string& line)
{
    std::string rest = line;
    if (!FromStringBase(rest)) return false;

    const CStringArray fields = Tokenize(rest, ',');
    static const std::string none;
    auto text = [&fields](std::size_t i) -> const std::string& { return i < fields.size() ? fields[i] : none; };
    auto number = [&text](std::size_t i) { return ParseInt(text(i)); };

    SetPackage(UnescapeDomain(text(0)));
    SetStereotype(UnescapeDomain(text(1)));
    SetAttachedName(ATTACH_START, text(2));
    SetAttachedName(ATTACH_END, text(3));
    SetAttachedSide(ATTACH_START, number(4));
    SetAttachedSide(ATTACH_END, number(5));
    // The style is a set of bits written unsigned; read like a colour, its 32 bits come back as
    // they were written, whatever number a file holds there.
    SetStyle(ParseColor(text(6)));
    SetFontName(text(7));
    SetBackgroundColor(ParseColor(text(8)));
    SetStartLabel(UnescapeDomain(text(9)));
    SetEndLabel(UnescapeDomain(text(10)));
    SetStartOffset(number(11));
    SetEndOffset(number(12));
    SetSecondaryStartLabel(UnescapeDomain(text(13)));
    SetSecondaryEndLabel(UnescapeDomain(text(14)));
    // Fields 15 and 16, width and colour, are left alone: links follow the current link settings.
    return true;
}

std::string CUMLLineSegment::GetString() const
{
    return GetBaseString() +
           Format(",%s,%s,%s,%s,%i,%i,%i,%s,%i,%s,%s,%i,%i,%s,%s,%ld,%ld;", EscapeDomain(GetPackage()),
                  EscapeDomain(GetStereotype()), m_start, m_end, m_startSide, m_endSide, m_style, GetFontName(),
                  GetBackgroundColor(), EscapeDomain(m_startLabel), EscapeDomain(m_endLabel), m_startOffset,
                  m_endOffset, EscapeDomain(m_secondaryStartLabel), EscapeDomain(m_secondaryEndLabel), m_lineWidth,
                  m_lineColor);
}

// ---- Geometry ------------------------------------------------------------------------------------

bool CUMLLineSegment::IsHorizontal() const
{
    return GetTop() == GetBottom();
}

void CUMLLineSegment::SetOrthogonalRect(double left, double top, double right, double bottom)
{
    const bool degenerate = GetLeft() == GetRight() && GetTop() == GetBottom();
    if (!degenerate) {
        if (IsHorizontal()) {
            // Stays horizontal: at the old height when the top is unchanged, else at the new bottom.
            if (top == GetTop())
                bottom = top;
            else
                top = bottom;
        } else {
            if (left == GetLeft())
                right = left;
            else
                left = right;
        }
    }
    SetTop(top);
    SetLeft(left);
    SetRight(right);
    SetBottom(bottom);
}

void CUMLLineSegment::SetRect(double left, double top, double right, double bottom)
{
    SetOrthogonalRect(left, top, right, bottom);
}

void CUMLLineSegment::SetRect(CRect rect)
{
    SetOrthogonalRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool CUMLLineSegment::IntersectsRect(CRect rect) const
{
    const CRect r = GetRect();
    const CLinePoints line(r.TopLeft(), r.BottomRight());
    // Only the steps whose coordinate along the longer axis falls inside the rectangle can hit it.
    const bool xMajor = line.IsXMajor();
    long long first = 0;
    long long last = -1;
    line.MajorRange(xMajor ? rect.left : rect.top, (xMajor ? static_cast<long long>(rect.right)
                                                           : static_cast<long long>(rect.bottom)) - 1,
                    first, last);
    for (long long i = first; i <= last; ++i) {
        long long x = 0, y = 0;
        line.At(i, x, y);
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return true;
    }
    return false;
}

int CUMLLineSegment::GetHitCode(CPoint point) const { return GetHitCode(point, GetRect()); }

// The editor tests clicks against the rectangle as it stands on screen; a straight segment's
// rectangle has no area, so the body is hit along the line's own points instead.
int CUMLLineSegment::GetHitCode(CPoint point, CRect r) const
{
    int result = HIT_NONE;

    const CLinePoints line(r.TopLeft(), r.BottomRight());
    const long long px = point.x, py = point.y;
    long long first = 0;
    long long last = -1;
    const long long along = line.IsXMajor() ? px : py;
    line.MajorRange(along - 1, along + 1, first, last);
    for (long long i = first; i <= last; ++i) {
        long long x = 0, y = 0;
        line.At(i, x, y);
        if (std::llabs(x - px) <= 1 && std::llabs(y - py) <= 1) {
            result = HIT_BODY;
            break;
        }
    }
    if (GetMarkerRect(HIT_TOP_LEFT, r).PtInRect(point)) result = HIT_TOP_LEFT;
    if (GetMarkerRect(HIT_BOTTOM_RIGHT, r).PtInRect(point)) result = HIT_BOTTOM_RIGHT;
    return result;
}

CPoint CUMLLineSegment::GetAttachPoint(int side) const
{
    const CRect r = GetRect();
    if (side == ATTACH_START) return CPoint(r.left, r.top);
    if (side == ATTACH_END) return CPoint(r.right, r.bottom);
    return CPoint(-1, -1);
}

int CUMLLineSegment::FindAttachSide(CPoint point) const
{
    int result = 0;
    if (GetAttachMarkRect(ATTACH_START).PtInRect(point)) result = ATTACH_START;
    if (GetAttachMarkRect(ATTACH_END).PtInRect(point)) result = ATTACH_END;
    return result;
}

// ---- Commands ------------------------------------------------------------------------------------

bool CUMLLineSegment::HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from)
{
    if (command == ID_LINK_FLIP_DIRECTION) {
        auto* container = dynamic_cast<CUMLEntityContainer*>(GetContainer());
        if (!container) return false;
        container->FlipLink();
        return true;
    }
    return CUMLEntity::HandleCommand(command, sender, from);
}

CMenu CUMLLineSegment::BuildSegmentMenu()
{
    CMenu menu;
    AppendEntityCommands(menu, {{ID_LINK_FLIP_DIRECTION, "Flip direction"}});
    return menu;
}

void CUMLLineSegment::ShowContextMenu(CPoint screenPoint, CWnd* parent)
{
    TrackMenu(BuildSegmentMenu(), screenPoint, parent);
}

CursorId CUMLLineSegment::GetCursor(int hitCode) const
{
    if (hitCode == HIT_BODY || hitCode == HIT_TOP_LEFT || hitCode == HIT_BOTTOM_RIGHT) return CursorId::SizeAll;
    return CursorId::None;
}

void CUMLLineSegment::SetStyleOnLink(unsigned flags)
{
    auto* container = dynamic_cast<CUMLEntityContainer*>(GetContainer());
    if (!container) {
        AddStyle(flags);
        return;
    }
    // The container's walks stop where a chain read from a damaged file would run round in a
    // circle, so setting a style on such a chain still ends.
    if (flags & LS_FILLED_ARROW) container->GetFirstSegment(this)->AddStyle(flags);
    if (flags & (LS_HOLLOW_TRIANGLE | LS_CIRCLE_PLUS | LS_FILLED_DIAMOND))
        container->GetLastSegment(this)->AddStyle(flags);
    if (flags & (LS_DASHED | LS_INVISIBLE))
        for (CUMLLineSegment* s : container->GetLinkSegments(this)) s->AddStyle(flags);
}

// ---- Drawing -------------------------------------------------------------------------------------

void CUMLLineSegment::DrawSelectionMarkers(CDrawingSurface& dc, CRect rect)
{
    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectStockBrush(StockObject::BlackBrush);
    dc.Rectangle(GetMarkerRect(HIT_TOP_LEFT, rect));
    dc.Rectangle(GetMarkerRect(HIT_BOTTOM_RIGHT, rect));
}

bool CUMLLineSegment::GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const
{
    // What Draw puts round the line: the pen's width, the end decorations (at most 16 units along
    // and 8 across, or four and one marker heights), the markers, and the texts: above and below
    // a horizontal segment within its length, beside a vertical one as wide as the widest text.
    const double zoom = GetZoom();
    const int64_t markerHalf = static_cast<int>(GetMarkerSize().cx * zoom * 0.5 + 0.5);
    const int64_t lineHeight = Scale(14, zoom);
    const int64_t hh = GetMarkerSize().cy / 2;
    const int64_t along = std::max<int64_t>(Scale(16, zoom), Scale(double(4 * hh), zoom));
    const int64_t across = std::max<int64_t>(Scale(8, zoom), Scale(double(hh), zoom));
    const int64_t markers = std::max(GetMarkerSize().cx, GetMarkerSize().cy);
    int64_t padX = std::max({int64_t(m_lineWidth) + 2, along + across + 2, markers + 2, 2 * markerHalf + 2});
    int64_t padY = padX;
    const std::string title = GetTitle();
    const std::string* texts[] = {&title, &m_startLabel, &m_secondaryStartLabel, &m_endLabel,
                                  &m_secondaryEndLabel};
    bool anyText = false;
    for (const std::string* text : texts) anyText = anyText || !text->empty();
    if (anyText) {
        padY = std::max(padY, lineHeight + markerHalf + 2);
        if (!IsHorizontal()) {
            LOGFONT font;
            font.lfHeight = -Scale(12, zoom);
            font.lfWeight = FW_NORMAL;
            font.lfCharSet = DEFAULT_CHARSET;
            font.SetFaceName(GetFontName());
            const LOGFONT oldFont = dc.SelectFont(font);
            int64_t widest = 0;
            for (const std::string* text : texts)
                if (!text->empty()) widest = std::max<int64_t>(widest, dc.GetTextExtent(*text).cx);
            dc.SelectFont(oldFont);
            padX = std::max(padX, widest + 2 * markerHalf + 2);
        }
    }
    const int64_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const int64_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    bounds = CRect(CRect::Clamp32(left - padX), CRect::Clamp32(top - padY), CRect::Clamp32(right + padX + 1),
                   CRect::Clamp32(bottom + padY + 1));
    return true;
}

void CUMLLineSegment::Draw(CDrawingSurface& dc, CRect rect)
{
    const double zoom = GetZoom();
    const int markerHalf = static_cast<int>(GetMarkerSize().cx * zoom * 0.5 + 0.5);
    const int lineHeight = Scale(14, zoom);

    const int oldMode = dc.SetBkMode(TRANSPARENT);

    if (!(m_style & LS_INVISIBLE)) {
        const CPen pen = CPen::Create((m_style & LS_DASHED) ? PS_DASH : PS_SOLID, m_lineWidth, m_lineColor);
        const CPen oldPen = dc.SelectPen(pen);
        dc.MoveTo(CPoint(rect.left, rect.top));
        dc.LineTo(CPoint(rect.right, rect.bottom));
        dc.SelectPen(oldPen);
    }

    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectStockBrush(StockObject::BlackBrush);
    LOGFONT font;
    font.lfHeight = -Scale(12, zoom);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.SetFaceName(GetFontName());
    const LOGFONT oldFont = dc.SelectFont(font);

    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const std::string title = GetTitle();
    if (!title.empty()) {
        if (IsHorizontal()) {
            CRect r(std::min(L, R), CRect::Clamp32(int64_t(T) - lineHeight - markerHalf), std::max(L, R), T);
            dc.DrawText(title, r, DT_SINGLELINE | DT_CENTER | DT_TOP);
        } else {
            const int tw = dc.GetTextExtent(title).cx;
            CRect r(CRect::Clamp32(int64_t(L) - 2 * markerHalf - tw), std::min(T, B),
                    CRect::Clamp32(int64_t(L) - markerHalf), std::max(T, B));
            dc.DrawText(title, r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
        }
    }

    DrawLabels(dc, rect, markerHalf, lineHeight);
    DrawDecorations(dc, rect);

    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
    dc.SelectStockBrush(StockObject::WhiteBrush);
}

void CUMLLineSegment::DrawLabels(CDrawingSurface& dc, CRect rect, int hm, int lh)
{
    const auto width = [&dc](const std::string& text) { return dc.GetTextExtent(text).cx; };
    for (SLabelPlace label : GetLabelPlaces(rect, hm, lh, width))
        dc.DrawText(*label.text, label.rect, DT_SINGLELINE | DT_VCENTER | (label.alignRight ? DT_RIGHT : DT_LEFT));
}

void CUMLLineSegment::DrawDecorations(CDrawingSurface& dc, CRect rect)
{
    const double zoom = GetZoom();
    const int hh = GetMarkerSize().cy / 2;
    const bool endDecorationsAtStart = AreEndDecorationsAtStart();
    const bool arrowAtEnd = IsArrowAtEnd();

    const bool horizontal = IsHorizontal();
    const CPoint start(rect.left, rect.top);
    const CPoint end(rect.right, rect.bottom);

    // A point `along` units back from the tip towards the other end and `across` units to one side,
    // in device pixels.
    auto place = [&](bool atStart, double along, double across) {
        const CPoint tip = atStart ? start : end;
        const CPoint other = atStart ? end : start;
        const long long a = Scale(along, zoom);
        const long long c = across >= 0 ? Scale(across, zoom) : -static_cast<long long>(Scale(-across, zoom));
        // A tip at the far end of the coordinate range keeps its decoration at the range's edge.
        auto clamped = [](long long v) {
            return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        };
        if (horizontal) {
            // A zero-length segment counts as running rightwards.
            const int dir = other.x > tip.x ? 1 : other.x < tip.x ? -1 : (atStart ? 1 : -1);
            return CPoint(clamped(tip.x + dir * a), clamped(tip.y + c));
        }
        const int dir = other.y > tip.y ? 1 : other.y < tip.y ? -1 : (atStart ? 1 : -1);
        return CPoint(clamped(tip.x + c), clamped(tip.y + dir * a));
    };

    auto triangle = [&](bool atStart, StockObject brush) {
        dc.SelectStockPen(StockObject::BlackPen);
        dc.SelectStockBrush(brush);
        dc.Polygon({place(atStart, 0, 0), place(atStart, 4 * hh, -hh), place(atStart, 4 * hh, hh)});
    };

    if (m_style & LS_FILLED_DIAMOND) {
        const bool atStart = endDecorationsAtStart;
        dc.SelectStockPen(StockObject::BlackPen);
        dc.SelectStockBrush(StockObject::BlackBrush);
        dc.Polygon({place(atStart, 0, 0), place(atStart, 2 * hh, -hh), place(atStart, 4 * hh, 0),
                    place(atStart, 2 * hh, hh)});
    }
    if (m_style & LS_CIRCLE_PLUS) {
        const bool atStart = endDecorationsAtStart;
        const CPoint near1 = place(atStart, 0, -8);
        const CPoint far1 = place(atStart, 16, 8);
        CRect square(std::min(near1.x, far1.x), std::min(near1.y, far1.y), std::max(near1.x, far1.x),
                     std::max(near1.y, far1.y));
        dc.SelectStockPen(StockObject::BlackPen);
        dc.SelectStockBrush(StockObject::WhiteBrush);
        dc.Ellipse(square);
        const CPoint centre = place(atStart, 8, 0);
        dc.MoveTo(CPoint(centre.x, square.top));
        dc.LineTo(CPoint(centre.x, square.bottom));
        dc.MoveTo(CPoint(square.left, centre.y));
        dc.LineTo(CPoint(square.right, centre.y));
    }
    if (m_style & LS_HOLLOW_TRIANGLE) triangle(endDecorationsAtStart, StockObject::WhiteBrush);
    if (m_style & LS_FILLED_ARROW) triangle(!arrowAtEnd, StockObject::BlackBrush);
}

} // namespace potflow

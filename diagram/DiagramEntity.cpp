/*
 * Holds one rectangular element of a diagram: its edges, size limits, texts, group and selection,
 * with its drawing, hit testing, menu commands and text form. Edges are doubles and go through
 * SetRect, which applies the limits and refreshes the property dialog, while the single setters
 * report changes to CEntityChangeLog. Drawing and hit testing both place the handles with
 * GetMarkerRect, so a handle is hit where it is seen. Reading a line runs from SplitHeader through
 * the type check to ParseBaseFields, and GetBaseString writes the same fields in the same order.
 */
#include "diagram/DiagramEntity.h"

#include "diagram/DiagramEntityContainer.h"
#include "diagram/DiagramPropertyDlg.h"
#include "diagram/EntityChangeLog.h"
#include "platform/DrawingSurface.h"
#include "platform/Text.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace potflow {

namespace {

// The blanks Trim takes off.
bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Edges are doubles; a rectangle is int32. Values a double cannot bring into int32 range (huge
// numbers read from a damaged line, NaN) are clamped so that the conversion stays defined.
int32_t TruncateToInt(double value)
{
    // NaN fails both range tests below and would reach the cast, where the conversion is
    // undefined.
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    // In range by now, so only the fraction goes: 2.7 becomes 2 and -2.7 becomes -2.
    return static_cast<int32_t>(value); // truncates toward zero
}

} // namespace

// Clear leaves the type and the group alone, so both are set here. Calls made in a constructor
// reach this class's versions, not those of a derived class.
CDiagramEntity::CDiagramEntity()
{
    CEntityChangeLog::NoteCreated();
    Clear();
    SetType("basic");
    SetGroup(0);
}

CDiagramEntity::~CDiagramEntity() = default;

// Resets geometry, limits, selection, container and name; type, title and group stay as they are.
// The limits end at a minimum of 1 by 1 and no maximum.
void CDiagramEntity::Clear()
{
    SetRect(0.0, 0.0, 0.0, 0.0);
    SetMarkerSize(CSize(8, 8));
    SetConstraints(CSize(1, 1), CSize(-1, -1));
    Select(false);
    SetContainer(nullptr);
    SetName("");
}

// Makes a plain CDiagramEntity, so a derived class needs its own Clone to keep its type. The group
// isn't copied: the clone keeps group 0 from the constructor.
std::unique_ptr<CDiagramEntity> CDiagramEntity::Clone() const
{
    auto clone = std::make_unique<CDiagramEntity>();
    clone->CopyFrom(*this);
    return clone;
}

// The limits are set before the rectangle because SetRect applies those in force at the time;
// under the defaults left by Clear, the copy could get another size than the source.
void CDiagramEntity::CopyFrom(const CDiagramEntity& source)
{
    Clear();
    SetMarkerSize(source.GetMarkerSize());
    SetConstraints(source.GetMinimumSize(), source.GetMaximumSize());
    // The selection is set while the copy is still in no container, so copying never selects the
    // rest of a group.
    Select(source.IsSelected());
    SetContainer(source.GetContainer());
    SetType(source.GetType());
    SetTitle(source.GetTitle());
    SetName(source.GetName());
    SetRect(source.GetLeft(), source.GetTop(), source.GetRight(), source.GetBottom());
}

// Compares edges, marker size, type, texts and group. Selection, container, size limits and zoom
// don't count, so two entities that differ only in these are the same here.
bool CDiagramEntity::HasSameStateAs(const CDiagramEntity& other) const
{
    return m_left == other.m_left && m_right == other.m_right && m_top == other.m_top && m_bottom == other.m_bottom &&
           m_markerSize == other.m_markerSize && m_type == other.m_type && m_title == other.m_title &&
           m_name == other.m_name && m_group == other.m_group;
}

// FromStringBase consumes the line it is given, so it works on a copy and the caller's text stays
// whole.
bool CDiagramEntity::FromString(const std::string& line)
{
    std::string copy = line;
    return FromStringBase(copy);
}

bool CDiagramEntity::FromStringBase(std::string& line)
{
    // Split on a copy first so that a refused type leaves the caller's line as it was.
    std::string body = line;
    std::string type = SplitHeader(body);
    // A malformed line gives an empty type and is refused here too, as long as the entity has a
    // type.
    if (type != GetType()) return false;
    if (!ParseBaseFields(body)) return false;
    // Only on success does the caller's line become what follows the common fields, for a derived
    // class to read on.
    line = std::move(body);
    return true;
}

std::string CDiagramEntity::Export(unsigned /*format*/) const
{
    return "";
}

// The closing semicolon is taken off again by ParseBaseFields.
std::string CDiagramEntity::GetString() const
{
    return GetBaseString() + ";";
}

// Measures the span as the integer rectangle will have it, so the limits agree with GetRect: from
// 0.9 to 10.1 is 9.2 in doubles, but 10 between the truncated edges 0 and 10, which satisfies a
// minimum of 10.
double CDiagramEntity::EdgeSpan(double from, double to)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    // Edges outside the int32 range, and NaN, are subtracted as doubles, since clamped values
    // would give a false span. The subtraction in long long holds spans that int32 can't, such as
    // from -2000000000 to 2000000000.
    if (from > lo && from < hi && to > lo && to < hi)
        return static_cast<double>(static_cast<long long>(TruncateToInt(to)) - TruncateToInt(from));
    return to - from;
}

CRect CDiagramEntity::GetRect() const
{
    return CRect(TruncateToInt(m_left), TruncateToInt(m_top), TruncateToInt(m_right), TruncateToInt(m_bottom));
}

// Left and top are kept and the right and bottom edges give way to the limits: four edges of 10
// with a minimum of 1 by 1 give right and bottom 11. Edges in the wrong order aren't swapped here;
// their negative span counts as too small.
void CDiagramEntity::SetRect(double left, double top, double right, double bottom)
{
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);

    const double width = EdgeSpan(GetLeft(), GetRight());
    const double height = EdgeSpan(GetTop(), GetBottom());
    const CSize minimum = GetMinimumSize();
    const CSize maximum = GetMaximumSize();
    if (minimum.cx != -1 && width < minimum.cx) SetRight(GetLeft() + minimum.cx);
    if (minimum.cy != -1 && height < minimum.cy) SetBottom(GetTop() + minimum.cy);
    if (maximum.cx != -1 && width > maximum.cx) SetRight(GetLeft() + maximum.cx);
    if (maximum.cy != -1 && height > maximum.cy) SetBottom(GetTop() + maximum.cy);

    // Comes after the corrections, so the dialog shows the final edges.
    if (m_propertyDialog) m_propertyDialog->SetValues();
}

// Swapped edges are put in order first: left 50 and right 20 become 20 and 50. The overload for
// doubles would keep 50 and put the right edge just the minimum width beyond it.
void CDiagramEntity::SetRect(CRect rect)
{
    rect.NormalizeRect();
    SetRect(static_cast<double>(rect.left), static_cast<double>(rect.top), static_cast<double>(rect.right),
            static_cast<double>(rect.bottom));
}

// All four edges get the same shift, fractions included. The limits are applied again, as in any
// SetRect.
void CDiagramEntity::MoveRect(double dx, double dy)
{
    SetRect(m_left + dx, m_top + dy, m_right + dx, m_bottom + dy);
}

void CDiagramEntity::SetLeft(double left)
{
    // Reported before the new value is stored, so the log is called while the old edge is still in
    // place. Setting an equal value reports nothing, but NaN equals nothing and is reported each
    // time. The other three setters work alike.
    if (!(m_left == left)) NoteRectChanged();
    m_left = left;
}

void CDiagramEntity::SetRight(double right)
{
    if (!(m_right == right)) NoteRectChanged();
    m_right = right;
}

void CDiagramEntity::SetTop(double top)
{
    if (!(m_top == top)) NoteRectChanged();
    m_top = top;
}

void CDiagramEntity::SetBottom(double bottom)
{
    if (!(m_bottom == bottom)) NoteRectChanged();
    m_bottom = bottom;
}

// Changing a limit doesn't resize the entity; it takes effect at the next SetRect.
void CDiagramEntity::SetMinimumSize(CSize minimumSize)
{
    m_minimumSize = minimumSize;
}

CSize CDiagramEntity::GetMinimumSize() const
{
    return m_minimumSize;
}

void CDiagramEntity::SetMaximumSize(CSize maximumSize)
{
    m_maximumSize = maximumSize;
}

CSize CDiagramEntity::GetMaximumSize() const
{
    return m_maximumSize;
}

void CDiagramEntity::SetConstraints(CSize minimumSize, CSize maximumSize)
{
    SetMinimumSize(minimumSize);
    SetMaximumSize(maximumSize);
}

// Selecting a grouped entity in a container selects its group, even if it was selected already.
// Unselecting reaches only this entity, so the caller has to unselect the others itself.
void CDiagramEntity::Select(bool selected)
{
    if (m_selected != selected) CEntityChangeLog::NoteSelection();
    m_selected = selected;
    if (selected && GetGroup() != 0 && GetContainer())
        GetContainer()->BroadcastCommand(ID_ENTITY_SELECT_GROUP, false, this, nullptr);
}

bool CDiagramEntity::IsSelected() const
{
    return m_selected;
}

// Works on whole units and accepts corners in either order, such as a band dragged upwards.
bool CDiagramEntity::IntersectsRect(CRect rect) const
{
    rect.NormalizeRect();
    CRect own = GetRect();
    own.NormalizeRect();
    CRect result;
    return result.IntersectRect(rect, own);
}

// The point and the rectangle must share one coordinate system; the marker size is taken in its
// units. Handles are tested after the body and so win over it, and where the handles of a small
// entity overlap, the highest code wins.
int CDiagramEntity::GetHitCode(CPoint point, CRect rect) const
{
    int result = HIT_NONE;
    if (rect.PtInRect(point)) result = HIT_BODY;
    for (int code = HIT_TOP_LEFT; code <= HIT_RIGHT; ++code)
        if (GetMarkerRect(static_cast<unsigned>(code), rect).PtInRect(point)) result = code;
    return result;
}

// Tests on paper, so here the handles measure paper units.
int CDiagramEntity::GetHitCode(CPoint point) const
{
    return GetHitCode(point, GetRect());
}

bool CDiagramEntity::HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from)
{
    // Stands before the selection test because the entities it is meant for are usually not
    // selected yet.
    if (command == ID_ENTITY_SELECT_GROUP) {
        // Set the flag directly: going through Select would broadcast again.
        if (sender && sender != this && sender->GetGroup() == GetGroup()) {
            if (!m_selected) CEntityChangeLog::NoteSelection();
            m_selected = true;
        }
        return false;
    }
    // All further commands act on selected entities only, so a command offered to every entity
    // changes just the selection.
    if (!IsSelected()) return false;
    // The dialog needs no container, unlike the commands that follow.
    if (command == ID_ENTITY_PROPERTIES) {
        ShowPropertyDialog(from, true);
        return true;
    }
    CDiagramEntityContainer* container = GetContainer();
    if (!container) return false;
    switch (command) {
    case ID_ENTITY_CUT:
        // The container deletes this entity: nothing may touch it afterwards.
        container->Cut(this);
        return true;
    case ID_ENTITY_COPY:
        container->Copy(this);
        return true;
    case ID_ENTITY_DUPLICATE:
        container->Duplicate(this);
        // The original is unselected only after the container has done its work.
        Select(false);
        return true;
    case ID_ENTITY_UP:
        container->MoveUp(this);
        return true;
    case ID_ENTITY_DOWN:
        container->MoveDown(this);
        return true;
    case ID_ENTITY_TO_FRONT:
        container->MoveToFront(this);
        return true;
    case ID_ENTITY_TO_BACK:
        container->MoveToBack(this);
        return true;
    default:
        return false;
    }
}

// The dialog's window is created at the first showing, and values are filled in after that, when
// the window exists. Hiding never creates a window. An entity without a dialog ignores the call.
void CDiagramEntity::ShowPropertyDialog(CWnd* parent, bool show)
{
    CDiagramPropertyDlg* dialog = GetPropertyDialog();
    if (!dialog) return;
    if (show) {
        if (!dialog->HasWindow()) dialog->Create(GetPropertyDialogTemplate(), parent);
        dialog->Show(true);
        dialog->SetValues();
        dialog->SetFocus();
    } else if (dialog->HasWindow()) {
        dialog->Show(false);
    }
}

// The extra items go between the last separator and Properties, which lets a derived class add its
// own without repeating the common ones.
void CDiagramEntity::AppendEntityCommands(CMenu& menu,
                                          std::initializer_list<std::pair<unsigned, const char*>> beforeProperties)
{
    menu.AppendItem(ID_ENTITY_CUT, "Cut");
    menu.AppendItem(ID_ENTITY_COPY, "Copy");
    menu.AppendItem(ID_ENTITY_DUPLICATE, "Duplicate");
    menu.AppendSeparator();
    menu.AppendItem(ID_ENTITY_UP, "Up");
    menu.AppendItem(ID_ENTITY_DOWN, "Down");
    menu.AppendItem(ID_ENTITY_TO_FRONT, "To front");
    menu.AppendItem(ID_ENTITY_TO_BACK, "To back");
    menu.AppendSeparator();
    for (const auto& [id, text] : beforeProperties) menu.AppendItem(id, text);
    menu.AppendItem(ID_ENTITY_PROPERTIES, "Properties");
}

CMenu CDiagramEntity::BuildEntityMenu()
{
    CMenu menu;
    AppendEntityCommands(menu);
    return menu;
}

// Without a parent window or its host no menu appears. The choice goes to the parent's OnCommand,
// not straight to this entity. That call must stay last, since Cut may delete the entity.
void CDiagramEntity::TrackMenu(const CMenu& menu, CPoint screenPoint, CWnd* parent)
{
    if (!parent || !parent->GetHost()) return;
    const unsigned chosen = parent->GetHost()->TrackPopupMenu(menu, screenPoint);
    if (chosen != 0) parent->OnCommand(chosen);
}

void CDiagramEntity::ShowContextMenu(CPoint screenPoint, CWnd* parent)
{
    TrackMenu(BuildEntityMenu(), screenPoint, parent);
}

// The rectangle is already zoomed, so nothing is scaled here.
void CDiagramEntity::Draw(CDrawingSurface& dc, CRect rect)
{
    dc.SelectStockPen(StockObject::BlackPen);
    dc.SelectStockBrush(StockObject::WhiteBrush);
    dc.Rectangle(rect);
}

// Opposite corners and opposite sides share a cursor, since they stretch along the same line.
CursorId CDiagramEntity::GetCursor(int hitCode) const
{
    switch (hitCode) {
    case HIT_BODY:
        return CursorId::SizeAll;
    case HIT_TOP_LEFT:
    case HIT_BOTTOM_RIGHT:
        return CursorId::SizeNWSE;
    case HIT_TOP:
    case HIT_BOTTOM:
        return CursorId::SizeNS;
    case HIT_TOP_RIGHT:
    case HIT_BOTTOM_LEFT:
        return CursorId::SizeNESW;
    case HIT_LEFT:
    case HIT_RIGHT:
        return CursorId::SizeWE;
    default:
        return CursorId::None;
    }
}

// The zoom is stored first so that Draw can read it. The markers come last, on top of the figure,
// and aren't scaled by the zoom.
void CDiagramEntity::DrawAtZoom(CDrawingSurface& dc, double zoom)
{
    SetZoom(zoom);
    CRect rect = GetZoomedRect(zoom);
    Draw(dc, rect);
    if (IsSelected()) DrawSelectionMarkers(dc, rect);
}

// Each edge is rounded on its own, so entities that share an edge on paper share it on screen: an
// edge at 3 with zoom 1.5 gives 4.5 + 0.5, so 5, for both.
CRect CDiagramEntity::GetZoomedRect(double zoom) const
{
    return CRect(TruncateToInt(m_left * zoom + 0.5), TruncateToInt(m_top * zoom + 0.5),
                 TruncateToInt(m_right * zoom + 0.5), TruncateToInt(m_bottom * zoom + 0.5));
}

// False means that the bounds are unknown, and the entity is then drawn whatever the clip box. A
// class that answers true must cover all that it draws, markers included, or DrawAtZoomIfShown
// will leave out visible parts.
bool CDiagramEntity::GetDrawnBounds(CDrawingSurface& /*dc*/, CRect /*rect*/, CRect& /*bounds*/) const
{
    return false;
}

void CDiagramEntity::DrawAtZoomIfShown(CDrawingSurface& dc, double zoom, const CRect* clipBox)
{
    if (clipBox) {
        // Set before measuring, because GetDrawnBounds may depend on the zoom just as Draw does.
        SetZoom(zoom);
        CRect bounds;
        if (GetDrawnBounds(dc, GetZoomedRect(zoom), bounds)) {
            // The tests below need ordered edges. Bounds that end at 100 don't meet a clip box
            // that starts at 100, so the entity is skipped.
            bounds.NormalizeRect();
            // Touching is not meeting: right and bottom edges are outside.
            if (bounds.right <= clipBox->left || bounds.left >= clipBox->right || bounds.bottom <= clipBox->top ||
                bounds.top >= clipBox->bottom)
                return;
        }
    }
    DrawAtZoom(dc, zoom);
}

std::string CDiagramEntity::GetTitle() const
{
    return m_title;
}

void CDiagramEntity::SetTitle(const std::string& title)
{
    m_title = title;
}

std::string CDiagramEntity::GetName() const
{
    return m_name;
}

void CDiagramEntity::SetName(const std::string& name)
{
    // Only a real change of name is reported; SetTitle reports nothing.
    if (m_name != name) CEntityChangeLog::NoteNaming();
    m_name = name;
}

void CDiagramEntity::DrawSelectionMarkers(CDrawingSurface& dc, CRect rect)
{
    dc.SelectStockBrush(StockObject::BlackBrush);
    // The right-hand marker comes before the left-hand one; drawings compared call by call rely on it.
    static constexpr int order[] = {HIT_TOP_LEFT, HIT_TOP,          HIT_TOP_RIGHT, HIT_BOTTOM_LEFT,
                                    HIT_BOTTOM,   HIT_BOTTOM_RIGHT, HIT_RIGHT,     HIT_LEFT};
    for (int code : order) dc.Rectangle(GetMarkerRect(static_cast<unsigned>(code), rect));
}

// Gives the square centred on a corner or on the middle of a side. For edges 10 and 21 half the
// width is 5, so the top middle lies at 15, and with markers 8 wide the square runs from 11 to 19.
// An unknown code gives an empty rectangle at the origin.
CRect CDiagramEntity::GetMarkerRect(unsigned hitCode, CRect rect) const
{
    // In 64 bits: a rectangle spanning most of the int32 range must not overflow.
    const long long left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const long long halfWidth = (right - left) / 2;
    const long long halfHeight = (bottom - top) / 2;
    long long x = 0;
    long long y = 0;
    switch (hitCode) {
    case HIT_TOP_LEFT: x = left; y = top; break;
    case HIT_TOP: x = left + halfWidth; y = top; break;
    case HIT_TOP_RIGHT: x = right; y = top; break;
    case HIT_BOTTOM_LEFT: x = left; y = bottom; break;
    case HIT_BOTTOM: x = left + halfWidth; y = bottom; break;
    case HIT_BOTTOM_RIGHT: x = right; y = bottom; break;
    case HIT_LEFT: x = left; y = top + halfHeight; break;
    case HIT_RIGHT: x = right; y = top + halfHeight; break;
    default: return CRect(0, 0, 0, 0);
    }
    const long long hw = GetMarkerSize().cx / 2;
    const long long hh = GetMarkerSize().cy / 2;
    auto clamp32 = [](long long v) {
        return static_cast<int32_t>(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
    };
    // Near the ends of the range the square is cut off at the int32 limit instead of wrapping
    // round to the other side.
    return CRect(clamp32(x - hw), clamp32(y - hh), clamp32(x + hw), clamp32(y + hh));
}

// Writes the type, a colon and seven fields: four edges, title, name and group. ParseBaseFields
// relies on this order. %f keeps six decimals, so an edge of 0.1234567 is read back as 0.123457.
// The texts are escaped here and unescaped on reading.
std::string CDiagramEntity::GetBaseString() const
{
    return Format("%s:%f,%f,%f,%f,%s,%s,%i", GetType(), m_left, m_top, m_right, m_bottom, EscapeBase(GetTitle()),
                  EscapeBase(GetName()), GetGroup());
}

std::string CDiagramEntity::SplitHeader(std::string& line) const
{
    // The line splits at its colons as Tokenize splits it: a header "uml_note" ends the splitting,
    // and anything but exactly two parts has no type. Found by searching, without the copies.
    const std::size_t colon = line.find(':');
    // Every return without a type leaves the line unchanged.
    if (colon == std::string::npos) return "";
    // Compared before trimming, so the header must match exactly. After it, further colons belong
    // to the body; with any other header, a line such as "a:b:c" is refused.
    if (line.compare(0, colon, "uml_note") != 0) {
        const std::size_t second = line.find(':', colon + 1);
        if (second != std::string::npos) return "";
    }
    std::string type = Trim(line.substr(0, colon));
    // The body is trimmed in place.
    std::size_t end = line.size();
    std::size_t begin = colon + 1;
    while (end > begin && IsBlankChar(line[end - 1])) --end;
    while (begin < end && IsBlankChar(line[begin])) ++begin;
    // The tail goes first, as cutting the front would shift the end position. In "basic: 1,2; "
    // end falls from 12 to 11 and begin rises from 6 to 7, which leaves "1,2;".
    line.erase(end);
    line.erase(0, begin);
    return type;
}

// Refuses a body with fewer than seven fields before anything has changed, either in the entity or
// in the body.
bool CDiagramEntity::ParseBaseFields(std::string& body)
{
    if (body.empty()) return false;
    std::size_t end = body.size();
    if (body.back() == ';') --end;
    // This view and the fields cut from it point into body, so body must not change until they
    // have been read.
    const std::string_view text(body.data(), end);

    // The seven common fields, split at their commas as Tokenize would split the whole line; the
    // fields after them are handed on untouched. A field "uml_note" among the first six would end
    // Tokenize's splitting early and give other fields: that rare line takes the general way.
    std::string_view fields[7];
    std::size_t start = 0;
    std::size_t count = 0;
    bool general = false;
    while (count < 7) {
        const std::size_t comma = text.find(',', start);
        fields[count++] = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) {
            // No comma is left, so nothing follows this field; the start is put past the end to
            // say so.
            start = text.size() + 1;
            break;
        }
        start = comma + 1;
        // The seventh field is exempt: by then all the common fields are split, and the early end
        // would change nothing.
        if (count < 7 && fields[count - 1] == "uml_note") {
            general = true;
            break;
        }
    }
    if (general) return ParseBaseFieldsTokenized(body);
    if (count < 7) return false;

    const double left = ParseDouble(fields[0]);
    const double top = ParseDouble(fields[1]);
    const double right = ParseDouble(fields[2]);
    const double bottom = ParseDouble(fields[3]);
    const int group = ParseInt(fields[6]);

    // Copied out now, because the erasing below invalidates the views.
    std::string title = UnescapeBase(std::string(fields[4]));
    std::string name = UnescapeBase(std::string(fields[5]));
    // What follows the common fields stays in the body, without its final ";".
    body.erase(end);
    // For "0,0,10,20,t,n,3,5,6;" this leaves "5,6". With just seven fields, start lies past the
    // end and the body becomes empty.
    body.erase(0, std::min(start, end));

    // The limits in force apply, so a stored rectangle that is too small comes back enlarged.
    SetRect(left, top, right, bottom);
    SetTitle(title);
    SetName(name);
    SetGroup(group);
    return true;
}

// The slower way with the same results: the same checks, fields and order of setting. A change to
// the common fields has to be made in both methods.
bool CDiagramEntity::ParseBaseFieldsTokenized(std::string& body)
{
    std::string text = body;
    if (text.empty()) return false;
    if (text.back() == ';') text.pop_back();

    CStringArray fields = Tokenize(text, ',');
    if (fields.size() < 7) return false;

    const double left = ParseDouble(fields[0]);
    const double top = ParseDouble(fields[1]);
    const double right = ParseDouble(fields[2]);
    const double bottom = ParseDouble(fields[3]);
    const int group = ParseInt(fields[6]);

    SetRect(left, top, right, bottom);
    SetTitle(UnescapeBase(fields[4]));
    SetName(UnescapeBase(fields[5]));
    SetGroup(group);

    std::string rest;
    // The fields beyond the seventh are joined again with commas, so "a" and "b" are handed on as
    // "a,b".
    for (std::size_t i = 7; i < fields.size(); ++i) {
        if (i > 7) rest += ',';
        rest += fields[i];
    }
    body = rest;
    return true;
}

void CDiagramEntity::NoteRectChanged() const
{
    CEntityChangeLog::NoteMoved(this);
}

// Doesn't compare with the present zoom: each call counts as a change in the log.
void CDiagramEntity::ChangeZoom(double zoom)
{
    CEntityChangeLog::NoteZoom();
    m_zoom = zoom;
}

} // namespace potflow

#include "diagram/DrawnBoundsIndex.h"

#include "diagram/DiagramEntity.h"
#include "diagram/DiagramEntityContainer.h"

#include <algorithm>

namespace potflow {

namespace {

// A cell holds a few boxes of a drawing at the zoom of a full view.
constexpr int64_t kCellSize = 256;
// An entity over more cells than this is met by every query instead.
constexpr int64_t kMostCells = 256;

// Plain division would round towards zero and put -1 in cell 0 along with 1. Here -1 and -256 both
// give -(511 / 256 or less) = -1, and -257 gives -(512 / 256) = -2.
int64_t CellOf(int64_t v)
{
    // Rounded down, for the negative side of the paper too.
    return v >= 0 ? v / kCellSize : -((-v + kCellSize - 1) / kCellSize);
}

// The cells a rectangle covers. A rectangle of no width or height still stands on the cell of its
// edge: bounds of no size meet a part of the window that lies round them.
void CellRange(const CRect& r, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1)
{
    // Right and bottom are exclusive: 0 to 256 covers cell 0 alone, since the last unit is 255. An
    // empty width at 256 is widened to one unit and lands in cell 1. The 64-bit sums keep the
    // added 1 from overflowing at the largest coordinate.
    x0 = CellOf(r.left);
    y0 = CellOf(r.top);
    x1 = CellOf(std::max<int64_t>(r.right, int64_t(r.left) + 1) - 1);
    y1 = CellOf(std::max<int64_t>(r.bottom, int64_t(r.top) + 1) - 1);
}

// Fills the gap with the last value instead of shifting the rest, so the order in a list is not
// kept; Query sorts its result for that reason. An absent value changes nothing.
void EraseValue(std::vector<int>& values, int value)
{
    auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) {
        *it = values.back();
        values.pop_back();
    }
}

} // namespace

// Each index registers as a reader of the log for its whole life; the destructor must balance this
// call.
CDrawnBoundsIndex::CDrawnBoundsIndex() { CEntityChangeLog::AddReader(); }

CDrawnBoundsIndex::~CDrawnBoundsIndex() { CEntityChangeLog::RemoveReader(); }

uint64_t CDrawnBoundsIndex::CellKey(int64_t x, int64_t y)
{
    // Packs x into the high and y into the low 32 bits. The casts through uint32_t stop a negative
    // y from spreading its sign bits over x; Query casts back through int32_t to regain the signs.
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

bool CDrawnBoundsIndex::Matches(const CDiagramEntityContainer& container, double zoom, const CFilter* filter) const
{
    if (!m_built || &container != m_container || zoom != m_zoom) return false;
    // The pointer comparison below cannot by itself tell a deleted entity from a new one at the
    // same address, so the creation stamp is compared too.
    if (m_creationStamp != CEntityChangeLog::CreationStamp()) return false;
    if ((filter != nullptr) != m_filtered) return false;
    // The naming stamp matters only with a filter, as only then was the choice of shown entities
    // made by asking it.
    if (filter && (filter->level != m_level || m_namingStamp != CEntityChangeLog::NamingStamp())) return false;
    const CDiagramEntityArray& entities = container.GetData();
    if (entities.size() != m_list.size()) return false;
    // Positions are list indices, so a mere change of order also makes the index unusable.
    for (std::size_t i = 0; i < m_list.size(); ++i)
        if (entities[i].get() != m_list[i]) return false;
    return true;
}

void CDrawnBoundsIndex::Measure(const CDiagramEntity& entity, CDrawingSurface& dc, double zoom, bool& known,
                                CRect& bounds) const
{
    // As DrawAtZoomIfShown asks it.
    known = entity.GetDrawnBounds(dc, entity.GetZoomedRect(zoom), bounds);
    if (known) bounds.NormalizeRect();
}

void CDrawnBoundsIndex::Build(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom,
                              const CFilter* filter)
{
    m_container = &container;
    m_zoom = zoom;
    m_creationStamp = CEntityChangeLog::CreationStamp();
    m_filtered = filter != nullptr;
    m_level = filter ? filter->level : std::string();
    m_namingStamp = CEntityChangeLog::NamingStamp();
    m_cursor = CEntityChangeLog::End();
    m_list.clear();
    m_positions.clear();
    m_slots.clear();
    m_dirty.clear();
    m_cells.clear();
    m_wide.clear();
    m_unknown.clear();

    const CDiagramEntityArray& entities = container.GetData();
    m_list.reserve(entities.size());
    m_slots.resize(entities.size());
    m_positions.reserve(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        CDiagramEntity* entity = entities[i].get();
        m_list.push_back(entity);
        m_positions[entity] = static_cast<int>(i);
        CSlot& slot = m_slots[i];
        slot.shown = !filter || filter->shown(entity);
        if (!slot.shown) continue;
        entity->SetZoom(zoom);
        Measure(*entity, dc, zoom, slot.known, slot.bounds);
        File(static_cast<int>(i));
    }
    m_zoomStamp = CEntityChangeLog::ZoomStamp();
    m_checkedChanges = container.GetChangeCount();
    m_built = true;
}

bool CDrawnBoundsIndex::ReadMoves()
{
    m_readBuffer.clear();
    // False means the log can no longer tell all that moved since the cursor; callers must then
    // give up the index as it stands.
    if (!CEntityChangeLog::ReadMoved(m_cursor, m_readBuffer)) return false;
    for (const CDiagramEntity* entity : m_readBuffer) {
        auto it = m_positions.find(entity);
        // The log is shared, so it may name entities that are not in this list.
        if (it == m_positions.end()) continue;
        CSlot& slot = m_slots[static_cast<std::size_t>(it->second)];
        // The dirty flag keeps a position from entering m_dirty twice, however often its entity
        // moved.
        if (!slot.shown || slot.dirty) continue;
        slot.dirty = true;
        m_dirty.push_back(it->second);
    }
    return true;
}

void CDrawnBoundsIndex::File(int position)
{
    CSlot& slot = m_slots[static_cast<std::size_t>(position)];
    if (!slot.known) {
        m_unknown.push_back(position);
        slot.filed = true;
        return;
    }
    // The range is stored in the slot so that Unfile visits exactly the cells filled here.
    CellRange(slot.bounds, slot.x0, slot.y0, slot.x1, slot.y1);
    // 16 by 16 cells make 256 and still go into the grid; 17 by 16 make 272 and go to the wide
    // list.
    slot.wide = (slot.x1 - slot.x0 + 1) * (slot.y1 - slot.y0 + 1) > kMostCells;
    if (slot.wide) {
        m_wide.push_back(position);
    } else {
        for (int64_t y = slot.y0; y <= slot.y1; ++y)
            for (int64_t x = slot.x0; x <= slot.x1; ++x) m_cells[CellKey(x, y)].push_back(position);
    }
    slot.filed = true;
}

void CDrawnBoundsIndex::Unfile(int position)
{
    CSlot& slot = m_slots[static_cast<std::size_t>(position)];
    if (!slot.filed) return;
    slot.filed = false;
    if (!slot.known) {
        EraseValue(m_unknown, position);
    } else if (slot.wide) {
        EraseValue(m_wide, position);
    } else {
        for (int64_t y = slot.y0; y <= slot.y1; ++y)
            for (int64_t x = slot.x0; x <= slot.x1; ++x) {
                auto it = m_cells.find(CellKey(x, y));
                if (it == m_cells.end()) continue;
                EraseValue(it->second, position);
                // Empty cells are removed, since Query compares its range with the number of
                // filled ones.
                if (it->second.empty()) m_cells.erase(it);
            }
    }
}

void CDrawnBoundsIndex::Refile(int position, bool known, const CRect& bounds)
{
    CSlot& slot = m_slots[static_cast<std::size_t>(position)];
    // Bounds are compared only when known; an entity that stays unknown is already in the right
    // list.
    if (slot.filed && slot.known == known && (!known || slot.bounds == bounds)) return;
    // Unfiling has to come first: it finds the old entries through the slot's known flag and cell
    // range, which the next lines overwrite.
    Unfile(position);
    slot.known = known;
    slot.bounds = bounds;
    File(position);
}

void CDrawnBoundsIndex::Update(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom,
                               bool checkAll, const CFilter* filter)
{
    if (!Matches(container, zoom, filter) || !ReadMoves()) {
        Build(container, dc, zoom, filter);
        return;
    }
    // What the log does not tell (a text, the rows of a box) changes only with a change of the
    // drawing, which marks it modified: while it was not marked again, every entity not logged as
    // moved still draws where it was measured, and none is measured again.
    if (checkAll && container.GetChangeCount() == m_checkedChanges && m_zoomStamp == CEntityChangeLog::ZoomStamp())
        checkAll = false;
    // Drawing gives every entity drawn its zoom, also those it leaves out; unless no entity has
    // taken another zoom since (a print, an export), they all still have it.
    if (!checkAll && m_zoomStamp != CEntityChangeLog::ZoomStamp())
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].shown) m_list[i]->SetZoom(zoom);
    if (checkAll) {
        // One pass: each entity is visited once.
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_slots[i].shown) continue;
            m_list[i]->SetZoom(zoom);
            bool known = false;
            CRect bounds;
            Measure(*m_list[i], dc, zoom, known, bounds);
            Refile(static_cast<int>(i), known, bounds);
            m_slots[i].dirty = false;
        }
    } else {
        for (int position : m_dirty) {
            CSlot& slot = m_slots[static_cast<std::size_t>(position)];
            if (!slot.dirty) continue;
            CDiagramEntity* entity = m_list[static_cast<std::size_t>(position)];
            entity->SetZoom(zoom);
            bool known = false;
            CRect bounds;
            Measure(*entity, dc, zoom, known, bounds);
            Refile(position, known, bounds);
            slot.dirty = false;
        }
    }
    m_dirty.clear();
    m_zoomStamp = CEntityChangeLog::ZoomStamp();
    if (checkAll) m_checkedChanges = container.GetChangeCount();
}

void CDrawnBoundsIndex::Query(const CRect& rect, std::vector<int>& positions) const
{
    positions.clear();
    if (!m_built) return;
    int64_t x0, y0, x1, y1;
    CRect r = rect;
    r.NormalizeRect();
    CellRange(r, x0, y0, x1, y1);
    const int64_t cells = (x1 - x0 + 1) * (y1 - y0 + 1);
    // A query over 4 by 2 cells asks for 8; with only 5 filled, walking the map is shorter than 8
    // lookups.
    if (cells > static_cast<int64_t>(m_cells.size())) {
        // Wider than the drawing is filed: the filled cells are fewer than the ones asked for.
        for (const auto& [key, list] : m_cells) {
            const auto x = static_cast<int64_t>(static_cast<int32_t>(key >> 32));
            const auto y = static_cast<int64_t>(static_cast<int32_t>(key & 0xFFFFFFFFu));
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) positions.insert(positions.end(), list.begin(), list.end());
        }
    } else {
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x) {
                auto it = m_cells.find(CellKey(x, y));
                if (it != m_cells.end()) positions.insert(positions.end(), it->second.begin(), it->second.end());
            }
    }
    positions.insert(positions.end(), m_wide.begin(), m_wide.end());
    positions.insert(positions.end(), m_unknown.begin(), m_unknown.end());
    // An entity over several cells is found once for each, so duplicates go. Sorting also restores
    // list order, back to front. The result holds candidates: sharing a cell does not prove that
    // the bounds meet the rectangle.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

bool CDrawnBoundsIndex::GetMovedArea(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom,
                                     CRect& area, bool& moved, const CFilter* filter, const CRect* enough)
{
    // The area joins the old and new bounds: a box moved from 10...50 to 100...140 gives 10...140.
    // False means the area cannot be told, and its content is then of no use.
    area = CRect();
    moved = false;
    if (!Matches(container, zoom, filter)) return false;
    if (!ReadMoves()) {
        // What moved is no longer known: the next paint builds the index again.
        m_built = false;
        return false;
    }
    // The first rectangle replaces the area rather than joining it; otherwise the empty start
    // value would stretch it to the origin.
    bool any = false;
    auto join = [&area, &any](const CRect& r) {
        if (!any) {
            area = r;
            any = true;
            return;
        }
        area.left = std::min(area.left, r.left);
        area.top = std::min(area.top, r.top);
        area.right = std::max(area.right, r.right);
        area.bottom = std::max(area.bottom, r.bottom);
    };
    auto covers = [&area, &any, enough] {
        return enough && any && area.left <= enough->left && area.top <= enough->top &&
               area.right >= enough->right && area.bottom >= enough->bottom;
    };
    // Where they were is known without asking them: when that alone covers enough, they need
    // not be measured.
    for (int position : m_dirty) {
        const CSlot& slot = m_slots[static_cast<std::size_t>(position)];
        // With unknown old bounds there is no telling which part the entity leaves behind.
        if (!slot.known) return false;
        join(slot.bounds);
    }
    if (covers()) {
        moved = true;
        return true;
    }
    for (int position : m_dirty) {
        // Checked before each measurement, so measuring stops as soon as the area covers enough.
        if (covers()) break;
        CDiagramEntity* entity = m_list[static_cast<std::size_t>(position)];
        entity->SetZoom(zoom);
        bool known = false;
        CRect now;
        Measure(*entity, dc, zoom, known, now);
        if (!known) return false;
        join(now);
    }
    // With nothing marked, the call succeeds with moved false and an empty area.
    moved = any;
    return true;
}

} // namespace potflow

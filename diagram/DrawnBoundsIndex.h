#pragma once
// CDrawnBoundsIndex: where the entities of a drawing put their pixels at one zoom, filed in a grid
// of square cells, so that painting a small part of a large drawing asks only the entities near
// it. It answers with list positions in list order, the order of drawing.
//
// The index is built from the list and the entities' own GetDrawnBounds; moves reach it through
// CEntityChangeLog, so only what moved is asked again. Anything else that changes where an entity
// draws (its texts, its rows, its line width) marks the drawing modified and is followed by a
// repaint of the whole window, and the first paint of the whole window after the drawing was marked
// checks every entity (Update with checkAll). A list that is not the one the index was built from,
// another zoom, or a new entity anywhere, and the index is built again.

#include "diagram/EntityChangeLog.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CDiagramEntityContainer;
class CDrawingSurface;

class CDrawnBoundsIndex {
public:
    // Which entities of the list are drawn at all (a level of a drawing), and a word that changes
    // whenever that choice may change other than through names and packages.
    struct CFilter {
        std::function<bool(const CDiagramEntity*)> shown;
        std::string level;
    };

    CDrawnBoundsIndex();
    ~CDrawnBoundsIndex();
    CDrawnBoundsIndex(const CDrawnBoundsIndex&) = delete;
    CDrawnBoundsIndex& operator=(const CDrawnBoundsIndex&) = delete;

    // Brings the index up to date for painting the container at the zoom on the surface. Every
    // entity gets the zoom, as drawing would give it.
    void Update(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom, bool checkAll,
                const CFilter* filter = nullptr);
    // The list positions, in list order, of the entities whose bounds may meet the rectangle, with
    // every entity that cannot tell its bounds. Valid after Update, for the same list.
    void Query(const CRect& rect, std::vector<int>& positions) const;

    // Where the entities that moved since they were last painted were drawn, joined with where
    // they will be drawn now (measured on the surface given); false when the index cannot tell:
    // it was not built for this list and zoom, or one of them cannot tell its bounds. `moved`
    // tells whether anything moved at all. Once the area covers `enough` (the part of the drawing
    // the window shows) it is not worked out further.
    bool GetMovedArea(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom, CRect& area,
                      bool& moved, const CFilter* filter = nullptr, const CRect* enough = nullptr);

    // Forgets everything: the next Update builds the index again.
    void Reset() { m_built = false; }

private:
    struct CSlot {
        CRect bounds;         // normalised, in zoomed paper coordinates
        bool shown = true;    // drawn at all
        bool known = false;   // GetDrawnBounds told the bounds
        bool dirty = false;   // moved since the bounds were taken
        bool filed = false;   // in the cells (or the wide list) under `cells`
        bool wide = false;    // too many cells: kept in the wide list
        int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the cells it is filed under
    };

    bool Matches(const CDiagramEntityContainer& container, double zoom, const CFilter* filter) const;
    void Build(const CDiagramEntityContainer& container, CDrawingSurface& dc, double zoom, const CFilter* filter);
    // Reads the log of moves into the dirty slots; false when the log was lost.
    bool ReadMoves();
    void Measure(const CDiagramEntity& entity, CDrawingSurface& dc, double zoom, bool& known, CRect& bounds) const;
    void Refile(int position, bool known, const CRect& bounds);
    void File(int position);
    void Unfile(int position);
    static uint64_t CellKey(int64_t x, int64_t y);

    bool m_built = false;
    const CDiagramEntityContainer* m_container = nullptr;
    double m_zoom = 0;
    std::uint64_t m_creationStamp = 0;
    std::uint64_t m_zoomStamp = 0; // every shown entity had the index's zoom then
    std::uint64_t m_checkedChanges = 0; // the container's change count when every entity was measured
    bool m_filtered = false;
    std::string m_level;
    std::uint64_t m_namingStamp = 0; // with a filter: what is shown follows names and packages
    CEntityChangeLog::CCursor m_cursor;
    std::vector<CDiagramEntity*> m_list; // the list as built, by position
    std::unordered_map<const CDiagramEntity*, int> m_positions;
    std::vector<CSlot> m_slots;
    std::vector<int> m_dirty;
    std::unordered_map<uint64_t, std::vector<int>> m_cells;
    std::vector<int> m_wide;    // filed under no cell: met by every query
    std::vector<int> m_unknown; // cannot tell their bounds: met by every query
    std::vector<const CDiagramEntity*> m_readBuffer;
};

} // namespace potflow

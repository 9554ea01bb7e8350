#pragma once
// CUMLEditor: the canvas of every open drawing. It is the diagram editor with what hand diagrams
// need on top:
//
//   - links drawn as orthogonal chains: the user presses on a side of a box, drags (or clicks) out
//     one straight stroke after the other and ends on a side of another box met head-on; every
//     stroke becomes a segment, parallel strokes are joined, the link gets its default style;
//   - links that stay attached while boxes and segments are dragged, resized or moved with the
//     keys; a lone segment between two boxes moves only across its own direction, and a selection
//     that holds only part of a link does not move at all;
//   - one package level at a time, with a path header and a corner that leads one level up;
//   - small arcs where a later segment hops over an earlier one.
//
// Everything else (scrolling, zoom, grid, selection, rubber band, handles, menus, clipboard) is the
// base editor's.

#include "diagram/DiagramEditor.h"
#include "platform/Cursor.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CDrawingSurface;
class CUMLEntity;
class CUMLEntityContainer;
class CUMLLineSegment;

class CUMLEditor : public CDiagramEditor {
public:
    // "Open" of a package box's menu: the package becomes the level shown.
    static constexpr unsigned ID_OPEN_PACKAGE = 199;

    CUMLEditor();
    ~CUMLEditor() override;

    // ---- Overrides of the diagram editor ------------------------------------------------------

    // Without a container the editor makes a domain container of its own (deleted with it).
    bool Create(CDiagramEntityContainer* container = nullptr, const CRect& rect = CRect()) override;
    // The package header, the entities of the level shown and the crossing arcs.
    void DrawObjects(CDrawingSurface& dc, double zoom) override;
    // Unselects everything and prepares the entity for the level shown (package, display flags,
    // minimum size) before arming the editor with it.
    void StartDrawingObject(CDiagramEntity* entity) override;
    // Only the entities of the level shown.
    void SelectAll() override;
    // "Open" on a selected package box enters it; everything else goes to the base.
    void OnObjectCommand(unsigned id) override;
    bool OnSetCursor() override;
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnKeyDown(unsigned key) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonUp(unsigned flags, CPoint point) override;
    // Cut and Copy take the selected boxes with the links both of whose boxes are among them.
    void Cut() override;
    void Copy() override;

    // ---- Own operations -----------------------------------------------------------------------

    // Chooses the link cursor for a client point (none lets the base decide) and shows it.
    void UpdateLinkCursor(CPoint point);
    // Two or more entities, not all, are selected, and a selected segment's link is not selected
    // whole with both its boxes.
    bool IsPartialLinkSelected() const;
    // Turns a selection that holds part of a link into one of whole links: a selected segment's
    // link is selected whole when both its boxes are selected, and left out of the selection else.
    void KeepWholeLinksSelected();
    // Makes the links of every selected entity of the level shown follow it. With `dragBoxes` (the
    // "Linked boxes follow moves" setting, or Shift held while dragging) a straight link moves the
    // box at its far end; without, no unselected box moves and the links bend instead.
    void PropagateSelectedMoves(bool dragBoxes);
    // Whether a move made with these mouse flags drags linked boxes along.
    static bool DragsLinkedBoxes(unsigned flags);
    // The entity with this name on any package level, or null.
    CUMLEntity* FindPackageEntity(const std::string& name) const;
    // Both ends name something.
    bool IsAttachedAtBothEnds(const CUMLLineSegment* segment) const;

    // The container as a domain container; null when the editor shows a plain one.
    CUMLEntityContainer* GetUMLEntityContainer() const;
    // True while a link is being drawn.
    bool IsLinking() const { return m_linking; }
    // With the link tool armed: the tool stays armed after each link, for one link after another,
    // until Escape or another tool. Arming anything (the link tool included) ends it.
    void KeepLinkToolArmed();
    bool IsLinkToolKeptArmed() const { return m_keepLinkArmed; }
    // Puts the armed tool away (the link tool kept armed included) and takes a link being drawn,
    // its strokes so far, out of the drawing. What Escape does; the program does it to every other
    // drawing when Escape is pressed in one.
    void PutToolAway();
    // Called after Escape has put the tool away here, so that no other drawing keeps it armed.
    void SetToolPutAwayObserver(std::function<void()> observer) { m_toolPutAway = std::move(observer); }
    // The cursor UpdateLinkCursor chose last; CursorId::None when the base decides.
    CursorId GetCurrentLinkCursor() const { return m_currentLinkCursor; }
    // The package level shown ("" at the top or without a domain container).
    std::string GetCurrentPackage() const;
    // The path header's text for the level shown: the titles of the nested packages, outermost
    // first, joined by ":".
    std::string GetPackagePath() const;

    // Client pixels of the corner that leads one package level up, at the current zoom.
    int GetPackageCornerSize() const;

protected:
    // A note keeps the path of its picture in its attached text.
    std::string GetPicturePathOf(const CDiagramEntity& entity) const override;
    // The entities of the level shown.
    const CDrawnBoundsIndex::CFilter* GetDrawnFilter() const override;
    // The arcs where a moved segment crosses another reach beyond the segment's own bounds.
    CSize GetMovedAreaMargin(double zoom) const override;

private:
    // A lone segment joined to something at both ends, with the edges it had before a move.
    struct CHeldSegment {
        CUMLLineSegment* segment = nullptr;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    // True when the entity stands on the level shown (placeholders never do).
    bool IsShown(const CDiagramEntity* entity) const;
    // IsShown with the container and its level looked up once, for the walks over every entity:
    // valid while the container and its level stay what they were when it was made.
    class CShownTest {
    public:
        explicit CShownTest(const CUMLEntityContainer* container);
        bool operator()(const CDiagramEntity* entity) const;

    private:
        const CUMLEntityContainer* m_container;
        const std::string* m_level = nullptr;
    };
    CShownTest ShownTest() const { return CShownTest(GetUMLEntityContainer()); }
    // The first entity of the level shown, other than `except`, with a box side under the point;
    // `fits` says which sides count. Null when there is none.
    CUMLEntity* FindBoxSide(CPoint paper, const CDiagramEntity* except, int fits, int& side) const;
    // The box side a link pressed at this point starts on: the side under the point, or with
    // snapping on the side under the snapped point, or else the side nearest to the point of the
    // topmost box the point is inside. `start` (when given) gets the point on that side where the
    // link begins: the point itself on a side, else the point carried straight across to the side.
    CUMLEntity* FindLinkStart(CPoint paper, int& side, CPoint* start = nullptr) const;
    // The sides a stroke can end on: left and right for a horizontal stroke, top and bottom else.
    static int SidesFacing(const CUMLLineSegment& segment);
    // Where along a side a link end sits, rounded to the grid when snapping; the box then may not
    // shrink past it.
    int AttachOffset(CUMLEntity& box, int side, CPoint paper);
    void SetPackageLevel(const std::string& package);
    // The selected segment when it is the only selection and joined at both ends.
    CHeldSegment HoldLoneSegment() const;
    // Puts back the edges that a held segment may not change: a horizontal one keeps its ends'
    // x, a vertical one their y. Nothing when the segment has left the drawing meanwhile.
    void RestoreHeldSegment(const CHeldSegment& held) const;
    bool IsInContainer(const CDiagramEntity* entity) const;
    // Clears the selection of entities not on the level shown: the base editor selects through
    // the whole list, and a hidden selected entity would move and count with the visible ones.
    void UnselectHidden() const;
    bool IsInPackageCorner(CPoint point) const;

    void DrawPackageHeader(CDrawingSurface& dc, double zoom);
    void DrawPackageIcon(CDrawingSurface& dc, const CRect& rect) const;
    // With an index (a paint of the window), only segments near the part painted are looked at.
    void DrawCrossingArcs(CDrawingSurface& dc, double zoom, const CDrawnBoundsIndex* index = nullptr);

    // The selection on the level shown, with what IsPartialLinkSelected found, kept while the
    // base's selection, the names and packages and the level stay the same.
    struct CShownSelection {
        bool valid = false;
        const CUMLEntityContainer* container = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t namingStamp = 0;
        std::string level;
        int shown = 0;
        std::vector<CDiagramEntity*> selected;
        int partialLink = -1; // unknown
    };
    const CShownSelection& GetShownSelection() const;
    // The half sizes of the crossing arcs round their centre at a zoom, in zoomed paper units.
    CSize GetCrossingArcReach(double zoom) const;

    mutable CShownSelection m_shownSelection;
    mutable CDrawnBoundsIndex::CFilter m_drawnFilter;
    std::vector<int> m_arcPositions;
    bool m_linking = false;
    bool m_keepLinkArmed = false;
    CursorId m_currentLinkCursor = CursorId::None;
    std::unique_ptr<CUMLEntityContainer> m_ownContainer;
    std::function<void()> m_toolPutAway;
};

} // namespace potflow

#pragma once
// CDiagramEditor: the window in which one container is shown and edited. It keeps the view of the
// drawing (zoom, scroll position, grid, margins, colours), paints frames, turns the mouse into
// selecting, moving, resizing and placing entities, and carries out the edit commands, keys, the
// wheel and middle-button panning. Every change goes through the container, after an undo snapshot.
//
// Coordinates: entities live in paper units (doubles); at zoom 1.0 one unit is one device pixel.
// The scroll position is in zoomed pixels. A client point (x, y) is the paper point
// (trunc((x + h) / zoom + 0.5), trunc((y + v) / zoom + 0.5)).
//
// The platform makes the real window and attaches its host (CWnd::AttachHost); Create binds the
// editor to a container, or to one of its own. Attach the host first: Create fits the paper and the
// scroll bars to the window only when there is one. The host must hand every key to OnKeyDown
// (arrows, Tab and Enter included) and paint through OnPaint into a surface of the client size that
// it shows in one piece.

#include "diagram/DiagramEntity.h"
#include "diagram/DrawnBoundsIndex.h"
#include "diagram/EditCommands.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/DrawingSurface.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CDiagramEntityContainer;
class CDiagramMenu;

class CDiagramEditor : public CWnd {
public:
    // Interaction modes.
    static constexpr int MODE_NONE = 0;
    static constexpr int MODE_RUBBERBANDING = 1;
    static constexpr int MODE_MOVING = 2;
    static constexpr int MODE_RESIZING = 3;
    static constexpr int MODE_DRAWING = 4;

    // Restraints: where dragged entities may go.
    static constexpr int RESTRAINT_NONE = 0;
    static constexpr int RESTRAINT_VIRTUAL = 1; // on the paper
    static constexpr int RESTRAINT_MARGIN = 2;  // inside the margins

    // Key mask bits; a mask of 0 switches the keyboard off.
    static constexpr int KEY_ARROW = 0x01;
    static constexpr int KEY_PGUPDOWN = 0x04;
    static constexpr int KEY_DELETE = 0x08;
    static constexpr int KEY_ESCAPE = 0x10;
    static constexpr int KEY_INSERT = 0x20;
    static constexpr int KEY_PLUSMINUS = 0x40;
    static constexpr int KEY_CTRL = 0x80;
    static constexpr int KEY_ALL = ~0;

    // Wheel modes.
    static constexpr int WHEEL_SCROLL = 0;
    static constexpr int WHEEL_ZOOM = 1;
    // The wheel scrolls (with Shift sideways), kWheelScrollPixels a notch; with Ctrl it zooms in
    // steps of ten percentage points towards the pointer, wheel-up zooming in.
    static constexpr int WHEEL_SCROLL_CTRL_ZOOM = 2;
    static constexpr int kWheelScrollPixels = 48;

    // The edit commands the editor window answers.
    static constexpr unsigned ID_COMMAND_COPY = ID_EDIT_COPY;
    static constexpr unsigned ID_COMMAND_CUT = ID_EDIT_CUT;
    static constexpr unsigned ID_COMMAND_PASTE = ID_EDIT_PASTE;
    static constexpr unsigned ID_COMMAND_GROUP = 57645;
    static constexpr unsigned ID_COMMAND_UNGROUP = 57646;
    // Entity commands (the entity menus and the domain's) reach the selected entities.
    static constexpr unsigned ID_OBJECT_COMMAND_FIRST = 100;
    static constexpr unsigned ID_OBJECT_COMMAND_LAST = 200;

    // The smallest zoom ever applied to coordinates and drawing. The zoom setting itself may go
    // down to the minimum zoom (0 by default), but paper points cannot be taken from client
    // points at zoom 0.
    static constexpr double SMALLEST_APPLIED_ZOOM = 0.01;

    static constexpr unsigned PANNING_TIMER_PERIOD = 10; // milliseconds
    // Client pixels from the panning origin per scroll pixel and timer step; also the radius of
    // the panning marker and the distance at which the direction cursors change.
    static constexpr int PANNING_STEP = 16;
    // How far the mouse may move with the middle button held before the press is a drag.
    static constexpr int MIDDLE_DRAG_SLOP = 3;

    CDiagramEditor();
    ~CDiagramEditor() override;

    // ---- Drawing and geometry -----------------------------------------------------------------

    // Binds the editor to a container, or to one of its own when none is given (a container given
    // later replaces and deletes the own one). When the window exists and both the paper and the
    // client area are empty, the paper takes the size of the creation rectangle.
    virtual bool Create(CDiagramEntityContainer* container = nullptr, const CRect& rect = CRect());
    // Back to the initial state: no band, no mode, zoom 1, no template, no panning, scrolled home.
    virtual void Clear();
    // One frame: paper, grid, margins, entities, panning marker.
    virtual void Draw(CDrawingSurface& dc, CRect rect);
    // The paper and the entities only, at a zoom of the caller's choosing. The selection is lost.
    virtual void Print(CDrawingSurface& dc, CRect rect, double zoom);
    // Around the pages of one print: in between, each page that Print draws on a printing surface
    // asks an index of where the entities draw at the print zoom, built on the first page, for the
    // entities that meet the page, instead of asking every entity. Nothing may change the drawing
    // between the two; EndPrint forgets the index.
    // A print shared with editors on other threads, each printing some of the pages (`shared`: the
    // drawing was unselected before they began, and nothing changes it until the last one ends),
    // leaves the entities untouched and measures them once: the first editor builds the index on
    // its first page and keeps it as it is, and the others, given it as `index`, only read it.
    void BeginPrint(bool shared = false, const CDrawnBoundsIndex* index = nullptr);
    void EndPrint();
    // The index of a print, once its first page is drawn; null before. The other editors of a shared
    // print read it while they print, also after this one's print has ended: whoever started them
    // keeps it until they are done.
    std::shared_ptr<const CDrawnBoundsIndex> GetPrintIndex() const { return m_printIndex; }
    // Around the bands of one picture drawn in parts (an exported image, band by band): each band
    // asks an index of where the entities draw, built on the first band, for the entities that meet
    // it, instead of asking every entity. Nothing may change the drawing in between; EndPicture
    // forgets the index.
    void BeginPicture();
    void EndPicture();
    virtual void EraseBackground(CDrawingSurface& dc, CRect rect);
    virtual void DrawBackground(CDrawingSurface& dc, CRect rect, double zoom);
    virtual void DrawGrid(CDrawingSurface& dc, CRect rect, double zoom);
    virtual void DrawMargins(CDrawingSurface& dc, CRect rect, double zoom);
    virtual void DrawObjects(CDrawingSurface& dc, double zoom);
    // Kept between the minimum and maximum zoom.
    virtual void SetZoom(double zoom);
    // SetZoom, scrolled so that the paper point at the centre of the window stays there.
    void ZoomKeepingCentre(double zoom);
    // SetZoom, scrolled so that the paper point under the client point stays under it.
    void ZoomKeepingPoint(double zoom, CPoint client);
    // Zooms so that every entity (the whole paper when there are none) fills the window with a
    // small margin, and centres it; never beyond the zoom limits.
    void ZoomToFit();
    virtual void DrawPanningMarker(CDrawingSurface& dc);
    // Negative positions count as 0; the scroll bar keeps the position within its range.
    virtual void SetHScroll(int position);
    virtual void SetVScroll(int position);

    // ---- Mouse --------------------------------------------------------------------------------

    virtual void AddObject(std::unique_ptr<CDiagramEntity> entity);
    virtual void MoveObject(CDiagramEntity* entity, const CRect& rect);
    // Arms the editor with an entity whose copies the next click places (not owned); null disarms.
    virtual void StartDrawingObject(CDiagramEntity* entity);
    // The cursor the editor wants now; CursorId::None lets the window keep its own.
    virtual CursorId GetCursor();
    virtual void SetInteractMode(int mode, int subMode = 0);
    virtual int GetInteractMode() const;
    virtual CDiagramEntity* GetDrawingObject() const;

    // ---- Commands -----------------------------------------------------------------------------

    virtual void SelectAll();
    virtual void DeleteAllSelected();
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Undo();
    virtual void Redo();
    virtual void OnObjectCommand(unsigned id);

    // ---- Message handlers ---------------------------------------------------------------------

    void OnPaint(CDrawingSurface& dc) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnHScroll(unsigned code, unsigned pos) override;
    void OnVScroll(unsigned code, unsigned pos) override;
    bool OnSetCursor() override;
    void OnLButtonDblClk(unsigned flags, CPoint point) override;
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonUp(unsigned flags, CPoint point) override;
    void OnMouseMove(unsigned flags, CPoint point) override;
    void OnMButtonDown(unsigned flags, CPoint point) override;
    void OnMButtonUp(unsigned flags, CPoint point) override;
    bool OnMouseWheel(unsigned flags, int delta, CPoint point) override;
    void OnKeyDown(unsigned key) override;
    void OnTimer(unsigned id) override;
    void OnKillFocus() override;
    bool OnCommand(unsigned id) override;

    // ---- Non-virtual --------------------------------------------------------------------------

    CDiagramEntityContainer* GetDiagramEntityContainer() const { return m_container; }

    // The paper size, or the client size for a component the paper leaves at 0.
    CSize GetVirtualSize() const;
    // Stores a changed size as the container's paper size; nothing without a container.
    void SetVirtualSize(const CSize& size);
    // Range and page of both scroll bars after a change of size or zoom.
    void SetupScrollbars();
    // Scrolls by an amount when the paper is wider (taller) than the client area; returns the
    // distance actually scrolled.
    CSize ScrollBy(int dx, int dy);
    CPoint GetScrollPosition() const;

    CPoint ClientToPaper(CPoint client) const;
    // Scrolls so that the paper point is at the centre of the window, as far as the paper lets.
    void CentreOn(double paperX, double paperY);
    // A paper rectangle, normalised, in client pixels.
    CRect PaperToClient(double left, double top, double right, double bottom) const;
    // The entity's rectangle in client pixels, in the entity's own orientation.
    CRect GetClientRectOf(const CDiagramEntity& entity) const;

    // The zoom coordinates and drawing use: the zoom, but never below the smallest applied zoom.
    double GetAppliedZoom() const;

    void ActivateSelectedObject();
    CSize AutoScroll(CPoint point);
    void RestrainPoint(double& x, double& y) const;
    void RestrainRect(double& left, double& top, double& right, double& bottom) const;
    void RestrainMove(double& dx, double& dy) const;
    bool OutsideRestraints(double x, double y) const;
    // The allowed area for the current restraint; false (and an empty rectangle) with none.
    bool GetRestraintArea(CRect& area) const;

    // The last selected entity in list order, or null.
    CDiagramEntity* GetSelectedObject() const;
    bool IsAnyObjectSelected() const;
    int GetSelectCount() const;

    // Grid rounding of a paper coordinate (a double is truncated first).
    int SnapX(double x) const;
    int SnapY(double y) const;

    // Settings. Each setter repaints the window when there is one.
    double GetZoom() const { return m_zoom; }
    double GetZoomStep() const { return m_zoomStep; }
    void SetZoomStep(double step);
    double GetZoomMax() const { return m_zoomMax; }
    void SetZoomMax(double zoom);
    double GetZoomMin() const { return m_zoomMin; }
    void SetZoomMin(double zoom);
    int GetInteractSubMode() const { return m_subMode; }
    CRect GetRubberBand() const { return m_rubberBand; }
    bool IsDrawing() const { return m_drawing; }
    COLORREF GetPaperColor() const { return m_paperColor; }
    void SetPaperColor(COLORREF color);
    COLORREF GetOutsideColor() const { return m_outsideColor; }
    void SetOutsideColor(COLORREF color);
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(bool snap);
    bool IsGridVisible() const { return m_gridVisible; }
    void ShowGrid(bool visible);
    int GetGridPenStyle() const { return m_gridPenStyle; }
    void SetGridPenStyle(int style);
    CSize GetGridSize() const { return m_gridSize; }
    void SetGridSize(const CSize& size);
    COLORREF GetGridColor() const { return m_gridColor; }
    void SetGridColor(COLORREF color);
    bool AreMarginsVisible() const { return m_marginsVisible; }
    void ShowMargins(bool visible);
    COLORREF GetMarginColor() const { return m_marginColor; }
    void SetMarginColor(COLORREF color);
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    void SetMargins(int left, int top, int right, int bottom);
    int GetRestraints() const { return m_restraint; }
    void SetRestraints(int restraint);
    CSize GetMarkerSize() const { return m_markerSize; }
    void SetMarkerSize(const CSize& size);
    int GetKeyMask() const { return m_keyMask; }
    void SetKeyMask(int mask);
    int GetWheelMode() const { return m_wheelMode; }
    void SetWheelMode(int mode);
    // Where the editor's warnings go besides their message boxes (the program's message pane, say);
    // none by default.
    void SetMessageSink(std::function<void(const std::string&)> sink) { m_messageSink = std::move(sink); }
    bool IsPanning() const { return m_panning; }
    CPoint GetPanningOrigin() const { return m_panningOrigin; }
    unsigned GetPanningTimerId() const { return m_panningTimer; }

protected:
    // While the middle button is held and the mouse has moved off the press, the paper follows the
    // mouse; true when the move was taken for that.
    bool PanByMiddleDrag(unsigned flags, CPoint point);
    // The picture a note names, for the picture viewer. Notes belong to the domain layer, which
    // knows where the path is kept; the base editor knows none.
    virtual std::string GetPicturePathOf(const CDiagramEntity& entity) const;
    // Starts the picture viewer on the entity's picture (as an absolute path), or says that it
    // names none or that the file cannot be found.
    virtual void StartPictureViewer(const CDiagramEntity& entity);

    // Moves or resizes the selection by one keyboard step.
    void MoveSelection(double dx, double dy);
    void ResizeSelection(double dx, double dy);
    // Group / ungroup with a snapshot, redrawing once at the end.
    void GroupSelection();
    void UngroupSelection();

    void StopPanning();
    // The step a press takes before it moves or resizes, and taking it back at the release when
    // the press changed nothing (a click that only selects).
    void SnapshotForPress();
    // Puts what a paste has just added (the selection) where the user expects it: its top left at
    // the pointer when the pointer is over the window, else beside the entities it was copied from.
    void PlacePasted();
    void DropPressStepIfUnchanged();
    // The direction cursor while panning.
    CursorId GetPanningCursor() const;
    // The mouse position now, in client coordinates.
    CPoint GetMousePosition() const;

    void Redraw() const { RedrawWindow(); }
    // After a step of a drag: repaints where what moved was and where it is now, or the whole
    // window when that cannot be told (the window scrolled, nothing was painted yet).
    void RedrawMoved();
    // While held, a drag step of the base leaves the repaint to the derived editor, which moves
    // more (links) and then calls RedrawMoved.
    void HoldMoveRedraw(bool hold)
    {
        m_moveRedrawHeld = hold;
        // A step that scrolled is repainted whole by whoever held the repaint.
        if (!hold) m_moveScrolled = false;
    }
    // What a move changes round the bounds of what moved, in zoomed paper units; none here.
    virtual CSize GetMovedAreaMargin(double zoom) const;

    // The index of where entities draw, up to date for this paint of the window or page of a print;
    // null when the paint walks every entity (a print outside BeginPrint and EndPrint, an export,
    // or a surface that does not tell what it paints).
    const CDrawnBoundsIndex* GetPaintIndex(CDrawingSurface& dc, double zoom);
    // Which entities the editor draws, for the index; null for all of them.
    virtual const CDrawnBoundsIndex::CFilter* GetDrawnFilter() const { return nullptr; }

    // The selected entities in list order, kept while neither the list nor any selection changes.
    const std::vector<CDiagramEntity*>& GetSelectedEntities() const;
    // Changes whenever GetSelectedEntities had to be gathered again.
    std::uint64_t GetSelectionGeneration() const;
    // A double truncated toward zero, kept within the int range (NaN gives 0).
    static int Truncate(double value);

    CDiagramMenu& GetContextMenu();

private:
    int Snap(int value, int grid) const;
    // The move reference, when it is still one of the container's entities.
    CDiagramEntity* GetLiveMoveReference() const;
    // The grab point: the top-left corner of the entity's client rectangle in its own orientation.
    CPoint GetCornerOf(const CDiagramEntity& entity) const;
    void UnselectAll();
    void Snapshot();
    // A nudge of the same selection right after the previous nudge belongs to that nudge's step.
    bool ContinuesNudge() const;
    void RememberNudge();
    void OnMouseMoveResizing(CPoint paper);
    void OnMouseMoveMoving(CPoint paper);
    void OnMouseMoveRubberBand(CPoint point);
    // Where every entity stands when a drag begins, so that a press and release that moved
    // nothing (a plain click on a box) is not a change. Without a record every drag counts.
    void RememberPlacement();
    bool PlacementChanged() const;

    struct SPlacement {
        const CDiagramEntity* entity;
        double left, top, right, bottom;
    };
    std::vector<SPlacement> m_pressPlacement;
    // What GetSelectedEntities gathered, and for which list and selections.
    struct CSelectionCache {
        const CDiagramEntityContainer* container = nullptr;
        std::uint64_t selectionStamp = 0;
        std::uint64_t creationStamp = 0;
        std::vector<const CDiagramEntity*> list;
        std::vector<CDiagramEntity*> selected;
        std::uint64_t generation = 0;
        bool valid = false;
    };
    mutable CSelectionCache m_selectionCache;
    std::unique_ptr<CDrawnBoundsIndex> m_drawnIndex;
    std::vector<int> m_paintPositions;
    // Between BeginPrint and EndPrint: the pages' index (or another editor's, of a shared print),
    // and whether the selection is lost yet.
    std::shared_ptr<CDrawnBoundsIndex> m_printIndex;
    const CDrawnBoundsIndex* m_sharedPrintIndex = nullptr;
    bool m_printing = false;
    std::unique_ptr<CDrawnBoundsIndex> m_pictureIndex; // between BeginPicture and EndPicture
    bool m_drawingPicture = false;
    bool m_printShared = false;
    bool m_printUnselected = false;
    bool m_paintingWindow = false;     // within OnPaint
    bool m_paintingWholeWindow = false; // and the whole client area is being painted
    bool m_moveRedrawHeld = false;
    bool m_moveScrolled = false;       // the drag step scrolled the window
    double m_zoom = 1.0;
    double m_zoomStep = 0.01;
    double m_zoomMax = 10.0;
    double m_zoomMin = 0.0;
    int m_mode = MODE_NONE;
    int m_subMode = 0;
    CRect m_rubberBand; // anchor in left/top, the moving corner in right/bottom
    CPoint m_grabOffset;
    bool m_drawing = false;
    CDiagramEntity* m_moveReference = nullptr;
    COLORREF m_paperColor;
    COLORREF m_outsideColor;
    bool m_snapToGrid = false;
    bool m_gridVisible = true;
    int m_gridPenStyle = PS_SOLID;
    CSize m_gridSize{8, 8};
    COLORREF m_gridColor = RGB(192, 192, 192);
    bool m_marginsVisible = false;
    COLORREF m_marginColor = RGB(128, 128, 255);
    int m_marginLeft = 8;
    int m_marginTop = 8;
    int m_marginRight = 8;
    int m_marginBottom = 16;
    int m_restraint = RESTRAINT_NONE;
    CSize m_markerSize{8, 8};
    int m_keyMask = KEY_ALL;
    // The undo serial just after the step of the last press that moves or resizes; 0 for none.
    unsigned m_pressStep = 0;
    // The step of the last nudge: the undo serial after it and the entities it moved.
    unsigned m_nudgeSerial = 0;
    std::vector<const CDiagramEntity*> m_nudged;
    // A press of the middle button: where, the scroll position then, and whether it became a drag.
    bool m_middleDown = false;
    bool m_middleDragged = false;
    CPoint m_middlePress;
    CPoint m_middleScroll;
    std::function<void(const std::string&)> m_messageSink;
    CPoint m_panningOrigin;
    bool m_panning = false;
    unsigned m_panningTimer = 100;
    CDiagramEntityContainer* m_container = nullptr;
    std::unique_ptr<CDiagramMenu> m_contextMenu;
    CDiagramEntity* m_drawingObject = nullptr;
    std::unique_ptr<CDiagramEntityContainer> m_ownContainer;
    int m_wheelMode = WHEEL_SCROLL;
};

} // namespace potflow

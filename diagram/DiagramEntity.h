#pragma once
// CDiagramEntity: anything that can stand on a drawing. A rectangle on the virtual paper with a type
// word, a title, a name, a selection flag and a group number. It writes itself as one text line and
// reads itself back from one, tells which of its parts lies under a point, draws itself at a zoom
// factor with its selection markers and answers the commands of its context menu.

#include "platform/Cursor.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CDiagramEntityContainer;
class CDiagramPropertyDlg;
class CDrawingSurface;
class CWnd;

// An ordered list of owned entities: a drawing back to front, an undo snapshot, a paste buffer.
using CDiagramEntityArray = std::vector<std::unique_ptr<CDiagramEntity>>;

// Hit codes: which part of an entity lies under a point.
constexpr int HIT_NONE = 0;
constexpr int HIT_BODY = 1;
constexpr int HIT_TOP_LEFT = 2;
constexpr int HIT_TOP = 3;
constexpr int HIT_TOP_RIGHT = 4;
constexpr int HIT_BOTTOM_LEFT = 5;
constexpr int HIT_BOTTOM = 6;
constexpr int HIT_BOTTOM_RIGHT = 7;
constexpr int HIT_LEFT = 8;
constexpr int HIT_RIGHT = 9;

// Entity commands: the ids of the entity context menu, also broadcast by the editor and container.
constexpr unsigned ID_ENTITY_CUT = 100;
constexpr unsigned ID_ENTITY_COPY = 101;
constexpr unsigned ID_ENTITY_DUPLICATE = 102;
constexpr unsigned ID_ENTITY_PROPERTIES = 103;
constexpr unsigned ID_ENTITY_UP = 104;
constexpr unsigned ID_ENTITY_DOWN = 105;
constexpr unsigned ID_ENTITY_TO_FRONT = 106;
constexpr unsigned ID_ENTITY_TO_BACK = 107;
constexpr unsigned ID_ENTITY_SELECT_GROUP = 108; // no menu item: selects the rest of a group

class CDiagramEntity {
public:
    CDiagramEntity();
    virtual ~CDiagramEntity();
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    // ---- Virtual operations, in the order derived classes know them --------------------------

    // Back to an empty rectangle with default markers and constraints, unselected, in no
    // container, without a name. Title, type and group stay.
    virtual void Clear();
    // A new entity of this entity's own class, filled by CopyFrom. Every derived class overrides it.
    virtual std::unique_ptr<CDiagramEntity> Clone() const;
    // Copies everything but the group number (and the property dialog, which is per entity).
    virtual void CopyFrom(const CDiagramEntity& source);
    // Reads a whole line of this entity's type; false (entity unchanged) when the line does not fit.
    virtual bool FromString(const std::string& line);
    // Text of the entity for an export format; the base has none.
    virtual std::string Export(unsigned format = 0) const;
    // The whole save line: GetBaseString() followed by ";".
    virtual std::string GetString() const;

    // Edges truncated toward zero, as stored (not normalised).
    virtual CRect GetRect() const;
    // The distance from one edge to another as sizing compares it: between whole edges, as the
    // rectangle holds them, while both are inside the int range; from the edges themselves beyond
    // it, where the rectangle's edges stop and would give every such box a size of 0.
    static double EdgeSpan(double from, double to);
    // Stores the edges, then applies the size constraints (only right and bottom ever move).
    virtual void SetRect(double left, double top, double right, double bottom);
    // Normalises the rectangle first.
    virtual void SetRect(CRect rect);
    virtual void MoveRect(double dx, double dy);

    // One edge, no constraint check.
    virtual void SetLeft(double left);
    virtual void SetRight(double right);
    virtual void SetTop(double top);
    virtual void SetBottom(double bottom);

    // A component of -1 means "no limit".
    virtual void SetMinimumSize(CSize minimumSize);
    virtual CSize GetMinimumSize() const;
    virtual void SetMaximumSize(CSize maximumSize);
    virtual CSize GetMaximumSize() const;
    virtual void SetConstraints(CSize minimumSize, CSize maximumSize);

    // Selecting a grouped entity in a container selects the rest of its group (command 108).
    virtual void Select(bool selected);
    virtual bool IsSelected() const;
    // True when the two normalised rectangles share some area (touching edges do not count).
    virtual bool IntersectsRect(CRect rect) const;

    // Derived classes that override one overload should bring in the other with
    // `using CDiagramEntity::GetHitCode;`.
    virtual int GetHitCode(CPoint point, CRect rect) const;
    virtual int GetHitCode(CPoint point) const;

    // Entity commands ID_ENTITY_CUT ... ID_ENTITY_SELECT_GROUP. True when the entity acted on 100-107, which
    // stops a broadcast; always false for 108.
    virtual bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from);
    // Whether the entity may name a picture file: in the viewer mode a double click then shows the
    // picture rather than the property dialog. No entity of this layer does.
    virtual bool NamesPicture() const { return false; }
    virtual void ShowPropertyDialog(CWnd* parent, bool show = true);
    // Shows the entity's popup menu at a screen point through the parent's window host; the chosen
    // command goes to parent->OnCommand.
    virtual void ShowContextMenu(CPoint screenPoint, CWnd* parent);

    // Draws the entity into a device rectangle. The base draws a black outline with a white fill.
    virtual void Draw(CDrawingSurface& dc, CRect rect);
    virtual CursorId GetCursor(int hitCode) const;
    // Remembers the zoom, draws into the zoomed rectangle and, when selected, draws the markers.
    virtual void DrawAtZoom(CDrawingSurface& dc, double zoom);
    // Where drawing into a device rectangle (DrawAtZoom's, at the zoom remembered) may put
    // pixels, the selection markers included. False when the entity cannot tell: it is then
    // always drawn. Painting leaves out the entities whose bounds miss what is being painted.
    virtual bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const;
    // The device rectangle DrawAtZoom draws into at a zoom.
    CRect GetZoomedRect(double zoom) const;
    // DrawAtZoom when the drawing can show on the surface: the entity's bounds meet the part
    // being painted. The zoom is remembered either way.
    void DrawAtZoomIfShown(CDrawingSurface& dc, double zoom, const CRect* clipBox);

    virtual std::string GetTitle() const;
    virtual void SetTitle(const std::string& title);
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);

    // Black-filled squares at the eight handles, drawn with the surface's current pen.
    virtual void DrawSelectionMarkers(CDrawingSurface& dc, CRect rect);
    // The marker square of a handle (2-9) on the given rectangle; (0,0,0,0) for other codes.
    virtual CRect GetMarkerRect(unsigned hitCode, CRect rect) const;

    // The save line without its final ";": type, edges, escaped title and name, group.
    virtual std::string GetBaseString() const;
    // Splits "type:body" at the one ":"; the argument becomes the trimmed body and the trimmed type
    // is returned. Any other number of parts gives "" and leaves the argument unchanged.
    virtual std::string SplitHeader(std::string& line) const;
    // Reads the seven common fields of a body; the argument becomes what follows them.
    virtual bool ParseBaseFields(std::string& body);
    // The same, for the rare body whose fields Tokenize splits differently from a plain search.
    bool ParseBaseFieldsTokenized(std::string& body);

    // ---- Undo: telling an entity from a frozen copy of it ------------------------------------

    // The class whose HasSameStateAs compares every field of an entity. A class with fields of its
    // own overrides both; a class that adds none overrides this one alone. An entity whose class
    // does not answer its own type is compared with a frozen copy by its save line instead.
    virtual const std::type_info& GetStateClass() const { return typeid(CDiagramEntity); }
    // True when the other entity, of the same class, holds the same state: everything the save line
    // holds and whatever else restoring a drawing must bring back. Not compared: the selection (a
    // snapshot keeps it apart), the zoom last drawn at, the container, the property dialog and the
    // size constraints, which the entity derives from its content and its links.
    virtual bool HasSameStateAs(const CDiagramEntity& other) const;

    // ---- Non-virtual -------------------------------------------------------------------------

    // FromString on the caller's own line: on success the line holds what follows the seven common
    // fields, for a derived class to parse. Derived FromString overrides call this first.
    bool FromStringBase(std::string& line);

    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }

    std::string GetType() const { return m_type; }
    void SetType(const std::string& type) { m_type = type; }
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    CDiagramEntityContainer* GetContainer() const { return m_container; }
    void SetContainer(CDiagramEntityContainer* container) { m_container = container; }
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom)
    {
        if (!(m_zoom == zoom)) ChangeZoom(zoom);
    }
    CSize GetMarkerSize() const { return m_markerSize; }
    void SetMarkerSize(CSize markerSize) { m_markerSize = markerSize; }

    // The entity's modeless property dialog (not owned: derived entities own theirs) and the id of
    // the template its window is made from.
    CDiagramPropertyDlg* GetPropertyDialog() const { return m_propertyDialog; }
    void SetPropertyDialog(CDiagramPropertyDlg* dialog) { m_propertyDialog = dialog; }
    unsigned GetPropertyDialogTemplate() const { return m_propertyDialogTemplate; }
    void SetPropertyDialogTemplate(unsigned templateId) { m_propertyDialogTemplate = templateId; }
    void SetPropertyDialog(CDiagramPropertyDlg* dialog, unsigned templateId)
    {
        m_propertyDialog = dialog;
        m_propertyDialogTemplate = templateId;
    }

    // The entity commands every context menu ends with: Cut, Copy, Duplicate, -, Up, Down, To front,
    // To back, -, then the items given (id and text), then Properties.
    static void AppendEntityCommands(CMenu& menu,
                                     std::initializer_list<std::pair<unsigned, const char*>> beforeProperties = {});

protected:
    // Tells the caches of painting that the rectangle changed; every edge setter calls it.
    void NoteRectChanged() const;
    // Remembers another zoom, and tells the caches of painting that one did.
    void ChangeZoom(double zoom);
    // The entity context menu: Cut, Copy, Duplicate, -, Up, Down, To front, To back, -, Properties.
    static CMenu BuildEntityMenu();
    // Shows a popup menu at a screen point through the parent's host and hands a chosen command to
    // the parent. Nothing happens without a parent or a host.
    static void TrackMenu(const CMenu& menu, CPoint screenPoint, CWnd* parent);

private:
    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    double m_bottom = 0;
    CSize m_markerSize{8, 8};
    CSize m_minimumSize{1, 1};
    CSize m_maximumSize{-1, -1};
    double m_zoom = 0;
    bool m_selected = false;
    std::string m_type;
    std::string m_title;
    std::string m_name;
    int m_group = 0;
    CDiagramPropertyDlg* m_propertyDialog = nullptr;
    unsigned m_propertyDialogTemplate = 0;
    CDiagramEntityContainer* m_container = nullptr;
};

} // namespace potflow

#pragma once
// CUMLLineSegment: one straight, horizontal or vertical, piece of a link. A link is a chain of
// segments from a side of one box to a side of another; the chain exists only through the names the
// segments store at their ends (a box's name at the link's ends, the neighbouring segment's name at
// each joint). The segment runs from its start point (left, top) to its end point (right, bottom);
// the edges are not normalised, so a segment may run leftwards or upwards.

#include "diagram/DiagramPropertyDlg.h"
#include "domain/UMLEntity.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

// Link style flags.
constexpr unsigned LS_HOLLOW_TRIANGLE = 1; // white arrowhead on the last segment, at the end box
constexpr unsigned LS_FILLED_ARROW = 2;    // black arrowhead on the first segment, at the start box
constexpr unsigned LS_CIRCLE_PLUS = 4;     // circle with a plus on the last segment, at the end box
constexpr unsigned LS_FILLED_DIAMOND = 8;  // black diamond on the last segment, at the end box
constexpr unsigned LS_DASHED = 16;         // every segment of the link
constexpr unsigned LS_INVISIBLE = 32;      // no line; labels and decorations are still drawn

// The command of the segment's context menu that reverses the direction of its link.
constexpr unsigned ID_LINK_FLIP_DIRECTION = 197;

class CUMLLineSegment : public CUMLEntity {
public:
    // The dialog template of the link property dialog.
    static constexpr unsigned kPropertyDialogTemplate = 311;

    CUMLLineSegment();
    ~CUMLLineSegment() override;

    // ---- Ends --------------------------------------------------------------------------------

    // `end` is ATTACH_START or ATTACH_END; other values do nothing (set) or give "" / 0 (get).
    virtual void SetAttachedName(int end, const std::string& name);
    virtual void SetAttachedSide(int end, int side);
    virtual std::string GetAttachedName(int end) const;
    virtual int GetAttachedSide(int end) const;

    // ---- Overrides ---------------------------------------------------------------------------

    std::unique_ptr<CDiagramEntity> Clone() const override;
    const std::type_info& GetStateClass() const override { return typeid(CUMLLineSegment); }
    bool HasSameStateAs(const CDiagramEntity& other) const override;
    // The domain copy; then, from another segment, style, labels, offsets, names and sides. Width and
    // colour stay the current link settings; the stereotype is not copied.
    void CopyFrom(const CDiagramEntity& source) override;
    // Width and colour are written but not read: a loaded segment keeps the current link settings.
    bool FromString(const std::string& line) override;
    std::string GetString() const override;
    // EXPORT_HTML: the segment's elements of the web page; "" for every other format.
    std::string Export(unsigned format = 0) const override;

    // Both overloads keep the segment horizontal or vertical; no size constraints, no normalising.
    void SetRect(double left, double top, double right, double bottom) override;
    void SetRect(CRect rect) override;

    // True when a point of the line lies inside the rectangle (left <= x < right, top <= y < bottom).
    bool IntersectsRect(CRect rect) const override;
    // 0, 1 (within one unit of the line), 2 (start marker) or 7 (end marker).
    int GetHitCode(CPoint point) const override;
    int GetHitCode(CPoint point, CRect rect) const override;

    // ID_LINK_FLIP_DIRECTION flips the link through the domain container; the rest goes to the base.
    bool HandleCommand(unsigned command, CDiagramEntity* sender, CWnd* from) override;
    // The entity menu with "Flip direction" before "Properties".
    void ShowContextMenu(CPoint screenPoint, CWnd* parent) override;

    void Draw(CDrawingSurface& dc, CRect rect) override;
    bool GetDrawnBounds(CDrawingSurface& dc, CRect rect, CRect& bounds) const override;
    // The move cursor on the line and on both end markers.
    CursorId GetCursor(int hitCode) const override;
    // Only the start and end markers.
    void DrawSelectionMarkers(CDrawingSurface& dc, CRect rect) override;

    // ATTACH_START: (left, top); ATTACH_END: (right, bottom); (-1, -1) otherwise.
    CPoint GetAttachPoint(int side) const override;
    // ATTACH_START or ATTACH_END when the point lies in that end's marker square (the end wins).
    int FindAttachSide(CPoint point) const override;

    // ---- Non-virtual -------------------------------------------------------------------------

    // The segment menu, as ShowContextMenu shows it.
    static CMenu BuildSegmentMenu();

    // Top equals bottom.
    bool IsHorizontal() const;
    // The top-left corner of a picture of the web page at the start (ATTACH_START) or the end
    // (ATTACH_END) of the segment, `along` pixels long along the line and `across` pixels wide. End
    // pictures go to the start when only the start is on a box, start pictures the other way.
    CPoint GetDecorationPosition(int end, int along, int across) const;
    // Where the decorations stand, for the editor and the web page alike: the end decorations
    // (diamond, circled plus, hollow triangle) at the end unless only the start is on a box, the
    // filled arrow at the start unless only the end is on a box.
    bool AreEndDecorationsAtStart() const;
    bool IsArrowAtEnd() const;

    // One end label of the segment and where it stands: its rectangle and whether it is aligned to
    // the right (otherwise to the left).
    struct SLabelPlace {
        const std::string* text;
        CRect rect;
        bool alignRight;
    };
    // The end labels that have text, in the order start, secondary start, end, secondary end, for
    // the segment drawn from (rect.left, rect.top) to (rect.right, rect.bottom): primary labels
    // above a horizontal line and left of a vertical one, secondary labels below and right, each
    // next to its own end; on a horizontal line a label spans the whole line and is aligned
    // towards its end. The editor and the web page both place the labels by this.
    std::vector<SLabelPlace> GetLabelPlaces(CRect rect, int markerHalf, int lineHeight,
                                            const std::function<int(const std::string&)>& textWidth) const;
    // ORs style flags into the segments of the whole link where they belong: the filled arrow on the
    // first segment, the end decorations on the last, dashes and invisibility on every segment.
    void SetStyleOnLink(unsigned flags);

    unsigned GetStyle() const { return m_style; }
    void SetStyle(unsigned style) { m_style = style; }
    void AddStyle(unsigned flags) { m_style |= flags; }
    void RemoveStyle(unsigned flags) { m_style &= ~flags; }

    int GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(int width) { m_lineWidth = width; }
    COLORREF GetLineColor() const { return m_lineColor; }
    void SetLineColor(COLORREF color) { m_lineColor = color; }

    std::string GetStartLabel() const { return m_startLabel; }
    void SetStartLabel(const std::string& label) { m_startLabel = label; }
    std::string GetEndLabel() const { return m_endLabel; }
    void SetEndLabel(const std::string& label) { m_endLabel = label; }
    std::string GetSecondaryStartLabel() const { return m_secondaryStartLabel; }
    void SetSecondaryStartLabel(const std::string& label) { m_secondaryStartLabel = label; }
    std::string GetSecondaryEndLabel() const { return m_secondaryEndLabel; }
    void SetSecondaryEndLabel(const std::string& label) { m_secondaryEndLabel = label; }

    // Where on a box side an end is attached: for sides 1 and 2 the distance from the box's top edge,
    // for sides 4 and 8 from its left edge.
    int GetStartOffset() const { return m_startOffset; }
    void SetStartOffset(int offset) { m_startOffset = offset; }
    int GetEndOffset() const { return m_endOffset; }
    void SetEndOffset(int offset) { m_endOffset = offset; }
    // The offset of ATTACH_START or ATTACH_END (0 / nothing for other values).
    int GetOffset(int end) const;
    void SetOffset(int end, int offset);

    // The link property dialog, owned by the segment; it becomes the entity's property dialog with
    // the link template. Its window is destroyed with the segment.
    void SetLinkPropertyDialog(std::unique_ptr<CDiagramPropertyDlg> dialog);
    CDiagramPropertyDlg* GetLinkPropertyDialog() const { return m_linkDialog.get(); }
    // Makes the link property dialog of every segment constructed from then on. The dialogs belong
    // to a layer above this one, which installs its maker at start-up; null installs none.
    using LinkDialogMaker = std::function<std::unique_ptr<CDiagramPropertyDlg>(CUMLLineSegment&)>;
    static void SetLinkDialogMaker(LinkDialogMaker maker);

private:
    void DrawLabels(CDrawingSurface& dc, CRect rect, int markerHalf, int lineHeight);
    void DrawDecorations(CDrawingSurface& dc, CRect rect);
    // Keeps the segment orthogonal; shared by both SetRect overloads.
    void SetOrthogonalRect(double left, double top, double right, double bottom);

    unsigned m_style = 0;
    int m_lineWidth = 2;
    COLORREF m_lineColor = 0;
    std::string m_startLabel;
    std::string m_endLabel;
    std::string m_secondaryStartLabel;
    std::string m_secondaryEndLabel;
    std::string m_start;
    std::string m_end;
    int m_startSide = 0;
    int m_endSide = 0;
    int m_startOffset = 0;
    int m_endOffset = 0;
    std::unique_ptr<CDiagramPropertyDlg> m_linkDialog;
};

} // namespace potflow

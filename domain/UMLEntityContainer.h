#pragma once
// CUMLEntityContainer: the container of a drawing in this program. To the diagram container it adds
// the document writer, package levels (only the entities of the package being shown are visible; the
// others are hidden behind a placeholder), removal that keeps links whole, undo snapshots that keep
// the package level and every entity exactly as it was, names included, and the operations that treat chains of segments as
// whole links: walking them, deleting them, tidying loose ones, merging parallel strokes, default
// styles, flipping, and making links and the boxes at their far ends follow a moved box.
//
// Links hold no pointers: a segment names the box or segment at each of its ends, and every lookup
// is a search by name among the visible entities in list order.

#include "diagram/DiagramEntityContainer.h"
#include "domain/UMLEntityDummy.h"
#include "platform/Archive.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CLinkIndex;
class CUMLEntity;
class CUMLLineSegment;

// The export format: the drawing as a web page (the one this program writes).
constexpr unsigned EXPORT_HTML = 2;

// The package level that shows every entity, whatever its package.
inline constexpr const char* kAllPackages = "all";

class CUMLEntityContainer : public CDiagramEntityContainer {
public:
    CUMLEntityContainer();
    ~CUMLEntityContainer() override;

    // ---- Overrides of the diagram container --------------------------------------------------

    // "paper:<width>,<height>,<third value>;".
    std::string GetString() const override;
    // Only a paper line with exactly three values; false (nothing changed) for anything else.
    bool FromString(const std::string& line) override;
    // EXPORT_HTML builds the web page; other values do nothing.
    void Export(CStringArray& lines, unsigned format) const override;

    // Null outside 0 ... count - 1; the placeholder for an entity of another package than the one
    // shown (unless every package is shown).
    CDiagramEntity* GetAt(int index) const override;
    // A segment takes its whole link with it; a box takes every link that ends on it. A hidden
    // index removes nothing.
    void RemoveAt(int index) override;
    // Every selected visible entity, with the links the removals take along.
    void RemoveAllSelected() override;
    // The copy is a new entity in its own right: it keeps the links of its source where they are.
    void Duplicate(CDiagramEntity* entity) override;

    // ---- The document ------------------------------------------------------------------------

    // The paper line and then every entity's line, back to front, each ended by "\r\n"; the package
    // level shown is restored afterwards and the drawing counts as saved.
    void WriteDocument(COutputArchive& archive);
    // What ReadDocument found: the lines that are part of the drawing and the other lines that are
    // not blank.
    struct SReadCounts {
        int drawingLines = 0;
        int skippedLines = 0;
    };
    // Reads a drawing, replacing what the container holds: the paper line wherever it stands,
    // every other line to the entity factory, lines nobody accepts skipped. Each line is first
    // handed to `prepare` when one is given (the document cuts over-long texts there). The undo
    // steps are cleared and the drawing counts as saved. The one way a drawing is read: the
    // document, the fuzz checks and the benchmarks all come here.
    SReadCounts ReadDocument(CInputArchive& archive, const std::function<void(std::string&)>& prepare = {});

    // The first visible entity with this name (case-sensitive); null when there is none or when it
    // is not a domain entity. The placeholder is never found.
    CUMLEntity* FindEntityByName(const std::string& name) const;

    // After cloning a set of entities together: links among the copies are made to name the copies
    // instead of the entities they were copied from; links to anything outside the set keep their
    // names. Every copied-from name in the set is cleared.
    static void RelinkCopies(const CDiagramEntityArray& entities);
    // A clone made while the source is in no container. A box asks its container about the links
    // attached to it whenever its content is copied; a fresh copy has a new name that no link names
    // yet, so the answer could only be "none". Copies of whole drawings (snapshots, the clipboard)
    // are made this way so that they take one walk of the drawing, not one per copy.
    static std::unique_ptr<CDiagramEntity> CloneDetached(CDiagramEntity& source);

    // ---- Links -------------------------------------------------------------------------------

    // The segment joined to the segment's end / start, or null. Either half of a joint record is
    // enough.
    CUMLLineSegment* FindNextSegment(const CUMLLineSegment* segment) const;
    CUMLLineSegment* FindPreviousSegment(const CUMLLineSegment* segment) const;
    // The first / last segment of the segment's link (the segment itself at an end).
    CUMLLineSegment* GetFirstSegment(const CUMLLineSegment* segment) const;
    CUMLLineSegment* GetLastSegment(const CUMLLineSegment* segment) const;
    // Every segment of the segment's link, from the first to the last.
    std::vector<CUMLLineSegment*> GetLinkSegments(const CUMLLineSegment* segment) const;
    // The box the link starts on (named by its first segment's start) / ends on (named by its last
    // segment's end); null when it is not there.
    CUMLEntity* GetStartBox(const CUMLLineSegment* segment) const;
    CUMLEntity* GetEndBox(const CUMLLineSegment* segment) const;

    // Deletes every segment of the segment's link; the boxes at its ends then recompute their
    // minimum sizes.
    void DeleteWholeLink(CUMLLineSegment* segment);
    // Deletes every link that is not attached to existing entities at both ends.
    void RemoveLooseLinks();
    // Where the segment meets the box: on the side it is attached to, at its offset along that
    // side; (-1, -1) when the segment is not attached to the box.
    CPoint GetAttachPointOnBox(const CUMLEntity* box, const CUMLLineSegment* segment) const;
    // After `moved` has moved or changed size: the segments attached to it follow, the segments
    // joined to those follow in turn, and a box at the far end of a link is moved when the link
    // arrives there off the point it is attached to. `cameFrom` is where the propagation came from
    // (null when it starts). `moved` may be selected; the entities it would pass the move on to are
    // left alone when they are selected (the editor moves those itself).
    void PropagateMove(CDiagramEntity* moved, CDiagramEntity* cameFrom = nullptr);
    // PropagateMove(entity, nullptr) for each entity in turn, in the order given, each a
    // propagation of its own; the lookups of links by name are prepared once for all of them.
    void PropagateMoves(const std::vector<CDiagramEntity*>& moved);
    // The editor's way of following a move by the user: the links of the moved entities follow
    // as PropagateMoves has them follow, but no box is moved. A link that then arrives at a box
    // off its attach point gets the bends it needs: two where its last stroke meets the box head-on
    // (a step halfway between its two ends, clear of the boxes when they stand apart), one where
    // it meets the side from along it.
    void KeepLinksAttached(const std::vector<CDiagramEntity*>& moved);
    // Tidies the links of the entities: a stroke that has shrunk to nothing is taken out and the
    // two strokes it joined are made one when they run the same way, so that bends a move made
    // and a later move took back leave nothing behind. True when anything changed.
    bool StraightenLinks(const std::vector<CDiagramEntity*>& entities);
    // The largest attach offsets on the box with this name: cx among horizontal segments, cy among
    // vertical ones; -1 where there is none.
    CSize GetLargestAttachOffsets(const std::string& name) const;
    // While a link is drawn: gives the link its default style, then joins the segment with the one
    // before it when the two run the same way.
    void MergeWithPrevious(CUMLLineSegment* segment);
    // The default style of a new link from the kinds of boxes at its ends: dashed at a note, a
    // circle with a plus at a package.
    void ApplyEndStyle(CUMLLineSegment* segment);
    // The segment, every segment of its link and both end boxes are selected.
    bool IsWholeLinkSelected(const CUMLLineSegment* segment) const;
    // The same, with the links looked up in an index built from this container as it stands, so
    // that a question about many segments walks the drawing once.
    bool IsWholeLinkSelected(const CUMLLineSegment* segment, const CLinkIndex& index) const;
    // Reverses the direction of the one selected link.
    void FlipLink();

    // ---- Package levels and settings ---------------------------------------------------------

    // The package level shown: "" is the top level, kAllPackages shows everything.
    const std::string& GetPackage() const { return m_package; }
    void SetPackage(const std::string& package) { m_package = package; }

    // Given to every entity the editor inserts.
    int GetDefaultDisplayFlags() const { return m_defaultDisplayFlags; }
    void SetDefaultDisplayFlags(int flags) { m_defaultDisplayFlags = flags; }

    // Written with the paper size and kept in snapshots; nothing else uses it.
    int GetThirdPaperValue() const { return m_thirdPaperValue; }
    void SetThirdPaperValue(int value) { m_thirdPaperValue = value; }

    // The three texts of the code generators of the class boxes (0: project name, also the title
    // of the web page; 1: project location; 2: generator options). Other indices give "".
    std::string GetCodeGenerationText(int index) const;
    void SetCodeGenerationText(int index, const std::string& text);

    // What GetAt returns for an entity of another package.
    const CUMLEntityDummy* GetPlaceholder() const { return m_placeholder.get(); }
    bool IsPlaceholder(const CDiagramEntity* entity) const { return entity && entity == m_placeholder.get(); }

protected:
    // A step holds every entity, whatever its package, with the package level and paper values;
    // restoring it joins the restored links to the restored boxes.
    std::unique_ptr<CUndoItem> CaptureState() override;
    void RestoreState(const CUndoItem& item) override;
    // The same entities and paper, at the same package level with the same third paper value.
    bool IsSameState(const CUndoItem& a, const CUndoItem& b) const override;
    // A clone with the entity's name, group and every field, so that a restored drawing is the
    // drawing as it was and needs no relinking; read back from the entity's line when a clone
    // cannot be made the same.
    std::unique_ptr<CDiagramEntity> MakeExactCopy(const CDiagramEntity& entity) const override;
    // Builds the web page of the drawing. The page builder is not part of this layer yet; until it
    // is, nothing is appended.
    virtual void ExportWebPage(CStringArray& lines) const;

private:
    // Removes the seeds (visible entities, in the order given) with everything their removal takes
    // along: a segment its whole link, a box every link that ends on it. The entities go in one
    // sweep of the list; then the surviving boxes at the ends of the removed links recompute their
    // minimum sizes. True when anything was removed.
    bool RemoveWithLinks(const std::vector<CDiagramEntity*>& seeds);
    // One round of the loose-link sweep; true when it removed something.
    bool RemoveLooseLinksOnce();
    // Gives the segment's end, attached to a box off its attach point, the bends that bring it
    // there (see KeepLinksAttached).
    void BendToAttachPoint(CUMLLineSegment* segment, int end);
    // The propagation step itself, with the state of the move in progress.
    void PropagateStep(CDiagramEntity* moved, CDiagramEntity* cameFrom);

    // The state of one propagation (from the outermost PropagateMove call to its return).
    struct CPropagation;
    // The link index shared by the steps of one operation that only moves entities or recomputes
    // their sizes: a propagation, a batch of them, the size updates after a removal.
    struct CIndexCache;
    // Runs the operation with one link index for everything it asks of the links; an operation
    // started inside another shares the outer one's index.
    void WithSharedIndex(const std::function<void()>& operation);
    // The shared index of the operation running (WithSharedIndex only): made when first asked for,
    // and made again should the list or the package level shown have changed since.
    const CLinkIndex& SharedIndex() const;

    std::string m_package;
    std::array<std::string, 3> m_codeGenerationTexts;
    int m_defaultDisplayFlags = 0;
    int m_thirdPaperValue = 0;
    std::unique_ptr<CUMLEntityDummy> m_placeholder;
    CPropagation* m_propagation = nullptr; // non-null while a propagation runs
    // Non-null while KeepLinksAttached runs: the link ends left off their boxes, to be bent.
    struct COffEnd {
        CUMLLineSegment* segment;
        int end;
    };
    std::vector<COffEnd>* m_offEnds = nullptr;
    CIndexCache* m_indexCache = nullptr;   // non-null while an operation shares one link index
    // The index of the last operation that made one, and the package level it was made for.
    mutable std::unique_ptr<CLinkIndex> m_keptIndex;
    mutable std::string m_keptIndexPackage;
};

} // namespace potflow

#pragma once
// CDiagramEntityContainer: the data of one drawing. It owns the ordered list of entities (the first
// is drawn first, at the back; the last on top), the size of the virtual paper, the modified flag, a
// bounded stack of undo snapshots and a link to a clipboard handler, which may be shared with other
// containers so that copies travel between drawings.

#include "diagram/DiagramClipboardHandler.h"
#include "diagram/DiagramEntity.h"
#include "diagram/UndoItem.h"
#include "platform/Geometry.h"
#include "platform/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CWnd;

class CDiagramEntityContainer {
public:
    using CUndoStack = std::vector<std::unique_ptr<CUndoItem>>;

    CDiagramEntityContainer();
    virtual ~CDiagramEntityContainer();
    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    // ---- Virtual operations, in the order derived containers know them -----------------------

    // The paper line "paper:<width>,<height>;". Derived containers write a longer one.
    virtual std::string GetString() const;
    // Reads a paper line; false (paper size unchanged) for any other line.
    virtual bool FromString(const std::string& line);
    // Appends Export(format) of every entity, in list order, one element each.
    virtual void Export(CStringArray& lines, unsigned format) const;

    // The handler is not owned. Until one is set, the clipboard operations fall back on the
    // container's own handler and remember it.
    virtual void SetClipboardHandler(CDiagramClipboardHandler* handler);
    virtual CDiagramClipboardHandler* GetClipboardHandler() const;

    // A non-owning observer; null when the index is outside 0 ... count - 1.
    virtual CDiagramEntity* GetAt(int index) const;
    // Takes the entity over, makes this its container and puts it on top.
    virtual void Add(std::unique_ptr<CDiagramEntity> entity);
    virtual void RemoveAt(int index);
    virtual void RemoveAll();
    virtual void RemoveAllSelected();
    virtual void Remove(CDiagramEntity* entity);
    virtual void SelectAll();
    virtual void UnselectAll();

    // Restores the newest snapshot; the state it leaves can be brought back by Redo.
    virtual void Undo();
    // Brings back the state the newest Undo left; nothing when there is none.
    virtual void Redo();
    // Pushes a snapshot of the whole drawing, dropping the oldest when the depth is reached or the
    // snapshots hold more copies of entities than the memory budget allows (the newest few are
    // always kept). A new snapshot is a new change: what could be redone is forgotten.
    virtual void Snapshot();
    // Takes back the newest step when the drawing is the same as it holds (what is selected does
    // not count) and nothing else has touched the steps since it was taken (`serial`, the undo
    // serial just after it): a press that changed nothing leaves no step. What could be redone
    // before it can be again. True when the step went.
    bool DropSnapshotIfUnchanged(unsigned serial);
    // Forgets every undo and redo step.
    virtual void ClearUndo();

    // Puts every selected entity into one new group / into no group.
    virtual void Group();
    virtual void Ungroup();

    // A copy 10 right and 10 down, added on top.
    virtual void Duplicate(CDiagramEntity* entity);
    virtual void Cut(CDiagramEntity* entity);
    virtual void Copy(CDiagramEntity* entity);
    // One step towards the top / the back; nothing at the ends.
    virtual void MoveUp(CDiagramEntity* entity);
    virtual void MoveDown(CDiagramEntity* entity);
    virtual void MoveToFront(CDiagramEntity* entity);
    virtual void MoveToBack(CDiagramEntity* entity);

    virtual void Paste();
    virtual void CopyAllSelected();
    virtual int GetPasteCount() const;
    virtual void ClearPaste();

    // Hands a command to the entities in list order (only the selected ones when asked) until one
    // of them reports that it acted.
    virtual void BroadcastCommand(unsigned command, bool selectedOnly, CDiagramEntity* sender, CWnd* from);

    // ---- Plain accessors ---------------------------------------------------------------------

    std::string GetPaperString() const { return GetString(); }

    int GetSize() const { return static_cast<int>(m_entities.size()); }
    const CDiagramEntityArray& GetData() const { return m_entities; }

    CSize GetVirtualSize() const { return m_paperSize; }
    // The folder the file pickers of the drawing's boxes start in: the folder of the drawing's file,
    // or another the program chose for a drawing without one. "" when nobody set it.
    const std::string& GetFolder() const { return m_folder; }
    void SetFolder(const std::string& folder) { m_folder = folder; }
    void SetVirtualSize(CSize size) { m_paperSize = size; }

    // 0 or less: no limit.
    void SetUndoDepth(int depth) { m_undoDepth = depth; }
    int GetUndoDepth() const { return m_undoDepth; }
    bool IsUndoPossible() const { return !m_undo.empty(); }
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    bool IsRedoPossible() const { return !m_redo.empty(); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    // Counts every change of the undo stack (a snapshot, an undo, a redo), so that an editor can
    // tell whether the newest step is still the one it took itself.
    unsigned GetUndoSerial() const { return m_undoSerial; }
    // The most entity copies the undo and redo steps together may hold before the oldest steps
    // go; never fewer than kMinimumUndoSteps steps are kept. 0 or less: no budget.
    void SetUndoEntityBudget(long long budget) { m_undoEntityBudget = budget; }
    static constexpr int kMinimumUndoSteps = 10;
    // The frozen entity copies the undo and redo steps hold, each counted once however many steps
    // share it, together with those kept for the drawing as it stands (at most one per entity).
    // This is what the budget above limits.
    long long GetUndoEntityCopies() const { return *m_frozenCount; }

    bool IsModified() const { return m_modified; }
    // Tells the observer when the flag changes, so that a window can show the unsaved changes.
    // Every change of the drawing marks it modified, also while it is already.
    void SetModified(bool modified);
    // After undo or redo: whether the steps stand where they stood when the drawing last counted
    // as saved (SetModified(false)), so that the drawing is the one saved again.
    bool IsAtSavedState() const;
    // How many times the drawing was marked modified: a word that changes with every change of the
    // drawing, whatever it changed.
    std::uint64_t GetChangeCount() const { return m_changeCount; }
    // Called with the new value each time the modified flag changes; empty for none.
    void SetModifiedObserver(std::function<void(bool)> observer) { m_modifiedObserver = std::move(observer); }

    // Exchanges two entities when both indices are in range.
    void Swap(int index1, int index2);

    // The last index whose entity is this one, walking GetAt(0), GetAt(1), ... until null; -1
    // when it is not there.
    int Find(const CDiagramEntity* entity) const;

protected:
    // The raw list and stack, for derived containers that walk or rebuild them.
    CDiagramEntityArray& GetEntityList() { return m_entities; }
    CUndoStack& GetUndoStack() { return m_undo; }
    const CUndoStack& GetUndoStack() const { return m_undo; }

    // The handler the clipboard operations use: the one set, else the own one (then remembered).
    CDiagramClipboardHandler* ResolveClipboardHandler();
    // Takes the entity at a list index out of the list without deleting it; the modified flag is
    // not touched. Null when the index is out of range.
    std::unique_ptr<CDiagramEntity> TakeAt(int index);
    // Before pushing a snapshot: drops the oldest one when the stack holds the undo depth.
    void DropOldestSnapshotIfFull();
    // A copy of the drawing as it stands, for an undo or redo step; the base copies every entity
    // and the paper size. Derived containers keep more of their state.
    virtual std::unique_ptr<CUndoItem> CaptureState();
    // Puts the drawing back as the step holds it.
    virtual void RestoreState(const CUndoItem& item);
    // Whether two steps hold the same drawing: the same entities in the same states and order, the
    // same paper; what is selected does not count. Derived containers compare what they add.
    virtual bool IsSameState(const CUndoItem& a, const CUndoItem& b) const;
    // For CaptureState and RestoreState: the entities of the drawing into a step, sharing the
    // copies of the entities that did not change since the last step was taken or restored; and
    // back, keeping the entities that still are as the step holds them and making the others anew
    // from their copies. Names, groups, order and selection come back exactly.
    void CaptureEntities(CUndoItem& item);
    // Puts the entities in place of the whole list (restoring a step); those not passed on are
    // deleted. Like removing everything and adding these, it marks the drawing modified.
    void ReplaceEntities(CDiagramEntityArray entities);
    void RestoreEntities(const CUndoItem& item);
    // An exact copy of an entity, in no container: its own class, name, group and save line. The
    // base clones and keeps the group; derived containers whose clones take new names override it.
    virtual std::unique_ptr<CDiagramEntity> MakeExactCopy(const CDiagramEntity& entity) const;
    // Whether two entities of one class hold the same state, by their fields where the class
    // compares them all and else by their save lines (the second one's given when known).
    static bool HoldSameState(const CDiagramEntity& entity, const CDiagramEntity& frozen,
                              const std::string* frozenLine = nullptr);

private:
    void DeleteAllEntities();

    CDiagramEntityArray m_entities;
    // Drops the oldest undo steps while the steps hold more than the budget.
    void KeepWithinBudget();
    // CaptureState, giving up the oldest undo steps while memory runs out; null when even with
    // none left there is no room.
    std::unique_ptr<CUndoItem> CaptureMakingRoom();

    CUndoStack m_undo;
    CUndoStack m_redo;
    // The redo steps the newest Snapshot cleared, kept while that snapshot may still be dropped.
    CUndoStack m_redoSetAside;
    // Where the steps stood when the drawing last counted as saved: how many, and the newest.
    std::size_t m_savedDepth = 0;
    const CUndoItem* m_savedTop = nullptr;
    unsigned m_redoSetAsideSerial = 0;
    // Undo copies: the entities of the drawing, in list order, with the frozen copy each was last
    // captured or restored as (checked before each use, so an entity changed or gone since does no
    // harm), and whether they have just been checked against the list as it stands; the blocks of
    // that capture or restore, for the next capture to share; the count of copies alive.
    using CFrozenRecord = std::shared_ptr<const CUndoItem::SRecord>;
    struct SFrozenAt {
        const CDiagramEntity* entity;
        CFrozenRecord record;
    };
    std::shared_ptr<const CUndoItem::SRecord> Freeze(const CDiagramEntity& entity);
    bool IsFrozenAs(const CDiagramEntity& entity, const CUndoItem::SRecord& record) const;
    // For each entity of the list, the record it still holds (now noted as standing where the
    // entity does), or null; and, when asked, whether each entity is selected.
    std::vector<SFrozenAt> MatchFrozen(std::vector<char>* selected = nullptr) const;
    std::vector<SFrozenAt> m_frozen;
    bool m_frozenChecked = false;
    CUndoItem::CBlocks m_lastBlocks;
    std::shared_ptr<long long> m_frozenCount = std::make_shared<long long>(0);
    unsigned long long m_nextRecordSerial = 0;
    int m_undoDepth = 0;
    long long m_undoEntityBudget = 0;
    unsigned m_undoSerial = 0;
    CSize m_paperSize;
    std::string m_folder;
    CDiagramClipboardHandler* m_clipboardHandler = nullptr;
    CDiagramClipboardHandler m_ownClipboardHandler;
    bool m_modified = false;
    std::uint64_t m_changeCount = 0;
    std::function<void(bool)> m_modifiedObserver;
};

} // namespace potflow

// Undo and redo. A step keeps each entity as a frozen copy (a record) that the steps share for as
// long as the entity does not change, so a step after a small edit copies only what the edit
// touched. Whether an entity changed is found by comparing it with its last record, never by
// trusting that every edit said so.

#include "diagram/DiagramEntityContainer.h"

#include <future>
#include <new>
#include <system_error>
#include <typeinfo>

namespace potflow {

namespace {

// A block ends after a record whose serial hashes into one value in 64, or at 256 entries. The ends
// depend on the records alone, so removing or inserting an entity changes only the block it is in.
constexpr std::size_t kLongestBlock = 256;

// From this many entities on, a step compares them with their copies on two threads.
constexpr std::size_t kEntitiesComparedInTwo = 4096;

bool EndsBlock(const CUndoItem::SRecord& record, std::size_t size)
{
    return size >= kLongestBlock || ((record.serial * 0x9E3779B97F4A7C15ull) >> 58) == 0;
}

} // namespace

bool CDiagramEntityContainer::HoldSameState(const CDiagramEntity& entity, const CDiagramEntity& frozen,
                                            const std::string* frozenLine)
{
    if (typeid(entity) != typeid(frozen)) return false;
    if (entity.GetStateClass() != typeid(entity)) return entity.GetString() == (frozenLine ? *frozenLine : frozen.GetString());
    return entity.HasSameStateAs(frozen);
}

bool CDiagramEntityContainer::IsFrozenAs(const CDiagramEntity& entity, const CUndoItem::SRecord& record) const
{
    const CDiagramEntity& frozen = *record.copy;
    if (typeid(entity) != typeid(frozen)) return false;
    return HoldSameState(entity, frozen, entity.GetStateClass() != typeid(entity) ? &record.Line() : nullptr);
}

std::unique_ptr<CDiagramEntity> CDiagramEntityContainer::MakeExactCopy(const CDiagramEntity& entity) const
{
    std::unique_ptr<CDiagramEntity> copy = entity.Clone();
    copy->SetContainer(nullptr);
    copy->SetGroup(entity.GetGroup());
    return copy;
}

std::shared_ptr<const CUndoItem::SRecord> CDiagramEntityContainer::Freeze(const CDiagramEntity& entity)
{
    std::unique_ptr<CDiagramEntity> copy = MakeExactCopy(entity);
    return std::make_shared<const CUndoItem::SRecord>(std::move(copy), m_nextRecordSerial++, m_frozenCount);
}

std::vector<CDiagramEntityContainer::SFrozenAt> CDiagramEntityContainer::MatchFrozen(std::vector<char>* selected) const
{
    // Mostly each entity stands where it stood; the others are looked up once the first is met.
    std::unordered_map<const CDiagramEntity*, const CFrozenRecord*> byEntity;
    bool indexed = false;
    const std::size_t count = m_entities.size();
    std::vector<const CFrozenRecord*> candidates(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        const CDiagramEntity* entity = m_entities[i].get();
        if (i < m_frozen.size() && m_frozen[i].entity == entity) {
            candidates[i] = &m_frozen[i].record;
            continue;
        }
        if (!indexed) {
            byEntity.reserve(m_frozen.size());
            for (const SFrozenAt& at : m_frozen) byEntity.emplace(at.entity, &at.record);
            indexed = true;
        }
        if (auto found = byEntity.find(entity); found != byEntity.end()) candidates[i] = found->second;
    }

    // Comparing every entity with its copy is most of a step's time, and each comparison only
    // reads the two (and makes the copy's save line, of a record no other entity holds): a large
    // drawing is compared in two halves at once.
    std::vector<SFrozenAt> matched(count, SFrozenAt{nullptr, nullptr});
    if (selected) selected->assign(count, 0);
    auto compare = [this, &candidates, &matched, selected](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const CDiagramEntity* entity = m_entities[i].get();
            const CFrozenRecord* candidate = candidates[i];
            matched[i].entity = entity;
            if (candidate && *candidate && IsFrozenAs(*entity, **candidate)) {
                matched[i].record = *candidate;
                (*candidate)->livePosition = i;
            }
            if (selected) (*selected)[i] = entity->IsSelected() ? 1 : 0;
        }
    };
    std::future<void> second;
    if (count >= kEntitiesComparedInTwo) {
        try {
            second = std::async(std::launch::async, compare, count / 2, count);
        } catch (const std::system_error&) {
            // No thread to be had: this one compares all of them.
        }
    }
    compare(0, second.valid() ? count / 2 : count);
    if (second.valid()) second.get();
    return matched;
}

void CDiagramEntityContainer::CaptureEntities(CUndoItem& item)
{
    std::vector<char> selected;
    std::vector<SFrozenAt> frozen = MatchFrozen(&selected);

    // The blocks of the state captured or restored last, by their first record.
    std::unordered_map<const CUndoItem::SRecord*, const std::shared_ptr<const CUndoItem::CBlock>*> previous;
    previous.reserve(m_lastBlocks.size());
    for (const auto& block : m_lastBlocks) previous.emplace(block->front().record.get(), &block);

    CUndoItem::CBlocks blocks;
    CUndoItem::CBlock block;
    auto endBlock = [&] {
        if (block.empty()) return;
        auto found = previous.find(block.front().record.get());
        if (found != previous.end() && **found->second == block) {
            blocks.push_back(*found->second);
        } else {
            blocks.push_back(std::make_shared<const CUndoItem::CBlock>(std::move(block)));
        }
        block = CUndoItem::CBlock();
    };
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        CFrozenRecord& record = frozen[i].record;
        if (!record) {
            record = Freeze(*m_entities[i]);
            record->livePosition = i;
        }
        block.push_back(CUndoItem::SEntry{record, selected[i] != 0});
        if (EndsBlock(*record, block.size())) endBlock();
    }
    endBlock();

    item.m_count = static_cast<int>(m_entities.size());
    item.m_blocks = std::move(blocks);
    m_lastBlocks = item.m_blocks;
    m_frozen = std::move(frozen);
}

void CDiagramEntityContainer::RestoreEntities(const CUndoItem& item)
{
    // Which entities still hold which record: known when the drawing was captured just before.
    if (!m_frozenChecked) m_frozen = MatchFrozen();
    m_frozenChecked = false;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<char> taken(m_entities.size(), 0);
    auto holder = [&](std::size_t at, const CUndoItem::SRecord* record) {
        return at < m_frozen.size() && !taken[at] && m_frozen[at].record.get() == record;
    };

    // First every copy that must be made, so that running out of memory leaves the drawing whole.
    struct CSource {
        std::size_t kept = kNone;
        std::unique_ptr<CDiagramEntity> made;
        const CUndoItem::SEntry* entry = nullptr;
    };
    std::vector<CSource> sources;
    sources.reserve(static_cast<std::size_t>(item.m_count));
    for (const auto& block : item.m_blocks) {
        for (const CUndoItem::SEntry& entry : *block) {
            CSource source;
            source.entry = &entry;
            const std::size_t position = sources.size();
            const CUndoItem::SRecord* record = entry.record.get();
            if (holder(position, record)) {
                source.kept = position;
            } else if (holder(record->livePosition, record)) {
                source.kept = record->livePosition;
            } else {
                source.made = MakeExactCopy(*record->copy);
            }
            if (source.kept != kNone) taken[source.kept] = 1;
            sources.push_back(std::move(source));
        }
    }

    CDiagramEntityArray restored;
    restored.reserve(sources.size());
    std::vector<SFrozenAt> frozen;
    frozen.reserve(sources.size());
    for (CSource& source : sources) {
        std::unique_ptr<CDiagramEntity> entity =
            source.kept == kNone ? std::move(source.made) : std::move(m_entities[source.kept]);
        // Out of any container while selecting, so that a group is not selected with it.
        entity->SetContainer(nullptr);
        entity->Select(source.entry->selected);
        source.entry->record->livePosition = restored.size();
        frozen.push_back(SFrozenAt{entity.get(), source.entry->record});
        restored.push_back(std::move(entity));
    }
    ReplaceEntities(std::move(restored));
    m_frozen = std::move(frozen);
    m_lastBlocks = item.m_blocks;
}

void CDiagramEntityContainer::ReplaceEntities(CDiagramEntityArray entities)
{
    const bool changed = !m_entities.empty() || !entities.empty();
    for (const auto& entity : entities) entity->SetContainer(this);
    CDiagramEntityArray replaced;
    replaced.swap(m_entities);
    m_entities = std::move(entities);
    // The entities not kept go once the list no longer holds them.
    replaced.clear();
    if (changed) SetModified(true);
}

std::unique_ptr<CUndoItem> CDiagramEntityContainer::CaptureState()
{
    auto item = std::make_unique<CUndoItem>();
    item->m_paperSize = m_paperSize;
    CaptureEntities(*item);
    return item;
}

void CDiagramEntityContainer::RestoreState(const CUndoItem& item)
{
    RestoreEntities(item);
    m_paperSize = item.m_paperSize;
}

std::unique_ptr<CUndoItem> CDiagramEntityContainer::CaptureMakingRoom()
{
    for (;;) {
        try {
            return CaptureState();
        } catch (const std::bad_alloc&) {
            // Make room by giving up the oldest states; with none left there is no step.
            if (!m_redo.empty()) {
                m_redo.erase(m_redo.begin());
            } else if (!m_undo.empty()) {
                m_undo.erase(m_undo.begin());
            } else {
                return nullptr;
            }
        }
    }
}

void CDiagramEntityContainer::Undo()
{
    if (m_undo.empty()) return;
    std::unique_ptr<CUndoItem> current = CaptureMakingRoom();
    if (m_undo.empty()) return; // the room was made by giving up every step
    m_frozenChecked = current != nullptr;
    std::unique_ptr<CUndoItem> item = std::move(m_undo.back());
    m_undo.pop_back();
    ++m_undoSerial;
    RestoreState(*item);
    if (current) m_redo.push_back(std::move(current));
}

void CDiagramEntityContainer::Redo()
{
    if (m_redo.empty()) return;
    std::unique_ptr<CUndoItem> current = CaptureMakingRoom();
    if (m_redo.empty()) return;
    m_frozenChecked = current != nullptr;
    std::unique_ptr<CUndoItem> item = std::move(m_redo.back());
    m_redo.pop_back();
    ++m_undoSerial;
    RestoreState(*item);
    if (current) {
        DropOldestSnapshotIfFull();
        m_undo.push_back(std::move(current));
        KeepWithinBudget();
    }
}

void CDiagramEntityContainer::DropOldestSnapshotIfFull()
{
    if (m_undoDepth > 0 && static_cast<int>(m_undo.size()) >= m_undoDepth) m_undo.erase(m_undo.begin());
}

void CDiagramEntityContainer::KeepWithinBudget()
{
    if (m_undoEntityBudget <= 0) return;
    // Dropping a step frees only the copies no other step shares, so the count is taken again
    // after each one.
    while (*m_frozenCount > m_undoEntityBudget && static_cast<int>(m_undo.size()) > kMinimumUndoSteps)
        m_undo.erase(m_undo.begin());
}

void CDiagramEntityContainer::Snapshot()
{
    DropOldestSnapshotIfFull();
    // A new change: the states it replaces can no longer be redone (unless the step is dropped
    // again, unchanged).
    m_redoSetAside = std::move(m_redo);
    m_redo.clear();
    std::unique_ptr<CUndoItem> item = CaptureMakingRoom();
    if (!item) return;
    m_undo.push_back(std::move(item));
    ++m_undoSerial;
    m_redoSetAsideSerial = m_undoSerial;
    KeepWithinBudget();
}

bool CDiagramEntityContainer::IsSameState(const CUndoItem& a, const CUndoItem& b) const
{
    if (a.m_count != b.m_count || a.m_paperSize != b.m_paperSize) return false;
    auto entries = [](const CUndoItem& item) {
        std::vector<const CUndoItem::SRecord*> records;
        records.reserve(static_cast<std::size_t>(item.m_count));
        for (const auto& block : item.m_blocks)
            for (const CUndoItem::SEntry& entry : *block) records.push_back(entry.record.get());
        return records;
    };
    // An entity that did not change keeps its record; an entity made anew in the same state as one
    // that went (a link bent and straightened again) is compared by its state.
    const std::vector<const CUndoItem::SRecord*> first = entries(a);
    const std::vector<const CUndoItem::SRecord*> second = entries(b);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i]) continue;
        if (!first[i] || !second[i] || !HoldSameState(*first[i]->copy, *second[i]->copy, nullptr)) return false;
    }
    return true;
}

bool CDiagramEntityContainer::DropSnapshotIfUnchanged(unsigned serial)
{
    if (m_undo.empty() || m_undoSerial != serial) return false;
    std::unique_ptr<CUndoItem> now = CaptureMakingRoom();
    if (!now || m_undo.empty() || !IsSameState(*now, *m_undo.back())) return false;
    m_undo.pop_back();
    ++m_undoSerial;
    if (m_redoSetAsideSerial == serial) m_redo = std::move(m_redoSetAside);
    m_redoSetAside.clear();
    return true;
}

void CDiagramEntityContainer::ClearUndo()
{
    while (!m_undo.empty()) m_undo.pop_back();
    while (!m_redo.empty()) m_redo.pop_back();
    // The copies of the drawing as it stands stay for the next step to share, unless the drawing
    // is empty (a new or reloaded document).
    if (m_entities.empty()) {
        m_frozen.clear();
        m_lastBlocks.clear();
    }
    ++m_undoSerial;
}

} // namespace potflow

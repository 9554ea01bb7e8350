#pragma once
// CUndoItem: one undo snapshot of a drawing, every entity (back to front) as it stood when the
// snapshot was taken, and the paper size.
//
// An entity that did not change from one snapshot to the next is not copied again: the snapshots
// share one frozen copy of it (a record). The list of a snapshot is cut into blocks, and a block
// whose entries are the same as one of the snapshot before is shared as well, so a snapshot after
// one box moved holds one new record and one new block besides pointers to the old ones.

#include "diagram/DiagramEntity.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace potflow {

class CUndoItem {
public:
    // An exact copy of one entity (its class, name, group and save line), in no container. It is
    // never changed once made; restoring the entity makes a new copy of it.
    struct SRecord {
        SRecord(std::unique_ptr<CDiagramEntity> frozen, unsigned long long recordSerial,
                std::shared_ptr<long long> liveCount);
        ~SRecord();
        SRecord(const SRecord&) = delete;
        SRecord& operator=(const SRecord&) = delete;
        // The copy's save line, made when first asked for.
        const std::string& Line() const;

        std::unique_ptr<const CDiagramEntity> copy;
        unsigned long long serial; // in the order the container made its records
        std::shared_ptr<long long> count; // the records of the container alive
        mutable std::optional<std::string> line;
        // Where in the drawing an entity holding this state stood when last captured or restored;
        // only a hint, checked before use.
        mutable std::size_t livePosition = static_cast<std::size_t>(-1);
    };
    // One entity of a snapshot: its record and whether it was selected.
    struct SEntry {
        std::shared_ptr<const SRecord> record;
        bool selected = false;
        bool operator==(const SEntry& other) const { return record == other.record && selected == other.selected; }
    };
    using CBlock = std::vector<SEntry>;
    using CBlocks = std::vector<std::shared_ptr<const CBlock>>;

    CUndoItem() = default;
    virtual ~CUndoItem();
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    CBlocks m_blocks; // the entities in list order
    int m_count = 0;  // entries over all blocks
    CSize m_paperSize;
};

} // namespace potflow

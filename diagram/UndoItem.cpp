#include "diagram/UndoItem.h"

namespace potflow {

CUndoItem::SRecord::SRecord(std::unique_ptr<CDiagramEntity> frozen, unsigned long long recordSerial,
                            std::shared_ptr<long long> liveCount)
    : copy(std::move(frozen)), serial(recordSerial), count(std::move(liveCount))
{
    if (count) ++*count;
}

CUndoItem::SRecord::~SRecord()
{
    if (count) --*count;
}

const std::string& CUndoItem::SRecord::Line() const
{
    if (!line) line = copy->GetString();
    return *line;
}

// The records and blocks go when no snapshot shares them any more.
CUndoItem::~CUndoItem() = default;

} // namespace potflow

#include "diagram/UndoItem.h"

namespace potflow {

// Deletes the clones.
CUndoItem::~CUndoItem() = default;

} // namespace potflow

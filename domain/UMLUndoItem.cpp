#include "domain/UMLUndoItem.h"

namespace potflow {

// The clones go with the base item.
CUMLUndoItem::~CUMLUndoItem() = default;

} // namespace potflow

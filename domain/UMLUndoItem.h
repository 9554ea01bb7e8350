#pragma once
// CUMLUndoItem: the undo snapshot of the domain container. Besides the entity clones and the paper
// size it keeps the third paper value and the package level shown when it was taken.

#include "diagram/UndoItem.h"

#include <string>

namespace potflow {

class CUMLUndoItem : public CUndoItem {
public:
    CUMLUndoItem() = default;
    ~CUMLUndoItem() override;

    int m_thirdPaperValue = 0xFFFFFF;
    std::string m_package;
};

} // namespace potflow

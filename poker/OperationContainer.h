#pragma once
// COperationContainer: the owned, ordered lower rows of a box.

#include "poker/Operation.h"

#include <memory>
#include <vector>

namespace potflow {

class COperationContainer {
public:
    COperationContainer() = default;
    ~COperationContainer();
    // Copies hold copies of every row.
    COperationContainer(const COperationContainer& source);
    COperationContainer& operator=(const COperationContainer& source);
    COperationContainer(COperationContainer&&) noexcept = default;
    COperationContainer& operator=(COperationContainer&&) noexcept = default;

    // Appends the row (null is ignored).
    void Add(std::unique_ptr<COperation> operation);
    // Deletes every row.
    void RemoveAll();
    // Removes everything, then appends a copy of each source row in order.
    void CopyFrom(const COperationContainer& source);

    // Null when the index is out of range.
    COperation* GetAt(int index) const;
    int GetSize() const;

private:
    std::vector<std::unique_ptr<COperation>> m_operations;
};

} // namespace potflow

#pragma once
// COperationContainer: the owned, ordered lower rows of a box.

#include "poker/Operation.h"

#include <algorithm>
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
    // The same rows (or entries) in the same order, each with the same fields.
    bool operator==(const COperationContainer& other) const
    {
        return std::equal(m_operations.begin(), m_operations.end(), other.m_operations.begin(), other.m_operations.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

    // Null when the index is out of range.
    COperation* GetAt(int index) const;
    int GetSize() const;

private:
    std::vector<std::unique_ptr<COperation>> m_operations;
};

} // namespace potflow

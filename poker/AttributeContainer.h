#pragma once
// CAttributeContainer: the owned, ordered upper rows of a box.

#include "poker/Attribute.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace potflow {

class CAttributeContainer {
public:
    CAttributeContainer() = default;
    ~CAttributeContainer();
    // Copies hold copies of every row.
    CAttributeContainer(const CAttributeContainer& source);
    CAttributeContainer& operator=(const CAttributeContainer& source);
    CAttributeContainer(CAttributeContainer&&) noexcept = default;
    CAttributeContainer& operator=(CAttributeContainer&&) noexcept = default;

    // Appends the row (null is ignored).
    void Add(std::unique_ptr<CAttribute> attribute);
    // Deletes every row.
    void RemoveAll();
    // Removes everything, then appends a copy of each source row in order.
    void CopyFrom(const CAttributeContainer& source);
    // The same rows (or entries) in the same order, each with the same fields.
    bool operator==(const CAttributeContainer& other) const
    {
        return std::equal(m_attributes.begin(), m_attributes.end(), other.m_attributes.begin(), other.m_attributes.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

    // Null when the index is out of range.
    CAttribute* GetAt(int index) const;
    int GetSize() const;

private:
    std::vector<std::unique_ptr<CAttribute>> m_attributes;
};

} // namespace potflow

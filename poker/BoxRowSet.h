#pragma once
// CBoxRowSet: the rows of a box with row sections (street, action, player and class boxes): the
// upper rows, the lower rows and the property list, owned together. The box holds one and asks it
// to copy, clear, set aside and restore its rows, and to write and read them in the box's line.

#include "poker/AttributeContainer.h"
#include "poker/OperationContainer.h"
#include "poker/PropertyContainer.h"
#include "poker/RowBoxLayout.h"

#include <cstddef>
#include <string>

namespace potflow {

class CUMLEntity;

class CBoxRowSet {
public:
    CBoxRowSet() = default;
    ~CBoxRowSet();
    CBoxRowSet(const CBoxRowSet&) = delete;
    CBoxRowSet& operator=(const CBoxRowSet&) = delete;
    CBoxRowSet(CBoxRowSet&&) noexcept = default;
    CBoxRowSet& operator=(CBoxRowSet&&) noexcept = default;

    const CAttributeContainer& GetAttributes() const { return m_attributes; }
    CAttributeContainer& GetAttributes() { return m_attributes; }
    const COperationContainer& GetOperations() const { return m_operations; }
    COperationContainer& GetOperations() { return m_operations; }
    const CPropertyContainer& GetProperties() const { return m_properties; }
    CPropertyContainer& GetProperties() { return m_properties; }

    // The three lists as the layout, drawing and sizing of a row box take them.
    CConstRowBoxContent GetContent() const { return CConstRowBoxContent{m_properties, m_attributes, m_operations}; }

    // Deletes every row and property.
    void RemoveAll();
    // Replaces every row and property with a copy of the source's, in order.
    void CopyFrom(const CBoxRowSet& source);
    bool operator==(const CBoxRowSet&) const = default;
    // Moves every row and property out into the set returned and leaves this one empty, so that a
    // line the box refuses can give them back with Restore.
    CBoxRowSet SetAside();
    void Restore(CBoxRowSet&& aside);

    // ",package,font name,background,stereotype,property list,display flags[,parameter],upper
    // count,lower count" followed by "," and the storage text of each upper row, then of each lower
    // row. The escaped parameter is written only when one is given (the template box).
    std::string GetStorageFields(const CUMLEntity& box, const std::string* parameter = nullptr) const;
    // Reads those fields from the tokens that follow a line's common fields into the box and this
    // set; returns the index of the first token after the rows. With a parameter the line carries
    // one and it is stored there. The counts in the line decide which tokens are rows; unreadable
    // row tokens are dropped, and the box's minimum size follows every row read: when it returns,
    // the box has been measured with all it has read.
    std::size_t ReadStorageFields(CUMLEntity& box, const CStringArray& tokens, std::string* parameter = nullptr);

private:
    CPropertyContainer m_properties;
    COperationContainer m_operations;
    CAttributeContainer m_attributes;
};

} // namespace potflow

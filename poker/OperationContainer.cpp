/*
 * Owns a box's rows through unique pointers and copies them by cloning, so two containers never
 * share a row through copying.
 */
#include "poker/OperationContainer.h"

namespace potflow {

COperationContainer::~COperationContainer() = default;

COperationContainer::COperationContainer(const COperationContainer& source) { CopyFrom(source); }

COperationContainer& COperationContainer::operator=(const COperationContainer& source)
{
    if (this != &source) CopyFrom(source);
    return *this;
}

void COperationContainer::Add(std::unique_ptr<COperation> operation)
{
    // Keeping null out lets CopyFrom and the comparison dereference rows unchecked.
    if (operation) m_operations.push_back(std::move(operation));
}

void COperationContainer::RemoveAll() { m_operations.clear(); }

void COperationContainer::CopyFrom(const COperationContainer& source)
{
    // Without this check RemoveAll would delete the source's rows before they are cloned.
    if (this == &source) return;
    RemoveAll();
    for (const auto& operation : source.m_operations) m_operations.push_back(operation->Clone());
}

COperation* COperationContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_operations[static_cast<std::size_t>(index)].get();
}

int COperationContainer::GetSize() const { return static_cast<int>(m_operations.size()); }

} // namespace potflow

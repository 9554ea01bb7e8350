/*
 * Owns the rows of a box and copies them deeply through CAttribute::Clone. Add drops null, so
 * copying and comparing can dereference each entry unchecked.
 */
#include "poker/AttributeContainer.h"

namespace potflow {

CAttributeContainer::~CAttributeContainer() = default;

CAttributeContainer::CAttributeContainer(const CAttributeContainer& source) { CopyFrom(source); }

CAttributeContainer& CAttributeContainer::operator=(const CAttributeContainer& source)
{
    if (this != &source) CopyFrom(source);
    return *this;
}

void CAttributeContainer::Add(std::unique_ptr<CAttribute> attribute)
{
    if (attribute) m_attributes.push_back(std::move(attribute));
}

void CAttributeContainer::RemoveAll() { m_attributes.clear(); }

void CAttributeContainer::CopyFrom(const CAttributeContainer& source)
{
    // Without this check, RemoveAll would empty the source before it is copied.
    if (this == &source) return;
    RemoveAll();
    for (const auto& attribute : source.m_attributes) m_attributes.push_back(attribute->Clone());
}

CAttribute* CAttributeContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    // The container keeps ownership; the pointer survives Add but not RemoveAll or CopyFrom.
    return m_attributes[static_cast<std::size_t>(index)].get();
}

int CAttributeContainer::GetSize() const { return static_cast<int>(m_attributes.size()); }

} // namespace potflow

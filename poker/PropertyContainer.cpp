/*
 * Keeps tag and value pairs in the order in which their tags were first added. Adding a pair and
 * reading a saved text both end in the same Add, which looks the tag up first, so reading into a
 * filled list updates the tags already there and appends the others.
 */
#include "poker/PropertyContainer.h"

#include "platform/Text.h"

namespace potflow {

CPropertyContainer::~CPropertyContainer() = default;

CPropertyContainer::CPropertyContainer(const CPropertyContainer& source) { CopyFrom(source); }

CPropertyContainer& CPropertyContainer::operator=(const CPropertyContainer& source)
{
    if (this != &source) CopyFrom(source);
    return *this;
}

void CPropertyContainer::Add(std::unique_ptr<CProperty> property)
{
    if (!property) return;
    // Adding "a" with value "2" to a=1, b=3 gives a=2, b=3: the entry keeps its place, and
    // pointers to it stay valid.
    if (CProperty* existing = FindProperty(property->m_tag)) {
        existing->m_value = property->m_value;
        return;
    }
    m_properties.push_back(std::move(property));
}

void CPropertyContainer::Add(const std::string& tag, const std::string& value)
{
    Add(std::make_unique<CProperty>(tag, value));
}

void CPropertyContainer::RemoveAll() { m_properties.clear(); }

void CPropertyContainer::CopyFrom(const CPropertyContainer& source)
{
    // RemoveAll would otherwise empty the very list the loop is about to copy.
    if (this == &source) return;
    RemoveAll();
    for (const auto& property : source.m_properties) m_properties.push_back(property->Clone());
}

CProperty* CPropertyContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_properties[static_cast<std::size_t>(index)].get();
}

int CPropertyContainer::GetSize() const { return static_cast<int>(m_properties.size()); }

// A linear search from the front. The list still owns the result, which dangles after RemoveAll or
// CopyFrom.
CProperty* CPropertyContainer::FindProperty(const std::string& tag) const
{
    for (const auto& property : m_properties)
        if (property->m_tag == tag) return property.get();
    return nullptr;
}

std::string CPropertyContainer::GetPropertyValue(const std::string& tag) const
{
    const CProperty* property = FindProperty(tag);
    // An empty result can mean a missing tag or an empty value; FindProperty tells the two apart.
    return property ? property->m_value : std::string();
}

std::string CPropertyContainer::GetStorageText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (i > 0) text += "#";
        text += m_properties[i]->GetStorageText();
    }
    return text;
}

std::string CPropertyContainer::GetDisplayText() const
{
    if (m_properties.empty()) return "";
    std::string text = "{ ";
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (i > 0) text += ", ";
        text += m_properties[i]->GetDisplayText();
    }
    return text + " }";
}

void CPropertyContainer::FromStorageText(const std::string& text)
{
    for (const auto& piece : Tokenize(text, '#')) Add(CProperty::FromStorageText(piece));
}

} // namespace potflow

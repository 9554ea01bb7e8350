#pragma once
// CPropertyContainer: an owned, ordered list of tag/value pairs in which every tag appears once.

#include "poker/Property.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CPropertyContainer {
public:
    CPropertyContainer() = default;
    ~CPropertyContainer();
    // Copies hold copies of every property.
    CPropertyContainer(const CPropertyContainer& source);
    CPropertyContainer& operator=(const CPropertyContainer& source);
    CPropertyContainer(CPropertyContainer&&) noexcept = default;
    CPropertyContainer& operator=(CPropertyContainer&&) noexcept = default;

    // Appends the property, or, when a property with the same tag (case-sensitive) is there,
    // gives that one the new value and discards the one given. Null is ignored.
    void Add(std::unique_ptr<CProperty> property);
    void Add(const std::string& tag, const std::string& value);
    // Deletes every property.
    void RemoveAll();
    // Removes everything, then appends a copy of each source property in order.
    void CopyFrom(const CPropertyContainer& source);
    // The same rows (or entries) in the same order, each with the same fields.
    bool operator==(const CPropertyContainer& other) const
    {
        return std::equal(m_properties.begin(), m_properties.end(), other.m_properties.begin(), other.m_properties.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

    // Null when the index is out of range.
    CProperty* GetAt(int index) const;
    int GetSize() const;
    // The property with this tag, null when there is none.
    CProperty* FindProperty(const std::string& tag) const;
    // Its value, "" when there is none.
    std::string GetPropertyValue(const std::string& tag) const;

    // The properties' storage texts joined with "#" ("" for an empty list).
    std::string GetStorageText() const;
    // "" for an empty list, else "{ " + the display texts joined with ", " + " }".
    std::string GetDisplayText() const;
    // Adds every property found in a storage text (pieces that are not "tag=value" are skipped).
    void FromStorageText(const std::string& text);

private:
    std::vector<std::unique_ptr<CProperty>> m_properties;
};

} // namespace potflow

#pragma once
// CParameterContainer: the owned, ordered parameter list of a lower row.

#include "poker/Parameter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace potflow {

class CParameterContainer {
public:
    CParameterContainer() = default;
    ~CParameterContainer();
    // Copies hold copies of every parameter.
    CParameterContainer(const CParameterContainer& source);
    CParameterContainer& operator=(const CParameterContainer& source);
    CParameterContainer(CParameterContainer&&) noexcept = default;
    CParameterContainer& operator=(CParameterContainer&&) noexcept = default;

    // Appends the parameter (null is ignored).
    void Add(std::unique_ptr<CParameter> parameter);
    void RemoveAll();
    // Removes everything, then appends a copy of each source parameter in order.
    void CopyFrom(const CParameterContainer& source);
    // The same rows (or entries) in the same order, each with the same fields.
    bool operator==(const CParameterContainer& other) const
    {
        return std::equal(m_parameters.begin(), m_parameters.end(), other.m_parameters.begin(), other.m_parameters.end(),
                          [](const auto& a, const auto& b) { return *a == *b; });
    }

    // Null when the index is out of range.
    CParameter* GetAt(int index) const;
    int GetSize() const;

    // The parameters' storage texts joined with "@" ("" for none).
    std::string GetStorageText() const;
    // The parameters' display texts joined with ", ", without brackets.
    std::string GetDisplayText(bool hideParameterNames) const;
    // Appends every parameter that reads from the "@"-separated pieces of a storage text.
    void FromStorageText(const std::string& text);

private:
    std::vector<std::unique_ptr<CParameter>> m_parameters;
};

} // namespace potflow

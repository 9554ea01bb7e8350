#pragma once
// CProperty: one tag/value pair of a box's or a row's property list.

#include <memory>
#include <string>

namespace potflow {

class CProperty {
public:
    CProperty() = default;
    CProperty(std::string tag, std::string value);

    std::unique_ptr<CProperty> Clone() const;
    // Every field compared, so that a field added later is compared too.
    bool operator==(const CProperty&) const = default;

    // "tag=value", both as they are.
    std::string GetStorageText() const;
    // "tag = value", or the tag alone when the value is empty.
    std::string GetDisplayText() const;

    // A property from "tag=value"; null unless the text splits at "=" into exactly two parts.
    static std::unique_ptr<CProperty> FromStorageText(const std::string& text);

    std::string m_tag;
    std::string m_value;
};

} // namespace potflow

#pragma once
// COperation: a lower row of a box. The poker boxes keep a value under a label in it: "Pot" of a
// street, "Position", "Stack" and "Range" of a player. The label is the row's name, the value its
// return type. The class-model fields (stereotype, getter and setter marks, accessed attribute,
// parameters, properties) are kept and shown as they are, although no poker editor sets them.

#include "poker/ParameterContainer.h"
#include "poker/PropertyContainer.h"

#include <memory>
#include <string>

namespace potflow {

class COperation {
public:
    COperation() = default;
    // A new row: the given name, everything else 0 or empty.
    explicit COperation(std::string name);

    std::unique_ptr<COperation> Clone() const;
    // Every field compared, so that a field added later is compared too.
    bool operator==(const COperation&) const = default;

    // "flags|access|name|return type|property list|stereotype|getter|setter|accessed attribute|
    // parameter list", every text escaped with the six-way domain escaping. A new "Pot" row gives
    // "0|0|Pot||||0|0||".
    std::string GetStorageText() const;
    // The text a box draws for the row, e.g. "Pot: 12.5".
    std::string GetDisplayText(bool hideAccessMarker, bool hideParameterNames) const;

    // A row from its storage text: null unless it has exactly ten "|"-separated parts.
    static std::unique_ptr<COperation> FromStorageText(const std::string& text);

    int m_flags = 0;  // ROW_FLAG_STATIC, ROW_FLAG_ABSTRACT
    int m_access = 0; // ROW_ACCESS_PRIVATE, _PROTECTED or _PUBLIC
    std::string m_name;
    std::string m_returnType;
    std::string m_stereotype;
    int m_setter = 0; // non-zero: the row stands for a setter of m_accessedAttribute
    int m_getter = 0; // non-zero: the row stands for a getter of m_accessedAttribute
    std::string m_accessedAttribute;
    CParameterContainer m_parameters;
    CPropertyContainer m_properties;
};

} // namespace potflow

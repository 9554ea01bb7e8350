#pragma once
// CAttribute: an upper row of a box. The poker boxes keep a value under a label in it: "Cards" of a
// street, "Size" of a bet, "Name" of a player. The label is the row's name, the value its type.
// The class-model fields (multiplicity, initial value, stereotype, properties) are kept and shown
// as they are, although no poker editor sets them.

#include "poker/PropertyContainer.h"

#include <memory>
#include <string>

namespace potflow {

class CAttribute {
public:
    CAttribute() = default;
    // A new row: the given name, everything else 0 or empty.
    explicit CAttribute(std::string name);

    std::unique_ptr<CAttribute> Clone() const;
    // Every field compared, so that a field added later is compared too.
    bool operator==(const CAttribute&) const = default;

    // "flags|access|name|type|multiplicity|initial value|property list|stereotype", every text
    // escaped with the six-way domain escaping. A new "Cards" row gives "0|0|Cards|||||".
    std::string GetStorageText() const;
    // The text a box draws for the row, e.g. "Cards: As9d4c".
    std::string GetDisplayText(bool hideAccessMarker) const;

    // A row from its storage text: null when it has fewer than eight "|"-separated parts (parts
    // after the eighth are ignored).
    static std::unique_ptr<CAttribute> FromStorageText(const std::string& text);

    int m_flags = 0;  // ROW_FLAG_STATIC
    int m_access = 0; // ROW_ACCESS_PRIVATE, _PROTECTED or _PUBLIC
    std::string m_name;
    std::string m_type;
    std::string m_multiplicity;
    std::string m_initialValue;
    std::string m_stereotype;
    CPropertyContainer m_properties;
};

} // namespace potflow

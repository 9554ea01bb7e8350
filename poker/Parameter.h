#pragma once
// CParameter: one parameter of a lower row (a class-model operation). The poker boxes never make
// parameters themselves, but keep those a drawing holds.

#include <memory>
#include <string>

namespace potflow {

class CParameter {
public:
    CParameter() = default;

    std::unique_ptr<CParameter> Clone() const;
    // Every field compared, so that a field added later is compared too.
    bool operator==(const CParameter&) const = default;

    // "name#type#initial value#reference#in#out"; the texts as they are.
    std::string GetStorageText() const;
    // "inout " / "out ", then "name:" unless names are hidden, the type and " = " initial value.
    std::string GetDisplayText(bool hideParameterNames) const;

    // A parameter from its storage text; null unless the text splits at "#" into exactly six parts.
    static std::unique_ptr<CParameter> FromStorageText(const std::string& text);

    std::string m_name;
    std::string m_initialValue;
    std::string m_type;
    int m_reference = 0;
    int m_in = 0;
    int m_out = 0;
};

} // namespace potflow

/*
 * Builds tag/value pairs, writes them as storage or display text, and reads the storage form back.
 */
#include "poker/Property.h"

#include "platform/Text.h"

namespace potflow {

CProperty::CProperty(std::string tag, std::string value) : m_tag(std::move(tag)), m_value(std::move(value)) {}

std::unique_ptr<CProperty> CProperty::Clone() const { return std::make_unique<CProperty>(*this); }

// Each half is escaped on its own, so the joining "=" is left as it is.
std::string CProperty::GetStorageText() const { return EscapeListPart(m_tag) + "=" + EscapeListPart(m_value); }

std::string CProperty::GetDisplayText() const
{
    if (m_value.empty()) return m_tag;
    return m_tag + " = " + m_value;
}

std::unique_ptr<CProperty> CProperty::FromStorageText(const std::string& text)
{
    const CStringArray parts = Tokenize(text, '=');
    // Splitting comes before unescaping, so restored characters cannot act as separators.
    if (parts.size() != 2) return nullptr;
    return std::make_unique<CProperty>(UnescapeListPart(parts[0]), UnescapeListPart(parts[1]));
}

} // namespace potflow

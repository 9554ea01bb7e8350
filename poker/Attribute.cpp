/*
 * Turns a box row into its storage line and back, and builds the text drawn for it. The order of
 * the eight fields is shared by GetStorageText and FromStorageText, so both must change together.
 */
#include "poker/Attribute.h"

#include "platform/Text.h"
#include "poker/RowAccess.h"

namespace potflow {

CAttribute::CAttribute(std::string name) : m_name(std::move(name)) {}

std::unique_ptr<CAttribute> CAttribute::Clone() const { return std::make_unique<CAttribute>(*this); }

std::string CAttribute::GetStorageText() const
{
    // The property list is escaped as a whole on top of its own format, so a "|" inside it cannot
    // pass for a field separator.
    return Format("%i|%i|%s|%s|%s|%s|%s|%s", m_flags, m_access, EscapeDomain(m_name), EscapeDomain(m_type),
                  EscapeDomain(m_multiplicity), EscapeDomain(m_initialValue),
                  EscapeDomain(m_properties.GetStorageText()), EscapeDomain(m_stereotype));
}

std::string CAttribute::GetDisplayText(bool hideAccessMarker) const
{
    std::string text;
    if (!m_stereotype.empty()) text = GetStereotypeText(m_stereotype) + " ";
    // A shown access marker takes the place of the stereotype.
    if (!hideAccessMarker) text = GetAccessMarker(m_access);
    text += m_name + ": " + m_type;
    // With the marker hidden and no stereotype, name "Size", type "50", multiplicity "2" and
    // initial value "10" give "Size: 50[ 2 ] = 10" before the property text.
    if (!m_multiplicity.empty()) text += "[ " + m_multiplicity + " ]";
    if (!m_initialValue.empty()) text += " = " + m_initialValue;
    text += m_properties.GetDisplayText();
    return text;
}

std::unique_ptr<CAttribute> CAttribute::FromStorageText(const std::string& text)
{
    const CStringArray parts = Tokenize(text, '|');
    // Empty fields count as parts, so "0|0|Cards|||||" has exactly eight and is accepted.
    if (parts.size() < 8) return nullptr;
    auto attribute = std::make_unique<CAttribute>();
    attribute->m_flags = ParseInt(parts[0]);
    attribute->m_access = ParseInt(parts[1]);
    attribute->m_name = UnescapeDomain(parts[2]);
    attribute->m_type = UnescapeDomain(parts[3]);
    attribute->m_multiplicity = UnescapeDomain(parts[4]);
    attribute->m_initialValue = UnescapeDomain(parts[5]);
    attribute->m_properties.FromStorageText(UnescapeDomain(parts[6]));
    attribute->m_stereotype = UnescapeDomain(parts[7]);
    return attribute;
}

} // namespace potflow

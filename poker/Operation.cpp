/*
 * Converts a row to and from its "|"-separated storage text and composes the line a box shows for
 * it. The storage writer and FromStorageText depend on each other: the order of the fields in one
 * has to match the part indexes in the other.
 */
#include "poker/Operation.h"

#include "platform/Text.h"
#include "poker/RowAccess.h"

namespace potflow {

COperation::COperation(std::string name) : m_name(std::move(name)) {}

std::unique_ptr<COperation> COperation::Clone() const { return std::make_unique<COperation>(*this); }

std::string COperation::GetStorageText() const
{
    // The getter is written before the setter, the reverse of their declaration order; they come
    // back as parts 6 and 7. The property and parameter lists are escaped as whole texts, so each
    // fills a single part.
    return Format("%i|%i|%s|%s|%s|%s|%i|%i|%s|%s", m_flags, m_access, EscapeDomain(m_name),
                  EscapeDomain(m_returnType), EscapeDomain(m_properties.GetStorageText()),
                  EscapeDomain(m_stereotype), m_getter, m_setter,
                  EscapeDomain(m_accessedAttribute), EscapeDomain(m_parameters.GetStorageText()));
}

std::string COperation::GetDisplayText(bool hideAccessMarker, bool hideParameterNames) const
{
    std::string text;
    if (!m_stereotype.empty()) text = GetStereotypeText(m_stereotype) + " ";
    // A shown access marker takes the place of the stereotype.
    if (!hideAccessMarker) text = GetAccessMarker(m_access);
    // The colon is written even when the return type is empty.
    text += m_name + m_parameters.GetDisplayText(hideParameterNames) + ":";
    if (!m_returnType.empty()) text += " " + m_returnType;
    text += m_properties.GetDisplayText();
    return text;
}

std::unique_ptr<COperation> COperation::FromStorageText(const std::string& text)
{
    const CStringArray parts = Tokenize(text, '|');
    // Checked before any part is used, so indexes 0 to 9 exist below.
    if (parts.size() != 10) return nullptr;
    auto operation = std::make_unique<COperation>();
    operation->m_flags = ParseInt(parts[0]);
    operation->m_access = ParseInt(parts[1]);
    operation->m_name = UnescapeDomain(parts[2]);
    operation->m_returnType = UnescapeDomain(parts[3]);
    operation->m_properties.FromStorageText(UnescapeDomain(parts[4]));
    operation->m_stereotype = UnescapeDomain(parts[5]);
    operation->m_getter = ParseInt(parts[6]);
    operation->m_setter = ParseInt(parts[7]);
    operation->m_accessedAttribute = UnescapeDomain(parts[8]);
    operation->m_parameters.FromStorageText(UnescapeDomain(parts[9]));
    return operation;
}

} // namespace potflow

/*
 * Turns a parameter into its "#"-separated storage text and back, and builds the text shown for it
 * inside a row.
 */
#include "poker/Parameter.h"

#include "platform/Text.h"

namespace potflow {

std::unique_ptr<CParameter> CParameter::Clone() const { return std::make_unique<CParameter>(*this); }

std::string CParameter::GetStorageText() const
{
    // The type precedes the initial value here, unlike the member order; FromStorageText reads by
    // position, so both must change together.
    return Format("%s#%s#%s#%i#%i#%i", EscapeListPart(m_name), EscapeListPart(m_type), EscapeListPart(m_initialValue),
                  m_reference, m_in, m_out);
}

std::string CParameter::GetDisplayText(bool hideParameterNames) const
{
    std::string text;
    // A parameter that is only "in" gets no prefix, just like one with neither mark.
    if (m_in && m_out)
        text = "inout ";
    else if (m_out)
        text = "out ";
    if (!hideParameterNames) text += m_name + ":";
    text += m_type;
    if (!m_initialValue.empty()) text += " = " + m_initialValue;
    return text;
}

std::unique_ptr<CParameter> CParameter::FromStorageText(const std::string& text)
{
    const CStringArray parts = Tokenize(text, '#');
    // Any other number of parts rejects the whole text before a parameter is made.
    if (parts.size() != 6) return nullptr;
    auto parameter = std::make_unique<CParameter>();
    parameter->m_name = UnescapeListPart(parts[0]);
    parameter->m_type = UnescapeListPart(parts[1]);
    parameter->m_initialValue = UnescapeListPart(parts[2]);
    parameter->m_reference = ParseInt(parts[3]);
    parameter->m_in = ParseInt(parts[4]);
    parameter->m_out = ParseInt(parts[5]);
    return parameter;
}

} // namespace potflow

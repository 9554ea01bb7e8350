/*
 * Keeps parameters in order, each owned through a unique_ptr, and saves or shows the list by
 * joining the texts its parameters make of themselves. Both copy operations go through CopyFrom,
 * which clones, so a copy shares no parameter with its source.
 */
#include "poker/ParameterContainer.h"

#include "platform/Text.h"

namespace potflow {

CParameterContainer::~CParameterContainer() = default;

CParameterContainer::CParameterContainer(const CParameterContainer& source) { CopyFrom(source); }

CParameterContainer& CParameterContainer::operator=(const CParameterContainer& source)
{
    if (this != &source) CopyFrom(source);
    return *this;
}

void CParameterContainer::Add(std::unique_ptr<CParameter> parameter)
{
    if (parameter) m_parameters.push_back(std::move(parameter));
}

void CParameterContainer::RemoveAll() { m_parameters.clear(); }

void CParameterContainer::CopyFrom(const CParameterContainer& source)
{
    // Without this test, a list copied onto itself would be emptied by RemoveAll before the loop
    // could read it.
    if (this == &source) return;
    RemoveAll();
    for (const auto& parameter : source.m_parameters) m_parameters.push_back(parameter->Clone());
}

CParameter* CParameterContainer::GetAt(int index) const
{
    // The test for negative values must come before the cast below, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_parameters[static_cast<std::size_t>(index)].get();
}

int CParameterContainer::GetSize() const { return static_cast<int>(m_parameters.size()); }

std::string CParameterContainer::GetStorageText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (i > 0) text += "@";
        text += m_parameters[i]->GetStorageText();
    }
    return text;
}

std::string CParameterContainer::GetDisplayText(bool hideParameterNames) const
{
    std::string text;
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (i > 0) text += ", ";
        text += m_parameters[i]->GetDisplayText(hideParameterNames);
    }
    return text;
}

void CParameterContainer::FromStorageText(const std::string& text)
{
    // A piece that does not read as a parameter gives null, which Add drops, so the pieces after
    // it are still read.
    for (const auto& piece : Tokenize(text, '@')) Add(CParameter::FromStorageText(piece));
}

} // namespace potflow

/*
 * Cuts one hand's XML out of a file's lines and parses it in the constructor, which keeps a
 * failure as a message and line instead of throwing it. Callers therefore look at Error or Root
 * before they read. The file's number of each line is kept beside the text, so that LineOf and
 * Need can point into the file.
 */
#include "hands/XmlHandText.h"

#include "hands/HandBuilder.h"
#include "hands/HandReadError.h"

#include <string_view>

namespace potflow {

namespace {
// No hand's XML comes near this; beyond it the text is no hand.
constexpr std::size_t kMaxHandBytes = 64u << 20;
} // namespace

CXmlHandText::CXmlHandText(const std::vector<CHandText::CLine>& lines, std::size_t begin, std::size_t end,
                           const char* close, const char* next, const char* root)
{
    std::string text = root ? "<" + std::string(root) + ">" : std::string();
    for (std::size_t i = begin; i < end; ++i) {
        text += lines[i].text + "\n";
        m_fileLines.push_back(lines[i].number);
    }
    m_firstLine = begin < lines.size() ? lines[begin].number : 0;
    if (close) {
        const std::size_t at = text.find(close);
        if (at == std::string::npos) {
            m_error = std::string("the hand is cut short: its ") + close + " is missing";
            m_errorLine = lines[end - 1].number;
            return;
        }
        // Must come before the cut, which drops everything behind the closing tag.
        m_more = text.find(next, at) != std::string::npos;
        text.resize(at + std::string_view(close).size());
    }
    if (root) text += "</" + std::string(root) + ">";
    if (text.size() > kMaxHandBytes) {
        m_error = "the hand is too large to be one hand";
        m_errorLine = m_firstLine;
        return;
    }
    try {
        m_xml.emplace(text, m_firstLine, m_fileLines);
    } catch (const CHandReadError& e) {
        m_xml.reset();
        m_error = e.what();
        m_errorLine = e.Line();
    }
}

int CXmlHandText::LineOf(const xmlNode* node) const
{
    const int line = CXmlDocument::LineOf(node);
    return line >= 1 && static_cast<std::size_t>(line) <= m_fileLines.size() ? m_fileLines[static_cast<std::size_t>(line - 1)]
                                                                            : m_firstLine;
}

bool CXmlHandText::Is(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && CXmlDocument::Name(node) == name;
}

std::optional<std::string> CXmlHandText::AttributeOnLine(std::string_view line, std::string_view name)
{
    // The blank in front keeps "id" from matching inside "gameid". The value comes back raw, its
    // entities undecoded.
    const std::string opening = " " + std::string(name) + "=\"";
    const std::size_t at = line.find(opening);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t begin = at + opening.size();
    const std::size_t end = line.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(begin, end - begin));
}

std::string CXmlHandText::Need(const xmlNode* node, const char* name) const
{
    auto v = CXmlDocument::Attribute(node, name);
    // Relies on CHandBuilder::Fail not returning, since `v` is dereferenced next.
    if (!v) CHandBuilder::Fail(LineOf(node), std::string("<") + reinterpret_cast<const char*>(node->name) + "> has no " + name);
    return *v;
}

} // namespace potflow

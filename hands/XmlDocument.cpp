#include "hands/XmlDocument.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>

namespace potflow {

CXmlDocument::CXmlDocument(std::string_view text, int firstLine) : m_firstLine(firstLine), m_errorLine(firstLine)
{
    // libxml2 counts a text's length in int.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        m_error = "the XML is too large to be read";
        return;
    }
    // Without XML_PARSE_NOENT no entity is substituted in the tree and without XML_PARSE_DTDLOAD
    // no outside document type is loaded; XML_PARSE_NONET forbids any fetch on top.
    // The last error is libxml2's for the whole thread: an earlier text's must not be taken for this one's.
    xmlResetLastError();
    m_doc.reset(xmlReadMemory(text.data(), static_cast<int>(text.size()), "hand.xml", "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!m_doc || !xmlDocGetRootElement(m_doc.get())) {
        const xmlError* e = xmlGetLastError();
        m_error = "the hand's XML is malformed";
        if (e && e->message) {
            std::string message = e->message;
            while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
            m_error += ": " + message;
        }
        m_errorLine = e && e->line > 0 ? m_firstLine + e->line - 1 : m_firstLine;
        m_doc.reset();
        return;
    }
    // An attribute's value would still take a declared entity's text when read: no hand history
    // declares any, so a text that does is no hand history.
    if (m_doc->intSubset && m_doc->intSubset->entities) {
        m_error = "the hand's XML declares entities, which are not read";
        m_errorLine = m_firstLine + static_cast<int>(std::max(0L, xmlGetLineNo(xmlDocGetRootElement(m_doc.get())) - 1));
        m_doc.reset();
    }
}

const xmlNode* CXmlDocument::Root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
}

int CXmlDocument::LineOf(const xmlNode* node) const
{
    const long line = node ? xmlGetLineNo(node) : 0;
    return line > 0 ? m_firstLine + static_cast<int>(line) - 1 : m_firstLine;
}

std::optional<std::string> CXmlDocument::Attribute(const xmlNode* node, const char* name)
{
    if (!node || node->type != XML_ELEMENT_NODE) return std::nullopt;
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

bool CXmlDocument::Is(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

const xmlNode* CXmlDocument::Child(const xmlNode* parent, const char* name)
{
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (Is(n, name)) return n;
    return nullptr;
}

std::optional<std::string> CXmlDocument::AttributeOnLine(std::string_view line, std::string_view name)
{
    const std::string opening = " " + std::string(name) + "=\"";
    const std::size_t at = line.find(opening);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t begin = at + opening.size();
    const std::size_t end = line.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(begin, end - begin));
}

} // namespace potflow

#include "hands/XmlDocument.h"

#include "hands/HandReadError.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace potflow {

namespace {

std::string Trimmed(std::string s)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

} // namespace

namespace {

// The first fault the parser meets, which says what is wrong; the later ones follow from it.
struct CFirstFault {
    std::string text;
    int line = 0;
};

// The parse under way on this thread: the parser hands its own context to the error callback.
thread_local CFirstFault* tFault = nullptr;

void KeepFirst(void* /*context*/, xmlErrorPtr error)
{
    CFirstFault* fault = tFault;
    if (!fault || !error || !fault->text.empty() || error->level < XML_ERR_ERROR) return;
    fault->text = error->message ? error->message : "";
    fault->line = error->line;
}

// libxml2's words without the lines of the document it was given, which are not the file's:
// "Opening and ending tag mismatch: action line 4 and round" says "action and round".
std::string WithoutLines(std::string text)
{
    for (std::size_t at = text.find(" line "); at != std::string::npos; at = text.find(" line ", at)) {
        std::size_t end = at + 6;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at + 6) {
            at += 6;
            continue;
        }
        text.erase(at, end - at);
    }
    return Trimmed(text);
}

} // namespace

CXmlDocument::CXmlDocument(const std::string& text, int line, const std::vector<int>& lines)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw CHandReadError(line, "the hand's XML is too large");
    // A hand history declares no entities of its own: a document type is refused before it could
    // make the parser expand anything.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos)
        throw CHandReadError(line, "the hand's XML declares a document type, which no hand history does");
    // No network, no entity expansion, no DTD loading; errors go to the message, not to stderr.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) throw CHandReadError(line, "the hand's XML cannot be read (out of memory)");
    CFirstFault fault;
    context->sax->serror = KeepFirst;
    tFault = &fault;
    m_doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options);
    tFault = nullptr;
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (!m_doc || !wellFormed || !xmlDocGetRootElement(m_doc)) {
        if (m_doc) xmlFreeDoc(m_doc);
        m_doc = nullptr;
        int at = line;
        if (fault.line >= 1 && static_cast<std::size_t>(fault.line) <= lines.size()) at = lines[static_cast<std::size_t>(fault.line - 1)];
        const std::string why = WithoutLines(fault.text);
        throw CHandReadError(at, "the hand's XML is malformed: " + (why.empty() ? std::string("it is not well formed") : why));
    }
}

CXmlDocument::~CXmlDocument()
{
    if (m_doc) xmlFreeDoc(m_doc);
}

CXmlDocument::Node CXmlDocument::Root() const { return xmlDocGetRootElement(m_doc); }

std::string CXmlDocument::Name(Node node)
{
    return node && node->name ? reinterpret_cast<const char*>(node->name) : "";
}

std::vector<CXmlDocument::Node> CXmlDocument::Children(Node node, std::string_view name)
{
    std::vector<Node> out;
    if (!node) return out;
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (!name.empty() && reinterpret_cast<const char*>(c->name) != name) continue;
        out.push_back(c);
    }
    return out;
}

CXmlDocument::Node CXmlDocument::Child(Node node, std::string_view name)
{
    if (!node) return nullptr;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && reinterpret_cast<const char*>(c->name) == name) return c;
    return nullptr;
}

std::optional<std::string> CXmlDocument::Attribute(Node node, const char* name)
{
    if (!node) return std::nullopt;
    xmlChar* value = xmlGetProp(const_cast<xmlNode*>(node), reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

std::string CXmlDocument::Text(Node node)
{
    if (!node) return "";
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return "";
    std::string out(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return Trimmed(out);
}

int CXmlDocument::LineOf(Node node)
{
    const long line = node ? xmlGetLineNo(node) : 0;
    return line > 0 && line < INT_MAX ? static_cast<int>(line) : 0;
}

} // namespace potflow

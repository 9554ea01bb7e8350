#pragma once
// One hand of a site that writes XML, taken from the lines of its file: the text from the hand's
// first line to the end of its closing tag, parsed through CXmlDocument. A hand cut short (its
// closing tag missing) or too large to be one hand is refused; another hand run into it on the same
// line is noted, as it cannot be read with it.

#include "hands/HandText.h"
#include "hands/XmlDocument.h"

#include <libxml/tree.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace potflow {

class CXmlHandText {
public:
    // Lines [begin, end). `close` is the hand's closing tag (nullptr: the lines as they are),
    // `next` how another hand's tag begins, `root` the name of an element the text is wrapped in,
    // for a site whose files have no root of their own (nullptr: none).
    CXmlHandText(const std::vector<CHandText::CLine>& lines, std::size_t begin, std::size_t end, const char* close,
                 const char* next, const char* root);

    const xmlNode* Root() const { return m_xml ? m_xml->Root() : nullptr; }
    // Whether a node is an element of this name.
    static bool Is(const xmlNode* node, const char* name);
    // The value of ` name="..."` where it first stands in a line of raw text, for a hand too
    // damaged to be parsed: nothing when the line has none.
    static std::optional<std::string> AttributeOnLine(std::string_view line, std::string_view name);
    // The first element of the root named so, or nullptr.
    const xmlNode* Element(const char* name) const { return CXmlDocument::Child(Root(), name); }
    const std::string& Error() const { return m_error; }
    int ErrorLine() const { return m_errorLine; }
    // Whether another hand follows this one's end on the same line.
    bool More() const { return m_more; }
    // The line of the file a node was written on (the hand's first line when none is known).
    int LineOf(const xmlNode* node) const;
    // An attribute the hand cannot be read without: its absence fails the hand at the node's line.
    std::string Need(const xmlNode* node, const char* name) const;

private:
    std::optional<CXmlDocument> m_xml;
    std::vector<int> m_fileLines; // the file's line of each line of the text
    std::string m_error;
    int m_firstLine = 0, m_errorLine = 0;
    bool m_more = false;
};

} // namespace potflow

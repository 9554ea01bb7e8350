#pragma once
// An XML text of a hand history parsed from memory with libxml2: never a network fetch, never an
// entity expanded (a document that declares entities is refused), and every node's line counted
// in the file the text was taken from. A malformed text is refused with libxml2's own reason.

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace potflow {

class CXmlDocument {
public:
    // `firstLine` is the line of the file on which `text` begins.
    CXmlDocument(std::string_view text, int firstLine);

    // The root element, or nullptr when the text was refused.
    const xmlNode* Root() const;
    // Why the text was refused ("" when it was read), and on which line of the file.
    const std::string& Error() const { return m_error; }
    int ErrorLine() const { return m_errorLine; }
    // The line of the file a node was written on (the text's first line when none is known).
    int LineOf(const xmlNode* node) const;

    // The value of an attribute of an element, or nothing when it has none (or no element is given).
    static std::optional<std::string> Attribute(const xmlNode* node, const char* name);
    // Whether a node is an element of this name.
    static bool Is(const xmlNode* node, const char* name);
    // The first child element of this name, or nullptr.
    static const xmlNode* Child(const xmlNode* parent, const char* name);
    // The value of ` name="..."` where it first stands in a line of raw text, for a text too
    // damaged to be parsed: nothing when the line has none.
    static std::optional<std::string> AttributeOnLine(std::string_view line, std::string_view name);

private:
    struct CFree {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, CFree> m_doc;
    std::string m_error;
    int m_firstLine = 0, m_errorLine = 0;
};

} // namespace potflow

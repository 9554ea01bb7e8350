#pragma once
// One XML document of a hand history, parsed from memory with libxml2: never from the network,
// without expanding entities, and refused as a whole when it is not well formed. The sites that
// write their hands as XML read their elements and attributes through this.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace potflow {

class CXmlDocument {
public:
    using Node = const _xmlNode*;

    // Parses `text` (UTF-8). Throws CHandReadError when it is not well-formed XML, at the file's
    // line of the fault: `lines` holds the file's line of each line of the text, `line` is taken
    // when they do not say.
    CXmlDocument(const std::string& text, int line, const std::vector<int>& lines = {});
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    Node Root() const;

    static std::string Name(Node node);
    // The element children of `node`, all or those of one name.
    static std::vector<Node> Children(Node node, std::string_view name = {});
    static Node Child(Node node, std::string_view name);
    // The attribute's value; nothing when the element has none.
    static std::optional<std::string> Attribute(Node node, const char* name);
    // The text inside the element, blanks around it removed; "" for no element.
    static std::string Text(Node node);
    // The line of the document the element starts on (1-based).
    static int LineOf(Node node);

private:
    _xmlDoc* m_doc = nullptr;
};

} // namespace potflow

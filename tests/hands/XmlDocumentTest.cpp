// The XML wrapper the XML sites read their hands through: what it refuses, and the lines it counts.

#include "hands/XmlDocument.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

TEST(XmlDocumentTest, ReadsAttributesChildrenAndTheFilesLines)
{
    const CXmlDocument doc("<HISTORY ID=\"7\">\n  <PLAYER NAME=\"Tom &amp; Jerry\"/>\n  <ACTION/>\n</HISTORY>", 40);
    ASSERT_EQ(doc.Error(), "");
    const xmlNode* root = doc.Root();
    ASSERT_TRUE(CXmlDocument::Is(root, "HISTORY"));
    EXPECT_FALSE(CXmlDocument::Is(root, "PLAYER"));
    EXPECT_EQ(CXmlDocument::Attribute(root, "ID"), "7");
    EXPECT_EQ(CXmlDocument::Attribute(root, "NAME"), std::nullopt);
    EXPECT_EQ(CXmlDocument::Attribute(nullptr, "ID"), std::nullopt);
    const xmlNode* player = CXmlDocument::Child(root, "PLAYER");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(CXmlDocument::Attribute(player, "NAME"), "Tom & Jerry");
    EXPECT_EQ(CXmlDocument::Child(root, "SHOWDOWN"), nullptr);
    EXPECT_EQ(doc.LineOf(root), 40);
    EXPECT_EQ(doc.LineOf(player), 41);
    EXPECT_EQ(doc.LineOf(CXmlDocument::Child(root, "ACTION")), 42);
    EXPECT_EQ(doc.LineOf(nullptr), 40);
}

TEST(XmlDocumentTest, AnAttributeIsFoundOnADamagedLine)
{
    EXPECT_EQ(CXmlDocument::AttributeOnLine("<game id=\"12\" data=\"x\"><oops", "id"), "12");
    EXPECT_EQ(CXmlDocument::AttributeOnLine("<game gameid=\"12\">", "id"), std::nullopt);
    EXPECT_EQ(CXmlDocument::AttributeOnLine("<game id=\"12", "id"), std::nullopt);
}

TEST(XmlDocumentTest, RefusesWhatIsNoPlainDocumentWithAReasonAndALine)
{
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
        int line;
    };
    const Case cases[] = {
        {"an element left open", "<a>\n<b>\n</a>", "the hand's XML is malformed: ", 12},
        {"no element at all", "", "the hand's XML is malformed", 10},
        {"an entity declared", "<!DOCTYPE a [<!ENTITY big \"xxxxxxxx\">]>\n<a v=\"&big;\"/>",
         "the hand's XML declares entities, which are not read", 11},
        // Neither loaded nor fetched: the text would be refused before any of it is read.
        {"an outside entity", "<!DOCTYPE a [<!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">]>\n<a>&net;</a>",
         "the hand's XML declares entities, which are not read", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CXmlDocument doc(c.text, 10);
        EXPECT_EQ(doc.Root(), nullptr);
        EXPECT_EQ(doc.Error().rfind(c.reason, 0), 0u) << doc.Error();
        EXPECT_EQ(doc.ErrorLine(), c.line);
    }
}

TEST(XmlDocumentTest, AnOutsideDocumentTypeIsNeverLoaded)
{
    // A document type on the network is named but not fetched; the elements are read as they are.
    const CXmlDocument doc("<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\">\n<a v=\"1\"/>", 1);
    ASSERT_EQ(doc.Error(), "");
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(CXmlDocument::Attribute(doc.Root(), "v"), "1");
    EXPECT_EQ(doc.Root()->doc->extSubset, nullptr);
}

} // namespace
} // namespace potflow

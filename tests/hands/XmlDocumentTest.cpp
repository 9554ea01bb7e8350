// The XML the XML sites read their hands through: what it refuses, and the file's lines it counts.

#include "hands/HandReadError.h"
#include "hands/XmlDocument.h"
#include "hands/XmlHandText.h"

#include <gtest/gtest.h>

namespace potflow {
namespace {

// Numbers the lines from `first` on, so that a line's number in the file differs from its index
// and a mix-up of the two shows.
std::vector<CHandText::CLine> Lines(std::initializer_list<const char*> texts, int first)
{
    std::vector<CHandText::CLine> lines;
    for (const char* t : texts) {
        CHandText::CLine line;
        line.text = t;
        line.number = first++;
        lines.push_back(line);
    }
    return lines;
}

TEST(XmlDocumentTest, AHandIsCutAtItsClosingTagAndCountsTheFilesLines)
{
    const auto lines = Lines({"<HISTORY ID=\"7\">", "  <PLAYER NAME=\"Tom &amp; Jerry\"/>", "</HISTORY><HISTORY ID=\"8\">"}, 40);
    const CXmlHandText hand(lines, 0, lines.size(), "</HISTORY>", "<HISTORY ", nullptr);
    ASSERT_EQ(hand.Error(), "");
    // The third line closes this hand and opens the next one, so there is more to read after the
    // cut.
    EXPECT_TRUE(hand.More());
    ASSERT_TRUE(CXmlHandText::Is(hand.Root(), "HISTORY"));
    EXPECT_EQ(hand.Need(hand.Root(), "ID"), "7");
    const xmlNode* player = hand.Element("PLAYER");
    ASSERT_NE(player, nullptr);
    // The parser has already turned the entity back into "&".
    EXPECT_EQ(CXmlDocument::Attribute(player, "NAME"), "Tom & Jerry");
    EXPECT_EQ(hand.LineOf(hand.Root()), 40);
    EXPECT_EQ(hand.LineOf(player), 41);
    // Without an element to point at, the line is the one the hand starts on.
    EXPECT_EQ(hand.LineOf(nullptr), 40);
    try {
        // A missing attribute has to throw; getting to the next statement is itself the failure.
        hand.Need(player, "SEAT");
        ADD_FAILURE() << "a missing attribute was not refused";
    } catch (const CHandReadError& e) {
        EXPECT_EQ(e.Line(), 41);
        EXPECT_STREQ(e.what(), "<PLAYER> has no SEAT");
    }
}

TEST(XmlDocumentTest, RefusesWhatIsNoPlainHandWithAReasonAndALine)
{
    struct Case {
        const char* what;
        std::vector<CHandText::CLine> lines;
        const char* reason;
        int line;
    };
    const Case cases[] = {
        {"an element left open", Lines({"<game id=\"1\">", "<round>", "</game>"}, 10), "the hand's XML is malformed: ", 12},
        {"the closing tag missing", Lines({"<game id=\"1\">", "<round/>"}, 10), "the hand is cut short: its </game> is missing", 11},
        {"an entity declared", Lines({"<!DOCTYPE a [<!ENTITY big \"xxxxxxxx\">]>", "<game v=\"&big;\"></game>"}, 10),
         "the hand's XML declares a document type", 10},
        // Neither loaded nor fetched: the text is refused before the parser sees it.
        {"a network reference", Lines({"<!DOCTYPE game SYSTEM \"http://127.0.0.1:9/a.dtd\">", "<game></game>"}, 10),
         "the hand's XML declares a document type", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CXmlHandText hand(c.lines, 0, c.lines.size(), "</game>", "<game ", "merge");
        EXPECT_EQ(hand.Root(), nullptr);
        // Only the start is compared, because the parser's own wording may follow "malformed: ".
        EXPECT_EQ(hand.Error().rfind(c.reason, 0), 0u) << hand.Error();
        EXPECT_EQ(hand.ErrorLine(), c.line);
    }
}

TEST(XmlDocumentTest, AnAttributeIsFoundOnADamagedLine)
{
    // The tag is never closed, so this must work on the bare text of the line without parsing it.
    EXPECT_EQ(CXmlHandText::AttributeOnLine("<game id=\"12\" data=\"x\"><oops", "id"), "12");
    // "gameid" ends in "id" but is another attribute.
    EXPECT_EQ(CXmlHandText::AttributeOnLine("<game gameid=\"12\">", "id"), std::nullopt);
    // A value without its closing quote may be cut short, so none is given instead of "12".
    EXPECT_EQ(CXmlHandText::AttributeOnLine("<game id=\"12", "id"), std::nullopt);
}

} // namespace
} // namespace potflow

#include "share/ForumText.h"
#include "share/HandPrivacy.h"

#include "ShareTestSupport.h"

#include <regex>
#include <vector>

namespace potflow {
namespace {

using namespace sharetest;

struct CForumCase {
    const char* fixture;
    CForumText::Layout layout;
    bool bbcode;
    bool bigBlinds;
    bool anonymise;
    const char* expected; // under tests/share/expected/
};

using Layout = CForumText::Layout;

// The five kinds of table a forum post shows, each in both layouts; the options vary across them
// so that every combination of layout, markup, units and anonymising is met by at least one hand.
const CForumCase kForumCases[] = {
    {"fulltilt/hhs-ftp-heads-up-all-in-river.txt", Layout::TwoPlusTwo, false, false, false, "heads-up.2p2.txt"},
    {"fulltilt/hhs-ftp-heads-up-all-in-river.txt", Layout::Tracker, false, true, true, "heads-up.tracker-bb-anon.txt"},
    {"pokerstars/hhs-general-hand.txt", Layout::TwoPlusTwo, false, true, true, "six-max.2p2-bb-anon.txt"},
    {"pokerstars/hhs-general-hand.txt", Layout::Tracker, false, false, false, "six-max.tracker.txt"},
    {"pokerstars/pr-mtt-river-bet-fold.txt", Layout::TwoPlusTwo, true, false, true, "nine-handed.2p2-bbcode-anon.txt"},
    {"pokerstars/pr-mtt-river-bet-fold.txt", Layout::Tracker, false, true, false, "nine-handed.tracker-bb.txt"},
    {"pokerstars/hhs-eur-two-side-pots.txt", Layout::TwoPlusTwo, false, false, false, "side-pots.2p2.txt"},
    {"pokerstars/hhs-eur-two-side-pots.txt", Layout::Tracker, true, true, true, "side-pots.tracker-bbcode-bb-anon.txt"},
    {"pokerstars/hhs-plo-run-it-twice-river.txt", Layout::TwoPlusTwo, true, false, true, "run-twice.2p2-bbcode-anon.txt"},
    {"pokerstars/hhs-plo-run-it-twice-river.txt", Layout::Tracker, false, true, true, "run-twice.tracker-bb-anon.txt"},
    {"own/gg-straddle-run-three-times.txt", Layout::TwoPlusTwo, false, true, false, "straddle-run-three.2p2-bb.txt"},
};

CForumText::COptions OptionsOf(const CForumCase& c)
{
    CForumText::COptions options;
    options.layout = c.layout;
    options.bbcode = c.bbcode;
    options.bigBlinds = c.bigBlinds;
    options.anonymise = c.anonymise;
    return options;
}

std::string ExpectedPath(const char* name) { return std::string(POTFLOW_SOURCE_DIR) + "/tests/share/expected/" + name; }

// BBCode made into HTML as a forum does: [b] and [color] only, every tag closed in order. Fails
// the test for any other tag or a tag left open.
std::string BbCodeToHtml(const std::string& text)
{
    std::string html;
    std::vector<std::string> open;
    const std::regex tag(R"(\[(/?)(b|color)(=#[0-9A-F]{6})?\])");
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        html += text.substr(at, static_cast<std::size_t>(m.position()) - at);
        at = static_cast<std::size_t>(m.position() + m.length());
        const bool closing = m[1].length() > 0;
        const std::string name = m[2];
        if (closing) {
            EXPECT_FALSE(open.empty()) << "[/" << name << "] closes nothing";
            if (open.empty()) continue;
            EXPECT_EQ(open.back(), name) << "[/" << name << "] closes [" << open.back() << "]";
            open.pop_back();
            html += name == "b" ? "</b>" : "</span>";
        } else {
            EXPECT_EQ(m[3].length() > 0, name == "color") << m.str();
            open.push_back(name);
            html += name == "b" ? "<b>" : "<span style=\"color:" + m[3].str().substr(1) + "\">";
        }
    }
    html += text.substr(at);
    EXPECT_TRUE(open.empty()) << open.size() << " tag(s) left open";
    // A "[" of the history itself ("[2013/10/04 14:19:17 ET]") is text, not a tag.
    EXPECT_FALSE(std::regex_search(html, std::regex(R"(\[/?[a-z]+(=[^\]]*)?\])"))) << "a tag is left in:\n" << html;
    return html;
}

std::string StripHtml(const std::string& html) { return std::regex_replace(html, std::regex("<[^>]*>"), ""); }

TEST(ForumTextTest, WritesEachFixtureHandExactly)
{
    for (const CForumCase& c : kForumCases) {
        SCOPED_TRACE(c.expected);
        const CHandReadResult read = ReadFixture(c.fixture);
        ASSERT_FALSE(read.hands.empty());
        const std::string text = CForumText::Write(read.hands.front(), OptionsOf(c));
        EXPECT_EQ(text, ReadFile(ExpectedPath(c.expected)));
    }
}

// BBCode is the plain text with marks: rendered as a forum renders it and stripped of the marks, it
// reads as the plain text word for word; the hero, the players still in, the cards and the calls and
// bets are what is marked.
TEST(ForumTextTest, BbCodeRendersToThePlainText)
{
    for (const CForumCase& c : kForumCases) {
        SCOPED_TRACE(c.expected);
        const CHandReadResult read = ReadFixture(c.fixture);
        CForumText::COptions options = OptionsOf(c);
        options.bbcode = false;
        const std::string plain = CForumText::Write(read.hands.front(), options);
        options.bbcode = true;
        const std::string bbcode = CForumText::Write(read.hands.front(), options);
        const std::string html = BbCodeToHtml(bbcode);
        // 2+2's plain street titles are bold by asterisks.
        std::string expected = std::regex_replace(plain, std::regex(R"(\*\*([A-Za-z ()0-9]+)\*\*:)"), "$1:");
        EXPECT_EQ(StripHtml(html), expected);
        if (options.anonymise && read.hands.front().hero >= 0) {
            EXPECT_NE(html.find("<b>Hero"), std::string::npos);
        }
        EXPECT_NE(html.find(" players</b>"), std::string::npos);
        EXPECT_NE(html.find("<span style=\"color:#0070C0\">calls "), std::string::npos);
    }
}

// A name or table that holds BBCode of its own ("[b]", "[url=...]") is text: rendered, the BBCode
// reads as the plain text and marks only what Potflow marks.
TEST(ForumTextTest, BbCodeInTheHistorysTextsIsText)
{
    CHand hand = ReadFixture("pokerstars/hhs-eur-two-side-pots.txt").hands.front();
    const std::vector<std::string> names = {"[b]Bob", "[/b]", "[color=#FF0000]red", "x[url=http://a.b]y[/url]",
                                            "[2013] [b", "[[b]]", "[*]list", "[B]"};
    for (std::size_t i = 0; i < hand.seats.size(); ++i) hand.seats[i].name = names[i % names.size()];
    hand.table = "[b]Table[/b]";
    hand.time = "[2012/09/10 19:43:58 ET]";
    for (const Layout layout : {Layout::TwoPlusTwo, Layout::Tracker}) {
        CForumText::COptions options;
        options.layout = layout;
        const std::string plain = CForumText::Write(hand, options);
        options.bbcode = true;
        const std::string html = BbCodeToHtml(CForumText::Write(hand, options));
        const std::string expected = std::regex_replace(plain, std::regex(R"(\*\*([A-Za-z ()0-9]+)\*\*:)"), "$1:");
        EXPECT_EQ(StripHtml(html), expected);
        EXPECT_NE(plain.find("[b]Bob"), std::string::npos);
        EXPECT_NE(plain.find("[2012/09/10 19:43:58 ET]"), std::string::npos);
        // No text of the history makes a tag of its own: every tag rendered is one of Potflow's.
        EXPECT_EQ(html.find("<b>Bob"), std::string::npos);
        EXPECT_EQ(html.find("<b>Table"), std::string::npos);
        EXPECT_EQ(html.find("<span style=\"color:#FF0000\">"), std::string::npos);
    }
}

// Anonymised, nothing of the text tells who played, where or when; the site and stakes stay.
TEST(ForumTextTest, AnonymisedTextHoldsNoNameNumberTableOrTime)
{
    for (const CForumCase& c : kForumCases) {
        for (Layout layout : {Layout::TwoPlusTwo, Layout::Tracker}) {
            SCOPED_TRACE(c.fixture);
            const CHand hand = ReadFixture(c.fixture).hands.front();
            CForumText::COptions options = OptionsOf(c);
            options.layout = layout;
            options.anonymise = true;
            const std::string text = CForumText::Write(hand, options);
            // A player the history itself calls "Hero" keeps the name.
            for (const CHand::CSeat& seat : hand.seats) {
                if (seat.name != "Hero") {
                    EXPECT_EQ(text.find(seat.name), std::string::npos) << seat.name;
                }
            }
            for (const std::string& secret : {hand.handId, hand.table, hand.time, hand.tournamentId}) {
                if (!secret.empty()) {
                    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
                }
            }
            EXPECT_NE(text.find(CForumText::SiteName(hand)), std::string::npos);
            if (!hand.stakesText.empty()) {
                EXPECT_NE(text.find(hand.stakesText), std::string::npos);
            }
        }
    }
}

TEST(ForumTextTest, AnAnonymisedHandNamesPositionsAndDropsItsIdentity)
{
    const CHand hand = ReadFixture("pokerstars/pr-mtt-river-bet-fold.txt").hands.front();
    const CHand anonymous = CHandPrivacy::Anonymised(hand);
    std::vector<std::string> names;
    for (const CHand::CSeat& seat : anonymous.seats) names.push_back(seat.name);
    EXPECT_EQ(names, (std::vector<std::string>{"MP", "LJ", "HJ", "CO", "Hero", "SB", "BB", "UTG", "UTG+1"}));
    EXPECT_EQ(anonymous.handId + anonymous.table + anonymous.time + anonymous.tournamentId, "");
    EXPECT_EQ(anonymous.stakesText, hand.stakesText);
    EXPECT_EQ(anonymous.totalPot, hand.totalPot);
    // Forum text of the anonymised hand reads as the anonymised text of the hand.
    CForumText::COptions options;
    options.anonymise = true;
    CForumText::COptions named;
    EXPECT_EQ(CForumText::Write(anonymous, named), CForumText::Write(hand, options));
}

TEST(ForumTextTest, BigBlindNumbersAreExactToTheHundredth)
{
    struct {
        HandAmount amount, bigBlind;
        const char* text;
    } const cases[] = {
        {5, 10, "0.5"}, {10, 10, "1"}, {4763, 10, "476.3"}, {185980, 2000, "92.99"},
        {1, 3, "0.33"}, {2, 3, "0.67"}, {1, 200, "0.01"}, {1, 201, "0"}, {-15, 10, "-1.5"},
        {kMaxHandAmount, 1, "1000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(CForumText::BigBlindNumber(c.amount, c.bigBlind), c.text) << c.amount;
}

TEST(ForumTextTest, LayoutsAreNamedAsOnTheCommandLine)
{
    EXPECT_EQ(CForumText::LayoutNamed("2p2"), Layout::TwoPlusTwo);
    EXPECT_EQ(CForumText::LayoutNamed("tracker"), Layout::Tracker);
    EXPECT_FALSE(CForumText::LayoutNamed("2+2").has_value());
    EXPECT_FALSE(CForumText::LayoutNamed("").has_value());
}

} // namespace
} // namespace potflow

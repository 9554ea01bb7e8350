// The replay page in a real browser: headless Chromium (the Debian package, which the setup script
// installs) loads the page, a script of the test presses its buttons and keys as a user would, and
// what the page then shows is read back from the browser's document.

#include "share/ReplayPage.h"

#include "ShareTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace potflow {
namespace {

using namespace sharetest;

// What the page shows after every press of "Next", and after the keys and switches, one line each.
const char kDriver[] = R"(<script>
(function(){
  var out = [];
  function text(id){ return document.getElementById(id).textContent; }
  function seats(part){ return [].map.call(document.querySelectorAll('.seat'), function(d){ return d.querySelector(part).textContent; }).join(' | '); }
  function cards(){ return [].map.call(document.querySelectorAll('.seat'), function(d){ return d.querySelector('.cards').textContent; }).join(' | '); }
  function snap(){ out.push(text('pot') + ' | ' + seats('.stack') + ' | ' + text('action')); }
  function key(k){ document.dispatchEvent(new KeyboardEvent('keydown', {key: k, bubbles: true})); }
  var next = document.getElementById('next');
  snap();
  out.push('cards ' + cards());
  while (!next.disabled) {
    next.click();
    snap();
    if (text('action').indexOf('Showdown') === 0) out.push('cards ' + cards());
  }
  key('Home'); out.push('Home: ' + text('step'));
  key('ArrowDown'); out.push('Down: ' + text('step') + ' | ' + text('board'));
  key('ArrowDown'); out.push('Down: ' + text('step') + ' | ' + text('board'));
  key('ArrowUp'); out.push('Up: ' + text('step'));
  key('ArrowRight'); key('ArrowRight'); key('ArrowLeft'); out.push('Right Right Left: ' + text('step'));
  var bb = document.getElementById('bigBlinds'); bb.click();
  out.push('bb: ' + text('pot') + ' | ' + seats('.stack') + ' | ' + seats('.bet') + ' | ' + text('action'));
  var all = document.getElementById('showAll'); all.click();
  out.push('all: ' + cards());
  key('End'); out.push('End: ' + text('step') + ' | ' + text('action'));
  var pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
})();
</script>
)";

// Turns the character references in the dumped HTML back into plain characters. It knows just the
// five in the list; others stay as written.
std::string Unescape(std::string text)
{
    // "&amp;" must come last. The text "&amp;lt;" stands for a literal "&lt;": the "&lt;" pass
    // finds nothing in it, and the last pass yields "&lt;". With "&amp;" first, the later pass
    // would turn that into "<".
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                   {"&#39;", "'"}, {"&amp;", "&"}}) {
        // The search resumes behind the replacement, so a character just produced is not read
        // again: "&amp;amp;" becomes "&amp;", not "&".
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// The document after the page's scripts ran, from headless Chromium; "" after a test failure.
std::string DumpDom(const std::filesystem::path& page)
{
    // mkdtemp writes the unique suffix over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char profile[] = "/tmp/potflow-chromium-XXXXXX";
    if (!mkdtemp(profile)) {
        ADD_FAILURE() << "cannot make a browser profile folder";
        return "";
    }
    std::string command = "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
                          "--disable-component-update --disable-sync --user-data-dir=" +
                          std::string(profile);
    // Chromium refuses to start as root, as in many containers, unless its sandbox is off.
    if (geteuid() == 0) command += " --no-sandbox";
    command += " --dump-dom 'file://" + page.string() + "' 2>/dev/null";
    std::string dom;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) dom.append(buffer, got);
        // popen succeeds once the shell runs, so a missing browser shows up here, as a nonzero
        // status from pclose. The expectation does not stop the function: whatever was read is
        // still returned.
        const int status = pclose(pipe);
        EXPECT_EQ(status, 0) << "chromium failed; the setup script (tools/setup.sh) installs it";
    } else {
        ADD_FAILURE() << "cannot start chromium";
    }
    // Comes after pclose has waited for the command, since the browser writes to its profile while
    // it runs.
    std::filesystem::remove_all(profile);
    return dom;
}

// Runs the driver script inside a written page and compares the log it leaves in a pre element.
// The figures check each other: the $170 bet called for $138 returns $32, so the pot drops from
// $648 to $616, and $615.50 won plus $0.50 rake empties it. With a $10 big blind, $2,069.70 reads
// 206.97 bb.
TEST(ReplayPageTest, StepsThroughTheHandInTheBrowser)
{
    const CHand hand = ReadFixture("fulltilt/hhs-ftp-heads-up-all-in-river.txt").hands.front();
    std::string html = CReplayPage::Write(hand, {});
    // The driver goes in just before the last closing body tag, so the elements it looks up by id
    // have been parsed when it runs.
    const std::size_t end = html.rfind("</body>");
    ASSERT_NE(end, std::string::npos);
    html.insert(end, kDriver);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("potflow-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "replay.html";
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the browser opens it.
    std::ofstream(page, std::ios::binary) << html;

    const std::string dom = DumpDom(page);
    // Removed before the assertion below, which leaves the test when it fails.
    std::filesystem::remove_all(folder);
    std::smatch match;
    // Text inside an element is dumped with "<" escaped, so the capture runs over line ends up to
    // the real closing tag. The driver's own source is in the dump as well, but it sets the id as
    // a property and so cannot match.
    ASSERT_TRUE(std::regex_search(dom, match, std::regex("<pre id=\"result\">([^<]*)</pre>"))) << dom;
    // The pot, jobetzu's stack (big blind), theking881's (button and small blind) and the action.
    EXPECT_EQ(Unescape(match[1].str()),
              "Pot $0 | $2,094.70 | $308 | The players sit down\n"
              "cards ???? | ????\n"
              "Pot $5 | $2,094.70 | $303 | theking881 posts the small blind $5\n"
              "Pot $15 | $2,084.70 | $303 | jobetzu posts the big blind $10\n"
              "Pot $35 | $2,084.70 | $283 | theking881 raises to $25\n"
              "Pot $50 | $2,069.70 | $283 | jobetzu calls $15\n"
              "Pot $50 | $2,069.70 | $283 | Flop: 9h As 9d\n"
              "Pot $50 | $2,069.70 | $283 | jobetzu checks\n"
              "Pot $75 | $2,069.70 | $258 | theking881 bets $25\n"
              "Pot $100 | $2,044.70 | $258 | jobetzu calls $25\n"
              "Pot $100 | $2,044.70 | $258 | Turn: 8s\n"
              "Pot $100 | $2,044.70 | $258 | jobetzu checks\n"
              "Pot $150 | $2,044.70 | $208 | theking881 bets $50\n"
              "Pot $270 | $1,924.70 | $208 | jobetzu raises to $120\n"
              "Pot $340 | $1,924.70 | $138 | theking881 calls $70\n"
              "Pot $340 | $1,924.70 | $138 | River: 8h\n"
              "Pot $510 | $1,754.70 | $138 | jobetzu bets $170\n"
              "Pot $648 | $1,754.70 | $0 | theking881 calls $138 and is all-in\n"
              "Pot $616 | $1,786.70 | $0 | Uncalled $32 returned to jobetzu\n"
              "Pot $616 | $1,786.70 | $0 | Showdown: jobetzu shows Ac 9s, theking881 mucks\n"
              "cards A\u26639\u2660 | ????\n"
              "Pot $0 | $2,402.20 | $0 | jobetzu wins $615.50, rake $0.50\n"
              "Home: Step 1 of 20 \u00b7 Preflop\n"
              "Down: Step 6 of 20 \u00b7 Flop | 9\u2665A\u26609\u2666\n"
              "Down: Step 10 of 20 \u00b7 Turn | 9\u2665A\u26609\u26668\u2660\n"
              "Up: Step 6 of 20 \u00b7 Flop\n"
              "Right Right Left: Step 7 of 20 \u00b7 Flop\n"
              "bb: Pot 5 bb | 206.97 bb | 28.3 bb |  |  | jobetzu checks\n"
              "all: A\u26639\u2660 | ????\n"
              "End: Step 20 of 20 \u00b7 Result | jobetzu wins 61.55 bb, rake 0.05 bb");
}

// One file: nothing is fetched from anywhere, and the page forbids it.
TEST(ReplayPageTest, PageIsSelfContainedAndAnonymisedOnRequest)
{
    const CHand hand = ReadFixture("pokerstars/hhs-plo-run-it-twice-river.txt").hands.front();
    CReplayPage::COptions options;
    options.anonymise = true;
    const std::string html = CReplayPage::Write(hand, options);
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    for (const char* outside : {"src=", "href=", "http:", "https:", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    // find returns 0 for an empty string, so each of these fields must be filled in the fixture,
    // which also needs at least three seats.
    for (const std::string& secret : {hand.handId, hand.table, hand.time, hand.seats[0].name, hand.seats[2].name})
        EXPECT_EQ(html.find(secret), std::string::npos) << secret;
    EXPECT_NE(html.find("\"label\":\"Hero\",\"position\":\"SB\",\"hero\":true"), std::string::npos);
}

TEST(ReplayPageTest, TextInTheScriptCannotEndIt)
{
    EXPECT_EQ(CReplayPage::JsonString("a</script>\"\\\n"), "\"a\\u003c/script>\\\"\\\\\\u000a\"");
}

} // namespace
} // namespace potflow

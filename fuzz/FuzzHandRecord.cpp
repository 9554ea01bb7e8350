// Fuzz target of the hand line a drawing keeps: any bytes read as the line. A hand it gives must
// be one every shared form can be made of (forum text in both layouts, the steps of the replay,
// the replay page, PHH written or refused with a reason), and its own line must read back to the
// same line.
// Seeds: fuzz/corpus/hand-record (the lines of fixture hands).

#include "share/ForumText.h"
#include "share/HandRecord.h"
#include "share/HandSteps.h"
#include "share/PhhWriter.h"
#include "share/ReplayPage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "hand line check failed: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace potflow;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<CHand> hand = CHandRecord::FromLine(bytes, error);
    if (!hand) {
        if (error.empty()) Fail("a line refused without a reason");
        return 0;
    }
    for (const auto layout : {CForumText::Layout::TwoPlusTwo, CForumText::Layout::Tracker})
        for (const bool bbcode : {false, true}) {
            CForumText::COptions options;
            options.layout = layout;
            options.bbcode = bbcode;
            options.bigBlinds = bbcode;
            options.anonymise = bbcode;
            if (CForumText::Write(*hand, options).empty()) Fail("empty forum text");
        }
    for (const CHandSteps::CStep& step : CHandSteps::Replay(*hand))
        if (step.stacks.size() != hand->seats.size()) Fail("a step without every seat");
    if (CReplayPage::Write(*hand, {}).find("var HAND = ") == std::string::npos) Fail("a replay page without its hand");
    const std::string phh = CPhhWriter::Write(*hand, false, error);
    if (phh.empty() == error.empty()) Fail("PHH neither written nor refused with a reason");

    const std::string line = CHandRecord::Line(*hand);
    const std::optional<CHand> again = CHandRecord::FromLine(line, error);
    if (!again) Fail("the line of a hand read does not read back: " + error + "\n" + line);
    if (CHandRecord::Line(*again) != line) Fail("the line of a hand read reads back to another line\n" + line);
    return 0;
}

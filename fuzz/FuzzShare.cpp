// Fuzz target of the shared forms of a hand: bytes read as a hand history file (any format), and
// every hand read written as forum text in both layouts, plain and BBCode, as a replay page, and
// as PHH, which must read back to one hand, and, when the history is consistent (no warning, and
// the pot it states is the pot its actions make and its winners and rake take), to the same pot,
// winnings and number of actions.
// Seeds: any of fuzz/corpus/hands-*.

#include "hands/HandReader.h"
#include "hands/PotAccounting.h"
#include "share/ForumText.h"
#include "share/HandSteps.h"
#include "share/PhhWriter.h"
#include "share/ReplayPage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "shared form check failed: %s\n", what.c_str());
    std::abort();
}

// By name: PHH lists the players in the order of play, a history by seat.
std::string Takings(const potflow::CHand& hand)
{
    std::vector<std::string> winners;
    for (const potflow::CHand::CWinner& winner : hand.Winners())
        winners.push_back(hand.seats[winner.player].name + "=" + potflow::CPhhWriter::Number(hand, winner.amount));
    std::sort(winners.begin(), winners.end());
    std::string text = potflow::CPhhWriter::Number(hand, hand.totalPot);
    for (const std::string& winner : winners) text += " " + winner;
    return text;
}

// Whether every action's chips make its total on the street (blinds included), and every call
// not all in matches the bet, as PHH, which states only the totals and "calls", replays them.
bool TotalsAgree(const potflow::CHand& hand)
{
    std::vector<potflow::HandAmount> street(hand.seats.size(), 0);
    for (const potflow::CHand::CPost& post : hand.posts)
        if (post.player >= 0 && post.player < static_cast<int>(street.size()))
            street[post.player] += potflow::CHandSteps::LiveAmount(hand, post);
    for (const potflow::CHand::CStreet& s : hand.streets) {
        if (!s.cards.empty()) std::fill(street.begin(), street.end(), 0);
        for (const potflow::CHand::CAction& action : s.actions) {
            if (action.player < 0 || action.player >= static_cast<int>(street.size())) return false;
            const potflow::HandAmount bet = *std::max_element(street.begin(), street.end());
            street[action.player] += action.amount;
            if (action.total != street[action.player]) return false;
            if (action.kind == potflow::CHand::ActionKind::Call && !action.allIn && action.total != bet) return false;
        }
    }
    return true;
}

std::size_t Actions(const potflow::CHand& hand)
{
    std::size_t count = 0;
    for (const potflow::CHand::CStreet& street : hand.streets) count += street.actions.size();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace potflow;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CHandReadResult read = CHandReader::Read(bytes, "fuzz");
    for (const CHand& hand : read.hands) {
        for (const auto layout : {CForumText::Layout::TwoPlusTwo, CForumText::Layout::Tracker})
            for (const bool bbcode : {false, true}) {
                CForumText::COptions options;
                options.layout = layout;
                options.bbcode = bbcode;
                options.bigBlinds = bbcode;
                options.anonymise = bbcode;
                if (CForumText::Write(hand, options).empty()) Fail("empty forum text");
            }
        for (const CHandSteps::CStep& step : CHandSteps::Replay(hand))
            if (step.stacks.size() != hand.seats.size() || step.pot < 0) Fail("a step without every seat, or a negative pot");
        if (CReplayPage::Write(hand, {}).find("var HAND = ") == std::string::npos) Fail("a replay page without its hand");

        std::string error;
        const std::string phh = CPhhWriter::Write(hand, false, error);
        if (phh.empty() != !error.empty()) Fail("PHH neither written nor refused with a reason");
        if (phh.empty()) continue;
        const CHandReadResult back = CHandReader::Read(phh, "back.phh");
        if (back.HasErrors() || back.hands.size() != 1) Fail("PHH written does not read back:\n" + phh);
        // A history that contradicts itself (a stated pot or result the actions do not give) is
        // written as its actions have it, which its own statements cannot match.
        HandAmount taken = hand.rake + hand.jackpot;
        for (const CHand::CWinner& winner : hand.Winners()) taken += winner.amount;
        if (!read.messages.empty() || hand.totalPot != hand.computedPot || hand.cancelled ||
            CPotAccounting::Replay(hand).total != hand.totalPot || taken != hand.totalPot || !TotalsAgree(hand))
            continue;
        if (Takings(back.hands[0]) != Takings(hand))
            Fail("PHH reads back to other takings: " + Takings(back.hands[0]) + " for " + Takings(hand) + "\n" + phh);
        if (Actions(back.hands[0]) != Actions(hand)) Fail("PHH reads back to other actions\n" + phh);
    }
    return 0;
}

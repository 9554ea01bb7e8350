/*
 * Puts the bytes of one input through the reader and holds what comes out to rules that need no
 * knowledge of the right answer. CheckHandFile reads twice, then takes each hand through CheckHand
 * and, if that finds nothing, through CheckHandDrawing. Last it lists the same bytes and walks the
 * listing beside the hands read. The first fault ends the run as a sentence; an empty string means
 * that everything held.
 */
#include "fuzz/HandFuzzChecks.h"

#include "domain/UMLEntityContainer.h"
#include "handlayout/DrawHand.h"
#include "hands/HandReader.h"
#include "poker/TextMeasurer.h"
#include "poker/UMLEntityPlayer.h"

#include <set>

namespace potflow::fuzz {

namespace {

// How the readers report a fault of their own (an exception that is not a reading error).
constexpr const char* kInternalFault = "the hand cannot be read (internal fault: ";

std::string CheckHand(const CHand& hand)
{
    const int n = static_cast<int>(hand.seats.size());
    // Seat numbers index hand.seats: with 6 seats, 0 to 5 pass, -1 and 6 fail.
    auto seat = [n](int p) { return p >= 0 && p < n; };
    if (n == 0) return "a hand without seats was read";
    for (const CHand::CSeat& s : hand.seats)
        if (s.stack < 0) return "a negative stack";
    for (const CHand::CPost& p : hand.posts)
        if (!seat(p.player) || p.amount < 0) return "a post by no seat, or a negative one";
    // Kept across streets, since a fold lasts for the rest of the hand; the pots below are tested
    // against the same set.
    std::set<int> folded;
    for (const CHand::CStreet& street : hand.streets)
        for (const CHand::CAction& a : street.actions) {
            if (!seat(a.player) || a.amount < 0 || a.total < 0) return "an action by no seat, or a negative one";
            // Tested before this action's own fold is recorded, so a first fold passes and a
            // second by the same player is a fault.
            if (folded.count(a.player)) return "an action after a fold";
            if (a.kind == CHand::ActionKind::Fold) folded.insert(a.player);
        }
    // A cancelled hand is held only to the checks above, not to those on pots, returns,
    // collections, hero or total.
    if (hand.cancelled) return "";
    HandAmount pots = 0;
    for (const CHand::CPot& pot : hand.pots) {
        if (pot.amount < 0) return "a negative pot";
        pots += pot.amount;
        for (int p : pot.eligible) {
            if (!seat(p)) return "a pot eligible to no seat";
            if (folded.count(p)) return "a player who folded is eligible for a pot";
        }
    }
    // Compared with computedPot, not totalPot: pots of 60 and 40 need a computedPot of 100,
    // whatever total the hand carries.
    if (pots != hand.computedPot) return "the pots do not add up to the pot worked out";
    for (const CHand::CReturn& r : hand.returns)
        if (!seat(r.player) || r.amount < 0) return "a return to no seat, or a negative one";
    for (const CHand::CCollection& c : hand.collections) {
        if (!seat(c.player) || c.amount < 0) return "a collection by no seat, or a negative one";
        // Only the upper bound is tested: with 2 pots, 2 fails while -1 passes. The cast keeps the
        // comparison signed, as a -1 turned unsigned would be huge and fail.
        if (c.pot >= static_cast<int>(hand.pots.size())) return "a collection from a pot that is not there";
    }
    if (hand.hero >= n) return "the hero is no seat";
    const auto back = hand.money.Parse(hand.money.Format(hand.totalPot));
    if (!back || *back != hand.totalPot) return "the total pot does not read back as written: " + hand.money.Format(hand.totalPot);
    return "";
}

// The drawing of a hand, in both layouts: a box for every player dealt in, everything on the paper.
std::string CheckHandDrawing(const CHand& hand)
{
    int dealt = 0;
    for (const CHand::CSeat& seat : hand.seats)
        if (seat.dealtIn) ++dealt;
    // Fold runs are switched together with the layout, so two drawings cover both values of each
    // option.
    for (const bool compact : {false, true}) {
        CHandDrawOptions options;
        options.compact = compact;
        options.foldRuns = compact;
        CUMLEntityContainer container;
        DrawHand(hand, options, CTextMeasurer(nullptr), container);
        int players = 0;
        const CSize paper = container.GetVirtualSize();
        // GetAt ends the loop with null. The container holds links as well as boxes, so players
        // are picked out by type, while the paper's bounds apply to every entity.
        for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i) {
            if (dynamic_cast<CUMLEntityPlayer*>(entity)) ++players;
            if (entity->GetLeft() < 0 || entity->GetTop() < 0 || entity->GetRight() > paper.cx ||
                entity->GetBottom() > paper.cy)
                return std::string("a box of the ") + (compact ? "compact" : "wide") + " drawing lies off its paper";
        }
        if (players != dealt) return "the drawing has " + std::to_string(players) + " player boxes for " +
                                     std::to_string(dealt) + " players dealt in";
    }
    return "";
}

} // namespace

std::string CheckHandFile(std::string_view bytes)
{
    const std::string file = "fuzz-input";
    const CHandReadResult first = CHandReader::Read(bytes, file);
    const CHandReadResult again = CHandReader::Read(bytes, file);
    if (first.hands.size() != again.hands.size() || first.messages.size() != again.messages.size())
        return "reading twice gives different results";
    // A set, because one hand may have several errors yet is refused once. Errors without a
    // positive hand number count towards no hand.
    std::set<int> failedHands;
    for (const CHandMessage& m : first.messages) {
        if (m.file != file) return "a message does not name the file";
        if (m.text.empty()) return "a message says nothing";
        // A match at position 0 is a prefix test; a fault the reader caught itself is still a
        // finding.
        if (m.text.rfind(kInternalFault, 0) == 0) return "the reader failed: " + m.text;
        if (m.severity == CHandMessage::Severity::Error && m.hand > 0) failedHands.insert(m.hand);
    }
    for (const CHand& hand : first.hands) {
        std::string fault = CheckHand(hand);
        if (fault.empty()) fault = CheckHandDrawing(hand);
        if (!fault.empty()) return "hand #" + hand.handId + ": " + fault;
    }
    const CHandListResult list = CHandReader::List(bytes, file);
    if (list.format != first.format) return "listing finds another format than reading";
    // With 4 hands read and hand 3 refused, the listing must have 5 entries.
    if (list.hands.size() != first.hands.size() + failedHands.size())
        return "listing finds " + std::to_string(list.hands.size()) + " hands where reading finds " +
               std::to_string(first.hands.size()) + " and " + std::to_string(failedHands.size()) + " refused";
    // Moves on only for entries not refused: if hand 2 of 3 failed, entries 1 and 3 pair with
    // first.hands[0] and [1].
    std::size_t read = 0;
    for (const CHandListing& l : list.hands) {
        if (l.refused.rfind(kInternalFault, 0) == 0) return "the listing failed: " + l.refused;
        if (failedHands.count(l.number)) {
            if (l.refused.empty()) return "the listing draws hand " + std::to_string(l.number) + ", which the reading refuses";
            continue;
        }
        const CHand& hand = first.hands[read++];
        if (l.handId != hand.handId) return "listing and reading disagree on the id of hand " + std::to_string(l.number);
        // One reading behind both: a hand lists with the pot and winners it is drawn with.
        if (!l.refused.empty()) return "the listing refuses hand " + std::to_string(l.number) + ", which reads";
        if (l.totalPot != hand.totalPot)
            return "listing and reading disagree on the total pot of hand " + std::to_string(l.number);
        // Winners are compared by position, so their order must agree too; equal counts come first
        // to keep l.winners[k] in range.
        const auto winners = hand.Winners();
        if (l.winners.size() != winners.size())
            return "listing and reading disagree on the winners of hand " + std::to_string(l.number);
        for (std::size_t k = 0; k < winners.size(); ++k)
            if (l.winners[k].amount != winners[k].amount || l.winners[k].name != hand.seats[winners[k].player].name)
                return "listing and reading disagree on what a winner of hand " + std::to_string(l.number) + " takes";
    }
    return "";
}

} // namespace potflow::fuzz

/*
 * Reads a drawing into a list of points, one for each box in reading order and a last one for the
 * whole hand, and ties them to the steps of a replayed hand. The match is all or nothing: if one
 * action box disagrees with the hand, or an action is left over, every point loses its step.
 * Points and players are pointers into the container, so after a change to the drawing StillIn
 * must be asked before they are followed. The remaining methods look things up in the lists Build
 * made.
 */
#include "app/HandStepper.h"

#include "app/ClassView.h"
#include "domain/LinkIndex.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "handlayout/HandLayoutTexts.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace potflow {

namespace {

// Build compares this with a box's title letter by letter, so a title in small letters does not
// match.
const char* KindTitle(CHand::ActionKind kind)
{
    switch (kind) {
    case CHand::ActionKind::Fold: return "FOLD";
    case CHand::ActionKind::Check: return "CHECK";
    case CHand::ActionKind::Call: return "CALL";
    case CHand::ActionKind::Bet: return "BET";
    case CHand::ActionKind::Raise: return "RAISE";
    }
    return "";
}

const char* StreetTitle(CHand::StreetKind kind)
{
    switch (kind) {
    case CHand::StreetKind::Preflop: return "PREFLOP";
    case CHand::StreetKind::Flop: return "FLOP";
    case CHand::StreetKind::Turn: return "TURN";
    case CHand::StreetKind::River: return "RIVER";
    }
    return "";
}

// The run a street box belongs to: "run 2" in its stereotype, else 0.
int RunOf(const CUMLEntityElement& street)
{
    // Only the start of the text counts: "run 2" gives 2, while "2nd run" gives 0.
    const std::string run = street.GetStereotype();
    if (run.rfind("run ", 0) != 0) return 0;
    try {
        return std::stoi(run.substr(4));
    } catch (...) {
        // Reached when no number follows, or one too large for an int.
        return 0;
    }
}

} // namespace

void CHandStepper::Build(const CUMLEntityContainer& container, const CHand* hand)
{
    // Everything from the last reading goes first, so that the return without a hand below leaves
    // no old steps or seats behind.
    m_points.clear();
    m_players.clear();
    m_seats.clear();
    m_steps.clear();
    m_followsHand = false;

    std::map<const CDiagramEntity*, std::string> texts;
    const CClassView::CHandList list = CClassView::ListHand(container);
    for (const auto& group : list)
        for (const CClassView::SEntry& entry : group) texts[entry.box] = entry.text;
    // The entries of this group are taken to be player boxes without a check.
    for (const CClassView::SEntry& entry : list[CClassView::Players])
        m_players.push_back(static_cast<const CUMLEntityPlayer*>(entry.box));
    // Runs parallel to m_players; -1 means no seat is known.
    m_seats.assign(m_players.size(), -1);

    for (const CClassView::SReadEntry& entry : CClassView::ReadingOrder(container)) {
        CPoint point;
        // An entry under a street is an action. One without a street is either the street box
        // itself or an action that stands outside any street.
        point.kind = entry.street ? CPoint::Kind::Action : CClassView::IsStreet(*entry.box) ? CPoint::Kind::Street
                                                                                           : CPoint::Kind::Action;
        point.box = entry.box;
        point.street = point.kind == CPoint::Kind::Street ? entry.box : entry.street;
        point.text = texts[entry.box];
        m_points.push_back(point);
    }
    // Added even for an empty drawing, so after Build there is at least one point.
    CPoint end;
    end.text = "The whole hand";
    m_points.push_back(end);

    if (!hand) return;
    // The replay runs on a copy, so the stepper does not depend on the caller's hand staying
    // alive.
    m_hand = *hand;
    m_steps = CHandSteps::Replay(m_hand);

    // The player boxes stand in the order of action after the flop, as the hand was drawn.
    const std::vector<int> order = CHandLayoutTexts::ActionOrder(m_hand);
    // Boxes and seats are paired by index, which makes sense only when there are equally many;
    // otherwise all seats stay at -1.
    if (order.size() == m_players.size()) m_seats = order;

    // Each action box takes the next actions of the hand: one, or the folds its actor row names.
    std::vector<int> actionSteps;
    int lastPost = 0;
    for (int i = 0; i < static_cast<int>(m_steps.size()); ++i) {
        if (m_steps[i].kind == CHandSteps::CStep::Kind::Action) actionSteps.push_back(i);
        if (m_steps[i].kind == CHandSteps::CStep::Kind::Post) lastPost = i;
    }
    std::size_t next = 0;
    bool follows = true;
    // The step of the point before, for a street whose board the replay does not have.
    int previous = lastPost;
    for (CPoint& point : m_points) {
        if (point.kind == CPoint::Kind::End) {
            point.step = static_cast<int>(m_steps.size()) - 1;
            continue;
        }
        if (point.kind == CPoint::Kind::Street) {
            const std::string title = point.box->GetTitle();
            const int run = RunOf(*point.box);
            point.step = previous;
            // Before the flop there is no board to look for; the table is shown once the last post
            // is in.
            if (title == "PREFLOP") {
                point.step = lastPost;
            } else {
                for (int i = 0; i < static_cast<int>(m_steps.size()); ++i) {
                    const CHandSteps::CStep& step = m_steps[i];
                    // A box marked "run 2" takes only the board of run 2; one without a run takes
                    // a board of run 0 or 1.
                    if (step.kind == CHandSteps::CStep::Kind::Board && title == StreetTitle(step.street) &&
                        (step.run == run || (run == 0 && step.run <= 1))) {
                        point.step = i;
                        break;
                    }
                }
            }
            previous = point.step;
            continue;
        }
        const std::string title = point.box->GetTitle();
        const std::string actor = point.box->Actor();
        // Names are counted by their commas: a fold box for "A, B, C" takes three actions, any
        // other box one.
        const std::size_t count =
            title == "FOLD" && !actor.empty() ? static_cast<std::size_t>(std::count(actor.begin(), actor.end(), ',') + 1) : 1;
        for (std::size_t k = 0; k < count && follows; ++k) {
            // The drawing has more actions than the hand.
            if (next >= actionSteps.size()) {
                follows = false;
                break;
            }
            const CHandSteps::CStep& step = m_steps[actionSteps[next]];
            if (title != KindTitle(step.action.kind) ||
                (point.street && point.street->GetTitle() != StreetTitle(step.street)))
                follows = false;
            // Overwritten for each fold in the box, so the point ends on the last one and shows
            // the table after all of them.
            point.step = actionSteps[next++];
        }
        previous = point.step;
        if (!follows) break;
    }
    // Actions left over mean that the drawing lacks a box, which is no match either.
    m_followsHand = follows && next == actionSteps.size();
    if (!m_followsHand)
        for (CPoint& point : m_points) point.step = -1;
}

// Compares addresses only and never follows a pointer, so it may be asked when boxes have been
// deleted.
bool CHandStepper::StillIn(const CUMLEntityContainer& container) const
{
    std::unordered_set<const CDiagramEntity*> held;
    for (int i = 0; i < container.GetSize(); ++i) held.insert(container.GetAt(i));
    for (const CPoint& point : m_points)
        if ((point.box && !held.count(point.box)) || (point.street && !held.count(point.street))) return false;
    for (const CUMLEntityPlayer* player : m_players)
        if (!held.count(player)) return false;
    return true;
}

// Gives -1 both for a box it does not know and for one that could not be paired with a seat.
int CHandStepper::SeatOf(const CUMLEntityPlayer* player) const
{
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i] == player) return m_seats[i];
    return -1;
}

// The end point is no action and so counts as a stop: from the last street this goes to the whole
// hand.
int CHandStepper::NextStreet(int at) const
{
    for (int i = at + 1; i < Count(); ++i)
        if (m_points[i].kind != CPoint::Kind::Action) return i;
    return Count() - 1;
}

// Within a street it goes to that street's start, and from the start to the street before. With
// streets at 0, 4 and 7, position 6 gives 4, position 4 gives 0, and 0 stays 0.
int CHandStepper::PreviousStreet(int at) const
{
    int current = -1;
    for (int i = 0; i <= at && i < Count(); ++i)
        if (m_points[i].kind == CPoint::Kind::Street) current = i;
    if (current >= 0 && current < at) return current;
    for (int i = current - 1; i >= 0; --i)
        if (m_points[i].kind == CPoint::Kind::Street) return i;
    return 0;
}

// Gathers the boxes of later points, all notes, and the links that touch any of these. At the last
// point, or outside the list, nothing is left to veil.
std::vector<const CDiagramEntity*> CHandStepper::NotYet(const CUMLEntityContainer& container, int at) const
{
    std::vector<const CDiagramEntity*> later;
    if (at < 0 || at >= Count() - 1) return later;
    std::unordered_set<const CDiagramEntity*> boxes;
    for (int i = at + 1; i < Count(); ++i)
        if (m_points[i].box) boxes.insert(m_points[i].box);
    const int size = container.GetSize();
    for (int i = 0; i < size; ++i)
        if (dynamic_cast<const CUMLEntityNote*>(container.GetAt(i))) boxes.insert(container.GetAt(i));
    later.assign(boxes.begin(), boxes.end());

    // A link is not yet drawn while either of its ends is not.
    const CLinkIndex index(container);
    for (int i = 0; i < size; ++i) {
        const auto* segment = dynamic_cast<const CUMLLineSegment*>(container.GetAt(i));
        // A link may be a chain of segments; it is taken once, from the segment that has none
        // before it.
        if (!segment || index.Previous(segment)) continue;
        const std::vector<CUMLLineSegment*> link = index.Link(segment);
        if (link.empty()) continue;
        // The chain's ends are the start of its first segment and the end of its last. The set
        // holds no null, so an end for which no box is found does not veil the link.
        const CDiagramEntity* from = index.Find(link.front()->GetAttachedName(ATTACH_START));
        const CDiagramEntity* to = index.Find(link.back()->GetAttachedName(ATTACH_END));
        if (boxes.count(from) || boxes.count(to)) later.insert(later.end(), link.begin(), link.end());
    }
    return later;
}

} // namespace potflow

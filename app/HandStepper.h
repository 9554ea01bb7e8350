#pragma once
// CHandStepper: a drawing read decision by decision, in the Hand pane's reading order: each street
// box (PREFLOP to RIVER), then the actions along its chain, then the actions no chain reaches, and
// last the whole drawing. A drawing made from a hand follows that hand: each point knows the step
// of the hand (CHandSteps) it shows, so that the stacks, the pot and the board after it are known.
// A box of several folds is the step of its last fold. A drawing whose boxes no longer tell the
// hand's actions in order (edited since) is read from its boxes alone.

#include "share/HandSteps.h"

#include <string>
#include <vector>

namespace potflow {

class CDiagramEntity;
class CUMLEntityContainer;
class CUMLEntityElement;
class CUMLEntityPlayer;

class CHandStepper {
public:
    struct CPoint {
        enum class Kind { Street, Action, End };
        Kind kind = Kind::End;
        const CUMLEntityElement* box = nullptr;    // the street or action box; null at the end
        const CUMLEntityElement* street = nullptr; // the street box it belongs to, where known
        std::string text;                          // as the Hand pane lists the box
        int step = -1;                             // the hand's step; -1 without a hand
    };

    // Reads the drawing; the hand is the one it was made from, or null.
    void Build(const CUMLEntityContainer& container, const CHand* hand);

    const std::vector<CPoint>& Points() const { return m_points; }
    int Count() const { return static_cast<int>(m_points.size()); }
    // Whether the points follow the hand: then each has its step.
    bool FollowsHand() const { return m_followsHand; }
    const CHand* Hand() const { return m_followsHand ? &m_hand : nullptr; }
    const std::vector<CHandSteps::CStep>& Steps() const { return m_steps; }
    // The hand's seat of each player box (in the drawing's order), -1 where unknown.
    int SeatOf(const CUMLEntityPlayer* player) const;
    const std::vector<const CUMLEntityPlayer*>& PlayerBoxes() const { return m_players; }

    // Whether every box the points and the players stand for is still in the drawing (none was
    // deleted since the drawing was read).
    bool StillIn(const CUMLEntityContainer& container) const;

    // The first point of the next street after `at`, or the end; of the street before (or the start
    // of this one, when `at` is past it).
    int NextStreet(int at) const;
    int PreviousStreet(int at) const;

    // What has not happened yet at a point: the boxes of later points, the notes (the result) before
    // the end, and every link that leads to one of them.
    std::vector<const CDiagramEntity*> NotYet(const CUMLEntityContainer& container, int at) const;

private:
    std::vector<CPoint> m_points;
    std::vector<const CUMLEntityPlayer*> m_players;
    std::vector<int> m_seats;
    CHand m_hand;
    std::vector<CHandSteps::CStep> m_steps;
    bool m_followsHand = false;
};

} // namespace potflow

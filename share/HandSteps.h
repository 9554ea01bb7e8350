#pragma once
// CHandSteps: a hand replayed one step at a time, as a shared hand shows it: the blinds and antes
// posted, each action, each board dealt, each uncalled bet given back, the showdown and the
// result, with every player's stack, what each has in front of him on the street, the pot and the
// board after the step. The forum text, the replay page and the animated picture all read it.
//
// The pot is every chip put in so far, the street's bets included, less uncalled bets returned;
// the result step hands the pot to the winners and the rest (the rake) to the house.

#include "hands/Hand.h"

#include <vector>

namespace potflow {

class CHandSteps {
public:
    struct CStep {
        enum class Kind { Start, Post, Action, Board, Return, Showdown, Result };
        Kind kind = Kind::Start;
        int player = -1;                      // who posts, acts or is given a bet back
        CHand::StreetKind street = CHand::StreetKind::Preflop;
        int run = 0;                          // the run of the board (0: the only board)
        CHand::CPost post;                    // for Kind::Post
        CHand::CAction action;                // for Kind::Action
        HandAmount amount = 0;                // chips returned (Kind::Return)
        std::vector<CCard> cards;             // the cards a board step adds
        std::vector<CCard> board;             // the whole board after the step
        std::vector<HandAmount> stacks;       // per seat: chips behind after the step
        std::vector<HandAmount> bets;         // per seat: chips in front on this street
        std::vector<bool> folded;             // per seat
        HandAmount pot = 0;
        bool shown = false;                   // the showdown has been reached
    };

    // Every step of the hand, from the players sitting with their starting stacks to the result.
    static std::vector<CStep> Replay(const CHand& hand);

    // The chips a post puts on the street, to be called: antes and dead blinds count for nobody.
    static HandAmount LiveAmount(const CHand& hand, const CHand::CPost& post);
};

} // namespace potflow

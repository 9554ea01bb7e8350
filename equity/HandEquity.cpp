/*
 * Turns a recorded hand into a request for the equity calculator and the answer into one line of
 * text. AllInText maps the game through GameOf, fills each player's cards through HoleCards and
 * numbers the board through CFastEvaluator::Index, and it gives up with an empty string as soon as
 * one step fails. No state is kept between calls.
 */
#include "equity/HandEquity.h"

#include "equity/FastEvaluator.h"

#include <cmath>

namespace potflow {

bool CHandEquity::GameOf(const CHand& hand, EquityGame& game)
{
    switch (hand.game) {
    case CHand::Game::Holdem: game = EquityGame::Holdem; return true;
    case CHand::Game::ShortDeckHoldem: game = EquityGame::ShortDeck; return true;
    case CHand::Game::Omaha: game = hand.hiLo ? EquityGame::OmahaHiLo : EquityGame::Omaha; return true;
    // game is left as it was here, so it means something only after a true return.
    case CHand::Game::FiveCardOmaha:
    case CHand::Game::SixCardOmaha: return false;
    }
    return false;
}

bool CHandEquity::HoleCards(const CHand& hand, int player, CEquityCalculator::CHoleCards& cards)
{
    if (player < 0 || player >= static_cast<int>(hand.seats.size())) return false;
    const std::vector<CCard>& hole = hand.seats[static_cast<std::size_t>(player)].holeCards;
    const std::size_t wanted = hand.game == CHand::Game::Omaha ? 4 : 2;
    if (hole.size() != wanted) return false;
    // The reset comes after the first checks: a bad seat or a wrong number of cards leaves the
    // caller's value alone, while an unknown card leaves it partly filled.
    cards = {};
    for (const CCard& card : hole) {
        const int index = CFastEvaluator::Index(card);
        if (index < 0) return false;
        cards.cards[static_cast<std::size_t>(cards.count++)] = index;
    }
    return true;
}

std::string CHandEquity::AllInText(const CHand& hand, const std::vector<int>& players, const std::vector<CCard>& board)
{
    if (players.size() < 2) return {};
    CEquityCalculator::CRequest request;
    if (!GameOf(hand, request.game)) return {};
    for (int player : players) {
        CEquityCalculator::CHoleCards cards;
        if (!HoleCards(hand, player, cards)) return {};
        request.players.push_back({cards});
    }
    for (const CCard& card : board) {
        const int index = CFastEvaluator::Index(card);
        if (index < 0) return {};
        request.board.push_back(index);
    }
    if (request.board.size() > 5) return {};
    // Never a random estimate on a drawing: a deal too large to count has no text.
    request.maxSamples = 0;
    const CEquityCalculator::CResult result = CEquityCalculator::Calculate(request);
    if (!result.error.empty() || !result.exact || result.players.size() != players.size()) return {};

    std::string text;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const double percent = 100 * result.players[i].equity;
        long rounded = std::lround(percent);
        std::string share;
        // Only the two ends are corrected: 0.3 rounds to 0 and is written "<1", 99.6 rounds to 100
        // and is written "99". The shares are rounded one by one, so three equal ones read 33 each
        // and add up to 99.
        if (rounded == 0 && percent > 0)
            share = "<1";
        else if (rounded == 100 && percent < 100)
            share = "99";
        else
            share = std::to_string(rounded);
        if (!text.empty()) text += " \u00b7 ";
        for (const CCard& card : hand.seats[static_cast<std::size_t>(players[i])].holeCards) text += card.ToString();
        text += " " + share + " %";
    }
    return text;
}

} // namespace potflow

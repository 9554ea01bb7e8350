// Equities of known matchups, of hands against ranges, and of ranges against ranges, checked
// against counts made with the hand evaluator that reads hand histories.

#include "equity/EquityCalculator.h"

#include "equity/FastEvaluator.h"
#include "equity/Range.h"
#include "hands/HandEvaluator.h"

#include <gtest/gtest.h>

#include <functional>

namespace potflow {
namespace {

using CRequest = CEquityCalculator::CRequest;
using CHoleCards = CEquityCalculator::CHoleCards;

// A text that does not parse fails the running test but does not stop it: the caller goes on with
// an empty list, because taking the value of an empty optional would be undefined.
std::vector<int> Cards(const char* text)
{
    const auto cards = CFastEvaluator::ParseCards(text);
    EXPECT_TRUE(cards) << text;
    return cards ? *cards : std::vector<int>{};
}

// A known hand is a range of one combination, so it fits the same player slot as RangeOf's lists.
// The count comes from the text and is not checked against the game, which lets a test pass three
// cards to hold'em. The copy does not grow hand.cards, so the text must not name more cards than
// it has room for.
std::vector<CHoleCards> Hand(const char* text)
{
    const auto cards = Cards(text);
    CHoleCards hand;
    hand.count = static_cast<int>(cards.size());
    std::copy(cards.begin(), cards.end(), hand.cards.begin());
    return {hand};
}

// The text must parse, since the result is dereferenced unchecked, and each combination is given
// two cards, so this suits the two-card games. No board is known here: combinations that hold a
// card already seen stay in the list, and leaving them out is up to the calculator.
std::vector<CHoleCards> RangeOf(const char* text)
{
    std::vector<CHoleCards> hands;
    for (const auto& c : CRange::Parse(text)->Combinations()) hands.push_back({{c.first, c.second}, 2, c.weight});
    return hands;
}

// Limits such as exactLimit and targetError keep their defaults; a test that needs others sets
// them on the returned request.
CRequest Request(EquityGame game, std::vector<std::vector<CHoleCards>> players, const char* board = "",
                 const char* dead = "")
{
    CRequest request;
    request.game = game;
    request.players = std::move(players);
    request.board = Cards(board);
    request.dead = Cards(dead);
    return request;
}

// Every board counted with the hand evaluator of hand histories: what each hand wins, ties and
// takes of the pot, high and low halves split as the game splits them.
std::vector<CEquityCalculator::CShare> CountWithHandEvaluator(const CRequest& request)
{
    // Only the first combination of each player is read below, and its weight is ignored, so a
    // request must hold one known hand per player for this count to be comparable.
    const int players = static_cast<int>(request.players.size());
    auto card = [](int i) { return CFastEvaluator::Card(i); };
    // One bit per card index, 0 to 51. The constant is 64 bits wide because shifting a plain int
    // by 32 or more is undefined.
    std::uint64_t used = 0;
    for (int c : request.board) used |= 1ull << c;
    for (int c : request.dead) used |= 1ull << c;
    std::vector<std::vector<CCard>> holes(players);
    for (int p = 0; p < players; ++p)
        for (int i = 0; i < request.players[p][0].count; ++i) {
            holes[p].push_back(card(request.players[p][0].cards[i]));
            used |= 1ull << request.players[p][0].cards[i];
        }
    std::vector<int> deck;
    for (int c = 0; c < 52; ++c)
        if (!(used >> c & 1) && CFastEvaluator::InDeck(request.game, c)) deck.push_back(c);
    std::vector<CEquityCalculator::CShare> shares(players);
    std::vector<CCard> board;
    for (int c : request.board) board.push_back(card(c));
    double boards = 0;
    // Deals the missing board cards in rising deck order: each level starts after the card chosen
    // before it, so a set of cards is counted once and not once per ordering. With three hold'em
    // hands and a flop, 52 - 9 = 43 cards are left and 43 * 42 / 2 = 903 boards are counted. It is
    // a std::function because a lambda has no name to call itself by.
    std::function<void(std::size_t)> deal = [&](std::size_t from) {
        // A board complete from the start ends here on the first call and counts as one. The test
        // is for exactly five, so the request must not bring more.
        if (board.size() == 5) {
            std::vector<std::uint32_t> high(players);
            std::vector<std::optional<std::uint32_t>> low(players);
            for (int p = 0; p < players; ++p) {
                // A copy, since the hole cards are needed again for the next board.
                std::vector<CCard> all = holes[p];
                all.insert(all.end(), board.begin(), board.end());
                switch (request.game) {
                case EquityGame::Holdem: high[p] = CHandEvaluator::Holdem(all).score; break;
                case EquityGame::ShortDeck: high[p] = CHandEvaluator::ShortDeck(all).score; break;
                // Omaha takes hole cards and board apart, as exactly two cards must come from the
                // hand; merging them as above would allow other mixes. Both Omaha games rank the
                // high the same way.
                default:
                    high[p] = CHandEvaluator::OmahaHigh(holes[p], board).score;
                    if (request.game == EquityGame::OmahaHiLo) {
                        const auto l = CHandEvaluator::OmahaLow(holes[p], board);
                        // A hand without a low stays empty, which differs from having a bad one:
                        // it can never match the best low.
                        if (l) low[p] = l->score;
                    }
                }
            }
            const auto best = *std::max_element(high.begin(), high.end());
            // A greater score is the better low. If no hand makes one, this stays empty and the
            // high takes the whole pot.
            std::optional<std::uint32_t> bestLow;
            for (const auto& l : low)
                if (l && (!bestLow || *l > *bestLow)) bestLow = l;
            const double highWinners = static_cast<double>(std::count(high.begin(), high.end(), best));
            const double lowWinners = bestLow ? static_cast<double>(std::count(low.begin(), low.end(), bestLow)) : 0;
            for (int p = 0; p < players; ++p) {
                // If the first hand wins the high alone and ties the low with one other, it takes
                // 0.5 + 0.5 / 2 = 0.75 and the other 0.25. With no low, three equal highs take 1/3
                // each.
                double share = high[p] == best ? (bestLow ? 0.5 : 1.0) / highWinners : 0;
                if (bestLow && low[p] == bestLow) share += 0.5 / lowWinners;
                shares[p].equity += share;
                // A win is the whole pot, in hi-lo both halves; any smaller part counts as a tie,
                // even a high half won alone. The margin keeps rounding in the summed fractions
                // from turning one into the other.
                shares[p].win += share > 1 - 1e-9;
                shares[p].tie += share > 0 && share < 1 - 1e-9;
            }
            ++boards;
            return;
        }
        for (std::size_t i = from; i < deck.size(); ++i) {
            board.push_back(card(deck[i]));
            deal(i + 1);
            // Takes the card back, since all levels share one board vector.
            board.pop_back();
        }
    };
    deal(0);
    for (auto& s : shares) {
        s.win /= boards;
        s.tie /= boards;
        s.equity /= boards;
    }
    return shares;
}

// The asserts return from this helper only, so the calling test carries on. They come first
// because a refused request has no players, and the loop would index past the end.
void ExpectShares(const CEquityCalculator::CResult& result, const std::vector<CEquityCalculator::CShare>& expected,
                  double tolerance, const std::string& what)
{
    ASSERT_EQ(result.error, "") << what;
    ASSERT_EQ(result.players.size(), expected.size()) << what;
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_NEAR(result.players[p].win, expected[p].win, tolerance) << what << ", hand " << p + 1;
        EXPECT_NEAR(result.players[p].tie, expected[p].tie, tolerance) << what << ", hand " << p + 1;
        EXPECT_NEAR(result.players[p].equity, expected[p].equity, tolerance) << what << ", hand " << p + 1;
    }
}

// Every preflop board of three matchups, counted with the outside oracle's hand ranking: aces
// against kings, a coin flip and a dominated hand.
TEST(EquityCalculatorTest, CountsKnownPreflopMatchupsExactly)
{
    const struct {
        const char* a;
        const char* b;
        // Counts of boards, not fractions. Each row adds up to the 48 * 47 * 46 * 45 * 44 / 120 =
        // 1,712,304 boards left after four hole cards: 1,388,072 + 317,694 + 6,538 for the first.
        double winsA, winsB, ties;
    } cases[] = {
        {"AsAh", "KdKc", 1388072, 317694, 6538},
        {"AcKd", "QhQs", 730541, 975909, 5854},
        {"AhKc", "AdQs", 1228082, 405624, 78598},
    };
    for (const auto& c : cases) {
        const auto result = CEquityCalculator::Calculate(Request(EquityGame::Holdem, {Hand(c.a), Hand(c.b)}));
        ASSERT_EQ(result.error, "");
        EXPECT_TRUE(result.exact);
        EXPECT_EQ(result.deals, 1712304u);
        constexpr double boards = 1712304;
        // Scaled back to boards, the tolerance is far below one, so a single board credited to the
        // wrong hand fails.
        EXPECT_NEAR(result.players[0].win * boards, c.winsA, 1e-6) << c.a;
        EXPECT_NEAR(result.players[1].win * boards, c.winsB, 1e-6) << c.b;
        EXPECT_NEAR(result.players[0].tie * boards, c.ties, 1e-6) << c.a;
        // A tie between two hands is worth half the pot to each: aces get (1,388,072 + 3,269) /
        // 1,712,304, about 0.8126.
        EXPECT_NEAR(result.players[0].equity * boards, c.winsA + c.ties / 2, 1e-6) << c.a;
        EXPECT_NEAR(result.players[0].equity + result.players[1].equity, 1, 1e-12);
        EXPECT_EQ(result.players[0].error, 0);
    }
}

TEST(EquityCalculatorTest, SplitsEachGamesPotsAsTheHandEvaluatorRanksThem)
{
    const struct {
        EquityGame game;
        std::vector<const char*> hands;
        const char* board;
        const char* dead;
    } cases[] = {
        {EquityGame::Holdem, {"AhKh", "QsQd", "7c7d"}, "Qh7h2c", ""},
        {EquityGame::Holdem, {"AhKh", "QsQd"}, "Qh7h2c9d", "3h4h"},
        {EquityGame::Holdem, {"AhKh", "QsQd"}, "Qh7h2h9d5s", ""},              // the whole board known
        {EquityGame::Holdem, {"AsKs", "QhJh"}, "Qs7s2h9h", ""},                // both with four of a suit
        {EquityGame::ShortDeck, {"AhJh", "TsTd"}, "6h7h8cKs", ""},
        {EquityGame::Holdem, {"AhKd", "AcKc", "AsKh"}, "Tc9c2d", ""}, // mostly split three ways
        {EquityGame::ShortDeck, {"AhKh", "9s9d"}, "6h7h8c", ""},
        {EquityGame::ShortDeck, {"AhTd", "KsKd"}, "6c7d8s", ""}, // A-6-7-8-9 and flushes over boats
        {EquityGame::Omaha, {"AsAhKsKh", "9c8c7d6d"}, "Ts5c2h", ""},
        {EquityGame::Omaha, {"AhKhQhJh", "2c3c4d5d"}, "Th9h8s", ""},
        {EquityGame::OmahaHiLo, {"As2sKd3d", "Ac4c8h8d", "QhJhTc9c"}, "Kc7s5h", ""},
        {EquityGame::OmahaHiLo, {"Ad2dKsKc", "Ah2hQsQc"}, "3c4d9h", ""}, // the low split, the high not
    };
    for (const auto& c : cases) {
        std::vector<std::vector<CHoleCards>> players;
        std::string what = c.board;
        for (const char* h : c.hands) {
            players.push_back(Hand(h));
            what += std::string(" ") + h;
        }
        // The same request goes to both counts, so they see the same dead cards and the same deck.
        const auto request = Request(c.game, players, c.board, c.dead);
        const auto result = CEquityCalculator::Calculate(request);
        EXPECT_TRUE(result.exact) << what;
        ExpectShares(result, CountWithHandEvaluator(request), 1e-12, what);
    }
}

// A preflop equity, counted with the hands' tables by board, is the mean of its flops' (each with
// the same number of turns and rivers), counted hand by hand.
TEST(EquityCalculatorTest, PreflopCountsAgreeWithEveryFlop)
{
    // Two short deck hands leave 32 cards and 4,960 flops; three hold'em hands leave 46 cards and
    // 15,180. A five-card board contains ten different flops, so it enters the mean ten times, as
    // do all the others, and the weighting stays even.
    const struct {
        EquityGame game;
        std::vector<const char*> hands;
    } cases[] = {
        {EquityGame::ShortDeck, {"AhKh", "9s9d"}},
        {EquityGame::Holdem, {"AhKh", "QsQd", "7c6c"}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<CHoleCards>> players;
        std::uint64_t used = 0;
        for (const char* h : c.hands) {
            players.push_back(Hand(h));
            for (int card : Cards(h)) used |= 1ull << card;
        }
        const auto preflop = CEquityCalculator::Calculate(Request(c.game, players));
        ASSERT_EQ(preflop.error, "");
        std::vector<CEquityCalculator::CShare> mean(players.size());
        double flops = 0;
        std::vector<int> deck;
        for (int card = 0; card < 52; ++card)
            if (!(used >> card & 1) && CFastEvaluator::InDeck(c.game, card)) deck.push_back(card);
        for (std::size_t a = 0; a < deck.size(); ++a)
            for (std::size_t b = a + 1; b < deck.size(); ++b)
                for (std::size_t d = b + 1; d < deck.size(); ++d) {
                    // Built anew for each flop, with the board set directly as card indices
                    // instead of parsed from text.
                    auto request = Request(c.game, players);
                    request.board = {deck[a], deck[b], deck[d]};
                    const auto flop = CEquityCalculator::Calculate(request);
                    for (std::size_t p = 0; p < players.size(); ++p) {
                        mean[p].win += flop.players[p].win;
                        mean[p].tie += flop.players[p].tie;
                        mean[p].equity += flop.players[p].equity;
                    }
                    ++flops;
                }
        for (auto& share : mean) {
            share.win /= flops;
            share.tie /= flops;
            share.equity /= flops;
        }
        // The tolerance is wider than for a single count because the mean adds up thousands of
        // rounded quotients.
        ExpectShares(preflop, mean, 1e-9, c.hands[0]);
    }
}

TEST(EquityCalculatorTest, WeighsTheCombinationsOfARange)
{
    // Against a range, the equity is the weighted mean over its combinations the hand leaves.
    const auto range = CEquityCalculator::Calculate(Request(EquityGame::Holdem, {Hand("AhKh"), RangeOf("QQ:0.5, JhJd")}, "Qs7h2c"));
    ASSERT_EQ(range.error, "");
    EXPECT_TRUE(range.exact);
    double equity = 0, weights = 0;
    // The queen of spades is on the board, so three of the six pairs of queens remain. At 0.5
    // each, plus the jacks at 1, the weights add up to 2.5; dividing by the full range's 4 would
    // give too low an equity.
    for (const char* queens : {"QhQd", "QhQc", "QdQc"}) {
        equity += 0.5 * CEquityCalculator::Calculate(Request(EquityGame::Holdem, {Hand("AhKh"), Hand(queens)}, "Qs7h2c")).players[0].equity;
        weights += 0.5;
    }
    equity += CEquityCalculator::Calculate(Request(EquityGame::Holdem, {Hand("AhKh"), Hand("JhJd")}, "Qs7h2c")).players[0].equity;
    weights += 1;
    EXPECT_NEAR(range.players[0].equity, equity / weights, 1e-12);
}

TEST(EquityCalculatorTest, SamplesRangeAgainstRangeWithinItsError)
{
    // The ranges overlap: AhQh is in both, and one deal cannot give it to both players. The king
    // on the board also removes combinations, so neither range can be drawn from without regard to
    // the cards seen.
    auto request = Request(EquityGame::Holdem, {RangeOf("QQ+, AKs, AhQh"), RangeOf("JJ-99, AQs, KQo:0.5")}, "Kh7d2c");
    const auto exact = CEquityCalculator::Calculate(request);
    ASSERT_TRUE(exact.exact);
    // With no room for an exact count the calculator must sample, while cards and ranges stay
    // those of the exact result it is compared with.
    request.exactLimit = 0;
    const auto sampled = CEquityCalculator::Calculate(request);
    ASSERT_EQ(sampled.error, "");
    EXPECT_FALSE(sampled.exact);
    for (int p = 0; p < 2; ++p) {
        EXPECT_GT(sampled.players[p].error, 0);
        EXPECT_LE(sampled.players[p].error, request.targetError);
        // The allowance grows with the error the calculator reports, so an error stated too small
        // makes this fail. The win share is held to a fixed margin instead.
        EXPECT_NEAR(sampled.players[p].equity, exact.players[p].equity, 4 * sampled.players[p].error);
        EXPECT_NEAR(sampled.players[p].win, exact.players[p].win, 0.005);
    }
    // The same deals on every run.
    const auto again = CEquityCalculator::Calculate(request);
    // Compared for equality, not nearness: repeatable sampling also keeps the checks above from
    // passing on one run and failing on the next.
    EXPECT_EQ(again.players[0].equity, sampled.players[0].equity);
    EXPECT_EQ(again.deals, sampled.deals);
}

TEST(EquityCalculatorTest, RefusesDealsThatCannotBe)
{
    const struct {
        CRequest request;
        // The full text is compared, so rewording a message in the calculator breaks this table.
        // Hands are numbered from one, and a repeated card is named whether it recurs in a hand,
        // on the board or among the dead cards.
        const char* error;
    } cases[] = {
        {Request(EquityGame::Holdem, {Hand("AhKh")}), "an equity needs two hands or more"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), Hand("AhQd")}), "Ah is dealt twice"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), Hand("QdQc")}, "Kh2c3c"), "Kh is dealt twice"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), Hand("QdQc")}, "", "Qd"), "Qd is dealt twice"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), Hand("QdQcJc")}), "hand 2 has 3 cards, not 2"},
        {Request(EquityGame::Omaha, {Hand("AhKh"), Hand("QdQc")}), "hand 1 has 2 cards, not 4"},
        {Request(EquityGame::ShortDeck, {Hand("AhKh"), Hand("5d5c")}), "5d is not in the short deck"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), RangeOf("AK")}, "AsAdAc"), "hand 2 has no combination the cards seen leave"},
        {Request(EquityGame::Holdem, {Hand("AhKh"), Hand("QdQc")}, "2c3c4c5c6c7c"), "a board has five cards at most"},
    };
    for (const auto& c : cases) {
        const auto result = CEquityCalculator::Calculate(c.request);
        EXPECT_EQ(result.error, c.error);
        // A refusal carries no shares at all, so callers must look at the error before indexing
        // players.
        EXPECT_TRUE(result.players.empty());
    }
}

} // namespace
} // namespace potflow

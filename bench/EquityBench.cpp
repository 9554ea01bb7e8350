// The evaluator and the equity engine: hands per second in random order and when enumerating boards,
// Omaha hands, and exact and sampled equities. One core; the tables are made before timing starts.

#include "equity/EquityCalculator.h"
#include "equity/FastEvaluator.h"
#include "equity/Range.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace potflow::bench {
namespace {

// The hands' cards one after another, a byte each, so that streaming the million hands through
// the evaluator reads a quarter of the memory ints would.
std::vector<std::uint8_t> RandomHands(int hands, int cardsEach, int seed)
{
    std::mt19937_64 random(seed);
    std::vector<std::uint8_t> deck(52), cards;
    for (int c = 0; c < 52; ++c) deck[c] = static_cast<std::uint8_t>(c);
    for (int h = 0; h < hands; ++h) {
        for (int i = 0; i < cardsEach; ++i) std::swap(deck[i], deck[i + random() % (52 - i)]);
        cards.insert(cards.end(), deck.begin(), deck.begin() + cardsEach);
    }
    return cards;
}

// Seven cards summed and looked up, a million different hands in turn.
void BM_HoldemSevenCardsRandom(benchmark::State& state)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    constexpr int kHands = 1 << 20;
    const auto cards = RandomHands(kHands, 7, 1);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int h = 0; h < kHands; ++h) sum += fast.Holdem7(&cards[7 * h]);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_HoldemSevenCardsRandom)->Unit(benchmark::kMillisecond);

// Every seven cards of the deck (133,784,560), each card added to the sum of those before it; when
// the first six have no four of a suit, the seventh is looked up by its rank sum's hash alone, the
// six cards' hash plus the seventh's.
void BM_HoldemSevenCardsEnumerated(benchmark::State& state)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    std::uint64_t cardHash[52];
    for (int c = 0; c < 52; ++c) cardHash[c] = CFastEvaluator::RankHash(equity_keys::kCardKey[c]);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        CFastEvaluator::CCards none;
        for (int a = 0; a < 46; ++a) {
            auto ca = none;
            ca.Add(a);
            for (int b = a + 1; b < 47; ++b) {
                auto cb = ca;
                cb.Add(b);
                for (int c = b + 1; c < 48; ++c) {
                    auto cc = cb;
                    cc.Add(c);
                    for (int d = c + 1; d < 49; ++d) {
                        auto cd = cc;
                        cd.Add(d);
                        for (int e = d + 1; e < 50; ++e) {
                            auto ce = cd;
                            ce.Add(e);
                            for (int f = e + 1; f < 51; ++f) {
                                auto cf = ce;
                                cf.Add(f);
                                if (!CFastEvaluator::FlushInOneMore(cf.key)) {
                                    const std::uint64_t hash = CFastEvaluator::RankHash(cf.key);
                                    for (int g = f + 1; g < 52; ++g) sum += fast.HoldemWithoutFlushByHash(hash + cardHash[g]);
                                    continue;
                                }
                                for (int g = f + 1; g < 52; ++g) {
                                    auto cg = cf;
                                    cg.Add(g);
                                    sum += fast.Holdem(cg);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 133784560);
}
BENCHMARK(BM_HoldemSevenCardsEnumerated)->Unit(benchmark::kMillisecond);

void BM_ShortDeckSevenCardsRandom(benchmark::State& state)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    constexpr int kHands = 1 << 20;
    auto cards = RandomHands(kHands, 7, 2);
    // Deuces to fives become sixes to aces: still seven different cards of the 36.
    for (std::uint8_t& c : cards) c = static_cast<std::uint8_t>(16 + c % 36);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int h = 0; h < kHands; ++h) {
            const std::uint8_t* c = &cards[7 * h];
            CFastEvaluator::CCards hand;
            for (int i = 0; i < 7; ++i) hand.Add(c[i]);
            sum += fast.ShortDeck(hand);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_ShortDeckSevenCardsRandom)->Unit(benchmark::kMillisecond);

// Four hole cards and five board cards, the best two and three.
void BM_OmahaRandom(benchmark::State& state)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    constexpr int kHands = 1 << 20;
    const auto cards = RandomHands(kHands, 9, 3);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int h = 0; h < kHands; ++h) sum += fast.OmahaHigh(&cards[9 * h], &cards[9 * h + 4]);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_OmahaRandom)->Unit(benchmark::kMillisecond);

void BM_OmahaLowRandom(benchmark::State& state)
{
    CFastEvaluator::Get();
    constexpr int kHands = 1 << 20;
    const auto cards = RandomHands(kHands, 9, 4);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int h = 0; h < kHands; ++h) sum += CFastEvaluator::OmahaLow(&cards[9 * h], &cards[9 * h + 4]);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kHands);
}
BENCHMARK(BM_OmahaLowRandom)->Unit(benchmark::kMillisecond);

CEquityCalculator::CHoleCards Hand(const char* text)
{
    const auto cards = *CFastEvaluator::ParseCards(text);
    CEquityCalculator::CHoleCards hand;
    hand.count = static_cast<int>(cards.size());
    std::copy(cards.begin(), cards.end(), hand.cards.begin());
    return hand;
}

std::vector<CEquityCalculator::CHoleCards> RangeOf(const char* text)
{
    std::vector<CEquityCalculator::CHoleCards> hands;
    for (const auto& c : CRange::Parse(text)->Combinations()) hands.push_back({{c.first, c.second}, 2, c.weight});
    return hands;
}

void RunEquity(benchmark::State& state, const CEquityCalculator::CRequest& request)
{
    CFastEvaluator::Get();
    std::uint64_t deals = 0;
    for (auto _ : state) {
        const auto result = CEquityCalculator::Calculate(request);
        if (!result.error.empty()) state.SkipWithError(result.error.c_str());
        deals = result.deals;
        benchmark::DoNotOptimize(result.players.data());
    }
    state.counters["deals"] = static_cast<double>(deals);
}

// 1,712,304 boards, every one counted.
void BM_HeadsUpPreflopExact(benchmark::State& state)
{
    CEquityCalculator::CRequest request;
    request.players = {{Hand("AcKd")}, {Hand("QhQs")}};
    RunEquity(state, request);
}
BENCHMARK(BM_HeadsUpPreflopExact)->Unit(benchmark::kMillisecond);

// 1,370,754 boards for three hands.
void BM_ThreeWayPreflopExact(benchmark::State& state)
{
    CEquityCalculator::CRequest request;
    request.players = {{Hand("AhKh")}, {Hand("QsQd")}, {Hand("7c6c")}};
    RunEquity(state, request);
}
BENCHMARK(BM_ThreeWayPreflopExact)->Unit(benchmark::kMillisecond);

void BM_OmahaHeadsUpPreflopExact(benchmark::State& state)
{
    CEquityCalculator::CRequest request;
    request.game = EquityGame::Omaha;
    request.players = {{Hand("AsAhKsKh")}, {Hand("9c8c7d6d")}};
    RunEquity(state, request);
}
BENCHMARK(BM_OmahaHeadsUpPreflopExact)->Unit(benchmark::kMillisecond);

// A range against a range preflop, drawn until each equity's standard error is 0.1 %.
void BM_RangeAgainstRange(benchmark::State& state)
{
    CEquityCalculator::CRequest request;
    request.players = {RangeOf("22+, A2s+, KTo+, QJs-Q9s, AKo"), RangeOf("TT+, AQs+, AKo, KQs")};
    request.targetError = 0.001;
    RunEquity(state, request);
}
BENCHMARK(BM_RangeAgainstRange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace potflow::bench

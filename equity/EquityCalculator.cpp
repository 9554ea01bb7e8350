/*
 * Works out how often two to ten hands or ranges of hands win or share the pot, over every
 * possible deal when their number is within the request's limit and over random deals otherwise.
 * Calculate checks the cards, drops the combinations that the seen cards block and then picks one
 * of the two ways. The exact way fills one CSeats per choice of hands, and CountBoards runs
 * through the boards and adds the outcome to a CTally. The random way draws hands and board itself
 * and splits each pot with Score. Cards are numbers from 0 to 51, and sets of them are 64-bit
 * masks, so a card's range has to be checked before it is turned into a bit.
 */
#include "equity/EquityCalculator.h"

#include "equity/FastEvaluator.h"
#include "hands/Card.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace potflow {

namespace {

using CCards = CFastEvaluator::CCards;

// Sizes the per-player arrays below and bounds the tables of winner sets to 1 << 10 entries.
// Raising it also needs another kPot: half of 5040 is 2520, which divides evenly by 1 to 10 but
// not by 11.
constexpr int kMaxPlayers = 10;
// A pot in units that split evenly among up to ten winners of either half.
constexpr std::uint32_t kPot = 5040;

// The card must be from 0 to 51: a negative shift, or one of 64 or more, is undefined.
std::uint64_t Bit(int card) { return 1ull << card; }

std::uint64_t CardsOf(const CEquityCalculator::CHoleCards& hand)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < hand.count; ++i) bits |= Bit(hand.cards[i]);
    return bits;
}

// xoshiro256**: fast, and the same sequence from the same seed on every machine.
class CRandom {
public:
    // Spreads the one seed over the four state words with splitmix64 steps. The generator would
    // return zeros for ever from an all-zero state; the four steps mix four different inputs
    // one-to-one, so at most one word can be zero, even from seed 0.
    explicit CRandom(std::uint64_t seed)
    {
        for (auto& s : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t Next()
    {
        // The result comes from the state before this step, and t has to be taken before
        // m_state[1] changes. The updates below use each other's results, so another order gives
        // another sequence.
        const std::uint64_t result = Rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = Rotate(m_state[3], 45);
        return result;
    }
    // 0 to n - 1.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }
    // The top 53 bits scaled by 2 to the power -53: from 0 up to but never reaching 1, each value
    // exact in a double.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    // k must be from 1 to 63, as a shift by 64 is undefined.
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4];
};

// What one deal gives each player, in pot units.
struct CTally {
    // The fields are running totals over all the deals added, so a player's equity is share /
    // (deals * kPot).
    std::uint64_t win[kMaxPlayers] = {};
    // Deals that gave the player part of the pot. In a hi-lo game this includes taking one half
    // alone, without an equal hand.
    std::uint64_t tie[kMaxPlayers] = {};
    std::uint64_t share[kMaxPlayers] = {};
    std::uint64_t deals = 0;
};

// Splits the pot of one deal by the players' strengths: the high (and, when any qualifies, the low)
// half to the best.
template <bool kHiLo>
inline void Score(int players, const std::uint16_t* high, const std::uint16_t* low, std::uint32_t* share)
{
    std::uint16_t best = 0;
    for (int p = 0; p < players; ++p) best = std::max(best, high[p]);
    // A low strength of 0 means no qualifying low, so a bestLow of 0 leaves the whole pot to the
    // high. Without kHiLo the low array is not read and may be uninitialized.
    std::uint16_t bestLow = 0;
    if constexpr (kHiLo)
        for (int p = 0; p < players; ++p) bestLow = std::max(bestLow, low[p]);
    int highWinners = 0, lowWinners = 0;
    for (int p = 0; p < players; ++p) {
        highWinners += high[p] == best;
        if constexpr (kHiLo) lowWinners += bestLow && low[p] == bestLow;
    }
    // With two equal highs and one low, the highs take 2520 / 2 = 1260 each and the low takes
    // 2520. A player who is alone best both ways gets 2520 + 2520 = 5040, the full kPot, which is
    // then counted as a win.
    const std::uint32_t highPot = lowWinners ? kPot / 2 : kPot;
    for (int p = 0; p < players; ++p) {
        share[p] = high[p] == best ? highPot / highWinners : 0;
        if constexpr (kHiLo)
            if (lowWinners && low[p] == bestLow) share[p] += kPot / 2 / lowWinners;
    }
}

inline void Add(CTally& tally, int players, const std::uint32_t* share)
{
    for (int p = 0; p < players; ++p) {
        tally.share[p] += share[p];
        // A win is the whole pot and a tie any smaller share above zero, so a player's wins, ties
        // and empty-handed deals add up to the deals.
        tally.win[p] += share[p] == kPot;
        tally.tie[p] += share[p] && share[p] != kPot;
    }
    ++tally.deals;
}

// The players' hands of one deal, ready for the loop over boards.
struct CSeats {
    EquityGame game = EquityGame::Holdem;
    int players = 0;
    CCards sums[kMaxPlayers];    // hole cards and the known board
    int hole[kMaxPlayers][4] = {};
    // Only the first `known` entries are set from the request; the visitors complete a copy of
    // their own.
    int board[5] = {};
    int known = 0;               // board cards known
};

// The cards still in the deck with their keys and bits side by side, so that the loops over boards
// read each with one load.
struct CDeck {
    // Points to the caller's array, which must outlive the deck. Only the first n keys and bits
    // are filled.
    const int* cards;
    std::uint64_t keys[52];
    std::uint64_t bits[52];
    int n;
};

// Every way to finish the board from the deck, K cards still to come.
// kCards: whether the visit reads the board's cards as well as their sum.
template <int K, int kToCome, bool kCards, class Visit>
inline void Boards(const CDeck& deck, int from, CCards dealt, int* cards, Visit& visit)
{
    if constexpr (K == 0) {
        visit(dealt, cards);
    } else {
        // Indices only rise, so each set of cards is visited once and not once per order. Stopping
        // at n - K leaves enough cards for the levels below: with 45 cards and two to come, i runs
        // from 0 to 43 and 990 boards are visited.
        for (int i = from; i <= deck.n - K; ++i) {
            // The sum is passed down by value, so nothing has to be subtracted when the loop moves
            // to the next card.
            const CCards next{dealt.key + deck.keys[i], dealt.bits | deck.bits[i]};
            // The first card to come goes into slot 0, the next into slot 1; a later round of the
            // loop simply overwrites its slot.
            if constexpr (kCards) cards[kToCome - K] = deck.cards[i];
            Boards<K - 1, kToCome, kCards>(deck, i + 1, next, cards, visit);
        }
    }
}

template <bool kCards = true, class Visit>
void ForEachBoard(const CSeats& seats, const int* cardsLeft, int n, Visit& visit)
{
    CDeck deck;
    deck.cards = cardsLeft;
    deck.n = n;
    for (int i = 0; i < n; ++i) {
        deck.keys[i] = equity_keys::kCardKey[cardsLeft[i]];
        deck.bits[i] = equity_keys::kCardBit[cardsLeft[i]];
    }
    // Stays unset when kCards is false, so such a visitor must use only the sum.
    int cards[5];
    const CCards none{0, 0};
    // Turns the number of cards to come into a template argument, which gives each depth a loop
    // nest of its own. An empty board takes the default, five cards.
    switch (5 - seats.known) {
    case 0: Boards<0, 0, kCards>(deck, 0, none, cards, visit); break;
    case 1: Boards<1, 1, kCards>(deck, 0, none, cards, visit); break;
    case 2: Boards<2, 2, kCards>(deck, 0, none, cards, visit); break;
    case 3: Boards<3, 3, kCards>(deck, 0, none, cards, visit); break;
    case 4: Boards<4, 4, kCards>(deck, 0, none, cards, visit); break;
    default: Boards<5, 5, kCards>(deck, 0, none, cards, visit); break;
    }
}

// The pot of one deal by the set of its high winners (a bit per player): what each of them takes.
void AddWinners(CTally& tally, int players, const std::vector<std::uint64_t>& byWinners)
{
    // Starts at 1 because a deal always has a winner. For example, index 5 (binary 101) stands for
    // players 0 and 2 sharing: 10 such deals add 10 * 2520 to each one's share and 10 to each
    // one's ties.
    for (std::size_t winners = 1; winners < byWinners.size(); ++winners) {
        const std::uint64_t deals = byWinners[winners];
        if (!deals) continue;
        const int count = std::popcount(winners);
        for (int p = 0; p < players; ++p) {
            if (!(winners >> p & 1)) continue;
            tally.share[p] += deals * (kPot / count);
            (count == 1 ? tally.win : tally.tie)[p] += deals;
        }
        tally.deals += deals;
    }
}

// Two hands, the common case: one comparison per board, counted in registers. Flushes are rare, so
// both hands are tested for one once per board, and not at all on the last card when neither hand
// has four of a suit before it.
template <bool kShortDeck>
struct CHeadsUp {
    const CFastEvaluator& fast;
    CCards a, b;
    // Ties are not counted here; the caller gets them by subtracting both counts from the number
    // of boards.
    std::uint64_t firstWins = 0, secondWins = 0;

    std::uint16_t Strength(const CCards& cards) const { return kShortDeck ? fast.ShortDeck(cards) : fast.Holdem(cards); }
    // Hands over a sum whose card bits are 0, so it may be used only after the key has been found
    // to hold no flush.
    std::uint16_t WithoutFlush(std::uint64_t key) const
    {
        return kShortDeck ? fast.ShortDeckWithoutFlush({key, 0}) : fast.HoldemWithoutFlush({key, 0});
    }
    void Tally(std::uint16_t u, std::uint16_t v)
    {
        firstWins += u > v;
        secondWins += v > u;
    }
    void Count(const CCards& dealt)
    {
        const CCards first{a.key + dealt.key, a.bits | dealt.bits}, second{b.key + dealt.key, b.bits | dealt.bits};
        // Both keys are tested in one call. When it reports a flush, both hands go through the
        // full evaluation, which also gives the right strength to the one that has none.
        if (!CFastEvaluator::HasFlush(first.key | second.key)) [[likely]]
            Tally(WithoutFlush(first.key), WithoutFlush(second.key));
        else
            Tally(Strength(first), Strength(second));
    }
    template <int K>
    void Boards(const CDeck& deck, int from, const CCards& dealt)
    {
        // K must be 1 or more at the start, since the recursion ends here; a complete board goes
        // straight to Count.
        if constexpr (K == 1) {
            const std::uint64_t first = a.key + dealt.key, second = b.key + dealt.key;
            // At this point each sum holds six cards. If neither can become a flush with the
            // seventh, the loop needs only the keys and skips the bits and the flush test for each
            // card.
            if (!CFastEvaluator::FlushInOneMore(first) && !CFastEvaluator::FlushInOneMore(second)) {
                for (int i = from; i < deck.n; ++i) Tally(WithoutFlush(first + deck.keys[i]), WithoutFlush(second + deck.keys[i]));
                return;
            }
            for (int i = from; i < deck.n; ++i) Count({dealt.key + deck.keys[i], dealt.bits | deck.bits[i]});
        } else {
            for (int i = from; i <= deck.n - K; ++i)
                Boards<K - 1>(deck, i + 1, {dealt.key + deck.keys[i], dealt.bits | deck.bits[i]});
        }
    }
};

// Hold'em and short deck: each board looked up once per hand, added to the hand's own sum.
template <bool kShortDeck>
void CountHoldemBoards(const CSeats& seats, const int* deck, int n, CTally& tally)
{
    const CFastEvaluator& fast = CFastEvaluator::Get();
    auto strength = [&fast](const CCards& cards) { return kShortDeck ? fast.ShortDeck(cards) : fast.Holdem(cards); };
    const int players = seats.players;
    if (players == 2) {
        CHeadsUp<kShortDeck> headsUp{fast, seats.sums[0], seats.sums[1]};
        CDeck cards;
        cards.cards = deck;
        cards.n = n;
        for (int i = 0; i < n; ++i) {
            cards.keys[i] = equity_keys::kCardKey[deck[i]];
            cards.bits[i] = equity_keys::kCardBit[deck[i]];
        }
        const CCards none{0, 0};
        switch (5 - seats.known) {
        case 0: headsUp.Count(none); break;
        case 1: headsUp.template Boards<1>(cards, 0, none); break;
        case 2: headsUp.template Boards<2>(cards, 0, none); break;
        case 3: headsUp.template Boards<3>(cards, 0, none); break;
        case 4: headsUp.template Boards<4>(cards, 0, none); break;
        default: headsUp.template Boards<5>(cards, 0, none); break;
        }
        // Equals the number of boards the loops above visited, one when the board is already
        // complete.
        const std::uint64_t deals = CEquityCalculator::Choose(n, 5 - seats.known);
        // The index is again a set of winners: 1 the first hand, 2 the second, 3 both. With 990
        // boards, 500 won by the first and 450 by the second, entry 3 gets the remaining 40.
        std::vector<std::uint64_t> byWinners{0, headsUp.firstWins, headsUp.secondWins,
                                             deals - headsUp.firstWins - headsUp.secondWins};
        AddWinners(tally, players, byWinners);
        return;
    }
    std::vector<std::uint64_t> byWinners(std::size_t(1) << players, 0);
    auto visit = [&](const CCards& dealt, const int*) {
        std::uint16_t best = 0;
        unsigned winners = 0;
        for (int p = 0; p < players; ++p) {
            const std::uint16_t v = strength({seats.sums[p].key + dealt.key, seats.sums[p].bits | dealt.bits});
            // A better hand empties the set of winners; the line after adds every hand equal to
            // the best so far, so one pass finds all of them. As best starts at 0, even a strength
            // of 0 puts its player in the set.
            if (v > best) {
                best = v;
                winners = 0;
            }
            winners |= (v == best) << p;
        }
        ++byWinners[winners];
    };
    ForEachBoard<false>(seats, deck, n, visit);
    AddWinners(tally, players, byWinners);
}

// Counts every board for one set of hands.
void CountBoards(const CSeats& seats, const int* deck, int n, CTally& tally)
{
    if (seats.game == EquityGame::Holdem) return CountHoldemBoards<false>(seats, deck, n, tally);
    if (seats.game == EquityGame::ShortDeck) return CountHoldemBoards<true>(seats, deck, n, tally);
    const CFastEvaluator& fast = CFastEvaluator::Get();
    const int players = seats.players;
    std::uint16_t high[kMaxPlayers], low[kMaxPlayers];
    std::uint32_t share[kMaxPlayers];
    const bool hiLo = seats.game == EquityGame::OmahaHiLo;
    int board[5];
    // The known cards stay in front, and each visit overwrites only the slots behind them.
    std::copy(seats.board, seats.board + seats.known, board);
    if (!hiLo) {
        std::vector<std::uint64_t> byWinners(std::size_t(1) << players, 0);
        auto visit = [&](const CCards&, const int* cards) {
            std::copy(cards, cards + 5 - seats.known, board + seats.known);
            std::uint16_t best = 0;
            unsigned winners = 0;
            for (int p = 0; p < players; ++p) {
                const std::uint16_t v = fast.OmahaHigh(seats.hole[p], board);
                if (v > best) {
                    best = v;
                    winners = 0;
                }
                winners |= (v == best) << p;
            }
            ++byWinners[winners];
        };
        ForEachBoard(seats, deck, n, visit);
        AddWinners(tally, players, byWinners);
        return;
    }
    // One set of winners cannot describe a hi-lo deal, where high and low may go to different
    // players, so each board's pot is split and added on its own.
    auto visit = [&](const CCards&, const int* cards) {
        std::copy(cards, cards + 5 - seats.known, board + seats.known);
        for (int p = 0; p < players; ++p) {
            high[p] = fast.OmahaHigh(seats.hole[p], board);
            low[p] = CFastEvaluator::OmahaLow(seats.hole[p], board);
        }
        Score<true>(players, high, low, share);
        Add(tally, players, share);
    };
    ForEachBoard(seats, deck, n, visit);
}

int HoleCount(EquityGame game) { return game == EquityGame::Omaha || game == EquityGame::OmahaHiLo ? 4 : 2; }

std::string CardText(int card) { return CFastEvaluator::Card(card).ToString(); }

} // namespace

std::uint64_t CEquityCalculator::Choose(int n, int k)
{
    // Also covers a negative n, which Calculate can pass when the ranges need more cards than are
    // left.
    if (k < 0 || k > n) return 0;
    std::uint64_t result = 1;
    // Multiplying before dividing keeps every step whole, because after step i the result is
    // itself a binomial coefficient. Choose(45, 2) goes 1 * 44 / 1 = 44, then 44 * 45 / 2 = 990.
    for (int i = 1; i <= k; ++i) result = result * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return result;
}

// Either returns a result with an error text and no players, or one share per player in the
// request's order. A player with exactly one hand shows it, and its cards are out of everyone
// else's reach; a player with several holds a weighted range.
CEquityCalculator::CResult CEquityCalculator::Calculate(const CRequest& request)
{
    CResult result;
    auto fail = [&result](std::string why) {
        result.error = std::move(why);
        // Drops shares that were already set up, so a failed result never carries half-filled
        // players.
        result.players.clear();
        return result;
    };
    const EquityGame game = request.game;
    const int players = static_cast<int>(request.players.size());
    if (players < 2) return fail("an equity needs two hands or more");
    if (players > kMaxPlayers) return fail("an equity takes ten hands at most");
    if (request.board.size() > 5) return fail("a board has five cards at most");

    // The cards everyone sees, each once and each of the game's deck.
    std::uint64_t seen = 0;
    // The tests build on each other: the range comes first because the deck test, the card's text
    // and Bit all follow from a valid number. A card is added to `seen` only when it passes them
    // all.
    auto see = [&](int card, std::string& why) {
        if (card < 0 || card >= 52) why = "a card that is not one";
        else if (!CFastEvaluator::InDeck(game, card)) why = CardText(card) + " is not in the short deck";
        else if (seen & Bit(card)) why = CardText(card) + " is dealt twice";
        else seen |= Bit(card);
        return why.empty();
    };
    std::string why;
    for (int card : request.board)
        if (!see(card, why)) return fail(why);
    for (int card : request.dead)
        if (!see(card, why)) return fail(why);
    // Taken before the shown hands join `seen`. Both ways of counting start from this mask and add
    // each player's hand themselves; starting from `seen` would make every shown hand clash with
    // itself.
    const std::uint64_t common = seen; // the board and the dead cards

    // Each player's hands that the seen cards leave; a player of one hand shows its cards.
    std::vector<std::vector<CHoleCards>> hands(players);
    for (int p = 0; p < players; ++p) {
        for (const CHoleCards& hand : request.players[p]) {
            if (hand.count != HoleCount(game))
                return fail("hand " + std::to_string(p + 1) + " has " + std::to_string(hand.count) + " cards, not " +
                            std::to_string(HoleCount(game)));
            // In a range, a combination with no positive weight or with a card outside the deck is
            // passed over silently, while a wrong number of cards or a card repeated within the
            // hand fails the whole request.
            bool playable = hand.weight > 0;
            for (int i = 0; i < hand.count; ++i) {
                const int card = hand.cards[i];
                if (card < 0 || card >= 52 || !CFastEvaluator::InDeck(game, card)) playable = false;
                for (int j = 0; j < i; ++j)
                    if (hand.cards[j] == card) return fail(CardText(card) + " is twice in hand " + std::to_string(p + 1));
            }
            if (request.players[p].size() == 1) {
                for (int i = 0; i < hand.count; ++i)
                    if (!see(hand.cards[i], why)) return fail(why);
                hands[p].push_back(hand);
            } else if (playable && !(CardsOf(hand) & seen)) {
                hands[p].push_back(hand);
            }
        }
    }
    // Ranges lose the combinations the shown hands block.
    for (int p = 0; p < players; ++p) {
        // A second pass is needed because a hand shown by a later player was not yet in `seen`
        // when the earlier ranges were filtered. A player with no hands at all also ends up in the
        // failure below.
        if (request.players[p].size() == 1) continue;
        std::erase_if(hands[p], [&](const CHoleCards& hand) { return (CardsOf(hand) & seen) != 0; });
        if (hands[p].empty()) return fail("hand " + std::to_string(p + 1) + " has no combination the cards seen leave");
    }

    const int holeCards = HoleCount(game);
    const int deckSize = game == EquityGame::ShortDeck ? 36 : 52;
    const int toCome = 5 - static_cast<int>(request.board.size());
    // For two shown hold'em hands and no board this is 52 - 4 = 48, which gives Choose(48, 5) =
    // 1712304 boards.
    const int left = deckSize - std::popcount(seen); // the ranges' cards still in it
    int rangeCards = 0;
    // A double, because ten wide ranges multiply to far more than 64 bits hold.
    double assignments = 1;
    for (int p = 0; p < players; ++p) {
        assignments *= static_cast<double>(hands[p].size());
        // Asks the request and not the filtered list: a range cut down to one combination still
        // has its cards outside `seen`, so they must be taken off here.
        if (request.players[p].size() > 1) rangeCards += holeCards;
    }
    const double boards = static_cast<double>(Choose(left - rangeCards, toCome));
    if (left - rangeCards < toCome) return fail("the deck has too few cards left for the board");

    result.players.assign(players, CShare{});
    CSeats seats;
    seats.game = game;
    seats.players = players;
    seats.known = static_cast<int>(request.board.size());
    std::copy(request.board.begin(), request.board.end(), seats.board);

    // The product is an upper bound, since it also counts choices of hands that share a card and
    // are skipped later.
    if (assignments * boards <= static_cast<double>(request.exactLimit)) {
        // Every combination of the players' hands that shares no card, weighted, over every board.
        double totalWeight = 0;
        std::vector<int> choice(players, 0);
        std::vector<double> win(players, 0), tie(players, 0), share(players, 0);
        std::uint64_t deals = 0;
        // Chooses a hand for player p and calls itself for the next one; `used` holds the board,
        // the dead cards and the hands chosen so far. A lambda cannot name itself, so it is passed
        // along as `self`.
        auto count = [&](auto&& self, int p, std::uint64_t used, double weight) -> void {
            if (p == players) {
                int deck[52];
                int n = 0;
                for (int c = 0; c < 52; ++c)
                    if (CFastEvaluator::InDeck(game, c) && !(used & Bit(c))) deck[n++] = c;
                CTally tally;
                CountBoards(seats, deck, n, tally);
                if (!tally.deals) return;
                deals += tally.deals;
                // Dividing by the number of boards makes a choice of hands count by its weight
                // alone. The share is also divided by kPot, which turns units into a fraction of
                // the pot.
                const double w = weight / static_cast<double>(tally.deals);
                totalWeight += weight;
                for (int q = 0; q < players; ++q) {
                    win[q] += w * static_cast<double>(tally.win[q]);
                    tie[q] += w * static_cast<double>(tally.tie[q]);
                    share[q] += w * static_cast<double>(tally.share[q]) / kPot;
                }
                return;
            }
            for (const CHoleCards& hand : hands[p]) {
                const std::uint64_t cards = CardsOf(hand);
                if (cards & used) continue;
                CCards sum;
                for (int i = 0; i < hand.count; ++i) sum.Add(hand.cards[i]);
                for (int card : request.board) sum.Add(card);
                // The seats are shared by all levels of the recursion. Player p's entry is
                // rewritten only at this level, so it holds while the deeper levels run and needs
                // no restoring.
                seats.sums[p] = sum;
                std::copy(hand.cards.begin(), hand.cards.end(), seats.hole[p]);
                self(self, p + 1, used | cards, weight * hand.weight);
            }
        };
        count(count, 0, common, 1.0);
        // Nothing was counted, so there is no total to divide by.
        if (totalWeight <= 0) return fail("the hands share cards in every combination");
        for (int p = 0; p < players; ++p)
            result.players[p] = {win[p] / totalWeight, tie[p] / totalWeight, share[p] / totalWeight, 0};
        result.exact = true;
        result.deals = deals;
        return result;
    }

    // Deals drawn at random: each player's hand by its weight (a deal whose hands share a card is
    // drawn again), then the rest of the board.
    result.exact = false;
    // Running sums of the weights: 1, 0.5 and 0.5 become 1, 1.5 and 2.
    std::vector<std::vector<double>> cumulative(players);
    for (int p = 0; p < players; ++p) {
        double sum = 0;
        for (const CHoleCards& hand : hands[p]) cumulative[p].push_back(sum += hand.weight);
    }
    // Still holds the cards of the ranges; the draw of the board skips those that are in use in
    // the current deal.
    std::vector<int> deck;
    for (int c = 0; c < 52; ++c)
        if (CFastEvaluator::InDeck(game, c) && !(seen & Bit(c))) deck.push_back(c);
    CRandom random(request.seed);
    const CFastEvaluator& fast = CFastEvaluator::Get();
    std::vector<double> sum(players, 0), sumSquares(players, 0);
    std::vector<std::uint64_t> wins(players, 0), ties(players, 0);
    std::uint64_t samples = 0, rejected = 0;
    std::uint16_t high[kMaxPlayers], low[kMaxPlayers];
    std::uint32_t share[kMaxPlayers];
    const CHoleCards* chosen[kMaxPlayers];
    int board[5];
    std::copy(request.board.begin(), request.board.end(), board);
    while (samples < request.maxSamples) {
        std::uint64_t used = common;
        bool clash = false;
        for (int p = 0; p < players && !clash; ++p) {
            const auto& c = cumulative[p];
            // Finds the first running sum above the drawn point: with sums 1, 1.5 and 2, a draw of
            // 0.6 gives the point 1.2 and index 1. The min keeps the index in range should
            // rounding bring the point up to the total. A single hand uses up no random number.
            const std::size_t i = c.size() == 1 ? 0
                                                : std::min<std::size_t>(
                                                      std::upper_bound(c.begin(), c.end(), random.Unit() * c.back()) - c.begin(),
                                                      c.size() - 1);
            chosen[p] = &hands[p][i];
            const std::uint64_t cards = CardsOf(*chosen[p]);
            clash = (cards & used) != 0;
            used |= cards;
        }
        // The whole deal is dropped, not just the clashing hand. Redrawing one hand alone would
        // favour some combinations, whereas this way each compatible set appears in proportion to
        // the product of its weights, as in the exact count.
        if (clash) {
            // Keeps the loop from running on when hardly any deal fits: it gives up at the 1001st
            // clash if no deal has succeeded, and after 50 good deals at the 6001st.
            if (++rejected > 1000 + 100 * samples) return fail("the ranges share cards in nearly every deal");
            continue;
        }
        for (int k = static_cast<int>(request.board.size()); k < 5; ++k) {
            int card;
            // Drawing again until a free card turns up keeps every free card equally likely. The
            // loop ends because the deck was found to hold enough cards for the board beside all
            // the hands.
            do card = deck[random.Below(static_cast<std::uint32_t>(deck.size()))];
            while (used & Bit(card));
            used |= Bit(card);
            board[k] = card;
        }
        if (game == EquityGame::Holdem || game == EquityGame::ShortDeck) {
            for (int p = 0; p < players; ++p) {
                CCards all;
                all.Add(chosen[p]->cards[0]);
                all.Add(chosen[p]->cards[1]);
                for (int k = 0; k < 5; ++k) all.Add(board[k]);
                high[p] = game == EquityGame::ShortDeck ? fast.ShortDeck(all) : fast.Holdem(all);
            }
            // No low has been worked out for these games, and Score<false> does not look at it.
            Score<false>(players, high, low, share);
        } else {
            for (int p = 0; p < players; ++p) high[p] = fast.OmahaHigh(chosen[p]->cards.data(), board);
            if (game == EquityGame::OmahaHiLo) {
                for (int p = 0; p < players; ++p) low[p] = CFastEvaluator::OmahaLow(chosen[p]->cards.data(), board);
                Score<true>(players, high, low, share);
            } else {
                Score<false>(players, high, low, share);
            }
        }
        for (int p = 0; p < players; ++p) {
            const double x = static_cast<double>(share[p]) / kPot;
            sum[p] += x;
            // Together with the plain sum, the squares give the variance at any time without
            // keeping the single deals.
            sumSquares[p] += x * x;
            wins[p] += share[p] == kPot;
            ties[p] += share[p] && share[p] != kPot;
        }
        ++samples;
        // The error is looked at now and then, once enough deals make it meaningful.
        if (samples >= 20000 && samples % 8192 == 0) {
            // The largest standard error among the players decides, so the loop stops early only
            // when all of them are within the target. The first look comes at 24576 deals, the
            // first multiple of 8192 past 20000.
            double worst = 0;
            for (int p = 0; p < players; ++p) {
                const double mean = sum[p] / static_cast<double>(samples);
                // Rounding can push the difference slightly below zero when a player's share
                // hardly varies, and its square root would then not be a number.
                const double variance = std::max(0.0, sumSquares[p] / static_cast<double>(samples) - mean * mean);
                // A player who wins half the deals and never ties has a variance of 0.25, so after
                // 24576 deals the error is about 0.0032.
                worst = std::max(worst, std::sqrt(variance / static_cast<double>(samples - 1)));
            }
            if (worst <= request.targetError) break;
        }
    }
    const double n = static_cast<double>(samples);
    for (int p = 0; p < players; ++p) {
        const double mean = sum[p] / n;
        const double variance = std::max(0.0, sumSquares[p] / n - mean * mean);
        result.players[p] = {static_cast<double>(wins[p]) / n, static_cast<double>(ties[p]) / n, mean,
                             std::sqrt(variance / (n - 1))};
    }
    // Only deals that were played out count; those dropped for a clash are left out.
    result.deals = samples;
    return result;
}

} // namespace potflow

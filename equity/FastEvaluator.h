#pragma once
// CFastEvaluator: hand strength by table look-up, for the millions of deals an equity needs.
//
// A card is a number from 0 to 51: 4 * (rank - 2) + suit, the suits in the order clubs, diamonds,
// hearts, spades. A set of cards is summed into a CCards: one word holds the sum of each card's rank
// key (chosen so that every collection of up to seven ranks, four of a kind at most, has a sum of
// its own) with a counter per suit above it, the other a bit per card. Adding a card is two
// instructions, so a loop over boards adds one card to the sum of the others and looks it up.
//
// A strength is a number: larger is better, equal ties, 0 is no hand. Strengths of one game compare
// with each other only.

#include "equity/EquityGame.h"
#include "hands/Card.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace potflow {


namespace equity_keys {
// The smallest increasing keys (found by trying each number in turn) for which no two collections of
// up to seven ranks, at most four of each, have the same sum; deuce first.
inline constexpr std::uint32_t kRankKey[13] = {1,      5,      24,     112,     521,     2247,   9244,
                                               30823,  103066, 250154, 667453, 1526359, 3453520};
constexpr std::array<std::uint64_t, 52> CardKeys()
{
    std::array<std::uint64_t, 52> keys{};
    for (int card = 0; card < 52; ++card)
        keys[card] = kRankKey[card >> 2] + (1ull << (32 + 4 * (card & 3)));
    return keys;
}
inline constexpr std::array<std::uint64_t, 52> kCardKey = CardKeys();
// Each card's bit among the 13 rank bits of its suit's 16.
constexpr std::array<std::uint64_t, 52> CardBits()
{
    std::array<std::uint64_t, 52> bits{};
    for (int card = 0; card < 52; ++card) bits[card] = 1ull << ((card & 3) * 16 + (card >> 2));
    return bits;
}
inline constexpr std::array<std::uint64_t, 52> kCardBit = CardBits();
} // namespace equity_keys

class CFastEvaluator {
public:
    static constexpr int kCards = 52;

    struct CCards {
        // Each suit counter starts at 3, so that its top bit is set once it counts five cards.
        std::uint64_t key = 0x3333ull << 32;
        std::uint64_t bits = 0;

        void Add(int card)
        {
            key += equity_keys::kCardKey[card];
            bits |= equity_keys::kCardBit[card];
        }
        CCards Plus(const CCards& other) const
        {
            return {key + other.key - (0x3333ull << 32), bits | other.bits};
        }
    };

    // The tables, made on first use.
    static const CFastEvaluator& Get();

    static int Index(const CCard& card);           // -1 for an unknown card
    static CCard Card(int index);
    static int Rank(int index) { return index >> 2; } // 0 for a deuce ... 12 for an ace
    // The cards written one after another ("AhKd", "Ah Kd"), as indices; nothing when one is not
    // a known card.
    static std::optional<std::vector<int>> ParseCards(const std::string& text);
    // Whether the card is in the game's deck (short deck leaves out deuces to fives).
    static bool InDeck(EquityGame game, int index) { return game != EquityGame::ShortDeck || Rank(index) >= 4; }

    // Five to seven cards, hold'em ranking.
    std::uint16_t Holdem(const CCards& cards) const { return m_holdem[Place(cards)]; }
    // Seven cards by number: the sum of the rank keys alone, the suits looked at only for a flush,
    // which one deal in thirty-three has.
    template <class TCard>
    std::uint16_t Holdem7(const TCard* c) const
    {
        using equity_keys::kCardKey;
        const std::uint64_t key = (0x3333ull << 32) + kCardKey[c[0]] + kCardKey[c[1]] + kCardKey[c[2]] +
                                  kCardKey[c[3]] + kCardKey[c[4]] + kCardKey[c[5]] + kCardKey[c[6]];
        const std::uint64_t flush = key & (0x8888ull << 32);
        if (flush) [[unlikely]] {
            const unsigned suit = (static_cast<unsigned>(__builtin_ctzll(flush)) - 35) / 4;
            unsigned ranks = 0;
            for (int i = 0; i < 7; ++i)
                if ((c[i] & 3u) == suit) ranks |= 1u << (c[i] >> 2);
            return m_holdem[kFlushBase + ranks];
        }
        return m_holdem[Slot(static_cast<std::uint32_t>(key))];
    }
    // Five to seven cards of the 36-card deck: a flush beats a full house, A-6-7-8-9 is the lowest
    // straight.
    std::uint16_t ShortDeck(const CCards& cards) const { return m_shortDeck[Place(cards)]; }
    // Cards known to hold no five of a suit: the rank sum's entry alone, so that a loop that has
    // ruled out flushes for several hands at once tests for them once.
    std::uint16_t HoldemWithoutFlush(const CCards& cards) const
    {
        return m_holdem[Slot(static_cast<std::uint32_t>(cards.key))];
    }
    std::uint16_t ShortDeckWithoutFlush(const CCards& cards) const
    {
        return m_shortDeck[Slot(static_cast<std::uint32_t>(cards.key))];
    }
    // The hash of a rank sum is a product, so the hash of two sets of cards is the sum of theirs: a
    // loop over the last card adds the card's hash to that of the cards before it.
    static std::uint64_t RankHash(std::uint64_t key)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * kBucketFactor;
    }
    std::uint16_t HoldemWithoutFlushByHash(std::uint64_t hash) const { return m_holdem[SlotOfHash(hash)]; }
    // Whether some suit's counter has reached five.
    static bool HasFlush(std::uint64_t key) { return (key & (0x8888ull << 32)) != 0; }
    // Whether one more card could make five of a suit: a loop over the last card of a hand whose
    // cards so far have at most three of each suit looks up its rank sums alone.
    static bool FlushInOneMore(std::uint64_t key) { return HasFlush(key + (0x1111ull << 32)); }

    // Omaha: exactly two of the four hole cards and three of the five board cards, the cards as ints
    // or as bytes (instantiated for both).
    template <class TCard>
    std::uint16_t OmahaHigh(const TCard hole[4], const TCard board[5]) const;
    // Omaha eight or better: the best low of two hole and three board cards, five different ranks
    // of eight or below, aces low; 0 when none qualifies. Larger is a better (lower) low.
    template <class TCard>
    static std::uint16_t OmahaLow(const TCard hole[4], const TCard board[5]);

    // The same by card lists, for callers outside the inner loops.
    std::uint16_t Evaluate(EquityGame game, const std::vector<int>& hole, const std::vector<int>& board) const;

    // "a straight", "a full house" ... of a hold'em strength (Holdem, OmahaHigh).
    std::string HoldemCategoryName(std::uint16_t strength) const;

    // The size of the look-up tables in bytes, for the benchmarks' notes.
    std::size_t TableBytes() const;

private:
    CFastEvaluator();

    // The hand's place in a game's table: its rank sum's slot, or past the slots the ranks of its
    // flush suit.
    std::uint32_t Place(const CCards& cards) const
    {
        const std::uint64_t flush = cards.key & (0x8888ull << 32);
        if (flush) {
            const unsigned shift = (static_cast<unsigned>(__builtin_ctzll(flush)) - 35) * 4;
            return kFlushBase + (static_cast<std::uint32_t>(cards.bits >> shift) & 0x1fff);
        }
        return Slot(static_cast<std::uint32_t>(cards.key));
    }
    // A perfect hash of the rank sums: the top bits of one product pick a bucket, and the bucket's own
    // number, mixed into lower bits of it, gives each of its sums a place no other sum of five to
    // seven ranks has.
    std::uint32_t Slot(std::uint32_t rankKey) const { return SlotOfHash(static_cast<std::uint64_t>(rankKey) * kBucketFactor); }
    std::uint32_t SlotOfHash(std::uint64_t hash) const
    {
        return static_cast<std::uint32_t>(hash >> (32 - kSlotBits) & ((1u << kSlotBits) - 1)) ^ m_displacement[hash >> (64 - kBucketBits)];
    }

    static constexpr int kBucketBits = 14;
    static constexpr int kSlotBits = 17;
    static constexpr std::uint64_t kBucketFactor = 0x9E3779B97F4A7C15ull;
    static constexpr std::uint32_t kFlushBase = 1u << kSlotBits; // the flushes follow the slots

    std::vector<std::uint16_t> m_displacement; // 16 bits, so that the 32 KB stay in the first-level cache
    // By slot without a flush, then from kFlushBase by the 13 rank bits of the suit with five or more.
    std::vector<std::uint16_t> m_holdem;
    std::vector<std::uint16_t> m_shortDeck;
    // Omaha high without a flush: the best of a pair of hole ranks with three of the board's five
    // ranks, by the board's ranks (6,175 collections of five) and the pair (91 of them), so that
    // one board's 91 lie together.
    std::vector<std::uint16_t> m_boardOfFive;   // by slot: the number of a collection of five ranks, 16 bits to halve the table
    std::vector<std::uint16_t> m_omahaRanks;
    std::uint8_t m_pairIndex[13][13] = {};
    std::vector<std::string> m_holdemCategory;  // by strength
};

} // namespace potflow

/*
 * Turns hands into 16-bit strengths that compare as plain numbers, by looking them up in tables
 * built once. The constructor scores every collection of five to seven ranks by trying each five,
 * finds a collision-free hash for their keys, numbers the distinct scores and then builds the
 * Omaha table from the finished hold'em one, so its stages depend on their order. Hands without a
 * flush are found by a sum of rank keys, flushes by a 13-bit mask of the suited ranks. High
 * strengths start at 1 and leave 0 for "no hand". Omaha lows have a small table and a scale of
 * their own.
 */
#include "equity/FastEvaluator.h"

#include "hands/Card.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <stdexcept>

namespace potflow {

namespace {

// Choosing 5 of 13 ranks with repeats gives 6188 collections; the 13 with five of a kind drop out,
// which leaves 6175.
constexpr int kBoardsOfFive = 6175; // collections of five ranks, four of a kind at most
// The values double as indices into kCategoryNames, so both lists must keep the same order.
enum RawCategory { HighCard, Pair, TwoPair, Trips, Straight, Flush, FullHouse, Quads, StraightFlush };

// The strength of five cards by rank (0 deuce .. 12 ace): the category in the game's order above
// the ranks that break ties, most important first, four bits each.
std::uint32_t ScoreFive(const int* ranks, bool flush, bool shortDeck)
{
    std::array<int, 13> count{};
    for (int i = 0; i < 5; ++i) ++count[ranks[i]];
    std::array<int, 5> order{ranks[0], ranks[1], ranks[2], ranks[3], ranks[4]};
    // Larger groups come first, then higher ranks, so 2-2-A-K-9 is ordered 0, 0, 12, 11, 7 and the
    // pair is compared before its kickers.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return count[a] != count[b] ? count[a] > count[b] : a > b; });
    int straightHigh = -1;
    // The first rank has the highest count, so a count of 1 here means five different ranks. A
    // spread of exactly 4 is then a straight, and the two ace-low checks need to look at only a
    // few positions.
    if (count[order[0]] == 1) {
        if (order[0] - order[4] == 4) straightHigh = order[0];
        else if (!shortDeck && order[0] == 12 && order[1] == 3) straightHigh = 3;                  // A-2-3-4-5
        else if (shortDeck && order[0] == 12 && order[1] == 7 && order[4] == 4) straightHigh = 7;  // A-6-7-8-9
    }
    int category;
    if (straightHigh >= 0 && flush) category = StraightFlush;
    else if (count[order[0]] == 4) category = Quads;
    else if (count[order[0]] == 3 && count[order[3]] == 2) category = FullHouse;
    else if (flush) category = Flush;
    else if (straightHigh >= 0) category = Straight;
    else if (count[order[0]] == 3) category = Trips;
    else if (count[order[0]] == 2 && count[order[2]] == 2) category = TwoPair;
    else if (count[order[0]] == 2) category = Pair;
    else category = HighCard;
    // Only the top byte, which decides comparisons first, swaps flush and full house for the short
    // deck. Bits 20 to 23 keep the real category, from which the name is read later.
    int place = category;
    if (shortDeck && category == Flush) place = FullHouse;
    else if (shortDeck && category == FullHouse) place = Flush;
    std::uint32_t score = static_cast<std::uint32_t>(place) << 24 | static_cast<std::uint32_t>(category) << 20;
    // A straight is ranked by its top card alone. Going on to the loop would put the ace of
    // A-2-3-4-5 first and lift the lowest straight above the others.
    if (straightHigh >= 0) return score | static_cast<std::uint32_t>(straightHigh) << 16;
    // K-K-9-5-2 has the order 11, 11, 7, 3, 0 and category 1, which gives 0x011BB730.
    for (int i = 0; i < 5; ++i) score |= static_cast<std::uint32_t>(order[i]) << (16 - 4 * i);
    return score;
}

// The best five of five to seven ranks.
std::uint32_t BestOfRanks(const std::vector<int>& ranks, bool flush, bool shortDeck)
{
    // Stays 0 when there are fewer than five ranks. No real five scores 0, since even 7-5-4-3-2
    // has a 5 in its top rank field, so callers can use 0 for "none".
    std::uint32_t best = 0;
    const int n = static_cast<int>(ranks.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e) {
                        // `flush` holds for all the ranks passed in, so a caller that sets it must
                        // pass the ranks of one suit only. Seven ranks make 21 fives.
                        const int five[5] = {ranks[a], ranks[b], ranks[c], ranks[d], ranks[e]};
                        best = std::max(best, ScoreFive(five, flush, shortDeck));
                    }
    return best;
}

std::uint32_t RankKey(const std::vector<int>& ranks)
{
    // A sum does not depend on the order of the cards, so a collection has one key however it was
    // dealt.
    std::uint32_t key = 0;
    for (int r : ranks) key += equity_keys::kRankKey[r];
    return key;
}

// Every collection of `size` ranks with at most four of each, lowest ranks first.
void Collections(int size, std::vector<int>& ranks, int from, std::vector<std::vector<int>>& out)
{
    if (static_cast<int>(ranks.size()) == size) {
        out.push_back(ranks);
        return;
    }
    // Starting at `from` rather than above it allows repeats while keeping the ranks ascending, so
    // each collection appears once. The first of size five is 0, 0, 0, 0, 1, as a fifth 0 is
    // skipped.
    for (int r = from; r < 13; ++r) {
        const auto same = std::count(ranks.begin(), ranks.end(), r);
        if (same == 4) continue;
        ranks.push_back(r);
        Collections(size, ranks, r, out);
        ranks.pop_back();
    }
}

// Raw strengths become 1, 2, 3 ... in their order, so that they fit 16 bits.
std::map<std::uint32_t, std::uint16_t> Numbering(std::vector<std::uint32_t> raw)
{
    std::sort(raw.begin(), raw.end());
    // Collections with the same best five share a raw score and must share a number, or ties would
    // be lost. Hold'em has 7,462 distinct strengths, well within 16 bits.
    raw.erase(std::unique(raw.begin(), raw.end()), raw.end());
    std::map<std::uint32_t, std::uint16_t> number;
    for (std::size_t i = 0; i < raw.size(); ++i) number[raw[i]] = static_cast<std::uint16_t>(i + 1);
    return number;
}

const char* const kCategoryNames[] = {"high card", "a pair",   "two pair",       "three of a kind", "a straight",
                                      "a flush",   "a full house", "four of a kind", "a straight flush"};

// Each 8-or-below rank as a bit, aces lowest: a low is then the five bits it uses, and the smaller
// number is the better low.
constexpr unsigned LowBit(int rank) { return rank == 12 ? 1u : rank <= 6 ? 1u << (rank + 1) : 0u; }

// The best low by the board's low ranks (8 bits) and a pair of hole cards' (8 bits): the pair's two
// ranks with the lowest three of the board's others, as 256 minus its bits; 0 when there is none.
constexpr std::array<std::uint8_t, 65536> LowTable()
{
    std::array<std::uint8_t, 65536> table{};
    for (unsigned board = 0; board < 256; ++board)
        for (unsigned pair = 0; pair < 256; ++pair) {
            // Board cards that pair a hole card add no new rank. With A-2 in hand on A-2-5-6-K
            // only the 5 and 6 are left, so there is no low.
            unsigned rest = board & ~pair;
            // A pair of equal hole ranks sets one bit and a hole card above eight sets none, so
            // both fail the count of two and leave the entry 0.
            if (std::popcount(pair) != 2 || std::popcount(rest) < 3) continue;
            unsigned low = pair;
            for (int k = 0; k < 3; ++k) {
                // Isolates the lowest set bit, which the next line clears from `rest`.
                low |= rest & (~rest + 1);
                rest &= rest - 1;
            }
            // Subtracting turns the order round so that the larger value is the better low.
            // A-2-3-4-5 has bits 31 and gives 225; 8-7-6-5-4 has bits 248 and gives 8, so a real
            // low is never 0.
            table[board * 256 + pair] = static_cast<std::uint8_t>(0x100 - low);
        }
    return table;
}
// Made when the program starts: 65,536 entries are more than a compiler evaluates as a constant.
const std::array<std::uint8_t, 65536> kLowTable = LowTable();
constexpr std::array<std::uint8_t, 52> LowBitOfCard()
{
    std::array<std::uint8_t, 52> bits{};
    for (int card = 0; card < 52; ++card) bits[card] = static_cast<std::uint8_t>(LowBit(card >> 2));
    return bits;
}
constexpr std::array<std::uint8_t, 52> kLowBitOfCard = LowBitOfCard();

} // namespace

const CFastEvaluator& CFastEvaluator::Get()
{
    // Built on the first call, which therefore bears the whole cost of the tables. The language
    // makes this initialization happen once even with several threads calling.
    static const CFastEvaluator evaluator;
    return evaluator;
}

// CCard counts ranks from 2 to 14, the tables from 0 to 12, with the suit in the low two bits: the
// deuce of clubs is 0, the ace of spades 4 * 12 + 3 = 51. Anything else gives -1.
int CFastEvaluator::Index(const CCard& card)
{
    if (!card.Known() || card.rank < 2 || card.rank > 14) return -1;
    const char* const suits = "cdhs";
    for (int s = 0; s < 4; ++s)
        if (suits[s] == card.suit) return 4 * (card.rank - 2) + s;
    return -1;
}

// The inverse of Index, for numbers 0 to 51; the suit letters must stay in the same order in both.
CCard CFastEvaluator::Card(int index) { return CCard{Rank(index) + 2, "cdhs"[index & 3]}; }

std::optional<std::vector<int>> CFastEvaluator::ParseCards(const std::string& text)
{
    const auto cards = CCard::ParseList(text);
    if (!cards) return std::nullopt;
    std::vector<int> indices;
    // One card without an index rejects the whole list, so a caller never gets a shortened hand.
    for (const CCard& card : *cards) {
        const int index = Index(card);
        if (index < 0) return std::nullopt;
        indices.push_back(index);
    }
    return indices;
}

CFastEvaluator::CFastEvaluator()
{
    // Every collection of five to seven ranks, with its strength in both games.
    struct CEntry {
        std::uint32_t key;
        std::uint32_t holdem;
        std::uint32_t shortDeck;
        int boardOfFive;
    };
    std::vector<CEntry> entries;
    std::vector<std::vector<int>> fives;
    for (int size = 5; size <= 7; ++size) {
        std::vector<std::vector<int>> collections;
        std::vector<int> ranks;
        Collections(size, ranks, 0, collections);
        for (std::size_t i = 0; i < collections.size(); ++i) {
            const auto& c = collections[i];
            // Rank 4 is the six, the lowest card of the 36-card deck. Other collections keep a
            // short-deck strength of 0.
            const bool inShortDeck = std::all_of(c.begin(), c.end(), [](int r) { return r >= 4; });
            // The position `i` names a board of five and must match its place in `fives`, since
            // the Omaha rows are laid out by it. For six and seven ranks the 0 is only a filler.
            entries.push_back({RankKey(c), BestOfRanks(c, false, false), inShortDeck ? BestOfRanks(c, false, true) : 0,
                               size == 5 ? static_cast<int>(i) : 0});
        }
        if (size == 5) fives = collections;
    }

    // Buckets placed fullest first, each at the first displacement that gives all its sums free
    // places. The factors are fixed so that the look-up multiplies by constants; with them every
    // bucket finds its places (the tests build the tables and would fail here).
    const std::size_t slots = std::size_t(1) << kSlotBits;
    std::vector<std::vector<std::uint32_t>> buckets(std::size_t(1) << kBucketBits);
    // The top bits of the product choose the bucket; the place below comes from the upper bits of
    // its low 32, so keys sharing a bucket can still differ in place.
    for (const CEntry& e : entries) buckets[(e.key * kBucketFactor) >> (64 - kBucketBits)].push_back(e.key);
    std::vector<std::size_t> order(buckets.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Full buckets are the hardest to fit and go first while most places are free. The stable sort
    // keeps equal sizes in bucket order, so the tables come out the same on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return buckets[x].size() > buckets[y].size(); });
    m_displacement.assign(buckets.size(), 0);
    std::vector<bool> used(slots, false);
    for (std::size_t bucket : order) {
        const auto& keys = buckets[bucket];
        // The order is by falling size, so the buckets after the first empty one are empty too.
        if (keys.empty()) break;
        bool placed = false;
        for (std::uint32_t d = 0; d < 65536 && !placed; ++d) {
            std::vector<std::uint32_t> places;
            for (std::uint32_t key : keys) {
                const std::uint32_t place =
                    static_cast<std::uint32_t>((key * kBucketFactor) >> (32 - kSlotBits) & (slots - 1)) ^ d;
                // Rejects places taken by earlier buckets and clashes within this one. Two keys
                // with the same place before the XOR clash for every `d`, since it moves both
                // alike.
                if (used[place] || std::find(places.begin(), places.end(), place) != places.end()) break;
                places.push_back(place);
            }
            // Places are marked as used only when the whole bucket fits, so a failed try leaves
            // nothing to undo.
            if (places.size() != keys.size()) continue;
            for (std::uint32_t place : places) used[place] = true;
            m_displacement[bucket] = static_cast<std::uint16_t>(d);
            placed = true;
        }
        if (!placed) throw std::logic_error("the hand tables' hash leaves a bucket without places");
    }

    std::vector<std::uint32_t> holdemRaw, shortRaw;
    for (const CEntry& e : entries) {
        holdemRaw.push_back(e.holdem);
        if (e.shortDeck) shortRaw.push_back(e.shortDeck);
    }
    // Five suited cards have five different ranks, which leaves seven cards no room for a full
    // house or four of a kind. The suited ranks alone therefore fix the strength, and a mask of
    // them is enough as an index.
    std::vector<std::uint32_t> holdemFlushRaw(1u << 13, 0), shortFlushRaw(1u << 13, 0);
    for (unsigned mask = 0; mask < (1u << 13); ++mask) {
        const int bits = std::popcount(mask);
        if (bits < 5 || bits > 7) continue;
        std::vector<int> ranks;
        for (int r = 0; r < 13; ++r)
            if (mask & (1u << r)) ranks.push_back(r);
        holdemFlushRaw[mask] = BestOfRanks(ranks, true, false);
        holdemRaw.push_back(holdemFlushRaw[mask]);
        // The low four bits are deuce to five, which the short deck lacks.
        if ((mask & 0xf) == 0) {
            shortFlushRaw[mask] = BestOfRanks(ranks, true, true);
            shortRaw.push_back(shortFlushRaw[mask]);
        }
    }
    // Flushes and other hands are numbered together, so both kinds of entry compare directly. The
    // two games are numbered apart, and their strengths must not be compared with each other.
    const auto holdemNumber = Numbering(holdemRaw);
    const auto shortNumber = Numbering(shortRaw);

    m_holdem.assign(kFlushBase + (1u << 13), 0);
    m_shortDeck.assign(kFlushBase + (1u << 13), 0);
    m_boardOfFive.assign(slots, 0);
    for (const CEntry& e : entries) {
        const std::uint32_t slot = Slot(e.key);
        m_holdem[slot] = holdemNumber.at(e.holdem);
        if (e.shortDeck) m_shortDeck[slot] = shortNumber.at(e.shortDeck);
        m_boardOfFive[slot] = static_cast<std::uint16_t>(e.boardOfFive);
    }
    for (unsigned mask = 0; mask < (1u << 13); ++mask) {
        if (holdemFlushRaw[mask]) m_holdem[kFlushBase + mask] = holdemNumber.at(holdemFlushRaw[mask]);
        if (shortFlushRaw[mask]) m_shortDeck[kFlushBase + mask] = shortNumber.at(shortFlushRaw[mask]);
    }
    // One extra entry keeps index 0 as an empty name for "no hand".
    m_holdemCategory.assign(holdemNumber.size() + 1, std::string());
    for (const auto& [raw, number] : holdemNumber) m_holdemCategory[number] = kCategoryNames[(raw >> 20) & 0xf];

    // Omaha without a flush: each pair of hole ranks with the best three of the board's five.
    int pairs = 0;
    // Both orders of a pair get the same number, so look-ups need not sort the hole cards. There
    // are 13 pairs and 78 unpaired combinations, 91 in all, the row length OmahaHigh has written
    // in.
    for (int a = 0; a < 13; ++a)
        for (int b = a; b < 13; ++b) m_pairIndex[a][b] = m_pairIndex[b][a] = static_cast<std::uint8_t>(pairs++);
    m_omahaRanks.assign(static_cast<std::size_t>(pairs) * kBoardsOfFive, 0);
    for (int a = 0; a < 13; ++a)
        for (int b = a; b < 13; ++b)
            for (int f = 0; f < kBoardsOfFive; ++f) {
                const auto& board = fives[f];
                std::uint16_t best = 0;
                for (int i = 0; i < 5; ++i)
                    for (int j = i + 1; j < 5; ++j)
                        for (int k = j + 1; k < 5; ++k) {
                            const int five[5] = {a, b, board[i], board[j], board[k]};
                            std::array<int, 13> count{};
                            std::uint32_t key = 0;
                            bool possible = true;
                            for (int r : five) {
                                // Two nines in the hole with three from the board would be five of
                                // a kind. Such a key belongs to no collection, so its slot could
                                // hold another hand's strength and must not be read.
                                possible = possible && ++count[r] <= 4;
                                key += equity_keys::kRankKey[r];
                            }
                            if (possible) best = std::max(best, m_holdem[Slot(key)]);
                        }
                // One row per board keeps the six pairs of an Omaha hand close together in memory.
                m_omahaRanks[static_cast<std::size_t>(f) * pairs + m_pairIndex[a][b]] = best;
            }
}

// Takes the best rank-only hand from the table, then tries flushes if the board allows one.
// Exactly two hole cards and three board cards are used throughout. The strengths are hold'em
// numbers, so HoldemCategoryName applies to them as well.
template <class TCard>
std::uint16_t CFastEvaluator::OmahaHigh(const TCard hole[4], const TCard board[5]) const
{
    using equity_keys::kCardKey;
    // The suit counters start at 5 here, so that a suit's top bit is set once the board has three.
    const std::uint64_t key = (0x5555ull << 32) + kCardKey[board[0]] + kCardKey[board[1]] + kCardKey[board[2]] +
                              kCardKey[board[3]] + kCardKey[board[4]];
    // The low 32 bits of the key are the rank sum; the suit counters above them play no part in
    // the slot.
    const std::uint16_t* byPair =
        m_omahaRanks.data() + std::size_t{91} * m_boardOfFive[Slot(static_cast<std::uint32_t>(key))];
    const int r0 = Rank(hole[0]), r1 = Rank(hole[1]), r2 = Rank(hole[2]), r3 = Rank(hole[3]);
    std::uint16_t best = std::max({byPair[m_pairIndex[r0][r1]], byPair[m_pairIndex[r0][r2]], byPair[m_pairIndex[r0][r3]],
                                   byPair[m_pairIndex[r1][r2]], byPair[m_pairIndex[r1][r3]], byPair[m_pairIndex[r2][r3]]});
    // A flush needs three board cards and two hole cards of one suit; five board cards have three of
    // one suit at most once.
    const std::uint64_t flush = key & (0x8888ull << 32);
    if (!flush) return best;
    // Each counter is four bits wide, the first with its top bit at 35. Three cards of suit 1 make
    // 5 + 3 = 8 and set bit 39, so the suit is (39 - 35) / 4 = 1 and its ranks start at bit 16.
    const int shift = 16 * ((__builtin_ctzll(flush) - 35) / 4);
    using equity_keys::kCardBit;
    const unsigned holeRanks = static_cast<unsigned>(
        (kCardBit[hole[0]] | kCardBit[hole[1]] | kCardBit[hole[2]] | kCardBit[hole[3]]) >> shift & 0x1fff);
    if (!(holeRanks & (holeRanks - 1))) return best; // fewer than two
    const unsigned boardRanks = static_cast<unsigned>((kCardBit[board[0]] | kCardBit[board[1]] | kCardBit[board[2]] |
                                                       kCardBit[board[3]] | kCardBit[board[4]]) >> shift & 0x1fff);
    // Each loop clears the lowest bit to move on, and the inner ones start above the outer one's
    // bit, so no choice repeats. Passing all the suited ranks at once would let a hand use three
    // or four hole cards. At most 6 * 10 = 60 flushes are tried, and `best` stays in the running
    // because a full house or four of a kind can beat them.
    for (unsigned x = holeRanks; x; x &= x - 1)
        for (unsigned y = x & (x - 1); y; y &= y - 1) {
            const unsigned two = (x & -x) | (y & -y);
            for (unsigned p = boardRanks; p; p &= p - 1)
                for (unsigned q = p & (p - 1); q; q &= q - 1)
                    for (unsigned r = q & (q - 1); r; r &= r - 1)
                        best = std::max(best, m_holdem[kFlushBase + (two | (p & -p) | (q & -q) | (r & -r))]);
        }
    return best;
}

// The template's body is only in this source file, so other files can link just the card types
// listed here; a new type needs its own line.
template std::uint16_t CFastEvaluator::OmahaHigh<int>(const int[4], const int[5]) const;
template std::uint16_t CFastEvaluator::OmahaHigh<std::uint8_t>(const std::uint8_t[4], const std::uint8_t[5]) const;

// Returns the best of the six hole pairs, 0 when none makes a low and otherwise 8 to 225, larger
// being better. These values are not comparable with high strengths. On A-3-5-K-K, a hand with 2-4
// gets 225.
template <class TCard>
std::uint16_t CFastEvaluator::OmahaLow(const TCard hole[4], const TCard board[5])
{
    const auto& bit = kLowBitOfCard;
    const unsigned boardLow = bit[board[0]] | bit[board[1]] | bit[board[2]] | bit[board[3]] | bit[board[4]];
    const std::uint8_t* row = kLowTable.data() + boardLow * 256;
    const unsigned h0 = bit[hole[0]], h1 = bit[hole[1]], h2 = bit[hole[2]], h3 = bit[hole[3]];
    return std::max({row[h0 | h1], row[h0 | h2], row[h0 | h3], row[h1 | h2], row[h1 | h3], row[h2 | h3]});
}

template std::uint16_t CFastEvaluator::OmahaLow<int>(const int[4], const int[5]);
template std::uint16_t CFastEvaluator::OmahaLow<std::uint8_t>(const std::uint8_t[4], const std::uint8_t[5]);

// Picks the look-up by game and returns 0, below every real hand, when the number of cards does
// not suit it. For OmahaHiLo this is the high half only; the low comes from OmahaLow.
std::uint16_t CFastEvaluator::Evaluate(EquityGame game, const std::vector<int>& hole, const std::vector<int>& board) const
{
    if (game == EquityGame::Omaha || game == EquityGame::OmahaHiLo) {
        if (hole.size() != 4 || board.size() != 5) return 0;
        return OmahaHigh(hole.data(), board.data());
    }
    // Only the total counts outside Omaha, as hole and board cards are pooled and the best five
    // may use any of them.
    const std::size_t n = hole.size() + board.size();
    if (n < 5 || n > 7) return 0;
    CCards cards;
    for (int c : hole) cards.Add(c);
    for (int c : board) cards.Add(c);
    return game == EquityGame::ShortDeck ? ShortDeck(cards) : Holdem(cards);
}

// Meant for hold'em and Omaha strengths; short-deck numbers come from another numbering and would
// get the wrong names. Strength 0 and numbers past the end give an empty string.
std::string CFastEvaluator::HoldemCategoryName(std::uint16_t strength) const
{
    return strength < m_holdemCategory.size() ? m_holdemCategory[strength] : std::string();
}

std::size_t CFastEvaluator::TableBytes() const
{
    // Counts the tables with two-byte entries, not the category names, the pair numbers or the low
    // table.
    return m_displacement.size() * 2 +
           (m_holdem.size() + m_shortDeck.size() + m_boardOfFive.size() + m_omahaRanks.size()) * 2;
}

} // namespace potflow

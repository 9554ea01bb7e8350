/*
 * Reads a weighted set of two-card hands from text, serves it as combinations or as cells of a 13
 * by 13 grid, and writes it back as text. Parse and SetCell break each hand class into pairs of
 * cards through ClassCombinations and set a weight for each pair, so the classes themselves are
 * not kept. ToText therefore finds them again by comparing weights. Cards are numbers, 4 * rank +
 * suit with the deuce as rank 0, and a seen mask has one bit for each.
 */
#include "equity/Range.h"

#include "hands/Card.h"

#include <charconv>
#include <cmath>

namespace potflow {

namespace {

const char kRankLetters[] = "23456789TJQKA";

int RankOfLetter(char c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int r = 0; r < 13; ++r)
        if (kRankLetters[r] == c) return r;
    return -1;
}

int CardNumber(int rank, int suit) { return 4 * rank + suit; }

// A hand class as the grid has it: two ranks (the first the higher) and whether the cards are
// suited, offsuit or either.
struct CClass {
    int high = -1;
    int low = -1;
    char kind = 0; // 's', 'o' or 0 for both (and for pairs)
    bool Pair() const { return high == low; }
};

// Takes two rank letters and at most one kind letter. The ranks may come in either order, so "KA"
// gives the same class as "AK". A kind on a pair is let through here and refused in Parse.
std::optional<CClass> ParseClass(std::string_view text)
{
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    CClass c{RankOfLetter(text[0]), RankOfLetter(text[1]), 0};
    if (c.high < 0 || c.low < 0) return std::nullopt;
    if (c.high < c.low) std::swap(c.high, c.low);
    if (text.size() == 3) {
        const char k = text[2];
        if (k == 's' || k == 'S') c.kind = 's';
        else if (k == 'o' || k == 'O') c.kind = 'o';
        else return std::nullopt;
    }
    return c;
}

// The combinations of a class, higher card first.
std::vector<std::pair<int, int>> ClassCombinations(const CClass& c)
{
    std::vector<std::pair<int, int>> out;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            // Each two suits are taken once for a pair, which makes 6 combinations; other classes
            // have 4 suited, 12 offsuit, or 16 when kind is 0.
            if (c.Pair() && b <= a) continue;
            if (!c.Pair() && c.kind == 's' && a != b) continue;
            if (!c.Pair() && c.kind == 'o' && a == b) continue;
            out.push_back({CardNumber(c.high, a), CardNumber(c.low, b)});
        }
    return out;
}

std::string Quoted(std::string_view item)
{
    std::string quoted(1, '"');
    quoted.append(item).push_back('"');
    return quoted;
}

// "Ah": a card by its number, as the evaluator numbers it.
std::string CFastCardText(int card) { return std::string{kRankLetters[card >> 2], "cdhs"[card & 3]}; }

} // namespace

// Works item by item: splits off the weight, tries the rest as two exact cards, then as a class, a
// span or a plus, and sets the weight of each combination found. The first bad item ends the parse
// without a range, and error, when given, gets the item and the reason. On success error is not
// touched.
std::optional<CRange> CRange::Parse(std::string_view text, std::string* error)
{
    CRange range;
    auto fail = [&](std::string_view item, const std::string& why) -> std::optional<CRange> {
        if (error) *error = Quoted(item) + ": " + why;
        return std::nullopt;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Blanks separate items just as commas do, so a span has to be written without them: in
        // "TT - 88" the lone dash is an item of its own and fails.
        if (text[i] == ',' || text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ',' && text[end] != ' ' && text[end] != '\t') ++end;
        const std::string_view item = text.substr(i, end - i);
        i = end;

        // The weight, ":0.5" or "@50".
        std::string_view hands = item;
        double weight = 1;
        const std::size_t mark = item.find_first_of(":@");
        if (mark != std::string_view::npos) {
            hands = item.substr(0, mark);
            const std::string_view number = item.substr(mark + 1);
            double value = 0;
            const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
            // from_chars stops at the first character it cannot use, so the end is compared too:
            // "0.5x" and "50%" are refused. It also reads "inf" and "nan"; without isfinite a NaN
            // would pass both range tests below.
            if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
                return fail(item, "the weight is not a number");
            if (item[mark] == ':') {
                if (value < 0 || value > 1) return fail(item, "a weight after \":\" is from 0 to 1");
                weight = value;
            } else {
                if (value < 0 || value > 100) return fail(item, "a weight after \"@\" is a per cent, from 0 to 100");
                weight = value / 100;
            }
        }
        if (hands.empty()) return fail(item, "the hand is missing");

        std::vector<std::pair<int, int>> combinations;
        // One combination: "AhKh".
        if (hands.size() == 4) {
            // Four characters may also be a class with a plus, such as "AKs+", so text that is not
            // two known cards is no error yet and goes on to the class reading below.
            const auto a = CCard::Parse(hands.substr(0, 2)), b = CCard::Parse(hands.substr(2, 2));
            if (a && b && a->Known() && b->Known()) {
                if (*a == *b) return fail(item, "the same card twice");
                // CCard counts ranks from 2, the card numbers from 0, and the suit's place in
                // "cdhs" is its number: Ah is 4 * 12 + 2 = 50.
                const int ca = CardNumber(a->rank - 2, std::string_view("cdhs").find(a->suit));
                const int cb = CardNumber(b->rank - 2, std::string_view("cdhs").find(b->suit));
                combinations.push_back({std::max(ca, cb), std::min(ca, cb)});
            }
        }
        if (combinations.empty()) {
            const std::size_t dash = hands.find('-');
            const bool plus = hands.back() == '+';
            const std::string_view first = dash != std::string_view::npos ? hands.substr(0, dash)
                                           : plus                          ? hands.substr(0, hands.size() - 1)
                                                                           : hands;
            const auto from = ParseClass(first);
            if (!from || (plus && dash != std::string_view::npos))
                return fail(item, "not a hand, a pair, a range of hands or one combination");
            if (from->Pair() && from->kind) return fail(item, "a pair is neither suited nor offsuit");
            std::vector<CClass> classes;
            if (dash != std::string_view::npos) {
                const auto to = ParseClass(hands.substr(dash + 1));
                if (!to) return fail(item, "the end of the span is not a hand");
                if (to->Pair() != from->Pair() || (!from->Pair() && (to->high != from->high || to->kind != from->kind)))
                    return fail(item, "a span joins two pairs, or two hands of the same first card and kind");
                if (from->Pair()) {
                    // Either end may come first: "88-TT" and "TT-88" both run from rank 6 to rank
                    // 8.
                    for (int r = std::min(from->high, to->high); r <= std::max(from->high, to->high); ++r)
                        classes.push_back({r, r, 0});
                } else {
                    for (int r = std::min(from->low, to->low); r <= std::max(from->low, to->low); ++r)
                        classes.push_back({from->high, r, from->kind});
                }
            } else if (plus) {
                // A pair climbs to aces; two ranks keep the first and move the second up to one below it.
                if (from->Pair()) {
                    for (int r = from->high; r < 13; ++r) classes.push_back({r, r, 0});
                } else {
                    // low is below high here, so at least one class comes out: "ATs+" runs from 8
                    // to 11 and gives ATs, AJs, AQs and AKs, while "AKs+" is just AKs.
                    for (int r = from->low; r < from->high; ++r) classes.push_back({from->high, r, from->kind});
                }
            } else {
                classes.push_back(*from);
            }
            for (const CClass& c : classes)
                for (const auto& combination : ClassCombinations(c)) combinations.push_back(combination);
        }
        for (const auto& [a, b] : combinations) range.SetWeight(a, b, weight);
    }
    return range;
}

std::vector<CRange::CCombination> CRange::Combinations(std::uint64_t seen) const
{
    std::vector<CCombination> out;
    // a stays above b, so each of the 1,326 pairs of cards comes up once, aces first. A pair is
    // dropped when it has no weight or when either card's bit is set in seen.
    for (int a = 51; a >= 1; --a)
        for (int b = a - 1; b >= 0; --b) {
            const double w = Weight(a, b);
            if (w <= 0 || (seen >> a & 1) || (seen >> b & 1)) continue;
            out.push_back({a, b, w});
        }
    return out;
}

double CRange::CombinationCount(std::uint64_t seen) const
{
    double count = 0;
    for (const CCombination& c : Combinations(seen)) count += c.weight;
    return count;
}

std::string CRange::CellLabel(int row, int column)
{
    // Row 0, column 1 has ranks 12 and 11 and reads "AKs"; its mirror, row 1, column 0, reads
    // "AKo". Both numbers must be from 0 to 12, as Cell and SetCell use the parsed label without a
    // check.
    const int high = 12 - std::min(row, column), low = 12 - std::max(row, column);
    std::string label{kRankLetters[high], kRankLetters[low]};
    if (row < column) label += 's';
    else if (row > column) label += 'o';
    return label;
}

CRange::CCell CRange::Cell(int row, int column, std::uint64_t seen) const
{
    CCell cell;
    cell.label = CellLabel(row, column);
    const auto c = ParseClass(cell.label);
    const auto combinations = ClassCombinations(*c);
    cell.combinations = static_cast<int>(combinations.size());
    double sum = 0;
    for (const auto& [a, b] : combinations) {
        const double w = Weight(a, b);
        sum += w;
        // Seen cards lower count but not weight: with AA at full weight and one ace seen, weight
        // stays 1 while count falls from 6 to 3.
        if (!(seen >> a & 1) && !(seen >> b & 1)) cell.count += w;
    }
    cell.weight = sum / cell.combinations;
    return cell;
}

void CRange::SetCell(int row, int column, double weight)
{
    for (const auto& [a, b] : ClassCombinations(*ParseClass(CellLabel(row, column)))) SetWeight(a, b, weight);
}

namespace {

// "0.5", "0.25": the shortest text that reads back as the same float.
std::string WeightText(float weight)
{
    char text[32];
    // weight has to be a float here: as a double, a stored 0.1 would print with the digits of its
    // rounding error.
    const auto end = std::to_chars(text, text + sizeof text, weight).ptr;
    return std::string(text, end);
}

} // namespace

std::string CRange::ToText() const
{
    std::vector<std::string> items;
    auto add = [&items](std::string item, float weight) {
        if (weight != 1) item.append(":").append(WeightText(weight));
        items.push_back(std::move(item));
    };
    // The weight all of a cell's combinations share; NaN when they differ.
    auto uniform = [this](const CClass& c) {
        // The weights are compared exactly, so a difference in the last bit is enough to make a
        // cell mixed.
        const auto combinations = ClassCombinations(c);
        const float first = m_weights[Index(combinations[0].first, combinations[0].second)];
        for (const auto& [a, b] : combinations)
            if (m_weights[Index(a, b)] != first) return std::nanf("");
        return first;
    };
    // Writes one item per combination, such as "AcKc:0.5", leaving out those at zero.
    auto mixed = [&](const CClass& c) {
        for (const auto& [a, b] : ClassCombinations(c)) {
            const float w = m_weights[Index(a, b)];
            if (w > 0) add(CFastCardText(a) + CFastCardText(b), w);
        }
    };
    // Pairs from aces down, in runs of one weight.
    for (int r = 12; r >= 0;) {
        const float w = uniform({r, r, 0});
        if (std::isnan(w)) {
            mixed({r, r, 0});
            --r;
            continue;
        }
        // A mixed cell ends the run, since NaN equals nothing. Cells at zero form runs too, which
        // are stepped over without text.
        int low = r;
        while (low > 0 && uniform({low - 1, low - 1, 0}) == w) --low;
        if (w > 0) {
            const std::string top{kRankLetters[r], kRankLetters[r]}, bottom{kRankLetters[low], kRankLetters[low]};
            // The plus form is for runs that start at aces: aces to tens read "TT+", aces alone
            // "AA", kings to tens "KK-TT".
            if (r == 12 && low < 12) add(bottom + "+", w);
            else if (low == r) add(top, w);
            else add(top + "-" + bottom, w);
        }
        r = low - 1;
    }
    // Each first card's suited, then offsuit, hands from the highest second card down.
    for (int high = 12; high >= 1; --high)
        for (char kind : {'s', 'o'}) {
            // Starts just below the first card, as pairs are written above. Suited and offsuit
            // runs are not joined, so a full AK becomes "AKs, AKo".
            for (int r = high - 1; r >= 0;) {
                const float w = uniform({high, r, kind});
                if (std::isnan(w)) {
                    mixed({high, r, kind});
                    --r;
                    continue;
                }
                int low = r;
                while (low > 0 && uniform({high, low - 1, kind}) == w) --low;
                if (w > 0) {
                    const std::string top{kRankLetters[high], kRankLetters[r], kind};
                    const std::string bottom{kRankLetters[high], kRankLetters[low], kind};
                    if (r == high - 1 && low < r) add(bottom + "+", w);
                    else if (low == r) add(top, w);
                    else add(top + "-" + bottom, w);
                }
                r = low - 1;
            }
        }
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace potflow

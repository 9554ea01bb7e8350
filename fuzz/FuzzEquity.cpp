// Range texts and card lists as a user types them into the equity command line: the parser either
// reads a range or names the item at fault, and whatever it reads deals without a fault. The input
// is up to three texts separated by '|': two hands or ranges and a board.
#include "equity/EquityCalculator.h"
#include "equity/FastEvaluator.h"
#include "equity/Range.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace potflow;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    std::size_t from = 0;
    for (int i = 0; i < 3 && from <= input.size(); ++i) {
        const std::size_t bar = input.find('|', from);
        parts[i] = input.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        from = bar == std::string_view::npos ? input.size() + 1 : bar + 1;
    }
    CEquityCalculator::CRequest request;
    for (int i = 0; i < 2; ++i) {
        std::string error;
        const auto range = CRange::Parse(parts[i], &error);
        if (!range) {
            // An unread range always says which item and why.
            if (error.empty() || error[0] != '"') std::abort();
            return 0;
        }
        const double count = range->CombinationCount();
        if (count < 0 || count > CRange::kCombinations) std::abort();
        for (int row = 0; row < 13; ++row)
            for (int column = 0; column < 13; ++column)
                if (range->Cell(row, column).weight > 1) std::abort();
        std::vector<CEquityCalculator::CHoleCards> hands;
        for (const auto& c : range->Combinations()) hands.push_back({{c.first, c.second}, 2, c.weight});
        request.players.push_back(hands);
    }
    const auto board = CFastEvaluator::ParseCards(std::string(parts[2]));
    if (board) request.board = *board;
    // Few deals, so that each input is quick; the answer is a result or a reason.
    request.exactLimit = 20000;
    request.maxSamples = 2000;
    const auto result = CEquityCalculator::Calculate(request);
    if (result.error.empty()) {
        double total = 0;
        for (const auto& share : result.players) total += share.equity;
        if (result.players.size() != request.players.size() || total < 0.999 || total > 1.001) std::abort();
    } else if (!result.players.empty()) {
        std::abort();
    }
    return 0;
}

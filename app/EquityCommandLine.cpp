/*
 * Turns hands given as text into an equity request, has it calculated and prints a heading and a
 * line per hand. The first Run copies the parsed command line into plain strings; the second does
 * the work, in the order game, board, dead cards, hands, calculation, output. A step that fails
 * writes its reason to the error stream and returns 2 before anything has reached the output
 * stream. Players, names and results share one index, the order of the hands as given.
 */
#include "app/EquityCommandLine.h"

#include "app/CommandLineInfo.h"
#include "equity/EquityCalculator.h"
#include "equity/FastEvaluator.h"
#include "equity/Range.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace potflow {

namespace {

// "43.21": two decimals with a full stop whatever the locale.
std::string Fixed(double value, int decimals = 2)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

// "1,712,304".
std::string Grouped(std::uint64_t number)
{
    std::string digits = std::to_string(number);
    // Works from the right, so a comma already inserted does not shift the places still to come:
    // 1712304 becomes 1712,304 at 4 and then 1,712,304 at 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Eight characters hold the widest share, "100.00 %", so the columns line up.
std::string Percent(double share) { return Padded(Fixed(100 * share) + " %", 8); }

} // namespace

int CEquityCommandLine::Run(const CCommandLineInfo& commandLine, std::ostream& out, std::ostream& errors)
{
    CArguments arguments;
    for (const QString& hand : commandLine.m_fileNames) arguments.hands.push_back(hand.toStdString());
    // value(0) takes the first entry of the list and gives an empty string when the list is empty.
    arguments.board = commandLine.Values("board").value(0).toStdString();
    arguments.dead = commandLine.Values("dead").value(0).toStdString();
    arguments.game = commandLine.Values("game").value(0).toStdString();
    return Run(arguments, out, errors);
}

int CEquityCommandLine::Run(const CArguments& arguments, std::ostream& out, std::ostream& errors)
{
    auto fail = [&errors](const std::string& why) {
        errors << "Potflow: " << why << ".\n";
        return 2;
    };
    CEquityCalculator::CRequest request;
    std::string gameName = "Hold'em";
    const std::string& game = arguments.game;
    if (game.empty() || game == "holdem") {
        request.game = EquityGame::Holdem;
    } else if (game == "shortdeck") {
        request.game = EquityGame::ShortDeck;
        gameName = "Short deck";
    } else if (game == "omaha") {
        request.game = EquityGame::Omaha;
        gameName = "Omaha";
    } else if (game == "omaha-hilo") {
        request.game = EquityGame::OmahaHiLo;
        gameName = "Omaha hi/lo";
    } else {
        return fail("the game \"" + game + "\" is none of holdem, shortdeck, omaha and omaha-hilo");
    }
    // Omaha takes exactly four cards a hand and no ranges; the other games take two cards or a
    // range.
    const bool omaha = request.game == EquityGame::Omaha || request.game == EquityGame::OmahaHiLo;

    const auto board = CFastEvaluator::ParseCards(arguments.board);
    if (!board) return fail("the board \"" + arguments.board + "\" is not cards");
    if (board->size() > 5) return fail("the board \"" + arguments.board + "\" has more than five cards");
    const auto dead = CFastEvaluator::ParseCards(arguments.dead);
    if (!dead) return fail("the dead cards \"" + arguments.dead + "\" are not cards");
    request.board = *board;
    request.dead = *dead;

    std::vector<std::string> names;
    std::vector<bool> ranges;
    for (std::size_t i = 0; i < arguments.hands.size(); ++i) {
        const std::string& text = arguments.hands[i];
        const std::string which = "hand " + std::to_string(i + 1);
        std::vector<CEquityCalculator::CHoleCards> hands;
        const auto cards = CFastEvaluator::ParseCards(text);
        // Cards are tried before ranges, so "AhKh" becomes one holding with its default weight.
        // Outside Omaha, text that is not exactly two cards goes on to CRange, whose error then
        // explains a refusal.
        if (cards && cards->size() == (omaha ? 4u : 2u)) {
            CEquityCalculator::CHoleCards hand;
            hand.count = static_cast<int>(cards->size());
            std::copy(cards->begin(), cards->end(), hand.cards.begin());
            hands.push_back(hand);
        } else if (omaha) {
            return fail(which + ", \"" + text + "\", is not four cards");
        } else {
            std::string error;
            const auto range = CRange::Parse(text, &error);
            if (!range) return fail(which + ", " + error);
            for (const auto& c : range->Combinations()) hands.push_back({{c.first, c.second}, 2, c.weight});
            // A parsed range with no combinations stops here, so each player in the request has at
            // least one holding.
            if (hands.empty()) return fail(which + ", \"" + text + "\", holds no hand");
        }
        ranges.push_back(hands.size() > 1);
        request.players.push_back(std::move(hands));
        names.push_back(text);
    }

    const auto result = CEquityCalculator::Calculate(request);
    if (!result.error.empty()) return fail(result.error);

    std::string heading = gameName + ", ";
    // The card numbers from ParseCards are turned back into cards here, so the heading shows the
    // board in ListToString's spelling and not as it was typed.
    heading += board->empty() ? "no board" : "board " + CCard::ListToString([&] {
        std::vector<CCard> cards;
        for (int c : *board) cards.push_back(CFastEvaluator::Card(c));
        return cards;
    }());
    if (result.exact) heading += ": exact, every one of " + Grouped(result.deals) + " deals counted";
    else heading += ": " + Grouped(result.deals) + " deals drawn at random; \xC2\xB1 is one standard error";
    out << heading << "\n";
    std::size_t width = 0;
    for (const std::string& name : names) width = std::max(width, name.size());
    for (std::size_t p = 0; p < names.size(); ++p) {
        const auto& share = result.players[p];
        out << Padded(names[p], width) << "  win " << Percent(share.win) << "  tie " << Percent(share.tie)
            << "  equity " << Fixed(100 * share.equity) << " %";
        // The error is a share like the equity, so it is scaled alike: 0.0012 prints as 0.12 %.
        if (!result.exact) out << " \xC2\xB1 " << Fixed(100 * share.error) << " %";
        out << "\n";
    }
    out.flush();
    return 0;
}

} // namespace potflow

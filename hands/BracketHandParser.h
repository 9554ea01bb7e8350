#pragma once
// One hand of the layout 888poker (and its skins) and partypoker share: a "***** ... Hand History
// for Game N *****" header, the game and stakes on the next line, "Seat N: name ( $stack )" seats,
// actions whose amounts stand in brackets and are the chips each adds ("raises [$6.37]"), and
// "** Dealing flop ** [ 3d, 8h, Kd ]" streets. The two sites differ in their header and game lines,
// in their words for a few posts and wins, and in what their winnings mean; the readers of the two
// sites say which of them a hand is.
//
// Neither site writes a total pot, a rake or an uncalled bet: the pot is worked out from the
// actions, an unmatched bet goes back to its owner, and the winnings the site writes are turned into
// what each winner takes from the pot (partypoker's include the bet that goes back, 888's only in a
// walk); the rake is the pot less what the winners take.

#include "hands/Hand.h"
#include "hands/HandText.h"
#include "hands/SeatNames.h"
#include "hands/SiteReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace potflow {

class CBracketHandParser {
public:
    enum class Dialect { Pacific888, PartyPoker };
    using Line = CHandText::CLine;

    CBracketHandParser(const std::vector<Line>& lines, const CSiteReader::CRange& range, Dialect dialect,
                       CSiteReader::Warnings& warnings);

    // Whether `line` is the header of a hand of this dialect: "***** 888poker Hand History for Game
    // 1 *****" names the skin, partypoker's names no site.
    static bool IsHeader(std::string_view line, Dialect dialect);
    // The lines a file of these sites writes around its hands: "#Game No : 1", "Game #1 starts.".
    static bool IsFrame(std::string_view line);

    // Header, game, table and seats: enough to list the hand. Throws CHandReadError.
    void ReadHeader();
    // The rest of the hand, then its figures worked out. Throws CHandReadError.
    void ReadBody();
    CHand& Hand() { return m_hand; }

private:
    void ParseTitle(const Line& line);
    void ParseGameLine(const Line& line);
    void ParseTableLine(const Line& line);
    bool ParseSeatLine(const Line& line);
    void ParseBlindsText(std::string_view text, int line);
    void SetMoney();

    void StreetLine(const Line& line, std::string_view words);
    void PlayerLine(const Line& line, int player, std::string_view verb);
    bool Post(const Line& line, int player, std::string_view verb);
    bool Act(const Line& line, int player, std::string_view verb);
    void Show(const Line& line, int player, std::string_view rest, bool mucked);
    void Win(const Line& line, int player, std::string_view rest);
    void AddPost(const Line& line, int player, CHand::PostKind kind, HandAmount amount);
    void EnsurePreflop(const Line& line);
    void Finish();

    // An amount as the hand writes it: "$0.50", "$2,141", "25 $", "3 023,50 $", "1,200", "$5 USD".
    std::optional<HandAmount> ParseAmount(std::string_view text) const;
    HandAmount Amount(std::string_view text, const Line& line) const;
    // The amount in the first "[...]" of the text.
    HandAmount BracketAmount(std::string_view text, const Line& line) const;
    int LastLine() const;
    [[noreturn]] void Fail(const Line& line, const std::string& text) const;
    void Warn(int line, const std::string& text) { m_warnings.emplace_back(line, text); }
    const std::string& Name(int player) const { return m_hand.seats[static_cast<std::size_t>(player)].name; }

    const std::vector<Line>& m_lines;
    CSiteReader::CRange m_range;
    Dialect m_dialect;
    CSiteReader::Warnings& m_warnings;
    CHand m_hand;
    std::size_t m_body = 0;
    const Line* m_gameLine = nullptr;

    // Read from the header, the amounts waiting for the money to be known.
    std::string m_stakes;       // "$0.50/$1", "1 200/2 400"
    std::string m_blindsText;   // partypoker tournaments: "(10/20)", "(1 200/2 400 -400)"
    bool m_decimalComma = false; // "3 023,50 $": a comma before the cents

    CSeatNames m_names{m_hand};
    std::vector<HandAmount> m_streetTotal;
    std::vector<HandAmount> m_committed;
    std::vector<bool> m_folded;
    bool m_summary = false;
    bool m_dealt = false;
    HandAmount m_collected = 0;
};

} // namespace potflow

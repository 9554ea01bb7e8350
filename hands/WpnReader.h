#pragma once
// The Winning Poker Network's text histories, in both of the layouts its client has written:
// - the older one: "Game started at: 2014/3/9 16:53:43", "Game ID: 261641541 0.10/0.25 Tantalite
//   (JP) (Hold'em)", "Player name has small blind (0.10)", every amount the chips put in by the
//   action, and a summary "Pot: 7.73. Rake 0.41" that is what the winners collect after rake;
//   at a jackpot table "(JP)" a further fee is taken that this layout does not always write;
// - the later one (Americas Cardroom): "Hand #1 - Omaha(Pot Limit) - $50.00/$100.00 - time" or
//   "Game Hand #1 - Tournament #2 - Holdem(No Limit) - Level 1 (250.00/500.00)- time", lines as
//   "name raises 225.00 to 225.00", and a "Total pot" that is again what the winners collect.

#include "hands/SiteReader.h"

namespace potflow {

class CWpnReader : public CSiteReader {
public:
    static const CWpnReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
};

} // namespace potflow

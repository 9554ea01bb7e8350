#pragma once
// Ignition's and Bovada's text histories: "Ignition Hand #1: HOLDEM Tournament #2 TBL#34, Normal-
// Level 7 (100/200) - time", "Bovada Hand #1 TBL#2 OMAHA HiLo Pot Limit - time". The players are
// anonymous and named by their position ("Dealer", "Small Blind", "UTG+1"); " [ME]" marks the
// history's owner. Lines read "Position : Raises $0.65 to $0.75", every player's cards are written,
// "Hand result" is what a player takes after rake, and "Total Pot($1.50)" is before rake but counts
// a bet nobody called when the site writes no line for it.

#include "hands/SiteReader.h"

namespace potflow {

class CIgnitionReader : public CSiteReader {
public:
    static const CIgnitionReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
};

} // namespace potflow

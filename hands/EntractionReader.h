#pragma once
// Entraction's text histories, in columns padded with blanks: "Game # 1 - Omaha Hi/Lo Fixed Limit
// EUR 100.00/200.00 - Table "Portland"", seats as "name (EUR 2,950.00 in seat 1)", the blinds and
// the dealer on lines of their own, actions as "name Raise (150.00)" (the chips added), boards as
// the whole board ("Turn 4d - 2d - Js - 5s"), "Payback (1,209.76)" for the unmatched part of a bet
// given back, and "name wins: EUR 5,898.50" (what the winner takes) with "Rake: EUR 1.50".

#include "hands/SiteReader.h"

namespace potflow {

class CEntractionReader : public CSiteReader {
public:
    static const CEntractionReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
};

} // namespace potflow

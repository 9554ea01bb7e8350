#pragma once
// Winamax's text histories: "Winamax Poker - CashGame - HandId: #1-2-3 - Holdem no limit
// (0.25€/0.50€) - time", the table line "Table: 'name' 5-max (real money) Seat #4 is the
// button", amounts with the currency after them ("2.50€"), raises "by X to Y", and a summary
// whose "Total pot" and "collected" are what the winners take after rake, the bet nobody called
// included (the site writes no line for it).

#include "hands/SiteReader.h"

namespace potflow {

class CWinamaxReader : public CSiteReader {
public:
    static const CWinamaxReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
};

} // namespace potflow

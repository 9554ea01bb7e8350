#pragma once
// OnGame's text histories: "***** History for hand R5-1-2 *****", "Table: name [id] (NO_LIMIT
// TEXAS_HOLDEM $0.50/$1, Real money)", "name raises $10.00 to $10.50 [all in]" (the chips added,
// then the street total), boards as the cards each street adds ("--- Dealing flop [6d, Kd, 8c]"),
// and a summary of pots before rake with what each winner took: "Main pot: $229.82 won by
// fyabcf ($226.82)", "Rake taken: $3". A bet left uncalled goes back without a line.

#include "hands/SiteReader.h"

namespace potflow {

class COnGameReader : public CSiteReader {
public:
    static const COnGameReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
};

} // namespace potflow

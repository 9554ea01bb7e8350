#pragma once
// Hands of 888poker (and its skins, Cassava and LuckyAce among them): the layout with amounts in brackets that CBracketHandParser reads.

#include "hands/SiteReader.h"

namespace potflow {

class CPacific888Reader : public CSiteReader {
public:
    static const CPacific888Reader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;
};

} // namespace potflow

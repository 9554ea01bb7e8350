#pragma once
// The sites whose hands CBracketHandParser reads, one dialect each: everything a site reader does
// is the parser's, told which site it reads.

#include "hands/BracketHandParser.h"
#include "hands/SiteReader.h"

namespace potflow {

class CBracketSiteReader : public CSiteReader {
public:
    explicit CBracketSiteReader(CBracketHandParser::Dialect dialect) : m_dialect(dialect) {}

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;

private:
    CBracketHandParser::Dialect m_dialect;
};

} // namespace potflow

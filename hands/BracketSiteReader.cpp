/*
 * Answers the site-reader calls through CBracketHandParser with this reader's dialect, building a
 * fresh parser for each hand it reads.
 */
#include "hands/BracketSiteReader.h"

namespace potflow {

bool CBracketSiteReader::IsHeader(std::string_view line, std::string_view /*next*/) const
{
    return CBracketHandParser::IsHeader(line, m_dialect);
}

CHand CBracketSiteReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    return ReadWhole(CBracketHandParser(lines, range, m_dialect, warnings));
}

CHand CBracketSiteReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    // The parser keeps a reference to this list, so it needs one even though the warnings are
    // dropped here.
    Warnings ignored;
    return ReadHeaderOnly(CBracketHandParser(lines, range, m_dialect, ignored));
}

bool CBracketSiteReader::IsFrame(std::string_view line) const { return CBracketHandParser::IsFrame(line); }

} // namespace potflow

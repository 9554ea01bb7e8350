#include "hands/PartyPokerReader.h"

#include "hands/BracketHandParser.h"

namespace potflow {

namespace {
constexpr CBracketHandParser::Dialect kDialect = CBracketHandParser::Dialect::PartyPoker;
} // namespace

const CPartyPokerReader& CPartyPokerReader::Instance()
{
    static const CPartyPokerReader kReader;
    return kReader;
}

bool CPartyPokerReader::IsHeader(std::string_view line, std::string_view /*next*/) const
{
    return CBracketHandParser::IsHeader(line, kDialect);
}

CHand CPartyPokerReader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    CBracketHandParser parser(lines, range, kDialect, warnings);
    parser.ReadHeader();
    parser.ReadBody();
    return std::move(parser.Hand());
}

CHand CPartyPokerReader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
{
    Warnings ignored;
    CBracketHandParser parser(lines, range, kDialect, ignored);
    try {
        parser.ReadHeader();
    } catch (const std::exception&) {
        // What was read before the fault is kept.
    }
    return std::move(parser.Hand());
}

bool CPartyPokerReader::IsFrame(std::string_view line) const { return CBracketHandParser::IsFrame(line); }

} // namespace potflow

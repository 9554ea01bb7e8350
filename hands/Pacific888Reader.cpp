#include "hands/Pacific888Reader.h"

#include "hands/BracketHandParser.h"

namespace potflow {

namespace {
constexpr CBracketHandParser::Dialect kDialect = CBracketHandParser::Dialect::Pacific888;
} // namespace

const CPacific888Reader& CPacific888Reader::Instance()
{
    static const CPacific888Reader kReader;
    return kReader;
}

bool CPacific888Reader::IsHeader(std::string_view line, std::string_view /*next*/) const
{
    return CBracketHandParser::IsHeader(line, kDialect);
}

CHand CPacific888Reader::Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const
{
    CBracketHandParser parser(lines, range, kDialect, warnings);
    parser.ReadHeader();
    parser.ReadBody();
    return std::move(parser.Hand());
}

CHand CPacific888Reader::ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const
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

bool CPacific888Reader::IsFrame(std::string_view line) const { return CBracketHandParser::IsFrame(line); }

} // namespace potflow

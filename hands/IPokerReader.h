#pragma once
// iPoker's XML histories: a <session> whose <general> part names the game, the stakes, the table,
// the currency and the history's owner for all its <game> hands; a file holds one session or
// several, with or without the XML declaration, indented or written on a single line. Each <game>
// lists its players (with what each bet and won in all), then rounds 0 (blinds and antes), 1
// (pre-flop) and 2 to 4 (flop, turn, river) of cards and numbered actions.

#include "hands/SiteReader.h"

namespace potflow {

class CIPokerReader : public CSiteReader {
public:
    static const CIPokerReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;
    std::vector<std::size_t> CutPoints(std::string_view line) const override;
};

} // namespace potflow

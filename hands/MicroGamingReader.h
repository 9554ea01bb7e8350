#pragma once
// MicroGaming's XML histories: one <Game> element per hand, a file holding one or many. The game's
// attributes give the id, time, table, stakes ("0.01|0.02"), limit and game, the currency symbol
// (base64 of UTF-16) and the rake in cents; <Seats> the players, with their names also in base64
// of UTF-16 (the plain alias can lose accented letters); <Gameplay> the numbered actions, the
// amount each adds, the board's cards and each winner's take.

#include "hands/SiteReader.h"

#include <optional>

namespace potflow {

class CMicroGamingReader : public CSiteReader {
public:
    static const CMicroGamingReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;
    std::vector<std::size_t> CutPoints(std::string_view line) const override;

    // The text of base64 of UTF-16LE ("rCA=" is "€") as UTF-8; nothing when it is not that.
    static std::optional<std::string> DecodeUtf16Base64(std::string_view text);
};

} // namespace potflow

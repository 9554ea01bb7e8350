#pragma once
// The Merge network's XML histories: a hand is a <game> element, after a <description> of its game
// and stakes that stands beside it (a file is a sequence of such elements with no one root), with
// <players> numbered from seat 0, <round>s of <event>s (a raise as the street total, an all-in as
// the chips added), <cards type="COMMUNITY"> as the whole board, and <winner>s whose amounts are
// what each takes; a bet left uncalled is a winner marked uncalled="true", or, where the hand ends
// without a showdown, part of the winner's amount. No rake is written.

#include "hands/SiteReader.h"

namespace potflow {

class CMergeReader : public CSiteReader {
public:
    static const CMergeReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;
};

} // namespace potflow

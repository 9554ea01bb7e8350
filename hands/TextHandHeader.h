#pragma once
// The first line of a site's text hand, in the layout its site format names: the id, the game,
// the stakes and money, the time, and (Full Tilt) the table. Throws CHandReadError for a header
// that cannot be read.

#include "hands/Hand.h"
#include "hands/HandText.h"
#include "hands/SiteFormat.h"

#include <string>
#include <string_view>

namespace potflow {

class CTextHandHeader {
public:
    // Reads the header into `hand`. Returns "" for a game with a board, else why it is refused.
    static std::string Read(const CHandText::CLine& line, const CSiteFormat& site, CHand& hand);

    // An amount in the hand's money ("$1,250.50", "(1,200)"); notes thousands separators.
    static HandAmount Amount(CHand& hand, std::string_view text, int line);

private:
    CTextHandHeader(const CSiteFormat& site, CHand& hand)
        : m_site(site), m_tilt(site.layout == CSiteFormat::Layout::Tilt), m_hand(hand)
    {
    }
    void ParseHeaderLine(const CHandText::CLine& line);
    void ParseFullTiltHeader(const CHandText::CLine& line, std::string_view rest);
    void SetStakes(std::string_view stakes, int line);
    HandAmount Amount(std::string_view text, int line) { return Amount(m_hand, text, line); }
    [[noreturn]] static void Fail(const CHandText::CLine& line, const std::string& text);

    const CSiteFormat& m_site;
    bool m_tilt;
    CHand& m_hand;
};

} // namespace potflow

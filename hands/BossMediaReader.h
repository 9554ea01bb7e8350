#pragma once
// Boss Media's XML histories: one <HISTORY> element a hand (several of them one after another in a
// session's file), players as <PLAYER NAME= SEAT= AMOUNT= STATE=>, every event an <ACTION TYPE=>
// in order, cards as numbers (<CARD LINK="46">: thirteen to a suit in the order diamonds, clubs,
// hearts, spades, the ace first; "b" a card nobody saw), a raise or all-in as the street total it
// comes to, and the board and showdown with the pot after rake and the rake taken so far.

#include "hands/SiteReader.h"

namespace potflow {

class CBossMediaReader : public CSiteReader {
public:
    static const CBossMediaReader& Instance();

    bool IsHeader(std::string_view line, std::string_view next) const override;
    CHand Read(const std::vector<CHandText::CLine>& lines, const CRange& range, Warnings& warnings) const override;
    CHand ReadHeader(const std::vector<CHandText::CLine>& lines, const CRange& range) const override;
    bool IsFrame(std::string_view line) const override;
};

} // namespace potflow

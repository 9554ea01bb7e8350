#pragma once
// Hands of partypoker: the layout with amounts in brackets that CBracketHandParser reads.

#include "hands/BracketSiteReader.h"

namespace potflow {

class CPartyPokerReader : public CBracketSiteReader {
public:
    static const CPartyPokerReader& Instance();

private:
    CPartyPokerReader() : CBracketSiteReader(CBracketHandParser::Dialect::PartyPoker) {}
};

} // namespace potflow

#pragma once
// Hands of 888poker (and its skins, Cassava and LuckyAce among them): the layout with amounts in brackets that CBracketHandParser reads.

#include "hands/BracketSiteReader.h"

namespace potflow {

class CPacific888Reader : public CBracketSiteReader {
public:
    static const CPacific888Reader& Instance();

private:
    CPacific888Reader() : CBracketSiteReader(CBracketHandParser::Dialect::Pacific888) {}
};

} // namespace potflow

/*
 * Keeps one PartyPoker reader, built on first use and shared.
 */
#include "hands/PartyPokerReader.h"

namespace potflow {

const CPartyPokerReader& CPartyPokerReader::Instance()
{
    static const CPartyPokerReader kReader;
    return kReader;
}

} // namespace potflow

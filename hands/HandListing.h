#pragma once
// One hand of a file in brief, as a chooser or "--list" shows it.

#include "hands/Hand.h"

#include <string>
#include <vector>

namespace potflow {

struct CHandListing {
    struct CListedWinner {
        std::string name;
        HandAmount amount = 0;   // what the player collected over every pot and run
        HandAmount net = 0;      // that, less what the player put in
    };
    int number = 0;              // 1-based number of the hand in the file
    std::string handId;
    std::string time;
    std::string table;
    std::string stakes;          // as written
    std::string hero;            // hero's name, "" when the history has no hero
    std::vector<CCard> heroCards;
    HandAmount totalPot = 0;
    CMoneyFormat money;          // to write totalPot and the winners' amounts
    std::vector<CListedWinner> winners;
    std::string refused;         // why the hand cannot be read ("" when it can): a game without a
                                 // board, a cancelled hand, a malformed hand
    int firstLine = 0;           // 1-based line where the hand starts (0 for PHH tables)

    // The listing of a hand that was read: the same reading the drawing is made from.
    static CHandListing Of(const CHand& hand, int number);
};

} // namespace potflow

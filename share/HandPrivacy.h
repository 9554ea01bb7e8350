#pragma once
// CHandPrivacy: a hand made anonymous before it is shown or written in any form: every player is
// named by position ("Hero" for the hero), and the hand number, tournament, table and time are
// dropped. The site and the stakes stay. Whatever is made of the copy (a drawing, its title, a
// file's metadata) then cannot tell who played, where or when.

#include "hands/Hand.h"

namespace potflow {

class CHandPrivacy {
public:
    static CHand Anonymised(const CHand& hand);
};

} // namespace potflow

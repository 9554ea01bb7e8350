#pragma once
// The window looks the user can pick from the View menu. Each id selects a Qt style and palette
// that stand in for the theme of that name.
#include <QString>

#include <vector>

namespace potflow {

// The look ids offered in the menu, in menu order.
const std::vector<unsigned>& ApplicationLooks();

// The menu text of a look id, with its mnemonic; empty for an id that is no look.
QString ApplicationLookText(unsigned id);

// Switches the whole program to the look; an id in 205..219 that names no theme of its own gets the
// blue one.
void ApplyApplicationLook(unsigned id);

} // namespace potflow

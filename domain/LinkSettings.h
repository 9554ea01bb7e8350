#pragma once
// The program-wide link settings: the colour and pen width every new link segment takes when it is
// constructed. The application sets them from its stored settings and from the Links command.

#include "platform/Color.h"

namespace potflow {

constexpr COLORREF kDefaultLinkColor = RGB(0, 0, 0);
constexpr int kDefaultLinkWidth = 2;

COLORREF GetCurrentLinkColor();
void SetCurrentLinkColor(COLORREF color);
int GetCurrentLinkWidth();
void SetCurrentLinkWidth(int width);

// Whether a box moved by the user drags the boxes linked to it along (the links stay straight) or
// stays the only box that moves (the links bend). Off unless the user turns it on.
bool GetLinkedBoxesFollow();
void SetLinkedBoxesFollow(bool follow);

// Back to black and 2, linked boxes staying put. Only tests call this.
void ResetLinkSettingsForTests();

} // namespace potflow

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

// Back to black and 2. Only tests call this.
void ResetLinkSettingsForTests();

} // namespace potflow

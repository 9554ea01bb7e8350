/*
 * Keeps one link colour, one link width and one follow flag for the whole program, so what one
 * caller sets is what later callers read.
 */
#include "domain/LinkSettings.h"

namespace potflow {

namespace {
COLORREF g_linkColor = kDefaultLinkColor;
int g_linkWidth = kDefaultLinkWidth;
bool g_linkedBoxesFollow = false;
} // namespace

COLORREF GetCurrentLinkColor()
{
    return g_linkColor;
}

void SetCurrentLinkColor(COLORREF color)
{
    g_linkColor = color;
}

int GetCurrentLinkWidth()
{
    return g_linkWidth;
}

void SetCurrentLinkWidth(int width)
{
    g_linkWidth = width;
}

bool GetLinkedBoxesFollow()
{
    return g_linkedBoxesFollow;
}

void SetLinkedBoxesFollow(bool follow)
{
    g_linkedBoxesFollow = follow;
}

void ResetLinkSettingsForTests()
{
    // Repeats the flag's initialiser; change both together, or a reset no longer restores the
    // starting state.
    g_linkedBoxesFollow = false;
    g_linkColor = kDefaultLinkColor;
    g_linkWidth = kDefaultLinkWidth;
}

} // namespace potflow

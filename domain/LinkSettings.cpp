/*
 * Holds the current link colour and width in two file-local variables that start at the defaults;
 * setters store the value as given, and later getter calls return it.
 */
#include "domain/LinkSettings.h"

namespace potflow {

namespace {
COLORREF g_linkColor = kDefaultLinkColor;
int g_linkWidth = kDefaultLinkWidth;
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

void ResetLinkSettingsForTests()
{
    g_linkColor = kDefaultLinkColor;
    g_linkWidth = kDefaultLinkWidth;
}

} // namespace potflow

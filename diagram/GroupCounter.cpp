/*
 * Keeps the last number handed out in one integer, raised before it is returned.
 */
#include "diagram/GroupCounter.h"

namespace potflow {

namespace {
int g_groupCounter = 0;
} // namespace

int NextGroupNumber()
{
    return ++g_groupCounter;
}

int CurrentGroupNumber()
{
    return g_groupCounter;
}

void ResetGroupCounterForTests()
{
    g_groupCounter = 0;
}

} // namespace potflow

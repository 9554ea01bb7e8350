#include "domain/UniqueNames.h"

#include "platform/Text.h"

namespace potflow {

namespace {

long long g_nextUniqueName = 0;

// Names longer than this are not taken as numbers: the counter must stay far from overflowing.
constexpr std::size_t kMaxNumericNameLength = 15;

} // namespace

std::string MakeUniqueName()
{
    return Format("%i", g_nextUniqueName++);
}

void NoteLoadedName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNumericNameLength) return;
    long long value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return;
        value = value * 10 + (c - '0');
    }
    if (value >= g_nextUniqueName) g_nextUniqueName = value + 1;
}

void SkipUniqueNames(long long count)
{
    if (count > 0) g_nextUniqueName += count;
}

long long PeekNextUniqueName()
{
    return g_nextUniqueName;
}

void ResetUniqueNamesForTests()
{
    g_nextUniqueName = 0;
}

} // namespace potflow

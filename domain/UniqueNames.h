#pragma once
// The program-wide unique-name counter. Every domain entity takes a decimal name from it when it is
// constructed or copied; links find the boxes they join by these names. The counter starts at 0.

#include <string>

namespace potflow {

// The counter's value formatted as a decimal integer; the counter then moves on by one.
std::string MakeUniqueName();

// A name read from a file: when it is a decimal number, the counter moves past it (never back), so
// that an entity made later in this run cannot take the name of a loaded one.
void NoteLoadedName(const std::string& name);

// Moves the counter on by `count` names, as that many MakeUniqueName calls would.
void SkipUniqueNames(long long count);

// The name the next MakeUniqueName will return, as a number.
long long PeekNextUniqueName();

// Puts the counter back to 0: for tests, and for a program that draws hand after hand, each named
// as it would be in a program of its own.
void ResetUniqueNamesForTests();

} // namespace potflow

#pragma once
// The program-wide group counter: every container and clipboard handler of the running program
// draws group numbers from this one sequence, so groups made in different drawings never share a
// number. It starts at 0; the first group ever made gets 1. Loading a document does not move it.

namespace potflow {

// Advances the counter by one and returns the new value.
int NextGroupNumber();
// The value last handed out (0 before the first).
int CurrentGroupNumber();
// Puts the counter back to 0. Only tests call this.
void ResetGroupCounterForTests();

} // namespace potflow

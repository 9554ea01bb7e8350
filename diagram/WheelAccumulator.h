#pragma once
// The wheel remainder shared by every editor of the running program. Fine-grained wheels send
// deltas smaller than a notch; what does not make a whole notch yet is kept here until later
// deltas complete it, whichever editor they reach.

namespace potflow {

// Adds a wheel delta and returns the new total.
int AddToWheelAccumulator(int delta);
// The total kept now.
int GetWheelAccumulator();
// Takes whole notches back out once they have been used.
void TakeFromWheelAccumulator(int amount);
// Puts the total back to 0. Only tests call this.
void ResetWheelAccumulatorForTests();

} // namespace potflow

/*
 * Keeps one signed running total of wheel deltas, so opposite turns cancel: 80 and then -50 leave
 * 30 for the next delta.
 */
#include "diagram/WheelAccumulator.h"

namespace potflow {

namespace {
int& Accumulator()
{
    static int accumulator = 0;
    return accumulator;
}
} // namespace

int AddToWheelAccumulator(int delta)
{
    Accumulator() += delta;
    return Accumulator();
}

int GetWheelAccumulator() { return Accumulator(); }

void TakeFromWheelAccumulator(int amount) { Accumulator() -= amount; }

void ResetWheelAccumulatorForTests() { Accumulator() = 0; }

} // namespace potflow

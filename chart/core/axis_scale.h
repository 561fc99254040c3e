// Where an axis puts its labels: a "nice" step (1, 2 or 5 times a power of
// ten) and the multiples of it inside the axis range.
//
//   NiceStepAtLeast(11.8) == 20; NiceStepAtLeast(0.13) == 0.2; NiceStepAtLeast(5) == 5
//   AxisTickValues(0, 225, 20) -> 0, 20, 40, ..., 220
#pragma once

#include <vector>

namespace chart {

// The largest nice step a double holds.
inline constexpr double kLargestNiceStep = 1e308;

// The smallest step 1, 2 or 5 times a power of ten that is >= min_step;
// +infinity when min_step is above kLargestNiceStep (no finite step is).
// Precondition: min_step is positive (+infinity allowed).
double NiceStepAtLeast(double min_step);

// The nice step after `step` (a result of NiceStepAtLeast): 1 -> 2 -> 5 ->
// 10; +infinity after kLargestNiceStep.
double NextNiceStep(double step);

// The most labels an axis computes; a step that would give more is a
// caller's mistake.
inline constexpr int kMaxTicks = 10000;

// The multiples k * step that lie in min ... max, ascending; a value within
// a millionth of a step outside a bound counts as inside, and one within a
// millionth of a step of zero is 0. A range of one value (min == max) gives
// that value alone. More than kMaxTicks multiples give an empty result, and
// so do a step of 0 and an infinite step. Precondition: min <= max, both
// finite, and step is not negative.
std::vector<double> AxisTickValues(double min, double max, double step);

}  // namespace chart

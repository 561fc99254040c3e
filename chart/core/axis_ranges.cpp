#include "chart/core/axis_ranges.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace chart {

namespace {

// Every difference of two doubles, and every sum of a double and such a
// difference, is finite in extended precision.
static_assert(std::numeric_limits<long double>::max_exponent >
              std::numeric_limits<double>::max_exponent + 1);

bool IsFiniteOrdered(double min, double max) {
  return std::isfinite(min) && std::isfinite(max) && min <= max;
}

}  // namespace

bool IsDrawable(const AxisRanges& ranges) {
  return IsFiniteOrdered(ranges.x_min, ranges.x_max) && IsFiniteOrdered(ranges.y_min, ranges.y_max);
}

AxisInterval ShiftedRange(AxisInterval range, long double shift) {
  assert(IsFiniteOrdered(range.min, range.max));
  assert(!std::isnan(shift));
  // The span is at most 2 * DBL_MAX, so both limits always fit: the shift is
  // cut so that max stays at most DBL_MAX and min at least -DBL_MAX.
  const long double lowest_shift = -kDoubleMax - range.min;
  const long double highest_shift = kDoubleMax - range.max;
  const long double clamped = std::clamp(shift, lowest_shift, highest_shift);
  const AxisInterval moved = {ClampToDoubleRange(range.min + clamped),
                              ClampToDoubleRange(range.max + clamped)};
  if (range.min < range.max && !(moved.min < moved.max)) return range;
  return moved;
}

AxisInterval ZoomedRange(AxisInterval previous, long double low, long double high) {
  assert(IsFiniteOrdered(previous.min, previous.max));
  assert(low <= high);
  const AxisInterval zoomed = {ClampToDoubleRange(low), ClampToDoubleRange(high)};
  return zoomed.min < zoomed.max ? zoomed : previous;
}

}  // namespace chart

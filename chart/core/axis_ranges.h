// The value ranges of the chart's axes and the two ways the mouse changes
// them: a zoom to the values of a dragged rectangle and a scroll by a value
// distance. Plain arithmetic, no pixels: the pointer positions are turned
// into values by the caller (mouse_zoom.h).
//
// Every range a zoom or scroll makes is finite and in order (min <= max):
// a scroll stops at the edge of the double range, and a zoom deeper than
// the doubles can resolve keeps the range it had. The bounds can lie near
// +-DBL_MAX, so spans and shifts are computed in extended precision, whose
// exponent range holds them.
//
//   ShiftedRange({0, 10}, 5) == {5, 15}
//   ShiftedRange({0, 1e308}, 1e308) == {DBL_MAX - 1e308, DBL_MAX}
//   ZoomedRange({1, 2}, 1.25, 1.5) == {1.25, 1.5}
#pragma once

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace chart {

struct AxisRanges {
  double x_min = 0;
  double x_max = 0;
  double y_min = 0;
  double y_max = 0;
  friend bool operator==(const AxisRanges&, const AxisRanges&) = default;
};

// One axis's range: the values min ... max.
struct AxisInterval {
  double min = 0;
  double max = 0;
  friend bool operator==(const AxisInterval&, const AxisInterval&) = default;
};

// Whether both axes' bounds are finite and in order (min <= max), as every
// range the chart shows is.
bool IsDrawable(const AxisRanges& ranges);

// The largest double as an extended value, for arithmetic that compares
// extended results with the double range.
inline constexpr long double kDoubleMax = DBL_MAX;

// `value` limited to -DBL_MAX ... DBL_MAX and rounded to double: never
// infinite. Precondition: value is not NaN.
inline double ClampToDoubleRange(long double value) {
  assert(!std::isnan(value));
  return static_cast<double>(std::clamp(value, -kDoubleMax, kDoubleMax));
}

// `range` moved by `shift` (added to both bounds), stopping at the edge of
// the double range: a shift that would take a bound beyond +-DBL_MAX moves
// the range only up to that edge, keeping its span. When rounding to double
// would collapse the moved range to one value (a range of a few ulps moved
// far), the range stays where it is.
// Preconditions: range finite with min <= max; shift is not NaN.
AxisInterval ShiftedRange(AxisInterval range, long double shift);

// The range low ... high picked by a zoom, each bound limited to the double
// range; `previous` when they round to one double (the zoom would go deeper
// than the doubles can resolve, so it stops there).
// Preconditions: low <= high, neither NaN; previous finite with min <= max.
AxisInterval ZoomedRange(AxisInterval previous, long double low, long double high);

}  // namespace chart

// The lowest and highest of a run of stored values: the inner loop of the
// curve filter (curve_pixels.h), which takes them for every pixel column of
// a series. With many plots a column holds hundreds of values, and this
// loop is the whole cost of drawing them.
//
// It runs on SSE2 pairs with two accumulators each: GCC and Clang keep the
// plain loop scalar, one comparison after another, because std::min and
// std::max order NaN and the zeros differently from the processor's minpd
// and maxpd (the stored values are never NaN). Measured with
// bench/chart_bench, a plot click with its render and "1.bmp", medians of
// three runs:
//
//   earlier clicks                  0      100    1,000
//   SSE2 (ValueRangeOf)          1.4 ms  1.6 ms  2.3 ms
//   plain (PlainValueRangeOf)    1.4 ms  1.8 ms  4.4 ms
//
// With the plain loop a click at 1,000 plots takes 1.9 times as long, and
// its best time is 3.0 to 3.7 times the first click's, beyond the
// benchmark's target of 3. PlainValueRangeOf is the plain loop: the
// statement of what ValueRangeOf computes, which the tests hold it to.
#pragma once

#include <span>

namespace chart {

struct ValueRange {
  double lowest;
  double highest;
};

// The lowest and highest of `values` as numbers: where -0 and +0 are the
// lowest (or highest), either may come back.
// Precondition: values is not empty and holds no NaN.
//   ValueRangeOf({3, -1, 2}) == {-1, 3}
ValueRange ValueRangeOf(std::span<const double> values);

// The same by a plain loop of std::min and std::max.
ValueRange PlainValueRangeOf(std::span<const double> values);

}  // namespace chart

#include "chart/core/value_range.h"

#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace chart {

ValueRange ValueRangeOf(std::span<const double> values) {
  assert(!values.empty());
  const double* v = values.data();
  const std::size_t n = values.size();
  __m128d low_a = _mm_set1_pd(v[0]);
  __m128d low_b = low_a;
  __m128d high_a = low_a;
  __m128d high_b = low_a;
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128d a = _mm_loadu_pd(v + i);
    const __m128d b = _mm_loadu_pd(v + i + 2);
    low_a = _mm_min_pd(low_a, a);
    low_b = _mm_min_pd(low_b, b);
    high_a = _mm_max_pd(high_a, a);
    high_b = _mm_max_pd(high_b, b);
  }
  for (; i < n; ++i) {
    const __m128d a = _mm_set1_pd(v[i]);
    low_a = _mm_min_pd(low_a, a);
    high_a = _mm_max_pd(high_a, a);
  }
  const __m128d low = _mm_min_pd(low_a, low_b);
  const __m128d high = _mm_max_pd(high_a, high_b);
  return {std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low))),
          std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)))};
}

ValueRange PlainValueRangeOf(std::span<const double> values) {
  assert(!values.empty());
  ValueRange range{values[0], values[0]};
  for (const double v : values) {
    range.lowest = std::min(range.lowest, v);
    range.highest = std::max(range.highest, v);
  }
  return range;
}

}  // namespace chart

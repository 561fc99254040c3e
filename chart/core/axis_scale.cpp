#include "chart/core/axis_scale.h"

#include <cassert>
#include <cmath>

#include "chart/core/axis_ranges.h"

namespace chart {

double NiceStepAtLeast(double min_step) {
  assert(min_step > 0);
  if (!(min_step <= kLargestNiceStep)) return HUGE_VAL;
  double magnitude = std::pow(10.0, std::floor(std::log10(min_step)));
  // log10 may land one decade off near exact powers of ten.
  if (magnitude > min_step) magnitude /= 10;
  if (magnitude * 10 <= min_step) magnitude *= 10;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= min_step) return factor * magnitude;
  }
  return 10 * magnitude;
}

// 1.5 * step lies strictly between step and the nice step after it.
double NextNiceStep(double step) { return NiceStepAtLeast(step * 1.5); }

std::vector<double> AxisTickValues(double min, double max, double step) {
  assert(std::isfinite(min) && std::isfinite(max) && min <= max && !(step < 0));
  if (min == max) return {min};
  if (!std::isfinite(step)) return {};
  const long double tolerance = static_cast<long double>(step) * 1e-6L;
  const long double first = std::ceil((min - tolerance) / step);
  const long double last = std::floor((max + tolerance) / step);
  if (!(last - first < kMaxTicks)) return {};
  std::vector<double> ticks;
  // Counted, so that multiples beyond 2^64 steps (where k + 1 == k) still end.
  const auto count = static_cast<int>(last - first) + 1;
  for (int i = 0; i < count; ++i) {
    const long double value = (first + i) * step;
    // A multiple within the tolerance above DBL_MAX is DBL_MAX.
    ticks.push_back(std::fabs(value) < tolerance ? 0.0 : ClampToDoubleRange(value));
  }
  return ticks;
}

}  // namespace chart

#include "chart/axis_scale.h"

#include <cmath>

namespace chart {

double NiceStepAtLeast(double min_step) {
  double magnitude = std::pow(10.0, std::floor(std::log10(min_step)));
  // log10 may land one decade off near exact powers of ten.
  if (magnitude > min_step) magnitude /= 10;
  if (magnitude * 10 <= min_step) magnitude *= 10;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= min_step) return factor * magnitude;
  }
  return 10 * magnitude;
}

double NextNiceStep(double step) { return NiceStepAtLeast(step * 1.5); }

std::vector<double> AxisTickValues(double min, double max, double step) {
  if (min == max) return {min};
  const long double tolerance = static_cast<long double>(step) * 1e-6L;
  const long double first = std::ceil((min - tolerance) / step);
  const long double last = std::floor((max + tolerance) / step);
  if (!(last - first < kMaxTicks)) return {};
  std::vector<double> ticks;
  // Counted, so that multiples beyond 2^64 steps (where k + 1 == k) still end.
  const auto count = static_cast<int>(last - first) + 1;
  for (int i = 0; i < count; ++i) {
    const long double value = (first + i) * step;
    ticks.push_back(std::fabs(value) < tolerance ? 0.0 : static_cast<double>(value));
  }
  return ticks;
}

}  // namespace chart

// The median time of a piece of work run again and again, for the small
// benchmark harnesses that print tables (export_bench, analysis_bench).
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

// The median of `repetitions` runs of `work`, in milliseconds of the steady
// clock. Precondition: repetitions >= 1.
inline double MedianMs(int repetitions, const std::function<void()>& work) {
  std::vector<double> times;
  for (int r = 0; r < repetitions; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench

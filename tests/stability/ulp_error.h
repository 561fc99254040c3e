// How far a double lies from an exact value, in units of the last place of a
// double there, and the largest such error per figure over a table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace stability_test {

// |got − exact| in ulps of a double at `exact` (2^-1074 in the subnormal
// range). The difference is taken in extended, exact to far below an ulp.
inline double UlpError(double got, long double exact) {
  if (exact == 0) return std::fabs(got) / 0x1p-1074;
  int e = 0;
  std::frexp(exact, &e);  // exact = m·2^e, 0.5 <= |m| < 1
  const long double ulp = std::ldexp(1.0L, std::max(e - 53, -1074));
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// The largest error seen for each figure, printed as a table at the end.
class UlpTally {
 public:
  void Add(const std::string& figure, double ulps) {
    double& worst = worst_[figure];
    worst = std::max(worst, ulps);
  }
  double Worst(const std::string& figure) const {
    const auto it = worst_.find(figure);
    return it == worst_.end() ? 0 : it->second;
  }
  void Print(const char* title) const {
    std::printf("%s\n", title);
    for (const auto& [figure, ulps] : worst_)
      std::printf("  %-18s %.6f ulp\n", figure.c_str(), ulps);
  }

 private:
  std::map<std::string, double> worst_;
};

}  // namespace stability_test

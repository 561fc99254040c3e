// The linear mapping between axis values and pixel positions: no painting,
// no state beyond the two ranges. Axes, curves, zoom and scroll all use it.
//
//   ScaleMap m(0, 225, 400, 40);   // values 0 ... 225 on pixel rows 400 ... 40
//   m.Transform(225) == 40; m.InvTransformExtended(400) == 0
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

#include "chart/core/axis_ranges.h"

namespace chart {

// Pixel positions beyond this are clamped; far enough out that a clamped
// point never changes what is drawn inside the chart.
inline constexpr std::int64_t kPixelLimit = std::int64_t{1} << 24;

// The arithmetic is done in extended precision, whose exponent range holds
// the difference of any two doubles and the ratio of any two such
// differences: value ranges near the double limits cannot overflow, and a
// value far outside a tiny range cannot make the ratio infinite.
class ScaleMap {
 public:
  ScaleMap() = default;
  // Values s1 ... s2 onto pixels p1 ... p2. s1 == s2 (a range of one value,
  // e.g. an empty chart's 0 ... 0) puts every value in the middle.
  // Precondition: all four finite.
  ScaleMap(double s1, double s2, double p1, double p2) : s1_(s1), s2_(s2), p1_(p1), p2_(p2) {
    assert(std::isfinite(s1) && std::isfinite(s2) && std::isfinite(p1) && std::isfinite(p2));
  }

  double s1() const { return s1_; }
  double s2() const { return s2_; }
  double p1() const { return p1_; }
  double p2() const { return p2_; }
  bool IsDegenerate() const { return s1_ == s2_; }

  // The pixel position of a finite value, limited to the double range (a
  // value far outside a tiny range lies further out than any double).
  double Transform(double value) const {
    if (IsDegenerate()) return (p1_ + p2_) / 2;
    const long double t =
        (static_cast<long double>(value) - s1_) / (static_cast<long double>(s2_) - s1_);
    return ClampToDoubleRange(p1_ + t * (static_cast<long double>(p2_) - p1_));
  }
  // The value at a pixel position, not rounded to double: beyond +-DBL_MAX
  // for a position far outside a range near the limits. s1 for a
  // degenerate range.
  long double InvTransformExtended(double pixel) const {
    if (IsDegenerate() || p1_ == p2_) return s1_;
    const long double t =
        (static_cast<long double>(pixel) - p1_) / (static_cast<long double>(p2_) - p1_);
    return s1_ + t * (static_cast<long double>(s2_) - s1_);
  }
  // The value distance between two pixel positions (the value at `to` minus
  // the value at `from`), unrounded; 0 for a degenerate range.
  long double ValueDistance(double from, double to) const {
    if (IsDegenerate() || p1_ == p2_) return 0;
    return (static_cast<long double>(to) - from) / (static_cast<long double>(p2_) - p1_) *
           (static_cast<long double>(s2_) - s1_);
  }
  // Transform rounded to the nearest whole pixel (halves away from zero),
  // clamped to +-kPixelLimit.
  std::int64_t Pixel(double value) const { return RoundPixel(Transform(value)); }

  static std::int64_t RoundPixel(double p) {
    const double limit = static_cast<double>(kPixelLimit);
    if (!(p > -limit)) return -kPixelLimit;
    if (!(p < limit)) return kPixelLimit;
    return std::llround(p);
  }

 private:
  double s1_ = 0;
  double s2_ = 0;
  double p1_ = 0;
  double p2_ = 0;
};

}  // namespace chart

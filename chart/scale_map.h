// The linear mapping between axis values and pixel positions: no painting,
// no state beyond the two ranges. Axes, curves, zoom and scroll all use it.
//
//   ScaleMap m(0, 225, 400, 40);   // values 0 ... 225 on pixel rows 400 ... 40
//   m.Transform(225) == 40; m.InvTransform(400) == 0
#pragma once

#include <cmath>
#include <cstdint>

namespace chart {

// Pixel positions beyond this are clamped; far enough out that a clamped
// point never changes what is drawn inside the chart.
inline constexpr std::int64_t kPixelLimit = std::int64_t{1} << 24;

class ScaleMap {
 public:
  ScaleMap() = default;
  // Values s1 ... s2 onto pixels p1 ... p2. s1 == s2 (a range of one value,
  // e.g. an empty chart's 0 ... 0) puts every value in the middle.
  ScaleMap(double s1, double s2, double p1, double p2) : s1_(s1), s2_(s2), p1_(p1), p2_(p2) {}

  double s1() const { return s1_; }
  double s2() const { return s2_; }
  double p1() const { return p1_; }
  double p2() const { return p2_; }
  bool IsDegenerate() const { return s1_ == s2_; }

  // Extended precision, so that value ranges near the double limits cannot
  // overflow the difference.
  double Transform(double value) const {
    if (IsDegenerate()) return (p1_ + p2_) / 2;
    const long double t =
        (static_cast<long double>(value) - s1_) / (static_cast<long double>(s2_) - s1_);
    return static_cast<double>(p1_ + t * (static_cast<long double>(p2_) - p1_));
  }
  // The value at a pixel position; s1 for a degenerate range.
  double InvTransform(double pixel) const {
    if (IsDegenerate() || p1_ == p2_) return s1_;
    const long double t =
        (static_cast<long double>(pixel) - p1_) / (static_cast<long double>(p2_) - p1_);
    return static_cast<double>(s1_ + t * (static_cast<long double>(s2_) - s1_));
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

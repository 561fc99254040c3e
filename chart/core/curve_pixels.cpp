#include "chart/core/curve_pixels.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "chart/core/value_range.h"

namespace chart {

namespace {

class PolylineBuilder {
 public:
  explicit PolylineBuilder(std::vector<PixelPoint>& out) : out_(out) {}
  void Add(PixelPoint p) {
    if (out_.empty() || out_.back() != p) out_.push_back(p);
  }

 private:
  std::vector<PixelPoint>& out_;
};

}  // namespace

std::vector<PixelPoint> CurvePixels(std::span<const double> xs, std::span<const double> ys,
                                    const ScaleMap& x_map, const ScaleMap& y_map,
                                    std::int64_t first_column, std::int64_t last_column,
                                    int pen_width, bool filter) {
  assert(xs.size() == ys.size() && pen_width >= 1);
  assert(x_map.s1() <= x_map.s2() && x_map.p1() <= x_map.p2());
  assert(std::is_sorted(xs.begin(), xs.end()));
  std::vector<PixelPoint> out;
  PolylineBuilder polyline(out);
  const std::size_t n = xs.size();
  if (!filter) {
    for (std::size_t i = 0; i < n; ++i) polyline.Add({x_map.Pixel(xs[i]), y_map.Pixel(ys[i])});
    return out;
  }

  const std::int64_t low_key = first_column - pen_width - 1;
  const std::int64_t high_key = last_column + pen_width + 1;
  // The column of a point; every column beyond the pen's reach on either side
  // shares one key. Ascending in i, so a column's points are contiguous.
  const auto key = [&](std::size_t i) { return std::clamp(x_map.Pixel(xs[i]), low_key, high_key); };

  for (std::size_t begin = 0; begin < n;) {
    const std::int64_t column = key(begin);
    // Galloping search for the first point of the next column: a column
    // costs a few mappings, not one per point.
    std::size_t lo = begin;
    std::size_t hi = begin + 1;
    std::size_t step = 1;
    while (hi < n && key(hi) <= column) {
      lo = hi;
      step *= 2;
      hi = lo + step;
    }
    hi = std::min(hi, n);
    while (hi - lo > 1) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (key(mid) <= column) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    const std::size_t end = hi;
    const std::size_t last = end - 1;

    if (column != low_key && column != high_key) {
      // Inside: every point of the column has the pixel x `column`; only the
      // extreme values matter, found without mapping each point.
      const ValueRange range = ValueRangeOf(ys.subspan(begin, end - begin));
      polyline.Add({column, y_map.Pixel(ys[begin])});
      polyline.Add({column, y_map.Pixel(range.lowest)});
      polyline.Add({column, y_map.Pixel(range.highest)});
      polyline.Add({column, y_map.Pixel(ys[last])});
    } else {
      // Outside: the points keep their own pixels; the strokes between them
      // stay outside, whatever their order.
      std::size_t lowest = begin;
      std::size_t highest = begin;
      for (std::size_t i = begin + 1; i < end; ++i) {
        if (ys[i] < ys[lowest]) lowest = i;
        if (ys[i] > ys[highest]) highest = i;
      }
      std::array<std::size_t, 4> kept = {begin, lowest, highest, last};
      std::sort(kept.begin(), kept.end());
      for (std::size_t i : kept) polyline.Add({x_map.Pixel(xs[i]), y_map.Pixel(ys[i])});
    }
    begin = end;
  }
  return out;
}

}  // namespace chart

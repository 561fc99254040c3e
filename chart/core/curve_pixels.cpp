#include "chart/core/curve_pixels.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "chart/core/value_range.h"

namespace chart {

namespace {

// Adds points to a polyline, skipping a point equal to the one before it.
template <typename Point>
class PolylineBuilder {
 public:
  explicit PolylineBuilder(std::vector<Point>& out) : out_(out) {}
  void Add(Point p) {
    if (out_.empty() || out_.back() != p) out_.push_back(p);
  }

 private:
  std::vector<Point>& out_;
};

// Calls visit(column, begin, end) for each run begin ... end - 1 of points
// in one pixel column, left to right, where the column is the point's
// pixel x, and low_key or high_key for every column left of first_column -
// pen_width or right of last_column + pen_width.
template <typename Visit>
void ForEachColumn(std::span<const double> xs, const ScaleMap& x_map, std::int64_t low_key,
                   std::int64_t high_key, Visit visit) {
  // The column of a point; every column beyond the pen's reach on either side
  // shares one key. Ascending in i, so a column's points are contiguous.
  const auto key = [&](std::size_t i) { return std::clamp(x_map.Pixel(xs[i]), low_key, high_key); };
  const std::size_t n = xs.size();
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
    visit(column, begin, hi);
    begin = hi;
  }
}

// The points of begin ... end - 1 the filter keeps, in stored order: the
// first, the first lowest, the first highest and the last.
std::array<std::size_t, 4> KeptPoints(std::span<const double> ys, std::size_t begin,
                                      std::size_t end) {
  const std::span<const double> column = ys.subspan(begin, end - begin);
  const ValueRange range = ValueRangeOf(column);
  const auto first = [&](double value) {
    return begin + static_cast<std::size_t>(std::find(column.begin(), column.end(), value) -
                                            column.begin());
  };
  std::array<std::size_t, 4> kept = {begin, first(range.lowest), first(range.highest), end - 1};
  std::sort(kept.begin(), kept.end());
  return kept;
}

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
  if (!filter) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      polyline.Add({x_map.Pixel(xs[i]), y_map.Pixel(ys[i])});
    }
    return out;
  }
  const std::int64_t low_key = first_column - pen_width - 1;
  const std::int64_t high_key = last_column + pen_width + 1;
  ForEachColumn(xs, x_map, low_key, high_key,
                [&](std::int64_t column, std::size_t begin, std::size_t end) {
                  if (column != low_key && column != high_key) {
                    // Inside: every point of the column has the pixel x
                    // `column`; only the extreme values matter, found
                    // without mapping each point.
                    const ValueRange range = ValueRangeOf(ys.subspan(begin, end - begin));
                    polyline.Add({column, y_map.Pixel(ys[begin])});
                    polyline.Add({column, y_map.Pixel(range.lowest)});
                    polyline.Add({column, y_map.Pixel(range.highest)});
                    polyline.Add({column, y_map.Pixel(ys[end - 1])});
                  } else {
                    // Outside: the points keep their own pixels; the strokes
                    // between them stay outside, whatever their order.
                    for (std::size_t i : KeptPoints(ys, begin, end)) {
                      polyline.Add({x_map.Pixel(xs[i]), y_map.Pixel(ys[i])});
                    }
                  }
                });
  return out;
}

std::vector<PointF> CurvePoints(std::span<const double> xs, std::span<const double> ys,
                                const ScaleMap& x_map, const ScaleMap& y_map,
                                std::int64_t first_column, std::int64_t last_column,
                                int pen_width) {
  assert(xs.size() == ys.size() && pen_width >= 1);
  assert(x_map.s1() <= x_map.s2() && x_map.p1() <= x_map.p2());
  assert(std::is_sorted(xs.begin(), xs.end()));
  std::vector<PointF> out;
  PolylineBuilder polyline(out);
  ForEachColumn(xs, x_map, first_column - pen_width - 1, last_column + pen_width + 1,
                [&](std::int64_t /*column*/, std::size_t begin, std::size_t end) {
                  for (std::size_t i : KeptPoints(ys, begin, end)) {
                    polyline.Add({x_map.Transform(xs[i]), y_map.Transform(ys[i])});
                  }
                });
  return out;
}

}  // namespace chart

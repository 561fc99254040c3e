#include "chart/core/series.h"

#include <algorithm>

namespace chart {

namespace {

// Growth by 1/16 keeps appends amortised O(1) while the spare room stays
// below one point in sixteen (16 bytes a point become at most 17).
std::size_t GrownCapacity(std::size_t capacity, std::size_t needed) {
  return std::max({needed, capacity + capacity / 16, std::size_t{16}});
}

}  // namespace

void Series::AddPoints(std::span<const SeriesPoint> points) {
  if (points.empty()) return;
  // One after another, each point goes after every earlier point with an
  // equal or smaller x (the ordering rule): the result is the stable sort by x of the stored
  // points followed by the new ones. The stored points are sorted already,
  // so a stable merge gives it.
  std::vector<SeriesPoint> sorted;
  const auto by_x = [](const SeriesPoint& a, const SeriesPoint& b) { return a.x < b.x; };
  if (!std::is_sorted(points.begin(), points.end(), by_x)) {
    sorted.assign(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(), by_x);
    points = sorted;
  }

  const std::size_t old_count = x_.size();
  for (const SeriesPoint& p : points) NoteY(p.y);
  const std::size_t new_count = old_count + points.size();

  // Each new point goes after the stored points with x <= its x, that is at
  // the upper bound of its x among them (the stored x values ascend). The
  // stored points between two such bounds move as one block.
  const auto upper_bound = [this](std::size_t end, double x) {
    return static_cast<std::size_t>(
        std::upper_bound(x_.begin(), x_.begin() + static_cast<std::ptrdiff_t>(end), x) -
        x_.begin());
  };
  const auto at = [](std::vector<double>& v, std::size_t i) {
    return v.begin() + static_cast<std::ptrdiff_t>(i);
  };
  if (x_.capacity() < new_count) {
    // Growing anyway: merge forwards into the new buffers.
    std::vector<double> x;
    std::vector<double> y;
    const std::size_t capacity = GrownCapacity(x_.capacity(), new_count);
    x.reserve(capacity);
    y.reserve(capacity);
    std::size_t i = 0;  // stored points before i are copied
    for (std::size_t j = 0; j < points.size(); ++j) {
      const std::size_t bound = std::max(i, upper_bound(old_count, points[j].x));
      x.insert(x.end(), at(x_, i), at(x_, bound));
      y.insert(y.end(), at(y_, i), at(y_, bound));
      x.push_back(points[j].x);
      y.push_back(points[j].y);
      i = bound;
    }
    x.insert(x.end(), at(x_, i), x_.end());
    y.insert(y.end(), at(y_, i), y_.end());
    x_.swap(x);
    y_.swap(y);
  } else {
    // Merge backwards in place: the block after the j-th new point moves up
    // by j + 1 positions.
    x_.resize(new_count);
    y_.resize(new_count);
    std::size_t end = old_count;  // stored points before end are not moved yet
    for (std::size_t j = points.size(); j-- > 0;) {
      const std::size_t bound = upper_bound(end, points[j].x);
      std::copy_backward(at(x_, bound), at(x_, end), at(x_, end + j + 1));
      std::copy_backward(at(y_, bound), at(y_, end), at(y_, end + j + 1));
      x_[bound + j] = points[j].x;
      y_[bound + j] = points[j].y;
      end = bound;
    }
  }
}

std::size_t Series::HeapBytes() const { return (x_.capacity() + y_.capacity()) * sizeof(double); }

void Series::NoteY(double y) {
  if (!has_y_range_ || y < min_y_) min_y_ = y;
  if (!has_y_range_ || y > max_y_) max_y_ = y;
  has_y_range_ = true;
}

}  // namespace chart

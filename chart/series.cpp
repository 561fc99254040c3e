#include "chart/series.h"

#include <algorithm>

namespace chart {

namespace {

// Growth by 1/16 keeps appends amortised O(1) while the spare room stays
// below one point in sixteen (16 bytes a point become at most 17).
std::size_t GrownCapacity(std::size_t capacity, std::size_t needed) {
  return std::max({needed, capacity + capacity / 16, std::size_t{16}});
}

}  // namespace

std::size_t Series::AddPoint(double x, double y) {
  std::size_t pos = x_.size();
  // The scan stops at the first stored x (from the end) that is <= x.
  while (pos > 0 && x_[pos - 1] > x) --pos;
  Reserve(x_.size() + 1);
  const auto at = static_cast<std::ptrdiff_t>(pos);
  x_.insert(x_.begin() + at, x);
  y_.insert(y_.begin() + at, y);
  colors_.Insert(pos, kClDefault);
  labels_.Insert(pos, std::u16string());
  NoteY(y);
  return pos;
}

void Series::AddPoints(std::span<const SeriesPoint> points) {
  if (points.empty()) return;
  // One after another, each point goes after every earlier point with an
  // equal or smaller x: the result is the stable sort by x of the stored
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
  // Final positions of the new points, for the colour and label columns.
  std::vector<std::size_t> positions(points.size());

  if (x_.capacity() < new_count) {
    // Growing anyway: merge forwards into the new buffers.
    std::vector<double> x;
    std::vector<double> y;
    const std::size_t capacity = GrownCapacity(x_.capacity(), new_count);
    x.reserve(capacity);
    y.reserve(capacity);
    std::size_t i = 0;
    for (std::size_t j = 0; j < points.size(); ++j) {
      // Stored points with x <= the new x come first.
      while (i < old_count && x_[i] <= points[j].x) {
        x.push_back(x_[i]);
        y.push_back(y_[i]);
        ++i;
      }
      positions[j] = x.size();
      x.push_back(points[j].x);
      y.push_back(points[j].y);
    }
    x.insert(x.end(), x_.begin() + static_cast<std::ptrdiff_t>(i), x_.end());
    y.insert(y.end(), y_.begin() + static_cast<std::ptrdiff_t>(i), y_.end());
    x_.swap(x);
    y_.swap(y);
  } else {
    // Merge backwards in place: stored points with a greater x move up.
    x_.resize(new_count);
    y_.resize(new_count);
    std::size_t i = old_count;
    std::size_t k = new_count;
    for (std::size_t j = points.size(); j-- > 0;) {
      while (i > 0 && x_[i - 1] > points[j].x) {
        --i;
        --k;
        x_[k] = x_[i];
        y_[k] = y_[i];
      }
      --k;
      x_[k] = points[j].x;
      y_[k] = points[j].y;
      positions[j] = k;
    }
  }
  colors_.InsertDefaultsAt(positions);
  labels_.InsertDefaultsAt(positions);
}

std::size_t Series::HeapBytes() const {
  return (x_.capacity() + y_.capacity()) * sizeof(double) + colors_.HeapBytes() +
         labels_.HeapBytes();
}

void Series::NoteY(double y) {
  if (!has_y_range_ || y < min_y_) min_y_ = y;
  if (!has_y_range_ || y > max_y_) max_y_ = y;
  has_y_range_ = true;
}

void Series::Reserve(std::size_t count) {
  if (x_.capacity() >= count) return;
  const std::size_t capacity = GrownCapacity(x_.capacity(), count);
  x_.reserve(capacity);
  y_.reserve(capacity);
}

}  // namespace chart

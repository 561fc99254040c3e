// The points of one chart series: two parallel sequences of equal length
// (X values, Y values), kept in ascending x order by the ordering rule.
//
// Ordering rule: each new point goes after every stored point whose x is
// not above its x, so a new point lands after all stored points with an
// equal x, and points of equal x stay in the order they came. Comparisons
// are numeric, so -0.0 and +0.0 count as equal. NaN is never stored by the
// program (the plot command produces finite values only).
//
// Memory: X and Y take 16 bytes a point; the vectors grow by 1/16 of their
// size, so the average stays within 17 bytes a point.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace chart {

struct SeriesPoint {
  double x;
  double y;
};

class Series {
 public:
  Series() = default;

  std::size_t Count() const { return x_.size(); }
  double X(std::size_t i) const { return x_[i]; }
  double Y(std::size_t i) const { return y_[i]; }
  std::span<const double> XValues() const { return x_; }
  std::span<const double> YValues() const { return y_; }

  // Stores `points` by the ordering rule, each in turn, in
  // O(Count() + points.size()) when their x values ascend (equal x allowed);
  // other batches are sorted stably first.
  //   X 1, 2, 2, 3: {2, y} goes to position 3, {0.5, y} to 0, {3, y} to 4
  void AddPoints(std::span<const SeriesPoint> points);

  // Heap bytes held for the points (both sequences). The program never
  // asks; the memory figures do: the series test holds the 17 bytes a point
  // with it, chart_bench and the memory test print it. The allocator's own
  // figures cannot tell the series' share from the rest, and mean nothing
  // under the sanitizers, where the series test runs too.
  std::size_t HeapBytes() const;

  // Smallest and largest stored values, kept up to date by every insertion
  // so that the automatic axis ranges need no scan. Precondition: Count() > 0.
  double MinX() const {
    assert(Count() > 0);
    return x_.front();
  }
  double MaxX() const {
    assert(Count() > 0);
    return x_.back();
  }
  double MinY() const {
    assert(Count() > 0);
    return min_y_;
  }
  double MaxY() const {
    assert(Count() > 0);
    return max_y_;
  }

 private:
  void NoteY(double y);

  std::vector<double> x_;
  std::vector<double> y_;
  bool has_y_range_ = false;
  double min_y_ = 0;
  double max_y_ = 0;
};

}  // namespace chart

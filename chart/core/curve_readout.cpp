#include "chart/core/curve_readout.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "calc/number_formatter.h"
#include "calc/utf16.h"
#include "chart/core/axis_ranges.h"
#include "chart/core/chart_config.h"
#include "chart/core/russian_plural.h"
#include "stability/curve_reading.h"

namespace chart {

namespace {

struct Candidate {
  double distance;
  StoredPointRef point;
};

// Whether `a` wins over `b`: nearer, or as near and drawn later.
bool Beats(const Candidate& a, const Candidate& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.point.series != b.point.series) return a.point.series > b.point.series;
  return a.point.index > b.point.index;
}

struct Neighbours {
  double above;  // the smallest value >= at_least, +infinity when none
  double below;  // the largest value <= at_most, -infinity when none
};

// One pass over an angle's values, one per plot click. A plain loop: SSE2
// pairs made no difference a user could feel (bench/chart_bench, a mouse
// move over the plot with its read-out, medians of three runs: 32 to 35 us
// at 1, 100 and 1,000 plots either way, 51 against 56 us at 10,000).
Neighbours NeighbourValues(std::span<const double> values, double at_least, double at_most) {
  Neighbours neighbours{HUGE_VAL, -HUGE_VAL};
  for (const double v : values) {
    if (v >= at_least && v < neighbours.above) neighbours.above = v;
    if (v <= at_most && v > neighbours.below) neighbours.below = v;
  }
  return neighbours;
}

// The search, series by series; keeps the best candidate of all series so
// far.
class NearestSearch {
 public:
  NearestSearch(const ScaleMap& x_map, const ScaleMap& y_map, const PixelBounds& plot,
                PixelPosition pointer, double radius)
      : x_map_(x_map),
        y_map_(y_map),
        plot_(plot),
        pointer_(pointer),
        radius_(radius),
        // A map without extent puts every value on one row: every value of
        // an angle is as near as any other.
        flat_y_(y_map.IsDegenerate() || y_map.p1() == y_map.p2()) {
    // The doubles next to the value at the pointer's row, so that the scans
    // of an angle's values compare doubles only.
    const long double value = y_map.InvTransformExtended(pointer.y);
    if (value > kDoubleMax) {
      at_most_ = DBL_MAX;
      at_least_ = HUGE_VAL;
    } else if (value < -kDoubleMax) {
      at_most_ = -HUGE_VAL;
      at_least_ = -DBL_MAX;
    } else {
      const auto nearest = static_cast<double>(value);
      at_most_ = nearest <= value ? nearest : std::nextafter(nearest, -HUGE_VAL);
      at_least_ = nearest >= value ? nearest : std::nextafter(nearest, HUGE_VAL);
    }
  }

  void Search(const Series& series, int series_index) {
    const std::span<const double> xs = series.XValues();
    const std::size_t n = xs.size();
    // The first point mapped at or right of the pointer; the mapping is
    // monotonic, so the x order is the column order.
    const std::size_t middle = static_cast<std::size_t>(
        std::partition_point(xs.begin(), xs.end(),
                             [&](double x) { return x_map_.Transform(x) < pointer_.x; }) -
        xs.begin());

    // Rightwards, one angle at a time.
    for (std::size_t begin = middle; begin < n;) {
      const double column = x_map_.Transform(xs[begin]);
      if (column - pointer_.x > Reach()) break;
      const std::int64_t pixel = ScaleMap::RoundPixel(column);
      if (pixel > plot_.right) break;
      const auto end = static_cast<std::size_t>(
          std::upper_bound(xs.begin() + static_cast<std::ptrdiff_t>(begin), xs.end(), xs[begin]) -
          xs.begin());
      if (pixel >= plot_.left) ScanAngle(series, series_index, begin, end, column);
      begin = end;
    }
    // Leftwards.
    for (std::size_t end = middle; end > 0;) {
      const double column = x_map_.Transform(xs[end - 1]);
      if (pointer_.x - column > Reach()) break;
      const std::int64_t pixel = ScaleMap::RoundPixel(column);
      if (pixel < plot_.left) break;
      const auto begin = static_cast<std::size_t>(
          std::lower_bound(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(end), xs[end - 1]) -
          xs.begin());
      if (pixel <= plot_.right) ScanAngle(series, series_index, begin, end, column);
      end = begin;
    }
  }

  std::optional<StoredPointRef> Result() const {
    if (!found_) return std::nullopt;
    return best_.point;
  }

 private:
  // How far horizontally an angle may lie and still hold a winner.
  double Reach() const { return found_ ? best_.distance : radius_; }

  // The points begin ... end - 1 of one angle, mapped to the column `column`.
  void ScanAngle(const Series& series, int series_index, std::size_t begin, std::size_t end,
                 double column) {
    if (flat_y_) {
      if (const auto d = Distance(column, y_map_.Transform(series.Y(end - 1)))) {
        Consider({*d, {series_index, end - 1}});
      }
      return;
    }
    // The nearest value at or above the pointer's value and the nearest at
    // or below it: every other value maps further out on its side.
    const std::span<const double> ys = series.YValues().subspan(begin, end - begin);
    const Neighbours neighbours = NeighbourValues(ys, at_least_, at_most_);
    if (neighbours.above != HUGE_VAL) {
      ConsiderValue(ys, series_index, begin, neighbours.above, column);
    }
    if (neighbours.below != -HUGE_VAL && neighbours.below != neighbours.above) {
      ConsiderValue(ys, series_index, begin, neighbours.below, column);
    }
  }

  // `value` of the angle's values `ys` (the points from `begin` on), as the
  // last point that holds it: of equal values that one is drawn over the
  // others. Looked up only for a value that can win, as it costs a scan.
  void ConsiderValue(std::span<const double> ys, int series_index, std::size_t begin, double value,
                     double column) {
    const auto d = Distance(column, y_map_.Transform(value));
    if (!d) return;
    std::size_t i = ys.size() - 1;
    while (ys[i] != value) --i;
    Consider({*d, {series_index, begin + i}});
  }

  // The distance to the pointer of a point at (column, row) that is drawn in
  // the plot and near enough to compete; none for any other.
  std::optional<double> Distance(double column, double row) const {
    const std::int64_t pixel = ScaleMap::RoundPixel(row);
    if (pixel < plot_.top || pixel > plot_.bottom) return std::nullopt;
    const double d = std::hypot(column - pointer_.x, row - pointer_.y);
    if (!(d <= Reach())) return std::nullopt;
    return d;
  }

  void Consider(const Candidate& candidate) {
    if (!found_ || Beats(candidate, best_)) {
      best_ = candidate;
      found_ = true;
    }
  }

  const ScaleMap& x_map_;
  const ScaleMap& y_map_;
  PixelBounds plot_;
  PixelPosition pointer_;
  double radius_;
  bool flat_y_;
  double at_most_ = 0;   // the largest double <= the value at the pointer's row
  double at_least_ = 0;  // the smallest double >= it
  bool found_ = false;
  Candidate best_{0, {}};
};

}  // namespace

std::optional<StoredPointRef> NearestStoredPoint(const ChartModel& model, const ScaleMap& x_map,
                                                 const ScaleMap& y_map, const PixelBounds& plot,
                                                 PixelPosition pointer, double radius) {
  assert(x_map.s1() <= x_map.s2() && x_map.p1() <= x_map.p2());
  assert(radius >= 0);
  // Inside the plot, the points of one angle that are drawn in it are those
  // from the pointer's row outwards up to an edge, so the nearest one on
  // each side of the pointer is the only one to try. Outside it, that no
  // longer holds, and nothing is read out there anyway.
  if (!(pointer.x >= static_cast<double>(plot.left) &&
        pointer.x <= static_cast<double>(plot.right) &&
        pointer.y >= static_cast<double>(plot.top) &&
        pointer.y <= static_cast<double>(plot.bottom))) {
    return std::nullopt;
  }
  NearestSearch search(x_map, y_map, plot, pointer, radius);
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) search.Search(model.SeriesAt(s), s);
  return search.Result();
}

ValuesAtAngle ValuesAt(const Series& series, double x) {
  const std::span<const double> xs = series.XValues();
  const auto [first, last] = std::equal_range(xs.begin(), xs.end(), x);
  if (first == last) return {};
  const std::span<const double> ys = series.YValues().subspan(
      static_cast<std::size_t>(first - xs.begin()), static_cast<std::size_t>(last - first));
  const auto [lowest, highest] = std::minmax_element(ys.begin(), ys.end());
  return {ys.size(), *lowest, *highest};
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

std::u16string ReadoutText(const ChartModel& model, StoredPointRef point, double level) {
  const Series& series = model.SeriesAt(point.series);
  assert(point.index < series.Count());
  const calc::NumberSeparators& separators = model.Separators();
  const double x = series.X(point.index);
  const double y = series.Y(point.index);

  std::u16string text(kSeriesStyles[static_cast<std::size_t>(point.series)].readout_name);
  if (point.series == kReferenceSeries) {
    text += u' ';
    calc::AppendNumber(text, kReferenceLevel, separators);
  }
  text += u"\nx = ";
  calc::AppendNumber(text, x, separators);
  text += u" рад";
  const double degrees = Degrees(x);
  if (std::isfinite(degrees)) {
    text += u" = ";
    calc::AppendNumber(text, degrees, separators);
    text += u"°";
  }
  text += u"\ny = ";
  calc::AppendNumber(text, y, separators);

  const std::size_t plot = point.series == kCurveSeries ? model.PlotOfCurvePoint(point.index) : 0;
  if (plot != 0) {
    const double amplitude = model.Plots()[plot - 1].Amplitude();
    text += u"\nкривая ";
    calc::AppendAscii(text, std::to_string(plot));
    text += u" из ";
    calc::AppendAscii(text, std::to_string(model.Plots().size()));
    text += u", Pmax = ";
    calc::AppendNumber(text, amplitude, separators);
    text += u"\nP − Pт = ";
    calc::AppendNumber(text, y - level, separators);
    const double slope = stability::SlopeAt(amplitude, x);
    text += u"\ndP/dδ = ";
    calc::AppendNumber(text, slope, separators);
    text += slope > 0 ? u", устойчивая ветвь" : slope < 0 ? u", неустойчивая ветвь" : u", вершина";
  }

  const ValuesAtAngle values = ValuesAt(series, x);
  if (values.count > 1) {
    text += u"\n";
    calc::AppendAscii(text, std::to_string(values.count));
    text += u' ';
    text += RussianPlural(values.count, u"значение", u"значения", u"значений");
    if (values.lowest == values.highest) {
      text += u", все ";
      calc::AppendNumber(text, values.lowest, separators);
    } else {
      text += u" от ";
      calc::AppendNumber(text, values.lowest, separators);
      text += u" до ";
      calc::AppendNumber(text, values.highest, separators);
    }
  }
  return text;
}

}  // namespace chart

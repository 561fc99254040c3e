// The chart's read-out of the curve: which stored point lies nearest to the
// pointer, and the text that tells its series, angle and value. Plain C++:
// the widget hands in the layout's value mappings, its plot rectangle and
// the pointer, all in the layout's pixels, and shows the text.
//
//   P·sin x
//   x = 1.5707963267949 рад = 90°
//   y = 225
//   3 значения от 112.5 до 300
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "chart/core/chart_model.h"
#include "chart/core/scale_map.h"
#include "chart/core/series.h"

namespace chart {

// How far from the pointer a point may lie and still be read out, in
// designed pixels: the caller passes it in the layout's pixels, times the
// device pixel ratio.
inline constexpr double kReadoutRadius = 16;

// A rectangle of whole pixels, both bounds included on each axis (the
// left() ... right() and top() ... bottom() of a QRect).
struct PixelBounds {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
};

// A pointer position in the same pixels as the maps, fractions allowed.
struct PixelPosition {
  double x = 0;
  double y = 0;
};

// One stored point: its series (0 or 1) and its position in that series.
struct StoredPointRef {
  int series = 0;
  std::size_t index = 0;
  friend bool operator==(const StoredPointRef&, const StoredPointRef&) = default;
};

// The stored point of either series nearest to `pointer`, or none; none
// also when the pointer lies outside the plot (`plot` taken as the closed
// rectangle left ... right, top ... bottom).
//
// A point is a candidate when it is drawn inside the plot: its whole-pixel
// position (ScaleMap::Pixel on both axes) lies in `plot`. Its distance is
// the Euclidean one between the pointer and its unrounded position
// (ScaleMap::Transform), and must be at most `radius`. Of the points that
// share an angle in one series, the one whose value is nearest to the value
// at the pointer's row competes (the same as the nearest on screen, but for
// values so close together that they map to the same position). Equal
// distances go to the point drawn last, the one on top: the later series,
// then the later stored point.
//
// Cost: a binary search over the mapped x for the pointer's column, then a
// walk outwards over the angles (each found by a binary search), stopping
// at the first angle horizontally further than the nearest point found so
// far (or than `radius`); each angle walked costs a scan of the values
// stored at it, one per click. Near the curve that is one to three angles.
//
// Preconditions: x_map ascending or degenerate (s1 <= s2, p1 <= p2), as the
// layout makes it; radius >= 0.
std::optional<StoredPointRef> NearestStoredPoint(const ChartModel& model, const ScaleMap& x_map,
                                                 const ScaleMap& y_map, const PixelBounds& plot,
                                                 PixelPosition pointer, double radius);

// How many values `series` stores at exactly the angle `x` (-0 and +0 are
// the same angle), and the lowest and highest of them (0 when none).
// O(log n + count).
struct ValuesAtAngle {
  std::size_t count = 0;
  double lowest = 0;
  double highest = 0;
};
ValuesAtAngle ValuesAt(const Series& series, double x);

// An angle in radians in degrees, x * 180 / pi in double; +-infinity when
// x * 180 leaves the double range (|x| > DBL_MAX / 180, about 1e306).
//   Degrees(0x1.921fb54442d18p0) == 90 (pi / 2 as the plot command stores it)
double Degrees(double radians);

// The read-out of `point` (precondition: it exists in `model`), lines
// separated by "\n", numbers as the log writes them (calc::FormatNumber with
// the model's separators):
//   the series' read-out name (SeriesStyle::readout_name), the reference
//     line's with its level;
//   "x = <x> рад = <degrees>°", without " = <degrees>°" when the degrees are
//     infinite;
//   "y = <y>";
//   for a point of the power curve that a plot added (PlotOfCurvePoint),
//     the curve read against `level`, the analysis' Pт:
//     "кривая <k> из <plots>, Pmax = <its amplitude>",
//     "P − Pт = <y − level>",
//     "dP/dδ = <A·cos x>, устойчивая ветвь" where the slope is positive,
//     "неустойчивая ветвь" where it is negative, "вершина" where it is 0;
//   when the series stores more than one value at that angle,
//     "<count> значения от <lowest> до <highest>", or
//     "<count> значения, все <value>" when they are equal, the noun
//     agreeing with the count (russian_plural.h). Russian, as the window's
//     captions are.
std::u16string ReadoutText(const ChartModel& model, StoredPointRef point, double level);

}  // namespace chart

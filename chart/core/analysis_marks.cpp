#include "chart/core/analysis_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "calc/number_formatter.h"
#include "stability/curve_reading.h"

namespace chart {

namespace {

constexpr double kStep = std::numbers::pi / 360;  // half a degree

// Points of amplitude·sin δ from δ = from to δ = to (either way round), in
// steps of at most kStep, both ends included.
void AppendCurve(std::vector<ValuePoint>& outline, double amplitude, double from, double to) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / kStep)));
  for (int i = 0; i <= steps; ++i) {
    const double delta = from + (to - from) * i / steps;
    outline.push_back({delta, amplitude * std::sin(delta)});
  }
}

// The regions between amplitude·sin δ and the level from δ = `from` to
// `to` (from <= to), cut where the curve crosses the level: a region where
// the curve lies below the level (the turbine's power above the machine's:
// the rotor speeds up) is accelerating, one where it lies above is
// decelerating. Each is closed: along the level from its left end to its
// right, then back along the curve.
void AddRegions(AnalysisMarks& marks, double amplitude, double level, double from, double to) {
  std::vector<double> cuts = {from};
  const stability::CurveReading crossing = stability::ReadCurve(amplitude, level);
  for (const std::optional<double>& at : {crossing.delta0_rad, crossing.delta1_rad}) {
    if (at && *at > from && *at < to && *at != cuts.back()) cuts.push_back(*at);
  }
  cuts.push_back(to);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double left = cuts[i];
    const double right = cuts[i + 1];
    if (!(right > left)) continue;
    std::vector<ValuePoint> region = {{left, level}, {right, level}};
    AppendCurve(region, amplitude, right, left);
    const bool below = amplitude * std::sin((left + right) / 2) < level;
    (below ? marks.accelerating : marks.decelerating).push_back(std::move(region));
  }
}

std::u16string AngleLabel(std::u16string_view name, double degrees,
                          const calc::NumberSeparators& separators) {
  std::u16string text(name);
  text += u" = ";
  text += calc::FormatFixed(degrees, 2, separators);
  text += u"°";
  return text;
}

}  // namespace

AnalysisMarks MarksOf(const ChartModel& model, const Analysis& analysis) {
  AnalysisMarks marks;
  if (!analysis.marks) return marks;
  const double level = analysis.level;
  for (const stability::CurveReading& reading : ReadPlots(model, level)) {
    if (!reading.delta0_rad) continue;
    marks.crossings.push_back({*reading.delta0_rad, level});
    if (*reading.delta1_rad != *reading.delta0_rad)
      marks.crossings.push_back({*reading.delta1_rad, level});
  }

  const std::optional<stability::EqualAreaResult> clearing =
      ClearingOf(model, analysis.clearing, level);
  if (!clearing) return marks;
  const calc::NumberSeparators& separators = model.Separators();
  if (clearing->delta0_rad) {
    marks.labels.push_back(
        {AngleLabel(u"δ0", *clearing->delta0_deg, separators), {*clearing->delta0_rad, level}});
  }
  if (clearing->verdict != stability::EqualAreaVerdict::kCritical) return marks;
  const double delta0 = *clearing->delta0_rad;
  const double delta_clear = *clearing->delta_clear_rad;
  const double delta_max = *clearing->delta_max_rad;
  // Between the level and the fault curve from δ0 to δкр, and between the
  // post-fault curve and the level from δкр to δmax.
  AddRegions(marks, clearing->during, level, delta0, delta_clear);
  AddRegions(marks, clearing->post, level, delta_clear, delta_max);
  marks.clearing_angle = delta_clear;
  marks.labels.push_back(
      {AngleLabel(u"δкр", *clearing->delta_clear_deg, separators), {delta_clear, level}});
  return marks;
}

}  // namespace chart

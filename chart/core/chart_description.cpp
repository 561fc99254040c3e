#include "chart/core/chart_description.h"

#include <cassert>
#include <cmath>
#include <string>

#include "calc/number_formatter.h"
#include "calc/utf16.h"
#include "chart/core/russian_plural.h"
#include "stability/curve_reading.h"

namespace chart {

namespace {

void AppendRange(std::u16string& text, std::u16string_view axis, double min, double max,
                 const calc::NumberSeparators& separators) {
  text += axis;
  text += u" от ";
  calc::AppendNumber(text, min, separators);
  text += u" до ";
  calc::AppendNumber(text, max, separators);
}

// Whether every stored value is finite: a series keeps its x in order and
// its smallest and largest y, so its four extremes tell.
[[maybe_unused]] bool AllFinite(const ChartModel& model) {
  for (int i = 0; i < ChartModel::kSeriesCount; ++i) {
    const Series& s = model.SeriesAt(i);
    if (s.Count() > 0 && !(std::isfinite(s.MinX()) && std::isfinite(s.MaxX()) &&
                           std::isfinite(s.MinY()) && std::isfinite(s.MaxY()))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::u16string_view PointsWord(std::size_t count) {
  return RussianPlural(count, u"точка", u"точки", u"точек");
}

std::u16string ChartDescription(const ChartModel& model, double level) {
  assert(AllFinite(model));
  std::u16string text;
  std::size_t total = 0;
  for (int i = 0; i < ChartModel::kSeriesCount; ++i) total += model.SeriesAt(i).Count();

  if (total == 0) {
    text = u"нет точек";
    if (model.IsAutomatic()) return text;
  } else {
    for (int i = 0; i < ChartModel::kSeriesCount; ++i) {
      const std::size_t count = model.SeriesAt(i).Count();
      if (i > 0) text += u"; ";
      calc::AppendAscii(text, kSeriesStyles[static_cast<std::size_t>(i)].name);
      text += u": ";
      calc::AppendAscii(text, std::to_string(count));
      text += u' ';
      text += PointsWord(count);
    }
  }

  const AxisRanges ranges = model.Ranges();
  const calc::NumberSeparators& separators = model.Separators();
  text += u"; ";
  AppendRange(text, u"x", ranges.x_min, ranges.x_max, separators);
  text += u"; ";
  AppendRange(text, u"y", ranges.y_min, ranges.y_max, separators);

  if (!model.Plots().empty()) {
    const stability::CurveReading first =
        stability::ReadCurve(model.Plots().front().Amplitude(), level);
    text += u"; кривая 1: ";
    if (first.delta0_deg && first.margin_percent) {
      text += u"δ0 = ";
      text += calc::FormatFixed(*first.delta0_deg, 2, separators);
      text += u"°, Kз = ";
      text += calc::FormatFixed(*first.margin_percent, 1, separators);
      text += u" %";
    } else {
      text += stability::VerdictText(first, separators);
    }
  }
  return text;
}

}  // namespace chart

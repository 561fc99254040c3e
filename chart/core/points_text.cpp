#include "chart/core/points_text.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/number_formatter.h"
#include "calc/utf16.h"
#include "chart/core/chart_config.h"

namespace chart {

namespace {

// The plot of point `i` of series `s` for the last column: its number
// for the power curve, nothing for the reference line (and for points no
// plot added).
void AppendPlot(std::string& text, const ChartModel& model, int s, std::size_t i) {
  const std::size_t plot = s == kCurveSeries ? model.PlotOfCurvePoint(i) : 0;
  if (plot != 0) text += std::to_string(plot);
}

void AppendPlot(std::u16string& text, const ChartModel& model, int s, std::size_t i) {
  const std::size_t plot = s == kCurveSeries ? model.PlotOfCurvePoint(i) : 0;
  if (plot != 0) calc::AppendAscii(text, std::to_string(plot));
}

std::size_t StoredPoints(const ChartModel& model) {
  std::size_t count = 0;
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) count += model.SeriesAt(s).Count();
  return count;
}

}  // namespace

std::string PointsCsv(const ChartModel& model) {
  std::string text = "series,x,y,plot\r\n";
  text.reserve(text.size() + StoredPoints(model) * (8 + 2 * calc::kMaxShortestAsciiLength + 10));
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
    const Series& series = model.SeriesAt(s);
    const std::string_view name = kSeriesStyles[static_cast<std::size_t>(s)].name;
    for (std::size_t i = 0; i < series.Count(); ++i) {
      text += name;
      text += ',';
      calc::AppendShortestAscii(text, series.X(i));
      text += ',';
      calc::AppendShortestAscii(text, series.Y(i));
      text += ',';
      AppendPlot(text, model, s, i);
      text += "\r\n";
    }
  }
  return text;
}

std::u16string PointsTabSeparated(const ChartModel& model,
                                  const calc::NumberSeparators& separators) {
  std::u16string text = u"series\tx\ty\tplot\n";
  text.reserve(text.size() + StoredPoints(model) * (8 + 2 * calc::kMaxFormattedLength + 9));
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
    const Series& series = model.SeriesAt(s);
    const std::string_view name = kSeriesStyles[static_cast<std::size_t>(s)].name;
    for (std::size_t i = 0; i < series.Count(); ++i) {
      text.append(name.begin(), name.end());
      text += u'\t';
      calc::AppendNumber(text, series.X(i), separators);
      text += u'\t';
      calc::AppendNumber(text, series.Y(i), separators);
      text += u'\t';
      AppendPlot(text, model, s, i);
      text += u'\n';
    }
  }
  return text;
}

}  // namespace chart

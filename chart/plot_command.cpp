#include "chart/plot_command.h"

#include <QString>
#include <array>

#include "calc/power_model.h"
#include "chart/chart_view.h"

namespace chart {

void AddPowerCurve(ChartView& chart, double power) {
  std::array<SeriesPoint, calc::kCurveSampleCount> curve;
  std::array<SeriesPoint, calc::kCurveSampleCount> reference;
  for (int i = 0; i < calc::kCurveSampleCount; ++i) {
    const calc::CurveSample sample = calc::CurvePoint(i, power);
    curve[static_cast<std::size_t>(i)] = {sample.x, sample.y};
    reference[static_cast<std::size_t>(i)] = {sample.x, calc::kReferenceLevel};
  }
  chart.AddPoints(0, curve);
  chart.AddPoints(1, reference);
}

void RunPlotCommand(const calc::FieldTextSource& fields, ChartView& chart,
                    const calc::NumberSeparators& separators) {
  const calc::PowerInputs inputs = calc::ReadPowerInputs(fields, separators);
  AddPowerCurve(chart, calc::ComputePower(inputs));
  chart.SaveChartBitmap(QString::fromLatin1(kPlotFileName));
}

}  // namespace chart

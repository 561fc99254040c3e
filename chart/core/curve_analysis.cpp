#include "chart/core/curve_analysis.h"

namespace chart {

bool ShowsAnything(const Analysis& analysis, bool screen) {
  return analysis.marks || ShowsLevelLine(analysis) || (screen && analysis.emphasised != 0);
}

bool ShowsLevelLine(const Analysis& analysis) {
  return (analysis.level_line || analysis.marks) && analysis.level != kReferenceLevel;
}

Analysis ForFiles(Analysis analysis) {
  analysis.emphasised = 0;
  return analysis;
}

std::vector<stability::CurveReading> ReadPlots(const ChartModel& model, double level) {
  std::vector<stability::CurveReading> readings;
  readings.reserve(model.Plots().size());
  for (const PlotRun& run : model.Plots()) {
    readings.push_back(stability::ReadCurve(run.Amplitude(), level));
  }
  return readings;
}

std::optional<double> AmplitudeOfPlot(const ChartModel& model, std::size_t number) {
  if (number == kNoPower) return 0.0;
  if (number > model.Plots().size()) return std::nullopt;
  return model.Plots()[number - 1].Amplitude();
}

std::optional<stability::EqualAreaResult> ClearingOf(const ChartModel& model,
                                                     const ClearingCase& clearing, double level) {
  const std::optional<double> pre =
      clearing.pre == kNoPower ? std::nullopt : AmplitudeOfPlot(model, clearing.pre);
  const std::optional<double> during = AmplitudeOfPlot(model, clearing.during);
  const std::optional<double> post =
      clearing.post == kNoPower ? std::nullopt : AmplitudeOfPlot(model, clearing.post);
  if (!pre || !during || !post) return std::nullopt;
  return stability::EqualArea(*pre, *during, *post, level);
}

}  // namespace chart

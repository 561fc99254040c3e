// The fixed configuration of the power-angle chart: texts, size, colours,
// its two series and the level of its reference line (the fonts are
// chart_layout.h's). Nothing of it changes at run time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chart {

inline constexpr std::u16string_view kChartTitle = u"Зависимость мощности генератора от угла ";
inline constexpr std::u16string_view kBottomAxisTitle = u"угол между Е.Д.С. и Uc";
inline constexpr std::u16string_view kLeftAxisTitle = u"Мощность P";

// The chart's designed rectangle: its place in the window's panel (Panel1)
// and its size, in logical pixels. The scripts that look at the chart on
// the screen have the same in scripts/x-session.sh (x_chart_*).
inline constexpr int kChartLeft = 48;
inline constexpr int kChartTop = 168;
inline constexpr int kChartWidth = 649;
inline constexpr int kChartHeight = 465;

// The level of the reference line, the red line every plot draws: the
// turbine's power Pт the curves are read against, unless the user reads
// them against a level of their own.
inline constexpr double kReferenceLevel = 160.0;

struct SeriesStyle {
  std::string_view name;
  std::uint32_t rgb;  // 0xRRGGBB
  int pen_width;
  // The name in the pointer read-out (curve_readout.h). It tells a reader
  // what the line is, which the object name does not: the curve by its
  // formula, in the read-out's own letter for the angle, and the reference
  // line by its level (the read-out adds kReferenceLevel). Russian, as the
  // window's captions and the description for a screen reader are.
  std::u16string_view readout_name;
};

// The series by role, as indices of kSeriesStyles and the model's series.
inline constexpr int kCurveSeries = 0;
inline constexpr int kReferenceSeries = 1;

// In the order of the chart's series list: index 0 is drawn first.
inline constexpr std::array<SeriesStyle, 2> kSeriesStyles = {{
    {"Series1", 0x008000, 2, u"P·sin x"},        // clGreen: the power curve
    {"Series2", 0xFF0000, 2, u"опорная линия"},  // clRed: the reference line
}};

}  // namespace chart

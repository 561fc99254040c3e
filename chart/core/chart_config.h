// The fixed configuration of the power-angle chart: texts, size, colours
// and its two series (the fonts are chart_layout.h's). Nothing of it
// changes at run time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chart {

inline constexpr std::u16string_view kChartTitle = u"Зависимость мощности генератора от угла ";
inline constexpr std::u16string_view kBottomAxisTitle = u"угол между Е.Д.С. и Uc";
inline constexpr std::u16string_view kLeftAxisTitle = u"Мощность P";
// Every text the chart draws besides its axis labels, for the fonts chosen
// by the characters they need (chart_renderer.h's PictureCharacters).
inline constexpr std::array<std::u16string_view, 3> kChartTitles = {kChartTitle, kBottomAxisTitle,
                                                                    kLeftAxisTitle};

// The chart's designed rectangle: its place in the window's panel (Panel1)
// and its size, in logical pixels. The scripts that look at the chart on
// the screen have the same in scripts/x-session.sh (x_chart_*).
inline constexpr int kChartLeft = 48;
inline constexpr int kChartTop = 168;
inline constexpr int kChartWidth = 649;
inline constexpr int kChartHeight = 465;

struct SeriesStyle {
  std::string_view name;
  std::uint32_t rgb;  // 0xRRGGBB
  int pen_width;
  // The name in the pointer read-out (curve_readout.h). It tells a reader
  // what the line is, which the object name does not: the curve by its
  // formula, in the read-out's own letter for the angle, and the reference
  // line by its level. Russian, as the window's captions and the
  // description for a screen reader are.
  std::u16string_view readout_name;
};

// In the order of the chart's series list: index 0 is drawn first.
inline constexpr std::array<SeriesStyle, 2> kSeriesStyles = {{
    {"Series1", 0x008000, 2, u"P·sin x"},            // clGreen: the power curve
    {"Series2", 0xFF0000, 2, u"опорная линия 160"},  // clRed: the reference line
}};

}  // namespace chart

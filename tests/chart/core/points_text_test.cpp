#include "chart/core/points_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calc/number_parser.h"
#include "calc/power_model.h"
#include "calc/utf16.h"
#include "plot_click.h"

namespace chart {
namespace {

using testing_support::AddClick;

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size()) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

double ReadShortest(const std::string& text) {
  double value = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(r.ec, std::errc()) << text;
  EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
  return value;
}

// Two plots with values whose shortest texts need all 17 digits, and the
// extremes of the double range: the file reads back to the same bits. The
// points came without plots, so no row names one.
TEST(PointsCsv, ReadsBackToTheSameDoublesBitForBit) {
  ChartModel model;
  AddClick(model, 225);
  AddClick(model, 1.0 / 3);
  testing_support::AddPoint(model.SeriesAt(0), 0x1p-1074, -1.7976931348623157e308);
  const std::string csv = PointsCsv(model);
  std::vector<std::string> records = Split(csv, "\r\n");
  ASSERT_EQ(records.back(), "");  // the last record ends in CRLF too
  records.pop_back();
  ASSERT_EQ(records.front(), "series,x,y,plot");
  ASSERT_EQ(records.size(), 1 + model.SeriesAt(0).Count() + model.SeriesAt(1).Count());
  std::size_t row = 1;
  for (int s = 0; s < ChartModel::kSeriesCount; ++s) {
    const Series& series = model.SeriesAt(s);
    for (std::size_t i = 0; i < series.Count(); ++i, ++row) {
      const std::vector<std::string> fields = Split(records[row], ",");
      ASSERT_EQ(fields.size(), 4u) << records[row];
      EXPECT_EQ(fields[0], s == 0 ? "Series1" : "Series2");
      EXPECT_EQ(fields[3], "") << records[row];
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadShortest(fields[1])),
                std::bit_cast<std::uint64_t>(series.X(i)))
          << records[row];
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadShortest(fields[2])),
                std::bit_cast<std::uint64_t>(series.Y(i)))
          << records[row];
    }
  }
  EXPECT_NE(csv.find("Series1,5e-324,-1.7976931348623157e+308,\r\n"), std::string::npos);
}

TEST(PointsCsv, EmptyChartIsTheHeaderAlone) {
  EXPECT_EQ(PointsCsv(ChartModel()), "series,x,y,plot\r\n");
}

// Three plots: every point of the power curve names the plot whose curve
// holds it, and the reference line's points name none.
TEST(PointsCsv, LastColumnIsThePlotOfEachPointOfTheCurve) {
  const double amplitudes[] = {225, 100, 50};
  ChartModel model;
  for (double a : amplitudes) model.AddPlot(testing_support::PlotOf(a));
  std::vector<std::string> records = Split(PointsCsv(model), "\r\n");
  records.pop_back();
  ASSERT_EQ(records.size(), 1u + 2 * 3 * 361);
  std::vector<int> per_plot(3);
  for (std::size_t row = 1; row < records.size(); ++row) {
    const std::vector<std::string> fields = Split(records[row], ",");
    ASSERT_EQ(fields.size(), 4u) << records[row];
    if (fields[0] == "Series2") {
      EXPECT_EQ(fields[3], "") << records[row];
      continue;
    }
    const int plot = std::stoi(fields[3]);
    ASSERT_TRUE(plot >= 1 && plot <= 3) << records[row];
    const int sample = per_plot[static_cast<std::size_t>(plot - 1)]++;
    const calc::CurveSample expected =
        calc::CurvePoint(sample, amplitudes[static_cast<std::size_t>(plot - 1)]);
    EXPECT_EQ(ReadShortest(fields[1]), expected.x) << records[row];
    EXPECT_EQ(ReadShortest(fields[2]), expected.y) << records[row];
  }
  EXPECT_EQ(per_plot, (std::vector<int>{361, 361, 361}));
}

// As the log writes numbers, with the separator given: a paste into a
// spreadsheet of that locale reads numbers, which the program's own parser
// reads back too.
TEST(PointsTabSeparated, RowsAsTheLogWritesNumbers) {
  ChartModel model;
  model.AddPlot(PlotRun({u"100", u"90", u"40", u"90"}, {100, 90, 40, 90}, 225));
  const calc::NumberSeparators comma{U',', U' '};
  const std::string text = calc::ToUtf8(PointsTabSeparated(model, comma));
  std::vector<std::string> lines = Split(text, "\n");
  ASSERT_EQ(lines.back(), "");
  lines.pop_back();
  ASSERT_EQ(lines.size(), 1u + 2 * 361);
  EXPECT_EQ(lines[0], "series\tx\ty\tplot");
  EXPECT_EQ(lines[1], "Series1\t0\t0\t1");
  EXPECT_EQ(lines[2], "Series1\t0,00872664625997165\t1,96347048713414\t1");
  EXPECT_EQ(lines[362], "Series2\t0\t160\t");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], "\t");
    ASSERT_EQ(fields.size(), 4u) << lines[i];
    for (std::size_t f = 1; f < 3; ++f) {
      std::u16string field(fields[f].begin(), fields[f].end());  // ASCII
      EXPECT_NO_THROW(calc::ParseNumber(field, comma)) << lines[i];
    }
  }
}

}  // namespace
}  // namespace chart

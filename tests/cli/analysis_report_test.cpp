// What --analyze prints: each figure of the analysis in its column, in
// full in the CSV and rounded as the dialog rounds it in the table, the
// cells a verdict has no figure for empty, and the equal-area criterion of
// the curves named, checked against the worked values of the course books.
#include "cli/analysis_report.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calc/power_model.h"

namespace cli {
namespace {

// A model of plots of `texts`, each read as C numbers (std::stod), or of
// `inputs` where they are given.
struct Plot {
  std::array<std::u16string, 4> texts;
  std::optional<calc::PowerInputs> inputs = std::nullopt;
};
Plot Curve(std::u16string uc, std::u16string eq, std::u16string xd, std::u16string b,
           std::optional<calc::PowerInputs> inputs = std::nullopt) {
  return {{std::move(uc), std::move(eq), std::move(xd), std::move(b)}, inputs};
}
chart::ChartModel ModelOf(const std::vector<Plot>& plots,
                          const calc::NumberSeparators& separators = {}) {
  chart::ChartModel model;
  model.SetSeparators(separators);
  for (const Plot& plot : plots) {
    calc::PowerInputs inputs{};
    if (plot.inputs) {
      inputs = *plot.inputs;
    } else {
      double* const members[] = {&inputs.Uc, &inputs.Eq, &inputs.Xd, &inputs.B};
      for (std::size_t i = 0; i < plot.texts.size(); ++i) {
        *members[i] = std::stod(std::string(plot.texts[i].begin(), plot.texts[i].end()));
      }
    }
    model.AddPlot(chart::PlotRun(plot.texts, inputs, calc::ComputePower(inputs)));
  }
  return model;
}

// The cells of a CSV line, split at commas (the reports' figures hold none).
std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    cells.emplace_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The double a cell holds, bit for bit; NaN for an empty cell.
double Value(const std::string& cell) {
  if (cell.empty()) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  EXPECT_TRUE(error == std::errc() && end == cell.data() + cell.size()) << cell;
  return value;
}

void ExpectSame(const std::string& cell, const std::optional<double>& figure) {
  if (!figure) {
    EXPECT_EQ(cell, "");
    return;
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Value(cell)), std::bit_cast<std::uint64_t>(*figure))
      << cell;
}

TEST(AnalysisCsv, IsTheWorkedExampleFigureByFigure) {
  const chart::ChartModel model = ModelOf({Curve(u"100", u"90", u"40", u"90")});
  const std::vector<std::string> lines = Lines(AnalysisCsv(model, 160, {1, 0, 1}));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            "curve,uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict");
  const std::vector<std::string> row = Cells(lines[1]);
  ASSERT_EQ(row.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 5),
            (std::vector<std::string>{"1", "100", "90", "40", "90"}));
  const stability::CurveReading reading = stability::ReadCurve(225, 160);
  ExpectSame(row[5], reading.amplitude);
  ExpectSame(row[6], reading.delta0_deg);
  ExpectSame(row[7], reading.delta1_deg);
  ExpectSame(row[8], reading.sync_per_rad);
  ExpectSame(row[9], reading.reserve);
  ExpectSame(row[10], reading.margin_percent);
  EXPECT_EQ(row[11], "ok");
  // The course book's figures.
  EXPECT_NEAR(Value(row[6]), 45.3254, 5e-5);
  EXPECT_NEAR(Value(row[7]), 134.6746, 5e-5);
  EXPECT_NEAR(Value(row[8]), 158.1929, 5e-5);
  EXPECT_EQ(row[9], "65");
  EXPECT_EQ(row[10], "40.625");

  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict");
  const std::vector<std::string> clearing = Cells(lines[4]);
  ASSERT_EQ(clearing.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(clearing.begin(), clearing.begin() + 3),
            (std::vector<std::string>{"1", "0", "1"}));
  const stability::EqualAreaResult result = stability::EqualArea(225, 0, 225, 160);
  ExpectSame(clearing[3], result.delta0_deg);
  ExpectSame(clearing[4], result.delta_max_deg);
  ExpectSame(clearing[5], result.delta_clear_deg);
  EXPECT_NEAR(Value(clearing[5]), 66.0553, 5e-5);
  EXPECT_EQ(clearing[6], "ok");
}

// Before the fault, during it and after, as numbered: the columns of a
// curve without a crossing are empty but for its shortfall.
TEST(AnalysisCsv, NamesTheEqualAreaCurvesByNumber) {
  const chart::ChartModel model =
      ModelOf({Curve(u"100", u"90", u"40", u"90"), Curve(u"100", u"90", u"100", u"90"),
               Curve(u"100", u"90", u"50", u"90")});
  const std::vector<std::string> lines = Lines(AnalysisCsv(model, 160, {1, 2, 3}));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "2,100,90,100,90,90,,,,-70,-43.75,no_crossing");
  EXPECT_EQ(Cells(lines[3])[11], "below_norm");
  const std::vector<std::string> clearing = Cells(lines[6]);
  EXPECT_EQ(clearing[0] + clearing[1] + clearing[2], "123");
  EXPECT_NEAR(Value(clearing[3]), 45.3254, 5e-5);
  EXPECT_NEAR(Value(clearing[4]), 117.2660, 5e-5);
  EXPECT_NEAR(Value(clearing[5]), 52.2038, 5e-5);
  EXPECT_EQ(clearing[6], "ok");
  // Where the criterion gives no angle, its cells are empty: the second
  // curve has no point before the fault; the first has one after it.
  const std::vector<std::string> none = Cells(Lines(AnalysisCsv(model, 160, {2, 0, 1})).back());
  ASSERT_EQ(none.size(), 7u);
  EXPECT_EQ(none[0] + none[1] + none[2], "201");
  EXPECT_EQ(none[3], "");
  ExpectSame(none[4], stability::EqualArea(90, 0, 225, 160).delta_max_deg);
  EXPECT_EQ(none[5], "");
  EXPECT_EQ(none[6], "no_pre_fault_point");
}

TEST(AnalysisCsv, TextsAreAsTypedAndQuotedWhereCsvNeedsIt) {
  // As typed in a locale with a decimal comma; B = 270 gives a negative
  // curve, with no figure but its amplitude, in C notation whatever the
  // model's separators.
  const chart::ChartModel model =
      ModelOf({Curve(u" 1e2", u"90,0", u"4\"0", u"270", calc::PowerInputs{100, 90, 40, 270})},
              {U',', U'.'});
  const std::vector<std::string> lines = Lines(AnalysisCsv(model, 160, {1, 0, 1}));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "1, 1e2,\"90,0\",\"4\"\"0\",270,-225,,,,,,negative");
  EXPECT_EQ(lines[4], "1,0,1,,,,no_pre_fault_point");
}

TEST(AnalysisTable, IsTheDialogsReadingInWords) {
  const chart::ChartModel model = ModelOf(
      {Curve(u"100", u"90", u"40", u"90"), Curve(u"100", u"90", u"100", u"90")}, {U',', U'.'});
  EXPECT_EQ(AnalysisTable(model, 160, {1, 0, 1}),
            "Level Pt = 160\n"
            "curve  Uc   Eq  Xd   B   Pmax  delta0, deg  delta1, deg  dP/d(delta), 1/rad  reserve"
            "  margin, %  verdict\n"
            "    1  100  90  40   90   225        45,33       134,67              158,19       65"
            "       40,6  margin within the norm: at least 20 %\n"
            "    2  100  90  100  90    90                                                    -70"
            "      -43,8  no crossing: 70 short of the level\n"
            "\n"
            "Equal-area criterion (curves by number; during 0: no power during the fault)\n"
            "before  during  after  delta0, deg  delta_max, deg  delta_clear, deg  verdict\n"
            "     1       0      1        45,33          134,67             66,06  stable if "
            "cleared by the critical clearing angle\n");
}

TEST(AnalysisTable, CutsALongTextAndShowsTheLevelGiven) {
  std::u16string long_text = u"1";
  long_text += std::u16string(59, u'0');  // 1e59
  const chart::ChartModel model = ModelOf({Curve(u"100", u"90", long_text, u"90")});
  const std::string table = AnalysisTable(model, 1e-50, {1, 0, 1});
  EXPECT_EQ(table.substr(0, table.find('\n')), "Level Pt = 1E-50");
  EXPECT_NE(table.find(" 1" + std::string(39, '0') + "\xE2\x80\xA6 "), std::string::npos) << table;
  EXPECT_EQ(table.find(std::string(40, '0')), std::string::npos) << table;
}

}  // namespace
}  // namespace cli

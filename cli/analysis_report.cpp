/*
 * Renders one analysis of the plotted curves in two forms, CSV for programs and aligned text for
 * people. Both take the curve readings from chart::ReadPlots and the equal-area result through
 * ClearingResult, from the same model and level, so they differ only in presentation. The table
 * passes its figures through Figure with the model's separators and shortens long inputs; the CSV
 * keeps the inputs whole and passes no separators on.
 */
#include "cli/analysis_report.h"

#include <cassert>
#include <optional>
#include <vector>

#include "calc/number_formatter.h"
#include "calc/utf16.h"
#include "cli/csv_cells.h"
#include "cli/curve_cells.h"
#include "cli/text_table.h"
#include "cli/verdict_words.h"

namespace cli {

namespace {

// An input as typed, cut for the table's cell.
constexpr std::size_t kShownInput = 40;

// Counts code points, not UTF-16 units, and copies each one whole, so the cut never splits a
// surrogate pair.
std::string InputCell(std::u16string_view text) {
  std::u16string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    // Tested only while text remains: an input of exactly 40 characters is shown whole, one of 41
    // as its first 40 and the ellipsis.
    if (characters == kShownInput) return calc::ToUtf8(shown) + "…";
    const calc::DecodedCodePoint c = calc::DecodeCodePoint(text, i);
    shown.append(text.substr(i, c.units));
    i += c.units;
  }
  return calc::ToUtf8(shown);
}

// A negative `decimals` selects FormatNumber instead of a fixed count of decimals; the callers
// pass -1 for the level, the powers and the reserve.
std::string Figure(const std::optional<double>& value, int decimals,
                   const calc::NumberSeparators& separators) {
  // A figure that does not exist leaves its cell empty, so it cannot be taken for a zero.
  if (!value) return {};
  return calc::ToUtf8(decimals < 0 ? calc::FormatNumber(*value, separators)
                                   : calc::FormatFixed(*value, decimals, separators));
}

stability::EqualAreaResult ClearingResult(const chart::ChartModel& model, double level,
                                          const chart::ClearingCase& clearing) {
  const std::optional<stability::EqualAreaResult> result =
      chart::ClearingOf(model, clearing, level);
  // Checks the precondition in debug builds only; with NDEBUG, dereferencing an empty result is
  // undefined behaviour.
  assert(result);
  return *result;
}

}  // namespace

std::string AnalysisCsv(const chart::ChartModel& model, double level,
                        const chart::ClearingCase& clearing) {
  // The trailing comma joins these five names to the curve columns that kCurveCellsHeader adds.
  std::string text = "curve,uc,eq,xd,b,";
  text += kCurveCellsHeader;
  text += kCsvLineEnd;
  const std::vector<stability::CurveReading> readings = chart::ReadPlots(model, level);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    text += std::to_string(i + 1);
    // Values meet their headings by position alone, so kPowerFields has to run in the order uc,
    // eq, xd, b written above.
    for (const calc::PowerField field : calc::kPowerFields) {
      text += ',';
      AppendCsvField(text, calc::ToUtf8(model.Plots()[i].Text(field)));
    }
    text += ',';
    AppendCurveCells(text, readings[i]);
    text += kCsvLineEnd;
  }
  text += kCsvLineEnd;

  const stability::EqualAreaResult result = ClearingResult(model, level, clearing);
  text += "pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict";
  text += kCsvLineEnd;
  // Each number and each angle below brings its own comma, six in all, which puts the verdict in
  // the seventh column, as in the heading.
  for (const std::size_t number : {clearing.pre, clearing.during, clearing.post}) {
    text += std::to_string(number);
    text += ',';
  }
  for (const std::optional<double>& angle :
       {result.delta0_deg, result.delta_max_deg, result.delta_clear_deg}) {
    AppendCsvNumber(text, angle);
    text += ',';
  }
  text += stability::VerdictCode(result.verdict);
  text += kCsvLineEnd;
  return text;
}

std::string AnalysisTable(const chart::ChartModel& model, double level,
                          const chart::ClearingCase& clearing) {
  using Align = TextTable::Align;
  const calc::NumberSeparators& separators = model.Separators();
  std::string text = "Level Pt = " + Figure(level, -1, separators) + "\n";

  TextTable curves({{"curve", Align::kRight},
                    {"Uc", Align::kLeft},
                    {"Eq", Align::kLeft},
                    {"Xd", Align::kLeft},
                    {"B", Align::kLeft},
                    {"Pmax", Align::kRight},
                    {"delta0, deg", Align::kRight},
                    {"delta1, deg", Align::kRight},
                    {"dP/d(delta), 1/rad", Align::kRight},
                    {"reserve", Align::kRight},
                    {"margin, %", Align::kRight},
                    {"verdict", Align::kLeft}});
  // Row i pairs readings[i] with Plots()[i], so the readings must stay in plot order, one for each
  // plot; the printed number is i + 1, the numbering that `clearing` uses too.
  const std::vector<stability::CurveReading> readings = chart::ReadPlots(model, level);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const stability::CurveReading& r = readings[i];
    const chart::PlotRun& run = model.Plots()[i];
    curves.AddRow({std::to_string(i + 1), InputCell(run.Text(calc::PowerField::kUc)),
                   InputCell(run.Text(calc::PowerField::kEq)),
                   InputCell(run.Text(calc::PowerField::kXd)),
                   InputCell(run.Text(calc::PowerField::kB)), Figure(r.amplitude, -1, separators),
                   Figure(r.delta0_deg, 2, separators), Figure(r.delta1_deg, 2, separators),
                   Figure(r.sync_per_rad, 2, separators), Figure(r.reserve, -1, separators),
                   Figure(r.margin_percent, 1, separators), CurveVerdictWords(r, separators)});
  }
  text += curves.Text();

  const stability::EqualAreaResult result = ClearingResult(model, level, clearing);
  text += "\nEqual-area criterion (curves by number; during 0: no power during the fault)\n";
  TextTable criterion({{"before", Align::kRight},
                       {"during", Align::kRight},
                       {"after", Align::kRight},
                       {"delta0, deg", Align::kRight},
                       {"delta_max, deg", Align::kRight},
                       {"delta_clear, deg", Align::kRight},
                       {"verdict", Align::kLeft}});
  // The cells follow the order of the columns declared above: three plot numbers, three angles
  // with 2 decimals, then the verdict in words.
  criterion.AddRow(
      {std::to_string(clearing.pre), std::to_string(clearing.during), std::to_string(clearing.post),
       Figure(result.delta0_deg, 2, separators), Figure(result.delta_max_deg, 2, separators),
       Figure(result.delta_clear_deg, 2, separators), EqualAreaVerdictWords(result, separators)});
  text += criterion.Text();
  return text;
}

}  // namespace cli

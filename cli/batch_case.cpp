#include "cli/batch_case.h"

#include <QString>
#include <new>
#include <optional>

#include "calc/failures.h"
#include "calc/power_inputs_reader.h"
#include "calc/power_model.h"
#include "calc/utf16.h"
#include "cli/csv_cells.h"
#include "cli/curve_cells.h"
#include "common/failure_text.h"
#include "stability/curve_reading.h"

namespace cli {

namespace {

// The failure box's text of a case's failure, as UTF-8.
std::string FailureText(const calc::Exception& failure) {
  return common::ReportText(QString::fromStdU16String(failure.Message())).toStdString();
}

void AppendTexts(std::string& rows, const std::array<std::string_view, 4>& texts) {
  for (const std::string_view text : texts) {
    AppendCsvField(rows, text);
    rows += ',';
  }
}

}  // namespace

bool AppendCaseRow(std::string& rows, const std::array<std::string_view, 4>& texts, double level) {
  // One buffer a thread for the texts as UTF-16, so that a case allocates
  // nothing once the buffer has grown to its texts.
  thread_local std::u16string text16;
  std::optional<double> power;
  std::string error;
  try {
    calc::PowerInputs inputs;
    double* const members[] = {&inputs.Uc, &inputs.Eq, &inputs.Xd, &inputs.B};
    for (const calc::PowerField field : calc::kPowerFields) {
      text16.clear();
      calc::AppendUtf8(text16, texts[static_cast<std::size_t>(field)]);
      *members[static_cast<std::size_t>(field)] = calc::ReadNumberField(text16, kCaseSeparators);
    }
    power = calc::ComputePower(inputs);
  } catch (const calc::Exception& failure) {
    error = FailureText(failure);
  }
  AppendTexts(rows, texts);
  if (power) {
    AppendCurveCells(rows, stability::ReadCurve(*power, level));
    rows += ",";
  } else {
    rows += ",,,,,,,";
    AppendCsvField(rows, error);
  }
  rows += kCsvLineEnd;
  return power.has_value();
}

void AppendFailedLineRow(std::string& rows, std::string_view error) {
  rows += ",,,,,,,,,,,";
  AppendCsvField(rows, error);
  rows += kCsvLineEnd;
}

}  // namespace cli

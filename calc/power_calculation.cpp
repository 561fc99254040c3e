#include "calc/power_calculation.h"

#include <cmath>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/number_formatter.h"
#include "calc/number_parser.h"

namespace calc {

namespace {

CALC_OPAQUE double RoundToDouble(long double v) { return static_cast<double>(v); }

// The value of a field as stored: rounded to double, EOverflow beyond range.
double StoreAsDouble(long double v) {
  double d;
  {
    ExtendedScope scope;
    d = RoundToDouble(v);
  }
  if (std::isinf(d)) throw EOverflow();
  return d;
}

}  // namespace

PowerInputs ReadPowerInputs(const FieldTextSource& fields, const NumberSeparators& separators) {
  PowerInputs inputs;
  double* const members[] = {&inputs.Uc, &inputs.Eq, &inputs.Xd, &inputs.B};
  for (PowerField field : kPowerFields) {
    const std::u16string text = fields(field);
    *members[static_cast<int>(field)] = StoreAsDouble(ParseNumber(text, separators));
  }
  return inputs;
}

PowerInputs ReadPowerInputs(const std::array<std::u16string_view, 4>& texts,
                            const NumberSeparators& separators) {
  return ReadPowerInputs(
      [&texts](PowerField f) { return std::u16string(texts[static_cast<int>(f)]); }, separators);
}

bool TextLog::EndsWithEmptyLine() const {
  return text_.empty() || std::u16string_view(text_).ends_with(u"\r\n");
}

std::u16string LogAppendText(bool log_ends_with_empty_line, std::u16string_view line) {
  std::u16string text;
  text.reserve(line.size() + 2);
  if (log_ends_with_empty_line) {
    text += line;
    text += u"\r\n";
  } else {
    text += u"\r\n";
    text += line;
  }
  return text;
}

void AppendLogLine(ResultLog& log, std::u16string_view line) {
  log.AppendAtEnd(LogAppendText(log.EndsWithEmptyLine(), line));
}

std::u16string ResultLine(double power, const NumberSeparators& separators) {
  std::u16string line(kResultLinePrefix);
  line += FormatNumber(power, separators);
  return line;
}

void RunPowerCalculation(const FieldTextSource& fields, ResultLog& log,
                         const NumberSeparators& separators) {
  const PowerInputs inputs = ReadPowerInputs(fields, separators);
  const double power = ComputePower(inputs);
  AppendLogLine(log, ResultLine(power, separators));
}

}  // namespace calc

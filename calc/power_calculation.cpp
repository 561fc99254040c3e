#include "calc/power_calculation.h"

#include "calc/number_formatter.h"
#include "calc/power_model.h"

namespace calc {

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

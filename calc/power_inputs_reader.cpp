#include "calc/power_inputs_reader.h"

#include <cmath>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/number_parser.h"

namespace calc {

namespace {

// The value of a field as stored: rounded to double, EOverflow beyond range.
double StoreAsDouble(long double v) {
  const double d = WithExtendedPrecision([v] { return static_cast<double>(v); });
  if (std::isinf(d)) throw EOverflow();
  return d;
}

}  // namespace

PowerInputs ReadPowerInputs(const FieldTextSource& fields, const NumberSeparators& separators) {
  PowerInputs inputs;
  double* const members[] = {&inputs.Uc, &inputs.Eq, &inputs.Xd, &inputs.B};
  for (PowerField field : kPowerFields) {
    *members[static_cast<int>(field)] = ReadNumberField(fields(field), separators);
  }
  return inputs;
}

double ReadNumberField(std::u16string_view text, const NumberSeparators& separators) {
  return StoreAsDouble(ParseNumber(text, separators));
}

}  // namespace calc

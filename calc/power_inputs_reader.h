// Reading the four input fields into the numbers the power model takes. The
// power calculation and the plot command both read their inputs this way.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calc/number_separators.h"
#include "calc/power_model.h"

namespace calc {

// The input fields in reading order.
enum class PowerField { kUc = 0, kEq = 1, kXd = 2, kB = 3 };
inline constexpr std::array<PowerField, 4> kPowerFields = {PowerField::kUc, PowerField::kEq,
                                                           PowerField::kXd, PowerField::kB};

// Gives the current text of one field; called once per field, in reading
// order, and not at all for the fields after a failing one.
using FieldTextSource = std::function<std::u16string(PowerField)>;

// Reads Uc, Eq, Xd and B in that order: each text through ParseNumber, then
// stored as a double at once. Stops at the first failing field with
// EConvertError (not a number) or EOverflow (beyond the double range, e.g.
// "1e400"); values below the double range become subnormals or zero.
//   "100", "90", "40", "90" -> {100, 90, 40, 90}
PowerInputs ReadPowerInputs(const FieldTextSource& fields, const NumberSeparators& separators);

// One number read as a field is read: ParseNumber, then stored as a double
// at once, with the same failures. For the numbers typed elsewhere in the
// window (the analysis' level).
//   ReadNumberField(u"160", {}) == 160    ReadNumberField(u"1e400", {}) raises EOverflow
double ReadNumberField(std::u16string_view text, const NumberSeparators& separators);

}  // namespace calc

// The power calculation command: four field texts in, one log line out.
//
//   fields "100", "90", "40", "90", log "\r\n"  ->  log "\r\nP  = 225\r\n"
//
// The command only appends to the log, in one step after everything else
// has succeeded, so a failing command leaves the log as it was.
#pragma once

#include <string>
#include <string_view>

#include "calc/number_separators.h"
#include "calc/power_inputs_reader.h"
#include "calc/result_log.h"

namespace calc {

// "P  = " (P, two spaces, "=", one space) followed by the formatted power.
inline constexpr std::u16string_view kResultLinePrefix = u"P  = ";
std::u16string ResultLine(double power, const NumberSeparators& separators);

// The command: ReadPowerInputs, ComputePower, FormatNumber, AppendLogLine.
// Raises what those raise; the log changes only when nothing failed.
void RunPowerCalculation(const FieldTextSource& fields, ResultLog& log,
                         const NumberSeparators& separators);

}  // namespace calc

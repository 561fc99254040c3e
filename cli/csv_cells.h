// The cells of the CSV the command line writes (--analyze --csv, --batch):
// RFC 4180, records ended by CR LF as the chart's CSV export ends them, "."
// as the decimal point whatever the locale, and every number the shortest
// text that reads back to the same double, so that a spreadsheet, awk or
// Python reads every bit of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends `text` (UTF-8) as one field: as it is, or between double quotes
// with each quote doubled when it holds a comma, a quote, a CR or an LF.
//   "100" -> 100    "1,5" -> "1,5"    "a\"b" -> "a""b"    "" -> (nothing)
void AppendCsvField(std::string& row, std::string_view text);

// Appends `value` as the shortest round-trip text in C notation
// (calc::AppendShortestAscii: 0.1 -> 0.1, 1e-300 -> 1e-300), or nothing
// when there is no value: a cell the verdict has no figure for is empty.
void AppendCsvNumber(std::string& row, std::optional<double> value);

}  // namespace cli

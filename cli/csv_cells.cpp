/*
 * Builds CSV cells at the end of the caller's row, leaving commas and line ends to the caller.
 */
#include "cli/csv_cells.h"

#include "calc/number_formatter.h"

namespace cli {

void AppendCsvField(std::string& row, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    // A quote goes in twice: 9"0 becomes "9""0".
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

void AppendCsvNumber(std::string& row, std::optional<double> value) {
  if (value) calc::AppendShortestAscii(row, *value);
}

}  // namespace cli

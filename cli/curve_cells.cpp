/*
 * Turns one curve reading into seven CSV cells, whose order must match kCurveCellsHeader.
 */
#include "cli/curve_cells.h"

#include "cli/csv_cells.h"

namespace cli {

void AppendCurveCells(std::string& row, const stability::CurveReading& reading) {
  AppendCsvNumber(row, reading.amplitude);
  for (const std::optional<double>& figure :
       {reading.delta0_deg, reading.delta1_deg, reading.sync_per_rad, reading.reserve,
        reading.margin_percent}) {
    // The comma is written even when the figure is missing, keeping the columns aligned.
    row += ',';
    AppendCsvNumber(row, figure);
  }
  row += ',';
  row += stability::VerdictCode(reading.verdict);
}

}  // namespace cli

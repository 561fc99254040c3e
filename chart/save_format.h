// Which format a save dialog of the chart's menu writes for the name the
// user typed, so that the dialogs agree with the command line, which
// refuses a file whose extension names another format.
//
// The format follows the typed extension when it is one the dialog offers,
// in any case. A name without an extension (no "." in its last part, as
// Qt's file dialog sees it) takes the selected filter's, appended. Any
// other extension is refused, a picture's in the data dialog and ".csv" in
// the picture dialog too, and nothing is to be written:
//   ("/d/chart.SVG", {png, svg, pdf, bmp}, png) -> "/d/chart.SVG" as SVG
//   ("/d/chart",     {png, svg, pdf, bmp}, bmp) -> "/d/chart.bmp" as BMP
//   ("/d/chart.jpg", {png, svg, pdf, bmp}, png) -> refused:
//     "Файл "chart.jpg" не сохранён: расширение должно быть .png, .svg,
//      .pdf или .bmp"
#pragma once

#include <QString>
#include <optional>
#include <span>

#include "chart/chart_export.h"

namespace chart {

struct SaveChoice {
  QString file;                        // the name to write
  std::optional<ExportFormat> format;  // none: refused
  QString refusal;                     // the failure box's text when refused
};

// The choice for `file_name` in a dialog that offers `offered` (in the
// dialog's order) with `selected`, one of them, as its selected filter.
SaveChoice ChooseSaveFormat(const QString& file_name, std::span<const ExportFormat> offered,
                            ExportFormat selected);

}  // namespace chart

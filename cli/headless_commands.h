// What the commands of the command line do as the window would, without
// one: the power calculation, printed, the plots, remembered in a chart
// model, and the chart written to a file. They read their texts as the
// window reads its fields and compute with the same code as its buttons,
// so they give what the window would give for those texts.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "calc/number_separators.h"
#include "calc/power_calculation.h"
#include "chart/chart_export.h"
#include "chart/core/chart_model.h"
#include "chart/core/curve_analysis.h"
#include "chart/core/plot_run.h"

namespace cli {

// The texts of Uc, Eq, Xd and B, in that order.
using InputTexts = std::array<QString, 4>;

// The texts as the fields the commands read.
calc::FieldTextSource FieldTextsOf(const InputTexts& texts);

// What the power calculation appends to a fresh log for `texts`, with a
// line feed for each CR LF: {"100", "90", "40", "90"} -> "P  = 225\n".
// Raises what calc::RunPowerCalculation raises.
QString PowerCalculationOutput(const InputTexts& texts, const calc::NumberSeparators& separators);

// The plots of `groups`, in order, as the plot button makes them: each
// group's texts read and its power computed. Raises what calc::ReadPowerInputs
// and calc::ComputePower raise, for the first group that fails.
std::vector<chart::PlotRun> PlotRunsOf(const std::vector<InputTexts>& groups,
                                       const calc::NumberSeparators& separators);

// A fresh window's chart model after `plots`, in order
// (chart::ChartModel::AddPlot), with `separators` on its axes.
chart::ChartModel ModelOf(std::span<const chart::PlotRun> plots,
                          const calc::NumberSeparators& separators);

// Makes the application object that is about to be made draw as a window
// at `scale` (its device pixel ratio) would on Qt's offscreen platform,
// whatever the user's environment asks for: sets QT_QPA_PLATFORM and
// QT_SCALE_FACTOR and removes the variables that would change the screen's
// ratio or resolution, the platform theme or the style. Call before the
// application object exists.
void UseOffscreenScreen(double scale);

// For a command that writes nothing but its file: while it lives, and only
// when XDG_RUNTIME_DIR is not set, XDG_RUNTIME_DIR names an empty folder of
// the process's own (mode 0700, in TMPDIR or /tmp), which goes again with
// the variable. Qt looks into its runtime folder while the application
// object starts (for a Flatpak's marker); without one it makes
// /tmp/runtime-USER, which it leaves behind, and warns on stderr. A process
// killed in between leaves the empty folder.
class LentRuntimeFolder {
 public:
  LentRuntimeFolder();
  ~LentRuntimeFolder();
  LentRuntimeFolder(const LentRuntimeFolder&) = delete;
  LentRuntimeFolder& operator=(const LentRuntimeFolder&) = delete;

 private:
  QByteArray path_;  // empty when none was lent
};

// What the window's chart shows of `model` with `analysis` (as its files
// show it: chart::ForFiles), written to `file_name` in `format`,
// atomically: exported as the window's chart of the designed size on the
// primary screen (chart::ExportChart). Writes nothing else ("1.bmp"
// neither). Needs a QApplication (for the fonts, the palette and the
// screen) but no widget; raises what ExportChart raises.
void SavePlot(const QString& file_name, chart::ExportFormat format, const chart::ChartModel& model,
              const chart::Analysis& analysis = {});

}  // namespace cli

/*
 * Carries input texts to printed power results or to a saved chart without a window. For a chart,
 * PlotRunsOf reads and computes each group, ModelOf collects the runs, and SavePlot draws the
 * model at the designed size. The environment is process-wide state here: UseOffscreenScreen and
 * LentRuntimeFolder change it, and both must act before the QApplication that SavePlot relies on
 * is created.
 */
#include "cli/headless_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/power_model.h"
#include "calc/result_log.h"
#include "chart/core/chart_config.h"
#include "chart/core/chart_model.h"

namespace cli {

// The lambda holds its own copy of the texts, so it may outlive the argument. The field's
// enumerator value is the index, so the enumerators must keep the order of InputTexts.
calc::FieldTextSource FieldTextsOf(const InputTexts& texts) {
  return [texts](calc::PowerField field) {
    return texts[static_cast<std::size_t>(field)].toStdU16String();
  };
}

QString PowerCalculationOutput(const InputTexts& texts, const calc::NumberSeparators& separators) {
  calc::TextResultLog log;
  calc::RunPowerCalculation(FieldTextsOf(texts), log, separators);
  QString output = QString::fromStdU16String(log.Text());
  output.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return output;
}

void UseOffscreenScreen(double scale) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Seventeen significant digits bring back the same double: 0.1 is passed as 0.10000000000000001.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 17));
  // Each of these would make the picture differ from a window's at `scale`.
  for (const char* name :
       {"QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
        "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"}) {
    qunsetenv(name);
  }
}

LentRuntimeFolder::LentRuntimeFolder() {
  // A variable that is set but empty counts as not set.
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray folder = qEnvironmentVariableIsEmpty("TMPDIR") ? "/tmp" : qgetenv("TMPDIR");
  // mkdtemp replaces the six X characters in place, so path then holds the real folder name.
  QByteArray path = folder + "/power-angle-XXXXXX";
  // Qt takes the folder only at mode 0700, which a umask could narrow.
  if (::mkdtemp(path.data()) == nullptr) return;
  if (::chmod(path.constData(), 0700) != 0) {
    ::rmdir(path.constData());
    return;
  }
  // Set only once the folder is ready; after any earlier return path_ stays empty and the
  // destructor leaves the environment alone.
  path_ = path;
  qputenv("XDG_RUNTIME_DIR", path_);
}

LentRuntimeFolder::~LentRuntimeFolder() {
  if (path_.isEmpty()) return;
  qunsetenv("XDG_RUNTIME_DIR");
  ::rmdir(path_.constData());
}

std::vector<chart::PlotRun> PlotRunsOf(const std::vector<InputTexts>& groups,
                                       const calc::NumberSeparators& separators) {
  std::vector<chart::PlotRun> runs;
  runs.reserve(groups.size());
  for (const InputTexts& group : groups) {
    chart::PlotTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = group[i].toStdU16String();
    // A group that fails throws out of the loop, and the runs made so far are discarded with the
    // vector.
    const calc::PowerInputs inputs = calc::ReadPowerInputs(FieldTextsOf(group), separators);
    runs.emplace_back(texts, inputs, calc::ComputePower(inputs));
  }
  return runs;
}

chart::ChartModel ModelOf(std::span<const chart::PlotRun> plots,
                          const calc::NumberSeparators& separators) {
  chart::ChartModel model;
  model.SetSeparators(separators);
  for (const chart::PlotRun& run : plots) model.AddPlot(run);
  return model;
}

void SavePlot(const QString& file_name, chart::ExportFormat format, const chart::ChartModel& model,
              const chart::Analysis& analysis) {
  // Without a primary screen the device pixel ratio falls back to 1.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const chart::ChartScene scene{model,
                                chart::ChartColors::FromPalette(QApplication::palette()),
                                QSize(chart::kChartWidth, chart::kChartHeight),
                                screen != nullptr ? screen->devicePixelRatio() : 1,
                                chart::BitsPerPixelOn(screen),
                                chart::ForFiles(analysis)};
  chart::ExportChart(file_name, scene, format);
}

}  // namespace cli

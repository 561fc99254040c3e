#include "app/headless_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/result_log.h"
#include "chart/core/chart_config.h"
#include "chart/core/chart_model.h"

namespace app {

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
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 17));
  // Each of these would make the picture differ from a window's at `scale`.
  for (const char* name :
       {"QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
        "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"}) {
    qunsetenv(name);
  }
}

LentRuntimeFolder::LentRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray folder = qEnvironmentVariableIsEmpty("TMPDIR") ? "/tmp" : qgetenv("TMPDIR");
  QByteArray path = folder + "/power-angle-XXXXXX";
  // Qt takes the folder only at mode 0700, which a umask could narrow.
  if (::mkdtemp(path.data()) == nullptr) return;
  if (::chmod(path.constData(), 0700) != 0) {
    ::rmdir(path.constData());
    return;
  }
  path_ = path;
  qputenv("XDG_RUNTIME_DIR", path_);
}

LentRuntimeFolder::~LentRuntimeFolder() {
  if (path_.isEmpty()) return;
  qunsetenv("XDG_RUNTIME_DIR");
  ::rmdir(path_.constData());
}

void SavePlot(const QString& file_name, chart::ExportFormat format,
              std::span<const chart::PlotRun> plots, const calc::NumberSeparators& separators) {
  chart::ChartModel model;
  model.SetSeparators(separators);
  for (const chart::PlotRun& run : plots) model.AddPlot(run);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const chart::ChartScene scene{model, chart::ChartColors::FromPalette(QApplication::palette()),
                                QSize(chart::kChartWidth, chart::kChartHeight),
                                screen != nullptr ? screen->devicePixelRatio() : 1,
                                chart::BitsPerPixelOn(screen)};
  chart::ExportChart(file_name, scene, format);
}

}  // namespace app

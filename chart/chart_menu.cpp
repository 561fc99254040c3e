#include "chart/chart_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>
#include <optional>

#include "chart/chart_export.h"
#include "chart/chart_view.h"

namespace chart {

ChartMenu::ChartMenu(ChartView& chart) : QMenu(&chart), chart_(chart) {
  setObjectName(QStringLiteral("ChartMenu"));
  addAction(QStringLiteral("Копировать изображение"), this,
            [this] { chart_.RunCommand([this] { chart_.CopyPicture(); }); });
  addAction(QStringLiteral("Копировать данные"), this,
            [this] { chart_.RunCommand([this] { chart_.CopyPoints(); }); });
  addAction(QStringLiteral("Сохранить изображение…"), this, [this] { SavePicture(); });
  addAction(QStringLiteral("Сохранить данные…"), this, [this] { SaveData(); });
  show_all_ = addAction(QStringLiteral("Показать всё"), this,
                        [this] { chart_.RunCommand([this] { chart_.ShowAll(); }); });
  addSeparator();
  show_marks_ = addAction(QStringLiteral("Показать режим"));
  show_marks_->setCheckable(true);
  connect(show_marks_, &QAction::toggled, this, [this](bool on) {
    chart_.RunCommand([this, on] {
      Analysis analysis = chart_.AnalysisState();
      analysis.marks = on;
      chart_.SetAnalysis(analysis);
    });
  });
  addAction(QStringLiteral("Анализ устойчивости…"), this,
            [this] { chart_.RunCommand([this] { chart_.OpenAnalysis(); }); });
}

void ChartMenu::Open(QPoint global_pos) {
  show_all_->setEnabled(!chart_.Model().IsAutomatic());
  {
    const QSignalBlocker quiet(show_marks_);  // showing the state is no command
    show_marks_->setChecked(chart_.AnalysisState().marks);
  }
  popup(global_pos);
}

QString ChartMenu::AskFileName(const QString& caption, const QStringList& filters,
                               const QStringList& suffixes, QString* chosen_suffix) {
  if (folder_.isEmpty()) folder_ = QDir::currentPath();
  QFileDialog dialog(chart_.window(), caption, folder_);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  // Qt's own dialog everywhere: the same look and keys on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.first());
  dialog.setDefaultSuffix(suffixes.first());
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype i = filters.indexOf(filter);
    if (i >= 0) dialog.setDefaultSuffix(suffixes[i]);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const qsizetype i = filters.indexOf(dialog.selectedNameFilter());
  *chosen_suffix = suffixes[i >= 0 ? i : 0];
  const QString file = dialog.selectedFiles().first();
  folder_ = QFileInfo(file).absolutePath();
  return file;
}

void ChartMenu::SavePicture() {
  const QStringList filters = {
      QStringLiteral("Изображение PNG (*.png)"),
      QStringLiteral("Векторный рисунок SVG (*.svg)"),
      QStringLiteral("Документ PDF (*.pdf)"),
      QStringLiteral("Точечный рисунок BMP (*.bmp)"),
  };
  const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf"),
                                QStringLiteral("bmp")};
  QString suffix;
  const QString file =
      AskFileName(QStringLiteral("Сохранить изображение"), filters, suffixes, &suffix);
  if (file.isEmpty()) return;
  // A picture suffix typed into the name wins over the filter chosen.
  std::optional<ExportFormat> format = ExportFormatOf(file);
  if (!format || *format == ExportFormat::kCsv)
    format = ExportFormatOf(QStringLiteral(".") + suffix);
  chart_.RunCommand([this, file, format] { chart_.SaveChart(file, *format); });
}

void ChartMenu::SaveData() {
  QString suffix;
  const QString file =
      AskFileName(QStringLiteral("Сохранить данные"), {QStringLiteral("Данные CSV (*.csv)")},
                  {QStringLiteral("csv")}, &suffix);
  if (file.isEmpty()) return;
  chart_.RunCommand([this, file] { chart_.SaveChart(file, ExportFormat::kCsv); });
}

}  // namespace chart

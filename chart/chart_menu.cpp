#include "chart/chart_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalBlocker>

#include "calc/failures.h"
#include "chart/save_format.h"

namespace chart {

ChartMenu::ChartMenu(QWidget& chart, ChartCommands& commands)
    : QMenu(&chart), chart_(chart), commands_(commands) {
  setObjectName(QStringLiteral("ChartMenu"));
  addAction(QStringLiteral("Копировать изображение"), this,
            [this] { commands_.RunCommand([this] { commands_.CopyPicture(); }); });
  addAction(QStringLiteral("Копировать данные"), this,
            [this] { commands_.RunCommand([this] { commands_.CopyPoints(); }); });
  addAction(QStringLiteral("Сохранить изображение…"), this, [this] { SavePicture(); });
  addAction(QStringLiteral("Сохранить данные…"), this, [this] { SaveData(); });
  show_all_ = addAction(QStringLiteral("Показать всё"), this,
                        [this] { commands_.RunCommand([this] { commands_.ShowAll(); }); });
  addSeparator();
  show_marks_ = addAction(QStringLiteral("Показать режим"));
  show_marks_->setCheckable(true);
  connect(show_marks_, &QAction::toggled, this,
          [this](bool on) { commands_.RunCommand([this, on] { commands_.ShowMarks(on); }); });
  addAction(QStringLiteral("Анализ устойчивости…"), this,
            [this] { commands_.RunCommand([this] { commands_.OpenAnalysis(); }); });
}

void ChartMenu::Open(QPoint global_pos) {
  show_all_->setEnabled(commands_.RangesFixed());
  {
    const QSignalBlocker quiet(show_marks_);  // showing the state is no command
    show_marks_->setChecked(commands_.MarksShown());
  }
  popup(global_pos);
}

QString ChartMenu::AskFileName(const QString& caption, const QStringList& filters,
                               std::span<const ExportFormat> formats, ExportFormat* selected) {
  if (folder_.isEmpty()) folder_ = QDir::currentPath();
  QFileDialog dialog(chart_.window(), caption, folder_);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  // Qt's own dialog everywhere: the same look and keys on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.first());
  // The dialog appends the selected filter's suffix to a name without one
  // before it asks whether to replace an existing file, so it asks about
  // the file that will be written.
  dialog.setDefaultSuffix(SuffixOf(formats.front()));
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype i = filters.indexOf(filter);
    if (i >= 0) dialog.setDefaultSuffix(SuffixOf(formats[static_cast<std::size_t>(i)]));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const qsizetype i = filters.indexOf(dialog.selectedNameFilter());
  *selected = formats[i >= 0 ? static_cast<std::size_t>(i) : 0];
  const QString file = dialog.selectedFiles().first();
  folder_ = QFileInfo(file).absolutePath();
  return file;
}

void ChartMenu::Save(const QString& caption, const QStringList& filters,
                     std::span<const ExportFormat> formats) {
  ExportFormat selected = formats.front();
  const QString file = AskFileName(caption, filters, formats, &selected);
  if (file.isEmpty()) return;
  const SaveChoice choice = ChooseSaveFormat(file, formats, selected);
  commands_.RunCommand([this, choice] {
    if (!choice.format) throw calc::Exception(choice.refusal.toStdU16String());
    commands_.SaveChart(choice.file, *choice.format);
  });
}

void ChartMenu::SavePicture() {
  static constexpr ExportFormat kFormats[] = {ExportFormat::kPng, ExportFormat::kSvg,
                                              ExportFormat::kPdf, ExportFormat::kBmp};
  Save(QStringLiteral("Сохранить изображение"),
       {
           QStringLiteral("Изображение PNG (*.png)"),
           QStringLiteral("Векторный рисунок SVG (*.svg)"),
           QStringLiteral("Документ PDF (*.pdf)"),
           QStringLiteral("Точечный рисунок BMP (*.bmp)"),
       },
       kFormats);
}

void ChartMenu::SaveData() {
  static constexpr ExportFormat kFormats[] = {ExportFormat::kCsv};
  Save(QStringLiteral("Сохранить данные"), {QStringLiteral("Данные CSV (*.csv)")}, kFormats);
}

}  // namespace chart

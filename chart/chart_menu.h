// The chart's context menu: a right-button click on the chart (or the
// "show menu" action of its accessible interface) opens it. Its items, in
// order:
//   "Копировать изображение"  the picture as the screen shows it, to the
//                             clipboard as an image;
//   "Копировать данные"       the stored points to the clipboard as
//                             tab-separated text (points_text.h);
//   "Сохранить изображение…"  a file dialog for PNG (the default), SVG,
//                             PDF or BMP (chart_export.h);
//   "Сохранить данные…"       a file dialog for CSV;
//   "Показать всё"            back to the automatic ranges, enabled only
//                             while a zoom or scroll fixed them;
//   (a separator)
//   "Показать режим"          checkable: the analysis' marks on the chart
//                             (curve_analysis.h), shown by the screen, the
//                             copies and the saved pictures, never "1.bmp";
//   "Анализ устойчивости…"    the window's analysis dialog
//                             (ChartView::SetAnalysisOpener).
// In the save dialogs the typed name's extension chooses the format
// (save_format.h): a name without one takes the selected filter's, one the
// dialog does not offer is refused with the failure box, and nothing is
// written.
// Each command runs through the chart's command guard, so a save that fails
// shows the failure box; the file is replaced atomically as "1.bmp" is. The
// dialogs open in the folder used last, or the working directory the first
// time. The menu and the dialogs are windows of their own: no picture or
// export ever shows them.
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "chart/chart_export.h"

namespace chart {

// The chart as its menu sees it: the commands the items run, and the state
// the items show. The chart widget implements it.
class ChartCommands {
 public:
  virtual void CopyPicture() = 0;
  virtual void CopyPoints() = 0;
  // Replaces `file_name` with the chart in `format`.
  virtual void SaveChart(const QString& file_name, ExportFormat format) = 0;
  virtual void ShowAll() = 0;
  // Whether a zoom or scroll fixed the ranges ("Показать всё" is enabled).
  virtual bool RangesFixed() const = 0;
  // The marks of "Показать режим".
  virtual bool MarksShown() const = 0;
  virtual void ShowMarks(bool on) = 0;
  virtual void OpenAnalysis() = 0;
  // Runs `command` as the window runs its commands (its failure guard).
  virtual void RunCommand(const std::function<void()>& command) = 0;

 protected:
  ~ChartCommands() = default;
};

class ChartMenu : public QMenu {
  Q_OBJECT

 public:
  // The menu of the chart widget `chart`, whose `commands` its items run.
  ChartMenu(QWidget& chart, ChartCommands& commands);

  // Shows the menu at `global_pos` (screen coordinates), with "Показать
  // всё" enabled as the chart's ranges are; returns at once.
  void Open(QPoint global_pos);

 private:
  void SavePicture();
  void SaveData();
  // Asks for a file name with `filters`, the formats `formats` one each,
  // and saves in the format the name chooses (ChooseSaveFormat).
  void Save(const QString& caption, const QStringList& filters,
            std::span<const ExportFormat> formats);
  // Asks for a file name in the folder used last; empty when cancelled,
  // else with `*selected` the selected filter's format. The first filter
  // is selected at first.
  QString AskFileName(const QString& caption, const QStringList& filters,
                      std::span<const ExportFormat> formats, ExportFormat* selected);

  QWidget& chart_;
  ChartCommands& commands_;
  QAction* show_all_;
  QAction* show_marks_;
  QString folder_;  // the folder of the last save; empty before the first
};

}  // namespace chart

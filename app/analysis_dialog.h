// "Анализ устойчивости": the window's non-modal dialog that reads the
// plotted curves as an engineer does (chart/core/curve_analysis.h), opened
// by the chart menu's "Анализ устойчивости…":
//
// - the level Pт ("Мощность турбины Pт"), 160 at first, read as the
//   window's fields are (calc::ReadNumberField, its failures in the failure
//   box) when Return is pressed or the field is left;
// - the table of the curves (analysis_table.h), a standard accessible
//   table; the curve of the selected row is drawn emphasised on the chart's
//   screen (never in a file);
// - the equal-area criterion: three choosers, the curves before the fault,
//   during it (first "нет мощности", A2 = 0, the default) and after
//   clearing, and its result with its verdict;
// - "Копировать": the table to the clipboard as tab-separated text, every
//   figure in full; "Закрыть".
//
// While it is open the chart draws the level as a dashed line when it is
// not 160. It follows the chart: after every plot (or a change of the
// separators) its table and choosers are brought up to date, keeping the
// selection and the scroll position. Closed, it keeps its place, its size
// and its choices for the next time it opens.
#pragma once

#include <QDialog>

#include "chart/core/curve_analysis.h"

namespace chart {
class ChartView;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace app {

class AnalysisTable;

class AnalysisDialog : public QDialog {
  Q_OBJECT

 public:
  // A dialog of `chart` (which must outlive it), a window of `parent`'s.
  AnalysisDialog(chart::ChartView& chart, QWidget* parent);
  ~AnalysisDialog() override;

  // Shows the dialog, or raises it when it is shown.
  void Open();

  // The level field's text read, in the failure guard: the new level or a
  // failure box.
  void ApplyLevel();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // After a change of the chart.
  void ChartChanged();
  // Fills the three choosers from the plots, keeping their choices.
  void UpdateChoosers();
  // The equal-area result for the chosen curves, in words.
  void UpdateClearing();
  // Passes what the dialog shows to the chart's analysis.
  void UpdateChart();
  // The equal-area case the choosers name.
  chart::ClearingCase Chosen() const;

  chart::ChartView& chart_;
  AnalysisTable* table_;
  QLineEdit* level_;
  QLabel* maximum_note_;
  QTableView* view_;
  QComboBox* pre_;
  QComboBox* during_;
  QComboBox* post_;
  QLabel* clearing_;
  bool placed_ = false;  // opened before, where it was left
};

}  // namespace app

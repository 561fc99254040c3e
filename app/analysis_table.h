// The analysis dialog's table: one row a plotted curve, in plot order, and
// its columns, as a Qt item model (model/view: a thousand rows are a
// thousand records, not a thousand widgets).
//
//   №  Uc   Eq  Xd  B   Pmax  Uc·Eq/Xd  δ0, °  δ″, °   dP/dδ, 1/рад  ΔP  Kз, %  вывод
//   1  100  90  40  90  225   225       45,33  134,67  158,19        65  40,6   запас в норме…
//
// Uc ... B are the texts the plot read, as typed; Pmax is the curve's
// amplitude A, the P the plot computed (the drawn curve's maximum), and
// Uc·Eq/Xd the power limit, which equals A only when B is 90°: the analysis
// reads the drawn curve. Shown: angles with 2 decimals, the margin with 1,
// dP/dδ per radian with 2, the powers as the result log writes them; the
// tooltip of a cell holds its figure in full (the shortest text that reads
// back to the same double), and dP/dδ per degree too. Every number has the
// chart's decimal separator. A cell the verdict has no figure for is empty.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "calc/number_separators.h"
#include "chart/core/chart_model.h"
#include "stability/curve_reading.h"

namespace app {

class AnalysisTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kNumber,
    kUc,
    kEq,
    kXd,
    kB,
    kPmax,
    kLimit,
    kDelta0,
    kDelta1,
    kSync,
    kReserve,
    kMargin,
    kVerdict,
    kColumnCount
  };

  // The rows of `model`'s plots read against `level`; `model` must outlive
  // the table (the chart's own model).
  AnalysisTable(const chart::ChartModel& model, double level, QObject* parent = nullptr);

  // After the chart changed: the new plots' rows are inserted; the others
  // change only when the level or the separators did. A chart with fewer
  // plots than rows (none, after being made anew) starts over.
  void Update();
  // Reads every row against `level`.
  void SetLevel(double level);
  double Level() const { return level_; }

  // The table as tab-separated text for a spreadsheet: the header row, then
  // one line a row, every figure in full with the chart's separator, lines
  // ended by "\n".
  QString TabSeparated() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  struct Row {
    stability::CurveReading reading;
    std::optional<double> limit;  // Uc·Eq/Xd, none beyond the double range
  };
  Row RowOf(const chart::PlotRun& run) const;
  // The text of a cell: as shown, or in full.
  QString Cell(int row, int column, bool full) const;

  const chart::ChartModel& model_;
  double level_;
  calc::NumberSeparators separators_;
  std::vector<Row> rows_;
};

}  // namespace app

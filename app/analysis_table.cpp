/*
 * Keeps one computed row for each plot of the chart's model and turns it into cell texts when a
 * view or the clipboard export asks. Row i belongs to plot i: readings and limits are stored as
 * numbers, while the input texts are fetched from the model at each request. Cell is the common
 * formatter behind both display and tooltip, and behind the export except for the input columns.
 * After the plots change, Update has to run before cells are asked for again, because rows index
 * the plot list unchecked.
 */
#include "app/analysis_table.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/failures.h"
#include "calc/number_formatter.h"
#include "calc/power_model.h"

namespace app {

namespace {

// In the order of the Column enum, which indexes it. A list that is too short still compiles and
// leaves the last titles empty.
constexpr std::array<std::u16string_view, AnalysisTable::kColumnCount> kHeaders = {
    u"№",     u"Uc",    u"Eq",           u"Xd", u"B",     u"Pmax", u"Uc·Eq/Xd",
    u"δ0, °", u"δ″, °", u"dP/dδ, 1/рад", u"ΔP", u"Kз, %", u"вывод"};

// An input as typed, cut for the table's cell (the tooltip has more).
constexpr qsizetype kShownInput = 40;
constexpr qsizetype kFullInput = 1000;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// Lengths count UTF-16 units. With a limit of 40, a text of 40 stays whole and one of 41 becomes
// its first 40 and an ellipsis.
QString Cut(std::u16string_view text, qsizetype length) {
  const QString whole = QStringView(text).left(length).toString();
  return text.size() > static_cast<std::size_t>(length) ? whole + u'…' : whole;
}

}  // namespace

AnalysisTable::AnalysisTable(const chart::ChartModel& model, double level, QObject* parent)
    : QAbstractTableModel(parent), model_(model), level_(level), separators_(model.Separators()) {
  // No insertion signals are needed here, since no view can be attached during construction.
  for (const chart::PlotRun& run : model_.Plots()) rows_.push_back(RowOf(run));
}

AnalysisTable::Row AnalysisTable::RowOf(const chart::PlotRun& run) const {
  Row row{stability::ReadCurve(run.Amplitude(), level_), std::nullopt};
  // A copy, so the plot keeps its own angle; only the limit is computed at 90.
  calc::PowerInputs at_ninety = run.Inputs();
  at_ninety.B = 90;
  try {
    row.limit = calc::ComputePower(at_ninety);
  } catch (const calc::EMathError&) {
    // Beyond the double range: the plot's own power was within it only
    // because its angle made it small.
  }
  return row;
}

void AnalysisTable::Update() {
  const std::span<const chart::PlotRun> plots = model_.Plots();
  // The count alone tells a chart begun anew from one that has grown, so plots are taken to be
  // appended, never replaced in place.
  if (plots.size() < rows_.size()) {
    beginResetModel();
    rows_.clear();
    for (const chart::PlotRun& run : plots) rows_.push_back(RowOf(run));
    separators_ = model_.Separators();
    endResetModel();
    return;
  }
  // The rows hold numbers, not texts, so new separators need no recomputing: the signal makes
  // views ask for the old rows' texts again.
  if (!(model_.Separators().decimal == separators_.decimal &&
        model_.Separators().thousands == separators_.thousands)) {
    separators_ = model_.Separators();
    if (!rows_.empty()) {
      emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    }
  }
  // With nothing to add, the insertion below would announce a last row before its first.
  if (plots.size() == rows_.size()) return;
  // Qt takes both ends inclusively: 3 rows and 5 plots announce rows 3 to 4. The rows must be
  // added between the begin and end calls.
  beginInsertRows(QModelIndex(), rowCount(), static_cast<int>(plots.size()) - 1);
  for (std::size_t i = rows_.size(); i < plots.size(); ++i) rows_.push_back(RowOf(plots[i]));
  endInsertRows();
}

void AnalysisTable::SetLevel(double level) {
  if (level == level_) return;
  level_ = level;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Only the reading depends on the level; the limit stays as it was.
    rows_[i].reading = stability::ReadCurve(model_.Plots()[i].Amplitude(), level_);
  }
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int AnalysisTable::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AnalysisTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString AnalysisTable::Cell(int row, int column, bool full) const {
  const Row& r = rows_[static_cast<std::size_t>(row)];
  const chart::PlotRun& run = model_.Plots()[static_cast<std::size_t>(row)];
  const stability::CurveReading& reading = r.reading;
  const auto figure = [&](const std::optional<double>& value, int decimals) -> QString {
    if (!value) return {};
    // A full figure ignores the decimals; otherwise a negative count selects the general number
    // format instead of a fixed one.
    return Text(full           ? calc::FormatShortest(*value, separators_)
                : decimals < 0 ? calc::FormatNumber(*value, separators_)
                               : calc::FormatFixed(*value, decimals, separators_));
  };
  const auto input = [&](calc::PowerField field) {
    return Cut(run.Text(field), full ? kFullInput : kShownInput);
  };
  switch (column) {
    case kNumber:
      return QString::number(row + 1);
    case kUc:
      return input(calc::PowerField::kUc);
    case kEq:
      return input(calc::PowerField::kEq);
    case kXd:
      return input(calc::PowerField::kXd);
    case kB:
      return input(calc::PowerField::kB);
    case kPmax:
      return figure(reading.amplitude, -1);
    case kLimit:
      // A missing limit means overflow and is named as such, whereas other missing figures leave
      // the cell empty.
      return r.limit ? figure(r.limit, -1) : QStringLiteral("переполнение");
    case kDelta0:
      return figure(reading.delta0_deg, 2);
    case kDelta1:
      return figure(reading.delta1_deg, 2);
    case kSync:
      return figure(reading.sync_per_rad, 2);
    case kReserve:
      return figure(reading.reserve, -1);
    case kMargin:
      return figure(reading.margin_percent, 1);
    case kVerdict:
      return Text(stability::VerdictText(reading, separators_));
    default:
      return {};
  }
}

QVariant AnalysisTable::data(const QModelIndex& index, int role) const {
  // Cell does not check its row, so indexes past the end stop here.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column(), false);
    case Qt::ToolTipRole: {
      QString full = Cell(index.row(), index.column(), true);
      const std::optional<double>& per_degree =
          rows_[static_cast<std::size_t>(index.row())].reading.sync_per_deg;
      if (index.column() == kSync && per_degree) {
        full += QStringLiteral(" на рад = %1 на градус")
                    .arg(Text(calc::FormatShortest(*per_degree, separators_)));
      }
      return full;
    }
    case Qt::TextAlignmentRole:
      return index.column() == kVerdict || (index.column() >= kUc && index.column() <= kB)
                 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant AnalysisTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return section >= 0 && section < kColumnCount
               ? QVariant(QStringView(kHeaders[static_cast<std::size_t>(section)]).toString())
               : QVariant();
  }
  return QString::number(section + 1);
}

QString AnalysisTable::TabSeparated() const {
  QStringList lines;
  QStringList header;
  for (const std::u16string_view h : kHeaders) header << QStringView(h).toString();
  lines << header.join(u'\t');
  for (int row = 0; row < rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < kColumnCount; ++column) {
      // The inputs whole: a paste must read back what was typed.
      const bool input = column >= kUc && column <= kB;
      // Cell would cut an input at kFullInput even in full. The cast relies on PowerField
      // numbering the inputs from 0 in column order: kXd is 3 and kUc is 1, which gives 2.
      cells << (input ? QString::fromStdU16String(
                            std::u16string(model_.Plots()[static_cast<std::size_t>(row)].Text(
                                static_cast<calc::PowerField>(column - kUc))))
                      : Cell(row, column, true));
    }
    lines << cells.join(u'\t');
  }
  return lines.join(u'\n') + u'\n';
}

}  // namespace app

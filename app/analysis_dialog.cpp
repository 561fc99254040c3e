#include "app/analysis_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/analysis_table.h"
#include "app/failure_report.h"
#include "calc/number_formatter.h"
#include "calc/power_inputs_reader.h"
#include "chart/chart_view.h"
#include "chart/core/curve_analysis.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace app {

namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// The chooser's item of plot `number` (counted from 1) of amplitude `a`.
QString CurveItem(std::size_t number, double amplitude, const calc::NumberSeparators& separators) {
  return QStringLiteral("кривая %1 (Pmax = %2)")
      .arg(number)
      .arg(Text(calc::FormatNumber(amplitude, separators)));
}

// The curves' table view. Qt's table view lays out and repaints every
// visible row whenever the row count changes; but rows appended after the
// last change nothing above them. A plot appends one row, so only the view
// below the last old row is painted again (none of it once the rows fill
// the view), and the scroll bar. The dialog's update after a plot took
// 0.56-0.66 ms at 1 curve, 0.59-0.71 at 100 and 0.69-0.76 at 1,000 with
// every visible row repainted; 0.10-0.11, 0.09-0.15 and 0.24-0.26 so
// (bench/analysis_bench).
class CurvesView final : public QTableView {
 public:
  explicit CurvesView(QWidget* parent) : QTableView(parent) {
    // In place of the view's own handling of a new row count, where this Qt
    // lets it be taken out; elsewhere the view keeps it.
    QHeaderView* rows = verticalHeader();
    if (disconnect(rows, SIGNAL(sectionCountChanged(int, int)), this,
                   SLOT(rowCountChanged(int, int))) ||
        disconnect(rows, &QHeaderView::sectionCountChanged, this, &CurvesView::rowCountChanged)) {
      connect(rows, &QHeaderView::sectionCountChanged, this, &CurvesView::RowCountChanged);
    }
  }

 private:
  void RowCountChanged(int old_count, int new_count) {
    if (new_count <= old_count) {
      rowCountChanged(old_count, new_count);
      return;
    }
    updateGeometries();  // the scroll bars
    const int top =
        old_count == 0 ? 0 : rowViewportPosition(old_count - 1) + rowHeight(old_count - 1);
    const int height = viewport()->height();
    if (top < height) viewport()->update(0, top, viewport()->width(), height - top);
  }
};

}  // namespace

chart::ClearingCase AnalysisDialog::Chosen() const {
  // Before the first plot the choosers are empty: the default case.
  const chart::ClearingCase defaults;
  return {
      pre_->currentIndex() < 0 ? defaults.pre : static_cast<std::size_t>(pre_->currentIndex() + 1),
      during_->currentIndex() < 0 ? defaults.during
                                  : static_cast<std::size_t>(during_->currentIndex()),
      post_->currentIndex() < 0 ? defaults.post
                                : static_cast<std::size_t>(post_->currentIndex() + 1)};
}

AnalysisDialog::AnalysisDialog(chart::ChartView& chart, QWidget* parent)
    : QDialog(parent), chart_(chart) {
  setObjectName(QStringLiteral("AnalysisDialog"));
  setWindowTitle(QStringLiteral("Анализ устойчивости"));
  setModal(false);
  table_ = new AnalysisTable(chart_.Model(), chart_.AnalysisState().level, this);

  auto* layout = new QVBoxLayout(this);
  auto* level_row = new QHBoxLayout;
  auto* level_label = new QLabel(QStringLiteral("Мощность турбины Pт:"), this);
  level_ = new QLineEdit(this);
  level_->setObjectName(QStringLiteral("LevelEdit"));
  level_->setText(Text(calc::FormatNumber(table_->Level(), chart_.Model().Separators())));
  level_label->setBuddy(level_);
  level_row->addWidget(level_label);
  level_row->addWidget(level_);
  level_row->addStretch(1);
  layout->addLayout(level_row);

  maximum_note_ = new QLabel(
      QStringLiteral("Анализ читает построенные кривые P·sin δ: их максимум Pmax — мощность P "
                     "при угле B из полей. Предел передаваемой мощности Uc·Eq/Xd равен ему "
                     "только при B\u00A0=\u00A090°."),  // no break inside "B = 90°"
      this);
  maximum_note_->setWordWrap(true);
  layout->addWidget(maximum_note_);

  view_ = new CurvesView(this);
  view_->setObjectName(QStringLiteral("AnalysisTable"));
  view_->setAccessibleName(QStringLiteral("Кривые"));
  view_->setModel(table_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table for the choosers, the arrows move within it: cell
  // by cell, a thousand curves would take thirteen thousand Tabs to pass.
  view_->setTabKeyNavigation(false);
  // Rows of one line of text, all alike, so a thousand of them cost nothing
  // to lay out.
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(view_->font()).height() + 6);
  view_->setWordWrap(false);
  // Widths from the header texts alone: measuring a thousand rows' cells
  // would cost every update.
  QHeaderView* header = view_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(true);
  const QFontMetrics metrics(view_->font());
  for (int column = 0; column < AnalysisTable::kColumnCount; ++column) {
    const QString title = table_->headerData(column, Qt::Horizontal).toString();
    const int wide = column >= AnalysisTable::kUc && column <= AnalysisTable::kB ? 5 : 8;
    view_->setColumnWidth(
        column, std::max(metrics.horizontalAdvance(title), metrics.averageCharWidth() * wide) +
                    metrics.averageCharWidth() * 2);
  }
  view_->setColumnWidth(AnalysisTable::kNumber, metrics.averageCharWidth() * 6);
  // The verdicts are a few fixed texts: the column takes the widest, so that
  // none is cut at the dialog's first size.
  int verdict = 0;
  for (const double amplitude : {225.0, 180.0, 165.0, 160.0, 9000.0 / 70, -1.0}) {
    verdict = std::max(verdict, metrics.horizontalAdvance(Text(stability::VerdictText(
                                    stability::ReadCurve(amplitude, chart::kReferenceLevel),
                                    chart_.Model().Separators()))));
  }
  view_->setColumnWidth(AnalysisTable::kVerdict, verdict + metrics.averageCharWidth() * 2);
  layout->addWidget(view_, 1);

  auto* clearing_box = new QGroupBox(QStringLiteral("Правило площадей"), this);
  auto* form = new QFormLayout(clearing_box);
  pre_ = new QComboBox(clearing_box);
  pre_->setObjectName(QStringLiteral("PreFault"));
  during_ = new QComboBox(clearing_box);
  during_->setObjectName(QStringLiteral("DuringFault"));
  post_ = new QComboBox(clearing_box);
  post_->setObjectName(QStringLiteral("PostFault"));
  for (QComboBox* chooser : {pre_, during_, post_}) {
    // Sized by a length, not by measuring a thousand curves' items.
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(28);
  }
  form->addRow(QStringLiteral("До аварии:"), pre_);
  form->addRow(QStringLiteral("Во время аварии:"), during_);
  form->addRow(QStringLiteral("После отключения:"), post_);
  clearing_ = new QLabel(clearing_box);
  clearing_->setObjectName(QStringLiteral("ClearingResult"));
  clearing_->setWordWrap(true);
  clearing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(clearing_);
  auto* help = new QLabel(
      QStringLiteral("Предельное время отключения зависит от постоянной инерции агрегата и "
                     "частоты сети, которых программа не знает; здесь находится только "
                     "предельный угол отключения δкр, при котором площадки ускорения и "
                     "торможения равны."),
      clearing_box);
  help->setWordWrap(true);
  form->addRow(help);
  layout->addWidget(clearing_box);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* copy =
      buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole);
  copy->setObjectName(QStringLiteral("CopyButton"));
  QPushButton* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseButton"));
  layout->addWidget(buttons);

  // Return in the level field applies it and must not close the dialog.
  copy->setAutoDefault(false);
  close->setAutoDefault(false);
  connect(level_, &QLineEdit::editingFinished, this,
          [this] { RunGuarded([this] { ApplyLevel(); }); });
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(table_->TabSeparated()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { UpdateChart(); });
  for (QComboBox* chooser : {pre_, during_, post_}) {
    connect(chooser, &QComboBox::currentIndexChanged, this, [this] {
      UpdateClearing();
      UpdateChart();
    });
  }
  connect(&chart_, &chart::ChartView::Changed, this, [this] {
    if (isVisible()) ChartChanged();
  });

  // Wide enough for every column, where the screen has room for it.
  int width = 2 * view_->frameWidth() + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
              layout->contentsMargins().left() + layout->contentsMargins().right();
  for (int column = 0; column < AnalysisTable::kColumnCount; ++column) {
    width += view_->columnWidth(column);
  }
  width = std::max(width, 960);
  if (const QScreen* shown_on = screen()) {
    width = std::min(width, shown_on->availableGeometry().width());
  }
  resize(width, 400);
  ChartChanged();
}

AnalysisDialog::~AnalysisDialog() {
  // QDialog's destructor hides the dialog, which takes the focus from the
  // level field, and the field then reports its editing finished: no signal
  // of the dialog's own widgets may reach a dialog that is going.
  for (QObject* child : findChildren<QObject*>())
    QObject::disconnect(child, nullptr, this, nullptr);
}

void AnalysisDialog::Open() {
  if (!placed_) {
    placed_ = true;
    // The first time below the window, where it leaves the chart in view,
    // when the screen has room there; elsewhere the window manager's
    // choice (Wayland's always).
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen != nullptr) {
      const QRect below(window->frameGeometry().bottomLeft() + QPoint(0, 1), size());
      if (screen->availableGeometry().contains(below)) move(below.topLeft());
    }
  }
  show();
  raise();
  activateWindow();
}

void AnalysisDialog::ApplyLevel() {
  const double level =
      calc::ReadNumberField(level_->text().toStdU16String(), chart_.Model().Separators());
  table_->SetLevel(level);
  UpdateClearing();
  UpdateChart();
}

void AnalysisDialog::showEvent(QShowEvent* event) {
  ChartChanged();
  QDialog::showEvent(event);
}

void AnalysisDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  UpdateChart();
}

void AnalysisDialog::ChartChanged() {
  table_->Update();
  UpdateChoosers();
  UpdateClearing();
  UpdateChart();
}

void AnalysisDialog::UpdateChoosers() {
  const std::span<const chart::PlotRun> plots = chart_.Model().Plots();
  const calc::NumberSeparators& separators = chart_.Model().Separators();
  // The items of the curves, after the fault chooser's first one; a chooser
  // whose items no longer match (a new separator) is filled anew.
  const auto fill = [&](QComboBox* chooser, int first, int chosen) {
    const QSignalBlocker quiet(chooser);
    const int current = chooser->currentIndex() >= 0 ? chooser->currentIndex() : chosen;
    if (chooser->count() > first + static_cast<int>(plots.size()) ||
        (chooser->count() > first &&
         chooser->itemText(first) != CurveItem(1, plots[0].Amplitude(), separators))) {
      while (chooser->count() > first) chooser->removeItem(first);
    }
    QStringList items;
    for (std::size_t i = static_cast<std::size_t>(chooser->count() - first); i < plots.size();
         ++i) {
      items << CurveItem(i + 1, plots[i].Amplitude(), separators);
    }
    chooser->addItems(items);  // one insertion for a thousand curves
    chooser->setCurrentIndex(std::min(current, chooser->count() - 1));
  };
  if (during_->count() == 0) {
    const QSignalBlocker quiet(during_);
    during_->addItem(QStringLiteral("нет мощности (A2 = 0)"));
  }
  fill(pre_, 0, 0);
  fill(during_, 1, 0);
  fill(post_, 0, 0);
}

void AnalysisDialog::UpdateClearing() {
  const std::optional<stability::EqualAreaResult> result =
      chart::ClearingOf(chart_.Model(), Chosen(), table_->Level());
  if (!result) {
    clearing_->setText(
        QStringLiteral("Постройте график: правило площадей читает построенные кривые."));
    clearing_->setToolTip({});
    return;
  }
  const calc::NumberSeparators& separators = chart_.Model().Separators();
  QStringList shown;
  QStringList full;
  const auto angle = [&](const char16_t* name, const std::optional<double>& degrees) {
    if (!degrees) return;
    shown << QStringLiteral("%1 = %2°")
                 .arg(QStringView(name), Text(calc::FormatFixed(*degrees, 2, separators)));
    full << QStringLiteral("%1 = %2°")
                .arg(QStringView(name), Text(calc::FormatShortest(*degrees, separators)));
  };
  angle(u"δ0", result->delta0_deg);
  angle(u"δmax", result->delta_max_deg);
  angle(u"δкр", result->delta_clear_deg);
  QString text = shown.join(QStringLiteral(", "));
  QString tip = full.join(QStringLiteral(", "));
  if (result->accelerating_area) {
    text += QStringLiteral("; площадки ускорения (δ0…δкр) и торможения (δкр…δmax): %1")
                .arg(Text(calc::FormatFixed(*result->accelerating_area, 2, separators)));
    tip += QStringLiteral("; площадки: %1")
               .arg(Text(calc::FormatShortest(*result->accelerating_area, separators)));
  }
  const QString verdict = Text(stability::VerdictText(*result, separators));
  clearing_->setText(text.isEmpty() ? verdict : text + QStringLiteral(".\n") + verdict);
  clearing_->setToolTip(tip);
}

void AnalysisDialog::UpdateChart() {
  chart::Analysis analysis = chart_.AnalysisState();
  analysis.level = table_->Level();
  analysis.clearing = Chosen();
  analysis.level_line = isVisible();
  const QModelIndex current = view_->selectionModel()->currentIndex();
  analysis.emphasised =
      isVisible() && current.isValid() ? static_cast<std::size_t>(current.row() + 1) : 0;
  chart_.SetAnalysis(analysis);
}

}  // namespace app

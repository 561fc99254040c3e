// The analysis dialog in the window: its table of the plotted curves, the
// level, the equal-area choosers, the copy, and what it shows on the chart.
#include "app/analysis_dialog.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <utility>

#include "app/analysis_table.h"
#include "box_closer.h"
#include "calc/number_parser.h"
#include "chart/chart_view.h"
#include "form1_fixture.h"
#include "stability/curve_reading.h"

namespace app::testing {
namespace {

class AnalysisDialogTest : public Form1Test {
 protected:
  // A plot with Xd and B typed into their fields.
  void Plot(const char* xd, const char* b = "90") {
    Get<QLineEdit>("LabeledEdit3")->setText(QString::fromLatin1(xd));
    Get<QLineEdit>("LabeledEdit4")->setText(QString::fromLatin1(b));
    QTest::mouseClick(Get("Button2"), Qt::LeftButton);
  }
  AnalysisDialog* Open() {
    form_->OpenAnalysis();
    auto* dialog = form_->findChild<AnalysisDialog*>(QStringLiteral("AnalysisDialog"));
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog != nullptr && dialog->isVisible());
    return dialog;
  }
  QAbstractItemModel* Table(AnalysisDialog& dialog) {
    return dialog.findChild<QTableView*>(QStringLiteral("AnalysisTable"))->model();
  }
  QString Cell(AnalysisDialog& dialog, int row, int column, int role = Qt::DisplayRole) {
    QAbstractItemModel* table = Table(dialog);
    return table->data(table->index(row, column), role).toString();
  }
  const chart::Analysis& ChartAnalysis() {
    return Get<chart::ChartView>("Chart1")->AnalysisState();
  }
  QString Separator() {
    const char32_t decimal = form_->Separators().decimal;
    return QString::fromUcs4(&decimal, 1);
  }
  // `text` with "." as the window's decimal separator.
  QString Local(QString text) { return text.replace(u'.', Separator()); }
  void SetLevel(AnalysisDialog& dialog, const QString& text) {
    auto* level = dialog.findChild<QLineEdit*>(QStringLiteral("LevelEdit"));
    level->setFocus();
    level->setText(text);
    QTest::keyClick(level, Qt::Key_Return);
  }
};

using Column = AnalysisTable::Column;

// Three plots with different Xd: three rows, the first with the worked
// values; the third falls short of the level.
TEST_F(AnalysisDialogTest, ThreePlotsGiveThreeRowsWithTheWorkedValues) {
  Plot("40");
  Plot("50");
  Plot("60");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Анализ устойчивости"));
  EXPECT_FALSE(dialog->isModal());
  ASSERT_EQ(Table(*dialog)->rowCount(), 3);
  const struct {
    int column;
    const char* text;
  } first[] = {{Column::kNumber, "1"},    {Column::kXd, "40"},        {Column::kPmax, "225"},
               {Column::kLimit, "225"},   {Column::kDelta0, "45.33"}, {Column::kDelta1, "134.67"},
               {Column::kSync, "158.19"}, {Column::kReserve, "65"},   {Column::kMargin, "40.6"}};
  for (const auto& c : first) EXPECT_EQ(Cell(*dialog, 0, c.column), Local(c.text)) << c.column;
  EXPECT_EQ(Cell(*dialog, 1, Column::kXd), QStringLiteral("50"));
  EXPECT_EQ(Cell(*dialog, 1, Column::kPmax), QStringLiteral("180"));
  EXPECT_EQ(Cell(*dialog, 2, Column::kPmax), QStringLiteral("150"));
  EXPECT_EQ(Cell(*dialog, 2, Column::kDelta0), QString());
  EXPECT_TRUE(Cell(*dialog, 2, Column::kVerdict).startsWith(QStringLiteral("нет пересечения")));
  // The figure in full on hover, and dP/dδ per degree too.
  EXPECT_EQ(Cell(*dialog, 0, Column::kDelta0, Qt::ToolTipRole).left(8), Local("45.32539"));
  EXPECT_TRUE(Cell(*dialog, 0, Column::kSync, Qt::ToolTipRole).contains(Local("2.7609")));
}

// B of 45°: the drawn curve's maximum is P(B), below Uc·Eq/Xd.
TEST_F(AnalysisDialogTest, ACurveNotAtNinetyDegreesShowsBothMaxima) {
  Plot("40", "45");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Cell(*dialog, 0, Column::kPmax), Local("159.099025766973"));
  EXPECT_EQ(Cell(*dialog, 0, Column::kLimit), QStringLiteral("225"));
  EXPECT_TRUE(Cell(*dialog, 0, Column::kVerdict).startsWith(QStringLiteral("нет пересечения")));
}

TEST_F(AnalysisDialogTest, ChangingTheLevelUpdatesTheRowsAndTheChart) {
  Plot("40");
  Plot("60");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ChartAnalysis().level, 160.0);
  EXPECT_TRUE(ChartAnalysis().level_line);  // drawn only while the level is not 160
  SetLevel(*dialog, Local("100.5"));
  EXPECT_EQ(ChartAnalysis().level, 100.5);
  EXPECT_EQ(Cell(*dialog, 1, Column::kReserve), Local("49.5"));
  EXPECT_EQ(Cell(*dialog, 1, Column::kDelta0), Local("42.07"));  // asin(100.5 / 150)
  // The equal-area case too: the first curve's δ0 = asin(100.5 / 225).
  const QString clearing = dialog->findChild<QLabel*>(QStringLiteral("ClearingResult"))->text();
  EXPECT_TRUE(clearing.startsWith(Local("δ0 = 26.53°"))) << clearing.toStdString();
  // A text that is no number: the window's failure box, the level stays.
  SeenBox seen;
  {
    BoxCloser closer(seen);
    SetLevel(*dialog, QStringLiteral("abc"));
  }
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QStringLiteral("'abc' is not a valid floating point value."));
  EXPECT_EQ(ChartAnalysis().level, 100.5);
  // Closing the dialog takes the line and the emphasis away, not the level.
  dialog->close();
  EXPECT_FALSE(ChartAnalysis().level_line);
  EXPECT_EQ(ChartAnalysis().level, 100.5);
}

// Before the fault (100, 90, 40, 90), during it (100, 90, 100, 90) and
// after clearing (100, 90, 50, 90).
TEST_F(AnalysisDialogTest, TheEqualAreaChoosersGiveTheWorkedCase) {
  Plot("40");
  Plot("100");
  Plot("50");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* result = dialog->findChild<QLabel*>(QStringLiteral("ClearingResult"));
  // The default: the first curve before and after, no power during.
  EXPECT_TRUE(result->text().contains(Local("δкр = 66.06°"))) << result->text().toStdString();
  EXPECT_EQ(ChartAnalysis().clearing, (chart::ClearingCase{1, 0, 1}));
  auto* during = dialog->findChild<QComboBox*>(QStringLiteral("DuringFault"));
  auto* post = dialog->findChild<QComboBox*>(QStringLiteral("PostFault"));
  ASSERT_EQ(during->count(), 4);  // no power, then the three curves
  ASSERT_EQ(post->count(), 3);
  during->setCurrentIndex(2);
  post->setCurrentIndex(2);
  EXPECT_TRUE(result->text().contains(Local("δ0 = 45.33°, δmax = 117.27°, δкр = 52.20°")))
      << result->text().toStdString();
  EXPECT_EQ(ChartAnalysis().clearing, (chart::ClearingCase{1, 2, 3}));
  // A new plot adds an item to each chooser and keeps every choice.
  Plot("60");
  EXPECT_EQ(during->count(), 5);
  EXPECT_EQ(ChartAnalysis().clearing, (chart::ClearingCase{1, 2, 3}));
  EXPECT_TRUE(result->text().contains(Local("δкр = 52.20°"))) << result->text().toStdString();
  // A2 >= A3: a verdict in words, no angle.
  post->setCurrentIndex(1);
  EXPECT_FALSE(result->text().contains(QStringLiteral("δкр =")));
}

// The selected row's curve is emphasised on the chart while the dialog is
// open; a new plot adds a row and keeps the selection.
TEST_F(AnalysisDialogTest, TheSelectedRowIsEmphasisedAndKeptAcrossPlots) {
  Plot("40");
  Plot("50");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* view = dialog->findChild<QTableView*>(QStringLiteral("AnalysisTable"));
  view->selectRow(1);
  EXPECT_EQ(ChartAnalysis().emphasised, 2u);
  Plot("60");
  EXPECT_EQ(Table(*dialog)->rowCount(), 3);
  EXPECT_EQ(view->currentIndex().row(), 1);
  EXPECT_EQ(ChartAnalysis().emphasised, 2u);
  dialog->close();
  EXPECT_EQ(ChartAnalysis().emphasised, 0u);
  // Opened again: where it was, with its rows.
  Plot("70");
  dialog = Open();
  EXPECT_EQ(Table(*dialog)->rowCount(), 4);
}

// A new decimal separator on the chart (the Arabic one, never the
// window's own in these tests) reaches every figure the dialog shows: the
// table tells its view that all its rows changed, and the choosers' items
// are written anew.
TEST_F(AnalysisDialogTest, ANewSeparatorReachesTheTableAndTheChoosers) {
  Plot("70");  // Pmax = 9000 / 70
  Plot("40");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QAbstractItemModel* table = Table(*dialog);
  QSignalSpy changed(table, &QAbstractItemModel::dataChanged);
  Get<chart::ChartView>("Chart1")->SetSeparators({U'\u066B', U'\u066C'});
  ASSERT_GE(changed.count(), 1);
  const QModelIndex first = changed.last().at(0).value<QModelIndex>();
  const QModelIndex last = changed.last().at(1).value<QModelIndex>();
  EXPECT_EQ(first, table->index(0, 0));
  EXPECT_EQ(last, table->index(1, AnalysisTable::kColumnCount - 1));
  const QString pmax = QStringLiteral("128\u066B571428571429");
  EXPECT_EQ(Cell(*dialog, 0, Column::kPmax), pmax);
  const QString item = QStringLiteral("кривая 1 (Pmax = %1)").arg(pmax);
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("PreFault"))->itemText(0), item);
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("DuringFault"))->itemText(1), item);
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("PostFault"))->itemText(0), item);
}

// Every kind of verdict, the long ones too, is read whole in its cell at the
// dialog's first size: the column is as wide as the widest, and the dialog
// as wide as the columns where the screen has the room.
TEST_F(AnalysisDialogTest, EveryVerdictFitsItsCellAtFirst) {
  // ok, below the norm, below the post-disturbance norm, a touch, no
  // crossing (a shortfall of 31.4285714285714), and a curve below zero.
  for (const char* xd : {"40", "50", "54.5", "56.25", "70"}) Plot(xd);
  Plot("40", "270");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* view = dialog->findChild<QTableView*>(QStringLiteral("AnalysisTable"));
  const QFontMetrics metrics(view->font());
  const int cell = view->horizontalHeader()->sectionSize(Column::kVerdict);
  QSet<QString> verdicts;
  for (int row = 0; row < Table(*dialog)->rowCount(); ++row) {
    const QString verdict = Cell(*dialog, row, Column::kVerdict);
    verdicts.insert(verdict.section(u':', 0, 0));
    EXPECT_LT(metrics.horizontalAdvance(verdict), cell) << verdict.toStdString();
  }
  EXPECT_EQ(verdicts.size(), 6);  // one row of each kind
  // As wide as the columns, but never wider than the screen: the test's
  // screen (800 pixels) is narrower than the columns.
  EXPECT_EQ(dialog->width(), dialog->screen()->availableGeometry().width());
}

// "Копировать": the header row and one line a curve, the figures in full,
// which read back to the same doubles.
TEST_F(AnalysisDialogTest, TheCopiedTableParsesBack) {
  Plot("40");
  Plot("60");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CopyButton")), Qt::LeftButton);
  const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
  ASSERT_EQ(lines.size(), 4);  // the header, two rows, and the last line's end
  EXPECT_EQ(lines[3], QString());
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("№\tUc\tEq\tXd\tB\tPmax")));
  const QStringList row = lines[1].split(u'\t');
  ASSERT_EQ(row.size(), AnalysisTable::kColumnCount);
  const stability::CurveReading expected = stability::ReadCurve(225, 160);
  const auto read = [&](int column) {
    return static_cast<double>(
        calc::ParseNumber(row[column].toStdU16String(), form_->Separators()));
  };
  EXPECT_EQ(read(Column::kPmax), 225.0);
  EXPECT_EQ(read(Column::kDelta0), *expected.delta0_deg);
  EXPECT_EQ(read(Column::kDelta1), *expected.delta1_deg);
  EXPECT_EQ(read(Column::kSync), *expected.sync_per_rad);
  EXPECT_EQ(read(Column::kMargin), *expected.margin_percent);
  EXPECT_EQ(row[Column::kXd], QStringLiteral("40"));
  EXPECT_EQ(lines[2].split(u'\t')[Column::kDelta0], QString());  // no crossing
}

// A screen reader sees a table with a row a curve.
TEST_F(AnalysisDialogTest, TheTableIsAnAccessibleTable) {
  Plot("40");
  Plot("50");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QAccessibleInterface* table =
      QAccessible::queryAccessibleInterface(dialog->findChild<QTableView*>());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 2);
  EXPECT_EQ(table->tableInterface()->columnCount(), AnalysisTable::kColumnCount);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Кривые"));
}

// The keyboard crosses the table in one Tab each way, however many curves
// it has (the arrows move within it): Tab from the level's field reaches
// the table, the next one the first chooser, and Shift+Tab goes back.
TEST_F(AnalysisDialogTest, TabCrossesTheTableInOneStep) {
  Plot("40");
  Plot("50");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  auto* level = dialog->findChild<QLineEdit*>(QStringLiteral("LevelEdit"));
  auto* view = dialog->findChild<QTableView*>(QStringLiteral("AnalysisTable"));
  auto* pre = dialog->findChild<QComboBox*>(QStringLiteral("PreFault"));
  level->setFocus();
  // The focus moves once the window system has activated the dialog.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == level; }));
  QTest::keyClick(level, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), view);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(view->currentIndex().row(), 1);  // within the table, the arrows
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), pre);
  QTest::keyClick(pre, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), view);
}

// The window closes while the dialog is open and a level is being typed in
// it: the dialog goes quietly, with no failure box for the text (and no
// read of a chart that is gone, which the sanitizers' build would tell).
TEST_F(AnalysisDialogTest, TheWindowClosesQuietlyWhileALevelIsTyped) {
  Plot("40");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  auto* level = dialog->findChild<QLineEdit*>(QStringLiteral("LevelEdit"));
  level->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == level; }));
  level->setText(QStringLiteral("abc"));
  SeenBox seen;
  {
    BoxCloser closer(seen);
    form_.reset();
    QTest::qWait(50);
  }
  EXPECT_EQ(seen.count, 0) << seen.text.toStdString();
}

// The regions a widget is asked to paint, from its creation on.
class PaintedRegions : public QObject {
 public:
  explicit PaintedRegions(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  QRegion Take() { return std::exchange(painted_, QRegion()); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QRegion painted_;
};

// A plot appends a row, and only what it changes is painted again: the new
// row while the view has room for it (never the rows above), nothing of the
// rows once they fill the view (the scroll bar alone changes). The screen
// then holds what the dialog drawn afresh shows, the new row where it is.
TEST_F(AnalysisDialogTest, ANewRowPaintsOnlyWhatItChanges) {
  Plot("40");
  AnalysisDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  auto* view = dialog->findChild<QTableView*>(QStringLiteral("AnalysisTable"));
  QWidget* cells = view->viewport();
  auto* painted = new PaintedRegions(cells);
  const auto shown = [&] {
    QApplication::processEvents();
    return dialog->screen()
        ->grabWindow(dialog->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // What the dialog shows drawn afresh.
  const auto drawn = [&] { return dialog->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  shown();
  painted->Take();

  Plot("50");
  shown();
  const QRegion second = painted->Take();
  const QRect first_row(0, 0, cells->width(), view->rowViewportPosition(1));
  EXPECT_FALSE(second.intersects(first_row)) << "the first row painted again";
  const QRect second_row(0, view->rowViewportPosition(1), cells->width(), view->rowHeight(1));
  EXPECT_TRUE((QRegion(second_row) - second).isEmpty()) << "the new row not painted whole";
  EXPECT_EQ(shown(), drawn());

  // Rows until they fill the view, then one more below it.
  const auto bottom = [&] {
    const int last = Table(*dialog)->rowCount() - 1;
    return view->rowViewportPosition(last) + view->rowHeight(last);
  };
  for (int i = 0; i < 100 && bottom() < cells->height(); ++i) Plot("60");
  ASSERT_GE(bottom(), cells->height());
  shown();
  painted->Take();
  const int range = view->verticalScrollBar()->maximum();
  Plot("70");
  const QImage below = shown();
  EXPECT_TRUE(painted->Take().intersected(cells->rect()).isEmpty()) << "rows painted again";
  EXPECT_GT(view->verticalScrollBar()->maximum(), range);
  EXPECT_EQ(below, drawn());
  view->scrollToBottom();
  const int last = Table(*dialog)->rowCount() - 1;
  EXPECT_EQ(view->rowAt(cells->height() - 1), last);
  EXPECT_EQ(shown(), drawn());
}

// An input as typed, in its cell cut to 40 characters with an ellipsis,
// in its tooltip to 1,000, and whole in the copy, which must read back.
TEST(AnalysisTableTest, LongInputsAreCutForTheEyeButNotForTheCopy) {
  const struct {
    qsizetype length;
    qsizetype shown;  // characters shown before the ellipsis, all when none
    qsizetype tip;
  } cases[] = {{40, 40, 40}, {41, 40, 41}, {1000, 40, 1000}, {1001, 40, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const QString typed = QStringLiteral("40.") + QString(c.length - 3, u'0');
    chart::ChartModel model;
    model.AddPlot(
        chart::PlotRun({u"100", u"90", typed.toStdU16String(), u"90"}, {100, 90, 40, 90}, 225));
    const AnalysisTable table(model, 160);
    const auto cut = [&](qsizetype n) {
      return n == c.length ? typed : typed.left(n) + QStringLiteral("…");
    };
    const QModelIndex xd = table.index(0, Column::kXd);
    EXPECT_EQ(table.data(xd).toString(), cut(c.shown));
    EXPECT_EQ(table.data(xd, Qt::ToolTipRole).toString(), cut(c.tip));
    EXPECT_EQ(table.TabSeparated().split(u'\n')[1].split(u'\t')[Column::kXd], typed);
  }
}

// The inputs as typed and the verdict read as text, from the left; the
// figures line up on the right. A new level tells the view that every
// figure changed.
TEST(AnalysisTableTest, TextsLeftFiguresRightAndANewLevelRefreshesAll) {
  chart::ChartModel model;
  for (const double xd : {40.0, 50.0}) {
    model.AddPlot(chart::PlotRun({u"100", u"90", u"40", u"90"}, {100, 90, xd, 90}, 9000 / xd));
  }
  AnalysisTable table(model, 160);
  for (int column = 0; column < AnalysisTable::kColumnCount; ++column) {
    SCOPED_TRACE(column);
    const bool text = column == Column::kVerdict || (column >= Column::kUc && column <= Column::kB);
    const auto alignment = table.data(table.index(0, column), Qt::TextAlignmentRole).toInt();
    EXPECT_EQ(alignment, text ? int(Qt::AlignLeft | Qt::AlignVCenter)
                              : int(Qt::AlignRight | Qt::AlignVCenter));
  }
  QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
  table.SetLevel(100.5);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0].at(0).value<QModelIndex>(), table.index(0, 0));
  EXPECT_EQ(changed[0].at(1).value<QModelIndex>(), table.index(1, AnalysisTable::kColumnCount - 1));
  EXPECT_EQ(table.data(table.index(0, Column::kReserve)).toString(), QStringLiteral("124.5"));
}

}  // namespace
}  // namespace app::testing

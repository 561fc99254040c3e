// The chart's context menu: opened by a right-button click, never by a
// right-button drag, and its commands.
#include "chart/chart_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "calc/failures.h"
#include "calc/utf16.h"
#include "chart/chart_view.h"
#include "chart/core/points_text.h"
#include "chart/plot_command.h"
#include "chart_test_support.h"

namespace chart {
namespace {

using namespace testing_support;

class ChartMenuTest : public testing::Test {
 protected:
  void SetUp() override { AddPowerCurve(view_, 225); }
  void TearDown() override {
    if (QMenu* menu = Menu()) menu->hide();
  }
  QMenu* Menu() const { return view_.findChild<QMenu*>(QStringLiteral("ChartMenu")); }
  bool MenuShown() const { return Menu() != nullptr && Menu()->isVisible(); }
  QAction* Item(const char* text) const {
    for (QAction* action : Menu()->actions()) {
      if (action->text() == QString::fromUtf8(text)) return action;
    }
    return nullptr;
  }
  void RightClick(QPoint pos, QPoint moved_by = {}) {
    Send(view_, QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    if (!moved_by.isNull()) {
      Send(view_, QEvent::MouseMove, pos + moved_by, Qt::NoButton, Qt::RightButton);
    }
    Send(view_, QEvent::MouseButtonRelease, pos + moved_by, Qt::RightButton, Qt::NoButton);
  }
  QPoint PlotPoint(double fx, double fy) const { return testing_support::PlotPoint(view_, fx, fy); }

  ChartView view_;
};

TEST_F(ChartMenuTest, RightClickOpensTheItemsInOrder) {
  RightClick(PlotPoint(0.5, 0.5));
  ASSERT_TRUE(MenuShown());
  QStringList texts;
  for (const QAction* action : Menu()->actions()) texts << action->text();
  EXPECT_EQ(texts, QStringList({"Копировать изображение", "Копировать данные",
                                "Сохранить изображение…", "Сохранить данные…", "Показать всё", "",
                                "Показать режим", "Анализ устойчивости…"}));
  EXPECT_TRUE(Menu()->actions()[5]->isSeparator());
  EXPECT_TRUE(Menu()->actions()[6]->isCheckable());
  // On the title, outside the plot, too.
  Menu()->hide();
  RightClick(QPoint(view_.width() / 2, 5));
  EXPECT_TRUE(MenuShown());
}

// Within Qt's start-drag distance a right-button press and release is a
// click; beyond it a drag, which scrolls and opens nothing.
TEST_F(ChartMenuTest, ClickWithinTheDragDistanceDragBeyondIt) {
  const int distance = QApplication::startDragDistance();
  RightClick(PlotPoint(0.5, 0.5), QPoint(distance, 0));
  EXPECT_TRUE(MenuShown());
  Menu()->hide();
  const AxisRanges before = view_.Model().Ranges();
  RightClick(PlotPoint(0.5, 0.5), QPoint(distance + 1, 0));
  EXPECT_FALSE(MenuShown());
  EXPECT_NE(view_.Model().Ranges(), before);
  // A release far from its press with no move reported between (a
  // compressed motion, a tablet) is no click either.
  const QPoint press = PlotPoint(0.5, 0.5);
  Send(view_, QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
  Send(view_, QEvent::MouseButtonRelease, press + QPoint(distance + 1, 0), Qt::RightButton,
       Qt::NoButton);
  EXPECT_FALSE(MenuShown());
}

TEST_F(ChartMenuTest, ShowAllIsEnabledOnlyWhileTheRangesAreFixed) {
  RightClick(PlotPoint(0.5, 0.5));
  EXPECT_FALSE(Item("Показать всё")->isEnabled());
  Menu()->hide();
  const QImage automatic = ScreenOf(view_);
  Drag(view_, Qt::LeftButton, PlotPoint(0.2, 0.2), PlotPoint(0.7, 0.7));
  ASSERT_FALSE(view_.Model().IsAutomatic());
  RightClick(PlotPoint(0.5, 0.5));
  ASSERT_TRUE(Item("Показать всё")->isEnabled());
  Item("Показать всё")->trigger();
  EXPECT_TRUE(view_.Model().IsAutomatic());
  EXPECT_EQ(ScreenOf(view_), automatic);
}

TEST_F(ChartMenuTest, CopiesThePictureAndThePoints) {
  view_.SetSeparators({U',', U' '});
  RightClick(PlotPoint(0.5, 0.5));
  Item("Копировать изображение")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), ScreenOf(view_));
  Item("Копировать данные")->trigger();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_EQ(text.toStdU16String(), PointsTabSeparated(view_.Model(), {U',', U' '}));
  EXPECT_EQ(text.count(u'\n'), 1 + 2 * 361);
}

// The commands run through the guard the window gives the chart, which
// shows a failed save in the failure box.
TEST_F(ChartMenuTest, CommandsRunThroughTheGuard) {
  QStringList reported;
  int runs = 0;
  view_.SetCommandGuard([&](const ChartView::Command& command) {
    ++runs;
    try {
      command();
    } catch (const calc::Exception& e) {
      reported << QString::fromStdU16String(e.Message());
    }
  });
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("gone/chart.png"));
  view_.RunCommand([&] { view_.SaveChart(missing, ExportFormat::kPng); });
  EXPECT_EQ(reported,
            QStringList({"Cannot create file \"" + missing + "\". No such file or directory"}));
  RightClick(PlotPoint(0.5, 0.5));
  Item("Копировать данные")->trigger();
  EXPECT_EQ(runs, 2);
}

// Once the save dialog is open, chooses its filter number `filter` as a
// user does (the arrow keys in its list of file types), types `name` and
// presses Save.
void TypeIntoSaveDialog(const QString& name, int filter = 0, int tries = 100) {
  QTimer::singleShot(10, [name, filter, tries] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (tries > 0) TypeIntoSaveDialog(name, filter, tries - 1);
      return;
    }
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; i < filter; ++i) QTest::keyClick(types, Qt::Key_Down);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
  });
}

struct DialogCase {
  const char* item;
  int filter;  // the filter chosen, by its place in the list
  const char* typed;
  const char* written;  // the file that must be written, or none
  const char* start;    // how that file starts
  const char* refusal;  // the failure box's text, or none
};

// The save dialogs agree with the command line: the typed extension
// chooses the format, a name without one takes the filter's (Qt's dialog
// appends it), and any other extension is refused with the failure box,
// writing nothing.
TEST_F(ChartMenuTest, SaveDialogsWriteTheFormatTheNameAsksForOrNothing) {
  QStringList reported;
  view_.SetCommandGuard([&](const ChartView::Command& command) {
    try {
      command();
    } catch (const calc::Exception& e) {
      reported << QString::fromStdU16String(e.Message());
    }
  });
  const char kPicture[] = "Сохранить изображение…";
  const char kData[] = "Сохранить данные…";
  const DialogCase cases[] = {
      {kPicture, 0, "chart.jpg", nullptr, nullptr,
       "Файл \"chart.jpg\" не сохранён: расширение должно быть .png, .svg, .pdf или .bmp"},
      {kPicture, 0, "points.csv", nullptr, nullptr,
       "Файл \"points.csv\" не сохранён: расширение должно быть .png, .svg, .pdf или .bmp"},
      {kData, 0, "picture.png", nullptr, nullptr,
       "Файл \"picture.png\" не сохранён: расширение должно быть .csv"},
      {kPicture, 0, "chart", "chart.png", "\x89PNG", nullptr},
      {kPicture, 1, "chart", "chart.svg", "<?xml", nullptr},
      {kPicture, 3, "chart", "chart.bmp", "BM", nullptr},
      {kPicture, 0, "chart.svg", "chart.svg", "<?xml", nullptr},
      {kPicture, 3, "chart.svg", "chart.svg", "<?xml", nullptr},  // the name's over the filter's
      {kData, 0, "points", "points.csv", "series,x,y", nullptr},
  };
  for (const DialogCase& c : cases) {
    QTemporaryDir dir;
    reported.clear();
    TypeIntoSaveDialog(dir.filePath(QString::fromUtf8(c.typed)), c.filter);
    RightClick(PlotPoint(0.5, 0.5));
    Item(c.item)->trigger();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (c.written == nullptr) {
      EXPECT_EQ(reported.join(u'|').toStdString(), c.refusal) << c.typed;
      EXPECT_TRUE(files.isEmpty()) << c.typed << ": " << files.join(' ').toStdString();
    } else {
      EXPECT_TRUE(reported.isEmpty()) << c.typed << ": " << reported.join(' ').toStdString();
      EXPECT_EQ(files, QStringList{QString::fromUtf8(c.written)}) << c.typed;
      EXPECT_TRUE(ReadAll(dir.filePath(QString::fromUtf8(c.written))).startsWith(c.start))
          << c.typed;
    }
  }
}

}  // namespace
}  // namespace chart

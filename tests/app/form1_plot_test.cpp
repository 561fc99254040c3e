// Button2 in the window: the plot command on the four fields, the chart and
// "1.bmp" in the current directory, with its failures shown in the box.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "box_closer.h"
#include "chart/chart_view.h"
#include "form1_fixture.h"

namespace app::testing {
namespace {

// A TForm1 in its fresh working directory (see Form1Test), where "1.bmp" lands.
class Form1PlotTest : public Form1Test {
 protected:
  chart::ChartView* Chart() { return Get<chart::ChartView>("Chart1"); }
  std::size_t Points(int series) { return Chart()->Model().SeriesAt(series).Count(); }
  QString BitmapPath() const { return work_dir_.filePath(QStringLiteral("1.bmp")); }
  QByteArray Bitmap() const {
    QFile file(BitmapPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteBitmap(const QByteArray& bytes) const {
    QFile file(BitmapPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

std::uint32_t Le32(const QByteArray& bytes, int at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(bytes[at + k]);
  return v;
}

TEST_F(Form1PlotTest, AClickAddsTheCurveAndWritesTheChartToTheCurrentDirectory) {
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);

  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(Points(0), 361u);
  EXPECT_EQ(Points(1), 361u);
  EXPECT_EQ(Chart()->Model().SeriesAt(0).Y(180), 225.0);
  EXPECT_EQ(Chart()->Model().SeriesAt(1).Y(0), 160.0);
  EXPECT_EQ(Get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("\n"));

  const QByteArray bmp = Bitmap();
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  EXPECT_EQ(Le32(bmp, 2), static_cast<std::uint32_t>(bmp.size()));
  EXPECT_EQ(Le32(bmp, 18), 649u);  // the chart's size, though part of it is scrolled out of view
  EXPECT_EQ(Le32(bmp, 22), 465u);

  // The same inputs again: twice the points, the same picture.
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);
  EXPECT_EQ(Points(0), 722u);
  EXPECT_EQ(Points(1), 722u);
  EXPECT_EQ(Bitmap(), bmp);
}

struct PlotFailure {
  const char* name;
  const char* field;
  const char16_t* text;
  const char16_t* shown;
};

class Form1PlotFailures : public Form1PlotTest,
                          public ::testing::WithParamInterface<PlotFailure> {};

TEST_P(Form1PlotFailures, AFailureBeforeTheExportAddsNothingAndLeavesTheFileAlone) {
  WriteBitmap("old picture");
  Get<QLineEdit>(GetParam().field)->setText(QString::fromUtf16(GetParam().text));
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);

  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QString::fromUtf16(GetParam().shown));
  EXPECT_EQ(Points(0), 0u);
  EXPECT_EQ(Points(1), 0u);
  EXPECT_EQ(Bitmap(), QByteArray("old picture"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1PlotFailures,
    ::testing::Values(PlotFailure{"NotANumber", "LabeledEdit4", u"abc",
                                  u"'abc' is not a valid floating point value."},
                      PlotFailure{"ZeroReactance", "LabeledEdit3", u"0",
                                  u"Floating point division by zero."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1PlotTest, AReadOnlyBitmapFailsWithItsFullPathAndKeepsTheNewPoints) {
  WriteBitmap("old picture");
  ASSERT_EQ(::chmod(QFile::encodeName(BitmapPath()).constData(), 0444), 0);
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);

  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QStringLiteral("Cannot create file \"%1\". Permission denied.")
                           .arg(QDir(work_dir_.path()).canonicalPath() + QStringLiteral("/1.bmp")));
  EXPECT_EQ(Points(0), 361u);
  EXPECT_EQ(Points(1), 361u);
  EXPECT_EQ(Bitmap(), QByteArray("old picture"));
}

}  // namespace
}  // namespace app::testing

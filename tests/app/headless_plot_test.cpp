// The chart that --plot writes against the window's: for the window's
// initial texts, SavePlot gives the "1.bmp" of a fresh window's first plot
// byte for byte, and its PNG holds the same pixels. Built into app_tests
// (100 %) and app_scaled_tests, where the window and SavePlot share the
// scaled screen that --plot --scale sets up.
#include <QFile>
#include <QImage>
#include <QTest>

#include "app/headless_commands.h"
#include "calc/power_model.h"
#include "chart/chart_export.h"
#include "form1_fixture.h"

namespace app::testing {
namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

InputTexts InitialTexts() {
  InputTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = QStringView(kInitialFieldTexts[i]).toString();
  }
  return texts;
}

using HeadlessPlotTest = Form1Test;

TEST_F(HeadlessPlotTest, IsTheWindowsFirstPlotPixelForPixel) {
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);
  const QByteArray window_bmp = Contents(work_dir_.filePath(QStringLiteral("1.bmp")));
  ASSERT_FALSE(window_bmp.isEmpty());

  const calc::NumberSeparators separators = form_->Separators();
  const double power =
      calc::ComputePower(calc::ReadPowerInputs(FieldTextsOf(InitialTexts()), separators));
  EXPECT_EQ(power, 225.0);
  const QString bmp = work_dir_.filePath(QStringLiteral("plot.bmp"));
  const QString png = work_dir_.filePath(QStringLiteral("plot.png"));
  chart::PlotTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = InitialTexts()[i].toStdU16String();
  const chart::PlotRun run(texts, {100, 90, 40, 90}, power);
  SavePlot(bmp, chart::ExportFormat::kBmp, std::span(&run, 1), separators);
  SavePlot(png, chart::ExportFormat::kPng, std::span(&run, 1), separators);

  EXPECT_EQ(Contents(bmp), window_bmp);
  const QImage expected =
      QImage(work_dir_.filePath(QStringLiteral("1.bmp"))).convertToFormat(QImage::Format_RGB32);
  const QImage actual = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  EXPECT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected) << "the PNG's pixels differ from the window's 1.bmp";
}

// The texts go to the fields in reading order: Uc, Eq, Xd, B.
TEST(HeadlessPowerTest, PrintsTheLogsLineForTheTextsInFieldOrder) {
  const calc::NumberSeparators dot{U'.', U','};
  EXPECT_EQ(PowerCalculationOutput({"100", "90", "40", "90"}, dot), QStringLiteral("P  = 225\n"));
  // 50 * 90 * sin 30 / 40; with Xd and B, or Uc and Xd, swapped it would differ.
  EXPECT_EQ(PowerCalculationOutput({"50", "90", "40", "30"}, dot), QStringLiteral("P  = 56.25\n"));
}

}  // namespace
}  // namespace app::testing

// The chart's exports through ChartView::SaveChart: the raster formats hold
// the screen's pixels, SVG and PDF are vector drawings of the same chart at
// its logical size, CSV its points; every file is replaced as "1.bmp" is.
#include "chart/chart_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "calc/failures.h"
#include "calc/utf16.h"
#include "chart/chart_view.h"
#include "chart/core/points_text.h"
#include "chart/plot_command.h"
#include "chart_test_support.h"

namespace chart {
namespace {

using namespace testing_support;

TEST(ExportFormatOf, TakesTheSuffixInAnyCase) {
  const struct {
    const char* name;
    std::optional<ExportFormat> format;
  } cases[] = {
      {"chart.png", ExportFormat::kPng},
      {"a/b.SVG", ExportFormat::kSvg},
      {"x.Pdf", ExportFormat::kPdf},
      {"1.bmp", ExportFormat::kBmp},
      {"points.csv", ExportFormat::kCsv},
      {"x.txt", std::nullopt},
      {"png", std::nullopt},
      {"dir.png/file", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExportFormatOf(QString::fromUtf8(c.name)), c.format) << c.name;
    if (c.format) {
      EXPECT_EQ(ExportFormatOf(QStringLiteral("x.") + SuffixOf(*c.format)), c.format);
    }
  }
}

class ChartExportTest : public testing::Test {
 protected:
  void SetUp() override { AddPowerCurve(view_, 225); }
  QString Save(const char* name) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    view_.SaveChart(path, *ExportFormatOf(path));
    return path;
  }
  QTemporaryDir dir_;
  ChartView view_;
};

TEST_F(ChartExportTest, PngAndBmpHoldTheScreensPixels) {
  const QImage screen = ScreenOf(view_);
  const QImage png = QImage(Save("chart.png")).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(png.size(), QSize(kChartWidth, kChartHeight));
  EXPECT_EQ(png, screen);
  EXPECT_EQ(ReadBmp(Save("chart.bmp")), screen);
  EXPECT_EQ(ReadAll(Save("chart.bmp")), ReadAll(Save("1.bmp")));
}

TEST_F(ChartExportTest, SvgIsAVectorDrawingWithItsTexts) {
  const QByteArray svg = ReadAll(Save("chart.svg"));
  QXmlStreamReader xml(svg);
  QStringList texts;
  int paths = 0;
  QString root_size;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) {
      root_size = xml.attributes().value("viewBox").toString();
    } else if (xml.name() == QLatin1String("text")) {
      texts << xml.readElementText().trimmed();
    } else if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline")) {
      ++paths;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root_size, QStringLiteral("0 0 649 465"));
  // Qt writes a text element per run of one script: "Мощность", "P".
  const QString all = texts.join(u' ');
  for (const char* text : {"Зависимость мощности генератора от угла", "Мощность P",
                           "угол между Е.Д.С. и Uc", "0 20 40", "200 220", "1.4 1.6"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << " in " << all.toStdString();
  }
  EXPECT_GE(paths, 2);  // at least the two series
}

TEST_F(ChartExportTest, PdfIsOnePageOfTheChartsSize) {
  const QByteArray pdf = ReadAll(Save("chart.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
  // 649 x 465 pixels at 96 dpi, in points.
  const QRegularExpression media(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
  const QRegularExpressionMatch m = media.match(QString::fromLatin1(pdf));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_NEAR(m.captured(1).toDouble(), 649 * 0.75, 0.5);
  EXPECT_NEAR(m.captured(2).toDouble(), 465 * 0.75, 0.5);
}

TEST_F(ChartExportTest, CsvIsThePointsText) {
  EXPECT_EQ(ReadAll(Save("points.csv")).toStdString(), PointsCsv(view_.Model()));
}

// A thousand plots make the files no larger than a few: the vectors are
// decimated per pixel column as the screen's polyline is.
TEST_F(ChartExportTest, VectorFilesStaySmallAfterAThousandPlots) {
  const qint64 svg_one = ReadAll(Save("one.svg")).size();
  const qint64 pdf_one = ReadAll(Save("one.pdf")).size();
  for (int i = 1; i < 1000; ++i) AddPowerCurve(view_, 225.0 * (1 + i % 97) / 97);
  EXPECT_LE(ReadAll(Save("many.svg")).size(), 3 * svg_one);
  EXPECT_LE(ReadAll(Save("many.pdf")).size(), 3 * pdf_one);
}

// A failed save raises the failure "1.bmp" would and leaves the old file.
TEST_F(ChartExportTest, FailedSaveKeepsTheOldFile) {
  const QString missing = dir_.filePath(QStringLiteral("no/such/dir/chart.png"));
  try {
    view_.SaveChart(missing, ExportFormat::kPng);
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const calc::EFCreateError& e) {
    EXPECT_EQ(calc::ToUtf8(e.Message()),
              "Cannot create file \"" + missing.toStdString() + "\". No such file or directory");
  }
  const QString old = Save("old.svg");
  const QByteArray before = ReadAll(old);
  ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner));
  AddPowerCurve(view_, 100);
  for (const ExportFormat format : {ExportFormat::kSvg, ExportFormat::kCsv}) {
    EXPECT_THROW(view_.SaveChart(old, format), calc::EFCreateError);
    EXPECT_EQ(ReadAll(old), before);
  }
}

}  // namespace
}  // namespace chart

// The chart's exports through ChartView::SaveChart: the raster formats hold
// the screen's pixels, SVG and PDF are vector drawings of the same chart at
// its logical size, CSV its points; every file is replaced as "1.bmp" is.
#include "chart/chart_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <set>
#include <string>

#include "calc/failures.h"
#include "calc/power_model.h"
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

// The SVG is the chart at 96 dpi: 649 x 465 pixels make 171.715 x 123.031
// mm (as Qt writes numbers, six digits), and every font has its size in
// pixels at that resolution: the title's and the axes' designed pixel
// sizes, and the painter's default font, a point size, at 96 dpi.
TEST_F(ChartExportTest, SvgIsTheChartAtNinetySixDpi) {
  QXmlStreamReader xml(ReadAll(Save("chart.svg")));
  std::string width;
  std::string height;
  std::set<std::string> font_sizes;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) {
      width = xml.attributes().value("width").toString().toStdString();
      height = xml.attributes().value("height").toString().toStdString();
    } else if (xml.attributes().hasAttribute("font-size")) {
      font_sizes.insert(xml.attributes().value("font-size").toString().toStdString());
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(width, "171.715mm");
  EXPECT_EQ(height, "123.031mm");
  const ChartMetrics metrics = LayoutChart(view_.Model(), view_.size(), 1).metrics;
  const QFont default_font = view_.font();
  ASSERT_GT(default_font.pointSizeF(), 0);
  const std::set<std::string> expected = {
      std::to_string(metrics.title_font.pixelSize()),
      std::to_string(metrics.axis_font.pixelSize()),
      QString::number(default_font.pointSizeF() * 96 / 72).toStdString(),
  };
  EXPECT_EQ(font_sizes, expected);
}

// The curves of the vector files run through the points' exact positions,
// so that an enlarged picture shows no steps: the SVG's polylines hold the
// value maps' unrounded positions of the stored points, as Qt writes
// numbers (six significant digits), not whole pixels.
TEST_F(ChartExportTest, SvgCurvesRunThroughTheExactPositions) {
  QXmlStreamReader xml(ReadAll(Save("chart.svg")));
  std::set<QString> points;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("polyline"))
      continue;
    for (const QString& point :
         xml.attributes().value("points").toString().split(u' ', Qt::SkipEmptyParts)) {
      points.insert(point);
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  const ChartLayout layout = LayoutChart(view_.Model(), view_.size(), 1);
  const auto written = [&](double x, double y) {
    return QString::number(layout.bottom.map.Transform(x), 'g', 6) + u',' +
           QString::number(layout.left.map.Transform(y), 'g', 6);
  };
  int fractional = 0;
  for (const int i : {1, 45, 90, 180, 270, 359}) {
    const calc::CurveSample sample = calc::CurvePoint(i, 225);
    for (const double y : {sample.y, chart::kReferenceLevel}) {
      const QString point = written(sample.x, y);
      EXPECT_TRUE(points.contains(point)) << i << ": " << point.toStdString();
      fractional += point.contains(u'.');
    }
  }
  EXPECT_GE(fractional, 10);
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

// The emphasised curve is the screen's alone: a scene that asks for it
// exports the same bytes as one that does not, in every picture format.
TEST_F(ChartExportTest, FilesNeverShowTheEmphasisedCurve) {
  Analysis emphasised;
  emphasised.emphasised = 1;
  for (const ExportFormat format : {ExportFormat::kPng, ExportFormat::kBmp, ExportFormat::kSvg}) {
    ChartScene scene = view_.Scene();
    scene.analysis = {};
    const QByteArray plain = ExportBytes(scene, format);
    scene.analysis = emphasised;
    EXPECT_EQ(ExportBytes(scene, format), plain) << SuffixOf(format).toStdString();
  }
}

// A picture already drawn is encoded as ExportBytes would: a BMP of the
// depth asked for (the screen's), 24 or 32 bits per pixel.
TEST_F(ChartExportTest, EncodedPicturesKeepTheScreensDepth) {
  const QImage picture = view_.Picture();
  for (const int bits : {24, 32}) {
    ChartScene scene = view_.Scene();
    scene.bits_per_pixel = bits;
    const QByteArray bmp = EncodePicture(picture, ExportFormat::kBmp, bits);
    ASSERT_GE(bmp.size(), 30);
    EXPECT_EQ(static_cast<std::uint8_t>(bmp[28]) | static_cast<std::uint8_t>(bmp[29]) << 8, bits);
    EXPECT_EQ(bmp, ExportBytes(scene, ExportFormat::kBmp));
  }
  EXPECT_EQ(EncodePicture(picture, ExportFormat::kPng, 24),
            ExportBytes(view_.Scene(), ExportFormat::kPng));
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

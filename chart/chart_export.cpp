#include "chart/chart_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>
#include <cassert>
#include <string>

#include "chart/bmp_encoder.h"
#include "chart/core/chart_config.h"
#include "chart/core/points_text.h"
#include "chart/file_replacement.h"
#include "chart/png_encoder.h"
#include "chart/qt_text.h"

namespace chart {

namespace {

// The resolution the chart is designed at: a logical pixel is 1/96 inch.
constexpr int kDesignedDpi = 96;

struct FormatName {
  ExportFormat format;
  QLatin1StringView suffix;
};

constexpr FormatName kFormats[] = {
    {ExportFormat::kPng, QLatin1StringView("png")}, {ExportFormat::kSvg, QLatin1StringView("svg")},
    {ExportFormat::kPdf, QLatin1StringView("pdf")}, {ExportFormat::kBmp, QLatin1StringView("bmp")},
    {ExportFormat::kCsv, QLatin1StringView("csv")},
};

}  // namespace

std::optional<ExportFormat> ExportFormatOf(const QString& file_name) {
  const QString suffix = QFileInfo(file_name).suffix();
  for (const FormatName& f : kFormats) {
    if (suffix.compare(f.suffix, Qt::CaseInsensitive) == 0) return f.format;
  }
  return std::nullopt;
}

QString SuffixOf(ExportFormat format) {
  for (const FormatName& f : kFormats) {
    if (f.format == format) return f.suffix;
  }
  return {};
}

QByteArray RenderSvg(const ChartModel& model, const ChartColors& colors, QSize size,
                     const Analysis& analysis) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(kDesignedDpi);
  generator.setTitle(ToQString(kChartTitle).trimmed());
  {
    QPainter painter(&generator);
    RenderChart(model, colors, painter, size, 1, CurvePlacement::kExact, analysis);
  }
  return bytes;
}

QByteArray RenderPdf(const ChartModel& model, const ChartColors& colors, QSize size,
                     const Analysis& analysis) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kDesignedDpi);
    writer.setTitle(ToQString(kChartTitle).trimmed());
    writer.setCreator(QStringLiteral("power-angle"));
    const QSizeF inches(static_cast<qreal>(size.width()) / kDesignedDpi,
                        static_cast<qreal>(size.height()) / kDesignedDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    RenderChart(model, colors, painter, size, 1, CurvePlacement::kExact, analysis);
  }
  return bytes;
}

int BitsPerPixelOn(const QScreen* screen) {
  const int depth = screen != nullptr ? screen->depth() : 32;
  return depth > 24 ? 32 : 24;
}

QByteArray EncodePicture(const QImage& picture, ExportFormat format, int bits_per_pixel) {
  assert(format == ExportFormat::kPng || format == ExportFormat::kBmp);
  if (format == ExportFormat::kPng) return EncodePng(picture);
  QByteArray bytes;
  EncodeBmpTo(picture, bits_per_pixel, bytes);
  return bytes;
}

QByteArray ExportBytes(const ChartScene& scene, ExportFormat format) {
  const Analysis analysis = ForFiles(scene.analysis);
  switch (format) {
    case ExportFormat::kPng:
    case ExportFormat::kBmp: {
      QImage picture;
      RenderChartInto(picture, scene.model, scene.colors, scene.size, scene.ratio, analysis);
      return EncodePicture(picture, format, scene.bits_per_pixel);
    }
    case ExportFormat::kSvg:
      return RenderSvg(scene.model, scene.colors, scene.size, analysis);
    case ExportFormat::kPdf:
      return RenderPdf(scene.model, scene.colors, scene.size, analysis);
    case ExportFormat::kCsv: {
      const std::string csv = PointsCsv(scene.model);
      return QByteArray(csv.data(), static_cast<qsizetype>(csv.size()));
    }
  }
  return {};
}

void ExportChart(const QString& file_name, const ChartScene& scene, ExportFormat format) {
  if (format == ExportFormat::kCsv) {
    // Tens of megabytes for a thousand plots: written as they are, uncopied.
    const std::string csv = PointsCsv(scene.model);
    ReplaceFileContents(file_name, QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
    return;
  }
  ReplaceFileContents(file_name, ExportBytes(scene, format));
}

}  // namespace chart

#include "chart/chart_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/core/chart_config.h"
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

QByteArray RenderSvg(const ChartModel& model, const ChartColors& colors, QSize size) {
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
    RenderChart(model, colors, painter, size, 1, CurvePlacement::kExact);
  }
  return bytes;
}

QByteArray RenderPdf(const ChartModel& model, const ChartColors& colors, QSize size) {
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
    RenderChart(model, colors, painter, size, 1, CurvePlacement::kExact);
  }
  return bytes;
}

}  // namespace chart

// The chart's ways out besides "1.bmp": its picture as PNG, SVG, PDF or BMP
// and its points as CSV. The raster formats hold the pixels of the screen
// (the picture ChartView renders, at the screen's device pixel ratio); SVG
// and PDF are the same paint routine (RenderChart) drawn as vectors at the
// chart's logical size, so texts stay text and curves are paths through the
// points' exact positions (not whole pixels, which an enlarged picture would
// show as steps), decimated per pixel column as on the screen: a chart of a
// thousand plots is no larger a file than the screen's polyline. The raster files are written by
// the program's own encoders, bmp_encoder.h and png_encoder.h.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

#include "chart/chart_renderer.h"
#include "chart/core/chart_model.h"

namespace chart {

enum class ExportFormat { kPng, kSvg, kPdf, kBmp, kCsv };

// The format a file name asks for by its suffix, in any case; none for any
// other suffix or none at all.
//   "chart.png" -> kPng, "a/b.SVG" -> kSvg, "points.csv" -> kCsv, "x.txt" -> none
std::optional<ExportFormat> ExportFormatOf(const QString& file_name);

// The suffix of a format, without the dot: kPdf -> "pdf".
QString SuffixOf(ExportFormat format);

// The chart drawn by RenderChart at ratio 1 into an SVG document (Qt SVG's
// QSvgGenerator) of `size` logical pixels, with the chart's title as the
// document's title.
QByteArray RenderSvg(const ChartModel& model, const ChartColors& colors, QSize size);

// The same drawing on one PDF page (QPdfWriter) of `size` pixels at 96 dpi,
// without margins.
QByteArray RenderPdf(const ChartModel& model, const ChartColors& colors, QSize size);

}  // namespace chart

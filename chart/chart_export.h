// The chart's ways out besides "1.bmp": its picture as PNG, SVG, PDF or BMP
// and its points as CSV, as functions of what the chart shows (ChartScene),
// so that the widget (ChartView::SaveChart) and the command line, which
// has no widget, write the same files. The raster formats hold the pixels of the screen
// (the picture ChartView renders, at the screen's device pixel ratio); SVG
// and PDF are the same paint routine (RenderChart) drawn as vectors at the
// chart's logical size, so texts stay text and curves are paths through the
// points' exact positions (not whole pixels, which an enlarged picture would
// show as steps), decimated per pixel column as on the screen: a chart of a
// thousand plots is no larger a file than the screen's polyline. The raster files are written by
// the program's own encoders, bmp_encoder.h and png_encoder.h.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "chart/chart_renderer.h"
#include "chart/core/chart_model.h"

class QScreen;

namespace chart {

enum class ExportFormat { kPng, kSvg, kPdf, kBmp, kCsv };

// What a file of the chart shows: the model drawn in `colors` for a widget
// of `size` (logical pixels) on a screen of device pixel ratio `ratio`,
// whose colour depth gives a BMP `bits_per_pixel` bits (24 or 32), with
// what `analysis` adds to the picture (no emphasised curve: that is the
// screen's alone).
struct ChartScene {
  const ChartModel& model;
  ChartColors colors;
  QSize size;
  qreal ratio = 1;
  int bits_per_pixel = 32;
  Analysis analysis = {};
};

// The format a file name asks for by its suffix, in any case; none for any
// other suffix or none at all.
//   "chart.png" -> kPng, "a/b.SVG" -> kSvg, "points.csv" -> kCsv, "x.txt" -> none
std::optional<ExportFormat> ExportFormatOf(const QString& file_name);

// The suffix of a format, without the dot: kPdf -> "pdf".
QString SuffixOf(ExportFormat format);

// The bits per pixel of a BMP of the chart on `screen`: its colour depth,
// 32 above 24 bits and 24 otherwise (32 on the offscreen platform, 24 under
// a 24-bit X server); 32 without a screen.
int BitsPerPixelOn(const QScreen* screen);

// The bytes of the file of `scene` in `format`: PNG and BMP the picture
// RenderChartInto draws at the scene's ratio, SVG and PDF as below, CSV
// the stored points (points_text.h).
QByteArray ExportBytes(const ChartScene& scene, ExportFormat format);

// The raster formats of a picture already drawn (RenderChartInto) of a
// scene whose BMP has `bits_per_pixel`: what ExportBytes gives for kPng
// and kBmp, for a caller that keeps the picture. Precondition: `format` is
// kPng or kBmp.
QByteArray EncodePicture(const QImage& picture, ExportFormat format, int bits_per_pixel);

// Replaces `file_name` (relative to the working directory) with
// ExportBytes(scene, format), atomically (file_replacement.h). Raises
// calc::EFCreateError or calc::EWriteError.
void ExportChart(const QString& file_name, const ChartScene& scene, ExportFormat format);

// The chart drawn by RenderChart at ratio 1 into an SVG document (Qt SVG's
// QSvgGenerator) of `size` logical pixels, with the chart's title as the
// document's title.
QByteArray RenderSvg(const ChartModel& model, const ChartColors& colors, QSize size,
                     const Analysis& analysis = {});

// The same drawing on one PDF page (QPdfWriter) of `size` pixels at 96 dpi,
// without margins.
QByteArray RenderPdf(const ChartModel& model, const ChartColors& colors, QSize size,
                     const Analysis& analysis = {});

}  // namespace chart

// Chart1: the power-angle chart of the main window, a widget that paints
// its ChartModel with RenderChart and writes the same picture to a BMP file.
//
// Points only mark the widget for repainting (QWidget::update), so a command
// that adds hundreds of points causes one repaint after it returns. The
// mouse zoom and scroll of mouse_zoom.h are on.
//
// The picture is rendered at the screen's resolution: on a screen of device
// pixel ratio r it has look::DeviceSize(size(), r) device pixels, laid out
// in them (chart_layout.h), and the screen shows it pixel for pixel. The
// export writes that picture, so "1.bmp" is the chart as the screen shows
// it: 1298 x 930 at 200 %. Pointer positions, which Qt gives in logical
// pixels, are mapped to the picture's pixels in one place (LayoutPosition).
//
// While the pointer rests over the plot with no button pressed, a tooltip
// reads out the stored point nearest to it (curve_readout.h). It is its own
// window: the chart's picture and the export never show it. It goes when
// the pointer leaves the plot or no point lies near, on any press, so a
// drag runs without it, and when the chart changes under it.
//
// Screen readers see it as chart_accessible.h describes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <span>

#include "calc/number_separators.h"
#include "chart/chart_layout.h"
#include "chart/core/chart_model.h"
#include "chart/core/series.h"

namespace chart {

class ChartView : public QWidget {
  Q_OBJECT

 public:
  // Object name "Chart1", never takes the focus, designed size 649 x 465
  // (the parent places it); both series empty, automatic ranges.
  explicit ChartView(QWidget* parent = nullptr);

  // Stores `points` in series `series_index` (0: Series1, green; 1: Series2,
  // red) as Series::AddPoint on each of them in turn would, in
  // O(stored + new) when their x ascend (Series::AddPoints).
  // Precondition: series_index is 0 or 1.
  void AddPoints(int series_index, std::span<const SeriesPoint> points);

  // Separators of the axis labels; used from the next paint on.
  void SetSeparators(const calc::NumberSeparators& separators);

  // Renders the whole chart at its current size and the screen's resolution
  // (whatever part of it is scrolled out of view) and replaces `file_name`
  // (relative to the current directory) with it as a BMP file of
  // BitsPerPixel() bits, atomically (file_replacement.h). Raises
  // calc::EFCreateError or calc::EWriteError; the points and the picture are
  // not affected.
  void SaveChartBitmap(const QString& file_name);

  // Bits per pixel of the exported file: the screen's colour depth, 32 above
  // 24 bits and 24 otherwise (32 on the offscreen platform, 24 under a
  // 24-bit X server).
  int BitsPerPixel() const;

  // What the chart holds: its series, ranges and separators (read only).
  const ChartModel& Model() const { return model_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Drag { kNone, kZoom, kScroll };

  // After any change of the model: hides the read-out, marks the widget for
  // repainting and announces the new description to assistive technology
  // (chart_accessible.h).
  void ModelChanged();

  // Renders into frame_ (RenderChartInto), which keeps its memory from paint
  // to paint: a fresh 1.2 MB image (4.8 MB at 200 %) every time costs more
  // in page faults than drawing. The image has the device pixel ratio of
  // the screen.
  const QImage& RenderFrame() const;

  // The layout of the picture at the current size and screen.
  ChartLayout PictureLayout() const;
  // A pointer position (logical pixels, as Qt reports it) in the pixels of
  // the layout, the picture's device pixels. Every pointer position is
  // mapped here; a drag rounds it to the pixel under the pointer.
  QPointF LayoutPosition(QPointF logical) const;
  // The read-out for the pointer of a move without a drag: shown, updated
  // or hidden.
  void UpdateReadout(const QMouseEvent& event);
  // Hides the read-out if it is the tooltip showing.
  void HideReadout();

  ChartModel model_;
  mutable QImage frame_;
  QByteArray file_bytes_;  // the encoded file, kept for the same reason
  Drag drag_ = Drag::kNone;
  // In the picture's pixels:
  QPoint press_;    // where the zoom drag started
  QPoint pointer_;  // the latest pointer position of a drag

  QString readout_;  // the text of the read-out last shown
};

}  // namespace chart

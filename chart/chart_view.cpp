#include "chart/chart_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <optional>

#include "chart/bmp_encoder.h"
#include "chart/chart_accessible.h"
#include "chart/chart_renderer.h"
#include "chart/core/chart_config.h"
#include "chart/core/curve_readout.h"
#include "chart/file_replacement.h"
#include "chart/mouse_zoom.h"
#include "chart/qt_text.h"
#include "look/device_pixels.h"

namespace chart {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  InstallChartAccessibility();  // before anything asks for this widget's interface
  setObjectName(QStringLiteral("Chart1"));
  setFocusPolicy(Qt::NoFocus);
  // The paint covers every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves without a button reach mouseMoveEvent, for the read-out.
  setMouseTracking(true);
  resize(kChartWidth, kChartHeight);
}

void ChartView::AddPoints(int series_index, std::span<const SeriesPoint> points) {
  model_.SeriesAt(series_index).AddPoints(points);
  ModelChanged();
}

void ChartView::SetSeparators(const calc::NumberSeparators& separators) {
  model_.SetSeparators(separators);
  ModelChanged();
}

void ChartView::ModelChanged() {
  HideReadout();  // its values may be gone or moved
  update();
  NoteChartChanged(*this);
}

const QImage& ChartView::RenderFrame() const {
  return RenderChartInto(frame_, model_, ChartColors::FromPalette(palette()), size(),
                         devicePixelRatioF());
}

ChartLayout ChartView::PictureLayout() const {
  const qreal ratio = devicePixelRatioF();
  return LayoutChart(model_, look::DeviceSize(size(), ratio), ratio);
}

QPointF ChartView::LayoutPosition(QPointF logical) const {
  // On a scaled screen Qt reports the device pixel p as p / ratio; rounding
  // this gives p back.
  return logical * devicePixelRatioF();
}

int ChartView::BitsPerPixel() const {
  const QScreen* s = screen();
  const int depth = s != nullptr ? s->depth() : 32;
  return depth > 24 ? 32 : 24;
}

void ChartView::SaveChartBitmap(const QString& file_name) {
  EncodeBmpTo(RenderFrame(), BitsPerPixel(), file_bytes_);
  ReplaceFileContents(file_name, file_bytes_);
}

QSize ChartView::sizeHint() const { return {kChartWidth, kChartHeight}; }

void ChartView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Drawn into an image first, so the screen shows exactly the pixels an
  // export writes.
  painter.drawImage(QPointF(0, 0), RenderFrame());
  if (drag_ == Drag::kZoom) {
    const qreal ratio = look::PaintInDevicePixels(painter);
    painter.setPen(QPen(Qt::black, look::DevicePixels(1, ratio)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(press_, pointer_).normalized());
  }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  HideReadout();
  if (drag_ != Drag::kNone) return;
  const QPoint pos = LayoutPosition(event->position()).toPoint();
  const ChartLayout layout = PictureLayout();
  if (event->button() == Qt::LeftButton && StartsZoom(layout, pos)) {
    drag_ = Drag::kZoom;
  } else if (event->button() == Qt::RightButton && layout.plot_rect.contains(pos)) {
    drag_ = Drag::kScroll;
  } else {
    return;
  }
  press_ = pointer_ = pos;
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = LayoutPosition(event->position()).toPoint();
  if (drag_ == Drag::kZoom) {
    pointer_ = pos;
    update();
  } else if (drag_ == Drag::kScroll) {
    const ChartLayout layout = PictureLayout();
    if (!layout.plot_rect.contains(pos)) {
      drag_ = Drag::kNone;  // leaving the plot rectangle ends the scroll
      return;
    }
    model_.FixRanges(ScrolledRanges(layout, pointer_, pos));
    pointer_ = pos;
    ModelChanged();
  } else {
    UpdateReadout(*event);
  }
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = LayoutPosition(event->position()).toPoint();
  if (drag_ == Drag::kZoom && event->button() == Qt::LeftButton) {
    drag_ = Drag::kNone;
    switch (ClassifyZoomDrag(press_, pos, devicePixelRatioF())) {
      case ZoomDrag::kZoomIn:
        model_.FixRanges(ZoomedRanges(PictureLayout(), press_, pos));
        ModelChanged();
        break;
      case ZoomDrag::kUndo:
        model_.RestoreAutomaticRanges();
        ModelChanged();
        break;
      case ZoomDrag::kNone:
        break;
    }
    update();  // the outline goes
  } else if (drag_ == Drag::kScroll && event->button() == Qt::RightButton) {
    drag_ = Drag::kNone;
  }
}

void ChartView::leaveEvent(QEvent* event) {
  HideReadout();
  QWidget::leaveEvent(event);
}

void ChartView::UpdateReadout(const QMouseEvent& event) {
  if (event.buttons() != Qt::NoButton) {
    HideReadout();
    return;
  }
  const ChartLayout layout = PictureLayout();
  const QPointF pos = LayoutPosition(event.position());
  const QRect& plot = layout.plot_rect;
  // The reach is in designed pixels, like every other length of the chart.
  const std::optional<StoredPointRef> point =
      NearestStoredPoint(model_, layout.bottom.map, layout.left.map,
                         {plot.left(), plot.top(), plot.right(), plot.bottom()}, {pos.x(), pos.y()},
                         kReadoutRadius * devicePixelRatioF());
  if (!point) {
    HideReadout();
    return;
  }
  readout_ = ToQString(ReadoutText(model_, *point));
  QToolTip::showText(event.globalPosition().toPoint(), readout_, this);
}

void ChartView::HideReadout() {
  // Another widget's tooltip stays.
  if (QToolTip::isVisible() && QToolTip::text() == readout_) QToolTip::hideText();
}

}  // namespace chart

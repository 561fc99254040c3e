#include "chart/chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <optional>
#include <utility>

#include "chart/analysis_painter.h"
#include "chart/bmp_encoder.h"
#include "chart/chart_renderer.h"
#include "chart/core/chart_config.h"
#include "chart/core/chart_description.h"
#include "chart/core/curve_readout.h"
#include "chart/core/points_text.h"
#include "chart/file_replacement.h"
#include "chart/mouse_zoom.h"
#include "chart/qt_text.h"
#include "look/device_pixels.h"

namespace chart {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  SetUpChartAccessibility(*this);  // before anything asks for this widget's interface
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

void ChartView::AddPlot(PlotRun run) {
  model_.AddPlot(std::move(run));
  ModelChanged();
}

void ChartView::SetSeparators(const calc::NumberSeparators& separators) {
  model_.SetSeparators(separators);
  ModelChanged();
}

void ChartView::SetAnalysis(const Analysis& analysis) {
  if (analysis == analysis_) return;
  const bool level_changed = analysis.level != analysis_.level;
  analysis_ = analysis;
  screen_frame_current_ = false;
  update();
  if (level_changed) {
    // The read-out and the description read the curves against the level.
    HideReadout();
    NoteChartChanged(*this);
  }
}

void ChartView::ShowMarks(bool on) {
  Analysis analysis = analysis_;
  analysis.marks = on;
  SetAnalysis(analysis);
}

void ChartView::OpenAnalysis() {
  if (analysis_opener_) analysis_opener_();
}

void ChartView::ModelChanged() {
  HideReadout();  // its values may be gone or moved
  frame_current_ = false;
  update();
  NoteChartChanged(*this);
  emit Changed();
}

const QImage& ChartView::RenderFrame() const {
  const qreal ratio = devicePixelRatioF();
  const ChartColors colors = ChartColors::FromPalette(palette());
  if (frame_current_ && frame_.size() == look::DeviceSize(size(), ratio) &&
      frame_.devicePixelRatio() == ratio && frame_colors_ == colors) {
    return frame_;
  }
  RenderChartInto(frame_, model_, colors, size(), ratio);
  frame_colors_ = colors;
  frame_current_ = true;
  screen_frame_current_ = false;
  return frame_;
}

namespace {

// The analysis painted over a copy of `frame` (the designed picture of
// `model`) into `image`, which keeps its memory.
void PaintOver(QImage& image, const QImage& frame, const ChartModel& model,
               const Analysis& analysis, const ChartColors& colors) {
  if (image.size() != frame.size() || image.format() != frame.format()) {
    image = QImage(frame.size(), frame.format());
  }
  image.setDevicePixelRatio(1);
  const qreal ratio = frame.devicePixelRatio();
  {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Pixel for pixel: drawn at a point, the frame would be scaled down by
    // its device pixel ratio into a corner of the image.
    painter.drawImage(QRect(QPoint(0, 0), frame.size()), frame, frame.rect());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintAnalysis(painter, LayoutChart(model, frame.size(), ratio), model, analysis, colors.face,
                  colors.selection);
  }
  image.setDevicePixelRatio(ratio);
}

}  // namespace

const QImage& ChartView::ScreenFrame() const {
  const QImage& frame = RenderFrame();
  if (!ShowsAnything(analysis_, /*screen=*/true)) return frame;
  if (!screen_frame_current_) {
    PaintOver(screen_frame_, frame, model_, analysis_, frame_colors_);
    screen_frame_current_ = true;
  }
  return screen_frame_;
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

int ChartView::BitsPerPixel() const { return BitsPerPixelOn(screen()); }

void ChartView::SaveChartBitmap(const QString& file_name) {
  EncodeBmpTo(RenderFrame(), BitsPerPixel(), file_bytes_);
  ReplaceFileContents(file_name, file_bytes_);
}

ChartScene ChartView::Scene() const {
  return {model_,         ChartColors::FromPalette(palette()),
          size(),         devicePixelRatioF(),
          BitsPerPixel(), ForFiles(analysis_)};
}

void ChartView::SaveChart(const QString& file_name, ExportFormat format) {
  switch (format) {
    case ExportFormat::kBmp:
      if (!ShowsAnything(ForFiles(analysis_), /*screen=*/false)) {
        SaveChartBitmap(file_name);  // the designed picture: "1.bmp"'s bytes
        return;
      }
      [[fallthrough]];
    case ExportFormat::kPng:
      // The picture the screen shows, drawn already.
      ReplaceFileContents(file_name, EncodePicture(Picture(), format, BitsPerPixel()));
      return;
    case ExportFormat::kSvg:
    case ExportFormat::kPdf:
    case ExportFormat::kCsv:
      ExportChart(file_name, Scene(), format);
      return;
  }
}

QImage ChartView::Picture() const {
  const Analysis files = ForFiles(analysis_);
  if (!ShowsAnything(files, /*screen=*/false)) return RenderFrame();
  if (files == analysis_) return ScreenFrame();
  QImage picture;
  PaintOver(picture, RenderFrame(), model_, files, frame_colors_);
  return picture;
}

void ChartView::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

void ChartView::CopyPoints() {
  QGuiApplication::clipboard()->setText(ToQString(PointsTabSeparated(model_, model_.Separators())));
}

void ChartView::ShowAll() {
  if (model_.IsAutomatic()) return;
  model_.RestoreAutomaticRanges();
  ModelChanged();
}

QSize ChartView::sizeHint() const { return {kChartWidth, kChartHeight}; }

void ChartView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Drawn into an image first, so the screen shows exactly the pixels an
  // export writes.
  painter.drawImage(QPointF(0, 0), ScreenFrame());
  if (drag_ == Drag::kZoom) {
    const qreal ratio = look::PaintInDevicePixels(painter);
    painter.setPen(QPen(Qt::black, look::DevicePixels(1, ratio)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(press_, pointer_).normalized());
  }
}

Qt::MouseButton ChartView::DragButton() const {
  switch (drag_) {
    case Drag::kZoom:
      return Qt::LeftButton;
    case Drag::kScroll:
    case Drag::kMenu:
      return Qt::RightButton;
    case Drag::kNone:
      break;
  }
  return Qt::NoButton;
}

void ChartView::EndDragWithout(Qt::MouseButtons held) {
  if (drag_ == Drag::kNone || held.testFlag(DragButton())) return;
  if (drag_ == Drag::kZoom) update();  // the outline goes
  drag_ = Drag::kNone;
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  HideReadout();
  // A press of the drag's own button means its release went elsewhere.
  EndDragWithout(event->buttons() & ~event->button());
  if (drag_ != Drag::kNone) return;
  const QPoint pos = LayoutPosition(event->position()).toPoint();
  const ChartLayout layout = PictureLayout();
  if (event->button() == Qt::LeftButton && StartsZoom(layout, pos)) {
    drag_ = Drag::kZoom;
  } else if (event->button() == Qt::RightButton) {
    drag_ = Drag::kMenu;
    right_press_ = event->position();
  } else {
    return;
  }
  press_ = pointer_ = pos;
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = LayoutPosition(event->position()).toPoint();
  EndDragWithout(event->buttons());
  if (drag_ == Drag::kMenu && LeavesClick(*event)) {
    // No click any more. Pressed in the plot, it scrolls from the press on,
    // by the whole way, so that a click trembling within the distance
    // scrolls nothing; elsewhere it does nothing.
    drag_ = PictureLayout().plot_rect.contains(press_) ? Drag::kScroll : Drag::kNone;
  }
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

bool ChartView::LeavesClick(const QMouseEvent& event) const {
  return (event.position() - right_press_).manhattanLength() > QApplication::startDragDistance();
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
  } else if ((drag_ == Drag::kScroll || drag_ == Drag::kMenu) &&
             event->button() == Qt::RightButton) {
    // A scroll that came back near its press is no click.
    const bool click = drag_ == Drag::kMenu && !LeavesClick(*event);
    drag_ = Drag::kNone;
    if (click) ShowMenu(event->globalPosition().toPoint());
  }
}

void ChartView::changeEvent(QEvent* event) {
  // The designed fonts are fixed, but the fonts behind them can change.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
    frame_current_ = false;
    update();
  }
  QWidget::changeEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse opens the menu on the release of a right-button click (above):
  // the press may start a scroll.
  if (event->reason() != QContextMenuEvent::Mouse) ShowMenu(event->globalPos());
  event->accept();
}

void ChartView::ShowMenu(QPoint global_pos) {
  HideReadout();
  if (menu_ == nullptr) menu_ = new ChartMenu(*this, *this);
  menu_->Open(global_pos);
}

QString ChartView::AccessibleDescription() const {
  return ToQString(ChartDescription(model_, analysis_.level));
}

void ChartView::RunCommand(const Command& command) {
  if (guard_) {
    guard_(command);
  } else {
    command();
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
  readout_ = ToQString(ReadoutText(model_, *point, analysis_.level));
  QToolTip::showText(event.globalPosition().toPoint(), readout_, this);
}

void ChartView::HideReadout() {
  // Another widget's tooltip stays.
  if (QToolTip::isVisible() && QToolTip::text() == readout_) QToolTip::hideText();
}

}  // namespace chart

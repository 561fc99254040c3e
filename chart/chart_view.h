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
// A right-button click (press and release within Qt's start-drag
// distance) opens the context menu of chart_menu.h; a right-button drag
// scrolls and opens nothing. The scroll starts when the pointer first moves
// beyond that distance from the press, and then shifts the ranges by the
// whole way from the press: a click does not scroll, however the hand
// trembles within the distance, so it never fixes the ranges.
//
// A drag lasts while its button is held: when its release went to another
// window, the next move or press ends it without a zoom or a scroll.
//
// Screen readers see it as chart_accessible.h describes.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <span>

#include "calc/number_separators.h"
#include "chart/chart_accessible.h"
#include "chart/chart_export.h"
#include "chart/chart_layout.h"
#include "chart/chart_menu.h"
#include "chart/chart_renderer.h"
#include "chart/core/chart_model.h"
#include "chart/core/series.h"

namespace chart {

class ChartView : public QWidget, public AccessibleChart, public ChartCommands {
  Q_OBJECT

 public:
  // Object name "Chart1", never takes the focus, designed size 649 x 465
  // (the parent places it); both series empty, automatic ranges.
  explicit ChartView(QWidget* parent = nullptr);

  // Stores `points` in series `series_index` (0: Series1, green; 1: Series2,
  // red) by the series' ordering rule, in O(stored + new) when their x
  // ascend (Series::AddPoints).
  // Precondition: series_index is 0 or 1.
  void AddPoints(int series_index, std::span<const SeriesPoint> points);

  // One plot: its curve, the reference line's points and its record
  // (ChartModel::AddPlot).
  void AddPlot(PlotRun run);

  // Separators of the axis labels; used from the next paint on.
  void SetSeparators(const calc::NumberSeparators& separators);

  // Renders the whole chart at its current size and the screen's resolution
  // (whatever part of it is scrolled out of view) and replaces `file_name`
  // (relative to the current directory) with it as a BMP file of
  // BitsPerPixel() bits, atomically (file_replacement.h). Raises
  // calc::EFCreateError or calc::EWriteError; the points and the picture are
  // not affected.
  void SaveChartBitmap(const QString& file_name);

  // Replaces `file_name` with the chart in `format` (chart_export.h),
  // atomically, as SaveChartBitmap does: PNG and BMP hold the picture the
  // screen shows, SVG and PDF the same drawing as vectors at the logical
  // size, CSV the stored points (points_text.h). Raises what
  // SaveChartBitmap raises.
  void SaveChart(const QString& file_name, ExportFormat format) override;

  // What the chart's files show: its model at its size, colours and the
  // screen's ratio and depth.
  ChartScene Scene() const;

  // The picture the screen shows, in device pixels, with the screen's
  // device pixel ratio set on it, but for the emphasised curve, which only
  // the screen shows (ForFiles): what "Копировать изображение" copies and a
  // PNG or BMP saved through the menu holds.
  QImage Picture() const;

  // How the chart reads its curves and what it shows of that reading
  // (curve_analysis.h): the marks, the level line, the emphasised curve.
  // "1.bmp" never shows any of it: it is always the designed picture.
  const Analysis& AnalysisState() const { return analysis_; }
  void SetAnalysis(const Analysis& analysis);

  // What the menu's "Анализ устойчивости…" opens: the window passes it, as
  // it passes the command guard. Without one the item does nothing.
  using AnalysisOpener = std::function<void()>;
  void SetAnalysisOpener(AnalysisOpener opener) { analysis_opener_ = std::move(opener); }
  void OpenAnalysis() override;

  // The context menu's commands (chart_menu.h): the picture or the stored
  // points to the clipboard, and back to the automatic ranges.
  void CopyPicture() override;
  void CopyPoints() override;
  void ShowAll() override;
  // The menu's view of the ranges and the marks (chart_menu.h).
  bool RangesFixed() const override { return !model_.IsAutomatic(); }
  bool MarksShown() const override { return analysis_.marks; }
  void ShowMarks(bool on) override;

  // Opens the context menu at `global_pos`.
  void ShowMenu(QPoint global_pos);

  // For assistive technology (chart_accessible.h): the chart's description
  // in words, read against the analysis' level, and its menu.
  QString AccessibleDescription() const override;
  void OpenMenuAt(QPoint global_pos) override { ShowMenu(global_pos); }

  // How the menu's commands run: the window passes its failure guard, which
  // shows a failure in the failure box. Without one a command runs as it
  // is, so its failure must not be able to reach Qt: set it before the
  // chart is shown.
  using Command = std::function<void()>;
  using CommandGuard = std::function<void(const Command&)>;
  void SetCommandGuard(CommandGuard guard) { guard_ = std::move(guard); }
  void RunCommand(const Command& command) override;

  // Bits per pixel of the exported file: the screen's colour depth, 32 above
  // 24 bits and 24 otherwise (32 on the offscreen platform, 24 under a
  // 24-bit X server).
  int BitsPerPixel() const;

  // What the chart holds: its series, ranges and separators (read only).
  const ChartModel& Model() const { return model_; }

  QSize sizeHint() const override;

 signals:
  // After every change of the model (points, plots, ranges, separators),
  // once the widget is marked for repainting.
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // kMenu: a right-button press that is still a click: released within
  // Qt's start-drag distance of the press, it opens the menu. When the
  // pointer moves beyond that distance, it becomes a kScroll if it was
  // pressed in the plot rectangle, and ends otherwise.
  enum class Drag { kNone, kZoom, kScroll, kMenu };

  // The button that holds the current drag (none without a drag).
  Qt::MouseButton DragButton() const;
  // Whether the pointer of `event` is beyond Qt's start-drag distance of
  // the right-button press (in logical pixels, as Qt measures it).
  bool LeavesClick(const QMouseEvent& event) const;
  // Ends the drag, with no zoom or scroll, when its button is not among
  // `held`. A release that another window took (a failure box opened
  // during the drag) never reaches this widget, so every press and move
  // checks the buttons still held.
  void EndDragWithout(Qt::MouseButtons held);

  // After any change of the model: hides the read-out, marks the widget for
  // repainting and announces the new description to assistive technology
  // (chart_accessible.h).
  void ModelChanged();

  // The finished designed picture, frame_, rendered (RenderChartInto)
  // again only when something it shows has changed: the model
  // (ModelChanged), the size, the device pixel ratio, the colours or the
  // fonts. An expose, a scroll of the window, a tooltip or a window passing
  // over the chart then only copies it. It keeps its memory when it is
  // rendered again: a fresh 1.2 MB image (4.8 MB at 200 %) every time costs
  // more in page faults than drawing. The image has the device pixel ratio
  // of the screen. "1.bmp" is this picture.
  const QImage& RenderFrame() const;
  // What the screen shows: RenderFrame itself, or with what the analysis
  // adds painted over a copy of it (screen_frame_, kept as frame_ is), so
  // that the designed picture is drawn once a change however the analysis
  // is set.
  const QImage& ScreenFrame() const;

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
  Analysis analysis_;
  mutable QImage frame_;
  mutable QImage screen_frame_;
  mutable bool screen_frame_current_ = false;  // frame_ and the analysis as they are
  mutable ChartColors frame_colors_;           // the colours frame_ was drawn in
  mutable bool frame_current_ = false;         // frame_ shows the model as it is
  QByteArray file_bytes_;                      // the encoded file, kept for the same reason
  Drag drag_ = Drag::kNone;
  // In the picture's pixels:
  QPoint press_;    // where the zoom drag started
  QPoint pointer_;  // the latest pointer position of a drag
  // Where a right-button press was, in logical pixels: a release within
  // Qt's start-drag distance of it is a click.
  QPointF right_press_;

  ChartMenu* menu_ = nullptr;  // made when first opened
  CommandGuard guard_;
  AnalysisOpener analysis_opener_;

  QString readout_;  // the text of the read-out last shown
};

}  // namespace chart

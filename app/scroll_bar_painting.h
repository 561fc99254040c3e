// Scroll bars painted without Qt's pooled threads.
//
// Qt's raster engine splits the drawing of 96 spans or more (a span is a run
// of pixels in one row) across pooled threads and waits for them. A tall
// scroll bar's groove, handle and edges are such drawings, so the window's
// first paint started two threads and then waited on them again and again
// for each bar, which cost more than the rest of the bar's painting.
//
// The style here paints a tall bar into a copy of the pixels beneath it, a
// band of rows at a time through a painter on that band alone (too few rows
// to be split), and then puts the copy back, a band at a time, within the
// painter's clip. Every pixel goes through the same drawing over the same
// pixels as when the bar is painted in one piece, so the result is the same.
// A bar that does not lie on whole device pixels, or on a device whose
// pixels cannot be read, is painted in one piece. So is a horizontal bar:
// its long lines would need bands across, and where a band starts then moves
// the rounding of what is drawn along it.
#pragma once

#include <QProxyStyle>
#include <QTransform>

class QScrollBar;

namespace app {

// The most device rows a band may have: a row of a bar holds at most three
// spans (a stroked outline's two edges and a line, on a scaled screen), so a
// band draws at most 90 at a time.
inline constexpr int kScrollBarBandRows = 30;

// The height of a band in logical pixels through `to_device` (logical to
// device pixels): the most that is at most kScrollBarBandRows device rows and
// a whole number of them. 0 when there is none, or when `to_device` is more
// than an equal scale of both axes and a shift.
int BandHeight(const QTransform& to_device);

// The application's style, with tall scroll bars painted in bands.
class BandedScrollBarStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Wraps a new instance of the application's current style.
  BandedScrollBarStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

 private:
  // Paints a tall bar in bands; false, having painted nothing, where it
  // cannot.
  bool PaintTallBarInBands(const QStyleOptionComplex& option, QPainter& painter,
                           const QWidget* widget) const;
};

// Gives `bar` the banded style: one instance, shared by every bar and owned
// by the application object.
void PaintInBands(QScrollBar& bar);

}  // namespace app

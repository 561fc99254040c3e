#include "app/scroll_bar_painting.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace app {

namespace {

bool IsWhole(qreal value) { return std::abs(value - std::round(value)) < 1e-9; }

int DevicePixels(int logical, qreal ratio) {
  return static_cast<int>(std::lround(logical * ratio));
}

// The painter state a style may read, as the caller's painter has it.
void CopyState(const QPainter& from, QPainter& to) {
  to.setRenderHints(from.renderHints());
  to.setFont(from.font());
  to.setPen(from.pen());
  to.setBrush(from.brush());
  to.setBackground(from.background());
  to.setBackgroundMode(from.backgroundMode());
  to.setLayoutDirection(from.layoutDirection());
  to.setOpacity(from.opacity());
}

// The rows of `image` from `first` on, at most `count`, as an image sharing
// its pixels.
QImage Rows(const QImage& image, int first, int count) {
  return QImage(image.constScanLine(first), image.width(), std::min(count, image.height() - first),
                static_cast<qsizetype>(image.bytesPerLine()), image.format());
}

QImage Rows(QImage& image, int first, int count) {
  return QImage(image.scanLine(first), image.width(), std::min(count, image.height() - first),
                static_cast<qsizetype>(image.bytesPerLine()), image.format());
}

// The device pixels that `to_device` maps the logical rectangle `bar` onto;
// none when its edges do not fall between device pixels.
std::optional<QRect> BarPixels(const QTransform& to_device, const QRect& bar) {
  const QRectF mapped = to_device.mapRect(QRectF(bar));
  if (!IsWhole(mapped.left()) || !IsWhole(mapped.top()) || !IsWhole(mapped.right()) ||
      !IsWhole(mapped.bottom())) {
    return std::nullopt;
  }
  return mapped.toRect();
}

// Paints the bar of `option` with `style` over `pixels`, an image of the
// bar's device pixels, band by band, with the painter state of `state`, at
// `ratio` device pixels to a logical pixel and `band` logical rows a band.
void PaintBarInBands(const QStyle& style, const QStyleOptionComplex& option, const QPainter& state,
                     const QWidget* widget, qreal ratio, int band, QImage& pixels) {
  const QRect bar = option.rect;
  pixels.setDevicePixelRatio(ratio);
  for (int top = 0; top < bar.height(); top += band) {
    // A band's painter reaches the band's rows, no more.
    QImage rows = Rows(pixels, DevicePixels(top, ratio), DevicePixels(band, ratio));
    rows.setDevicePixelRatio(ratio);
    QPainter painter(&rows);
    CopyState(state, painter);
    painter.translate(-bar.left(), -bar.top() - top);
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, widget);
  }
}

}  // namespace

int BandHeight(const QTransform& to_device) {
  // Only a scale and a shift keep rows rows.
  if (to_device.type() > QTransform::TxScale || to_device.m22() <= 0 ||
      to_device.m11() != to_device.m22()) {
    return 0;
  }
  for (int height = static_cast<int>(std::floor(kScrollBarBandRows / to_device.m22())); height > 0;
       --height) {
    if (IsWhole(height * to_device.m22())) return height;
  }
  return 0;
}

BandedScrollBarStyle::BandedScrollBarStyle() : QProxyStyle(QApplication::style()->name()) {}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
  if (control != CC_ScrollBar || option == nullptr || painter == nullptr ||
      !PaintTallBarInBands(*option, *painter, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
}

bool BandedScrollBarStyle::PaintTallBarInBands(const QStyleOptionComplex& option, QPainter& painter,
                                               const QWidget* widget) const {
  const QRect bar = option.rect;
  const QTransform to_device = painter.deviceTransform();
  const int band = BandHeight(to_device);
  // A bar of one band, or a wide one, is painted as it is.
  if (band == 0 || bar.height() <= band || bar.width() >= bar.height()) return false;
  // The pixels beneath are read from the image painted on; on another device
  // the bar is painted as it is.
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const QImage& screen = *static_cast<const QImage*>(device);
  const std::optional<QRect> place = BarPixels(to_device, bar);
  if (!place || !screen.rect().contains(*place)) return false;

  QImage pixels = screen.copy(*place);
  if (pixels.isNull()) return false;
  const qreal ratio = to_device.m22();
  PaintBarInBands(*baseStyle(), option, painter, widget, ratio, band, pixels);
  // Put back a band at a time, since a tall copy would be split across
  // threads too. The painter's clip keeps the copy where the bar may paint.
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (int top = 0; top < bar.height(); top += band) {
    QImage rows = Rows(std::as_const(pixels), DevicePixels(top, ratio), DevicePixels(band, ratio));
    rows.setDevicePixelRatio(ratio);
    painter.drawImage(bar.topLeft() + QPoint(0, top), rows);
  }
  painter.restore();
  return true;
}

void PaintInBands(QScrollBar& bar) {
  static QPointer<BandedScrollBarStyle> style;
  if (style == nullptr) {
    style = new BandedScrollBarStyle;
    style->setParent(qApp);
  }
  bar.setStyle(style);
}

}  // namespace app

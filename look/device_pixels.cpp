#include "look/device_pixels.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSizeF>
#include <QTransform>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace look {

int DevicePixels(int designed, qreal ratio) {
  assert(designed >= 0 && ratio > 0);
  const long pixels = std::lround(designed * ratio);
  return designed == 0 ? 0 : static_cast<int>(std::max(pixels, 1L));
}

QSize DeviceSize(QSize size, qreal ratio) { return (QSizeF(size) * ratio).toSize(); }

qreal PaintInDevicePixels(QPainter& painter) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  // Qt's own scaling by the ratio stays underneath the world transform.
  if (ratio != 1) painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  return ratio;
}

}  // namespace look

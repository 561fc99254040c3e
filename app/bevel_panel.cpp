#include "app/bevel_panel.h"

#include <QPainter>

#include "look/bevel.h"
#include "look/device_pixels.h"

namespace app {

BevelPanel::BevelPanel(QColor face, QColor highlight, QColor shadow, QWidget* parent)
    : QWidget(parent), face_(face), highlight_(highlight), shadow_(shadow) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // In device pixels, so that the bevel is whole pixels wide at any scale.
  const qreal ratio = look::PaintInDevicePixels(painter);
  look::PaintRaisedPanel(painter, QRect(QPoint(0, 0), look::DeviceSize(size(), ratio)), face_,
                         highlight_, shadow_, look::DevicePixels(1, ratio));
}

}  // namespace app

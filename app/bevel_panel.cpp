#include "app/bevel_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace app {

BevelPanel::BevelPanel(QColor face, QColor highlight, QColor shadow, QWidget* parent)
    : QWidget(parent), face_(face), highlight_(highlight), shadow_(shadow) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), face_);
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.fillRect(0, 0, width(), 1, highlight_);
  painter.fillRect(0, 0, 1, height(), highlight_);
  painter.fillRect(0, bottom, width(), 1, shadow_);
  painter.fillRect(right, 0, 1, height(), shadow_);
}

}  // namespace app

#include "app/bevel_panel.h"

#include <QPainter>

#include "look/bevel.h"

namespace app {

BevelPanel::BevelPanel(QColor face, QColor highlight, QColor shadow, QWidget* parent)
    : QWidget(parent), face_(face), highlight_(highlight), shadow_(shadow) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  look::PaintRaisedPanel(painter, rect(), face_, highlight_, shadow_);
}

}  // namespace app

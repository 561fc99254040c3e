#include "look/bevel.h"

#include <QPainter>

namespace look {

void PaintFrame(QPainter& painter, const QRect& rect, int width, const QColor& top_left,
                const QColor& bottom_right) {
  const int left = rect.left();
  const int top = rect.top();
  painter.fillRect(left, top, rect.width(), width, top_left);
  painter.fillRect(left, top, width, rect.height(), top_left);
  painter.fillRect(left, rect.bottom() - width + 1, rect.width(), width, bottom_right);
  painter.fillRect(rect.right() - width + 1, top, width, rect.height(), bottom_right);
}

void PaintRaisedPanel(QPainter& painter, const QRect& rect, const QColor& face,
                      const QColor& highlight, const QColor& shadow, int width) {
  painter.fillRect(rect, face);
  PaintFrame(painter, rect, width, highlight, shadow);
}

}  // namespace look

#include "look/bevel.h"

#include <QPainter>

namespace look {

void PaintRaisedPanel(QPainter& painter, const QRect& rect, const QColor& face,
                      const QColor& highlight, const QColor& shadow, int width) {
  painter.fillRect(rect, face);
  const int left = rect.left();
  const int top = rect.top();
  painter.fillRect(left, top, rect.width(), width, highlight);
  painter.fillRect(left, top, width, rect.height(), highlight);
  painter.fillRect(left, rect.bottom() - width + 1, rect.width(), width, shadow);
  painter.fillRect(rect.right() - width + 1, top, width, rect.height(), shadow);
}

}  // namespace look

#include "look/bevel.h"

#include <QPainter>

namespace look {

void PaintRaisedPanel(QPainter& painter, const QRect& rect, const QColor& face,
                      const QColor& highlight, const QColor& shadow) {
  painter.fillRect(rect, face);
  const int left = rect.left();
  const int top = rect.top();
  painter.fillRect(left, top, rect.width(), 1, highlight);
  painter.fillRect(left, top, 1, rect.height(), highlight);
  painter.fillRect(left, rect.bottom(), rect.width(), 1, shadow);
  painter.fillRect(rect.right(), top, 1, rect.height(), shadow);
}

}  // namespace look

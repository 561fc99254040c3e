// A plain container that paints its face colour and a raised one-pixel
// bevel: top and left edge in the highlight colour, bottom and right edge in
// the shadow colour. Panel1 is one. On a scaled screen the bevel is the
// designed pixel in whole device pixels (look/device_pixels.h): 2 at 200 %,
// 1 at 125 %.
#pragma once

#include <QColor>
#include <QWidget>

namespace app {

class BevelPanel : public QWidget {
  Q_OBJECT

 public:
  BevelPanel(QColor face, QColor highlight, QColor shadow, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
  QColor highlight_;
  QColor shadow_;
};

}  // namespace app

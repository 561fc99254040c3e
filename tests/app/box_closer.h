// Watching for the failure box in widget tests: records what the box showed
// and closes it with OK, as a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "app/failure_box.h"

namespace app::testing {

// What a failure box showed, and what Ctrl+C in it copied.
struct SeenBox {
  int count = 0;
  QString caption;
  QString text;  // the box's Message()
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::WindowModality modality = Qt::NonModal;
  QString copied;
  QWidget* grabber = nullptr;
  QRect geometry;     // the box's, when it was seen
  QRect screen_area;  // the available area of the box's screen
};

// Watches for failure boxes while alive: records each and closes it with OK
// (clicked with the mouse, as a user would). A box still showing at the
// next look (on X the click can take a round of events to close it) is
// clicked again but counted once.
class BoxCloser {
 public:
  explicit BoxCloser(SeenBox& seen) : seen_(seen) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

 private:
  void Poll() {
    auto* box = qobject_cast<FailureBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (box == last_) {
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      return;
    }
    last_ = box;
    ++seen_.count;
    seen_.caption = box->windowTitle();
    seen_.text = box->Message();
    seen_.icon = box->icon();
    seen_.modality = box->windowModality();
    seen_.buttons.clear();
    for (QAbstractButton* b : box->buttons()) seen_.buttons << b->text().remove(u'&');
    seen_.grabber = QWidget::mouseGrabber();
    seen_.geometry = box->geometry();
    seen_.screen_area = box->screen()->availableGeometry();
    QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    seen_.copied = QGuiApplication::clipboard()->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }

  SeenBox& seen_;
  QPointer<FailureBox> last_;  // null once that box is gone
  QTimer timer_;
};

}  // namespace app::testing

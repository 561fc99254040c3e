#include "app/failure_report.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "app/application_title.h"
#include "app/failure_box.h"
#include "common/current_failure.h"
#include "common/failure_text.h"

namespace app {

void ReportFailure(QStringView message) {
  // A press or drag in progress must not go on behind the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> focus = QApplication::focusWidget();
  const QPointer<QWidget> active = QApplication::activeWindow();
  {
    FailureBox box(ApplicationTitle(), common::ReportText(message), active);
    box.exec();
  }
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void ReportCurrentFailure() noexcept {
  const common::FailureDescription failure = common::DescribeCurrentException();
  try {
    ReportFailure(failure.message);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Cannot show a failure: %s\n", e.what());
  } catch (...) {
    std::fputs("Cannot show a failure\n", stderr);
  }
}

}  // namespace app

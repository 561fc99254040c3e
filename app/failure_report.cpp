#include "app/failure_report.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <new>

#include "app/application_title.h"
#include "app/failure_box.h"
#include "app/failure_text.h"

namespace app {

const EOutOfMemory& OutOfMemoryFailure() {
  static const EOutOfMemory failure;
  return failure;
}

void ReportFailure(QStringView message) {
  // A press or drag in progress must not go on behind the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> focus = QApplication::focusWidget();
  const QPointer<QWidget> active = QApplication::activeWindow();
  {
    FailureBox box(ApplicationTitle(), ReportText(message), active);
    box.exec();
  }
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void ReportFailure(const calc::Exception& failure) {
  ReportFailure(QString::fromStdU16String(failure.Message()));
}

void ReportCurrentFailure() noexcept {
  try {
    try {
      throw;
    } catch (const calc::Exception& failure) {
      ReportFailure(failure);
    } catch (const std::bad_alloc&) {
      ReportFailure(OutOfMemoryFailure());
    } catch (const std::exception& failure) {
      ReportFailure(QString::fromUtf8(failure.what()));
    } catch (...) {
      ReportFailure(u"Unknown failure");
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Cannot show a failure: %s\n", failure.what());
  } catch (...) {
    std::fputs("Cannot show a failure\n", stderr);
  }
}

}  // namespace app

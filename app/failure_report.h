// Reporting a failure that ended a command, and the guard every command
// handler runs in.
//
// A command never catches a failure: it ends at the failing step, and the
// guard around its handler hands the failure to ReportFailure, which shows it
// and returns, so the window goes on working with all its state. No exception
// may pass through Qt's own frames, hence a guard at each handler boundary;
// GuardedApplication::notify is only the last net.
#pragma once

#include <QStringView>
#include <utility>

namespace app {

// Shows `message` (with the "." rule of ReportText) in a FailureBox
// captioned ApplicationTitle(), over the active window, and waits until the
// user closes it. Before: a mouse grab in progress is released. After: the
// window that was active and the control that had the focus get them back.
void ReportFailure(QStringView message);

// Reports the exception being handled (call only inside a catch block) with
// the message DescribeCurrentException gives it. Never throws; if even the
// box cannot be shown, the text goes to stderr.
void ReportCurrentFailure() noexcept;

// Runs `command` and reports whatever it throws; never lets an exception out.
template <typename Command>
void RunGuarded(Command&& command) noexcept {
  try {
    std::forward<Command>(command)();
  } catch (...) {
    ReportCurrentFailure();
  }
}

}  // namespace app

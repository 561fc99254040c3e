#include "app/startup.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

#include "app/application_icon.h"
#include "app/application_title.h"
#include "app/failure_report.h"
#include "app/failure_text.h"
#include "app/form1.h"
#include "app/guarded_application.h"
#include "calc/failures.h"

namespace app {

namespace {

QString ProgramFileName() { return QFileInfo(QFile::decodeName(ExecutablePath())).fileName(); }

// The module file name and offset of `address`, from the dynamic loader.
void LocateCode(const void* address, StartupFailure& failure) {
  Dl_info info{};
  if (address != nullptr && ::dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
    failure.offset = reinterpret_cast<std::uintptr_t>(address) -
                     reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    const QString path = info.dli_fname != nullptr ? QFile::decodeName(info.dli_fname) : QString();
    failure.module = path.isEmpty() ? ProgramFileName() : QFileInfo(path).fileName();
  } else {
    failure.offset = 0;
    failure.module = ProgramFileName();
  }
}

QString TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
  std::free(demangled);
  return name;
}

// Whether the platform shows windows to a user; the offscreen and minimal
// platforms do not.
bool HasVisibleDisplay() {
  if (QGuiApplication::instance() == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

bool DisplayReachable(QString& problem) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return true;
  }
  const QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) {
    problem = QStringLiteral("no display (DISPLAY is not set)");
    return false;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reachable = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (!reachable) problem = QStringLiteral("cannot open display \"%1\"").arg(display);
  return reachable;
}

std::unique_ptr<QWidget> CreateForm1() { return std::make_unique<TForm1>(); }

StartupFailure DescribeCurrentFailure() noexcept {
  StartupFailure failure{};
  try {
    try {
      throw;
    } catch (const calc::Exception& e) {
      failure.kind = QString::fromLatin1(e.KindName());
      failure.message = QString::fromStdU16String(e.Message());
      LocateCode(e.CodeAddress(), failure);
    } catch (const std::bad_alloc&) {
      const EOutOfMemory& e = OutOfMemoryFailure();
      failure.kind = QString::fromLatin1(e.KindName());
      failure.message = QString::fromStdU16String(e.Message());
      LocateCode(e.CodeAddress(), failure);
    } catch (const std::exception& e) {
      failure.kind = TypeName(typeid(e));
      failure.message = QString::fromUtf8(e.what());
      LocateCode(nullptr, failure);
    } catch (...) {
      failure.kind = QStringLiteral("Exception");
      failure.message = QStringLiteral("Unknown failure");
      LocateCode(nullptr, failure);
    }
  } catch (...) {
    // Describing failed too (no memory for the texts): say what is certain.
    failure.kind = QStringLiteral("EOutOfMemory");
    failure.message = QStringLiteral("Out of memory");
  }
  return failure;
}

void ShowStartupError(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (!HasVisibleDisplay()) {
    std::fputs(shown.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), shown.trimmed(),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ConfigureApplication(QApplication& application) {
  application.setApplicationName(ApplicationTitle());
  application.setDesktopFileName(QStringLiteral("power-angle"));
  application.setWindowIcon(ApplicationIcon());
}

int RunMainWindow(QApplication& application, const WindowFactory& factory) {
  std::unique_ptr<QWidget> window;
  try {
    window = factory();
    window->show();
  } catch (...) {
    const StartupFailure failure = DescribeCurrentFailure();
    window.reset();
    ShowStartupError(
        StartupErrorText(failure.kind, failure.module, failure.offset, failure.message));
    return 1;
  }
  return application.exec();
}

int RunProgram(int argc, char** argv, const WindowFactory& factory) {
  ApplicationTitle();
  OutOfMemoryFailure();
  QString problem;
  if (!DisplayReachable(problem)) {
    std::fprintf(stderr, "%s: %s\n", ProgramFileName().toLocal8Bit().constData(),
                 problem.toLocal8Bit().constData());
    return 1;
  }
  GuardedApplication application(argc, argv);
  ConfigureApplication(application);
  return RunMainWindow(application, factory);
}

}  // namespace app

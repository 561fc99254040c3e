#include "app/startup.h"

#include <dlfcn.h>
#include <qpa/qplatformfontdatabase.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <system_error>
#include <utility>

#include "app/application_icon.h"
#include "app/application_title.h"
#include "app/display_check.h"
#include "app/guarded_application.h"
#include "app/qt_translation.h"
#include "common/current_failure.h"
#include "common/failure_text.h"
#include "common/screen_scale.h"
#include "look/font_files.h"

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

// Whether the platform shows windows to a user; the offscreen and minimal
// platforms do not.
bool HasVisibleDisplay() {
  if (QGuiApplication::instance() == nullptr) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Whether the platform `platforms` names first (QT_QPA_PLATFORM's form)
// draws no text of its own around a window. On Wayland Qt draws the title
// bar, in the system's font.
bool DrawsNoTextOfItsOwn(const QByteArray& platforms) {
  const QByteArray platform = platforms.split(';').first().split(':').first().toLower();
  return platform == "xcb" || platform == "offscreen";
}

// Brings every font back once the window's first paint is done, or after a
// second without one.
class AfterFirstPaint : public QObject {
 public:
  explicit AfterFirstPaint(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
    QTimer::singleShot(1000, this, &AfterFirstPaint::Bring);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // The paint in progress and its flush finish before this runs.
      QTimer::singleShot(0, this, &AfterFirstPaint::Bring);
    }
    return false;
  }

 private:
  void Bring() {
    if (std::exchange(brought_, true)) return;
    BringAllFonts();
    deleteLater();
  }

  bool brought_ = false;
};

}  // namespace

StartupFailure DescribeStartupFailure() noexcept {
  const common::FailureDescription description = common::DescribeCurrentException();
  StartupFailure failure{description.kind, {}, 0, description.message};
  try {
    LocateCode(description.code_address, failure);
  } catch (...) {
    // No memory for the module's name: the box still tells what happened.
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
  application.setDesktopFileName(QStringLiteral(POWER_ANGLE_APP_ID));
  application.setWindowIcon(ApplicationIcon());
}

int RunMainWindow(QApplication& application, const WindowFactory& factory, bool fonts_alone) {
  std::unique_ptr<QWidget> window;
  try {
    window = factory();
    if (fonts_alone) BringAllFontsAfterFirstPaint(*window);
    window->show();
  } catch (...) {
    const StartupFailure failure = DescribeStartupFailure();
    window.reset();
    // The box may show any text.
    if (fonts_alone) BringAllFonts();
    ShowStartupError(
        common::StartupErrorText(failure.kind, failure.module, failure.offset, failure.message));
    return 1;
  }
  return application.exec();
}

bool ChooseWindowSystemAndFonts(const common::QtDisplayOptions& options,
                                std::u32string_view first_frame_characters, bool& fonts_alone,
                                QString& problem) {
  // On this thread, which makes the application object.
  const QStringList plugins = PlatformPluginsFor(options);
  std::future<WindowSystemProbe> probe;
  try {
    probe = std::async(std::launch::async, ProbeWindowSystem, options, plugins);
  } catch (const std::system_error&) {
    // No thread: one after the other.
  }
  // A platform given that draws text of its own needs every font from the
  // start; otherwise the check tells.
  const QByteArray given = options.platform.value_or(qgetenv("QT_QPA_PLATFORM"));
  bool alone = !first_frame_characters.empty() && (given.isEmpty() || DrawsNoTextOfItsOwn(given)) &&
               look::UseDesignedFontFilesAlone(first_frame_characters);
  if (!alone) look::UseDesignedFontFiles();
  const WindowSystemProbe found = probe.valid() ? probe.get() : ProbeWindowSystem(options, plugins);
  const bool chosen = UseWindowSystem(found, problem);
  if (alone && !(chosen && DrawsNoTextOfItsOwn(found.platform))) {
    look::LeaveDesignedFontFilesAlone();
    alone = false;
  }
  fonts_alone = alone;
  return chosen;
}

void BringAllFonts() {
  look::LeaveDesignedFontFilesAlone();
  if (QGuiApplication::instance() == nullptr) return;
  QPlatformFontDatabase::repopulateFontDatabase();
  for (QWidget* widget : QApplication::allWidgets()) {
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
  }
}

void BringAllFontsAfterFirstPaint(QWidget& window) { new AfterFirstPaint(window); }

int RunProgram(int argc, char** argv, const WindowFactory& factory,
               std::u32string_view first_frame_characters) {
  ApplicationTitle();
  common::OutOfMemoryFailure();
  QString problem;
  bool fonts_alone = false;
  if (!common::ScaleFactorUsable(problem) ||
      !ChooseWindowSystemAndFonts(common::ReadQtDisplayOptions(argc, argv), first_frame_characters,
                                  fonts_alone, problem)) {
    EndDisplayCheck();
    std::fprintf(stderr, "%s: %s\n", ProgramFileName().toLocal8Bit().constData(),
                 problem.toLocal8Bit().constData());
    return 1;
  }
  // Qt takes the platform the check chose (QT_QPA_PLATFORM).
  common::DropPlatformOptions(argc, argv);
  GuardedApplication application(argc, argv);
  EndDisplayCheck();
  ConfigureApplication(application);
  const std::unique_ptr<QTranslator> qt_texts = InstallQtTranslation();
  return RunMainWindow(application, factory, fonts_alone);
}

}  // namespace app

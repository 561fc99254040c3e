// One start of a window, for the start-up benchmark: the program's own
// start-up with TForm1 ("form1"), a minimal Qt Widgets window of the same
// size ("minimal"), or that window with one line of text in a QLabel
// ("label"), which shows what loading the font system alone costs. When the
// window has been painted for the first time the probe prints
// "painted <resident kB>" and ends.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/application_title.h"
#include "app/display_check.h"
#include "app/form1.h"
#include "app/guarded_application.h"
#include "app/qt_translation.h"
#include "app/startup.h"
#include "common/current_failure.h"
#include "common/locale_separators.h"

namespace {

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Reports after the first paint of the window has been flushed to the screen.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The paint in progress and its flush finish before this runs.
      QTimer::singleShot(0, [] {
        std::printf("painted %ld\n", ResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  bool seen_ = false;
};

int RunForm1(int argc, char** argv) {
  app::ApplicationTitle();
  common::OutOfMemoryFailure();
  QString problem;
  bool fonts_alone = false;
  if (!app::ChooseWindowSystemAndFonts(common::ReadQtDisplayOptions(argc, argv),
                                       app::FirstFrameCharacters(common::SeparatorsOf(QLocale())),
                                       fonts_alone, problem)) {
    return 1;
  }
  app::GuardedApplication application(argc, argv);
  app::EndDisplayCheck();
  app::ConfigureApplication(application);
  const std::unique_ptr<QTranslator> qt_texts = app::InstallQtTranslation();
  std::unique_ptr<QWidget> window = std::make_unique<app::TForm1>();
  // As the program does, with the probe's filter last, so that it sees the
  // first paint first and reports before the other fonts come.
  if (fonts_alone) app::BringAllFontsAfterFirstPaint(*window);
  FirstPaint probe(*window);
  window->show();
  return application.exec();
}

int RunMinimal(int argc, char** argv, bool with_label) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Form1"));
  window.setGeometry(198, 120, 988, 492);
  if (with_label) (new QLabel(QStringLiteral("P  = 225"), &window))->move(10, 10);
  FirstPaint probe(window);
  window.show();
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: startup_probe form1|minimal|label\n", stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "form1") == 0) return RunForm1(argc, argv);
  if (std::strcmp(argv[1], "minimal") == 0) return RunMinimal(argc, argv, false);
  if (std::strcmp(argv[1], "label") == 0) return RunMinimal(argc, argv, true);
  std::fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}

// Start-up: the window factory's failures end the program with exit code 1
// after the "Application Error" text; a closed window ends it with 0.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <stdexcept>

#include "app/application_title.h"
#include "app/form1.h"
#include "calc/failures.h"

namespace app {
namespace {

// Runs RunMainWindow with `factory`; gives its exit code and what it wrote
// to stderr.
int RunCapturing(const WindowFactory& factory, std::string& stderr_text) {
  ::testing::internal::CaptureStderr();
  const int code = RunMainWindow(*qApp, factory);
  stderr_text = ::testing::internal::GetCapturedStderr();
  return code;
}

[[noreturn]] __attribute__((noinline)) void FailInConstruction() { throw calc::EZeroDivide(); }

TEST(Startup, AFailingMainWindowEndsWithExitCode1AndTheErrorText) {
  std::string text;
  const int code = RunCapturing([]() -> std::unique_ptr<QWidget> { FailInConstruction(); }, text);
  EXPECT_EQ(code, 1);
  const QRegularExpression form(
      QStringLiteral("^Exception EZeroDivide in module (\\S+) at ([0-9A-F]{8,})\\.\\n"
                     "Floating point division by zero\\.\\n$"));
  const QRegularExpressionMatch match = form.match(QString::fromStdString(text));
  ASSERT_TRUE(match.hasMatch()) << text;
  // The failing code is in this test program: the module is its file and the
  // offset lies inside its image, not at its start.
  const QFileInfo program(QFile::decodeName(ExecutablePath()));
  EXPECT_EQ(match.captured(1), program.fileName());
  const qulonglong offset = match.captured(2).toULongLong(nullptr, 16);
  EXPECT_GT(offset, 0u);
  EXPECT_LT(offset, static_cast<qulonglong>(program.size()));
}

TEST(Startup, OtherExceptionsAreNamedByTheirType) {
  std::string text;
  EXPECT_EQ(
      RunCapturing([]() -> std::unique_ptr<QWidget> { throw std::runtime_error("no way"); }, text),
      1);
  EXPECT_EQ(text, "Exception std::runtime_error in module " +
                      QFileInfo(QFile::decodeName(ExecutablePath())).fileName().toStdString() +
                      " at 00000000.\nno way.\n");
  EXPECT_EQ(RunCapturing([]() -> std::unique_ptr<QWidget> { throw std::bad_alloc(); }, text), 1);
  EXPECT_NE(text.find("Exception EOutOfMemory in module "), std::string::npos) << text;
  EXPECT_NE(text.find(".\nOut of memory.\n"), std::string::npos) << text;
}

TEST(Startup, ClosingTheWindowEndsTheLoopWithExitCode0) {
  std::string text;
  const int code = RunCapturing(
      [] {
        std::unique_ptr<QWidget> window = std::make_unique<TForm1>();
        QTimer::singleShot(50, window.get(), &QWidget::close);
        return window;
      },
      text);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(text.find("Exception"), std::string::npos) << text;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(Startup, TheApplicationCarriesItsOwn32PixelIcon) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 4);
  EXPECT_LE(colours.size(), 16);
}

// The desktop matches the windows to the installed desktop entry by this
// name (on Wayland it is the app id); the entry is installed under it.
TEST(Startup, DesktopFileNameIsTheInstalledEntrysId) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(POWER_ANGLE_APP_ID));
  EXPECT_TRUE(QFileInfo::exists(
      QStringLiteral(POWER_ANGLE_SOURCE_DIR "/app/" POWER_ANGLE_APP_ID ".desktop")));
}

}  // namespace
}  // namespace app

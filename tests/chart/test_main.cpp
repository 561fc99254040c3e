// Runs the chart tests inside a QApplication. The tests draw into images and
// drive widgets that are never shown on a real screen, so they use the
// offscreen platform unless one is chosen explicitly (gtest_discover_tests
// runs this binary at build time, without the test environment).
#include <gtest/gtest.h>

#include <QApplication>

#include "look/font_files.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  look::UseDesignedFontFiles();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

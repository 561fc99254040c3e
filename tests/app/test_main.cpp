// Runs the app tests (and --plot's beside the window) inside one application object on Qt's
// offscreen platform (chosen here too, because test discovery runs this binary at build time
// without the tests' environment).
#include <gtest/gtest.h>

#include "app/guarded_application.h"
#include "app/startup.h"
#include "look/font_files.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  look::UseDesignedFontFiles();
  app::GuardedApplication application(argc, argv);
  app::ConfigureApplication(application);
  return RUN_ALL_TESTS();
}

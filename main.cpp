// The power-angle program: what the command line asks for (cli/), or the
// main window TForm1 on Qt Widgets (app/). The two rooms never include each
// other; this file joins them.
#include <QLocale>
#include <memory>
#include <optional>

#include "app/form1.h"
#include "app/startup.h"
#include "cli/commands.h"
#include "common/locale_separators.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = cli::RunCommandLine(argc, argv)) return *status;
  return app::RunProgram(
      argc, argv, [] { return std::make_unique<app::TForm1>(); },
      app::FirstFrameCharacters(common::SeparatorsOf(QLocale())));
}

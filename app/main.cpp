// The power-angle program: the main window TForm1 on Qt Widgets, or what the
// command line asks for instead (command_line.h).
#include <memory>

#include "app/command_line.h"
#include "app/form1.h"

int main(int argc, char** argv) {
  return app::RunCommandLine(argc, argv, [] { return std::make_unique<app::TForm1>(); });
}

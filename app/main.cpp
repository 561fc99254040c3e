// The power-angle program: the main window TForm1 on Qt Widgets.
#include <memory>

#include "app/form1.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  return app::RunProgram(argc, argv, [] { return std::make_unique<app::TForm1>(); });
}

// The power-angle program: the main window TForm1 on Qt Widgets.
#include "app/startup.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv, app::CreateForm1); }

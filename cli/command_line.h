// The program's command line, read with QCommandLineParser before any
// application object exists:
//
//   power-angle [Qt's window options]                  the window
//   power-angle --power UC EQ XD B                     the log's line on stdout
//   power-angle --plot FILE [--scale R] [UC EQ XD B]   the chart into FILE
//   power-angle --help | --version
//
// Only the window needs a display. --help, --version, --power and the usage
// errors make no GUI application object at all; --plot draws on Qt's
// offscreen platform (headless_commands.h).
//
// Exit codes: kExitDone, kExitFailure (a failure of a command, its failure
// box's text on stderr; also the window's start-up failures), kExitUsage
// (the command line itself is wrong: a message and the usage on stderr).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "chart/chart_export.h"
#include "cli/headless_commands.h"
#include "common/exit_codes.h"

namespace cli {

using common::kExitDone;
using common::kExitFailure;
using common::kExitUsage;

// What the command line asks for.
struct CommandLine {
  enum class Action { kWindow, kHelp, kVersion, kPower, kPlot, kUsageError };
  Action action = Action::kWindow;
  // kPower, kPlot: the texts of Uc, Eq, Xd and B; for kPlot without them,
  // the window's initial field texts.
  InputTexts inputs;
  // kPlot: the file to write and its format (by its extension), and the
  // device pixel ratio of the screen it is drawn for.
  QString file;
  chart::ExportFormat format = chart::ExportFormat::kPng;
  double scale = 1;
  // kUsageError: what is wrong, one line, e.g. "Unknown option 'x'."
  QString error;
};

// Reads `arguments` (the first is the program, as argv gives it). Options
// may be given with one dash or two ("-platform xcb", "--plot=a.png"); Qt's
// own window options (-platform, -style, -display, ...) are accepted and
// left to Qt. "--" ends the options, so a number may begin with "-":
//   {"power-angle", "--power", "--", "-100", "90", "40", "90"}
//     -> kPower with inputs {"-100", "90", "40", "90"}
//   {"power-angle", "--plot", "a.txt"} -> kUsageError
CommandLine ParseCommandLine(const QStringList& arguments);

// The text of --help, ending in a line break.
QString HelpText();
// "power-angle <version>\n", the project's version.
QString VersionText();
// What a usage error prints on stderr: "power-angle: " and `error`, the
// usage in one line and a hint to --help, each ending in a line break.
QString UsageErrorText(const QString& error);

// Reads the command line and runs what it asks for; returns the exit code,
// or none when it asks for the window, which main() then starts.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace cli

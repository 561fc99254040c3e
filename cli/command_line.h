// The program's command line, read with QCommandLineParser before any
// application object exists:
//
//   power-angle [Qt's window options]       the window
//   power-angle --power UC EQ XD B          the log's line on stdout
//   power-angle --plot FILE [--scale R] [--marks] [--level PT]
//               [--clearing PRE,DURING,POST] [UC EQ XD B]...
//                                           the chart after each group's plot, into FILE
//   power-angle --analyze [--csv] [--level PT] [--clearing PRE,DURING,POST]
//               [UC EQ XD B]...             the analysis of the curves on stdout
//   power-angle --batch [FILE|-] [--level PT]
//                                           a CSV row on stdout for each case of FILE
//   power-angle --help | --version
//
// Only the window needs a display; commands.h runs the rest, and only
// --plot makes a GUI application object (on Qt's offscreen platform).
// Exit codes: common/exit_codes.h.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "calc/number_separators.h"
#include "chart/chart_export.h"
#include "chart/core/curve_analysis.h"
#include "cli/headless_commands.h"

namespace cli {

// What the command line asks for.
struct CommandLine {
  enum class Action { kWindow, kHelp, kVersion, kPower, kPlot, kAnalyze, kBatch, kUsageError };
  Action action = Action::kWindow;
  // kPower: the texts of Uc, Eq, Xd and B; kPlot, kAnalyze: each group of
  // them, in order, or the window's initial field texts when none is given.
  std::vector<InputTexts> groups;
  // kPlot: the file to write; kBatch: the file to read, empty for standard
  // input.
  QString file;
  // kPlot: the format FILE's extension names, the device pixel ratio of
  // the screen it is drawn for, and whether it shows the analysis' marks.
  chart::ExportFormat format = chart::ExportFormat::kPng;
  double scale = 1;
  bool marks = false;
  // kPlot, kAnalyze, kBatch: the text of the level the curves are read
  // against, as given (read when the command runs, as the numbers are);
  // none for the reference line's level.
  std::optional<QString> level;
  // kAnalyze, kPlot with marks: the equal-area case, its plots numbered
  // from 1 (they exist: the parser checks).
  chart::ClearingCase clearing;
  // kAnalyze: CSV instead of a table for people.
  bool csv = false;
  // kUsageError: what is wrong, one line, e.g. "Unknown option 'x'."
  QString error;
};

// Reads `arguments` (the first is the program, as argv gives it); `--scale`
// is read with `separators` as the numbers are. Options may be given with
// one dash or two ("-platform xcb", "--plot=a.png"); Qt's own window
// options (-platform, -style, -display, ...) are accepted and left to Qt.
// "--" ends the options, so a number may begin with "-":
//   {"power-angle", "--power", "--", "-100", "90", "40", "90"}
//     -> kPower with the group {"-100", "90", "40", "90"}
//   {"power-angle", "--plot", "a.txt"} -> kUsageError
CommandLine ParseCommandLine(const QStringList& arguments,
                             const calc::NumberSeparators& separators);

// The arguments of main() as text: each decoded from UTF-8 with a leading
// byte-order mark kept as U+FEFF (Qt's QFile::decodeName would drop it);
// `valid` tells whether every one was valid UTF-8 (an invalid byte becomes
// U+FFFD, so a file name that is not text would name another file).
QStringList DecodeArguments(int argc, const char* const* argv, bool& valid);

// The text of --help, ending in a line break.
QString HelpText();
// "power-angle <version>\n", the project's version.
QString VersionText();
// What a usage error prints on stderr: "power-angle: " and `error`, the
// usage and a hint to --help, each line ending in a line break.
QString UsageErrorText(const QString& error);

}  // namespace cli

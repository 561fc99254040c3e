/*
 * Turns the program's arguments into one action and runs it to an exit code, or returns none so
 * that main() starts the window. RunCommandLine takes the locale's number separators once and
 * hands them to the parser and to the function behind each computing action. Those functions read
 * and compute inside try blocks, and ReportCurrentFailure turns an exception into a message and
 * the failure code. Power and analysis text is built whole before it is printed, while the batch
 * gets the stdout descriptor itself. Only the plot creates a QApplication, after its model is
 * complete.
 */
#include "cli/commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <string>
#include <vector>

#include "calc/failures.h"
#include "calc/power_inputs_reader.h"
#include "calc/utf16.h"
#include "chart/chart_renderer.h"
#include "chart/core/analysis_marks.h"
#include "chart/core/chart_config.h"
#include "chart/file_replacement.h"
#include "cli/analysis_report.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/headless_commands.h"
#include "cli/standard_streams.h"
#include "common/current_failure.h"
#include "common/exit_codes.h"
#include "common/failure_text.h"
#include "common/locale_separators.h"
#include "look/font_files.h"

namespace cli {

namespace {

// The cli:: qualifier reaches the function of standard_streams.h; an unqualified call from inside
// this namespace would find only this QString overload.
void PrintError(const QString& message) { cli::PrintError(message.toUtf8().toStdString()); }

int PrintResult(const QString& text) { return cli::PrintResult(text.toUtf8().toStdString()); }

// The failure being handled (call only inside a catch block), as the
// failure box would show it, on stderr.
int ReportCurrentFailure() noexcept {
  // The description is taken first, while the caller's catch block still holds the exception it
  // reads.
  const common::FailureDescription failure = common::DescribeCurrentException();
  // Building the message allocates and may throw again, which would end the process in this
  // noexcept function; the fallback is a plain literal.
  try {
    PrintError(common::ReportText(failure.message));
  } catch (...) {
    cli::PrintError("Out of memory.");
  }
  return common::kExitFailure;
}

// The level the curves are read against: --level's text read as the
// numbers are, or the reference line's. Raises what calc::ReadNumberField
// raises.
double LevelOf(const CommandLine& command, const calc::NumberSeparators& separators) {
  // Only a missing option selects the reference level; a text that was given, even an empty one,
  // goes to the number reader.
  if (!command.level) return chart::kReferenceLevel;
  return calc::ReadNumberField(command.level->toStdU16String(), separators);
}

// Needs at least one group, since front() on an empty vector is undefined. A failed calculation
// leaves stdout untouched because printing comes last.
int RunPower(const CommandLine& command, const calc::NumberSeparators& separators) {
  QString output;
  try {
    output = PowerCalculationOutput(command.groups.front(), separators);
  } catch (...) {
    return ReportCurrentFailure();
  }
  return PrintResult(output);
}

// The level is read before the groups, so when both are bad the level's failure is the one
// reported.
int RunAnalyze(const CommandLine& command, const calc::NumberSeparators& separators) {
  std::string output;
  try {
    const double level = LevelOf(command, separators);
    const chart::ChartModel model = ModelOf(PlotRunsOf(command.groups, separators), separators);
    output = command.csv ? AnalysisCsv(model, level, command.clearing)
                         : AnalysisTable(model, level, command.clearing);
  } catch (...) {
    return ReportCurrentFailure();
  }
  return cli::PrintResult(output);
}

// Every character of the picture of `model` with `analysis`: the chart's
// texts, and the marks' labels.
std::u32string CharactersOf(const chart::ChartModel& model, const chart::Analysis& analysis) {
  std::u32string characters = chart::PictureCharacters(model.Separators());
  for (const chart::MarkLabel& label : chart::MarksOf(model, analysis).labels) {
    calc::AppendCodePoints(characters, label.text);
  }
  return characters;
}

// Everything that depends on the user's texts is read and computed before the environment changes
// and Qt starts, so bad input ends the command early and leaves no file.
int RunPlot(const CommandLine& command, const calc::NumberSeparators& separators, char* program) {
  std::optional<chart::ChartModel> model;
  chart::Analysis analysis;
  try {
    analysis.level = LevelOf(command, separators);
    // The level always holds a number, but this flag is set only when --level was given.
    analysis.level_line = command.level.has_value();
    analysis.marks = command.marks;
    analysis.clearing = command.clearing;
    model.emplace(ModelOf(PlotRunsOf(command.groups, separators), separators));
  } catch (...) {
    return ReportCurrentFailure();
  }
  // Must come before the QApplication below, which reads these variables as it starts.
  UseOffscreenScreen(command.scale);
  // The picture needs no font but the designed ones unless a character of
  // it is missing from them.
  if (!look::UseDesignedFontFilesAlone(CharactersOf(*model, analysis))) {
    look::UseDesignedFontFiles();
  }
  // Declared before the application so that it is destroyed after it: the folder and its variable
  // last as long as Qt may use them.
  const LentRuntimeFolder runtime_folder;
  // Qt's window options are the window's: the plot is always drawn offscreen.
  int argc = 1;
  // QApplication keeps using argc and argv for its whole life, so both are locals that outlive it,
  // and argv ends in a null pointer as main's does.
  char* argv[] = {program, nullptr};
  QApplication application(argc, argv);
  try {
    SavePlot(command.file, command.format, *model, analysis);
  } catch (...) {
    return ReportCurrentFailure();
  }
  return common::kExitDone;
}

// The three arguments go into one arg() call, which substitutes them in a single pass; with
// chained calls, a file name containing "%3" would itself be filled in.
QString FileErrorText(const char* what, const QString& file, int error) {
  return QStringLiteral("%1 \"%2\". %3.")
      .arg(QLatin1String(what), chart::ResolveFilePath(file),
           QString::fromStdU16String(chart::SystemErrorText(error)));
}

// The level is read before the input is opened, so a bad --level consumes no input and writes no
// rows.
int RunBatchCommand(const CommandLine& command, const calc::NumberSeparators& separators) {
  double level = 0;
  try {
    level = LevelOf(command, separators);
  } catch (...) {
    return ReportCurrentFailure();
  }
  const bool from_file = !command.file.isEmpty();
  const int input = from_file
                        ? ::open(QFile::encodeName(command.file).constData(), O_RDONLY | O_CLOEXEC)
                        : STDIN_FILENO;
  // STDIN_FILENO is 0, so only a failed open() gets here.
  if (input < 0) {
    PrintError(FileErrorText("Cannot open file", command.file, errno));
    return common::kExitFailure;
  }
  BatchResult result;
  try {
    // No separators are passed on: the locale's are used here for the level alone.
    result = cli::RunBatch(input, STDOUT_FILENO, level);
  } catch (...) {
    // Only a descriptor opened here is closed, on this path and on the normal one; standard input
    // stays open.
    if (from_file) ::close(input);
    return ReportCurrentFailure();
  }
  if (from_file) ::close(input);
  // The checks run from write error to read error, memory and failed cases, and the first that
  // applies gives the only message. With 2 failures in 10 cases and nothing worse, it begins "2 of
  // 10 cases failed".
  if (result.write_error != 0) {
    cli::PrintError("cannot write to standard output");
    return common::kExitFailure;
  }
  if (result.read_error != 0) {
    PrintError(
        from_file ? FileErrorText("Cannot read file", command.file, result.read_error)
                  : QStringLiteral("Cannot read standard input. %1.")
                        .arg(QString::fromStdU16String(chart::SystemErrorText(result.read_error))));
    return common::kExitFailure;
  }
  if (result.out_of_memory) {
    cli::PrintError("Out of memory.");
    return common::kExitFailure;
  }
  if (result.failed > 0) {
    PrintError(QStringLiteral("%1 of %2 cases failed; the error column of their rows says why.")
                   .arg(result.failed)
                   .arg(result.cases));
    return common::kExitFailure;
  }
  return common::kExitDone;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
  common::OutOfMemoryFailure();
  const calc::NumberSeparators separators = common::SeparatorsOf(QLocale());
  bool text = true;
  CommandLine command = ParseCommandLine(DecodeArguments(argc, argv, text), separators);
  using Action = CommandLine::Action;
  const bool reads_arguments =
      command.action == Action::kPower || command.action == Action::kPlot ||
      command.action == Action::kAnalyze || command.action == Action::kBatch;
  // Invalid bytes matter only to actions that use the argument texts; help, version and the window
  // go ahead. The command is reset first, so nothing parsed from the damaged text remains.
  if (reads_arguments && !text) {
    command = CommandLine{};
    command.action = Action::kUsageError;
    command.error = QStringLiteral("An argument is not valid UTF-8 text.");
  }
  switch (command.action) {
    case Action::kWindow:
      return std::nullopt;
    case Action::kHelp:
      return PrintResult(HelpText());
    case Action::kVersion:
      return PrintResult(VersionText());
    case Action::kPower:
      return RunPower(command, separators);
    case Action::kPlot:
      return RunPlot(command, separators, argv[0]);
    case Action::kAnalyze:
      return RunAnalyze(command, separators);
    case Action::kBatch:
      return RunBatchCommand(command, separators);
    case Action::kUsageError: {
      // The usage text already has its program prefix and line breaks, so it is written as it is.
      // The view in parts points into this byte array, which must live until WriteAll returns.
      const QByteArray text = UsageErrorText(command.error).toUtf8();
      const std::string_view parts[] = {
          std::string_view(text.constData(), static_cast<std::size_t>(text.size()))};
      WriteAll(STDERR_FILENO, parts);
      return common::kExitUsage;
    }
  }
  // Every enumerator returns inside the switch; this covers a value outside them.
  return common::kExitUsage;
}

}  // namespace cli

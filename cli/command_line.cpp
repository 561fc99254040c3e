#include "cli/command_line.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "calc/power_model.h"
#include "chart/chart_renderer.h"
#include "common/current_failure.h"
#include "common/failure_text.h"
#include "common/input_texts.h"
#include "common/locale_separators.h"
#include "common/qt_window_options.h"
#include "common/screen_scale.h"
#include "look/font_files.h"

namespace cli {

namespace {

constexpr char kProgramName[] = "power-angle";

QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The parser with every option the program takes.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows this help and exits.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the program's version and exits.")};
  QCommandLineOption power{
      QStringLiteral("power"),
      QStringLiteral("Prints the line the window's power calculation appends to its log for "
                     "UC EQ XD B, e.g. \"P  = 225\" for 100 90 40 90.")};
  QCommandLineOption plot{
      QStringLiteral("plot"),
      QStringLiteral("Writes the chart of a fresh window after one plot of the numbers "
                     "(100 90 40 90 when none are given) to FILE, replacing it whole: the "
                     "picture as PNG, SVG, PDF or BMP, or the points as CSV, by FILE's "
                     "extension in any case. Writes no 1.bmp."),
      QStringLiteral("FILE")};
  QCommandLineOption scale{
      QStringLiteral("scale"),
      QStringLiteral("With --plot: draws a PNG or BMP at R device pixels to a pixel, as a "
                     "desktop scaled by R shows the chart (R from 0.1 to 8; default 1: 649 x "
                     "465 pixels, 2: 1298 x 930). SVG, PDF and CSV do not depend on it."),
      QStringLiteral("R")};

  QCommandLineParser parser;

  Options() {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "The power-angle characteristic of a synchronous generator: the active power\n"
        "P = Uc * Eq * sin B / Xd and the curve P * sin d for d from 0 to pi.\n"
        "\n"
        "Without options it opens the window (Qt's window options, such as -platform\n"
        "or -style, are accepted). These need no display:\n"
        "  power-angle --power UC EQ XD B\n"
        "  power-angle --plot FILE [--scale R] [UC EQ XD B]\n"
        "\n"
        "The numbers are read as the window reads its fields: with the decimal and\n"
        "thousands separators of the locale that LC_ALL, LC_NUMERIC or LANG names\n"
        "(the first one set), for example:\n"
        "  LC_ALL=de_DE.UTF-8 power-angle --power 100 90 40 22,5\n"
        "Put -- before the numbers when one begins with \"-\".\n"
        "\n"
        "Exit status: 0 done; 1 a failure, with the text of the window's failure box\n"
        "on stderr; 2 a usage error."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(power);
    parser.addOption(plot);
    parser.addOption(scale);
    for (const common::QtWindowOption& qt : common::QtWindowOptions()) {
      QCommandLineOption option(Latin1(qt.name));
      if (qt.takes_value) option.setValueName(QStringLiteral("value"));
      option.setFlags(QCommandLineOption::HiddenFromHelp);
      parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("UC EQ XD B"),
                                 QStringLiteral("The bus voltage Uc, the electromotive force "
                                                "Eq, the synchronous reactance Xd and the load "
                                                "angle B in degrees."),
                                 QStringLiteral("[UC EQ XD B]"));
  }

  // How often `option` was given, by any of its names.
  int Count(const QCommandLineOption& option) const {
    int count = 0;
    for (const QString& given : parser.optionNames()) count += option.names().contains(given);
    return count;
  }
};

CommandLine Asking(CommandLine::Action action) {
  CommandLine command;
  command.action = action;
  return command;
}

CommandLine UsageError(const QString& error) {
  CommandLine command = Asking(CommandLine::Action::kUsageError);
  command.error = error;
  return command;
}

// --scale's value: a number in C notation ("1.25") from common::kMinScale to
// common::kMaxScale.
std::optional<double> ScaleOf(const QString& text) {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);  // "1,5" is no 15
  bool ok = false;
  const double value = c.toDouble(text, &ok);
  if (!ok || !(value >= common::kMinScale && value <= common::kMaxScale)) return std::nullopt;
  return value;
}

InputTexts InputsOf(const QStringList& texts) {
  InputTexts inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = texts[static_cast<qsizetype>(i)];
  return inputs;
}

InputTexts InitialInputs() {
  InputTexts inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i] = QStringView(common::kInitialFieldTexts[i]).toString();
  }
  return inputs;
}

// Writes `text` and tells whether all of it got there.
bool Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                   stream) == static_cast<std::size_t>(bytes.size());
  return std::fflush(stream) == 0 && written;
}

// Prints `text` on stdout; a failure to write it is a failure of the command.
int PrintResult(const QString& text) {
  if (Print(stdout, text)) return kExitDone;
  Print(stderr, QStringLiteral("%1: cannot write to standard output\n").arg(Latin1(kProgramName)));
  return kExitFailure;
}

// The failure being handled (call only inside a catch block), as the
// failure box would show it, on stderr.
int ReportCurrentFailureOnStderr() noexcept {
  const common::FailureDescription failure = common::DescribeCurrentException();
  try {
    Print(stderr, common::ReportText(failure.message) + u'\n');
  } catch (...) {
    std::fputs("Out of memory.\n", stderr);
  }
  return kExitFailure;
}

int RunPower(const CommandLine& command) {
  QString output;
  try {
    output = PowerCalculationOutput(command.inputs, common::SeparatorsOf(QLocale()));
  } catch (...) {
    return ReportCurrentFailureOnStderr();
  }
  return PrintResult(output);
}

int RunPlot(const CommandLine& command, char* program) {
  const calc::NumberSeparators separators = common::SeparatorsOf(QLocale());
  std::optional<chart::PlotRun> run;
  try {
    chart::PlotTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = command.inputs[i].toStdU16String();
    const calc::PowerInputs inputs =
        calc::ReadPowerInputs(FieldTextsOf(command.inputs), separators);
    run.emplace(texts, inputs, calc::ComputePower(inputs));
  } catch (...) {
    return ReportCurrentFailureOnStderr();
  }
  UseOffscreenScreen(command.scale);
  // The picture needs no font but the designed ones unless a separator is
  // missing from them.
  if (!look::UseDesignedFontFilesAlone(chart::PictureCharacters(separators))) {
    look::UseDesignedFontFiles();
  }
  const LentRuntimeFolder runtime_folder;
  // Qt's window options are the window's: the plot is always drawn offscreen.
  int argc = 1;
  char* argv[] = {program, nullptr};
  QApplication application(argc, argv);
  try {
    SavePlot(command.file, command.format, std::span(&*run, 1), separators);
  } catch (...) {
    return ReportCurrentFailureOnStderr();
  }
  return kExitDone;
}

// Whether each argument is text that reads back to the same bytes: a file
// name that is not would name another file once decoded.
bool ArgumentsAreText(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    if (QFile::encodeName(QFile::decodeName(bytes)) != bytes) return false;
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  Options options;
  QCommandLineParser& parser = options.parser;
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (options.Count(options.help) > 0) return Asking(CommandLine::Action::kHelp);
  if (options.Count(options.version) > 0) return Asking(CommandLine::Action::kVersion);
  for (const QCommandLineOption* option : {&options.power, &options.plot, &options.scale}) {
    if (options.Count(*option) > 1) {
      return UsageError(QStringLiteral("--%1 is given more than once.").arg(option->names()[0]));
    }
  }

  const QStringList numbers = parser.positionalArguments();
  const bool power = parser.isSet(options.power);
  const bool plot = parser.isSet(options.plot);
  if (power && plot) return UsageError(QStringLiteral("--power and --plot exclude each other."));
  if (parser.isSet(options.scale) && !plot) {
    return UsageError(QStringLiteral("--scale needs --plot."));
  }

  CommandLine command;
  if (power) {
    if (numbers.size() != 4) {
      return UsageError(
          QStringLiteral("--power needs 4 numbers, UC EQ XD B; %1 given.").arg(numbers.size()));
    }
    command.action = CommandLine::Action::kPower;
    command.inputs = InputsOf(numbers);
    return command;
  }
  if (plot) {
    if (numbers.size() != 0 && numbers.size() != 4) {
      return UsageError(QStringLiteral("--plot needs 4 numbers, UC EQ XD B, or none; %1 given.")
                            .arg(numbers.size()));
    }
    command.action = CommandLine::Action::kPlot;
    command.inputs = numbers.isEmpty() ? InitialInputs() : InputsOf(numbers);
    command.file = parser.value(options.plot);
    const std::optional<chart::ExportFormat> format = chart::ExportFormatOf(command.file);
    if (!format) {
      return UsageError(
          QStringLiteral("'%1' does not end in .png, .svg, .pdf, .bmp or .csv.").arg(command.file));
    }
    command.format = *format;
    if (parser.isSet(options.scale)) {
      const QString text = parser.value(options.scale);
      const std::optional<double> scale = ScaleOf(text);
      if (!scale) {
        return UsageError(
            QStringLiteral("--scale takes a number from 0.1 to 8, not '%1'.").arg(text));
      }
      command.scale = *scale;
    }
    return command;
  }
  if (!numbers.isEmpty()) {
    return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(numbers.front()));
  }
  return command;
}

QString HelpText() {
  // The usage line names the program by the application object's first
  // argument; without an object Qt writes a placeholder.
  std::optional<QCoreApplication> naming;
  int argc = 1;
  char name[] = "power-angle";
  char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) naming.emplace(argc, argv);
  const Options options;
  return options.parser.helpText();
}

QString VersionText() {
  return QStringLiteral("%1 %2\n").arg(Latin1(kProgramName), Latin1(POWER_ANGLE_VERSION));
}

QString UsageErrorText(const QString& error) {
  return QStringLiteral(
             "%1: %2\n"
             "Usage: %1 [--power UC EQ XD B | --plot FILE [--scale R] [UC EQ XD B] | --help | "
             "--version]\n"
             "Try '%1 --help' for more information.\n")
      .arg(Latin1(kProgramName), error);
}

std::optional<int> RunCommandLine(int argc, char** argv) {
  common::OutOfMemoryFailure();
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QFile::decodeName(argv[i]));
  CommandLine command = ParseCommandLine(arguments);
  const bool reads_arguments =
      command.action == CommandLine::Action::kPower || command.action == CommandLine::Action::kPlot;
  if (reads_arguments && !ArgumentsAreText(argc, argv)) {
    command = UsageError(QStringLiteral("An argument is not valid UTF-8 text."));
  }
  switch (command.action) {
    case CommandLine::Action::kWindow:
      return std::nullopt;
    case CommandLine::Action::kHelp:
      return PrintResult(HelpText());
    case CommandLine::Action::kVersion:
      return PrintResult(VersionText());
    case CommandLine::Action::kPower:
      return RunPower(command);
    case CommandLine::Action::kPlot:
      return RunPlot(command, argv[0]);
    case CommandLine::Action::kUsageError:
      Print(stderr, UsageErrorText(command.error));
      return kExitUsage;
  }
  return kExitUsage;
}

}  // namespace cli

/*
 * Turns the program's arguments into one CommandLine value, or into a usage error with its
 * message, and makes the texts for help, version and usage errors. DecodeArguments makes the raw
 * bytes into strings, and ParseCommandLine gives these to the parser that Options builds, picks
 * the command, checks the other options against it and then sorts the numbers into groups of four.
 * The numbers of the curves and the level stay texts here, while the scale and the clearing case
 * are read and range-checked. Nothing is printed, opened or computed: the functions hand back
 * values and keep no state between calls.
 */
#include "cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>
#include <array>
#include <utility>

#include "calc/failures.h"
#include "calc/power_inputs_reader.h"
#include "calc/utf16.h"
#include "common/input_texts.h"
#include "common/qt_window_options.h"
#include "common/screen_scale.h"

namespace cli {

namespace {

// For narrow strings known only as pointers or macros, where QStringLiteral, which needs a literal
// in place, does not serve.
QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The parser with every option the program takes.
struct Options {
  // The long name stands last, as Dashed() takes the last name for messages.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows this help and exits.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the program's version and exits.")};
  QCommandLineOption power{
      QStringLiteral("power"),
      QStringLiteral("Prints the line the window's power calculation appends to its log for "
                     "UC EQ XD B. Example: --power 100 90 40 90 prints \"P  = 225\".")};
  // FILE is the option's own value, so in "--plot curves.png 100 90 40 90" the parser takes
  // curves.png away and just the four numbers remain as positional arguments.
  QCommandLineOption plot{
      QStringLiteral("plot"),
      QStringLiteral("Writes the chart after one plot of each group UC EQ XD B, in order, as "
                     "repeated clicks plot them (one plot of 100 90 40 90, the window's "
                     "initial texts, when none is given), to FILE, replacing it whole: the "
                     "picture as PNG, SVG, PDF or BMP, or the points as CSV, by FILE's "
                     "extension in any case. Writes no 1.bmp. Example: --plot curves.png "
                     "100 90 40 90 100 90 50 90."),
      QStringLiteral("FILE")};
  // The range is written out here and again in the message of ParseCommandLine, while ScaleOf
  // tests against kMinScale and kMaxScale; all of them have to change together.
  QCommandLineOption scale{
      QStringLiteral("scale"),
      QStringLiteral("With --plot: draws a PNG or BMP at R device pixels to a pixel, as a "
                     "desktop scaled by R shows the chart (R from 0.1 to 8, written as the "
                     "numbers are; default 1: 649 x 465 pixels, 2: 1298 x 930). SVG, PDF and "
                     "CSV do not depend on it. Example: --plot big.png --scale 2."),
      QStringLiteral("R")};
  QCommandLineOption marks{
      QStringLiteral("marks"),
      QStringLiteral("With --plot: draws the analysis' marks, as the chart's menu can: where "
                     "each curve crosses the level, and the equal-area case's areas and "
                     "angles. Example: --plot marked.png --marks.")};
  QCommandLineOption level{
      QStringLiteral("level"),
      QStringLiteral("The turbine's power Pt the curves are read against (default 160, the "
                     "red line): with --plot a dashed line and the marks there, with "
                     "--analyze and --batch the figures. Example: --analyze --level 180.5."),
      QStringLiteral("PT")};
  QCommandLineOption analyze{
      QStringLiteral("analyze"),
      QStringLiteral("Prints the analysis of each curve UC EQ XD B (100 90 40 90 when none is "
                     "given) against the level: its operating angles, synchronising power "
                     "dP/d(delta), reserve, margin and verdict, then the equal-area criterion. "
                     "A table for people, or CSV with --csv. Example: --analyze 100 90 40 "
                     "90.")};
  QCommandLineOption clearing{
      QStringLiteral("clearing"),
      QStringLiteral("With --analyze, or --plot --marks: the equal-area criterion's curves "
                     "by their numbers, counted from 1 in the order given: before the fault, "
                     "during it (0: no power passes) and after clearing; default 1,0,1. "
                     "Example: --analyze --clearing 1,2,3 100 90 40 90 100 90 100 90 100 "
                     "90 50 90."),
      QStringLiteral("PRE,DURING,POST")};
  QCommandLineOption csv{
      QStringLiteral("csv"),
      QStringLiteral("With --analyze: CSV (RFC 4180) instead of the table: a header row, \".\" "
                     "as the decimal point, every number in full. Example: --analyze --csv "
                     "100 90 40 90 > analysis.csv.")};
  // Declared without a value name because FILE may be left out, and Qt demands a value once an
  // option has a name for one. The file therefore arrives as a positional argument, and
  // ParseCommandLine picks it up there.
  QCommandLineOption batch{
      QStringLiteral("batch"),
      QStringLiteral("Reads cases uc,eq,xd,b as CSV from FILE (from standard input with - or "
                     "none; a header row is optional) and writes a CSV row for each, in "
                     "order, as soon as it is done (columns below). A case that fails gets "
                     "its error in the row, and the next one runs. Example: --batch cases.csv "
                     "> results.csv.")};

  // Filled in the constructor's body, when the options above already hold their names. Messages,
  // counts and lookups all go through those same option members, so no option name is spelled
  // twice for the parser.
  QCommandLineParser parser;

  Options() {
    // Makes "-platform" one long option, as Qt's window options are written, instead of the bundle
    // of short options -p -l -a and so on that Qt reads by default. The price is that "-100"
    // becomes an option named "100", which ParseError explains to the user.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "The power-angle characteristic of a synchronous generator: the active power\n"
        "P = Uc * Eq * sin B / Xd and the curve P * sin d for d from 0 to pi, read\n"
        "against the turbine's power Pt (the level; 160 unless --level says).\n"
        "\n"
        "Without options it opens the window (Qt's window options, such as -platform\n"
        "or -style, are accepted). These need no display:\n"
        "  power-angle --power UC EQ XD B\n"
        "  power-angle --plot FILE [--scale R] [--marks] [--level PT]\n"
        "              [--clearing PRE,DURING,POST] [UC EQ XD B]...\n"
        "  power-angle --analyze [--csv] [--level PT] [--clearing PRE,DURING,POST]\n"
        "              [UC EQ XD B]...\n"
        "  power-angle --batch [FILE|-] [--level PT]\n"
        "\n"
        "The numbers on the command line (UC EQ XD B, PT, R) are read as the window\n"
        "reads its fields: with the decimal and thousands separators of the locale\n"
        "that LC_ALL, LC_NUMERIC or LANG names (the first one set), for example:\n"
        "  LC_ALL=de_DE.UTF-8 power-angle --power 100 90 40 22,5\n"
        "Put -- before the numbers when one begins with \"-\":\n"
        "  power-angle --power -- -100 90 40 90\n"
        "The CSV that --batch reads and the CSV the program writes use \".\" as the\n"
        "decimal point whatever the locale."));
    // A new option has to be added to this list as well as declared above, or the parser reports
    // it as unknown. The order here is the order in the help.
    for (const QCommandLineOption* option : {&help, &version, &power, &plot, &scale, &marks, &level,
                                             &analyze, &clearing, &csv, &batch}) {
      parser.addOption(*option);
    }
    // Qt's window options are registered just so that parsing does not fail on them. Those with a
    // value need a value name: without it the "offscreen" of "-platform offscreen" would be left
    // among the positional arguments and be counted as a number.
    for (const common::QtWindowOption& qt : common::QtWindowOptions()) {
      QCommandLineOption option(Latin1(qt.name));
      if (qt.takes_value) option.setValueName(QStringLiteral("value"));
      option.setFlags(QCommandLineOption::HiddenFromHelp);
      parser.addOption(option);
    }
    // This only feeds the help text. Qt does not check how many positional arguments come, so
    // ParseCommandLine counts them for each command.
    parser.addPositionalArgument(QStringLiteral("UC EQ XD B"),
                                 QStringLiteral("The bus voltage Uc, the electromotive force "
                                                "Eq, the synchronous reactance Xd and the load "
                                                "angle B in degrees, four numbers a curve; "
                                                "FILE for --batch."),
                                 QStringLiteral("[UC EQ XD B]..."));
  }

  // How often `option` was given, by any of its names.
  int Count(const QCommandLineOption& option) const {
    // optionNames() holds a name once for each time it was given, which isSet() cannot tell: "-h
    // --help" yields "h" and "help", and so a count of 2 for the help option. Each comparison adds
    // 0 or 1.
    int count = 0;
    for (const QString& given : parser.optionNames()) count += option.names().contains(given);
    return count;
  }
};

// The other fields keep their defaults, which is enough for actions that take no numbers or files.
CommandLine Asking(CommandLine::Action action) {
  CommandLine command;
  command.action = action;
  return command;
}

// The error is the bare message without a line end; UsageErrorText puts the program's name before
// it and the usage lines after it.
CommandLine UsageError(const QString& error) {
  CommandLine command = Asking(CommandLine::Action::kUsageError);
  command.error = error;
  return command;
}

// What Qt's parser says of what it could not read, but for a negative
// number taken for an option ("-100" for the option "100"), which needs
// the "--" that ends the options.
QString ParseError(const QCommandLineParser& parser, const calc::NumberSeparators& separators) {
  // The list is empty when parsing failed for another reason, such as a missing value, and then
  // Qt's own text is used. The name is tested for emptiness before its first character is taken.
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty() && !unknown.front().isEmpty()) {
    const char32_t first = unknown.front().front().unicode();
    // The locale's decimal separator counts as the start of a number too: with a comma locale
    // "-,5" gets the hint about "--", just as "-.5" does in any locale.
    if ((first >= U'0' && first <= U'9') || first == U'.' || first == separators.decimal) {
      return QStringLiteral(
                 "'-%1' is taken for an option; put -- before the numbers when one begins "
                 "with \"-\", as in: power-angle --power -- -100 90 40 90")
          .arg(unknown.front());
    }
  }
  return parser.errorText();
}

// --scale's value, read as the numbers are, from kMinScale to kMaxScale.
std::optional<double> ScaleOf(const QString& text, const calc::NumberSeparators& separators) {
  // A text that is no number raises and a number out of range falls through, and both end as
  // nullopt, so the caller has one message for them. The test asks for what is inside the range,
  // so that a NaN, for which every comparison is false, is refused as well.
  try {
    const double value = calc::ReadNumberField(text.toStdU16String(), separators);
    if (value >= common::kMinScale && value <= common::kMaxScale) return value;
  } catch (const calc::Exception&) {
  }
  return std::nullopt;
}

// --clearing's value, "PRE,DURING,POST", for `curves` curves: PRE and POST
// from 1 to `curves`, DURING from 0.
std::optional<chart::ClearingCase> ClearingCaseOf(const QString& text, std::size_t curves) {
  // The comma separates here whatever the locale. Empty parts are kept by split(), so "1,,1" gives
  // three parts and is refused below for its empty one, not for the count.
  const QStringList parts = text.split(u',');
  if (parts.size() != 3) return std::nullopt;
  std::array<std::size_t, 3> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const QString& part = parts[static_cast<qsizetype>(i)];
    // Nine digits at most, since 999999999 still fits the 32 bits of toUInt() and a longer text
    // might not. Leading zeros count towards the nine.
    if (part.isEmpty() || part.size() > 9) return std::nullopt;
    for (const QChar c : part) {
      // toUInt() alone would let a plus sign or blanks around the digits pass.
      if (c < u'0' || c > u'9') return std::nullopt;
    }
    numbers[i] = static_cast<std::size_t>(part.toUInt());
    // Index 1 is DURING, the one place where 0 is allowed. With two curves "1,0,2" passes, "0,0,1"
    // fails on its first number and "1,0,3" on its last, as 3 is more than 2.
    if (numbers[i] > curves || (numbers[i] == 0 && i != 1)) return std::nullopt;
  }
  return chart::ClearingCase{numbers[0], numbers[1], numbers[2]};
}

// The groups of four texts in `numbers` (a multiple of four), or the
// window's initial texts when there are none.
std::vector<InputTexts> GroupsOf(const QStringList& numbers) {
  std::vector<InputTexts> groups;
  if (numbers.isEmpty()) {
    InputTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = QStringView(common::kInitialFieldTexts[i]).toString();
    }
    groups.push_back(texts);
  }
  // Steps through whole groups: eight texts give groups at 0 and 4. One to three texts left over
  // would be dropped without a word, so callers check the count first. With no texts the loop does
  // not run and the group of initial texts stays alone.
  for (qsizetype i = 0; i + 3 < numbers.size(); i += 4) {
    groups.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
  }
  return groups;
}

QString Dashed(const QCommandLineOption& option) {
  return QStringLiteral("--") + option.names().back();
}

}  // namespace

// The checks run from the general to the particular, and the first that fails decides the message:
// syntax, help and version, repeated options, the command, options that do not fit it, then the
// numbers and values.
CommandLine ParseCommandLine(const QStringList& arguments,
                             const calc::NumberSeparators& separators) {
  Options options;
  QCommandLineParser& parser = options.parser;
  // parse() reports failure by its result, where process() would print and end the program. It
  // skips the first argument, so the list has to start with the program's name. As this comes
  // first, "--help" beside an unknown option is still a usage error.
  if (!parser.parse(arguments)) return UsageError(ParseError(parser, separators));
  // Help and version return before the other checks, so they work beside options that would
  // otherwise exclude each other. Help wins when both are given.
  if (options.Count(options.help) > 0) return Asking(CommandLine::Action::kHelp);
  if (options.Count(options.version) > 0) return Asking(CommandLine::Action::kVersion);
  // A repeated option is refused because value() would return the last value and drop the earlier
  // ones silently. Help and version are absent, having returned above, and Qt's window options may
  // repeat.
  for (const QCommandLineOption* option :
       {&options.power, &options.plot, &options.scale, &options.marks, &options.level,
        &options.analyze, &options.clearing, &options.csv, &options.batch}) {
    if (options.Count(*option) > 1) {
      return UsageError(QStringLiteral("%1 is given more than once.").arg(Dashed(*option)));
    }
  }

  // The command: one at most.
  const std::pair<const QCommandLineOption*, CommandLine::Action> commands[] = {
      {&options.power, CommandLine::Action::kPower},
      {&options.plot, CommandLine::Action::kPlot},
      {&options.analyze, CommandLine::Action::kAnalyze},
      {&options.batch, CommandLine::Action::kBatch}};
  CommandLine command;
  // Stays null when no command is given; otherwise it names the command in the messages below.
  const QCommandLineOption* chosen = nullptr;
  for (const auto& [option, action] : commands) {
    if (!parser.isSet(*option)) continue;
    if (chosen != nullptr) {
      return UsageError(
          QStringLiteral("%1 and %2 exclude each other.").arg(Dashed(*chosen), Dashed(*option)));
    }
    chosen = option;
    command.action = action;
  }
  using Action = CommandLine::Action;
  const Action action = command.action;
  const bool plot = action == Action::kPlot;
  const bool analyze = action == Action::kAnalyze;
  // These checks come before the numbers are counted, so "--power --csv 100" is told that --csv
  // needs --analyze, not that a number is missing.
  if (parser.isSet(options.scale) && !plot)
    return UsageError(QStringLiteral("--scale needs --plot."));
  if (parser.isSet(options.marks) && !plot)
    return UsageError(QStringLiteral("--marks needs --plot."));
  if (parser.isSet(options.csv) && !analyze) {
    return UsageError(QStringLiteral("--csv needs --analyze."));
  }
  if (parser.isSet(options.level) && !plot && !analyze && action != Action::kBatch) {
    return UsageError(QStringLiteral("--level needs --plot, --analyze or --batch."));
  }
  // A plot shows the equal-area case only through its marks, so "--plot a.png --clearing 1,0,1"
  // without --marks is refused rather than ignored.
  if (parser.isSet(options.clearing) && !analyze && !(plot && parser.isSet(options.marks))) {
    return UsageError(QStringLiteral("--clearing needs --analyze, or --plot with --marks."));
  }

  // Holds what is neither an option nor an option's value, and everything after "--", negative
  // numbers included.
  const QStringList numbers = parser.positionalArguments();
  switch (action) {
    case Action::kPower:
      // Exactly four, with no default: an empty list is refused here, so GroupsOf never falls back
      // on the initial texts for --power, as it does for --plot and --analyze.
      if (numbers.size() != 4) {
        return UsageError(
            QStringLiteral("--power needs 4 numbers, UC EQ XD B; %1 given.").arg(numbers.size()));
      }
      command.groups = GroupsOf(numbers);
      return command;
    case Action::kBatch:
      if (numbers.size() > 1) {
        return UsageError(
            QStringLiteral("--batch reads one FILE, or - for standard input; %1 given.")
                .arg(numbers.size()));
      }
      // With "-" or no argument the file keeps its default, so the two look the same to the
      // caller. A file really named "-" can be given as "./-".
      if (!numbers.isEmpty() && numbers.front() != QStringLiteral("-"))
        command.file = numbers.front();
      // The level goes on as the text given. Unlike the scale it is not read here, so a text that
      // is no number passes this function.
      if (parser.isSet(options.level)) command.level = parser.value(options.level);
      return command;
    case Action::kWindow:
      // Qt's window options and their values were taken out by the parser, so whatever is left
      // belongs to no command, for example four numbers without --power.
      if (!numbers.isEmpty()) {
        return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(numbers.front()));
      }
      return command;
    default:
      break;
  }

  // --plot and --analyze: groups of four numbers.
  if (numbers.size() % 4 != 0) {
    return UsageError(QStringLiteral("%1 takes its numbers in groups of 4, UC EQ XD B; %2 given.")
                          .arg(Dashed(*chosen))
                          .arg(numbers.size()));
  }
  // Has to come before the clearing case, whose numbers are checked against the count of groups.
  // Without numbers there is one group, so "1,0,1" is valid and "1,0,2" is not.
  command.groups = GroupsOf(numbers);
  if (parser.isSet(options.level)) command.level = parser.value(options.level);
  if (parser.isSet(options.clearing)) {
    const QString text = parser.value(options.clearing);
    const std::optional<chart::ClearingCase> clearing = ClearingCaseOf(text, command.groups.size());
    if (!clearing) {
      // The user's text is put in last, so that a "%1" or "%2" inside it is shown as typed and not
      // taken for a place to fill.
      return UsageError(QStringLiteral("--clearing takes PRE,DURING,POST, curve numbers from 1 to "
                                       "%1 (DURING 0: no power during the fault), not '%2'.")
                            .arg(command.groups.size())
                            .arg(text));
    }
    command.clearing = *clearing;
  }
  command.csv = parser.isSet(options.csv);
  if (analyze) return command;

  command.marks = parser.isSet(options.marks);
  command.file = parser.value(options.plot);
  // The format follows from the file's name alone, so a wrong extension is reported before the
  // scale is looked at and before anything is drawn.
  const std::optional<chart::ExportFormat> format = chart::ExportFormatOf(command.file);
  if (!format) {
    return UsageError(
        QStringLiteral("'%1' does not end in .png, .svg, .pdf, .bmp or .csv.").arg(command.file));
  }
  command.format = *format;
  // Accepted with every format, even those that do not depend on it; without the option the scale
  // keeps its default.
  if (parser.isSet(options.scale)) {
    const QString text = parser.value(options.scale);
    const std::optional<double> scale = ScaleOf(text, separators);
    if (!scale) {
      return UsageError(
          QStringLiteral("--scale takes a number from 0.1 to 8, not '%1'.").arg(text));
    }
    command.scale = *scale;
  }
  return command;
}

// Returns one string per argument even when some are not UTF-8; `valid` then turns false and stays
// so for the rest of the loop. With argc 0 the list is empty and valid.
QStringList DecodeArguments(int argc, const char* const* argv, bool& valid) {
  QStringList arguments;
  valid = true;
  for (int i = 0; i < argc; ++i) {
    // A new decoder for each argument keeps errors and half-read characters from passing to the
    // next one. Stateless makes a sequence cut off at the end an error instead of waiting for more
    // bytes, and ConvertInitialBom keeps a leading byte-order mark as a character, which Qt would
    // otherwise drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // decode() does its work when its result becomes a QString, which append() brings about here,
    // so hasError() can only be asked afterwards.
    arguments.append(decoder.decode(QByteArrayView(argv[i])));
    valid = valid && !decoder.hasError();
  }
  return arguments;
}

QString HelpText() {
  // The usage line names the program by the application object's first
  // argument; without an object Qt writes a placeholder.
  std::optional<QCoreApplication> naming;
  int argc = 1;
  char name[] = "power-angle";
  char* argv[] = {name, nullptr};
  // Qt allows one application object at a time, so one is made just when none exists, and it goes
  // away when this function returns.
  if (QCoreApplication::instance() == nullptr) naming.emplace(argc, argv);
  const Options options;
  // Qt writes the usage line, the description and the options; the rest is kept by hand. The batch
  // columns repeat kBatchHeader and have to change with it. The text does not go through arg(), so
  // its percent signs stand as they are. As an example of the figures, A = 225 against Pt = 160
  // has the reserve 65 and the margin 65 / 160 * 100 = 40.625, which is "ok".
  return options.parser.helpText() +
         QStringLiteral(
             "\n"
             "The CSV of --analyze --csv: one row a curve, then an empty line and the\n"
             "equal-area criterion:\n"
             "  "
             "curve,uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,"
             "verdict\n"
             "  pre,during,post,delta0_deg,delta_max_deg,delta_clear_deg,verdict\n"
             "The CSV of --batch: a header row, then one row a case or line:\n"
             "  "
             "uc,eq,xd,b,p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict,"
             "error\n"
             "uc ... b are the texts as given; p is the curve's amplitude A, the P that\n"
             "--power prints (there in 15 digits, here the same double in full); angles\n"
             "are in degrees, sync_per_rad is dP/d(delta) at delta0 per radian, reserve is\n"
             "A - Pt and margin_percent is (A - Pt) / Pt * 100. A cell the verdict has no\n"
             "figure for is empty; error holds the text of the window's failure box for a\n"
             "case that fails, and \"Line N ...\" for a line that is no case.\n"
             "\n"
             "The verdicts of a curve:\n"
             "  ok                    margin at least 20 % (the norm in normal operation)\n"
             "  below_norm            margin from 8 % (the post-disturbance norm) to 20 %\n"
             "  below_emergency_norm  margin below 8 %\n"
             "  touch                 A = Pt: the curve touches the level at 90 degrees\n"
             "  no_crossing           0 < A < Pt: the curve falls short of the level\n"
             "  negative              A <= 0: the curve never rises above zero\n"
             "  level_not_positive    Pt <= 0: no operating point\n"
             "The verdicts of the equal-area criterion:\n"
             "  ok                    stable if cleared by the critical angle delta_clear\n"
             "  unstable              unstable even if cleared at once\n"
             "  stable                stable whatever the clearing time\n"
             "  no_pre_fault_point    no operating point before the fault\n"
             "  no_post_fault_point   no operating point after clearing\n"
             "  fault_not_below_post  the fault curve is not below the post-fault one\n"
             "\n"
             "Exit status: 0 done; 1 a failure, with the text of the window's failure box\n"
             "on stderr (for --batch: a case or line failed, or the input could not be\n"
             "read); 2 a usage error.\n");
}

// The version macro has to be a narrow string, as it passes through Latin1(). The line end is part
// of the text.
QString VersionText() {
  return QStringLiteral("power-angle %1\n").arg(Latin1(POWER_ANGLE_VERSION));
}

// The usage lines repeat by hand those in the description that Options sets, so a changed option
// has to be edited in both. `error` comes without a line end, which the text adds.
QString UsageErrorText(const QString& error) {
  return QStringLiteral(
             "power-angle: %1\n"
             "Usage: power-angle --power UC EQ XD B\n"
             "       power-angle --plot FILE [--scale R] [--marks] [--level PT] "
             "[--clearing PRE,DURING,POST] [UC EQ XD B]...\n"
             "       power-angle --analyze [--csv] [--level PT] [--clearing PRE,DURING,POST] "
             "[UC EQ XD B]...\n"
             "       power-angle --batch [FILE|-] [--level PT]\n"
             "       power-angle --help | --version\n"
             "Try 'power-angle --help' for more information.\n")
      .arg(error);
}

}  // namespace cli

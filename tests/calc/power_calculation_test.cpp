// The power calculation command on four field texts and a plain-text log:
// reading order, the first failing field, the log's append rule, and a log
// left untouched by every failure.
#include "calc/power_calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/failures.h"
#include "float_bits.h"
#include "support/field_texts.h"
#include "support/separator_cases.h"
#include "support/text_log.h"

namespace {

using calc::PowerField;
using test_support::TextLog;

using test_support::kComma;
using test_support::kDot;

// Field texts that remember which fields were read, in which order.
struct RecordingFields {
  std::array<std::u16string, 4> texts;
  std::vector<PowerField> read;
  calc::FieldTextSource Source() {
    return [this](PowerField f) {
      read.push_back(f);
      return texts[static_cast<std::size_t>(f)];
    };
  }
};

// A log that counts its appends, to see the line arrive in one step.
class CountingLog final : public calc::ResultLog {
 public:
  bool EndsWithEmptyLine() const override { return log.EndsWithEmptyLine(); }
  void AppendAtEnd(std::u16string_view text) override {
    ++appends;
    log.AppendAtEnd(text);
  }
  TextLog log;
  int appends = 0;
};

constexpr PowerField kUc = PowerField::kUc, kEq = PowerField::kEq, kXd = PowerField::kXd,
                     kB = PowerField::kB;

// A number typed elsewhere in the window is read as a field is.
TEST(ReadNumberField, ReadsAsAFieldIsRead) {
  EXPECT_EQ(calc::ReadNumberField(u" 160 ", {}), 160.0);
  EXPECT_EQ(calc::ReadNumberField(u"1,5", {U',', U' '}), 1.5);
  EXPECT_EQ(calc::ReadNumberField(u"1e-400", {}), 0.0);
  try {
    calc::ReadNumberField(u"abc", {});
    ADD_FAILURE() << "no failure";
  } catch (const calc::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
  EXPECT_THROW(calc::ReadNumberField(u"1e400", {}), calc::EOverflow);
}

TEST(ReadPowerInputs, ReadsInOrderAndStopsAtTheFirstFailingField) {
  const struct {
    const char* name;
    std::array<std::u16string, 4> texts;
    std::vector<PowerField> read;
    std::optional<std::u16string> failure;  // nothing: the values below
    calc::PowerInputs values;
  } cases[] = {
      {"defaults", {u"100", u"90", u"40", u"90"}, {kUc, kEq, kXd, kB}, {}, {100, 90, 40, 90}},
      {"spaces around",
       {u" 1.5", u"-2 ", u"  40 ", u"+.5"},
       {kUc, kEq, kXd, kB},
       {},
       {1.5, -2, 40, 0.5}},
      {"Uc x, Eq y",
       {u"x", u"y", u"40", u"90"},
       {kUc},
       u"'x' is not a valid floating point value",
       {}},
      {"Xd abc, B bad",
       {u"100", u"90", u"abc", u"bad"},
       {kUc, kEq, kXd},
       u"'abc' is not a valid floating point value",
       {}},
      {"Eq empty",
       {u"100", u"", u"40", u"90"},
       {kUc, kEq},
       u"'' is not a valid floating point value",
       {}},
      {"B spaces kept",
       {u"100", u"90", u"40", u" 9 0 "},
       {kUc, kEq, kXd, kB},
       u"' 9 0 ' is not a valid floating point value",
       {}},
      {"Uc 1e400", {u"1e400", u"x", u"40", u"90"}, {kUc}, u"Floating point overflow", {}},
      {"B -1e400",
       {u"100", u"90", u"40", u"-1e400"},
       {kUc, kEq, kXd, kB},
       u"Floating point overflow",
       {}},
      {"Xd 1e-400", {u"100", u"90", u"1e-400", u"90"}, {kUc, kEq, kXd, kB}, {}, {100, 90, 0, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFields fields{c.texts, {}};
    std::optional<std::u16string> failure;
    calc::PowerInputs got;
    try {
      got = calc::ReadPowerInputs(fields.Source(), kDot);
    } catch (const calc::Exception& e) {
      failure = e.Message();
    }
    EXPECT_EQ(fields.read, c.read);
    EXPECT_EQ(failure, c.failure);
    if (!c.failure && !failure) {
      EXPECT_TRUE(calc_test::SameBits(c.values.Uc, got.Uc));
      EXPECT_TRUE(calc_test::SameBits(c.values.Eq, got.Eq));
      EXPECT_TRUE(calc_test::SameBits(c.values.Xd, got.Xd));
      EXPECT_TRUE(calc_test::SameBits(c.values.B, got.B));
    }
  }
}

TEST(ReadPowerInputs, FailureKinds) {
  EXPECT_THROW(test_support::ReadInputs({u"100", u"9O", u"40", u"90"}, kDot), calc::EConvertError);
  EXPECT_THROW(test_support::ReadInputs({u"1e400", u"90", u"40", u"90"}, kDot), calc::EOverflow);
  EXPECT_THROW(test_support::ReadInputs({u"100", u"90", u"4,0", u"90"}, kDot), calc::EConvertError);
  EXPECT_EQ(test_support::ReadInputs({u"100", u"90", u"4,5", u"90"}, kComma).Xd, 4.5);
}

TEST(AppendLogLine, AppendsAsTheLastLineWithText) {
  const struct {
    std::u16string before;
    std::u16string after;
  } cases[] = {
      {u"", u"L\r\n"},                      // emptied by the user
      {u"\r\n", u"\r\nL\r\n"},              // as the window starts
      {u"a\r\nb\r\n", u"a\r\nb\r\nL\r\n"},  // the trailing empty line stays trailing
      {u"word", u"word\r\nL"},              // typed text without a line break
      {u"\r\n\r\n", u"\r\n\r\nL\r\n"},
      {u"x\r", u"x\r\r\nL"},  // a lone CR or LF is not a line break
      {u"x\n", u"x\n\r\nL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(calc_test::Printable(c.before));
    TextLog log(c.before);
    EXPECT_EQ(log.EndsWithEmptyLine(), c.before.empty() || c.before.ends_with(u"\r\n"));
    calc::AppendLogLine(log, u"L");
    EXPECT_EQ(log.Text(), c.after);
  }
}

TEST(RunPowerCalculation, DefaultsAppendOneLinePerRun) {
  RecordingFields fields{{u"100", u"90", u"40", u"90"}, {}};
  CountingLog log;
  calc::RunPowerCalculation(fields.Source(), log, kDot);
  EXPECT_EQ(log.log.Text(), u"\r\nP  = 225\r\n");
  EXPECT_EQ(log.appends, 1);
  calc::RunPowerCalculation(fields.Source(), log, kDot);
  EXPECT_EQ(log.log.Text(), u"\r\nP  = 225\r\nP  = 225\r\n");
  EXPECT_EQ(log.appends, 2);
  EXPECT_EQ(fields.read.size(), 8u);
}

TEST(RunPowerCalculation, AfterAWordTypedIntoTheLog) {
  const std::array<std::u16string_view, 4> defaults = {u"100", u"90", u"40", u"90"};
  const calc::FieldTextSource source = [&](PowerField f) {
    return std::u16string(defaults[static_cast<std::size_t>(f)]);
  };
  TextLog log(u"\r\nP  = 225\r\nword");
  calc::RunPowerCalculation(source, log, kDot);
  EXPECT_EQ(log.Text(), u"\r\nP  = 225\r\nword\r\nP  = 225");
  calc::RunPowerCalculation(source, log, kDot);
  EXPECT_EQ(log.Text(), u"\r\nP  = 225\r\nword\r\nP  = 225\r\nP  = 225");

  TextLog emptied(u"");
  calc::RunPowerCalculation(source, emptied, kDot);
  EXPECT_EQ(emptied.Text(), u"P  = 225\r\n");
}

TEST(RunPowerCalculation, EveryFailureLeavesTheLogUnchanged) {
  const struct {
    std::array<std::u16string, 4> texts;
    const char* kind;
    std::u16string message;
  } cases[] = {
      {{u"100", u"90", u"abc", u"bad"},
       "EConvertError",
       u"'abc' is not a valid floating point value"},
      {{u"1e400", u"90", u"40", u"90"}, "EOverflow", u"Floating point overflow"},
      {{u"100", u"90", u"0", u"90"}, "EZeroDivide", u"Floating point division by zero"},
      {{u"100", u"90", u"0", u"0"}, "EInvalidOp", u"Invalid floating point operation"},
      {{u"0", u"90", u"0", u"90"}, "EInvalidOp", u"Invalid floating point operation"},
      {{u"1e300", u"1e300", u"40", u"90"}, "EOverflow", u"Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    RecordingFields fields{c.texts, {}};
    CountingLog log;
    log.log = TextLog(u"\r\nP  = 225\r\nword");
    try {
      calc::RunPowerCalculation(fields.Source(), log, kDot);
      ADD_FAILURE() << "nothing raised";
    } catch (const calc::Exception& e) {
      EXPECT_STREQ(e.KindName(), c.kind);
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(log.log.Text(), u"\r\nP  = 225\r\nword");
    EXPECT_EQ(log.appends, 0);
  }
}

TEST(RunPowerCalculation, CommaSeparator) {
  const struct {
    std::array<std::u16string, 4> texts;
    std::u16string line;  // or the failure's message
  } cases[] = {
      {{u"100", u"90", u"40", u"90"}, u"P  = 225"},
      {{u"100", u"90", u"40", u"30"}, u"P  = 112,5"},
      {{u"220", u"250", u"1,5", u"27,5"}, u"P  = 16930,7824852846"},
      {{u"100", u"90", u"40", u"1"}, u"P  = 3,92679144838879"},
      {{u"1.5", u"90", u"40", u"90"}, u"'1.5' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(calc_test::Printable(c.line));
    RecordingFields fields{c.texts, {}};
    TextLog log;
    try {
      calc::RunPowerCalculation(fields.Source(), log, kComma);
      EXPECT_EQ(log.Text(), u"\r\n" + c.line + u"\r\n");
    } catch (const calc::EConvertError& e) {
      EXPECT_EQ(e.Message(), c.line);
      EXPECT_EQ(log.Text(), u"\r\n");
    }
  }
}

TEST(ResultLine, PrefixThenTheFormattedPower) {
  EXPECT_EQ(calc::ResultLine(225, kDot), u"P  = 225");
  EXPECT_EQ(calc::ResultLine(-1.5e-7, kComma), u"P  = -1,5E-7");
  EXPECT_EQ(calc::ResultLine(-0.0, kDot), u"P  = 0");
}

}  // namespace

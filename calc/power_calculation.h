// The power calculation command: four field texts in, one log line out.
//
//   fields "100", "90", "40", "90", log "\r\n"  ->  log "\r\nP  = 225\r\n"
//
// The command only appends to the log, in one step after everything else
// has succeeded, so a failing command leaves the log as it was.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calc/number_format.h"
#include "calc/power_model.h"

namespace calc {

// The input fields in reading order.
enum class PowerField { kUc = 0, kEq = 1, kXd = 2, kB = 3 };
inline constexpr std::array<PowerField, 4> kPowerFields = {PowerField::kUc, PowerField::kEq,
                                                            PowerField::kXd, PowerField::kB};

// Gives the current text of one field; called once per field, in reading
// order, and not at all for the fields after a failing one.
using FieldTextSource = std::function<std::u16string(PowerField)>;

// Reads Uc, Eq, Xd and B in that order: each text through ParseNumber, then
// stored as a double at once. Stops at the first failing field with
// EConvertError (not a number) or EOverflow (beyond the double range, e.g.
// "1e400"); values below the double range become subnormals or zero.
PowerInputs ReadPowerInputs(const FieldTextSource& fields, const NumberSeparators& separators);
PowerInputs ReadPowerInputs(const std::array<std::u16string_view, 4>& texts,
                            const NumberSeparators& separators);

// The result log, a text with CR LF line breaks that the command only appends to.
class ResultLog {
 public:
  virtual ~ResultLog() = default;
  // True when the text is empty or ends with CR LF (its last line is empty).
  virtual bool EndsWithEmptyLine() const = 0;
  // Adds `text` (CR LF line breaks) at the end in one step.
  virtual void AppendAtEnd(std::u16string_view text) = 0;
};

// A ResultLog held as a plain string.
class TextLog final : public ResultLog {
 public:
  explicit TextLog(std::u16string text = u"\r\n") : text_(std::move(text)) {}
  bool EndsWithEmptyLine() const override;
  void AppendAtEnd(std::u16string_view text) override { text_ += text; }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// What AppendLogLine adds at the end of a log: `line` + CR LF when the log is
// empty or ends with CR LF, else CR LF + `line`. Either way `line` becomes the
// last line with text, and a trailing empty line stays trailing.
std::u16string LogAppendText(bool log_ends_with_empty_line, std::u16string_view line);
void AppendLogLine(ResultLog& log, std::u16string_view line);

// "P  = " (P, two spaces, "=", one space) followed by the formatted power.
inline constexpr std::u16string_view kResultLinePrefix = u"P  = ";
std::u16string ResultLine(double power, const NumberSeparators& separators);

// The command: ReadPowerInputs, ComputePower, FormatNumber, AppendLogLine.
// Raises what those raise; the log changes only when nothing failed.
void RunPowerCalculation(const FieldTextSource& fields, ResultLog& log,
                         const NumberSeparators& separators);

}  // namespace calc

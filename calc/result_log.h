// The result log: a text with CR LF line breaks that commands only append to,
// and the rule by which a line is appended.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace calc {

// The log as the commands see it; the window's memo implements it.
class ResultLog {
 public:
  virtual ~ResultLog() = default;
  // True when the text is empty or ends with CR LF (its last line is empty).
  virtual bool EndsWithEmptyLine() const = 0;
  // Adds `text` (CR LF line breaks) at the end in one step.
  virtual void AppendAtEnd(std::u16string_view text) = 0;
};

// A log held as plain text, for a log that no window shows: the command
// line's --power prints what the window's log would get.
class TextResultLog : public ResultLog {
 public:
  explicit TextResultLog(std::u16string text = {}) : text_(std::move(text)) {}
  bool EndsWithEmptyLine() const override {
    return text_.empty() || std::u16string_view(text_).ends_with(u"\r\n");
  }
  void AppendAtEnd(std::u16string_view text) override { text_ += text; }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

// What AppendLogLine adds at the end of a log: `line` + CR LF when the log is
// empty or ends with CR LF, else CR LF + `line`. Either way `line` becomes the
// last line with text, and a trailing empty line stays trailing.
//   log "\r\n", line "P  = 225"  ->  "\r\nP  = 225\r\n"
//   log "word", line "P  = 225"  ->  "word\r\nP  = 225"
std::u16string LogAppendText(bool log_ends_with_empty_line, std::u16string_view line);
void AppendLogLine(ResultLog& log, std::u16string_view line);

}  // namespace calc

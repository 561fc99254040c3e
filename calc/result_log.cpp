#include "calc/result_log.h"

namespace calc {

std::u16string LogAppendText(bool log_ends_with_empty_line, std::u16string_view line) {
  std::u16string text;
  text.reserve(line.size() + 2);
  if (log_ends_with_empty_line) {
    text += line;
    text += u"\r\n";
  } else {
    text += u"\r\n";
    text += line;
  }
  return text;
}

void AppendLogLine(ResultLog& log, std::u16string_view line) {
  log.AppendAtEnd(LogAppendText(log.EndsWithEmptyLine(), line));
}

}  // namespace calc

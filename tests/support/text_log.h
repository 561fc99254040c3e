// A result log held as a plain string, for testing the commands without a
// window. It starts as the window's memo does, with one empty line.
#pragma once

#include <string>
#include <utility>

#include "calc/result_log.h"

namespace test_support {

class TextLog final : public calc::TextResultLog {
 public:
  explicit TextLog(std::u16string text = u"\r\n") : TextResultLog(std::move(text)) {}
};

}  // namespace test_support

// A result log held as a plain string, for testing the commands without a
// window.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "calc/result_log.h"

namespace test_support {

class TextLog final : public calc::ResultLog {
 public:
  explicit TextLog(std::u16string text = u"\r\n") : text_(std::move(text)) {}
  bool EndsWithEmptyLine() const override {
    return text_.empty() || std::u16string_view(text_).ends_with(u"\r\n");
  }
  void AppendAtEnd(std::u16string_view text) override { text_ += text; }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace test_support

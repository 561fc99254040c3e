#include "calc/failures.h"

#include "calc/utf16.h"

namespace calc {

__attribute__((noinline)) Exception::Exception(std::u16string message)
    : message_(std::move(message)),
      utf8_(ToUtf8(message_)),
      code_address_(__builtin_extract_return_addr(__builtin_return_address(0))) {}

EConvertError EConvertError::NotAFloat(std::u16string_view text) {
  std::u16string message;
  message.reserve(text.size() + 40);
  message += u'\'';
  message += text;
  message += u"' is not a valid floating point value";
  return EConvertError(std::move(message));
}

}  // namespace calc

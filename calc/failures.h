// The failure kinds of the program. A command never catches one: a failure
// ends the running command and is shown to the user with its message.
//
// Messages are UTF-16 text, the way the window toolkit holds field texts, so a
// message can quote a field's text exactly as typed (unpaired surrogates and
// all). `what()` gives the same message as UTF-8 for logs and diagnostics.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace calc {

class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }
  // The kind's class name, e.g. "EConvertError", for the start-up error box.
  virtual const char* KindName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return utf8_.c_str(); }
  // An address inside the code that raised the failure (the caller of this
  // class's constructor), for the start-up error box's module and offset.
  const void* CodeAddress() const noexcept { return code_address_; }

 private:
  std::u16string message_;
  std::string utf8_;
  const void* code_address_;
};

// Base of the arithmetic faults.
class EMathError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EMathError"; }
};

// Arithmetic faults, each with its fixed message.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError(u"Floating point division by zero") {}
  const char* KindName() const noexcept override { return "EZeroDivide"; }
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError(u"Invalid floating point operation") {}
  const char* KindName() const noexcept override { return "EInvalidOp"; }
};
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError(u"Floating point overflow") {}
  const char* KindName() const noexcept override { return "EOverflow"; }
};
// Never raised by the calculations (underflow is silent); kept so that every
// processor fault has its kind.
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError(u"Floating point underflow") {}
  const char* KindName() const noexcept override { return "EUnderflow"; }
};

// A text that is not a number: "'abc' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EConvertError"; }
  static EConvertError NotAFloat(std::u16string_view text);
};

// The chart export: "Cannot create file "<full path>". <system message>".
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EFCreateError"; }
};
// The chart export: writing failed after the file was created.
class EWriteError : public Exception {
 public:
  EWriteError() : Exception(u"Stream write error") {}
  const char* KindName() const noexcept override { return "EWriteError"; }
};

}  // namespace calc
